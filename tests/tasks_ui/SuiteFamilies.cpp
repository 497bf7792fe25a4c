#include "tasks/TaskLayouts.h"
#include "tests/support/families/SuiteFamilies.h"
#include "windows/widgets/WidgetLayouts.h"

// The families the manager fixture registers for this suite: the task layer's windows.
void uitest::RegisterSuiteFamilies() {
    uitest::RegisterBaseFamilies({&RegisterTaskLayouts, &RegisterWidgetLayouts});
}
