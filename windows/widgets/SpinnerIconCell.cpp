/*
 * Animates one item cell frame by frame: a loading mark that turns while the icon has no texture,
 * and a quality frame that steps through four sprites. The host sets the switches, prefix and item
 * id; Update runs Animate, which reads them afresh each time, so a change shows without further
 * calls. A click goes to ClickTarget with the item id.
 */
#include "windows/widgets/SpinnerIconCell.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"

void SpinnerIconCell::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnClick", &SpinnerIconCell::OnClick);
    table.Add("SetClickTarget", &SpinnerIconCell::SetClickTarget);
}

void SpinnerIconCell::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<SpinnerIconCell>("SpinnerIconCell")
        .Field("label", &SpinnerIconCell::Label)
        .Field("icon", &SpinnerIconCell::Icon)
        .Field("loadingMark", &SpinnerIconCell::LoadingMark)
        .Field("clickTarget", &SpinnerIconCell::ClickTarget)
        .Field("frameSprite", &SpinnerIconCell::FrameSprite)
        .Field("nameLabel", &SpinnerIconCell::NameLabel)
        .Field("framePrefix", &SpinnerIconCell::FramePrefix)
        .Field("itemId", &SpinnerIconCell::ItemId)
        .Field("spinEnabled", &SpinnerIconCell::SpinEnabled)
        .Field("frameEnabled", &SpinnerIconCell::FrameEnabled)
        .Field("frameIndex", &SpinnerIconCell::FrameIndex)
        .Field("frameInterval", &SpinnerIconCell::FrameInterval);
}

void SpinnerIconCell::Update() { Animate(); }

// Both timers restart from zero and drop the remainder, so there is at most one step per call. At
// 60 frames a second the 0.04 s spin step falls on every third frame.
void SpinnerIconCell::Animate() {
    const float dt = engine::Time::deltaTime();
    if (LoadingMark && Icon && !Icon->gameObject()->activeSelf() && LoadingMark->activeSelf()) LoadingMark->SetActive(false);
    if (LoadingMark) {
        // Ends by itself once the icon has a texture; a cell without an Icon does not spin.
        if (SpinEnabled && Icon && !Icon->mainTexture()) {
            SpinTimer += dt;
            if (SpinTimer >= SpinStep) {
                // A hidden mark appears with its first step, so an icon that arrives sooner never
                // shows it.
                if (!LoadingMark->activeSelf()) LoadingMark->SetActive(true);
                SpinTimer = 0;
                LoadingMark->transform()->Rotate({0, 0, SpinDegrees}, engine::Space::Self);
            }
        } else if (LoadingMark->activeSelf()) {
            LoadingMark->SetActive(false);
        }
    }
    // An empty prefix counts as no frame: the host leaves it empty when the grade's frame is
    // switched off, and the sprite's object is then hidden below.
    if (FrameEnabled && FrameSprite && FrameSprite->atlas() && !FramePrefix.empty()) {
        if (!FrameSprite->gameObject()->activeSelf()) FrameSprite->gameObject()->SetActive(true);
        FrameTimer += dt;
        if (FrameTimer >= FrameInterval) {
            FrameTimer = 0;
            // Prefix "qframe3" and index 2 give "qframe3_2".
            FrameSprite->SetSpriteName(FramePrefix + std::string(FrameSeparator) + std::to_string(FrameIndex));
            FrameSprite->SetColor({1, 1, 1, 0.5f});
            // The index is used before it moves on, so it runs 0, 1, 2, 3 and back to 0, one round
            // a second at the default interval.
            if (++FrameIndex > 3) FrameIndex = 0;
        }
    } else if (FrameSprite && FrameSprite->gameObject()->activeSelf()) {
        FrameSprite->gameObject()->SetActive(false);
    }
}

void SpinnerIconCell::OnClick() {
    // Without a target the click is dropped.
    if (ClickTarget) ClickTarget->SendMessage(ClickMessage, ItemId, engine::SendMessageOptions::RequireReceiver);
}
