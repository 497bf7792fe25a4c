// The effect preview controller on the stepped clock: selection by arrow keys, copies placed under the
// pointer while the button is held.
#include <gtest/gtest.h>

#include "effects/preview/EffectPreviewController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/GUIText.h"
#include "tests/support/engine/EngineFixture.h"

namespace {

constexpr int kUp = 273;
constexpr int kDown = 274;

// The constructor builds the same small scene for each test: a camera, a floor to aim at, a marker
// and a controller with three prefabs. `placed` counts the copies, because each prefab's factory
// increments it.
class BehaviourPreviewTest : public engine::testing::EngineTest {
protected:
    BehaviourPreviewTest() {
        auto cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        cameraObject->AddComponent<engine::Camera>()->SetOrthographicSize(240);
        // With an orthographic half height of 240 on a screen 480 pixels high, one pixel is one
        // world unit. Pixel (x, y) therefore lies at world (x - 400, y - 240).
        engine::Screen::SetResolution(800, 480);
        auto floor = engine::GameObject::Create("Floor");
        floor->transform()->SetPosition({0, 0, 20});
        // The floor spans x from -200 to 200, which is pixels 200 to 600 of the 800.
        floor->AddComponent<engine::BoxCollider>()->SetSize({400, 480, 1});  // the left and right edges miss
        marker = engine::GameObject::Create("Marker");
        auto viewer = engine::GameObject::Create("viewer");
        controller = viewer->AddComponent<EffectPreviewController>();
        controller->Marker = marker;
        controller->Label = viewer->AddComponent<engine::GUIText>();
        for (const char* name : {"plain", "tall", "raised"}) {
            std::string tag = name == std::string("tall") ? "Tall" : name == std::string("raised") ? "Raised" : "";
            // The factory holds `this` for the counter, so the prefabs must not be used after the
            // fixture is gone.
            controller->Prefabs.push_back(std::make_shared<engine::Prefab>(name, [this, name, tag] {
                ++placed;
                auto o = engine::GameObject::Create(name);
                o->SetTag(tag);
                return o;
            }));
        }
    }
    // The step comes before the release so that the controller sees the key go down. The release
    // itself is noticed in the following step.
    void Key(int key) {
        engine.input().PressKey(key);
        Step();
        engine.input().ReleaseKey(key);
    }

    engine::Ref<engine::GameObject> marker;
    engine::Ref<EffectPreviewController> controller;
    int placed = 0;
};

TEST_F(BehaviourPreviewTest, ArrowKeysWrapTheSelection) {
    Step();
    EXPECT_EQ(controller->Index, 2) << "starts on the last prefab";
    EXPECT_EQ(controller->Label->text, "2 : raised");
    // From 2 the next index would be 3, one past the last prefab, so it wraps to 0.
    Key(kUp);
    EXPECT_EQ(controller->Index, 0);
    // Lets the 0.1 s key pause run out; without it the next key would be ignored.
    Step(0.2);
    Key(kDown);
    EXPECT_EQ(controller->Index, 2);
    EXPECT_EQ(controller->Label->text, "2 : raised");
    Key(kDown);
    EXPECT_EQ(controller->Index, 2) << "within 0.1 s of the last accepted key";
    Step(0.2);
    // Starting from 2, up alone gives 0, down alone would give 1 and both together would leave 2,
    // so the result tells the three apart.
    engine.input().PressKey(kUp);
    engine.input().PressKey(kDown);
    Step();
    EXPECT_EQ(controller->Index, 0) << "up wins, down is ignored in the same frame";
    EXPECT_FLOAT_EQ(controller->KeyCooldown, 0.1f);
}

TEST_F(BehaviourPreviewTest, HoldingTheButtonPlacesCopiesUnderThePointer) {
    Step();
    engine.input().MoveMouse({500, 300});
    engine.input().PressMouse(0);
    // At 0.15 s a copy, 1.5 s allow ten at most. If each wait is rounded up to 0.2 s, the next
    // whole frame, about seven remain, hence the range.
    Frames(30, 0.05);  // 1.5 s held
    EXPECT_GE(placed, 7) << "about one copy every 0.15 s";
    EXPECT_LE(placed, 10);
    const int held = placed;
    const engine::Vector3 at = marker->transform()->position();
    // Pixel (500, 300) minus the screen centre (400, 240) gives (100, 60). The marker sits there
    // without the lift that the copy gets.
    EXPECT_NEAR(at.x, 100, 1e-3);
    EXPECT_NEAR(at.y, 60, 1e-3);
    EXPECT_NEAR(controller->LastSpawned->transform()->position().y, 60.5f, 1e-3) << "the lifted tag stands 0.5 higher";

    // Pixel 780 is world x 380, well beyond the floor's edge at 200.
    engine.input().MoveMouse({780, 300});  // off the floor
    Frames(10, 0.05);
    EXPECT_EQ(placed, held) << "nothing placed over nothing";
    engine.input().ReleaseMouse(0);
}

TEST_F(BehaviourPreviewTest, TagsRaiseTheCopies) {
    struct Case {
        int index;
        float lift;
    };
    Step();
    // The centre of the screen is world y 0, so a copy's height equals its lift alone.
    engine.input().MoveMouse({400, 240});
    for (const Case& c : {Case{0, 0.0f}, Case{1, 1.5f}, Case{2, 0.5f}}) {
        controller->Index = c.index;
        engine.input().PressMouse(0);
        // A step of 0.2 s is longer than the 0.15 s between copies, so each press can place one.
        // Neighbouring cases have different lifts, so a copy left over from the previous case
        // would fail the check.
        Step(0.2);
        engine.input().ReleaseMouse(0);
        Step(0.2);
        ASSERT_TRUE(controller->LastSpawned);
        EXPECT_NEAR(controller->LastSpawned->transform()->position().y, c.lift, 1e-4) << c.index;
    }
}

TEST_F(BehaviourPreviewTest, WithoutPrefabsTheSelectionIsLoggedNotCrashed) {
    // An empty list has no valid index, so the first frame, the key and the button must each get
    // by without reading a prefab.
    controller->Prefabs.clear();
    Step();
    Key(kUp);
    engine.input().PressMouse(0);
    Step();
    EXPECT_TRUE(log.Contains("no prefab at index", engine::Debug::Level::Error));
    EXPECT_EQ(placed, 0);
}

}  // namespace
