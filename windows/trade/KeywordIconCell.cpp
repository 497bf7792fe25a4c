/*
 * Fills one icon cell and runs its two animations. Fill sets the picture and text at once, then
 * looks the goods up by name; while the definition is missing it asks the server and has the
 * RetryFill coroutine call Fill again with the same arguments. Once the definition is there,
 * EffectOn and the first effect sprite are set, and Update steps the sprite's frames from then on.
 * Update also fades the widgets in from the zero alpha that Start gives them.
 */
#include "windows/trade/KeywordIconCell.h"

#include <algorithm>

#include "core/loading/CachedIcon.h"
#include "core/GameGlobals.h"
#include "core/loading/ImageCache.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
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

void KeywordIconCell::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    // Fill starts and stops the coroutine by this name, so the entry must use the same constant.
    table.Add(RetryRoutine, &KeywordIconCell::RetryFill);
}

void KeywordIconCell::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<KeywordIconCell>("KeywordIconCell")
        .Field("icon", &KeywordIconCell::Icon)
        .Field("textLabel", &KeywordIconCell::TextLabel)
        .Field("frameWidget", &KeywordIconCell::FrameWidget)
        .Field("effectSprite", &KeywordIconCell::EffectSprite);
}

void KeywordIconCell::Start() {
    if (!Owner && GameGlobals::UiRoot) Owner = GameGlobals::UiRoot->GetComponent<MainUiManager>();
    // Update reads the frame's alpha to drive the fade and copies it to the icon and the text, so
    // the three start together at zero.
    if (FrameWidget) FrameWidget->SetAlpha(0);
    if (Icon) Icon->SetAlpha(0);
    if (TextLabel) TextLabel->SetAlpha(0);
}

void KeywordIconCell::Fill(const std::string& iconKey, const std::string& text, const std::string& goodsName) {
    if (EffectSprite) EffectSprite->gameObject()->SetActive(false);
    if (!Owner && GameGlobals::UiRoot) Owner = GameGlobals::UiRoot->GetComponent<MainUiManager>();
    // A retry runs this again: a picture already in place is kept, and the load is tried again
    // while it is missing.
    if (Icon && !(Icon->material() && Icon->material()->mainTexture())) {
        if (auto texture = cached_icon::Texture(iconKey, IconRequester)) {
            auto material = std::make_shared<engine::Material>(engine::Shader::Find("Sprites/Default"));
            material->SetMainTexture(texture);
            Icon->SetMaterial(material);
        }
    }
    if (TextLabel) TextLabel->SetText(text);
    GoodsName = goodsName;
    auto session = pops::Session();
    auto goods = trade::TemplateNamed(session.get(), goodsName);
    if (!goods) {
        // Fill does not set RetryCount back, so the limit is shared by the calls made on this
        // cell.
        if (RetryCount < MaxRetries) {
            ++RetryCount;
            if (session) session->SendGoodsCommand(0, goodsName);
            // A retry still waiting is dropped first, so that one is left, with the newest
            // arguments.
            StopCoroutine(RetryRoutine);
            StartCoroutine(RetryRoutine, std::make_shared<FillArgs>(FillArgs{iconKey, text, goodsName}));
        }
        return;
    }
    const int32_t quality = goods->Quality;
    // A quality of 0 or 6 turns the effect off, and Update then leaves the sprite alone.
    EffectOn = quality >= 1 && quality <= 5 && pops::QualityShown(quality);
    if (EffectOn && EffectSprite) {
        EffectSprite->gameObject()->SetActive(true);
        if (auto atlas = ManagerParts::SharedAtlas(Owner)) EffectSprite->SetAtlas(atlas);
        EffectSprite->SetSpriteName(trade::EffectName(quality));
    }
}

engine::Coroutine KeywordIconCell::RetryFill(std::shared_ptr<FillArgs> args) {
    co_await engine::WaitForSeconds{RetryDelay};
    if (args) Fill(args->iconKey, args->text, args->goodsName);
}

void KeywordIconCell::Update() {
    if (FrameWidget && FrameWidget->alpha() < 1) {
        // deltaTime is in seconds, so the fade takes about one second; min keeps the last step
        // from passing 1.
        const float alpha = std::min(1.0f, FrameWidget->alpha() + engine::Time::deltaTime());
        FrameWidget->SetAlpha(alpha);
        if (Icon) Icon->SetAlpha(alpha);
        if (TextLabel) TextLabel->SetAlpha(alpha);
    }
    if (EffectOn && EffectSprite) {
        EffectTimer += engine::Time::deltaTime();
        if (EffectTimer >= EffectInterval) {
            // At the default interval of 0.25 s the four frames make a cycle of about one second.
            EffectTimer = 0;
            EffectSprite->SetSpriteName(trade::NextEffectName(EffectSprite->spriteName()));
        }
    }
}
