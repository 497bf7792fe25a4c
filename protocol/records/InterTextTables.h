#pragma once
// The library's read-only texts for the status effects a character carries: one description a status
// type (0 to 46) and the names of the five attributes the range descriptions list. Compile-time data,
// readable from any thread.
#include <string_view>

namespace inter_text_tables {

inline constexpr int StatusTypeCount = 47;
inline constexpr int AttributeCount = 5;

// The description of a status type; the empty text outside 0 to 46.
std::string_view StatusDescription(int type);
// Attribute k of the range descriptions, 1 to 5; the empty text otherwise.
std::string_view AttributeName(int k);

}  // namespace inter_text_tables
