#pragma once
// A short text that pops up over a character on the map: thrown to a random spot near it and grown
// (modes 0 and 2), or slid or popped in (mode 1); then it drifts while it fades, shrinks and is
// destroyed. Each step is a tween whose completion names the next step, or a short pause.
#include <cstdint>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

class UIPanel;
class UIWidget;

class FloatingNumber : public engine::MonoBehaviour {
public:
    // The completion steps. Every chain ends in Remove, so no text stays on screen.
    static constexpr std::string_view StepA = "ShrinkAway";           // after the growth of modes 0 and 2
    static constexpr std::string_view StepB = "SettleScale";          // after the pop
    static constexpr std::string_view StepC = "DriftAfterPause";      // after the slide-in
    static constexpr std::string_view StepC2 = "SideDriftAfterPause"; // after the plain move of mode 1
    static constexpr std::string_view StepD = "DestroyLater";         // after a drift or the shrink
    static constexpr std::string_view StepE = "DriftAfterPause";      // after the settle
    static constexpr float FadeInterval = 0.05f;
    static constexpr float FadeStep = 0.04f;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void SettleScale(engine::Vector3 scale);
    void ShrinkAway();
    void DriftAfterPause();
    void DriftByStyle();
    void SideDriftAfterPause();
    void SideDrift();
    void DestroyLater();
    void Remove();
    void SetMode(int32_t mode) { Mode = mode; }
    engine::Coroutine FloatingPauseRoutine();
    engine::Coroutine FloatingSidePauseRoutine();
    engine::Coroutine FloatingRemoveRoutine();

    engine::Ref<UIWidget> Label;
    engine::Ref<UIPanel> Panel;
    engine::Ref<engine::GameObject> PopObject;
    engine::Ref<engine::GameObject> SlideObject;
    int32_t Mode = 2;
    int32_t Style = 0;
    engine::Vector3 StartPosition;
    float StartOffsetX = 0;
    float StartOffsetY = 0;
    bool Pop = false;
    bool SlideIn = false;
    int32_t Size = 4;
    bool Fading = false;
    float FadeTimer = 0;

protected:
    void Start() override;
    void Update() override;

private:
    void ScaleTo(engine::Vector3 to, float seconds, int ease, std::string_view then, float delay = 0, bool withScaleArgument = false,
                 engine::Vector3 argument = {});
    void MoveTo(engine::Vector3 to, float seconds, int ease, std::string_view then);
    void Grow(float factor, int ease, std::string_view then);
};
