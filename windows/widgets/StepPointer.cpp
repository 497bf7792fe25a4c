/*
 * Points the player to a numbered step by moving a marker there, and can slide a step's own object
 * into its place. ShowStep records the step, which OnPress later reads to decide whether a release
 * is passed on to Target. Update hides the marker again when MarkerAway says it is due. Marker and
 * step objects share one table of local positions.
 */
#include "windows/widgets/StepPointer.h"

#include <string>

#include "core/MessageEnvelope.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/layout/UILayout.h"
#include "tween/TweenEngine.h"

void StepPointer::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("ShowStep", &StepPointer::ShowStep);
    table.Add("SlideStepObject", &StepPointer::SlideStepObject);
    table.Add("OnPress", &StepPointer::OnPress);
}

void StepPointer::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<StepPointer>("StepPointer")
        .Field("marker", &StepPointer::Marker)
        .Field("target", &StepPointer::Target)
        .Field("stepObjects", &StepPointer::StepObjects);
}

// Steps 0 and 1 have places of their own, 80 units apart in height; all later steps share one.
StepPointer::StepPointer() {
    Positions[0] = {-368, 134, -1};
    Positions[1] = {-368, 54, -1};
    for (int i = 2; i < StepCount; ++i) Positions[static_cast<size_t>(i)] = {-279, -21.73f, -1};
}

// A step out of range is logged and changes nothing, so the previous step and marker stay.
void StepPointer::ShowStep(int32_t step) {
    engine::Debug::Log(ShowLine);
    if (step < 0 || step >= StepCount) {
        engine::Debug::LogError("step pointer: no step " + std::to_string(step));
        return;
    }
    // Recorded before the Marker check, because OnPress needs the step even when there is no
    // marker.
    Step = step;
    if (!Marker) return;
    Marker->transform()->SetLocalPosition(Positions[static_cast<size_t>(step)] + MarkerOffset);
    Marker->SetActive(true);
}

void StepPointer::SlideStepObject(int32_t step) {
    // StepObjects is filled from the layout and may be shorter than StepCount: with three entries,
    // step 3 is refused here.
    if (step < 0 || step >= StepCount || static_cast<size_t>(step) >= StepObjects.size()) {
        engine::Debug::LogError("step pointer: no step object " + std::to_string(step));
        return;
    }
    const auto& object = StepObjects[static_cast<size_t>(step)];
    // The bare position; MarkerOffset applies to the marker alone.
    const engine::Vector3 to = Positions[static_cast<size_t>(step)];
    // An object already in place starts no tween.
    if (!object || object->transform()->localPosition() == to) return;
    // Moves in local space, as the positions are local ones, like the localPosition compared
    // above.
    TweenEngine::MoveTo(object, TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), to, std::string(TweenKeys::DurationKey),
                                                        SlideSeconds, std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21),
                                                        std::string(TweenKeys::InLocalSpaceKey), true}));
}

void StepPointer::OnPress(bool pressed) {
    if (pressed) {
        engine::Debug::Log(PressLine);
        return;
    }
    engine::Debug::Log(ReleaseLine);
    auto envelope = std::make_shared<MessageEnvelope>();
    // Releases at other steps are logged but not sent. The envelope goes out empty, so the message
    // itself is the signal.
    if ((Step == 0 || Step == 1) && Target) Target->SendMessage(ReleaseMessage, envelope, engine::SendMessageOptions::RequireReceiver);
}

void StepPointer::Update() {
    // MarkerAway is asked only while the marker is shown.
    if (!Marker || !Marker->activeSelf()) return;
    const bool released = engine::Input::GetMouseButtonUp(0);
    if (MarkerAway.Due(released)) {
        Marker->SetActive(false);
        // Disarmed along with hiding, so this showing's state does not carry over to the next.
        MarkerAway.Disarm();
    }
}
