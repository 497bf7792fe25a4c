#include "tests/support/families/SuiteFamilies.h"
#include "windows/countdown/CountdownLayouts.h"
#include "windows/littlemap/LittleMapLayouts.h"
#include "windows/widgets/WidgetLayouts.h"

// The families the manager fixture registers for this suite: the corner map, its item list windows and the
// countdown family's bridge button their cells carry.
void uitest::RegisterSuiteFamilies() {
    uitest::RegisterBaseFamilies(
        {&RegisterLittleMapLayouts, &RegisterWidgetLayouts, &RegisterCountdownLayouts});
}
