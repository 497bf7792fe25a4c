#pragma once
// The window families the manager fixture registers (their layouts, window rows, requests and queue
// routes). Each suite's executable defines RegisterSuiteFamilies once: support_every_family registers
// every family; a suite of one family calls RegisterBaseFamilies with its own and links only those.
#include <initializer_list>

#include "startup/StartupPanels.h"
#include "ui/InterfaceLayouts.h"

namespace uitest {

void RegisterSuiteFamilies();

// The interface's own windows and the start panels, which every manager opens, then the given families.
inline void RegisterBaseFamilies(std::initializer_list<void (*)()> families) {
    RegisterInterfaceLayouts();
    RegisterStartupPanels();
    for (auto family : families) family();
}

}  // namespace uitest
