#pragma once
// The widgets' test world with the storage library registered, goods templates and owned goods put
// straight into the session, icons in the local image cache, and the requests the session sent.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/DirectionUtil.h"
#include "core/GameGlobals.h"
#include "data/ResourceLoader.h"
#include "platform/render/backend/Image.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "tests/widgets/WidgetsFixture.h"
#include "windows/storage/StorageLayouts.h"

namespace storagetest {

class StorageTest : public widgetstest::WidgetsTest {
protected:
    StorageTest() {
        RegisterStorageLayouts();
        GameGlobals::UiRoot = root;
        ResourceLoader::CacheDirectory = (folder.path() / "cache").string();
        std::filesystem::create_directories(folder.path() / "cache" / "icons");
        WorldState::ShowQuality1 = WorldState::ShowQuality2 = WorldState::ShowQuality3 = true;
        WorldState::ShowQuality4 = WorldState::ShowQuality5 = true;
    }
    ~StorageTest() override { ResourceLoader::CacheDirectory.clear(); }

    void AddGoods(int32_t id, int32_t icon, int32_t quality, const std::string& name = "Goods") {
        PutGoods(id, [&](InterGoodsTemplate& goods) {
            goods.IconId = icon;
            goods.Quality = quality;
            goods.Name = name;
        });
    }
    // Owned goods at a position (bag 0..48, storage 1000 + slot, worn negative).
    std::shared_ptr<InterStatRecord> Own(int32_t position, int32_t goodsId, int32_t count = 1) {
        return PutRecord(position, goodsId, [&](InterStatRecord& record) { record.StackCount = count; });
    }
    void Disown(int32_t position) { TakeRecord(position); }
    // Requests of the opcode whose first integer fields are the values (either byte order).
    int Sent(int32_t opcode, std::initializer_list<int32_t> values) { return packets.CountWith(opcode, values); }
    int SentAny(int32_t opcode) { return packets.Count(opcode); }
    bool Noticed(const std::string& text) const {
        for (auto& p : manager->posted)
            if (p.text == text) return true;
        return false;
    }
};

}  // namespace storagetest
