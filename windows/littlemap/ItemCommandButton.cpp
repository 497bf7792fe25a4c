/*
 * Asks the server for its rows on start and builds them when a list text comes in by message. That
 * text holds the rows and a title, and each row becomes a placed prefab whose ItemSlotListPanel
 * reads its own part. A later message names a row by its key and has it marked as claimed, without
 * a rebuild.
 */
#include "windows/littlemap/ItemCommandButton.h"

#include <algorithm>

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "ui/WindowTable.h"
#include "windows/littlemap/ItemSlotListPanel.h"
#include "windows/widgets/ServerText.h"
#include "windows/widgets/Templates.h"

namespace {
// Rows stand 180 apart, each backdrop 170 high. Fewer than three rows share the band three rows take,
// each one taller by as much, so that two rows or one still reach down the frame instead of leaving
// its lower part empty; the band's top (half a step over the first row) stays where it is.
constexpr float kRowStep = 180, kRowsBand = 3 * kRowStep, kRowGap = 10;

// One row gives a step of 540, two give 270, and three or more give 180. Zero rows are caught
// first, as they would divide by zero.
float RowStep(size_t rows) { return rows == 0 ? kRowStep : std::max(kRowStep, kRowsBand / static_cast<float>(rows)); }
}  // namespace

std::string_view ItemCommandButton::CommandText() { return NoticeCommand(WindowId); }

void ItemCommandButton::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("ApplyText", &ItemCommandButton::ApplyText);
    table.Add("SelectCellByKey", &ItemCommandButton::SelectCellByKey);
    table.Add("OnOpenGridWindow", &ItemCommandButton::OnOpenGridWindow);
}

void ItemCommandButton::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<ItemCommandButton>("ItemCommandButton")
        .Field("title", &ItemCommandButton::TitleLabel)
        .Field("rowsParent", &ItemCommandButton::RowsParent)
        .Field("rowPrefab", &ItemCommandButton::RowPrefab);
}

void ItemCommandButton::Start() {
    if (TitleLabel && GameGlobals::Font3) TitleLabel->SetFont(GameGlobals::Font3);
    if (auto session = GameGlobals::Session.Get()) session->SendTextCommand(CommandText(), "", OpeningArgument);
}

void ItemCommandButton::ApplyText(std::string text) {
    std::vector<std::string> parts;
    // Cuts at the two-character separator: "a$$b" gives "a" and "b". A text without it gives a
    // single part and is dropped below, leaving the present rows and title as they are.
    for (size_t start = 0;;) {
        const size_t at = text.find(Separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + Separator.size();
    }
    if (parts.size() < 2) return;
    if (TitleLabel) TitleLabel->SetText(server_text::Field(parts[1], '_', 0));
    if (!RowsParent) return;
    // A second list text replaces the rows of the first.
    templates::DestroyChildren(RowsParent.get());
    const auto rows = server_text::Split(parts[0], '#');
    const float step = RowStep(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        // The band's top is at 90 and each row is centred in its step: three rows stand at 0, -180
        // and -360, two at -45 and -315.
        const float y = kRowStep / 2 - step * (static_cast<float>(i) + 0.5f);
        auto row = templates::Place(RowPrefab, RowsParent.get(), {0, y, 0});
        if (!row) return;
        if (auto back = row->transform()->Find("Bg")) {
            const auto size = back->localScale();
            // Leaves the gap of 10 between backdrops at any step: a step of 270 gives a height of
            // 260.
            back->SetLocalScale({size.x, step - kRowGap, size.z});
        }
        if (auto panel = row->GetComponent<ItemSlotListPanel>())
            panel->Setup(rows[i], static_cast<int32_t>(i + 1), std::to_string(i + 1));
    }
}

void ItemCommandButton::SelectCellByKey(std::string text) {
    const std::string key = server_text::Head(text, '?');
    // An empty key would otherwise match rows that have no key.
    if (key.empty() || !RowsParent) return;
    // Walks a copy of the child list, so a change to the children while a row is being marked
    // cannot upset the loop. The loop does not stop at the first match: rows sharing a key are all
    // marked.
    for (engine::Transform* child : std::vector<engine::Transform*>(RowsParent->children()))
        if (auto panel = child->gameObject()->GetComponent<ItemSlotListPanel>())
            if (panel->RowKey == key) panel->MarkClaimed();
}

void ItemCommandButton::OnOpenGridWindow() {
    GameGlobals::PlayClickSound();
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(GridWindowKind, EnvelopeData{}));
}
