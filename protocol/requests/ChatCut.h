#pragma once
// The cut of an outgoing chat text: at most `limit` UTF-16 units (a character beyond U+FFFF counts
// two), never inside a character. Invalid bytes count as the replacement character they are sent as.
#include <cstddef>
#include <string>
#include <string_view>

std::string ChatCut(std::string_view text, size_t limit);
