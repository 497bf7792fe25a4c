/*
 * Each frame the player's health ratio sets how fast the border's alpha swings between 0 and 1,
 * and the four border pieces are laid along the edge anchors. The arrangement switch and the
 * slides don't run from Update; they are called by message or directly. The switch compares its
 * argument with the shared ShortcutBarBase::MirroredLayout and acts when the two differ. The slide
 * methods differ in their target x and go through Slide, which can have the tween engine message
 * DropToBaseline back to this object at the end.
 */
#include "windows/hud/HudFrameController.h"

#include <cmath>
#include <memory>
#include <string>

#include "core/GameGlobals.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterPlayer.h"
#include "tween/TweenEngine.h"
#include "windows/hud/DirectionStick.h"
#include "ui/HudSeams.h"

// Two message names lead to SetHandedness, so a sender may use either. DropMessage has to be
// registered here because Slide hands that same constant to the tween engine as its completion
// message.
void HudFrameController::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("SetHandedness", &HudFrameController::SetHandedness);
    table.Add("SetSideLayout", &HudFrameController::SetHandedness);
    table.Add("SlideToCentre", &HudFrameController::SlideToCentre);
    table.Add("SlideToLeft", &HudFrameController::SlideToLeft);
    table.Add("SlideToRight", &HudFrameController::SlideToRight);
    table.Add("SlideToLeftThenDrop", &HudFrameController::SlideToLeftThenDrop);
    table.Add("SlideToRightThenDrop", &HudFrameController::SlideToRightThenDrop);
    table.Add(DropMessage, &HudFrameController::DropToBaseline);
}

void HudFrameController::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<HudFrameController>("HudFrameController")
        .Field("leftAnchor", &HudFrameController::LeftAnchor)
        .Field("rightAnchor", &HudFrameController::RightAnchor)
        .Field("topAnchor", &HudFrameController::TopAnchor)
        .Field("bottomAnchor", &HudFrameController::BottomAnchor)
        .Field("firstSideAnchor", &HudFrameController::FirstSideAnchor)
        .Field("handedObject", &HudFrameController::HandedObject)
        .Field("secondSideAnchor", &HudFrameController::SecondSideAnchor)
        .Field("borderPanel", &HudFrameController::BorderPanel)
        .Field("leftBorder", &HudFrameController::LeftBorder)
        .Field("rightBorder", &HudFrameController::RightBorder)
        .Field("topBorder", &HudFrameController::TopBorder)
        .Field("bottomBorder", &HudFrameController::BottomBorder);
}

// Lower health pulses faster: a ratio of 0.05 gives 2, 0.15 gives 1.5 and 0.25 gives 1. The tests
// run from low to high, so their order matters.
float HudFrameController::PulseSpeedFor(float ratio) {
    if (!(ratio <= LowRatio)) return 0;  // NaN and infinity included
    if (ratio <= 0.1f) return 2.0f;
    if (ratio <= 0.2f) return 1.5f;
    return 1.0f;
}

// Alpha climbs to 1, FadingOut flips, and alpha falls back to 0. With 15 health of 100 the speed
// is 1.5, so a frame of 0.02 seconds moves alpha by 0.03 and one rise takes about 0.67 seconds.
void HudFrameController::Update() {
    std::shared_ptr<GameSession> session = GameGlobals::Session.Get();
    std::shared_ptr<InterPlayer> player = session ? session->GetPlayer() : nullptr;
    const int32_t health = player ? player->BarACurrent.Get() : 0;
    const int32_t maximum = player ? player->BarAMax.Get() : 0;
    // A maximum of 0 makes the ratio infinite: no border.
    const float ratio = maximum != 0 ? static_cast<float>(health) / static_cast<float>(maximum) : INFINITY;
    // No session, no player or zero health hides the border too, as health then reads 0. Clearing
    // FadingOut makes the next low-health spell begin with a rise from 0.
    if (health <= 0 || !(ratio <= LowRatio)) {
        FadingOut = false;
        if (BorderPanel) BorderPanel->SetAlpha(0);
        return;
    }
    PulseSpeed = PulseSpeedFor(ratio);
    PlaceBorders();
    if (!BorderPanel) return;
    const float alpha = BorderPanel->alpha();
    const float step = engine::Time::deltaTime() * PulseSpeed;
    if (!FadingOut && alpha < 1) {
        // Clamping to exactly 1 here, and to 0 below, lets the turning point be detected whatever
        // the frame length.
        const float next = std::min(1.0f, alpha + step);
        BorderPanel->SetAlpha(next);
        if (next >= 1) FadingOut = true;
    } else if (FadingOut && alpha > 0) {
        const float next = std::max(0.0f, alpha - step);
        BorderPanel->SetAlpha(next);
        if (next <= 0) FadingOut = false;
    }
}

// Needs all four anchors, and leaves the pieces untouched if one is absent. The anchors' local
// coordinates are applied unchanged as the pieces' local positions, so both must share the same
// origin and scale.
void HudFrameController::PlaceBorders() {
    if (!LeftAnchor || !RightAnchor || !TopAnchor || !BottomAnchor) return;
    const float left = LeftAnchor->localPosition().x;
    const float right = RightAnchor->localPosition().x;
    const float top = TopAnchor->localPosition().y;
    const float bottom = BottomAnchor->localPosition().y;
    auto place = [](const engine::Ref<engine::GameObject>& piece, engine::Vector3 at, float length) {
        if (!piece) return;
        piece->transform()->SetLocalPosition(at);
        const engine::Vector3 scale = piece->transform()->localScale();
        // The length goes into the x scale for the vertical sides as well, while y keeps the
        // layout's thickness. With top at 320 and bottom at -320, the left and right pieces get an
        // x scale of 640.
        piece->transform()->SetLocalScale({length, scale.y, 1});
    };
    place(LeftBorder, {left, 0, 0}, std::fabs(top - bottom));
    place(RightBorder, {right, 0, 0}, std::fabs(top - bottom));
    place(TopBorder, {0, top, 0}, std::fabs(right - left));
    place(BottomBorder, {0, bottom, 0}, std::fabs(right - left));
}

// Does nothing when the requested arrangement is already in force. That guard is essential: the
// bar's x is negated below, so a repeated request would otherwise throw it back to the other side.
void HudFrameController::SetHandedness(bool standard) {
    if (standard && ShortcutBarBase::MirroredLayout != 1) return;
    if (!standard && ShortcutBarBase::MirroredLayout != 0) return;
    if (FirstSideAnchor) FirstSideAnchor->SetSide(standard ? StandardFirstSide : MirroredFirstSide);
    // The second anchor takes the opposite corner from the first, so the two swap places.
    if (SecondSideAnchor) SecondSideAnchor->SetSide(standard ? MirroredFirstSide : StandardFirstSide);
    if (HandedObject) {
        const engine::Vector3 at = HandedObject->transform()->localPosition();
        HandedObject->transform()->SetLocalPosition({standard ? HandedX : -HandedX, at.y, at.z});
    }
    if (Bar) {
        engine::Transform* bar = Bar->transform();
        const engine::Vector3 at = bar->localPosition();
        // The bar is mirrored from wherever it stands, unlike the handed object, which goes to a
        // fixed plus or minus HandedX: a bar at x 300 moves to -300.
        bar->SetLocalPosition({-at.x, at.y, at.z});
        Bar->ToggleHandedness();
    } else {
        // Without a bar the arrangement flag still follows the switch.
        ShortcutBarBase::MirroredLayout = standard ? 0 : 1;
    }
    if (HandedObject)
        if (auto stick = HandedObject->GetComponent<DirectionStick>()) stick->Initialised = false;
}

// Moves only x, in local space, keeping the y and z read at the start. With thenDrop the
// completion message goes to this object, not to the one sliding, and carries the target as its
// payload so DropToBaseline knows what to move.
void HudFrameController::Slide(const engine::Ref<engine::GameObject>& target, float x, bool thenDrop) {
    if (!target) return;
    const engine::Vector3 at = target->transform()->localPosition();
    auto args = thenDrop
                    ? TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), engine::Vector3{x, at.y, at.z},
                                              std::string(TweenKeys::InLocalSpaceKey), true, std::string(TweenKeys::DurationKey), SlideSeconds,
                                              std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21), std::string(TweenKeys::OnFinishKey),
                                              std::string(DropMessage),
                                              std::string(TweenKeys::OnFinishKey) + std::string(TweenKeys::PayloadSuffix), TweenObjectRef(target),
                                              std::string(TweenKeys::OnFinishKey) + std::string(TweenKeys::ReceiverSuffix),
                                              TweenObjectRef(gameObject())})
                    : TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), engine::Vector3{x, at.y, at.z},
                                              std::string(TweenKeys::InLocalSpaceKey), true, std::string(TweenKeys::DurationKey), SlideSeconds,
                                              std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21)});
    // If the arguments can't be built there is no move, and so no drop either.
    if (args) TweenEngine::MoveTo(target, std::move(*args));
}

// The centre is local x 0, so unlike the edge slides this one needs no anchor.
void HudFrameController::SlideToCentre(engine::Ref<engine::GameObject> target) { Slide(target, 0, false); }

void HudFrameController::SlideToLeft(engine::Ref<engine::GameObject> target) {
    if (LeftAnchor) Slide(target, LeftAnchor->localPosition().x, false);
}

void HudFrameController::SlideToRight(engine::Ref<engine::GameObject> target) {
    if (RightAnchor) Slide(target, RightAnchor->localPosition().x, false);
}

// The anchor's x is read when the slide begins; an anchor that moves during the tween doesn't
// change the destination.
void HudFrameController::SlideToLeftThenDrop(engine::Ref<engine::GameObject> target) {
    if (LeftAnchor) Slide(target, LeftAnchor->localPosition().x, true);
}

void HudFrameController::SlideToRightThenDrop(engine::Ref<engine::GameObject> target) {
    engine::Debug::Log(RightSlideLine);
    if (RightAnchor) Slide(target, RightAnchor->localPosition().x, true);
}

// Sets y to 0 at once, without a tween, and keeps the x the slide reached. The target is checked
// again because it may have been destroyed while sliding.
void HudFrameController::DropToBaseline(engine::Ref<engine::GameObject> target) {
    if (!target) return;
    const engine::Vector3 at = target->transform()->localPosition();
    target->transform()->SetLocalPosition({at.x, 0, at.z});
}
