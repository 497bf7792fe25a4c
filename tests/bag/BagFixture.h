#pragma once
// The interface manager's test world with the bag registered: goods definitions and goods records put
// straight into the session, icons in the local image cache, and bag windows opened through the
// manager's own opener (window 4, 66, 46 or 15).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/DirectionUtil.h"
#include "core/map/WorldState.h"
#include "data/ResourceLoader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/backend/Image.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UISprite.h"
#include "protocol/PacketBuffer.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterStatRecord.h"
#include "tests/ui_manager/ManagerFixture.h"
#include "tests/ui_manager/ScreenEdges.h"
#include "ui/WindowTable.h"
#include "windows/bag/BagWindow.h"
#include "windows/widgets/EquipSpr.h"
#include "windows/widgets/ManagerParts.h"

namespace bagtest {

class BagTest : public uitest::ManagerTest {
protected:
    BagTest() {
        ResourceLoader::CacheDirectory = (folder.path() / "cache").string();
        std::filesystem::create_directories(folder.path() / "cache" / "icons");
        WorldState::ShowQuality1 = WorldState::ShowQuality2 = WorldState::ShowQuality3 = true;
        WorldState::ShowQuality4 = WorldState::ShowQuality5 = true;
        // Sprites need an atlas to switch names; the pictures' own atlas comes with the gallery.
        auto atlas = std::make_shared<UIAtlas>();
        UILayoutRegistry::SetAtlasResolver([atlas](std::string_view) { return atlas; });
        // The screen edges the item tip is laid out from: a usable height of 601.
        parts = uitest::AddScreenEdges(root, 560, 300, -301, upperRoot);
    }
    ~BagTest() override {
        ResourceLoader::CacheDirectory.clear();
        UILayoutRegistry::SetAtlasResolver(nullptr);
    }

    void AddGoods(int32_t id, int32_t icon, int32_t quality = 1, int32_t price = 30, const std::string& name = "Goods") {
        PutGoods(id, [&](InterGoodsTemplate& goods) {
            goods.IconId = icon;
            goods.Quality = quality;
            goods.Price = price;
            goods.Name = name;
        });
    }
    std::shared_ptr<InterStatRecord> AddRecord(int32_t position, int32_t goodsId, int32_t count = 1, int32_t flags = 0, int32_t rating = 0) {
        return PutRecord(position, goodsId, [&](InterStatRecord& record) {
            record.StackCount = count;
            record.Flags = flags;
            record.Rating = rating;
        });
    }

    engine::Ref<ManagerParts> parts;

    // Opens the bag window of that id the way the manager does and runs its first frame.
    BagWindow* OpenBag(int id = 4, EnvelopeData extra = {}) {
        manager->CloseCurrentWindow(true);
        Step();
        manager->LoadWindow(std::string(Window(id).name), manager->OpenerFor(id), std::move(extra));
        if (!OpenWithin(id, 20)) return nullptr;
        Step();
        auto bag = manager->WindowObject(id)->GetComponent<BagWindow>();
        return bag.get();
    }

    std::vector<std::vector<int32_t>> Sent(int32_t opcode, size_t fields) { return packets.Fields(opcode, fields); }
    // Notices shown (local event 0x0C02) with that text.
    int Notices(std::string_view text) {
        int n = 0;
        for (auto& p : manager->posted) n += p.kind == 0x0C02 && p.text == text;
        return n;
    }
    static EquipSpr* CellAt(BagWindow& bag, int position) {
        for (auto& cell : bag.LiveCells)
            if (cell && cell->Record && cell->Record->Position == position) return cell.get();
        return nullptr;
    }
    // The marker a cell shows: 0 worse, 1 better, 2 none.
    static int MarkerOf(const EquipSpr& cell) {
        if (!cell.Marker->gameObject()->activeSelf()) return 2;
        return cell.Marker->spriteName() == EquipSpr::BetterMarker ? 1 : 0;
    }
    static engine::Vector3 Place(const BagWindow& bag, int place) {
        const auto& row = bag.SlotTable[static_cast<size_t>(place)];
        return {row[1], row[2], -4};
    }
};

}  // namespace bagtest
