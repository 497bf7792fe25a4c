/*
 * Animates a number that appears, moves, fades and is destroyed. Start picks the entrance from
 * Mode, Style, Pop and SlideIn and launches tweens; a tween can carry the name of a message sent
 * to this object when it finishes, and that is how one step leads to the next. The pause methods
 * put a timed coroutine between steps. Both drift methods set Fading, after which Update lowers
 * the alpha while the last movement runs.
 */
#include "windows/hud/FloatingNumber.h"

#include <algorithm>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"
#include "platform/ui/layout/UILayout.h"
#include "tween/TweenEngine.h"

namespace {
// Both ends included, as the drifts are specified.
int32_t WholeBetween(int32_t low, int32_t high) { return engine::Random::Range(low, high + 1); }
float RealBetween(float low, float high) { return engine::Random::Range(low, high); }
}  // namespace

// Coroutines are started by the strings listed here, and tween finishes call steps by name too, so
// a renamed method needs its entry and its callers changed together.
void FloatingNumber::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("SettleScale", &FloatingNumber::SettleScale);
    table.Add("ShrinkAway", &FloatingNumber::ShrinkAway);
    table.Add("DriftAfterPause", &FloatingNumber::DriftAfterPause);
    table.Add("DriftByStyle", &FloatingNumber::DriftByStyle);
    table.Add("SideDriftAfterPause", &FloatingNumber::SideDriftAfterPause);
    table.Add("SideDrift", &FloatingNumber::SideDrift);
    table.Add("DestroyLater", &FloatingNumber::DestroyLater);
    table.Add("Remove", &FloatingNumber::Remove);
    table.Add("SetMode", &FloatingNumber::SetMode);
    table.Add("FloatingPauseRoutine", &FloatingNumber::FloatingPauseRoutine);
    table.Add("FloatingSidePauseRoutine", &FloatingNumber::FloatingSidePauseRoutine);
    table.Add("FloatingRemoveRoutine", &FloatingNumber::FloatingRemoveRoutine);
}

void FloatingNumber::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<FloatingNumber>("FloatingNumber")
        .Field("label", &FloatingNumber::Label)
        .Field("panel", &FloatingNumber::Panel)
        .Field("popObject", &FloatingNumber::PopObject)
        .Field("slideObject", &FloatingNumber::SlideObject)
        .Field("mode", &FloatingNumber::Mode)
        .Field("style", &FloatingNumber::Style)
        .Field("pop", &FloatingNumber::Pop)
        .Field("slideIn", &FloatingNumber::SlideIn)
        .Field("size", &FloatingNumber::Size);
}

// An empty step name gives a tween with no follow-up. The extra vector is attached only when there
// is a step to receive it and withScaleArgument is set, because a scale of zero could not be told
// from no argument.
void FloatingNumber::ScaleTo(engine::Vector3 to, float seconds, int ease, std::string_view then, float delay, bool withScaleArgument,
                             engine::Vector3 argument) {
    auto args = TweenEngine::BuildArgs({std::string(TweenKeys::ScaleKey), to, std::string(TweenKeys::DurationKey), seconds,
                                        std::string(TweenKeys::EasingKey), static_cast<TweenEase>(ease),
                                        std::string(TweenKeys::StartDelayKey), delay});
    if (!args) return;
    if (!then.empty()) {
        args->Set(TweenKeys::OnFinishKey, std::string(then));
        // The receiver and payload keys are the finish key plus a suffix; here the finish message
        // comes back to this same object.
        args->Set(std::string(TweenKeys::OnFinishKey) + std::string(TweenKeys::ReceiverSuffix), TweenObjectRef(gameObject()));
        if (withScaleArgument) args->Set(std::string(TweenKeys::OnFinishKey) + std::string(TweenKeys::PayloadSuffix), argument);
    }
    TweenEngine::ScaleTo(engine::Ref<engine::GameObject>(gameObject()), std::move(*args));
}

// Targets are worked out from localPosition, so the tween is told to run in local space; in world
// space a moved or scaled parent would shift the path.
void FloatingNumber::MoveTo(engine::Vector3 to, float seconds, int ease, std::string_view then) {
    auto args = TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), to, std::string(TweenKeys::DurationKey), seconds,
                                        std::string(TweenKeys::EasingKey), static_cast<TweenEase>(ease),
                                        std::string(TweenKeys::InLocalSpaceKey), true});
    if (!args) return;
    if (!then.empty()) {
        args->Set(TweenKeys::OnFinishKey, std::string(then));
        args->Set(std::string(TweenKeys::OnFinishKey) + std::string(TweenKeys::ReceiverSuffix), TweenObjectRef(gameObject()));
    }
    TweenEngine::MoveTo(engine::Ref<engine::GameObject>(gameObject()), std::move(*args));
}

void FloatingNumber::Grow(float factor, int ease, std::string_view then) {
    // The factor multiplies the configured Size, not the current scale: a Size of 10 with factor
    // 2.6 ends at 26, whatever the starting scale was.
    const float s = static_cast<float>(Size) * factor;
    ScaleTo({s, s, 1}, 0.5f, ease, then);
}

// Modes 0 and 2 scatter the number and grow it in place. Mode 1 enters by pop, slide or a move
// chosen by Style. Another mode only gets its start position recorded and, without Pop or SlideIn,
// the small starting scale.
void FloatingNumber::Start() {
    engine::Transform* own = transform();
    StartPosition = own->localPosition();
    // Starts almost invisible so that Grow has something to enlarge; Pop and SlideIn keep the
    // scale they were given.
    if (!Pop && !SlideIn) own->SetLocalScale({0.1f, 0.1f, 1});
    if (Mode == 2 || Mode == 0) {
        if (Mode == 2) {
            // Mode 2 picks a side at random, 45 to 95 to the left or 80 to 130 to the right, which
            // keeps the middle free. Mode 0 stays within 40 of the centre.
            StartOffsetX = WholeBetween(0, 1) == 0 ? RealBetween(-95, -45) : RealBetween(80, 130);
        } else {
            StartOffsetX = RealBetween(-40, 40);
        }
        StartOffsetY = static_cast<float>(WholeBetween(68, 114));
        own->SetLocalPosition(own->localPosition() + engine::Vector3{StartOffsetX, StartOffsetY, 0});
        Grow(Mode == 2 ? 2.3f : 2.6f, 30, StepA);
        return;
    }
    if (Mode != 1) return;
    engine::Vector3 p = own->localPosition();
    if (Pop) {
        if (PopObject) PopObject->SetActive(true);
        const engine::Vector3 scale = own->localScale();
        // Swells to 1.2 times the size in 0.05 seconds. The original scale travels with the finish
        // message, because by then the object itself holds the enlarged one.
        ScaleTo({1.2f * scale.x, 1.2f * scale.y, 1}, 0.05f, 21, StepB, 0, true, scale);
    } else {
        const engine::Vector3 c = own->localPosition();
        const engine::Vector3 s = StartPosition;
        // Each style first puts the number at its starting point and then leaves the target of the
        // move in p. For style 0 starting at (0, 0), the number is put at (0, 40) and p becomes x
        // -70, y 45 to 75. Style 1 mirrors this to the right, style 2 rises and style 3 sinks. An
        // unlisted style keeps p at the current position.
        switch (Style) {
            case 0: {
                own->SetLocalPosition({c.x, s.y + 40, c.z});
                const engine::Vector3 at = own->localPosition();
                p = {at.x - 70, at.y + static_cast<float>(WholeBetween(5, 35)), at.z};
                break;
            }
            case 1: {
                own->SetLocalPosition({s.x + 34, s.y + 40, c.z});
                const engine::Vector3 at = own->localPosition();
                p = {at.x + 70, at.y + static_cast<float>(WholeBetween(5, 35)), at.z};
                break;
            }
            case 2: {
                own->SetLocalPosition({s.x + 26, s.y + 83, c.z});
                const engine::Vector3 at = own->localPosition();
                p = {at.x + static_cast<float>(WholeBetween(-5, 5)), at.y + 30, at.z};
                break;
            }
            case 3: {
                own->SetLocalPosition({p.x + 6, p.y - 40, p.z});
                const engine::Vector3 at = own->localPosition();
                p = {at.x + static_cast<float>(WholeBetween(-5, 5)), at.y - 15, at.z};
                break;
            }
            default: break;
        }
    }
    if (SlideIn) {
        if (SlideObject) SlideObject->SetActive(true);
        const float n = static_cast<float>(WholeBetween(40, 64));
        // Here p serves as a reference point: the number starts 40 to 64 above it and slides down
        // to 70 left of it. With p at (0, 0) and n = 50, it runs from (0, 50) to (-70, 0).
        own->SetLocalPosition({p.x, p.y + n, own->localPosition().z});
        p = {p.x - 70, p.y, p.z};
        MoveTo(p, 0.18f, 4, StepC);
        return;
    }
    if (Pop) return;  // the pop's completion goes on
    // Growth takes 0.5 seconds and the move 0.15. Only the move names a next step, so the chain
    // goes on once, while the number is still growing.
    Grow(2.6f, 27, {});
    MoveTo(p, 0.15f, 21, StepC2);
}

void FloatingNumber::SettleScale(engine::Vector3 scale) { ScaleTo({scale.x, scale.y, 1}, 0.05f, 21, StepE); }

// The half-second delay holds the number at full size before it shrinks within 0.2 seconds.
void FloatingNumber::ShrinkAway() { ScaleTo({0.1f, 0.1f, 1}, 0.2f, 21, StepD, 0.5f); }

void FloatingNumber::DriftAfterPause() { StartCoroutine("FloatingPauseRoutine"); }

void FloatingNumber::SideDriftAfterPause() { StartCoroutine("FloatingSidePauseRoutine"); }

void FloatingNumber::DestroyLater() { StartCoroutine("FloatingRemoveRoutine"); }

void FloatingNumber::Remove() { engine::Object::Destroy(gameObject()); }

engine::Coroutine FloatingNumber::FloatingPauseRoutine() {
    co_await engine::WaitForSeconds{0.5f};
    DriftByStyle();
}

engine::Coroutine FloatingNumber::FloatingSidePauseRoutine() {
    // The random wait keeps numbers that appear together from all setting off at the same moment.
    co_await engine::WaitForSeconds{RealBetween(0.2f, 0.5f)};
    SideDrift();
}

engine::Coroutine FloatingNumber::FloatingRemoveRoutine() {
    co_await engine::WaitForSeconds{1.5f};
    Remove();
}

// Style 0 drifts left and style 1 right, each 5 to 12 across and either up or down. From (100,
// 100), style 0 ends at x 88 to 95 and y 150 to 159 or 41 to 50. Styles 2 and 3 go straight up or
// down. Another style gets a tween to its own position, which still fades and still reaches the
// next step.
void FloatingNumber::DriftByStyle() {
    const engine::Vector3 at = transform()->localPosition();
    engine::Vector3 to = at;
    switch (Style) {
        case 0:
        case 1: {
            const bool up = WholeBetween(0, 1) == 0;
            const float dx = static_cast<float>(WholeBetween(5, 12));
            const float dy = static_cast<float>(Style == 0 ? WholeBetween(50, 59) : WholeBetween(60, 69));
            to = {Style == 0 ? at.x - dx : at.x + dx, up ? at.y + dy : at.y - dy, at.z};
            break;
        }
        case 2: to = {at.x, at.y + 45, at.z}; break;
        case 3: to = {at.x, at.y - 40, at.z}; break;
        default: break;
    }
    Fading = true;
    MoveTo(to, 0.45f, 21, StepD);
}

void FloatingNumber::SideDrift() {
    const engine::Vector3 at = transform()->localPosition();
    const float dx = static_cast<float>(WholeBetween(15, 42));
    const engine::Vector3 to{WholeBetween(0, 1) == 0 ? at.x - dx : at.x + dx, at.y, at.z};
    // Set before the tween so that fading and movement run together; nothing in this class clears
    // it again.
    Fading = true;
    MoveTo(to, 0.45f, 21, StepD);
}

void FloatingNumber::Update() {
    if (!Fading) return;
    FadeTimer += engine::Time::deltaTime();
    if (FadeTimer < FadeInterval) return;
    // The timer restarts from zero instead of keeping the remainder, so a long frame lowers the
    // alpha by one step, not several.
    FadeTimer = 0;
    // The panel's alpha is preferred; the label is faded only when there is no panel, so the two
    // are not dimmed twice.
    if (Panel) {
        Panel->SetAlpha(std::max(0.0f, Panel->alpha() - FadeStep));
    } else if (Label) {
        Label->SetAlpha(std::max(0.0f, Label->alpha() - FadeStep));
    }
}
