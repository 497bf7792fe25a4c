/*
 * Turns reward text into entries and entries into filled cells. MatchRewards parses the text,
 * PlaceCell copies the cell template, and FillCell looks the goods up in the session's templates.
 * When FillCell returns false, a caller marks the cell with ShowWaiting, asks the server through
 * RequestDefinition and can call FillCell on the same cell later. Both ways of writing a count
 * pass through FitCount, which keeps it inside the cell.
 */
#include "windows/hud/CommandRewards.h"

#include <memory>

#include "core/GameGlobals.h"
#include "platform/base/Pattern.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "tasks/TaskManager.h"
#include "ui/GoodsIcons.h"
#include "ui/MainUiManager.h"
#include "windows/widgets/ServerText.h"
#include "windows/widgets/Templates.h"
#include "windows/widgets/CommandItems.h"
#include "windows/widgets/ItemSlotCell.h"

namespace command_tab {

int32_t StateOf(std::string_view key) {
    if (key == PendingKey) return 1;
    if (key == ClaimedKey) return 2;
    return 0;
}

std::string Normalise(std::string text) { return command_items::Normalise(std::move(text)); }

std::vector<std::string> TakeRewardTexts(std::string& text) { return command_items::ExtractTokens(text); }

std::vector<RewardEntry> MatchRewards(const std::string& text) {
    static const base::Pattern pattern(command_items::ItemPattern);
    std::vector<RewardEntry> out;
    for (const std::string_view match : pattern.FindAll(text)) {
        // With its marks removed, a token such as Sword_1200_5 gives the name Sword, the id 1200
        // and the count 5, which stays text. Sword_1200 has only two fields: it is still returned,
        // so positions in the list are kept, but complete is false and callers do not fill a cell
        // from it.
        const std::string token = server_text::ReplaceAll(std::string(match), command_items::ItemMark, "");
        const std::vector<std::string> f = server_text::Split(token, '_');
        RewardEntry entry;
        entry.complete = f.size() >= 3;
        entry.name = server_text::Field(f, 0);
        entry.goodsId = server_text::ToInt(server_text::Field(f, 1));
        entry.count = server_text::Field(f, 2);
        out.push_back(std::move(entry));
    }
    return out;
}

bool FillCell(engine::GameObject& cell, const RewardEntry& entry) {
    auto session = GameGlobals::Session.Get();
    auto templates = session ? session->GetGoodsTemplates() : nullptr;
    if (!templates) return false;
    std::string icon;
    {
        // The lock covers the lookup and the icon name because found points into the shared table;
        // the cell is filled after its release. A key with a null definition counts as not
        // arrived.
        std::lock_guard lock(templates->Monitor());
        const auto* found = templates->Find(entry.goodsId);
        if (!found || !*found) return false;
        icon = goods_icons::FileName(**found);
    }
    if (auto slot = cell.GetComponent<ItemSlotCell>()) slot->Set(icon, "", entry.name, entry.count, 0);
    FitCount(cell);
    return true;
}

void FitCount(engine::GameObject& cell) {
    auto count = cell.transform()->Find("Count");
    auto back = cell.transform()->Find("Back");
    auto label = count ? count->gameObject()->GetComponent<UILabel>() : engine::Ref<UILabel>();
    auto face = back ? back->gameObject()->GetComponent<UIWidget>() : engine::Ref<UIWidget>();
    if (!label || !face) return;
    // The "x" before the count shows with a count only.
    if (auto times = cell.transform()->Find("Times")) times->gameObject()->SetActive(!label->text().empty());
    engine::Vector2 min, max;
    face->LocalCorners(min, max);
    // The space from the count's position to the right edge of Back, less the margin. With Back at
    // x 0, its right corner at 50, scale 1, and Count at x 10, room is 50 - 3 - 10 = 37. A printed
    // width of 74 then halves the x and y scale, while a width of 37 or less leaves them alone.
    const float room = back->localPosition().x + max.x * back->localScale().x - CountMargin - count->localPosition().x;
    const float width = label->printedSize().x;
    if (room <= 0 || width <= room) return;
    const engine::Vector3 size = count->localScale();
    count->SetLocalScale({size.x * room / width, size.y * room / width, size.z});
}

void ShowClaimState(UISprite& claim, int32_t state) {
    if (state >= 0 && state <= 2) claim.SetSpriteName(std::string(ClaimSprites[state]));
    claim.MakePixelPerfect();
    auto parent = claim.transform()->parent();
    // The caption follows the sprite's actual name, not the state passed in, so after an
    // out-of-range state it still agrees with the sprite that was kept.
    if (auto caption = parent ? parent->Find(claim.gameObject()->name() + std::string(ClaimCaptionSuffix)) : nullptr)
        caption->gameObject()->SetActive(claim.spriteName() != ClaimSprites[2]);
}

void RequestDefinition(const RewardEntry& entry) {
    if (auto session = GameGlobals::Session.Get()) session->SendGoodsCommand(entry.goodsId, entry.name);
}

void ShowWaiting(engine::GameObject& cell, const RewardEntry& entry) {
    auto slot = cell.GetComponent<ItemSlotCell>();
    if (!slot) return;
    if (slot->CountLabel) slot->CountLabel->SetText(ItemSlotCell::CountText(server_text::ToInt(entry.count)));
    if (slot->LoadingIndicator) slot->LoadingIndicator->SetActive(true);
    FitCount(cell);
}

engine::Ref<engine::GameObject> PlaceCell(const engine::Ref<engine::GameObject>& cellTemplate, engine::Transform* parent,
                                          engine::GameObject* receiver, float x, float y, float scale) {
    auto cell = templates::Place(cellTemplate, parent, {x, y, -2}, {scale, scale, scale});
    if (!cell) return {};
    if (auto button = cell->GetComponent<UIButtonMessage>()) button->target = engine::Ref<engine::GameObject>(receiver);
    return cell;
}

void ShowCellTip(const engine::Ref<engine::GameObject>& cell, const engine::Ref<MainUiManager>& manager) {
    if (!cell) return;
    auto slot = cell->GetComponent<ItemSlotCell>();
    if (!slot || !manager) return;
    // The tip needs the manager's Tasks to be a TaskManager; with another type, or none, the click
    // does nothing.
    if (auto* tasks = dynamic_cast<TaskManager*>(manager->Tasks.get())) tasks->ShowTip(slot->DefinitionName);
}

}  // namespace command_tab
