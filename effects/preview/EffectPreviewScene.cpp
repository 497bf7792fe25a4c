/*
 * Builds a complete preview scene in code: a camera with three image effects, a floor to point at,
 * a sun, a marker, a label and the controller that ties them to a list of prefabs. Sizes are
 * derived from the requested height, so the layout scales with it. The image effect shaders are
 * registered before the swirl looks its shader up by name, and the sun exists before the light
 * shafts refer to it. The returned struct gives access to the camera, marker, controller and
 * effects.
 */
#include "effects/preview/EffectPreviewScene.h"

#include <memory>

#include "effects/behaviours/MaterialAnimation.h"
#include "effects/behaviours/Motion.h"
#include "effects/behaviours/Spawners.h"
#include "effects/image/ImageEffectShaders.h"
#include "effects/image/LensVignetteEffect.h"
#include "effects/image/RadialLightShaftEffect.h"
#include "effects/image/SinglePassEffects.h"
#include "effects/preview/EffectPreviewController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/GUIText.h"
#include "platform/render/QuadRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {

// The floor's plane; spawned copies stand just in front of it.
constexpr float kFloorZ = 20.0f;

// Returns the component so that the caller can set more on it, as the floor does with uvRect;
// without a texture the quad has only its colour.
Ref<engine::QuadRenderer> AddQuad(const Ref<GameObject>& object, engine::Vector2 size, Color color,
                                  std::shared_ptr<engine::Texture> texture = nullptr) {
    auto quad = object->AddComponent<engine::QuadRenderer>();
    quad->size = size;
    quad->color = color;
    quad->texture = std::move(texture);
    return quad;
}

// Two by two squares of four pixels each: pixel (5, 2) gives 1 + 0 and the lighter colour, (5, 6)
// gives 1 + 1 and the darker one.
std::shared_ptr<engine::Texture2D> Checker() {
    auto t = engine::Texture2D::Create(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            t->SetPixel(x, y, ((x / 4 + y / 4) % 2) ? Color{0.26f, 0.3f, 0.36f, 1} : Color{0.17f, 0.2f, 0.25f, 1});
    // Point filtering keeps the squares sharp when enlarged, and Repeat is needed because the
    // floor's uvRect goes beyond 1.
    t->SetFilterMode(engine::FilterMode::Point);
    t->SetWrapMode(engine::TextureWrapMode::Repeat);
    t->Apply();
    return t;
}

// The factory outlives this call inside the prefab, so it holds its own copies of name and build;
// a reference capture would dangle.
std::shared_ptr<engine::Prefab> MakePrefab(std::string name, std::function<void(const Ref<GameObject>&)> build) {
    return std::make_shared<engine::Prefab>(name, [name, build] {
        auto root = GameObject::Create(name);
        build(root);
        return root;
    });
}

std::vector<std::shared_ptr<engine::Prefab>> PreviewPrefabs() {
    // Not part of the returned list and so not selectable; it is only what the fountain spawns.
    auto spark = MakePrefab("Spark", [](const Ref<GameObject>& o) {
        AddQuad(o, {10, 10}, {1.0f, 0.9f, 0.4f, 1});
        o->AddComponent<ConstantTranslation>()->Velocity = {0, 60, 0};
        o->AddComponent<DelayedDestroy>()->Delay = 1.2f;
    });
    // The order gives the numbers in the label, and the controller starts with the last entry,
    // Flicker.
    return {
        MakePrefab("Spinner", [](const Ref<GameObject>& o) {
            AddQuad(o, {56, 56}, {0.95f, 0.55f, 0.2f, 1});
            o->AddComponent<ConstantRotation>()->AngularSpeed = {0, 0, 90};
        }),
        MakePrefab("Bouncer", [](const Ref<GameObject>& o) {
            auto ball = GameObject::Create("Ball");
            // The quad and the bouncer sit on a child, not on the root that the controller places.
            ball->transform()->SetParent(o->transform(), false);
            AddQuad(ball, {24, 24}, {0.3f, 0.85f, 0.5f, 1});
            auto bouncer = ball->AddComponent<BoxBouncer>();
            bouncer->Velocity = {70, 110, 0};
            bouncer->HalfExtents = {40, 40, 0};
        }),
        MakePrefab("Fountain", [spark](const Ref<GameObject>& o) {
            // One of the controller's RaisedTags, so copies are lifted by 1.5 after spawning. The
            // root has no quad of its own; what shows is the sparks.
            o->SetTag("Hovering");
            auto burst = o->AddComponent<BurstSpawner>();
            burst->Prefabs = {spark};
            burst->Count = 9;
            burst->Duration = 1.0f;
            burst->PositionSpread = {70, 20, 0};
            burst->RotationSpread = {0, 0, 0};
        }),
        MakePrefab("Flicker", [](const Ref<GameObject>& o) {
            AddQuad(o, {48, 48}, Color::white());
            auto flicker = o->AddComponent<ColorFlicker>();
            flicker->Uniform = false;
            flicker->ColorA = {1.0f, 0.85f, 0.3f, 1};
            flicker->ColorB = {0.45f, 0.2f, 0.8f, 1};
        }),
    };
}

}  // namespace

// The layout assumes a 5:3 picture: a height of 600 gives half = 300 and width = 1000.
EffectPreviewScene BuildEffectPreviewScene(float height) {
    image_effects::RegisterImageEffectShaders();
    EffectPreviewScene scene;
    const float half = height / 2.0f;
    const float width = height * 5.0f / 3.0f;

    auto cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    // The floor lies 30 in front of this position, well inside the far plane of 100.
    cameraObject->transform()->SetPosition({0, 0, -10});
    scene.camera = cameraObject->AddComponent<engine::Camera>();
    scene.camera->SetOrthographicSize(half);
    scene.camera->SetFarClipPlane(100.0f);
    scene.camera->SetBackgroundColor({0.05f, 0.06f, 0.1f, 1});

    auto floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, 0, kFloorZ});
    auto floorQuad = AddQuad(floor, {width * 0.95f, height * 0.92f}, Color::white(), Checker());
    // One texture repeat per 64 units of the full width and height: at 1000 by 600 that is 15.6 by
    // 9.4 repeats.
    floorQuad->uvRect = {0, 0, width / 64.0f, height / 64.0f};
    // Larger than the visible quad, so the pointer also finds a point in the margin around it.
    // With a depth of 1 the front face is at z = 19.5, which puts the marker and the copies before
    // the quad at 20.
    floor->AddComponent<engine::BoxCollider>()->SetSize({width, height, 1});

    auto sun = GameObject::Create("Sun");
    // Falls at about (0.72, 0.8) of a 5:3 view whatever the height, and slightly in front of the
    // floor.
    sun->transform()->SetPosition({width * 0.22f, half * 0.6f, kFloorZ - 2});
    AddQuad(sun, {height / 10, height / 10}, {1.0f, 0.95f, 0.8f, 1});

    scene.marker = GameObject::Create("Marker");
    // The layer that the controller's ray mask leaves out; the two must agree, or a marker with a
    // collider would catch the ray itself.
    scene.marker->SetLayer(2);
    AddQuad(scene.marker, {10, 10}, {1, 1, 1, 0.8f});

    // The selection reads in the upper-left corner, over the effects.
    auto label = GameObject::Create("Label");
    label->transform()->SetPosition({0.02f, 0.97f, 0});
    auto text = label->AddComponent<engine::GUIText>();
    text->fontSize = 18;

    auto viewer = GameObject::Create("Effect Preview");
    scene.controller = viewer->AddComponent<EffectPreviewController>();
    scene.controller->Marker = scene.marker;
    scene.controller->Label = text;
    // The list has to be filled before the controller's Start runs, because Start takes the first
    // selection from its size.
    scene.controller->Prefabs = PreviewPrefabs();

    // The effects go on the camera's own object; the light shafts ask for that camera to place the
    // light on the screen.
    scene.swirl = cameraObject->AddComponent<SwirlEffect>();
    scene.swirl->EffectShader = engine::Shader::Find(image_effects::shaders::Swirl);
    scene.swirl->Angle = 40.0f;
    scene.swirl->Radius = {0.3f, 0.5f};
    scene.swirl->Center = {0.3f, 0.45f};

    scene.lightShafts = cameraObject->AddComponent<RadialLightShaftEffect>();
    // The shader fields start out null, so this has to be done before the effect's resources are
    // validated.
    scene.lightShafts->AssignBuiltInShaders();
    // Follows the sun's transform, whose position is read anew each frame, so moving the sun moves
    // the shafts.
    scene.lightShafts->LightSource = sun->transform();
    scene.lightShafts->ShaftIntensity = 1.6f;
    scene.lightShafts->LightColor = {1.0f, 0.9f, 0.7f, 1};

    scene.vignette = cameraObject->AddComponent<LensVignetteEffect>();
    scene.vignette->AssignBuiltInShaders();
    // Much stronger than the default: the middle of each side keeps 0.1 of its light and the
    // corners go black. Blur stays at 0, so no blur buffers are used.
    scene.vignette->Intensity = 0.9f;
    // Gives a shift of 0.5 * 0.5 * 1.5 * 40 = 15 texel sizes per axis in the corners.
    scene.vignette->ChromaticAberration = 1.5f;
    return scene;
}
