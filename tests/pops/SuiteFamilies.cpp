#include "tasks/TaskLayouts.h"
#include "tests/support/families/SuiteFamilies.h"
#include "windows/pops/ChatPanels.h"
#include "windows/pops/HudPopups.h"
#include "windows/shortcut/ShortcutLayouts.h"
#include "windows/widgets/WidgetLayouts.h"

// The families the manager fixture registers for this suite: the pop-ups, the chat panels and the bar they
// answer.
void uitest::RegisterSuiteFamilies() {
    uitest::RegisterBaseFamilies({&RegisterHudPopups, &RegisterTaskLayouts, &RegisterChatPanels, &RegisterWidgetLayouts, &RegisterShortcutLayouts});
}
