#include "tests/support/families/SuiteFamilies.h"
#include "windows/bag/BagLayouts.h"
#include "windows/groups/GroupLayouts.h"
#include "windows/littlemap/LittleMapLayouts.h"
#include "windows/pages/PageLayouts.h"
#include "windows/party/PartyLayouts.h"
#include "windows/pops/HudPopups.h"
#include "windows/storage/StorageLayouts.h"
#include "windows/widgets/WidgetLayouts.h"

// The families the manager fixture registers for this suite: the party windows, the groups and the bag they
// open.
void uitest::RegisterSuiteFamilies() {
    uitest::RegisterBaseFamilies({&RegisterHudPopups, &RegisterLittleMapLayouts, &RegisterPageLayouts, &RegisterGroupLayouts, &RegisterWidgetLayouts, &RegisterStorageLayouts, &RegisterBagLayouts, &RegisterPartyLayouts});
}
