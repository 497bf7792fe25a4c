/*
 * Turns the item tokens of server texts into rows of icon cells. A text passes through Normalise
 * first, because ExtractTokens looks for the item mark alone and strips what it finds from the
 * text it is given. PlaceRow then splits one token into its fields, copies the row template and
 * leaves the icon to the inherited FillCell.
 */
#include "windows/widgets/CommandItems.h"


#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "platform/base/Pattern.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "windows/widgets/ServerText.h"
#include "windows/widgets/SpinnerIconCell.h"
#include "windows/widgets/Templates.h"

namespace command_items {

std::string Normalise(std::string text) {
    text = server_text::ReplaceAll(std::move(text), BreakPair, ItemMark);
    return server_text::ReplaceAll(std::move(text), ExtraMark, ItemMark);
}

std::vector<std::string> ExtractTokens(std::string& text) {
    static const base::Pattern pattern(ItemPattern);
    std::vector<std::string> tokens;
    // The matches are views into the text, so they are copied into strings before the next loop
    // rewrites it.
    for (const std::string_view match : pattern.FindAll(text)) tokens.emplace_back(match);
    // A token that occurs twice stays twice in the result; its first pass here removes both
    // occurrences and the second finds nothing.
    for (const auto& token : tokens) text = server_text::ReplaceAll(std::move(text), token, "");
    return tokens;
}

}  // namespace command_items

void CommandItemHost::DescribeMessages(engine::MessageTable& table) {
    SpinnerCellHost::DescribeMessages(table);
    table.Add("Close", &CommandItemHost::Close);
    table.Add("PlayClick", &CommandItemHost::PlayClick);
}

bool CommandItemHost::PlaceRow(const engine::Ref<engine::GameObject>& rowTemplate, engine::Transform* parent, const std::string& token,
                               size_t index, float spacing, bool numberedName) {
    // "@4_2001_3@" gives "4", "2001" and "3": the row name, the goods id and the count shown. With
    // index 2 and a numbered name the row is called "2-4".
    const auto fields = server_text::Split(server_text::ReplaceAll(token, command_items::ItemMark, ""), '_');
    if (fields.size() < 3) return false;
    auto row = templates::Place(rowTemplate, parent, {static_cast<float>(index) * spacing, 0, -1});
    if (!row) return false;
    auto cell = row->GetComponent<SpinnerIconCell>();
    if (!cell) return false;
    cell->ClickTarget = engine::Ref<engine::GameObject>(gameObject());
    row->SetName(numberedName ? std::to_string(index) + std::string(RowNameSeparator) + fields[0] : fields[0]);
    if (cell->Label) {
        auto p = cell->Label->transform()->localPosition();
        cell->Label->transform()->SetLocalPosition({p.x, p.y, -3});
        cell->Label->SetText(fields[2]);
    }
    FillCell(cell, server_text::ToInt(fields[1]));
    return true;
}

void CommandItemHost::Close() {
    PlayClick();
    // 0x1702 would open the item command grid window in this one's place: a close only closes.
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(0x1001, EnvelopeData()));
}

void CommandItemHost::PlayClick() { GameGlobals::PlayClickSound(); }
