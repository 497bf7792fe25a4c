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
        auto goods = std::make_shared<InterGoodsTemplate>();
        goods->Id = id;
        goods->IconId = icon;
        goods->Quality = quality;
        goods->Name = name;
        auto table = session->GetGoodsTemplates();
        std::lock_guard lock(table->Monitor());
        table->Set(id, goods);
    }
    // Owned goods at a position (bag 0..48, storage 1000 + slot, worn negative).
    std::shared_ptr<InterStatRecord> Own(int32_t position, int32_t goodsId, int32_t count = 1) {
        auto record = std::make_shared<InterStatRecord>();
        record->Position = position;
        record->GoodsId = goodsId;
        record->StackCount = count;
        auto player = session->GetPlayer();
        std::lock_guard lock(player->Monitor());
        player->BagItems.Set(position, record);
        return record;
    }
    void Disown(int32_t position) {
        auto player = session->GetPlayer();
        std::lock_guard lock(player->Monitor());
        player->BagItems.Remove(position);
    }
    void CacheIcon(int32_t icon, uint32_t rgba = 0x60A0E0FF) {
        std::vector<render::Color32> pixels(16 * 16, render::Color32{static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16),
                                                                     static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba)});
        const auto png = render::EncodePng(16, 16, pixels);
        std::ofstream out(folder.path() / "cache" / ("icons/" + NumberFormat::ZeroPad(icon) + ".png"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    // Requests of the opcode whose first integer fields are the values (either byte order).
    int Sent(int32_t opcode, std::initializer_list<int32_t> values) {
        std::lock_guard lock(packets.mutex);
        int n = 0;
        for (auto& [op, raw] : packets.sent) {
            if (op != opcode || raw.size() < 2 + 4 * values.size()) continue;
            bool big = true, little = true;
            size_t at = 2;
            for (int32_t v : values) {
                const auto* b = reinterpret_cast<const uint8_t*>(raw.data()) + at;
                const auto u = static_cast<uint32_t>(v);
                big = big && (static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 | static_cast<uint32_t>(b[2]) << 8 | b[3]) == u;
                little = little && (static_cast<uint32_t>(b[3]) << 24 | static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[1]) << 8 | b[0]) == u;
                at += 4;
            }
            n += big || little;
        }
        return n;
    }
    int SentAny(int32_t opcode) {
        std::lock_guard lock(packets.mutex);
        int n = 0;
        for (auto& [op, raw] : packets.sent) n += op == opcode;
        return n;
    }
    bool Noticed(const std::string& text) const {
        for (auto& p : manager->posted)
            if (p.text == text) return true;
        return false;
    }
};

}  // namespace storagetest
