#pragma once
// The interface manager's test world with a panel of the tabbed item-improvement window built from its
// layout under the window root: goods definitions and records put straight into the session, icons in
// the local image cache, and the requests the session sent read back field by field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/DirectionUtil.h"
#include "data/ResourceLoader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/backend/Image.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/PacketBuffer.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "tests/ui_manager/ManagerFixture.h"

namespace optionstest {

class OptionsTest : public uitest::ManagerTest {
protected:
    OptionsTest() {
        ResourceLoader::CacheDirectory = (folder.path() / "cache").string();
        std::filesystem::create_directories(folder.path() / "cache" / "icons");
        auto atlas = std::make_shared<UIAtlas>();
        UILayoutRegistry::SetAtlasResolver([atlas](std::string_view) { return atlas; });
    }
    ~OptionsTest() override {
        ResourceLoader::CacheDirectory.clear();
        UILayoutRegistry::SetAtlasResolver(nullptr);
    }

    std::shared_ptr<InterGoodsTemplate> AddGoods(int32_t id, int32_t icon, const std::string& name = "Goods", int32_t rateBonus = 0) {
        return PutGoods(id, [&](InterGoodsTemplate& goods) {
            goods.IconId = icon;
            goods.Quality = 2;
            goods.Name = name;
            *goods.Integer(22) = rateBonus;
        });
    }
    // The 42 targets and the base goods, each with its own icon.
    void AddCatalogue() {
        AddGoods(139000, 900, "Base shard");
        for (int n = 0; n < 42; ++n) AddGoods(130000 + 10 * (n / 7) + n % 7, 100 + n, "Shard " + std::to_string(n));
    }
    std::shared_ptr<InterStatRecord> AddRecord(int32_t position, int32_t goodsId, int32_t count = 1, int32_t itemClass = 0) {
        return PutRecord(position, goodsId, [&](InterStatRecord& record) {
            record.StackCount = count;
            record.Value02 = itemClass;
        });
    }
    void RemoveRecord(int32_t position) { TakeRecord(position); }

    // Builds a panel's layout under the window root and runs its first frame (its Start).
    template <class T>
    T* Build(const std::string& name) {
        std::string error;
        auto layout = UILayout::Parse(uitest::ReadText(uitest::LayoutFolder() / (name + ".json")), name + ".json", &error);
        EXPECT_TRUE(layout) << error;
        if (!layout) return nullptr;
        auto object = engine::Object::Instantiate(*layout);
        EXPECT_TRUE(object) << name;
        if (!object) return nullptr;
        object->transform()->SetParent(windowRoot->transform(), false);
        Step();
        return object->GetComponent<T>().get();
    }

    std::vector<std::vector<int32_t>> Sent(int32_t opcode, size_t fields) { return packets.Fields(opcode, fields); }
    // Local events of a kind posted with that text (0x0C02 notices, 0x1308 pop-up notices).
    int Posted(int32_t kind, std::string_view text) {
        int n = 0;
        for (auto& p : manager->posted) n += p.kind == kind && p.text == text;
        return n;
    }
    // One release of the primary touch, seen by the next frame.
    void Release() {
        engine.input().PressMouse(0);
        Step();
        engine.input().ReleaseMouse(0);
        Step();
    }
};

}  // namespace optionstest
