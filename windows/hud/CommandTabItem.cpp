/*
 * Setup fills a row: it shows one of three style objects, sets the claim sprite and places the
 * reward cells. Goods whose definitions are still missing are requested, and RetryRewardCells runs
 * on a half-second timer to fill their cells. The claim sprite's name doubles as the claim state:
 * OnClaimClicked reads it before sending the command, and MarkClaimed switches it and brings in
 * the stamp. The cells' buttons target this row's object, and OnRewardCellClicked passes a clicked
 * cell on for its tip.
 */
#include "windows/hud/CommandTabItem.h"

#include <string>

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "tween/TweenEngine.h"
#include "ui/MainUiManager.h"
#include "windows/hud/CommandRewards.h"
#include "windows/hud/HudTexts.h"

namespace ct = command_tab;

void CommandTabItem::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("MarkClaimed", &CommandTabItem::MarkClaimed);
    table.Add("OnClaimClicked", &CommandTabItem::OnClaimClicked);
    table.Add("OnRewardCellClicked", &CommandTabItem::OnRewardCellClicked);
    // Invoke and CancelInvoke name this method by the same string, so the three must change
    // together.
    table.Add("RetryRewardCells", &CommandTabItem::RetryRewardCells);
}

void CommandTabItem::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<CommandTabItem>("CommandTabItem")
        .Field("iconSprite", &CommandTabItem::IconSprite)
        .Field("nameLabel", &CommandTabItem::NameLabel)
        .Field("stateSprite", &CommandTabItem::StateSprite)
        .Field("stampObject", &CommandTabItem::StampObject)
        .Field("rewardCell", &CommandTabItem::RewardCellTemplate)
        .Field("rewardGrid", &CommandTabItem::RewardGrid)
        .Field("style0", &CommandTabItem::Style0Object)
        .Field("style1", &CommandTabItem::Style1Object)
        .Field("style2", &CommandTabItem::Style2Object)
        .Field("textLabel1", &CommandTabItem::TextLabel1)
        .Field("textLabel2", &CommandTabItem::TextLabel2);
}

// The layout depends on n, the full number of entries, so cells shrink as the list grows. Three
// cells stand at x 0, 110 and 220 in full size; four stand 80 apart at 0.75. From seven on they
// wrap in rows of six: i = 7 gives column 1 of row 1, so x 55 and y -55.
void CommandTabItem::CellPlace(int i, int n, float& x, float& y, float& scale) {
    const float fi = static_cast<float>(i);
    if (n <= 3) {
        x = 110 * fi, y = 0, scale = 1;
    } else if (n == 4) {
        x = 80 * fi, y = -15, scale = 0.75f;
    } else if (n <= 6) {
        x = 55 * fi, y = -25, scale = 0.5f;
    } else {
        x = 55.0f * static_cast<float>(i % 6), y = -55.0f * static_cast<float>(i / 6), scale = 0.5f;
    }
}

void CommandTabItem::Awake() {
    if (!Manager && GameGlobals::UiRoot) Manager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
}

void CommandTabItem::Start() {
    if (StampObject) StampObject->SetActive(false);
    if (StateSprite) StateSprite->gameObject()->SetActive(true);
    // A second chance for the lookup in Awake, for when the UI root was not there yet.
    if (!Manager && GameGlobals::UiRoot) Manager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
}

void CommandTabItem::Setup(int32_t style, std::string text, int32_t iconStyle, std::string name, std::string rewardText, int32_t state,
                           std::string claimArgument) {
    Style = style;
    RewardText = std::move(rewardText);
    auto show = [this](int which) {
        for (int i = 0; i < 3; ++i)
            if (*StyleObject(i)) (*StyleObject(i))->SetActive(i == which);
    };
    if (style == 0) {
        show(0);
        if (IconSprite) {
            // An icon style outside 1 to 5 keeps the sprite the icon already has.
            if (iconStyle >= 1 && iconStyle <= 5) IconSprite->SetSpriteName(std::string(IconSprites[iconStyle - 1]));
            IconSprite->MakePixelPerfect();
        }
        if (NameLabel) NameLabel->SetText(name == SpecialName ? std::string(SpecialNameText) : hud_texts::CleanName(name));
    } else if (style == 2) {
        show(2);
        if (TextLabel2) TextLabel2->SetText(text);
    } else {
        show(1);
        if (TextLabel1) TextLabel1->SetText(text);
    }
    ClaimArgument = std::move(claimArgument);
    if (StateSprite) ct::ShowClaimState(*StateSprite, state);
    // The reward cells.
    const std::vector<ct::RewardEntry> entries = ct::MatchRewards(RewardText);
    const int n = static_cast<int>(entries.size());
    bool scheduled = false;
    for (int i = 0; i < n && i < MaxCells; ++i) {
        float x = 0, y = 0, scale = 1;
        CellPlace(i, n, x, y, scale);
        // An incomplete entry gets a cell too, though it stays unfilled. This keeps child k of the
        // grid in step with entry k, which RetryRewardCells relies on. Cells are added after
        // whatever the grid already holds, so that pairing also needs a grid that starts empty.
        auto cell = ct::PlaceCell(RewardCellTemplate, RewardGrid ? RewardGrid.get() : transform(), gameObject(), x, y, scale);
        const ct::RewardEntry& entry = entries[static_cast<size_t>(i)];
        if (!cell || !entry.complete) continue;
        if (ct::FillCell(*cell, entry)) continue;
        ct::ShowWaiting(*cell, entry);
        ct::RequestDefinition(entry);
        if (!scheduled) {
            scheduled = true;
            Invoke("RetryRewardCells", 0.5f);
        }
    }
}

void CommandTabItem::RetryRewardCells() {
    ++RetryCounter;
    if (RewardText.empty() || !RewardGrid) return;
    const std::vector<ct::RewardEntry> entries = ct::MatchRewards(RewardText);
    std::vector<engine::GameObject*> cells;
    for (engine::Transform* child : RewardGrid->children()) cells.push_back(child->gameObject());
    for (size_t k = 0; k < cells.size() && k < entries.size(); ++k) {
        if (!entries[k].complete) continue;
        if (ct::FillCell(*cells[k], entries[k])) continue;
        // Runs one to four ask again for what is missing and schedule another run; the fifth only
        // tries to fill, about 2.5 seconds after Setup. Cancelling before each Invoke leaves one
        // pending run however many cells are still waiting.
        if (RetryCounter < MaxRetries) {
            ct::RequestDefinition(entries[k]);
            CancelInvoke("RetryRewardCells");
            Invoke("RetryRewardCells", 0.5f);
        }
    }
}

void CommandTabItem::OnClaimClicked() {
    // Only the claimable sprite lets a click through, so pending and claimed rows send nothing.
    // The row does not change here; MarkClaimed does that.
    if (!StateSprite || StateSprite->spriteName() != ct::ClaimSprites[0]) return;
    if (auto session = GameGlobals::Session.Get())
        session->SendTextCommand(std::string(Style == 0 ? ct::CommandC : ct::CommandA), "", ClaimArgument);
}

void CommandTabItem::MarkClaimed() {
    if (StateSprite) {
        // Setting the claimed state first also hides the caption, which is a sibling and would
        // stay visible if only the sprite's object were switched off.
        ct::ShowClaimState(*StateSprite, 2);
        StateSprite->gameObject()->SetActive(false);
    }
    if (!StampObject) return;
    StampObject->SetActive(true);
    // The resting scale is read before the stamp is enlarged, because it is the tween's target: a
    // stamp at scale 1 jumps to 10 and shrinks back to 1 in half a second.
    const engine::Vector3 scale = StampObject->transform()->localScale();
    StampObject->transform()->SetLocalScale({scale.x * 10, scale.y * 10, scale.z});
    auto args = TweenEngine::BuildArgs({std::string(TweenKeys::ScaleKey), scale, std::string(TweenKeys::DurationKey), 0.5f,
                                        std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21),
                                        std::string(TweenKeys::InLocalSpaceKey), true});
    if (args) TweenEngine::ScaleTo(StampObject, std::move(*args));
}

void CommandTabItem::OnRewardCellClicked(engine::Ref<engine::GameObject> cell) { ct::ShowCellTip(cell, Manager); }
