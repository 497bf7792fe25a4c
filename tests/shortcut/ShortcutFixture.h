/*
 * Builds the state that the shortcut tests run against and reads back what the bar did, both as
 * decoded requests and as the saved layout text. The constructor points the cache at a temporary
 * folder and names the player before a bar exists, because the layout file is found by both. The
 * bar is created at the first Bar() or Slot() call, so a test can write a layout file or add bag
 * records and skills beforehand. MakeHero() supplies the registry that AddActor() needs and has to
 * run before it. Static flags of the bar and the task manager outlive a test, so they are reset on
 * the way in and out.
 */
#pragma once
// The interface manager's test world with the shortcut bar built from its layout, the layout files in a
// temporary cache folder, a hero on the map and the requests the session sent, decoded.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "core/GameGlobals.h"
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "core/loading/FrameSheets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "protocol/SessionTables.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterProgressEntry.h"
#include "protocol/records/InterSkillEntry.h"
#include "protocol/records/InterStatRecord.h"
#include "scene/ActorObject.h"
#include "scene/PlayerActor.h"
#include "scene/ScenePrefabs.h"
#include "tasks/TaskManager.h"
#include "tests/ui_manager/ManagerFixture.h"
#include "windows/shortcut/ShortcutBar.h"
#include "windows/shortcut/ShortcutLayouts.h"
#include "windows/shortcut/ShortcutSlot.h"

namespace shortcuttest {

// One request as the session wrote it: opcode and its 32-bit little-endian fields.
struct Sent {
    int32_t opcode = 0;
    std::vector<int32_t> fields;
};

class ShortcutTest : public uitest::ManagerTest {
protected:
    // The name set here is the default of LayoutFile(), and Id 1 is the id MakeHero() gives the
    // hero. The goods and progress tables start empty, so a test sees just the definitions it
    // adds.
    ShortcutTest() {
        GameGlobals::LocalCacheFolder = (folder.path() / "cache").string();
        std::filesystem::create_directories(GameGlobals::LocalCacheFolder);
        session->Player.Get()->Name = "Aria";
        session->Player.Get()->Id = 1;
        session->SetGoodsTemplates(std::make_shared<GoodsTemplateTable>());
        session->SetProgressCounters(std::make_shared<ProgressTable>());
        ResetStatics();
    }
    ~ShortcutTest() override {
        ResetStatics();
    }
    static void ResetStatics() {
        ShortcutBar::Selecting = false;
        ShortcutBar::MirroredLayout = 0;
        TaskManager::PickupActive = false;
    }

    // The bar from its bundle, as the game screen builds it; its first frames load the layout.
    ShortcutBar& Bar() {
        // Later calls return the same bar. Anything that must be in place for the first load has
        // to be set up before the first call.
        if (!bar) {
            // The game screen reads its bundles from a plain folder; the manager's windows come by file:// requests.
            const std::string windows = GameGlobals::PackageDataPath;
            // The path is swapped for the attach call alone and put back straight after it, since
            // the manager's own windows still load through the old value.
            GameGlobals::PackageDataPath = package.string();
            AttachShortcutBar(*manager);
            GameGlobals::PackageDataPath = windows;
            bar = engine::Ref<ShortcutBar>(dynamic_cast<ShortcutBar*>(manager->ShortcutBarRef.get()));
            EXPECT_TRUE(bar);
            Step();
        }
        return *bar;
    }
    // at() throws on an index the bar does not have, so a wrong number fails the test instead of
    // reading past the slots.
    ShortcutSlot& Slot(int i) { return *Bar().Slots.at(static_cast<size_t>(i)); }

    // Replaces the sheet cache, the registry and the hero, so actors added earlier are not in the
    // new registry. The prefabs are registered before the first Load, and the cell is set before
    // the hero enters the registry.
    void MakeHero(int32_t x = 5, int32_t y = 5) {
        scene_prefabs::Register();
        WorldState::SheetCache = std::make_shared<FrameSheetCache>();
        WorldState::Registry = std::make_shared<EntityRegistry>();
        auto object = engine::Object::Instantiate(*scene_prefabs::Load(scene_prefabs::HeroPath));
        hero = object->GetComponent<PlayerActor>();
        hero->Kind = DisplayPixesObject::HeroKind;
        hero->Id = 1;
        hero->AttachRegistry(WorldState::Registry);
        hero->Prepare();
        hero->SetCell(x, y);
        WorldState::Registry->Add(hero.get());
        WorldState::Hero = hero;
    }
    // Enters the actor in the current WorldState::Registry, which must already exist. Id and cell
    // are set before Add.
    ActorObject* AddActor(int32_t kind, uint32_t id, int32_t x, int32_t y) {
        auto object = engine::Object::Instantiate(*scene_prefabs::Load(scene_prefabs::ActorPath));
        auto actor = object->GetComponent<ActorObject>();
        actor->Kind = kind;
        actor->AttachRegistry(WorldState::Registry);
        actor->Prepare();
        actor->Id = id;
        actor->SetCell(x, y);
        WorldState::Registry->Add(actor.get());
        return actor.get();
    }

    void AddGoodsTemplate(int32_t id, int32_t icon) {
        PutGoods(id, [&](InterGoodsTemplate& goods) {
            goods.IconId = icon;
            goods.Name = "Goods";
        });
    }
    void AddBagRecord(int32_t position, int32_t goodsId) { PutRecord(position, goodsId); }
    // Replaces the player's entry for this skill, so a second call changes its level or active
    // state. The swap happens under the player's monitor.
    void LearnSkill(int32_t id, int32_t level = 0, bool active = false) {
        auto entry = std::make_shared<InterSkillEntry>();
        entry->Id = id;
        entry->ValueA = level;
        entry->ValueC = active ? 1 : 0;
        auto player = session->Player.Get();
        std::lock_guard lock(player->Monitor());
        player->Skills.Set(id, entry);
    }
    // Stores the two numbers of the mana cost, base + perLevel * (level + 1) / 4 in whole numbers.
    // With 10 and 3, level 3 costs 10 + 12 / 4 = 13.
    void DefineSkill(int32_t id, int32_t base, int32_t perLevel) {
        auto definition = std::make_shared<InterProgressEntry>();
        definition->Value1 = id;
        definition->Value5 = base;
        definition->Value6 = perLevel;
        auto table = session->GetProgressCounters();
        std::lock_guard lock(table->Monitor());
        table->Set(id, definition);
    }

    // The requests of one opcode the session sent, with their fields.
    std::vector<Sent> SentOf(int32_t opcode) {
        std::vector<Sent> out;
        std::lock_guard lock(packets.mutex);
        for (auto& [code, raw] : packets.sent) {
            if (code != opcode) continue;
            Sent s{code, {}};
            const auto* b = reinterpret_cast<const uint8_t*>(raw.data());
            // Fields start after the first two bytes, and a tail shorter than four bytes is
            // dropped. An 18-byte packet gives four fields, read at 2, 6, 10 and 14.
            for (size_t at = 2; at + 4 <= raw.size(); at += 4)
                s.fields.push_back(static_cast<int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24)));
            out.push_back(s);
        }
        return out;
    }
    std::filesystem::path LayoutFile(const std::string& name = "Aria") {
        return *shortcut_layout::FileFor(GameGlobals::LocalCacheFolder, name);
    }
    std::string FileText(const std::filesystem::path& path) { return uitest::ReadText(path); }
    // The attribute text of the file the bar keeps for the player.
    std::string StoredValues() {
        // Parsing and formatting again compares the entries themselves, not the XML around them.
        // If the file holds several layouts, the last one counts.
        auto read = shortcut_layout::ParseDocument(FileText(LayoutFile()));
        if (read.layouts.empty()) return "<none>";
        return shortcut_layout::FormatValues(read.layouts.back());
    }

    // Null until the first Bar() call; hero is likewise null until MakeHero().
    engine::Ref<ShortcutBar> bar;
    engine::Ref<PlayerActor> hero;
};

// Eleven slots of four numbers: id, kind, position and icon. Slot 2 starts at the ninth number and
// holds skill 800; slot 10, the last, holds skill 100.
inline constexpr const char* DefaultLayout =
    "0;0;0;0;0;0;0;0;800;1283;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;100;1283;0;0;";

}  // namespace shortcuttest
