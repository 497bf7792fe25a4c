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
        SheetCollections::Clear();
        WorldState::SheetCache.reset();
        WorldState::Registry.reset();
        WorldState::Hero = nullptr;
        WorldState::MapMarked.reset();
        WorldState::SceneReady = false;
    }

    // A loaded sheet under `name` whose steps hold their frame columns for `holds` steps each.
    std::shared_ptr<FrameSheetHandle> AddSheet(const std::string& name, std::vector<int32_t> holds, int16_t ox = 24,
                                               int16_t oy = 16) {
        auto sheet = std::make_shared<FrameSheet>();
        sheet->OffsetX.assign(50, ox);
        sheet->OffsetY.assign(50, oy);
        sheet->ValueA.assign(50, 0);
        sheet->ValueB.assign(50, 0);
        sheet->Collection = std::make_shared<engine::Texture2D>(50 * 4, 4);
        sheet->IsLoaded = true;
        auto handle = std::make_shared<FrameSheetHandle>(nullptr, name, nullptr, false);
        handle->Sheet = sheet;
        handle->DirectionCount = 8;
        handle->FrameCount = static_cast<int32_t>(holds.size());
        std::vector<int32_t> timeline(SheetDefinitionTable::TimelineLength, 0);
        int32_t at = 0;
        for (size_t frame = 0; frame < holds.size(); ++frame) {
            for (int32_t k = 0; k < holds[frame]; ++k) timeline[static_cast<size_t>(at++)] = static_cast<int32_t>(frame);
        }
        handle->StepCount = at;
        handle->Timeline = timeline;
        (*WorldState::SheetCache->Handles)[name] = handle;
        return handle;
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

    uint32_t nextId = 100;
};

}  // namespace scenetest
