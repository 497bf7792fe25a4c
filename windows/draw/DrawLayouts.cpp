/*
 * Declares the draw board's routes on every call and registers its widget and window classes only
 * while ActivityDetailWindow is unknown.
 */
#include "windows/draw/DrawLayouts.h"

#include "platform/ui/layout/UILayout.h"
#include "windows/draw/ActivityDetailWindow.h"
#include "windows/widgets/WidgetLayouts.h"

void RegisterDrawLayouts() {
    DeclareDrawRoutes();
    if (UILayoutRegistry::FindBehaviour("ActivityDetailWindow")) return;  // once per run
    RegisterWidgetLayouts();  // the board's cells
    ActivityDetailWindow::RegisterLayout();
}
