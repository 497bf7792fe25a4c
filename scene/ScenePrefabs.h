#pragma once
// The map scene's prefabs, built in code (an actor with its four body parts, name label and health
// bar; a ground object; an effect object; a map label; the marker; the floating texts; a map tile),
// and the map scene itself: the world root with its controller, the map camera with the map view, the
// entity container, the hero's parent and the pool root.
#include <memory>
#include <string_view>

#include "platform/engine/Ref.h"

class MapView;
class SceneController;
namespace engine {
class Camera;
class GameObject;
class Prefab;
}  // namespace engine

namespace scene_prefabs {

inline constexpr std::string_view ActorPath = "Scene/Actor";
inline constexpr std::string_view HeroPath = "Scene/Hero";
inline constexpr std::string_view GroundObjectPath = "Scene/GroundObject";
inline constexpr std::string_view EffectPath = "Scene/Effect";
inline constexpr std::string_view MapLabelPath = "Scene/MapLabel";
inline constexpr std::string_view MarkerPath = "Scene/Marker";
inline constexpr std::string_view DamagePath = "Scene/DamageNumber";
inline constexpr std::string_view HealPath = "Scene/HealNumber";
inline constexpr std::string_view EffectTextPath = "Scene/EffectText";
inline constexpr std::string_view HealthTextPath = "Scene/HealthText";
inline constexpr std::string_view TilePath = "Scene/Tile";
inline constexpr std::string_view TitlePath = "Scene/TitleLabel";
inline constexpr std::string_view AreaBannerPath = "Scene/AreaBanner";
inline constexpr std::string_view DeathEffectPath = "Scene/DeathEffect";

// Registers every prefab above with the resources (again after an engine is made).
void Register();
std::shared_ptr<engine::Prefab> Load(std::string_view path);

struct MapScene {
    engine::Ref<engine::GameObject> worldRoot;
    engine::Ref<SceneController> controller;
    engine::Ref<engine::GameObject> camera;
    engine::Ref<MapView> view;
    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::GameObject> heroParent;
    engine::Ref<engine::GameObject> poolRoot;
};

// Builds the scene's objects (registering the prefabs first). The controller and the map view start
// with the next frame.
MapScene BuildMapScene();

}  // namespace scene_prefabs
