#include "windows/draw/DrawLayouts.h"

#include "platform/ui/layout/UILayout.h"
#include "windows/draw/ActivityDetailWindow.h"
#include "windows/littlemap/LittleMapLayouts.h"

void RegisterDrawLayouts() {
    DeclareDrawRoutes();
    if (UILayoutRegistry::FindBehaviour("ActivityDetailWindow")) return;  // once per run
    RegisterLittleMapLayouts();  // the board's cells
    ActivityDetailWindow::RegisterLayout();
}
