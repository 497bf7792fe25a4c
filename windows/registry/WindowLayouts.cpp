/*
 * Runs the layout registration of the interface, the start panels and the window libraries as one
 * sequence, a single call for each. The libraries keep their own lists of layouts behind their
 * headers, so only their entry points are known here.
 */
#include "windows/registry/WindowLayouts.h"

#include "startup/StartupPanels.h"
#include "tasks/TaskLayouts.h"
#include "ui/InterfaceLayouts.h"
#include "windows/activity/ActivityLayouts.h"
#include "windows/autoplay/AutoPlayLayouts.h"
#include "windows/bag/BagLayouts.h"
#include "windows/character/CharacterLayouts.h"
#include "windows/cmdscene/CmdSceneLayouts.h"
#include "windows/countdown/CountdownLayouts.h"
#include "windows/draw/DrawLayouts.h"
#include "windows/groups/GroupLayouts.h"
#include "windows/guide/GuideLayouts.h"
#include "windows/hud/HudLayouts.h"
#include "windows/littlemap/LittleMapLayouts.h"
#include "windows/mount/MountLayouts.h"
#include "windows/options/OptionLayouts.h"
#include "windows/pages/PageLayouts.h"
#include "windows/panels/PanelLayouts.h"
#include "windows/party/PartyLayouts.h"
#include "windows/players/PlayerLayouts.h"
#include "windows/pops/ChatPanels.h"
#include "windows/pops/HudPopups.h"
#include "windows/shortcut/ShortcutLayouts.h"
#include "windows/storage/StorageLayouts.h"
#include "windows/target/TargetLayouts.h"
#include "windows/trade/TradeLayouts.h"
#include "windows/widgets/WidgetLayouts.h"

void RegisterWindowLayouts() {
    // A new window library needs both its include above and its call in this list, or its layouts
    // are not registered from here. The calls take no arguments and return nothing that is looked
    // at, so a forgotten one gives no sign at this point. Running the function again repeats the
    // whole sequence.
    RegisterInterfaceLayouts();
    RegisterStartupPanels();
    RegisterHudPopups();
    RegisterTaskLayouts();
    RegisterLittleMapLayouts();
    RegisterChatPanels();
    RegisterPageLayouts();
    RegisterGroupLayouts();
    RegisterWidgetLayouts();
    RegisterStorageLayouts();
    RegisterShortcutLayouts();
    RegisterCharacterLayouts();
    RegisterBagLayouts();
    RegisterCmdSceneLayouts();
    RegisterOptionLayouts();
    RegisterPartyLayouts();
    RegisterPanelLayouts();
    RegisterTargetLayouts();
    RegisterHudLayouts();
    RegisterTradeLayouts();
    RegisterMountLayouts();
    RegisterGuideLayouts();
    RegisterAutoPlayLayouts();
    RegisterActivityLayouts();
    RegisterDrawLayouts();
    RegisterCountdownLayouts();
    RegisterPlayerLayouts();
}
