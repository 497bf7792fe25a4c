#include "tests/support/families/SuiteFamilies.h"
#include "tasks/TaskLayouts.h"
#include "windows/autoplay/AutoPlayLayouts.h"
#include "windows/shortcut/ShortcutLayouts.h"
#include "windows/widgets/WidgetLayouts.h"

// The families the manager fixture registers for this suite: the shortcut bar, its settings with the
// automatic fight's page, and the task layer.
void uitest::RegisterSuiteFamilies() {
    uitest::RegisterBaseFamilies(
        {&RegisterTaskLayouts, &RegisterWidgetLayouts, &RegisterShortcutLayouts, &RegisterAutoPlayLayouts});
}
