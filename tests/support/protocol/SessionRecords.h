#pragma once
// Goods definitions and owned goods put straight into a session (each under its table's or the player's
// lock), and one-colour icon files for the local image cache: the test worlds' shared way to set them up.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "core/DirectionUtil.h"
#include "platform/render/backend/Image.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"

namespace sessiontest {

// Fills the fields a test cares about before the record is shared, so nothing changes once it is stored.
using GoodsFill = std::function<void(InterGoodsTemplate&)>;
using RecordFill = std::function<void(InterStatRecord&)>;

// A goods definition in the session's table.
inline std::shared_ptr<InterGoodsTemplate> PutGoods(GameSession& session, int32_t id, const GoodsFill& fill = {}) {
    auto goods = std::make_shared<InterGoodsTemplate>();
    goods->Id = id;
    if (fill) fill(*goods);
    auto table = session.GetGoodsTemplates();
    std::lock_guard lock(table->Monitor());
    table->Set(id, goods);
    return goods;
}

// Owned goods at a bag position (bag 0.., storage 1000 + slot, worn negative).
inline std::shared_ptr<InterStatRecord> PutRecord(GameSession& session, int32_t position, int32_t goodsId, const RecordFill& fill = {}) {
    auto record = std::make_shared<InterStatRecord>();
    record->Position = position;
    record->GoodsId = goodsId;
    if (fill) fill(*record);
    auto player = session.GetPlayer();
    std::lock_guard lock(player->Monitor());
    player->BagItems.Set(position, record);
    return record;
}

inline void TakeRecord(GameSession& session, int32_t position) {
    auto player = session.GetPlayer();
    std::lock_guard lock(player->Monitor());
    player->BagItems.Remove(position);
}

// PNG bytes of a picture of one colour (0xRRGGBBAA).
inline std::vector<uint8_t> OneColourPng(uint32_t rgba, int width = 16, int height = 16) {
    std::vector<render::Color32> pixels(static_cast<size_t>(width * height),
                                        render::Color32{static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16),
                                                        static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba)});
    return render::EncodePng(width, height, pixels);
}

inline void WriteImage(const std::filesystem::path& path, uint32_t rgba, int width = 16, int height = 16) {
    const auto png = OneColourPng(rgba, width, height);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

// A 16x16 icon as the image cache keeps it: <cache>/icons/<zero-padded id>.png.
inline void WriteIcon(const std::filesystem::path& cache, int32_t icon, uint32_t rgba = 0x60A0E0FF) {
    std::filesystem::create_directories(cache / "icons");
    WriteImage(cache / "icons" / (NumberFormat::ZeroPad(icon) + ".png"), rgba);
}

}  // namespace sessiontest
