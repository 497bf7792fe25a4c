#include "windows/widgets/CleanDescription.h"

#include <string_view>
#include <utility>

#include "core/loading/DisplayOffsets.h"
#include "windows/widgets/PopupCommon.h"

std::string CleanDescription(const std::string& text) {
    if (text.empty()) return text;
    // Underline and separator marks go; the two line marks become a line break; the tab and
    // non-breaking space marks become their spaces.
    static constexpr std::pair<std::string_view, std::string_view> Marks[] = {
        {"[u]", ""}, {"\\n", "\n"}, {"<br>", "\n"}, {"[/u]", ""}, {"[tab]", "  "}, {"&nbsp;", " "}, {"[sep]", ""},
    };
    std::string out = text;
    for (const auto& [from, to] : Marks) pops::ReplaceAll(out, from, to);
    return DisplayOffsets::TextReplacements.Apply(std::move(out));
}
