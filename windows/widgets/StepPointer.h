#pragma once
// A pointer marker placed beside one of ten step positions; it slides step objects into place and, when
// a press on it is released at step 0 or 1, tells its target. Both step operations are reached by name.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "ui/TapAway.h"

class StepPointer : public engine::MonoBehaviour {
public:
    static constexpr int32_t NoStep = 111;
    static constexpr int StepCount = 10;
    static constexpr std::string_view ReleaseMessage = "OnStepPointerReleased";
    static constexpr std::string_view ShowLine = "step pointer: showing a step";
    static constexpr std::string_view PressLine = "step pointer: pressed";
    static constexpr std::string_view ReleaseLine = "step pointer: released";
    // The marker sits this far from its step's position.
    static constexpr engine::Vector3 MarkerOffset{84, -81, 0};
    static constexpr float SlideSeconds = 0.2f;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    StepPointer();

    void ShowStep(int32_t step);
    void SlideStepObject(int32_t step);
    void OnPress(bool pressed);

    engine::Ref<engine::GameObject> Marker;
    engine::Ref<engine::GameObject> Target;
    std::vector<engine::Ref<engine::GameObject>> StepObjects;
    std::array<engine::Vector3, StepCount> Positions;
    int32_t Step = NoStep;
    TapAway MarkerAway;

protected:
    void Update() override;
};
