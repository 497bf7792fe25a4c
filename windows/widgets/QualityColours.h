#pragma once
// The colour a goods' quality (1 to 5) is named in: as a markup code and as a widget colour.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/engine/Color.h"

namespace quality_colours {

// The six hex digits of the quality's colour; grey for a quality outside 1 to 5.
std::string_view Code(int32_t quality);
// The quality's colour; none for a quality outside 1 to 5 (the widget keeps its own).
std::optional<engine::Color> Colour(int32_t quality);

}  // namespace quality_colours
