/*
 * Builds one row from a text whose fields are separated by '_': the items first, then a status
 * word, then the argument of the claim. Setup places a cell for each item and FillFromDefinition
 * fills it from the session's goods definitions. When a definition is missing it is requested and
 * a retry is noted, which Update turns into a Refill of the existing cells a second later. The
 * status sprite's name doubles as the row's state: OnClaimClick reads it to decide whether a claim
 * may be sent, and MarkClaimed changes it.
 */
#include "windows/littlemap/ItemSlotListPanel.h"

#include <mutex>

#include "core/DirectionUtil.h"
#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "windows/littlemap/ClaimLooks.h"
#include "windows/littlemap/ItemCommandButton.h"
#include "windows/littlemap/ItemSlotEntry.h"
#include "windows/widgets/ServerText.h"
#include "windows/widgets/SpinnerCellHost.h"
#include "windows/widgets/Templates.h"
#include "tween/TweenEngine.h"

void ItemSlotListPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnCellClick", &ItemSlotListPanel::OnCellClick);
    table.Add("OnClaimClick", &ItemSlotListPanel::OnClaimClick);
    table.Add("MarkClaimed", &ItemSlotListPanel::MarkClaimed);
}

void ItemSlotListPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<ItemSlotListPanel>("ItemSlotListPanel")
        .Field("cellParent", &ItemSlotListPanel::CellParent)
        .Field("cellPrefab", &ItemSlotListPanel::CellPrefab)
        .Field("numberA", &ItemSlotListPanel::NumberSpriteA)
        .Field("numberB", &ItemSlotListPanel::NumberSpriteB)
        .Field("status", &ItemSlotListPanel::StatusSprite)
        .Field("statusLabel", &ItemSlotListPanel::StatusLabel);
}

void ItemSlotListPanel::ShowStatus(std::string_view sprite) {
    if (!StatusSprite) return;
    StatusSprite->SetSpriteName(std::string(sprite));
    StatusSprite->MakePixelPerfect();
    if (StatusLabel) StatusLabel->SetActive(sprite != claim_looks::Claimed);
}

// Needs a session; without one the cell stays as it is and no retry is scheduled.
void ItemSlotListPanel::FillFromDefinition(ItemSlotEntry& cell, int32_t goodsId, const std::string& countText) {
    auto session = GameGlobals::Session.Get();
    if (!session) return;
    std::shared_ptr<InterGoodsTemplate> goods;
    if (auto table = session->GetGoodsTemplates()) {
        // The lock covers the lookup alone. The shared pointer copied out keeps the definition
        // alive while the cell is filled after the lock is released.
        std::lock_guard lock(table->Monitor());
        if (auto* found = table->Find(goodsId)) goods = *found;
    }
    if (goods) {
        cell.Set(SpinnerCellHost::IconFile(*goods), "", goods->Name.Get(), countText, goodsId);
        return;
    }
    session->SendGoodsCommand(goodsId, "");
    // The id is stored even though nothing can be shown yet, because Refill matches cells to
    // fields by it. Without it the retry would not find this cell.
    cell.GoodsId = goodsId;
    RetryPending = true;
}

// A row of seven fields, for instance, holds five items at indices 0 to 4, the status at 5 and the
// claim argument at 6. Cells are added to CellParent without removing earlier ones, so a row
// object is meant to be set up once.
void ItemSlotListPanel::Setup(const std::string& rowText, int32_t number, const std::string& key) {
    RowText = rowText;
    RowIndex = number;
    RowKey = key;
    const std::string digit = std::string(claim_looks::NumberPrefix) + std::to_string(number);
    if (NumberSpriteB) NumberSpriteB->SetSpriteName(digit);
    if (NumberSpriteA) {
        NumberSpriteA->SetSpriteName(digit);
        NumberSpriteA->MakePixelPerfect();
    }
    if (NumberSpriteB) NumberSpriteB->MakePixelPerfect();
    const auto fields = server_text::Split(rowText, '_');
    const size_t n = fields.size();
    // A text without a separator has no room for both a status and an argument, so just the row's
    // number is shown.
    if (n <= 1) return;
    for (size_t i = 0; i < n; ++i) {
        if (i == n - 1) {
            ClaimArgument = fields[i];
            continue;
        }
        if (i == n - 2) {
            for (size_t s = 0; s < StatusTexts.size(); ++s) {
                if (fields[i] != StatusTexts[s] || !StatusSprite) continue;
                // Same order as StatusTexts: the word at index 3, "s3", picks the claimable sprite
                // and "s4" the claimed one. The two arrays must be changed together. A word found
                // in neither place leaves the sprite name alone.
                static constexpr std::array<std::string_view, 5> Sprites{StatusSpriteA, claim_looks::NotClaimable, StatusSpriteB,
                                                                         claim_looks::Claimable, claim_looks::Claimed};
                ShowStatus(Sprites[s]);
            }
            if (StatusSprite) StatusSprite->MakePixelPerfect();
            continue;
        }
        if (i >= static_cast<size_t>(MaxItems)) return;  // a longer row keeps its status and argument as they were
        const auto fi = static_cast<float>(i);
        // Up to five items stand 110 apart at full size. With more, step and scale shrink together
        // so that the row hardly grows: the fifth of five starts at 440, the sixth of six at 450
        // and the ninth of nine at 496.
        engine::Vector3 position{110 * fi, 0, 0};
        float scale = 1;
        if (n == 8) {
            position = {90 * fi, -10, 0};
            scale = 0.8f;
        } else if (n == 9) {
            position = {80 * fi, -15, 0};
            scale = 0.7f;
        } else if (n == 10) {
            position = {70 * fi, -20, 0};
            scale = 0.6f;
        } else if (n > 10) {
            // Nine items: a row of their own, narrower still.
            position = {62 * fi, -22, 0};
            scale = 0.55f;
        }
        auto cellObject = templates::Place(CellPrefab, CellParent.get(), position, {scale, scale, 1});
        if (!cellObject) return;
        // The cell's button message goes to this row's object, which is where OnCellClick is
        // registered.
        if (auto message = cellObject->GetComponent<UIButtonMessage>()) message->target = engine::Ref<engine::GameObject>(gameObject());
        auto cell = cellObject->GetComponent<ItemSlotEntry>();
        // An empty field keeps its place in the row as an unfilled cell, so the items after it do
        // not move up.
        if (!cell || fields[i].empty()) continue;
        // An item field is an id with an optional count after a star: "1203*5" gives id 1203 and
        // count text "5". Without a star the whole field is the id and the count stays empty.
        const size_t star = fields[i].find('*');
        const int32_t id = server_text::ToInt(fields[i].substr(0, star));
        FillFromDefinition(*cell, id, star == std::string::npos ? std::string() : fields[i].substr(star + 1));
    }
}

void ItemSlotListPanel::Update() {
    if (!RetryPending) return;
    if (RetryTimer < 1) {
        RetryTimer += engine::Time::deltaTime();
        if (RetryTimer < 1) return;
    }
    // The flag is cleared before Refill, since Refill sets it again when a definition is still
    // missing. Clearing it afterwards would end the retries after the first one.
    RetryPending = false;
    RetryTimer = 0;
    Refill(RowText);
}

void ItemSlotListPanel::Refill(const std::string& rowText) {
    const auto fields = server_text::Split(rowText, '_');
    if (fields.size() <= 1 || !CellParent) return;
    for (engine::Transform* child : CellParent->children()) {
        auto cell = child->gameObject()->GetComponent<ItemSlotEntry>();
        if (!cell) continue;
        // The bound leaves out the last two fields, status and argument. Written as an addition,
        // it cannot wrap below zero as a subtraction from the unsigned size could.
        for (size_t i = 0; i + 2 < fields.size(); ++i) {
            const size_t star = fields[i].find('*');
            if (server_text::ToInt(fields[i].substr(0, star)) != cell->GoodsId) continue;
            FillFromDefinition(*cell, cell->GoodsId, star == std::string::npos ? std::string() : fields[i].substr(star + 1));
            break;
        }
    }
}

void ItemSlotListPanel::OnCellClick(engine::Ref<engine::GameObject> cellObject) {
    if (!cellObject) return;
    auto cell = cellObject->GetComponent<ItemSlotEntry>();
    if (!cell) return;
    // The popup looks the item up by name here, not by id.
    if (auto& handler = SpinnerCellHost::ItemInfoByNameHandler()) handler(cell->ItemName);
}

void ItemSlotListPanel::OnClaimClick() {
    if (!StatusSprite || StatusSprite->spriteName() != claim_looks::Claimable) return;
    GameGlobals::PlayClickSound();
    if (auto session = GameGlobals::Session.Get()) session->SendTextCommand(ItemCommandButton::CommandText(), "", ClaimArgument);
}

void ItemSlotListPanel::MarkClaimed() {
    if (!StatusSprite) return;
    ShowStatus(claim_looks::Claimed);
    // The scale is read after ShowStatus has changed the sprite and its size, so the stamp effect
    // gets the scale that belongs to the claimed look.
    const engine::Vector3 s = StatusSprite->transform()->localScale();
    claim_looks::Stamp(engine::Ref<engine::GameObject>(StatusSprite->gameObject()), s, 0.5f);
}
