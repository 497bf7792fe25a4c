// Touches on the map, injected as mouse presses: walking, selecting, talking, picking up, the picker.
#include "core/GameGlobals.h"
#include "core/loading/FrameSheets.h"
#include "core/map/CellGrid.h"
#include "platform/engine/Input.h"
#include "platform/render/Camera.h"
#include "scene/ActorObject.h"
#include "scene/MapObjects.h"
#include "scene/PlayerActor.h"
#include "scene/ScenePrefabs.h"
#include "tests/tasks/TaskFixture.h"

namespace taskstest {
namespace {

// Presses the mouse on a small map with the hero on cell (5, 5) and checks where he walks, what he
// selects and which events and requests follow. Add creates both halves of an entity, the record
// in the map's table and the object in the registry, joined by the same id. Touch turns a map
// point into a pointer position and runs the frames that handle the press. The tests share the
// static WorldState, which the constructor fills and the destructor resets. The picker's layout
// and the automatic pickup are called directly, without a press.
class TouchTest : public TaskTest {
protected:
    TouchTest() {
        // The prefabs are registered before the hero is loaded from one, and the registry below
        // exists before he is attached to it.
        scene_prefabs::Register();
        WorldState::SheetCache = std::make_shared<FrameSheetCache>();
        WorldState::Registry = std::make_shared<EntityRegistry>();
        WorldState::SceneReady = true;
        player->Id = 1;
        auto object = engine::Object::Instantiate(*scene_prefabs::Load(scene_prefabs::HeroPath));
        hero = object->GetComponent<PlayerActor>();
        hero->Kind = DisplayPixesObject::HeroKind;
        hero->IsHero = 1;
        hero->MovementEnabled = true;
        // The same id as the player's, which ties this actor to the session's own player.
        hero->Id = 1;
        hero->AttachRegistry(WorldState::Registry);
        hero->Prepare();
        hero->SetCell(5, 5);
        WorldState::Registry->Add(hero.get());
        WorldState::Hero = hero;
    }
    ~TouchTest() override {
        WorldState::Reset();
    }

    // An entity on the map with its record in the map's table.
    DisplayPixesObject* Add(int32_t kind, uint32_t id, const std::string& name, int32_t x, int32_t y, int32_t goods = 0) {
        auto record = std::make_shared<InterCharacter>();
        record->Kind = kind;
        record->Id = id;
        record->Name = name;
        record->CellX = x;
        record->CellY = y;
        record->Value18 = goods;
        {
            std::lock_guard lock(map->Monitor());
            // The table's key is the id as decimal text, so id 61 is found under "61".
            map->CharactersByKey.Set(std::to_string(id), record);
        }
        DisplayPixesObject* entity = nullptr;
        // Kind 503 is an item on the ground and uses its own prefab and component; the other kinds
        // here are actors, which need the registry and their kind before Prepare.
        if (kind == 503) {
            auto object = engine::Object::Instantiate(*scene_prefabs::Load(scene_prefabs::GroundObjectPath));
            entity = object->GetComponent<AnimatedMapObject>().get();
        } else {
            auto object = engine::Object::Instantiate(*scene_prefabs::Load(scene_prefabs::ActorPath));
            auto actor = object->GetComponent<ActorObject>();
            actor->Kind = kind;
            actor->AttachRegistry(WorldState::Registry);
            actor->Prepare();
            entity = actor.get();
        }
        entity->Id = id;
        // Ground items get their kind only here; actors already have it.
        entity->Kind = kind;
        entity->SetCell(x, y);
        WorldState::Registry->Add(entity);
        return entity;
    }

    // A press at a map point (pixels, y down from the map's top), as the pointer reports it.
    void Touch(float mapX, float mapY) {
        // The pointer's y runs up from the bottom edge. On a screen 480 high, map y 229 becomes
        // pointer y 251.
        engine.input().MoveMouse({mapX, static_cast<float>(WorldState::ScreenHeight) - mapY});
        engine.input().PressMouse(0);
        // Press and release each get a frame of their own, so the press is seen while the button
        // is down and the next Touch starts from a released button.
        Step();
        engine.input().ReleaseMouse(0);
        Step();
    }
    // A press on an entity's figure.
    void TouchEntity(const DisplayPixesObject& entity) {
        // Offsets from the entity's pixel position to a point on its picture. An actor on cell (7,
        // 7) is pressed at (7 * 48 + 24, 7 * 32 + 4) = (360, 228).
        const bool goods = dynamic_cast<const AnimatedMapObject*>(&entity) != nullptr;
        Touch(static_cast<float>(entity.PixelX) + (goods ? 23.0f : 24.0f), static_cast<float>(entity.PixelY) + (goods ? 10.0f : 4.0f));
    }

    engine::Ref<PlayerActor> hero;
};

TEST_F(TouchTest, AnEmptySpotWalksTheHeroThere) {
    // Cells are 48 by 32 pixels, so the point (485, 229) lies in cell (10, 7), five pixels in from
    // its corner.
    Touch(10 * 48 + 5, 7 * 32 + 5);
    EXPECT_TRUE(hero->Moving);
    EXPECT_EQ(hero->GoalX, 10);
    EXPECT_EQ(hero->GoalY, 7);
    EXPECT_TRUE(TaskManager::WalkMarkerShown);
    EXPECT_TRUE(Requests(0x3400).empty());
}

TEST_F(TouchTest, ABlockedCellShowsTheNoticeAndDoesNotWalk) {
    auto grid = std::make_shared<CellGrid<bool>>(20, 20, false);
    // The one blocked cell on a map that is otherwise free; the press below lands five pixels
    // inside it.
    grid->Set(9, 7, true);
    WorldState::MapWidth = WorldState::MapHeight = 20;
    WorldState::MapBlocked = grid;
    Touch(9 * 48 + 5, 7 * 32 + 5);
    EXPECT_FALSE(hero->Moving);
    EXPECT_FALSE(TaskManager::WalkMarkerShown);
    ASSERT_EQ(manager->Count(GameGlobals::NoticeKind), 1u);
    EXPECT_EQ(manager->posted.back()->Data.AsValue().AsText(), "Cannot walk there");
}

TEST_F(TouchTest, EntitiesUnderTheFingerAreSelectedTalkedToOrPickedUp) {
    auto* other = Add(501, 40, "Rival", 6, 5);
    TouchEntity(*other);
    ASSERT_EQ(manager->Count(TaskManager::NpcSelectKind), 1u) << "a character: 0x0F00 with its id";
    EXPECT_EQ(manager->posted.back()->Data.AsValue().AsUInt32(), 40u);
    EXPECT_EQ(hero->SelectedTarget.get(), other);

    // On the cell diagonally next to the hero, near enough to talk without walking first.
    auto* npc = Add(500, 41, "Elder", 4, 4);
    TouchEntity(*npc);
    const auto talks = Requests(0x3400, 1);
    ASSERT_EQ(talks.size(), 1u) << "a nearby NPC is talked to";
    EXPECT_EQ(talks[0].Number(0), 41);
    EXPECT_EQ(talks[0].Text(1), "npc");
    EXPECT_EQ(hero->SelectedTarget.get(), npc);
    EXPECT_EQ(WorldState::ActionTargetName, "") << "the talk clears the pending target";

    auto* goods = Add(503, 42, "Coins", 5, 5, 19000);
    TouchEntity(*goods);
    const auto pickups = Requests(0x3240, 1);
    ASSERT_EQ(pickups.size(), 1u) << "goods under the hero are picked up";
    EXPECT_EQ(pickups[0].Number(0), 42);

    auto* farGoods = Add(503, 43, "Gem", 15, 5, 20001);
    TouchEntity(*farGoods);
    // The count covers the whole test, so it is still the one pickup from before and the far item
    // has added none.
    EXPECT_EQ(Requests(0x3240).size(), 1u) << "goods elsewhere are walked to";
    EXPECT_EQ(hero->GoalX, 15);
    // The item stays selected while the hero walks to it.
    EXPECT_EQ(WorldState::SelectedId, 43);
}

TEST_F(TouchTest, TwoNpcsOnOneCellOpenThePickerAndTwoMonstersDoNot) {
    auto* first = Add(500, 50, "Elder", 7, 7);
    // Kind 501 beside the 500 above: this mixed pair opens the picker, while the two of kind 502
    // further down do not.
    Add(501, 51, "Scout", 7, 7);
    TouchEntity(*first);
    EXPECT_EQ(tasks->pickerCandidates.size(), 2u);
    EXPECT_TRUE(tasks->picker->activeSelf());
    EXPECT_TRUE(Requests(0x3400).empty()) << "the picker asks first";

    Frames(1);
    // Closes the picker by hand, so that candidates left from the first press cannot be mistaken
    // for results of the second.
    tasks->ClearEntries(false);
    tasks->picker->SetActive(false);
    auto* wolf = Add(502, 52, "Wolf", 9, 9);
    Add(502, 53, "Wolf", 9, 9);
    TouchEntity(*wolf);
    EXPECT_TRUE(tasks->pickerCandidates.empty());
    EXPECT_FALSE(tasks->picker->activeSelf());
    EXPECT_EQ(hero->SelectedTarget.get(), wolf) << "the first monster is acted on";
}

// The map camera follows the hero: here it shows the map from (96, 64) on. A press on two NPCs where the
// screen shows them finds both, and the picker opens at the press.
TEST_F(TouchTest, APressFindsTheFiguresWhereTheMapCameraShowsThemAndThePickerOpensThere) {
    // As the client's map scene: the world root scaled to the screen's height, the camera under it.
    engine::Ref<engine::GameObject> root = engine::GameObject::Create("World");
    // One world unit is the full screen height, so the camera's orthographic size of 0.5, half of
    // the visible height, shows exactly that many map pixels.
    const float scale = 1.0f / static_cast<float>(WorldState::ScreenHeight);
    root->transform()->SetLocalScale({scale, scale, scale});
    engine::Ref<engine::GameObject> view = engine::GameObject::Create("MapCamera");
    view->transform()->SetParent(root->transform(), false);
    view->SetTag("MainCamera");
    view->AddComponent<engine::Camera>()->SetOrthographicSize(0.5f);
    // The camera sits at the middle of its view: half of an 800 by 480 screen plus the map offset
    // (96, 64). Its y is negative because map y runs down and world y up.
    view->transform()->SetLocalPosition({400 + 96, -(240 + 64), -1000});
    GameGlobals::WorldRoot = root;
    Add(500, 50, "Elder", 7, 7);
    Add(501, 51, "Scout", 7, 7);
    // The figures' feet at map (7 * 48 + 24, 7 * 32 + 4), 96 and 64 pixels further up and left on the screen.
    const engine::Vector2 pointer{7 * 48 + 24 - 96, static_cast<float>(WorldState::ScreenHeight) - (7 * 32 + 4 - 64)};
    engine.input().MoveMouse(pointer);
    engine.input().PressMouse(0);
    Step();
    engine.input().ReleaseMouse(0);
    Step();
    EXPECT_EQ(tasks->pickerCandidates.size(), 2u);
    ASSERT_TRUE(tasks->picker->activeSelf());
    const engine::Vector3 at = tasks->picker->transform()->localPosition();
    // The picker's position counts from the middle of the screen: 264 - 400 = -136 across and 316
    // - 240 = 76 up.
    EXPECT_FLOAT_EQ(at.x, pointer.x - static_cast<float>(WorldState::ScreenWidth) / 2);
    EXPECT_FLOAT_EQ(at.y, pointer.y - static_cast<float>(WorldState::ScreenHeight) / 2);
    // The root is shared static state, so it is let go before the object is destroyed.
    GameGlobals::WorldRoot = {};
    engine::Object::Destroy(root.get());
}

// Up to four cells stand in two columns at x -120 and 120, five and six in three columns at -240,
// 0 and 240. A second row puts the rows at y 64 and -64. Index 4 of 5 is column 1 of row 1, hence
// (0, -64). A single cell keeps the left place and is not centred.
TEST_F(TouchTest, PickerLaysOutItsCellsByCount) {
    struct Case {
        int32_t count, index;
        engine::Vector3 at;
    };
    const Case cases[] = {{1, 0, {-120, 0, -100}}, {2, 1, {120, 0, -100}},   {3, 2, {-120, -64, -100}},
                          {4, 1, {120, 64, -100}}, {5, 4, {0, -64, -100}},   {6, 2, {240, 64, -100}}};
    for (const Case& c : cases) {
        const engine::Vector3 at = TaskManager::PickerCellPosition(c.index, c.count);
        EXPECT_EQ(at.x, c.at.x) << c.count << " " << c.index;
        EXPECT_EQ(at.y, c.at.y) << c.count << " " << c.index;
        EXPECT_EQ(at.z, c.at.z);
    }
}

TEST_F(TouchTest, AutomaticPickupTakesTheNearestFreeItem) {
    Add(503, 60, "Far", 11, 5, 19000);
    Add(503, 61, "Taken", 6, 5, 19000);
    {
        std::lock_guard lock(map->Monitor());
        // The nearest item, one cell from the hero, is out because this value is neither zero nor
        // the hero's id 1.
        map->CharactersByKey.Get("61")->Value17 = 99;  // someone else's
    }
    Add(503, 62, "Near", 7, 6, 19000);
    // As far from the hero as Near, two cells across and one up or down, so the order of the table
    // decides between them.
    Add(503, 63, "Also near", 7, 4, 19000);
    Add(503, 64, "Too far", 20, 5, 19000);
    EXPECT_TRUE(tasks->AutoPickupStep(true));
    EXPECT_EQ(WorldState::ActionTargetName, "Near") << "the first of the nearest";
    EXPECT_EQ(WorldState::SelectedId, 62);
    EXPECT_EQ(WorldState::PickupWait, 1);
    EXPECT_EQ(hero->GoalX, 7);
    EXPECT_EQ(hero->GoalY, 6);
    EXPECT_EQ(tasks->groundItemCount, 4);
    EXPECT_TRUE(tasks->AutoPickupStep(true)) << "a pickup walk under way";
    // The wait started by the first step has run out by now, which lets a later step act again.
    Frames(95);  // 3.2 s
    EXPECT_EQ(WorldState::PickupWait, 0);

    // The item the scene asked for on arrival, alone on the map: picked up here a second later.
    {
        std::lock_guard lock(map->Monitor());
        // With the other items gone, only 62 is left to be chosen.
        for (const char* id : {"60", "61", "63", "64"}) map->CharactersByKey.Remove(id);
    }
    WorldState::ReachedObjectId = 62;
    EXPECT_TRUE(tasks->AutoPickupStep(true));
    EXPECT_TRUE(WorldState::PickupScheduled);
    // At 30 frames a second this is about 1.17 s, just past the one second the scheduled pickup
    // takes.
    Frames(35);
    const auto progress = Requests(0x3FE6, 1);
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].Number(0), 5);
    EXPECT_EQ(progress[0].Number(1), 5);
    EXPECT_EQ(progress[0].Number(2), 1);
}

}  // namespace
}  // namespace taskstest
