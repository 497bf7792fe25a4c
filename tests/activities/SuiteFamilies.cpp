#include "tests/support/families/SuiteFamilies.h"
#include "tasks/TaskLayouts.h"
#include "windows/activity/ActivityLayouts.h"
#include "windows/bag/BagLayouts.h"
#include "windows/countdown/CountdownLayouts.h"
#include "windows/draw/DrawLayouts.h"
#include "windows/groups/GroupLayouts.h"
#include "windows/hud/HudLayouts.h"
#include "windows/littlemap/LittleMapLayouts.h"
#include "windows/mount/MountLayouts.h"
#include "windows/pages/PageLayouts.h"
#include "windows/players/PlayerLayouts.h"
#include "windows/pops/ChatPanels.h"
#include "windows/pops/HudPopups.h"
#include "windows/shortcut/ShortcutLayouts.h"
#include "windows/storage/StorageLayouts.h"
#include "windows/widgets/WidgetLayouts.h"

// The families the manager fixture registers for this suite: the activity, draw, countdown, player and group
// windows, the heads-up bar they stand beside and the item command list (mount) an activity opens.
void uitest::RegisterSuiteFamilies() {
    uitest::RegisterBaseFamilies(
        {&RegisterHudPopups, &RegisterTaskLayouts, &RegisterLittleMapLayouts, &RegisterChatPanels,
         &RegisterPageLayouts, &RegisterGroupLayouts, &RegisterWidgetLayouts, &RegisterStorageLayouts,
         &RegisterShortcutLayouts, &RegisterBagLayouts, &RegisterHudLayouts, &RegisterMountLayouts,
         &RegisterActivityLayouts, &RegisterDrawLayouts, &RegisterCountdownLayouts, &RegisterPlayerLayouts});
}
