/*
 * Lets the user pick a prefab with the arrow keys and place copies of it under the pointer. Start
 * selects an entry and shows it; Update then moves the marker, spawns copies and steps the
 * selection. Index is shared by all of these and may be invalid, so it is checked before each use.
 */
#include "effects/preview/EffectPreviewController.h"

#include <cstring>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/GUIText.h"

namespace {
constexpr int kUpArrow = 273;
constexpr int kDownArrow = 274;
// A bit mask: -5 has every bit set except bit 2, so the pointer ray passes through objects on
// layer 2, where the preview scene puts its marker.
constexpr int kAllButLayer2 = -5;
}  // namespace

// An out-of-range index or a null entry gives an empty string, which ShowSelection takes as no
// selection. A valid one reads like "3 : Flicker".
std::string EffectPreviewController::LabelText() const {
    if (Index < 0 || Index >= static_cast<int>(Prefabs.size()) || !Prefabs[static_cast<size_t>(Index)]) return {};
    return std::to_string(Index) + Separator + Prefabs[static_cast<size_t>(Index)]->name();
}

void EffectPreviewController::ShowSelection() {
    if (LabelText().empty()) {
        engine::Debug::LogError("EffectPreviewController: no prefab at index " + std::to_string(Index));
        return;
    }
    if (!Label) {
        engine::Debug::LogError("EffectPreviewController: no label to show the selection");
        return;
    }
    Label->text = LabelText();
}

void EffectPreviewController::Start() {
    // Begins with the last entry; an empty list gives -1, which ShowSelection reports.
    Index = static_cast<int>(Prefabs.size()) - 1;
    ShowSelection();
}

void EffectPreviewController::Update() {
    const float dt = engine::Time::deltaTime();
    // Both cooldowns run down even when the pointer hits nothing.
    if (ClickCooldown > 0) ClickCooldown -= dt;
    if (KeyCooldown > 0) KeyCooldown -= dt;

    engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        engine::Debug::LogError("EffectPreviewController: no main camera");
    } else if (auto hit = engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()),
                                                   engine::Physics::Infinity, kAllButLayer2)) {
        // Updated only on a hit, so the marker otherwise stays where it was.
        Hit = *hit;
        if (!Marker) {
            engine::Debug::LogError("EffectPreviewController: no marker");
        } else {
            Marker->transform()->SetPosition(Hit.point);
            const bool selected = Index >= 0 && Index < static_cast<int>(Prefabs.size()) && Prefabs[static_cast<size_t>(Index)];
            if (engine::Input::GetMouseButton(0) && ClickCooldown <= 0 && selected) {
                LastSpawned = engine::Object::Instantiate(*Prefabs[static_cast<size_t>(Index)], Marker->transform()->position(),
                                                          Marker->transform()->rotation());
                if (LastSpawned) {
                    float lift = 0.0f;
                    for (const char* tag : RaisedTags)
                        if (LastSpawned->CompareTag(tag)) lift = 1.5f;
                    // Tested last, so this lift would win over the 1.5.
                    if (LastSpawned->CompareTag(LiftedTag)) lift = 0.5f;
                    engine::Vector3 p = LastSpawned->transform()->position();
                    p.y += lift;
                    LastSpawned->transform()->SetPosition(p);
                }
                // Holding the button repeats the spawn no sooner than 0.15 later.
                ClickCooldown = 0.15f;
            }
        }
    }

    const int count = static_cast<int>(Prefabs.size());
    if (engine::Input::GetKeyDown(kUpArrow) && KeyCooldown <= 0) {
        // Wraps at the end: with four prefabs, 3 goes to 0, and stepping down from 0 goes to 3.
        if (++Index > count - 1) Index = 0;
        ShowSelection();
        KeyCooldown = 0.1f;
    }
    // If both keys go down in one frame, the up step has just set KeyCooldown and this one is
    // skipped.
    if (engine::Input::GetKeyDown(kDownArrow) && KeyCooldown <= 0) {
        if (--Index < 0) Index = count - 1;
        ShowSelection();
        KeyCooldown = 0.1f;
    }
}
