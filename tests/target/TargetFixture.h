#pragma once
// The interface manager's fixture with a small map scene: an entity registry, actors made from the
// scene's prefabs with their character records in the map's two tables, the hero, and the target
// windows' layouts built from assets/layouts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/map/CellGrid.h"
#include "core/map/EntityRegistry.h"
#include "core/loading/FrameSheets.h"
#include "platform/engine/Object.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterMapInfo.h"
#include "scene/ActorObject.h"
#include "scene/PlayerActor.h"
#include "scene/ScenePrefabs.h"
#include "tests/ui_manager/ManagerFixture.h"

namespace targettest {

class TargetTest : public uitest::ManagerTest {
protected:
    TargetTest() {
        scene_prefabs::Register();
        WorldState::SheetCache = std::make_shared<FrameSheetCache>();
        WorldState::Registry = std::make_shared<EntityRegistry>();
        UseSession(session);
    }

    // Gives the session a current map named "meadow".
    void UseSession(const std::shared_ptr<GameSession>& s) {
        auto map = std::make_shared<InterMapInfo>();
        map->MapName = "meadow";
        s->MapInfo.Set(map);
        WorldState::MapName = "meadow";
    }
    std::shared_ptr<InterMapInfo> Map() { return session_view::CurrentMap(); }

    // An actor of the kind at a cell with its character record in both tables of the map.
    engine::Ref<ActorObject> MakeActor(uint32_t id, int32_t kind, const std::string& name, int32_t x, int32_t y) {
        engine::Ref<engine::GameObject> object = engine::Object::Instantiate(*scene_prefabs::Load(scene_prefabs::ActorPath));
        engine::Ref<ActorObject> actor = object->GetComponent<ActorObject>();
        actor->Kind = kind;
        actor->Id = id;
        actor->Name = name;
        actor->AttachRegistry(WorldState::Registry);
        actor->Prepare();
        actor->SetCell(x, y);
        WorldState::Registry->Add(actor.get());
        AddRecord(id, name, x, y);
        return actor;
    }
    std::shared_ptr<InterCharacter> AddRecord(uint32_t id, const std::string& name, int32_t x, int32_t y) {
        auto record = std::make_shared<InterCharacter>();
        record->Id = id;
        record->Name = name;
        record->CellX = x;
        record->CellY = y;
        auto map = Map();
        std::lock_guard lock(map->Monitor());
        map->CharactersByKey.Set(std::to_string(id), record);
        map->CharactersById.Set(id, record);
        return record;
    }
    void RemoveRecord(uint32_t id) {
        auto map = Map();
        std::lock_guard lock(map->Monitor());
        map->CharactersByKey.Remove(std::to_string(id));
        map->CharactersById.Remove(id);
    }
    engine::Ref<PlayerActor> MakeHero(int32_t x, int32_t y) {
        engine::Ref<engine::GameObject> object = engine::Object::Instantiate(*scene_prefabs::Load(scene_prefabs::HeroPath));
        engine::Ref<PlayerActor> hero = object->GetComponent<PlayerActor>();
        hero->Kind = DisplayPixesObject::HeroKind;
        hero->IsHero = 1;
        hero->Id = 1;
        hero->AttachRegistry(WorldState::Registry);
        hero->Prepare();
        hero->SetCell(x, y);
        WorldState::Registry->Add(hero.get());
        WorldState::Hero = hero;
        return hero;
    }
    // A map of open cells ('.') and blocked ones ('#').
    void LoadGrid(const std::vector<std::string>& rows) {
        const int32_t height = static_cast<int32_t>(rows.size());
        const int32_t width = static_cast<int32_t>(rows[0].size());
        auto grid = std::make_shared<CellGrid<bool>>(width, height, false);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) grid->Set(x, y, rows[static_cast<size_t>(y)][static_cast<size_t>(x)] == '#');
        WorldState::MapWidth = width;
        WorldState::MapHeight = height;
        WorldState::MapBlocked = grid;
        WorldState::MapOutsideValue = 1000;
    }
    // An object built from a layout of assets/layouts.
    engine::Ref<engine::GameObject> Build(const std::string& name, engine::Transform* parent) {
        std::string error;
        auto layout = UILayout::Parse(uitest::ReadText(uitest::LayoutFolder() / (name + ".json")), name + ".json", &error);
        EXPECT_TRUE(layout) << error;
        if (!layout) return {};
        return engine::Object::Instantiate(*layout, parent);
    }
};

}  // namespace targettest
