/*
 * Shows one goods entry in a cell and keeps its moving parts running. Fill writes the price,
 * picture, currency and count into the widgets, then looks up the goods definition by name to
 * decide on a quality effect. When the definition is not there yet, Fill asks the session for it
 * and starts RetryFill, which waits and calls Fill again, up to MaxRetries times. Update reads the
 * state Fill leaves behind, EffectOn and Number, to step the effect and refresh the count.
 */
#include "windows/trade/GoodsEntryCell.h"

#include "core/loading/CachedIcon.h"
#include "core/GameGlobals.h"
#include "core/loading/ImageCache.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "ui/MainUiManager.h"
#include "windows/widgets/PopupCommon.h"
#include "windows/trade/TradeCommon.h"
#include "windows/widgets/ManagerParts.h"

void GoodsEntryCell::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnClick", &GoodsEntryCell::OnClick);
    table.Add("Release", &GoodsEntryCell::Release);
    // Fill starts and stops the retry by this name, so the entry must stay registered under the
    // same constant.
    table.Add(RetryRoutine, &GoodsEntryCell::RetryFill);
}

void GoodsEntryCell::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<GoodsEntryCell>("GoodsEntryCell")
        .Field("nameLabel", &GoodsEntryCell::NameLabel)
        .Field("priceLabel", &GoodsEntryCell::PriceLabel)
        .Field("picture", &GoodsEntryCell::Picture)
        .Field("markObject", &GoodsEntryCell::MarkObject)
        .Field("kindBadge", &GoodsEntryCell::KindBadge)
        .Field("numberObject", &GoodsEntryCell::NumberObject)
        .Field("numberLabel", &GoodsEntryCell::NumberLabel)
        .Field("currencySprite", &GoodsEntryCell::CurrencySprite)
        .Field("buttonHolder", &GoodsEntryCell::ButtonHolder)
        .Field("priceGroup", &GoodsEntryCell::PriceGroup)
        .Field("effectSprite", &GoodsEntryCell::EffectSprite)
        .Field("spinner", &GoodsEntryCell::Spinner);
}

// The manager is looked up once and then kept. Both Start and Fill call this, so it does not
// matter which of them runs first; without a UiRoot the reference stays empty and the next call
// tries again.
void GoodsEntryCell::FindManager() {
    if (!Manager && GameGlobals::UiRoot) Manager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
}

void GoodsEntryCell::Start() {
    FindManager();
    // The cell's buttons answer to whatever the cell's own button answers to.
    auto own = GetComponent<UIButtonMessage>();
    if (!own || !own->target || !ButtonHolder) return;
    // The true argument includes inactive children, so buttons that are hidden at this moment get
    // the target too.
    for (auto& button : ButtonHolder->GetComponentsInChildren<UIButtonMessage>(true))
        if (button) button->target = own->target;
}

void GoodsEntryCell::Fill(const std::string& name, int32_t price, int32_t kind, const std::string& iconKey, bool mark, bool listMode,
                          int32_t number, std::shared_ptr<InterGoods> entry) {
    Entry = std::move(entry);
    // Hidden before anything else because Fill can return early while the definition is missing;
    // only the end of a complete pass turns it on again.
    if (EffectSprite) EffectSprite->gameObject()->SetActive(false);
    FindManager();
    auto place = [](const engine::Ref<engine::GameObject>& object, float y) {
        if (!object) return;
        auto p = object->transform()->localPosition();
        object->transform()->SetLocalPosition({p.x, y, p.z});
    };
    // List mode needs room for the remaining count, so the badge and price sit higher: y 27 and 8,
    // against 15 and 0 without the count.
    if (listMode) {
        Number = number;
        if (NumberLabel) NumberLabel->SetText(CountText(Number));
        if (NumberObject) NumberObject->SetActive(true);
        place(KindBadge, 27);
        place(PriceGroup, 8);
    } else {
        if (NumberObject) NumberObject->SetActive(false);
        place(KindBadge, 15);
        if (PriceGroup) PriceGroup->transform()->SetLocalPosition({0, 0, 0});
    }
    // The picture: at once from the cache, or later through the icon-ready notice.
    if (Picture && Picture->material() && Picture->material()->mainTexture()) {
        // A picture that already has a texture is kept, so a retry of Fill neither asks for the
        // icon again nor builds another material.
        if (Spinner) Spinner->SetActive(false);
    } else {
        if (Spinner) Spinner->SetActive(true);
        // With no texture available yet the condition fails and the spinner keeps turning. Each
        // cell gets a material of its own, so setting the texture here does not alter another
        // cell.
        if (auto texture = cached_icon::Texture(iconKey, IconRequester); texture && Picture) {
            auto material = std::make_shared<engine::Material>(engine::Shader::Find("Sprites/Default"));
            material->SetMainTexture(texture);
            Picture->SetMaterial(material);
            if (Spinner) Spinner->SetActive(false);
        }
    }
    Mark = mark;
    if (MarkObject) MarkObject->SetActive(Mark);
    IconKey = iconKey;
    GoodsName = name;
    // Only the label gets the shortened text. GoodsName keeps the full name, because the
    // definition lookup and the request below use it as the key.
    std::string shown = name;
    pops::ReplaceAll(shown, RemovedNameText, "");
    if (NameLabel) NameLabel->SetText(shown);
    Price = price;
    CurrencyKind = kind;
    const char* sprite = nullptr;
    int badge = -1;  // -1 unchanged
    // Kinds 0 and 1 hide the badge, 2 and 3 show it. List mode changes the sprite for 0 and 1
    // only: kind 0 gives CurrencySpriteA in a list and CurrencySpriteC otherwise, while kind 2
    // gives CurrencySpriteB in both. An unknown kind leaves sprite and badge as they were.
    switch (kind) {
        case 0: sprite = listMode ? CurrencySpriteA.data() : CurrencySpriteC.data(), badge = 0; break;
        case 1: sprite = listMode ? CurrencySpriteA.data() : CurrencySpriteB.data(), badge = 0; break;
        case 2: sprite = CurrencySpriteB.data(), badge = 1; break;
        case 3: sprite = CurrencySpriteC.data(), badge = 1; break;
        default: break;
    }
    if (CurrencySprite && sprite) CurrencySprite->SetSpriteName(sprite);
    if (KindBadge && badge >= 0) KindBadge->SetActive(badge == 1);
    if (CurrencySprite) CurrencySprite->MakePixelPerfect();
    if (PriceLabel) PriceLabel->SetText(std::to_string(Price));

    auto session = pops::Session();
    auto goods = trade::TemplateNamed(session.get(), GoodsName);
    if (!goods && RetryCount < MaxRetries) {
        ++RetryCount;
        if (session) session->SendGoodsCommand(0, GoodsName);
        // Stopping the earlier wait first leaves at most one retry pending when Fill is called
        // again for the same cell.
        StopCoroutine(RetryRoutine);
        // The arguments are copied into a shared object because name and iconKey are references
        // that may be gone by the time the coroutine resumes.
        auto args = std::make_shared<FillArgs>(FillArgs{name, price, kind, iconKey, mark, listMode, number});
        StartCoroutine(RetryRoutine, args);
        return;
    }
    // Once the retries are used up a missing definition counts as quality 0, which is outside 1 to
    // 5, so the cell simply stays without an effect.
    const int32_t quality = goods ? goods->Quality.Get() : 0;
    EffectOn = quality >= 1 && quality <= 5 && pops::QualityShown(quality);
    if (EffectOn && EffectSprite) {
        EffectSprite->gameObject()->SetActive(true);
        if (auto atlas = ManagerParts::SharedAtlas(Manager)) EffectSprite->SetAtlas(atlas);
        EffectSprite->SetSpriteName(trade::EffectName(quality));
    }
}

engine::Coroutine GoodsEntryCell::RetryFill(std::shared_ptr<FillArgs> args) {
    co_await engine::WaitForSeconds{RetryDelay};
    if (args) Fill(args->name, args->price, args->kind, args->iconKey, args->mark, args->listMode, args->number, nullptr);
}

void GoodsEntryCell::Update() {
    if (EffectOn && EffectSprite) {
        // The timer gathers frame time until it reaches EffectInterval, then restarts from zero.
        // The next sprite name is derived from the current one, so the sequence starts at the name
        // Fill set.
        if (EffectTimer >= EffectInterval) {
            EffectTimer = 0;
            EffectSprite->SetSpriteName(trade::NextEffectName(EffectSprite->spriteName()));
        } else {
            EffectTimer += engine::Time::deltaTime();
        }
    }
    if (Spinner && Spinner->activeSelf()) Spinner->transform()->Rotate({0, 0, 20});
    // Written again each frame, so a change to Number shows without another Fill.
    if (NumberLabel) NumberLabel->SetText(CountText(Number));
}

// A list's goods can be bought up to their remaining count: none left cannot be bought at all.
std::string GoodsEntryCell::CountText(int32_t count) {
    // A count of 3 gives "3" followed by LeftText; zero and negative counts both give SoldOutText.
    return count > 0 ? std::to_string(count) + std::string(LeftText) : std::string(SoldOutText);
}

void GoodsEntryCell::Release() {
    if (Picture) {
        Picture->SetMaterial(nullptr);
        engine::Object::Destroy(Picture.get());
        // Clearing the reference makes a second Release do nothing and lets the null checks in
        // Fill skip the destroyed picture.
        Picture = {};
    }
}

void GoodsEntryCell::OnClick() { GameGlobals::PlayClickSound(); }
