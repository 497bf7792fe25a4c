#pragma once
// The base of every object standing on the map: characters, monsters, companions, animated map
// objects, map labels. This holds what the game state core reads and writes; the map scene's object
// family builds on it.
#include <array>
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

class DisplayPixesObject : public engine::MonoBehaviour {
public:
    static constexpr int32_t OtherPlayerKind = 501;
    static constexpr int32_t MonsterKind = 502;
    static constexpr int32_t CompanionKind = 504;
    static constexpr int32_t HeroKind = 999;

    uint32_t Id = 0;  // the server's id; 0 = none
    int32_t CellX = 0;
    int32_t CellY = 0;
    int32_t PixelX = 0;  // the cell's top-left corner in map pixels: cell x * 48
    int32_t PixelY = 0;  // cell y * 32
    int32_t Kind = 0;    // 501 another player, 502 monster, 503, 504 companion, 999 the hero
    bool HiddenByLimit = false;  // in the registry's hidden set
    bool ListedAsActor = false;
    bool ListedAsAnimated = false;
    int32_t OwnedByPlayer = 0;  // non-zero on a companion of the local player
    int32_t TickInterval = 48;  // milliseconds between ticks

    // Name and title labels, bars and the flag: five interface components, each switched through its
    // game object, then one game object. Missing or destroyed parts are skipped.
    std::array<engine::Ref<engine::Component>, 5> OverlayParts;
    engine::Ref<engine::GameObject> OverlayObject;

    // Activates or deactivates the overlay parts, in order.
    void SetOverlaysActive(bool active) {
        for (const auto& part : OverlayParts) {
            if (engine::Component* component = part.get()) {
                if (engine::GameObject* object = component->gameObject()) object->SetActive(active);
            }
        }
        if (engine::GameObject* object = OverlayObject.get()) object->SetActive(active);
    }

    // Places the transform at (PixelX, -PixelY, -PixelY / 100): lower objects are drawn in front.
    virtual void UpdatePosition() {
        transform()->SetLocalPosition(
            {static_cast<float>(PixelX), static_cast<float>(-PixelY), static_cast<float>(-PixelY) / 100.0f});
    }
    // The object's tick at now (milliseconds): true when it took a step. Actor objects step here.
    virtual bool StepIfDue(int32_t /*now*/) { return false; }
    // Releases the object's parts; the object family releases its own.
    virtual void Release(bool /*full*/) {}
};
