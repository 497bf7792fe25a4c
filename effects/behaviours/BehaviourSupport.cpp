#include "effects/behaviours/BehaviourSupport.h"

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/render/Renderer.h"

namespace behaviours {

namespace {
OneShotPlayer& Player() {
    static OneShotPlayer player;
    return player;
}
}  // namespace

std::shared_ptr<engine::Material> RendererMaterial(const engine::Component& who) {
    auto renderer = who.GetComponent<engine::Renderer>();
    if (!renderer) {
        engine::Debug::LogError(std::string(who.classInfo().name) + " on \"" + who.gameObject()->name() +
                                "\" needs a renderer");
        return nullptr;
    }
    return renderer->material();
}

engine::Vector3 RandomSpread(engine::Vector3 range) {
    const float x = engine::Random::Between(-range.x, range.x);
    const float y = engine::Random::Between(-range.y, range.y);
    const float z = engine::Random::Between(-range.z, range.z);
    return {x, y, z};
}

void SetOneShotPlayer(OneShotPlayer player) { Player() = std::move(player); }

void PlayOneShotAt(const std::shared_ptr<engine::AudioClip>& clip, engine::Vector3 position) {
    if (clip && Player()) Player()(clip, position);
}

}  // namespace behaviours
