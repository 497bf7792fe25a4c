#include "tasks/TaskLayouts.h"
#include "tests/support/families/SuiteFamilies.h"
#include "windows/bag/BagLayouts.h"
#include "windows/character/CharacterLayouts.h"
#include "windows/hud/HudLayouts.h"
#include "windows/littlemap/LittleMapLayouts.h"
#include "windows/mount/MountLayouts.h"
#include "windows/pages/PageLayouts.h"
#include "windows/pops/ChatPanels.h"
#include "windows/pops/HudPopups.h"
#include "windows/shortcut/ShortcutLayouts.h"
#include "windows/storage/StorageLayouts.h"
#include "windows/target/TargetLayouts.h"
#include "windows/widgets/WidgetLayouts.h"

// The families the manager fixture registers for this suite: the heads-up pieces, the bar and pop-ups they
// stand on, and the target and mount windows the command tab opens.
void uitest::RegisterSuiteFamilies() {
    uitest::RegisterBaseFamilies({&RegisterHudPopups, &RegisterTaskLayouts, &RegisterLittleMapLayouts, &RegisterChatPanels, &RegisterPageLayouts, &RegisterWidgetLayouts, &RegisterStorageLayouts, &RegisterShortcutLayouts, &RegisterCharacterLayouts, &RegisterBagLayouts, &RegisterTargetLayouts, &RegisterHudLayouts, &RegisterMountLayouts});
}
