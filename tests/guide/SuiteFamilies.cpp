#include "tasks/TaskLayouts.h"
#include "tests/support/families/SuiteFamilies.h"
#include "windows/bag/BagLayouts.h"
#include "windows/guide/GuideLayouts.h"
#include "windows/littlemap/LittleMapLayouts.h"
#include "windows/mount/MountLayouts.h"
#include "windows/options/OptionLayouts.h"
#include "windows/pages/PageLayouts.h"
#include "windows/panels/PanelLayouts.h"
#include "windows/pops/HudPopups.h"
#include "windows/storage/StorageLayouts.h"
#include "windows/widgets/WidgetLayouts.h"

// The families the manager fixture registers for this suite: the guide panels and the windows a guide step
// opens.
void uitest::RegisterSuiteFamilies() {
    uitest::RegisterBaseFamilies({&RegisterHudPopups, &RegisterTaskLayouts, &RegisterLittleMapLayouts, &RegisterPageLayouts, &RegisterWidgetLayouts, &RegisterStorageLayouts, &RegisterBagLayouts, &RegisterOptionLayouts, &RegisterPanelLayouts, &RegisterMountLayouts, &RegisterGuideLayouts});
}
