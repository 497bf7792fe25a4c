#include "tasks/TaskLayouts.h"
#include "tests/support/families/SuiteFamilies.h"
#include "windows/bag/BagLayouts.h"
#include "windows/character/CharacterLayouts.h"
#include "windows/littlemap/LittleMapLayouts.h"
#include "windows/mount/MountLayouts.h"
#include "windows/pops/HudPopups.h"
#include "windows/storage/StorageLayouts.h"
#include "windows/target/TargetLayouts.h"
#include "windows/widgets/WidgetLayouts.h"

// The families the manager fixture registers for this suite: the target windows and the character, mount and
// storage windows they open.
void uitest::RegisterSuiteFamilies() {
    uitest::RegisterBaseFamilies({&RegisterHudPopups, &RegisterTaskLayouts, &RegisterLittleMapLayouts, &RegisterWidgetLayouts, &RegisterStorageLayouts, &RegisterCharacterLayouts, &RegisterBagLayouts, &RegisterTargetLayouts, &RegisterMountLayouts});
}
