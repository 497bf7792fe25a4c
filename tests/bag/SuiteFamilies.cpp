#include "tests/support/families/SuiteFamilies.h"
#include "windows/bag/BagLayouts.h"
#include "windows/littlemap/LittleMapLayouts.h"
#include "windows/pops/HudPopups.h"
#include "windows/storage/StorageLayouts.h"
#include "windows/widgets/WidgetLayouts.h"

// The families the manager fixture registers for this suite: the bag, the storage it opens in its storage
// mode and the pop-ups.
void uitest::RegisterSuiteFamilies() {
    uitest::RegisterBaseFamilies({&RegisterHudPopups, &RegisterLittleMapLayouts, &RegisterWidgetLayouts, &RegisterStorageLayouts, &RegisterBagLayouts});
}
