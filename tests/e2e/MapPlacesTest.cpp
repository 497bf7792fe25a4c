// The map window in the demo world, as a player meets it: the corner map's map button opens it, its list
// names the map's NPC and exits that the server sent, and a press on an exit walks the hero there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/map/EntityRegistry.h"
#include "core/map/MapView.h"
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/sprite2d/tk2dBaseSprite.h"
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

    const std::vector<render::Color32> shown = StillFrame();
    label->LabelText->gameObject()->SetActive(false);
    const ChangedArea text = ChangedPixels(shown, StillFrame());
    label->LabelText->gameObject()->SetActive(true);
    elder->NameLabel->gameObject()->SetActive(false);
    const ChangedArea plate = ChangedPixels(shown, StillFrame());
    elder->NameLabel->gameObject()->SetActive(true);
    label->BlinkSprite->gameObject()->SetActive(false);
    label->LabelText->gameObject()->SetActive(false);
    const ChangedArea marker = ChangedPixels(shown, StillFrame());
    label->BlinkSprite->gameObject()->SetActive(true);
    label->LabelText->gameObject()->SetActive(true);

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
    int white = 0, gold = 0;
    std::vector<render::Color32> picture = shown;
    for (int frame = 0; frame <= 16; ++frame) {
        int goldNow = 0;
        for (int y = cy - 10; y <= cy + 10; ++y)
            for (int x = cx - 10; x <= cx + 10; ++x) {
                const render::Color32 p = picture[static_cast<size_t>(y * 800 + x)];
                if (p.r > 240 && p.g > 240 && p.b > 240) ++white;
                if (p.r > 180 && p.g > 130 && p.b < 90) ++goldNow;
            }
        gold = std::max(gold, goldNow);
        LiveFrames(1);
        picture = StillFrame();
    }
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
