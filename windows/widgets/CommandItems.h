#pragma once
// What the server-driven command panels share: the item tokens of their texts, the one-character
// state codes, and the row procedure of the two item windows (one icon cell per token, the goods
// definition looked up or asked for once and then polled, one material per icon per window).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "windows/widgets/SpinnerCellHost.h"

namespace engine {
class Transform;
}

namespace command_items {

// An item token is "@row_goodsId_count@"; two further marks of the server's texts stand for the item
// mark and are turned into it before tokens are looked for.
inline constexpr std::string_view ItemMark = "@";
inline constexpr std::string_view BreakPair = "%%";
inline constexpr std::string_view ExtraMark = "$";
inline constexpr std::string_view ItemPattern = "@[^@?:]*@";
// The state codes the server and the panels share.
inline constexpr std::string_view CodeOff = "0";
inline constexpr std::string_view CodeOn = "1";
inline constexpr std::string_view CodeDone = "2";

// The text with both stand-in marks turned into the item mark.
std::string Normalise(std::string text);
// Takes the tokens out of the text, left to right (every occurrence of a found token goes), and
// returns them in order of appearance.
std::vector<std::string> ExtractTokens(std::string& text);

}  // namespace command_items

// The two item windows' row procedure on top of the spinner cell host.
class CommandItemHost : public SpinnerCellHost {
public:
    static void DescribeMessages(engine::MessageTable& table);

    // The rows' object names: the page puts its row number before the row name.
    static constexpr std::string_view RowNameSeparator = "-";

    // Copies the row template for token i under parent at (i x spacing, 0, -1), names it and fills its
    // cell. False for a token with fewer than three fields: the build stops there.
    bool PlaceRow(const engine::Ref<engine::GameObject>& rowTemplate, engine::Transform* parent, const std::string& token, size_t index,
                  float spacing, bool numberedName);
    void Close();
    void PlayClick();
};
