#pragma once
// The start scene's backdrop: two picture halves scrolled endlessly to the left, 0.5 px per 0.01 s step
// (at most one step a frame), and now and then one of two particle effects.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UITexture;
namespace engine {
class Texture;
}

class StartupBackdrop : public engine::MonoBehaviour {
public:
    static constexpr float PieceWidth = 2298.0f;
    static constexpr float WrapX = -2600.0f;
    static constexpr float StepSeconds = 0.01f;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<engine::GameObject> PieceA;
    engine::Ref<engine::GameObject> PieceB;
    // Resource paths of the two pictures, loaded at start unless the textures are already set.
    std::string TextureAPath, TextureBPath;
    std::shared_ptr<engine::Texture> TextureA;
    std::shared_ptr<engine::Texture> TextureB;
    // The four picture widgets: the first and third show TextureA, the second and fourth TextureB.
    std::vector<engine::Ref<UITexture>> Pictures;
    std::vector<engine::Ref<engine::GameObject>> Effects;  // particle effect objects
    float Accumulator = 0;
    float Speed = 0.5f;
    int EffectsPlayed = 0;

protected:
    void Start() override;
    void Update() override;
};
