#include "tests/support/families/SuiteFamilies.h"

// The drain suite opens no family's window: the interface's own windows and the start panels serve it.
void uitest::RegisterSuiteFamilies() { uitest::RegisterBaseFamilies({}); }
