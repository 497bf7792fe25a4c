#pragma once
// Whether the target panel is hidden: the heads-up display's extra icon rule reads it without the
// target panel's family.
#include <cstdint>

namespace target_panel_state {

// 1 while the panel is hidden (and before it is first shown), 0 while it is shown.
inline int32_t Hidden = 1;

}  // namespace target_panel_state
