/*
 * Turns a loading mark while a shown icon still has no texture, steps a four-frame effect over the
 * icon and forwards clicks with the cell's item id. Start prepares the effect sprite through
 * ShowSprite, hidden but with its atlas; Update then decides in each frame whether mark and effect
 * are visible. The two animations keep separate clocks, so neither changes the other's pace.
 */
#include "windows/widgets/IconCell.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "windows/widgets/ManagerParts.h"

void IconCell::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnClick", &IconCell::OnClick);
    table.Add("ShowSprite", &IconCell::ShowSprite);
}

void IconCell::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<IconCell>("IconCell")
        .Field("clickTarget", &IconCell::ClickTarget)
        .Field("clickMethod", &IconCell::ClickMethod)
        .Field("icon", &IconCell::Icon)
        .Field("effectSprite", &IconCell::EffectSprite)
        .Field("effectBaseName", &IconCell::EffectBaseName)
        .Field("loadingMark", &IconCell::LoadingMark)
        .Field("itemId", &IconCell::ItemId)
        .Field("effectInterval", &IconCell::EffectInterval);
}

void IconCell::Start() { ShowSprite(); }

void IconCell::ShowSprite() {
    if (!EffectSprite || !Owner) return;
    // Hidden first: Update shows the sprite again once the effect is on, an atlas is set and the
    // base name is not empty.
    EffectSprite->gameObject()->SetActive(false);
    EffectSprite->SetAtlas(ManagerParts::SharedAtlas(Owner));
}

void IconCell::Update() {
    const float dt = engine::Time::deltaTime();
    // The mark belongs to a shown icon only: a hidden icon never brings it back.
    const bool iconShown = Icon && Icon->gameObject()->activeSelf();
    if (LoadingMark && Icon && !iconShown && LoadingMark->activeSelf()) LoadingMark->SetActive(false);
    if (LoadingMark) {
        if (AwaitingIcon && iconShown && !Icon->mainTexture()) {
            LoadingClock += dt;
            // At most one turn a frame, and time past the interval is dropped, so a slow frame
            // does not make the mark jump. At 25 degrees a step, a full circle takes 15 steps.
            if (LoadingClock >= LoadingTurnInterval) {
                if (!LoadingMark->activeSelf()) LoadingMark->SetActive(true);
                LoadingClock = 0;
                LoadingMark->transform()->Rotate({0, 0, LoadingTurnDegrees}, engine::Space::Self);
            }
        } else if (LoadingMark->activeSelf()) {
            LoadingMark->SetActive(false);
        }
    }
    const bool effectWanted = EffectOn && EffectSprite && EffectSprite->atlas() && !EffectBaseName.empty();
    if (effectWanted) {
        if (!EffectSprite->gameObject()->activeSelf()) EffectSprite->gameObject()->SetActive(true);
        EffectClock += dt;
        if (EffectClock >= EffectInterval) {
            EffectClock = 0;
            // With the base name "gem" the names run from gem_fx_0 to gem_fx_3 and start over; at
            // the default 0.25 s a round takes about one second.
            EffectSprite->SetSpriteName(EffectBaseName + std::string(FrameInfix) + std::to_string(EffectFrame));
            EffectSprite->SetColor({1, 1, 1, 0.5f});
            if (++EffectFrame > 3) EffectFrame = 0;
        }
    } else if (EffectSprite && EffectSprite->gameObject()->activeSelf()) {
        EffectSprite->gameObject()->SetActive(false);
    }
}

void IconCell::OnClick() {
    if (ClickTarget) ClickTarget->SendMessage(ClickMethod, ItemId, engine::SendMessageOptions::RequireReceiver);
}
