#pragma once
// The interface manager's test world with the character window built from its layout under the window
// root, a player record and goods definitions put straight into the session, and the text commands and
// definition requests the session sent.
#include <gtest/gtest.h>

#include <string>

#include "core/map/WorldState.h"
#include "data/ResourceLoader.h"
#include "platform/engine/GameObject.h"
#include "platform/render/backend/Image.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "tests/ui_manager/ManagerFixture.h"
#include "windows/character/CharacterWindow.h"

namespace charactertest {

class CharacterTest : public uitest::ManagerTest {
protected:
    CharacterTest() {
        player = session->GetPlayer();
        ResourceLoader::CacheDirectory = (folder.path() / "cache").string();
        std::filesystem::create_directories(folder.path() / "cache" / "icons");
        WorldState::ShowQuality1 = WorldState::ShowQuality2 = WorldState::ShowQuality3 = true;
        WorldState::ShowQuality4 = WorldState::ShowQuality5 = true;
    }
    ~CharacterTest() override { ResourceLoader::CacheDirectory.clear(); }
    // An image of one colour in the image cache under its name ("icons/00011.png").
    void CacheImage(const std::string& name, int width = 16, int height = 16, uint32_t rgba = 0x60A0E0FF) {
        sessiontest::WriteImage(folder.path() / "cache" / name, rgba, width, height);
    }

    // A goods definition; pairs are the five (first, second) value pairs A to E and the single value F.
    std::shared_ptr<InterGoodsTemplate> AddGoods(int32_t id, const std::string& name = "Goods", int32_t icon = 0, int32_t quality = 1) {
        return PutGoods(id, [&](InterGoodsTemplate& goods) {
            goods.IconId = icon ? icon : id;
            goods.Quality = quality;
            goods.Name = name;
        });
    }
    static void SetPairs(InterGoodsTemplate& goods, std::array<std::pair<int32_t, int32_t>, 5> pairs, int32_t f) {
        for (int i = 0; i < 5; ++i) {
            *goods.Integer(12 + 2 * i) = pairs[static_cast<size_t>(i)].first;
            *goods.Integer(13 + 2 * i) = pairs[static_cast<size_t>(i)].second;
        }
        goods.SingleValue1 = f;
    }
    std::shared_ptr<InterStatRecord> AddItem(int32_t position, int32_t goodsId) { return PutRecord(position, goodsId); }
    // The window's layout built under the window root; its start runs at the next frame.
    CharacterWindow* Build() {
        object = BuildWindowLayout("CharacterWindow");
        if (!object) return nullptr;
        window = object->GetComponent<CharacterWindow>();
        return window.get();
    }
    static std::string Text(const engine::Ref<UILabel>& label) { return label ? label->text() : "<none>"; }
    // Text commands (0x3404) whose raw message holds every one of the texts.
    int Commands(std::initializer_list<std::string_view> texts) { return packets.CountHolding(0x3404, texts); }

    std::shared_ptr<InterPlayer> player;
    engine::Ref<engine::GameObject> object;
    engine::Ref<CharacterWindow> window;
};

}  // namespace charactertest
