#include "tests/support/families/SuiteFamilies.h"
#include "windows/littlemap/LittleMapLayouts.h"
#include "windows/options/OptionLayouts.h"
#include "windows/panels/PanelLayouts.h"
#include "windows/pops/HudPopups.h"
#include "windows/storage/StorageLayouts.h"
#include "windows/widgets/WidgetLayouts.h"

// The families the manager fixture registers for this suite: the tabbed window, its panels and the option
// panels it hosts.
void uitest::RegisterSuiteFamilies() {
    uitest::RegisterBaseFamilies({&RegisterHudPopups, &RegisterLittleMapLayouts, &RegisterWidgetLayouts, &RegisterStorageLayouts, &RegisterOptionLayouts, &RegisterPanelLayouts});
}
