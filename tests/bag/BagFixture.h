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
#include "ui/WindowTable.h"
#include "windows/bag/BagWindow.h"
#include "windows/bag/EquipSpr.h"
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
        parts = root->AddComponent<ManagerParts>();
        auto edge = [this](const char* name, engine::Vector3 at) {
            auto object = engine::GameObject::Create(name);
            object->transform()->SetParent(root->transform(), false);
            object->transform()->SetLocalPosition(at);
            return engine::Ref<engine::Transform>(object->transform());
        };
        parts->RightAnchor = edge("RightEdge", {560, 0, 0});
        parts->TopAnchor = edge("TopEdge", {0, 300, 0});
        parts->BottomAnchor = edge("BottomEdge", {0, -301, 0});
        parts->TipParent = upperRoot;
    }
    ~BagTest() override {
        ResourceLoader::CacheDirectory.clear();
        UILayoutRegistry::SetAtlasResolver(nullptr);
    }

    void AddGoods(int32_t id, int32_t icon, int32_t quality = 1, int32_t price = 30, const std::string& name = "Goods") {
        auto goods = std::make_shared<InterGoodsTemplate>();
        goods->Id = id;
        goods->IconId = icon;
        goods->Quality = quality;
        goods->Price = price;
        goods->Name = name;
        auto table = session->GetGoodsTemplates();
        std::lock_guard lock(table->Monitor());
        table->Set(id, goods);
    }
    std::shared_ptr<InterStatRecord> AddRecord(int32_t position, int32_t goodsId, int32_t count = 1, int32_t flags = 0, int32_t rating = 0) {
        auto record = std::make_shared<InterStatRecord>();
        record->Position = position;
        record->GoodsId = goodsId;
        record->StackCount = count;
        record->Flags = flags;
        record->Rating = rating;
        auto player = session->GetPlayer();
        std::lock_guard lock(player->Monitor());
        player->BagItems.Set(position, record);
        return record;
    }
    void CacheIcon(int32_t icon, uint32_t rgba = 0x60A0E0FF) {
        std::vector<render::Color32> pixels(16 * 16, render::Color32{static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16),
                                                                     static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba)});
        const auto png = render::EncodePng(16, 16, pixels);
        std::ofstream out(folder.path() / "cache" / ("icons/" + NumberFormat::ZeroPad(icon) + ".png"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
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

    // Request messages of an opcode, each as its 32-bit fields (texts are not decoded).
    std::vector<std::vector<int32_t>> Sent(int32_t opcode, size_t fields) {
        std::lock_guard lock(packets.mutex);
        std::vector<std::vector<int32_t>> out;
        for (auto& [op, raw] : packets.sent) {
            if (op != opcode || raw.size() < 2 + 4 * fields) continue;
            PacketBuffer buffer = PacketBuffer::Wrap(std::vector<uint8_t>(raw.begin(), raw.end()));
            buffer.SetPosition(2);
            std::vector<int32_t> values;
            for (size_t i = 0; i < fields; ++i) values.push_back(buffer.ReadInt32());
            out.push_back(values);
        }
        return out;
    }
    size_t SentCount(int32_t opcode) {
        std::lock_guard lock(packets.mutex);
        size_t n = 0;
        for (auto& s : packets.sent) n += s.first == opcode;
        return n;
    }
    void ClearSent() {
        std::lock_guard lock(packets.mutex);
        packets.sent.clear();
    }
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
