#pragma once
// The loading mark of an icon cell: it turns while the icon has no texture yet and hides once the
// texture is there. Shared by the option panels' cells and the stand-alone loading mark.
class UITexture;
namespace engine {
class GameObject;
}

namespace options {

constexpr float LoadingMarkStep = 0.04f;     // seconds between two turns
constexpr float LoadingMarkDegrees = 25.0f;  // one turn about the mark's own axis

// One frame of the rule; timer is the cell's time since the mark's last turn.
void StepLoadingMark(const UITexture* icon, engine::GameObject* mark, float& timer, float deltaTime);

}  // namespace options
