#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// UTF-8 text helpers. Texts are UTF-8 in std::string throughout the client.
namespace base {

// Decodes bytes as UTF-8; each maximal invalid subsequence becomes one U+FFFD, so the result is valid UTF-8.
std::string DecodeUtf8(std::string_view bytes);
bool IsValidUtf8(std::string_view bytes);

// Length of the longest prefix of at most maxBytes bytes that does not split a character.
size_t Utf8PrefixWithin(std::string_view text, size_t maxBytes);

size_t Utf8Length(std::string_view text);   // code points
size_t Utf16Length(std::string_view text);  // UTF-16 code units: characters beyond U+FFFF count twice

// The code points [start, start + count) of text; clipped to the text.
std::string Utf8Substring(std::string_view text, size_t start, size_t count = std::string_view::npos);

void AppendUtf8(std::string& out, char32_t codePoint);  // invalid code points append U+FFFD
std::u32string ToCodePoints(std::string_view text);     // invalid bytes give U+FFFD

// The parts between separators, empty ones kept: "a,,b" gives "a", "", "b" and "" gives one empty part.
std::vector<std::string> Split(std::string_view text, char separator);
// Replaces every from in text by to, left to right, never inside what it put there; an empty from does nothing.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to);

}  // namespace base
