/*
 * Shows a countdown as digit pictures on a moving panel. Show stores the total and starts the
 * slide-in, whose completion names StartCountdown; from then on Update counts unscaled time and
 * changes the picture about once a second. Move is the shared slide helper and chains the steps by
 * handing the tween the name of the method to run next. At 0 the panel slides off, and the tick
 * after that stops the count and asks the interface to remove it.
 */
#include "windows/countdown/SlideInPanel.h"

#include <string>

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "tween/TweenEngine.h"

namespace countdown {

// Tween completions name their methods by text, so the names registered here must stay equal to
// the completion constants.
void SlideInPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Show", &SlideInPanel::Show);
    table.Add("SetExitAnchor", &SlideInPanel::SetExitAnchor);
    table.Add("StartCountdown", &SlideInPanel::StartCountdown);
    table.Add("SlideRight", &SlideInPanel::SlideRight);
    table.Add("SlideOut", &SlideInPanel::SlideOut);
    table.Add("SlideOutDone", &SlideInPanel::SlideOutDone);
}

void SlideInPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<SlideInPanel>("SlideInPanel")
        .Field("digitSprite", &SlideInPanel::DigitSprite)
        .Field("exitAnchor", &SlideInPanel::ExitAnchor);
}

// Slides to x with y going to 0 while the depth z is kept. The completion is addressed to the
// panel's own object.
void SlideInPanel::Move(float x, float seconds, std::string_view completion) {
    engine::Ref<engine::GameObject> own(gameObject());
    const float z = transform()->localPosition().z;
    TweenEngine::MoveTo(own, TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), engine::Vector3{x, 0, z},
                                                     std::string(TweenKeys::DurationKey), seconds,
                                                     std::string(TweenKeys::EasingKey), static_cast<TweenEase>(EasingCurve),
                                                     std::string(TweenKeys::InLocalSpaceKey), true,
                                                     std::string(TweenKeys::OnFinishKey), std::string(completion),
                                                     std::string(TweenKeys::OnFinishKey) + std::string(TweenKeys::ReceiverSuffix),
                                                     TweenObjectRef(own)}));
}

// Without an anchor the target is simply the margin, x = 100.
float SlideInPanel::ExitX() const { return (ExitAnchor ? ExitAnchor->transform()->localPosition().x : 0) + ExitMargin; }

void SlideInPanel::Show(int32_t seconds) {
    Total = seconds;
    Move(EntryX, 0.5f, SlidInCompletion);
}

void SlideInPanel::SlideRight() { Move(RightX, 1.0f, SlidRightCompletion); }

void SlideInPanel::SlideOut() { Move(ExitX(), 0.5f, SlidOutCompletion); }

void SlideInPanel::Update() {
    if (!Running) return;
    // Real seconds whatever the game's time scale.
    const float dt = engine::Time::unscaledDeltaTime();
    Elapsed += dt;
    TickTimer += dt;
    if (TickTimer < 1) return;
    TickTimer = 0;
    const auto elapsed = static_cast<int32_t>(Elapsed);
    // With a total of 6 and even ticks, the first tick shows 5 and the sixth shows 0; the seventh
    // finds 6 < 7 and ends the count.
    if (Total < elapsed) {
        Running = false;  // removed by the manager now
        GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(RemoveKind, EnvelopeData{}));
        return;
    }
    Remaining = Total - elapsed;
    auto* own = transform();
    const float z = own->localPosition().z;
    if (Remaining == 5) own->SetLocalPosition({0, 0, z});
    if (!DigitSprite) return;
    DigitSprite->SetSpriteName(std::to_string(Remaining));
    DigitSprite->MakePixelPerfect();
    if (DigitSprite->spriteName() == LastDigitText) {
        // The fixed size has to come after MakePixelPerfect, which would otherwise size the sprite
        // from its picture again. Returning here also leaves the 0 without the shrink.
        DigitSprite->transform()->SetLocalScale({LastWidth, LastHeight, 1});
        Move(ExitX(), 0.7f, SlidOutCompletion);
        return;
    }
    engine::Ref<engine::GameObject> self(gameObject());
    // The last digit's shrink has the same arguments and would make the new one stand down.
    TweenEngine::StopByKind(self, "scale");
    // The scale is set on the whole panel, not on the digit sprite, and takes one second to fall
    // from 10 to 1, about as long as the digit stays.
    own->SetLocalScale({ShrinkFrom, ShrinkFrom, 1});
    TweenEngine::ScaleTo(self, TweenEngine::BuildArgs({std::string(TweenKeys::ScaleKey), engine::Vector3{1, 1, 1},
                                                       std::string(TweenKeys::DurationKey), 1.0f,
                                                       std::string(TweenKeys::EasingKey), static_cast<TweenEase>(EasingCurve),
                                                       std::string(TweenKeys::InLocalSpaceKey), true}));
}

}  // namespace countdown
