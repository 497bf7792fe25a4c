#pragma once
// A fresh engine with the map scene's prefabs and a frame sheet cache whose sheets are made in code:
// each sheet has 50 frames (five rows of ten), the offsets given, a strip image, and a definition of
// eight directions with the holds given.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/loading/FrameSheets.h"
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "data/FrameSheet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/render/Texture2D.h"
#include "scene/ActorObject.h"
#include "scene/ScenePrefabs.h"
#include "scene/SheetCollections.h"
#include "tests/scene/CodeSheets.h"
#include "tests/support/engine/EngineFixture.h"

namespace scenetest {

class SceneTest : public engine::testing::EngineTest {
protected:
    SceneTest() {
        scene_prefabs::Register();
        WorldState::SheetCache = std::make_shared<FrameSheetCache>();
        WorldState::Registry = std::make_shared<EntityRegistry>();
    }
    ~SceneTest() override {
        WorldState::Reset();
    }

    // A loaded sheet under `name` whose steps hold their frame columns for `holds` steps each.
    std::shared_ptr<FrameSheetHandle> AddSheet(const std::string& name, std::vector<int32_t> holds, int16_t ox = 24,
                                               int16_t oy = 16) {
        return AddCodeSheet(*WorldState::SheetCache, name, holds, ox, oy);
    }

    // An actor from the scene's actor prefab, registered, with body picture `body` at a cell.
    engine::Ref<ActorObject> MakeActor(int32_t kind, int32_t body, int32_t x, int32_t y) {
        engine::Ref<engine::GameObject> object = engine::Object::Instantiate(*scene_prefabs::Load(scene_prefabs::ActorPath));
        engine::Ref<ActorObject> actor = object->GetComponent<ActorObject>();
        actor->Kind = kind;
        actor->Id = nextId++;
        actor->AttachRegistry(WorldState::Registry);
        actor->SetStatus(0, body);
        actor->Prepare();
        actor->SetCell(x, y);
        WorldState::Registry->Add(actor.get());
        return actor;
    }

    ActorObject* Actor(uint32_t id) const {
        return WorldState::Registry ? dynamic_cast<ActorObject*>(WorldState::Registry->FindById(id)) : nullptr;
    }

    uint32_t nextId = 100;
};

}  // namespace scenetest
