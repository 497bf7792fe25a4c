/*
 * Loads two background pictures and shows the banner once they are there, with CheckReady calling
 * itself through a timer. Refresh draws a background at random on each call, so repeated calls may
 * change it. Release drops the pictures, which only Start loads, so a later Refresh changes just
 * the sprite.
 */
#include "startup/InfoBanner.h"

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/render/Texture.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "ui/MainUiManager.h"

void InfoBanner::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("CheckReady", &InfoBanner::CheckReady);
    table.Add("Refresh", &InfoBanner::Refresh);
    table.Add("Release", &InfoBanner::Release);
}

void InfoBanner::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<InfoBanner>("InfoBanner")
        .Field("picture", &InfoBanner::Picture)
        .Field("sprite", &InfoBanner::Sprite)
        .Field("bannerKind", &InfoBanner::BannerKind);
}

void InfoBanner::Start() {
    PictureA = engine::Resources::Load<engine::Texture>(PictureAPath);
    PictureB = engine::Resources::Load<engine::Texture>(PictureBPath);
    if (GameGlobals::UiRoot) Ui = GameGlobals::UiRoot->GetComponent<MainUiManager>();
    CheckReady();
}

void InfoBanner::CheckReady() {
    // Without the manager's window root there is nothing to wait for: show what there is.
    if (!Ui || !Ui->WindowRoot || (PictureA && PictureB)) {
        Refresh();
        return;
    }
    ++Tries;
    // The fifth unready check schedules nothing: checks fall at about 0, 0.5, 1, 1.5 and 2
    // seconds, then stop.
    if (Tries < MaxTries) Invoke("CheckReady", 0.5f);
}

void InfoBanner::Refresh() {
    Variant = engine::Random::Range(0, 2);
    if (Sprite) {
        // Kinds count from 1 and the array from 0, so kind 11 takes index 10. A kind outside the
        // range keeps the sprite's present name.
        if (BannerKind >= 1 && BannerKind <= 11) Sprite->SetSpriteName(std::string(BannerSprites[static_cast<size_t>(BannerKind - 1)]));
        Sprite->transform()->SetLocalPosition({0, -348, 0});
        Sprite->MakePixelPerfect();
    }
    if (!Picture) return;
    // When the drawn picture is not loaded, the texture already shown stays; the other picture
    // does not replace it.
    if (Variant == 1 && PictureB) Picture->SetMainTexture(PictureB);
    if (Variant == 0 && PictureA) Picture->SetMainTexture(PictureA);
}

void InfoBanner::Release() {
    // These references and the widget's texture go before UnloadUnusedAssets, since an asset still
    // referred to counts as used.
    PictureA.reset();
    PictureB.reset();
    if (Picture && Picture->mainTexture()) {
        Picture->SetMainTexture(nullptr);
        engine::Object::Destroy(Picture->gameObject());
    }
    engine::Resources::UnloadUnusedAssets();
}
