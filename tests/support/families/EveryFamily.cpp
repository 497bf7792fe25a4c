/*
 * Defines RegisterSuiteFamilies for suites that need every window family.
 */
#include "tests/support/families/SuiteFamilies.h"
#include "windows/registry/WindowLayouts.h"

namespace uitest {
void RegisterSuiteFamilies() { RegisterWindowLayouts(); }
}  // namespace uitest
