/*
 * Fills a list cell from one item's values and keeps working on it until its icon and quality are
 * known. Set stores the values, looks for the texture in the image cache and for the goods
 * template by name in the session's table, and schedules Retry for whatever is still missing.
 * Retry feeds the stored values back into Set, so first filling and later attempts share one path.
 * Update then steps the quality frame's sprite and turns the loading indicator, working from what
 * Set left behind.
 */
#include "windows/widgets/ItemSlotCell.h"

#include "windows/widgets/PopSeams.h"

#include <charconv>

#include "core/CountUnits.h"
#include "core/GameGlobals.h"
#include "core/loading/ImageCache.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/SessionTables.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "ui/MainUiManager.h"
#include "windows/widgets/PopupCommon.h"
#include "core/loading/CachedIcon.h"

void ItemSlotCell::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    // This name must stay equal to the string Set gives to Invoke and CancelInvoke.
    table.Add("Retry", &ItemSlotCell::Retry);
}

void ItemSlotCell::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<ItemSlotCell>("ItemSlotCell")
        .Field("icon", &ItemSlotCell::Icon)
        .Field("nameLabel", &ItemSlotCell::NameLabel)
        .Field("countLabel", &ItemSlotCell::CountLabel)
        .Field("qualityFrame", &ItemSlotCell::QualityFrame)
        .Field("loadingIndicator", &ItemSlotCell::LoadingIndicator);
    // The lists' item cells are set through the cell's own component; a cell without one is filled plainly.
    PopSeams::SetItemCell = [](engine::GameObject& cell, const std::string& iconKey, const std::string& name,
                               const std::string& definitionName, const std::string& count, int32_t itemId) {
        if (auto slot = cell.GetComponent<ItemSlotCell>()) slot->Set(iconKey, name, definitionName, count, itemId);
        else PopSeams::FillPlainCell(cell, iconKey, name, definitionName, count, itemId);
    };
}

std::string ItemSlotCell::CountText(int32_t count) { return count_units::Text(count, count_units::Short); }

void ItemSlotCell::Start() {
    if (!UiManager && GameGlobals::UiRoot) UiManager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
}

void ItemSlotCell::Set(std::string iconKey, std::string displayName, std::string definitionName, std::string countText, int32_t itemId) {
    DefinitionName = std::move(definitionName);
    ItemId = itemId;
    int32_t count = 0;
    auto [end, error] = std::from_chars(countText.data(), countText.data() + countText.size(), count);
    // The whole text has to be a number that fits: "250" gives 250, while "12x", an empty text or
    // a value too large for int32_t gives 0.
    Count = error == std::errc() && end == countText.data() + countText.size() ? count : 0;
    IconKey = std::move(iconKey);
    DisplayName = std::move(displayName);
    // Hidden before the lookup, because the template request below returns early and a refilled
    // cell would otherwise keep the previous item's frame meanwhile.
    if (QualityFrame) QualityFrame->gameObject()->SetActive(false);
    if (!UiManager && GameGlobals::UiRoot) UiManager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
    if (Icon && !Icon->mainTexture()) {
        if (LoadingIndicator) LoadingIndicator->SetActive(true);
        if (auto texture = cached_icon::Texture(IconKey, 0)) {
            Icon->SetMainTexture(texture);
            if (LoadingIndicator) LoadingIndicator->SetActive(false);
        } else {
            // Cancelling first keeps a single Retry pending however often Set runs within the half
            // second. Icon attempts have no limit of their own; they go on while the icon has no
            // texture.
            CancelInvoke("Retry");
            Invoke("Retry", 0.5f);
        }
    } else if (LoadingIndicator) {
        LoadingIndicator->SetActive(false);
    }
    if (NameLabel) NameLabel->SetText(DisplayName);
    if (CountLabel) CountLabel->SetText(CountText(Count));
    auto session = pops::Session();
    auto templates = session ? session->GetGoodsTemplates() : nullptr;
    bool matched = false;
    int32_t quality = 0;
    if (templates) {
        // The table is locked for the whole scan and released before the request below is sent.
        // The first template with the wanted name decides the quality.
        std::lock_guard lock(templates->Monitor());
        for (const auto& [id, goods] : *templates) {
            if (!goods || goods->Name.Get() != DefinitionName) continue;
            matched = true;
            quality = goods->Quality.Get();
            break;
        }
    }
    // A table that is not there yet counts as no match, so the goods are requested by name as
    // well. FetchCount runs on across Retry calls, which ends the requests after MaxFetches; Set
    // then falls through with quality 0 and the frame stays hidden.
    if (!matched && FetchCount < MaxFetches && session) {
        ++FetchCount;
        session->SendGoodsCommand(0, DefinitionName);
        CancelInvoke("Retry");
        Invoke("Retry", 0.5f);
        return;
    }
    const bool shown = quality >= 1 && quality <= 5 && pops::QualityShown(quality) && QualityFrame;
    // A quality 3 item starts on "qframe3_0"; Update moves it on from there.
    if (shown) {
        QualityFrame->gameObject()->SetActive(true);
        // The frames are sprites of the frame widget's own atlas (the interface atlas).
        QualityFrame->SetSpriteName(std::string(FramePrefix) + std::to_string(quality) + std::string(FrameSeparator) + "0");
    }
    FrameAnimating = shown;
}

void ItemSlotCell::Retry() { Set(IconKey, DisplayName, DefinitionName, std::to_string(Count), 0); }

void ItemSlotCell::Update() {
    if (FrameAnimating && QualityFrame) {
        if (FrameTimer < FrameInterval) {
            FrameTimer += engine::Time::deltaTime();
        } else {
            FrameTimer = 0;
            // The step number is read back from the sprite name: "qframe3_2" is cut at its
            // underscore, 2 becomes 3, and the new name is "qframe3_3"; the step after that wraps
            // to 0. A part that is no number counts as 0, so the next step shown is 1.
            const std::string& name = QualityFrame->spriteName();
            const size_t cut = name.find('_');
            int frame = 0;
            if (cut != std::string::npos) {
                const size_t next = name.find('_', cut + 1);
                const std::string part = name.substr(cut + 1, next == std::string::npos ? std::string::npos : next - cut - 1);
                std::from_chars(part.data(), part.data() + part.size(), frame);
            }
            if (++frame > 3) frame = 0;
            QualityFrame->SetSpriteName(name.substr(0, cut) + std::string(FrameSeparator) + std::to_string(frame));
        }
    }
    // A fixed turn for each Update, so the speed follows the frame rate.
    if (LoadingIndicator && LoadingIndicator->activeSelf()) LoadingIndicator->transform()->Rotate({0, 0, 10});
}
