#pragma once
// An interactive viewer for a list of prefabs: a marker follows the point under the pointer on the
// scene's colliders, holding the left button places copies of the selected prefab there, and the up and
// down arrow keys step through the list while a text shows the selected number and name.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class GUIText;
class Prefab;
}  // namespace engine

class EffectPreviewController : public engine::MonoBehaviour {
public:
    // Copies with these tags stand 1.5 above the hit point, with the lifted tag 0.5.
    static constexpr const char* RaisedTags[3] = {"Flying", "Hovering", "Tall"};
    static constexpr const char* LiftedTag = "Raised";
    static constexpr const char* Separator = " : ";

    engine::Ref<engine::GameObject> Marker;
    engine::RaycastHit Hit;
    std::vector<std::shared_ptr<engine::Prefab>> Prefabs;
    engine::Ref<engine::GUIText> Label;
    engine::Ref<engine::GameObject> LastSpawned;
    float ClickCooldown = 0.0f;
    float KeyCooldown = 0.0f;
    int Index = 0;

    // "<index><separator><name>", or empty without a selection.
    std::string LabelText() const;

protected:
    void Start() override;
    void Update() override;

private:
    void ShowSelection();
};
