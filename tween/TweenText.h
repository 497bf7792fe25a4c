/*
 * ASCII-only lower-casing and case-blind comparison for the tween code.
 */
#pragma once

#include <string>
#include <string_view>

namespace TweenText {
std::string ToLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
}  // namespace TweenText
