#pragma once
// Small text scans of the task and talk markup: marked values (MMvalueMM, no marker character inside)
// and tags. Plain loops, linear in the text, so that any text a server or a player sends is safe.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace task_markup {

struct MarkedSpan {
    size_t position = 0;  // of the opening marker
    size_t length = 0;    // markers included
    std::string value;    // between the markers
};

// Every marked span, left to right; the marker is two equal characters.
std::vector<MarkedSpan> FindMarked(std::string_view text, std::string_view marker);
std::optional<MarkedSpan> FirstMarked(std::string_view text, std::string_view marker);
// The text without its spans, their values collected into *values when given.
std::string RemoveMarked(std::string_view text, std::string_view marker, std::vector<std::string>* values = nullptr);
// The text without its complete tags ('<', anything but '>', '>').
std::string StripTags(std::string_view text);

bool Contains(std::string_view text, std::string_view part);
void RemoveAll(std::string& text, std::string_view part);
void ReplaceAll(std::string& text, std::string_view from, std::string_view to);

}  // namespace task_markup
