#pragma once
// The start scene's backdrop: two picture halves scrolled endlessly to the left, 0.5 px per 0.01 s step
// (at most one step a frame), and now and then one of two particle effects.
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class StartupBackdrop : public engine::MonoBehaviour {
public:
    static constexpr float PieceWidth = 2298.0f;
    static constexpr float WrapX = -2600.0f;
    static constexpr float StepSeconds = 0.01f;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<engine::GameObject> PieceA;
    engine::Ref<engine::GameObject> PieceB;
    std::vector<engine::Ref<engine::GameObject>> Effects;  // particle effect objects
    float Accumulator = 0;
    float Speed = 0.5f;
    int EffectsPlayed = 0;

protected:
    void Start() override;
    void Update() override;
};
