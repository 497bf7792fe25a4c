#pragma once
// The interface manager's test world with the corner map and item list windows registered, goods
// definitions put straight into the session, icons in the local image cache, and windows built from
// their layouts under the window root.
#include <gtest/gtest.h>

#include <string>

#include "core/DirectionUtil.h"
#include "core/map/WorldState.h"
#include "data/ResourceLoader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/backend/Image.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "tests/ui_manager/ManagerFixture.h"
#include "windows/littlemap/LittleMapLayouts.h"
#include "windows/widgets/SpinnerCellHost.h"
#include "windows/widgets/SpinnerIconCell.h"

namespace littlemaptest {

class LittleMapTest : public uitest::ManagerTest {
protected:
    LittleMapTest() {
        RegisterLittleMapLayouts();
        ResourceLoader::CacheDirectory = (folder.path() / "cache").string();
        std::filesystem::create_directories(folder.path() / "cache" / "icons");
        WorldState::ShowQuality1 = WorldState::ShowQuality2 = WorldState::ShowQuality3 = true;
        WorldState::ShowQuality4 = WorldState::ShowQuality5 = true;
    }
    ~LittleMapTest() override {
        ResourceLoader::CacheDirectory.clear();
        SpinnerCellHost::ItemInfoHandler() = nullptr;
        SpinnerCellHost::ItemInfoByNameHandler() = nullptr;
    }

    // A goods definition in the session's table.
    void AddGoods(int32_t id, int32_t icon, int32_t quality, const std::string& name = "Goods") {
        PutGoods(id, [&](InterGoodsTemplate& goods) {
            goods.IconId = icon;
            goods.Quality = quality;
            goods.Name = name;
        });
    }
    // The window's layout built under the window root.
    engine::Ref<engine::GameObject> Build(const std::string& name) { return BuildWindowLayout(name); }
    static engine::Transform* Child(const engine::Ref<engine::GameObject>& root, const std::string& path) {
        auto found = root->transform()->Find(path);
        return found ? found.get() : nullptr;
    }
    // Text commands (0x3404) sent whose raw message holds every one of the texts.
    int Commands(std::initializer_list<std::string_view> texts) { return packets.CountHolding(0x3404, texts); }
    // Goods definition requests (0x3690) for the id.
    int DefinitionRequests(int32_t id) { return packets.CountWith(0x3690, {id}); }
};

}  // namespace littlemaptest
