#include "tests/support/families/SuiteFamilies.h"
#include "windows/bag/BagLayouts.h"
#include "windows/littlemap/LittleMapLayouts.h"
#include "windows/pops/HudPopups.h"
#include "windows/storage/StorageLayouts.h"
#include "windows/widgets/WidgetLayouts.h"

// The families the manager fixture registers for this suite: the storage windows and the bag's storage mode.
void uitest::RegisterSuiteFamilies() {
    uitest::RegisterBaseFamilies({&RegisterHudPopups, &RegisterLittleMapLayouts, &RegisterWidgetLayouts, &RegisterStorageLayouts, &RegisterBagLayouts});
}
