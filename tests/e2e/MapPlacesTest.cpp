// The map window in the demo world, as a player meets it: the corner map's map button opens it, its list
// names the map's NPC and exits that the server sent, and a press on an exit walks the hero there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/map/EntityRegistry.h"
#include "core/map/MapView.h"
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/sprite2d/tk2dBaseSprite.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "scene/ActorObject.h"
#include "scene/MapObjects.h"
#include "tests/support/e2e/SceneOnPeer.h"
#include "ui/MainUiManager.h"
#include "windows/target/MapWindow.h"

namespace {

class MapPlacesTest : public e2e::SceneOnPeer {
protected:
    // The demo world's timed pushes are held: the lines, notices and moves it sends by the clock would
    // come over the Elder's corner or between the pictures compared, as late as a busy machine makes them.
    MapPlacesTest() : SceneOnPeer({.scenario = e2e::DemoWorldHolding([](int64_t) { return true; })}) {}

    // A frame drawn without the clock moving: nothing animates between two of them.
    std::vector<render::Color32> StillFrame() {
        engine.Step(0);
        return capture->Read();
    }
    // A still frame that the next still frame repeats: the world's messages, handled in any frame,
    // change nothing between the two.
    std::vector<render::Color32> SettledFrame() {
        std::vector<render::Color32> frame = StillFrame();
        for (int tries = 0; tries < 20; ++tries) {
            std::vector<render::Color32> again = StillFrame();
            if (again == frame) break;
            frame = std::move(again);
        }
        return frame;
    }
};

// Screen pixels (from the bottom left) where two pictures differ.
struct ChangedArea {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1, count = 0;
    void Add(int x, int y) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        ++count;
    }
    bool Holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

bool PixelChanged(render::Color32 a, render::Color32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24;
}

ChangedArea ChangedPixels(const std::vector<render::Color32>& a, const std::vector<render::Color32>& b) {
    ChangedArea box;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 800; ++x)
            if (PixelChanged(a[static_cast<size_t>(y * 800 + x)], b[static_cast<size_t>(y * 800 + x)])) box.Add(x, y);
    return box;
}

MapLabel* ElderLabel() {
    engine::Transform* parent = WorldState::MapView ? WorldState::MapView->TileParent.get() : nullptr;
    for (int i = 0; parent && i < parent->childCount(); ++i)
        if (auto label = parent->GetChild(i)->gameObject()->GetComponent<MapLabel>()) return label.get();
    return nullptr;
}

// The Elder's record also marks his cell on the map: a marker from the label sprites blinks at the cell's
// corner and the text stands beside it, where the screen shows it, clear of his name plate.
TEST_F(MapPlacesTest, TheElderRecordsLabelShowsItsMarkerAndTextBesideTheElder) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_TRUE(capture && capture->Ready()) << "pictures are needed: " << (capture ? capture->Reason() : "");
    ASSERT_TRUE(RunUntil([] { return ElderLabel() && ElderLabel()->BlinkCollection; })) << "the Elder's label, blinking";
    LiveFrames(10);
    MapLabel* label = ElderLabel();
    EXPECT_EQ(label->LabelText->text(), "Elder");
    const engine::Vector3 at = label->transform()->localPosition();
    EXPECT_EQ(at.x, 48 * 12);
    EXPECT_EQ(at.y, -32 * 5);
    EXPECT_EQ(at.z, -0.5f);
    Screenshot("map_label");

    auto* elder = dynamic_cast<ActorObject*>(WorldState::Registry->FindById(20));
    ASSERT_TRUE(elder && elder->NameLabel);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    const engine::Vector3 corner = camera->WorldToScreenPoint(label->transform()->position());
    const int cx = static_cast<int>(corner.x), cy = static_cast<int>(corner.y);

    // The map is looked at without the interface in front: the world's toasts and windows come and go
    // on its own clock and may stand over the label for a while.
    std::vector<engine::Camera*> interfaceCameras;
    for (const auto& ui : engine::GameObject::FindObjectsOfType<UICamera>())
        if (engine::Camera* c = ui ? ui->cachedCamera() : nullptr; c && c != camera && c->enabled()) interfaceCameras.push_back(c);
    for (engine::Camera* c : interfaceCameras) c->SetEnabled(false);
    // What hiding the objects changes on the screen; taken again when anything else changed meanwhile.
    const auto without = [&](std::initializer_list<engine::GameObject*> hidden) {
        for (int tries = 0; tries < 10; ++tries) {
            const std::vector<render::Color32> before = SettledFrame();
            for (auto* object : hidden) object->SetActive(false);
            const std::vector<render::Color32> off = StillFrame();
            for (auto* object : hidden) object->SetActive(true);
            if (StillFrame() == before) return ChangedPixels(before, off);
        }
        ADD_FAILURE() << "the screen never held still";
        return ChangedArea{};
    };
    const ChangedArea text = without({label->LabelText->gameObject()});
    const ChangedArea plate = without({elder->NameLabel->gameObject()});
    const ChangedArea marker = without({label->BlinkSprite->gameObject(), label->LabelText->gameObject()});
    // The marker through one whole blink (it pulses): the most gold any of its frames shows, and
    // white in none.
    int white = 0, gold = 0;
    for (int frame = 0; frame < 4; ++frame) {
        label->Blink(MapLabel::BlinkMilliseconds);
        const std::vector<render::Color32> shown = SettledFrame();
        int frameGold = 0;
        for (int y = cy - 10; y <= cy + 10; ++y)
            for (int x = cx - 10; x <= cx + 10; ++x) {
                const render::Color32 p = shown[static_cast<size_t>(y * 800 + x)];
                if (p.r > 240 && p.g > 240 && p.b > 240) ++white;
                if (p.r > 180 && p.g > 130 && p.b < 90) ++frameGold;
            }
        gold = std::max(gold, frameGold);
    }
    for (engine::Camera* c : interfaceCameras) c->SetEnabled(true);

    // The text is drawn, ending left of the cell's corner, level with it.
    ASSERT_GT(text.count, 40) << "the label's text on the screen";
    EXPECT_LT(text.x1, cx) << "the text ends left of the corner";
    EXPECT_GT(text.x0, cx - 80);
    EXPECT_LE(text.y0, cy);
    EXPECT_GE(text.y1, cy);
    // Not over the Elder's name plate: nothing of the text inside the plate's box.
    ASSERT_GT(plate.count, 40) << "the Elder's name plate";
    EXPECT_FALSE(plate.Holds(text.x0, text.y0) || plate.Holds(text.x1, text.y1) || plate.Holds(text.x0, text.y1) ||
                 plate.Holds(text.x1, text.y0) || text.Holds(plate.x0, plate.y0) || text.Holds(plate.x0, plate.y1))
        << "text " << text.x0 << "," << text.y0 << " - " << text.x1 << "," << text.y1 << "; plate " << plate.x0 << ","
        << plate.y0 << " - " << plate.x1 << "," << plate.y1;
    // The marker is drawn at the corner from the label sprites: gold, no white placeholder, in each of
    // its blink's four pictures (120 ms each; which one a given frame shows hangs on when the label
    // sprites came from the content server).
    ASSERT_GT(marker.count, text.count) << "the marker and the text";
    EXPECT_EQ(white, 0) << "a white square at the corner";
    EXPECT_GT(gold, 40) << "the marker's picture at the corner";
}

TEST_F(MapPlacesTest, TheMapWindowListsTheDemoWorldsPlacesAndWalksToOne) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    LiveFrames(20);
    engine::Ref<engine::GameObject> button = engine::GameObject::Find("FeatureC");
    ASSERT_TRUE(button) << "the corner map's map button";
    Tap(*button);
    ASSERT_TRUE(RunUntil([&] { return scene.manager->WindowExists(40); })) << "the map window";
    auto window = scene.manager->WindowObject(40)->GetComponent<MapWindow>();
    ASSERT_TRUE(window);
    ASSERT_TRUE(RunUntil([&] { return window->Items.size() == 3; })) << window->Items.size() << " places";
    LiveFrames(10);
    std::vector<std::string> listed;
    for (auto& item : window->Items) listed.push_back(item->GetComponent<MapPlaceItem>()->Label->text());
    EXPECT_EQ(listed, (std::vector<std::string>{"Elder", "forest", "village"}));
    Screenshot("map_places");

    const size_t steps = game.CountRequests(0x34C5);
    Tap(*window->Items[2]);
    EXPECT_TRUE(RunUntil([&] { return game.CountRequests(0x34C5) > steps; })) << "the hero walks towards the village exit";
}

}  // namespace
