#include "tasks/GuidePointer.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "tasks/HudKeys.h"
#include "tween/TweenEngine.h"

void GuidePointer::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Bob", &GuidePointer::Bob);
}

void GuidePointer::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<GuidePointer>("GuidePointer")
        .Field("pulsePanel", &GuidePointer::PulsePanel)
        .Field("ring", &GuidePointer::Ring)
        .Field("icon", &GuidePointer::Icon)
        .Field("captionBar", &GuidePointer::CaptionBar)
        .Field("captionText", &GuidePointer::CaptionText);
}

namespace {

void Place(UIWidget* widget, engine::Vector3 position) {
    if (widget) widget->transform()->SetLocalPosition(position);
}
void Show(UIWidget* widget, bool shown) {
    if (widget) widget->gameObject()->SetActive(shown);
}
void Name(UISprite* sprite, std::string_view name) {
    if (sprite) sprite->SetSpriteName(std::string(name));
}

// Pixels the caption's words keep from the icon before them and from the bar's right end.
constexpr float CaptionGap = 10;
constexpr float CaptionMargin = 12;

// Where a widget draws across its parent (the pointer's space: the caption parts are its children).
struct Span {
    float left, right;
};
Span SpanOf(const UIWidget& widget) {
    engine::Vector2 min, max;
    widget.LocalCorners(min, max);
    const engine::Transform* t = widget.transform();
    return {t->localPosition().x + min.x * t->localScale().x, t->localPosition().x + max.x * t->localScale().x};
}

// The caption's words start after the icon and wrap in the room the bar has left, so that they stay
// on their bar rather than run on over the function bar's buttons beyond its end.
void FitCaption(UIWidget& text, const UIWidget& bar, const UIWidget* icon) {
    const Span room = SpanOf(bar);
    const float left = (icon ? SpanOf(*icon).right : room.left) + CaptionGap;
    text.PlacePivot(UIWidget::Pivot::Left);
    text.transform()->SetLocalPosition({left, bar.transform()->localPosition().y, text.transform()->localPosition().z});
    if (auto* label = dynamic_cast<UILabel*>(&text)) label->SetLineWidth(static_cast<int>(room.right - CaptionMargin - left));
}

// Caption sprites by guide key: icon, part 1, part 2 (empty: hidden).
struct Caption {
    std::string_view icon, part1, part2;
};
Caption CaptionFor(int guide) {
    switch (guide) {
        case 0: return {"icon_9", "icon_8", "row_selected"};
        case 1: return {"icon_2", hud_keys::SkillButtonKey, "row_selected"};
        case 2: return {"icon_0", "icon_0", "row_selected"};
        case 3: return {"icon_4", "icon_4", "row_selected"};
        case 4: return {"icon_3", "icon_3", "row_selected"};
        case 5: return {"icon_2", "icon_2", {}};
        default: return {hud_keys::GuildButtonKey, hud_keys::GuildButtonKey, "row_selected"};
    }
}

}  // namespace

void GuidePointer::ShowFor(const std::string& key) {
    // A slim one-line bar in the screen's bottom-left corner, under the edge of a window open then (the
    // Elder's talk keeps its input and its goods above it) and under the bars of health and mana.
    Place(CaptionBar.get(), {-250, -224, -3});
    Place(Icon.get(), {-385, -224, -3});
    Show(Part2.get(), true);
    Show(Icon.get(), true);
    Show(CaptionText.get(), true);
    Name(CaptionBar.get(), "window");
    if (CaptionBar) CaptionBar->transform()->SetLocalScale({300, 32, 1});
    if (CaptionText && CaptionBar) FitCaption(*CaptionText, *CaptionBar, Icon.get());
    int guide = -1;
    for (int i = 0; i < 8; ++i)
        if (hud_keys::GuideKey(i) == key) guide = i;
    if (guide < 0) return;
    if (guide == 7) {
        // The map key: one wide caption with the banner's guild icon and nothing else.
        Name(CaptionBar.get(), "row");
        Place(CaptionBar.get(), {16, -205.3f, -3});
        if (CaptionBar) CaptionBar->transform()->SetLocalScale({879, 58, 1});
        if (Part1) Part1->transform()->SetLocalScale({104, 42, 1});
        Name(Part1.get(), hud_keys::Features[4].icon);
        Show(CaptionText.get(), false);
        Show(Icon.get(), false);
        Show(Part3.get(), false);
        Show(Part2.get(), false);
        return;
    }
    const Caption caption = CaptionFor(guide);
    Name(Icon.get(), caption.icon);
    Name(Part1.get(), caption.part1);
    if (caption.part2.empty()) Show(Part2.get(), false);
    else Name(Part2.get(), caption.part2);
}

void GuidePointer::SetTarget(engine::Ref<engine::GameObject> target) {
    BobTarget = std::move(target);
    Bob();
}

void GuidePointer::Bob() {
    if (!BobTarget) return;
    const float y = BobTarget->transform()->localPosition().y >= -4 ? -5.0f : 5.0f;
    TweenEngine::MoveTo(BobTarget, TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), engine::Vector3{0, y, -10},
                                                           std::string(TweenKeys::DurationKey), 0.7f,
                                                           std::string(TweenKeys::InLocalSpaceKey), true,
                                                           std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21),
                                                           std::string(TweenKeys::OnFinishKey), std::string("Bob"),
                                                           std::string(TweenKeys::OnFinishKey) + std::string(TweenKeys::ReceiverSuffix),
                                                           TweenObjectRef(gameObject())}));
}

void GuidePointer::Update() {
    const float dt = engine::Time::deltaTime();
    if (Mode != Steady) {
        PulseTimer += dt;
        if (PulseTimer > 0.01f && PulsePanel) {
            PulseTimer = 0;
            float alpha = PulsePanel->alpha();
            if (Mode == FadingIn) {
                alpha += 0.02f;
                if (alpha >= 1) Mode = Steady;
            } else {
                alpha -= 0.02f;
                if (alpha <= 0) Mode = Steady;
            }
            PulsePanel->SetAlpha(alpha);
        }
    }
    RingTimer += dt;
    if (RingTimer > 0.1f) {
        RingTimer = 0;
        if (Ring) Ring->transform()->SetEulerAngles(Ring->transform()->eulerAngles() + engine::Vector3{0, 0, 1});
    }
}
