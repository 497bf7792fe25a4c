/*
 * Presents one new item, counts down and then uses it, unless the player does so sooner. Show
 * starts the countdown and fills the cell from the goods template, or requests the template and
 * polls until it arrives. The icon follows its own path: if its texture is not there yet,
 * OnIconReady applies it later. UseItem sends the request and starts the closing animation in
 * Update, which ends in PostDone; the close button goes to PostDone directly.
 */
#include "windows/pops/NewItemPopup.h"

#include "core/DirectionUtil.h"
#include "core/GameGlobals.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "core/loading/ImageCache.h"
#include "platform/render/Texture2D.h"
#include "ui/MainUiManager.h"
#include "windows/pops/HudPopupController.h"
#include "windows/widgets/PopSeams.h"
#include "windows/widgets/PopupCommon.h"
#include "core/loading/CachedIcon.h"

void NewItemPopup::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Show", &NewItemPopup::Show);
    table.Add("OnIconReady", &NewItemPopup::OnIconReady);
    table.Add("UseItem", &NewItemPopup::UseItem);
    table.Add("OnCloseClicked", &NewItemPopup::OnCloseClicked);
    table.Add("OnCellClicked", &NewItemPopup::OnCellClicked);
    table.Add("OnCellTapped", &NewItemPopup::OnCellTapped);
    table.Add("PostDone", &NewItemPopup::PostDone);
    table.Add("PlayClick", &NewItemPopup::PlayClick);
}

void NewItemPopup::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<NewItemPopup>("NewItemPopup")
        .Field("numberLabel", &NewItemPopup::NumberLabel)
        .Field("nameLabel", &NewItemPopup::NameLabel)
        .Field("countdownLabel", &NewItemPopup::CountdownLabel)
        .Field("cell", &NewItemPopup::Cell)
        .Field("cellIcon", &NewItemPopup::CellIcon)
        .Field("cellFrame", &NewItemPopup::CellFrame)
        .Field("cellLoading", &NewItemPopup::CellLoading);
}

// Sets the starting point of the closing animation; Update leaves these values alone until Closing
// is set.
void NewItemPopup::Start() {
    Scale = 1;
    Growing = true;
    Shrinking = false;
}

void NewItemPopup::Show(int32_t goodsId) {
    if (GameGlobals::UiRoot) Manager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
    if (Cell) {
        Cell->transform()->SetLocalScale({1, 1, 1});
        Cell->transform()->SetLocalPosition({-185, 0, -1});
    }
    GoodsId = goodsId;
    // The countdown starts before the template lookup, so it runs even while the item's data is
    // still awaited.
    CountdownOn = true;
    CountdownTimer = 0;
    CountdownStep = 0;
    auto session = pops::Session();
    auto goods = session ? session->GetGoodsTemplates() : nullptr;
    if (!goods) return;
    // The template is read under the goods monitor, and FillCell takes it by reference, so the
    // lock has to last until the filling is done.
    std::lock_guard lock(goods->Monitor());
    const auto* found = goods->Find(goodsId);
    if (found && *found) {
        FillCell(**found);
    } else {
        // The session cannot be null here, since goods was obtained through it. The coroutine
        // waits before its first lookup, so it does not ask for the monitor while this method
        // holds it.
        session->SendGoodsCommand(goodsId, "");
        StartCoroutine(RetryFill());
    }
}

void NewItemPopup::FillCell(const InterGoodsTemplate& t) {
    // Remembers which item the cell really shows. OnIconReady and OnCellTapped use this id, which
    // is set only once a template has been found.
    CellItemId = GoodsId;
    if (NameLabel) NameLabel->SetText(t.Name.Get());
    if (NumberLabel) NumberLabel->SetText(std::string(NumberPrefix) + std::to_string(static_cast<int32_t>(t.Rating)));
    const std::string iconName = NumberFormat::ZeroPad(t.IconId);
    if (CellLoading) CellLoading->SetActive(true);
    CellFrameAnimating = true;
    CellStartFrame = engine::Random::Range(0, 4);
    const int32_t quality = t.Quality;
    // Qualities 1 to 5 map to prefix elements 0 to 4, so quality 3 takes element 2. The range test
    // protects that index; other qualities get no frame. An empty prefix, also used when
    // QualityShown refuses the quality, hides the frame object.
    if (quality >= 1 && quality <= 5) {
        CellFramePrefix = pops::QualityShown(quality) ? std::string(QualityPrefixes[static_cast<size_t>(quality - 1)]) : std::string();
    } else {
        CellFrameAnimating = false;
        CellFramePrefix.clear();
    }
    if (CellFrame) {
        CellFrame->gameObject()->SetActive(!CellFramePrefix.empty());
        if (!CellFramePrefix.empty()) CellFrame->SetSpriteName("quality_" + CellFramePrefix);
    }
    ApplyIcon(iconName);
}

void NewItemPopup::ApplyIcon(const std::string& iconName) {
    const std::string key = std::string(pops::IconPrefix) + iconName + std::string(pops::IconSuffix);
    auto texture = cached_icon::Texture(key, pops::NewItemIconRequester);
    // Without a texture the loading sign stays on and no material is cached, so a later call for
    // the same icon can still complete it.
    if (!texture) return;
    // The reference points into the cache, so assigning a new material also stores it. A later
    // call with the same icon name reuses that material.
    std::shared_ptr<engine::Material>& material = MaterialCache[iconName];
    if (!material) {
        material = std::make_shared<engine::Material>(Shader ? Shader : engine::Shader::Find("Sprites/Default"));
        material->SetMainTexture(texture);
    }
    if (CellIcon) CellIcon->SetMaterial(material);
    if (CellLoading) CellLoading->SetActive(false);
}

engine::Coroutine NewItemPopup::RetryFill() {
    while (true) {
        // The wait comes first and the monitor is taken only afterwards, within one pass. The lock
        // is released at the end of each pass, so it is never held across the half-second pause.
        co_await engine::WaitForSeconds{0.5f};
        auto session = pops::Session();
        auto goods = session ? session->GetGoodsTemplates() : nullptr;
        if (!goods) continue;
        std::lock_guard lock(goods->Monitor());
        const auto* found = goods->Find(GoodsId);
        if (found && *found) {
            FillCell(**found);
            co_return;
        }
    }
}

void NewItemPopup::OnIconReady(std::string key) {
    auto session = pops::Session();
    auto goods = session ? session->GetGoodsTemplates() : nullptr;
    if (!goods) return;
    std::lock_guard lock(goods->Monitor());
    const auto* found = goods->Find(CellItemId);
    if (!found || !*found) return;
    // The key is compared with that of the item on show, so icons arriving for other goods are
    // ignored.
    if (key == pops::GoodsIconKey((*found)->IconId)) ApplyIcon(NumberFormat::ZeroPad((*found)->IconId));
}

void NewItemPopup::Update() {
    if (CountdownOn) {
        CountdownTimer += engine::Time::unscaledDeltaTime();
        // Steps 0 to 5 each show one text, about a second apart. After the sixth the step is 6,
        // and the next frame uses the item, roughly six seconds after Show. This test must stay
        // ahead of the text lookup so that step 6 never serves as an index. Unscaled time keeps
        // the countdown independent of the game's time scale.
        if (CountdownStep >= 6) {
            CountdownOn = false;
            CountdownStep = 0;
            UseItem();
        } else if (CountdownTimer >= 1.0f) {
            CountdownTimer = 0;
            if (CountdownLabel) CountdownLabel->SetText(std::string(CountdownTexts[static_cast<size_t>(CountdownStep)]));
            ++CountdownStep;
        }
    }
    if (Closing) {
        // The scale is applied before it changes, so the final value at or below zero is not
        // drawn. Growing from 1 to 1.3 at 2 per second takes about 0.15 seconds, and shrinking to
        // 0 at 4 per second about 0.33 more.
        transform()->SetLocalScale({Scale, Scale, 1});
        const float dt = engine::Time::deltaTime();
        if (Growing) {
            Scale += 2 * dt;
            if (Scale >= 1.3f) {
                Growing = false;
                Shrinking = true;
            }
        } else if (Shrinking) {
            Scale -= 4 * dt;
            if (Scale <= 0) {
                Shrinking = false;
                Closing = false;
                PostDone(true);
            }
        }
    }
}

void NewItemPopup::UseItem() {
    // One use per pop-up: the countdown stops, and a use while closing changes nothing.
    if (Used) return;
    Used = true;
    CountdownOn = false;
    bool found = false;
    if (auto player = pops::Player()) {
        // The bag is searched under the player's monitor, and only the position is carried out of
        // the block, so the lock is already released when the request is sent.
        std::lock_guard lock(player->Monitor());
        for (const auto& [key, record] : player->BagItems)
            if (record && InterGoodsTemplate::IsBagPosition(record->Position) && record->GoodsId == GoodsId) {
                BagPosition = record->Position;
                found = true;
                break;
            }
    }
    if (found) {
        if (auto session = pops::Session()) session->SendUseRequest(BagPosition, GoodsId);
    } else {
        engine::Debug::Log("new item " + std::to_string(GoodsId) + " is no longer in the bag; nothing is used");
    }
    // The pop-up closes even if the item was not found, so an item that has left the bag does not
    // keep it open.
    Closing = true;
    Growing = true;
    Shrinking = false;
}

void NewItemPopup::OnCloseClicked() { PostDone(true); }

void NewItemPopup::OnCellClicked(int32_t goodsId) {
    if (PopSeams::ShowItemInfo) PopSeams::ShowItemInfo(goodsId);
}

void NewItemPopup::OnCellTapped() { OnCellClicked(CellItemId); }

void NewItemPopup::PostDone(bool unload) {
    // The busy flag is cleared before the event is posted, so a handler that runs at once already
    // sees the pop-up slot as free.
    HudPopupController::PopupBusy = false;
    pops::PostLocalEvent(0x1305, Value::Bool(unload));
}

void NewItemPopup::PlayClick() { GameGlobals::PlayClickSound(); }
