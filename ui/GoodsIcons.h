#pragma once
// The file name of a goods kind's icon, as windows ask the image cache for it.
#include <cstdint>
#include <string>
#include <string_view>

class InterGoodsTemplate;

namespace goods_icons {
inline constexpr std::string_view Prefix = "icons/";
inline constexpr std::string_view Suffix = ".png";
// Prefix + the icon number padded to five digits + Suffix.
std::string FileName(int32_t iconId);
std::string FileName(const InterGoodsTemplate& goods);
}  // namespace goods_icons
