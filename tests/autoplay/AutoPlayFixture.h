/*
 * Gives a test direct control of the session and of the panel's clock, so a rule can be run once
 * and its requests read back exactly. Setters write straight into the player, map and bag that the
 * session holds, and the panel reaches that session through GameGlobals. Each packet the session
 * sends passes through the tap into one list, which Uses decodes and ClearSent empties between
 * steps. The usual order is to define goods, put items in the bag, set the pools, run the rules
 * and compare Uses.
 */
#pragma once
// A session with a map, a player with health and mana, goods definitions and bag items put straight
// into it, its sent requests recorded, and the automatic play component on an object.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "protocol/PacketBuffer.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "protocol/records/InterZoneEntry.h"
#include "core/GameGlobals.h"
#include "protocol/GameSession.h"
#include "tests/autoplay/SessionItems.h"
#include "tests/support/engine/EngineFixture.h"
#include "windows/autoplay/AutoPlayPanel.h"

namespace autoplaytest {

class AutoPlayTest : public engine::testing::EngineTest {
protected:
    AutoPlayTest() {
        session = std::make_shared<GameSession>();
        session->Player.Set(std::make_shared<InterPlayer>());
        // Reading moves a buffer's position, so the opcode is taken from a rewound copy and the
        // packet on its way out is left as it was.
        session->SetPacketTap([this](const PacketBuffer& packet) {
            auto bytes = packet.Bytes();
            PacketBuffer copy = packet;
            copy.SetPosition(0);
            // A message shorter than two bytes is still recorded, under -1, a value no 16-bit
            // opcode can have.
            const int32_t opcode = bytes.size() >= 2 ? copy.ReadUInt16() : -1;
            std::lock_guard lock(mutex);
            sent.emplace_back(opcode, std::string(bytes.begin(), bytes.end()));
        });
        GameGlobals::Session.Set(session);
        map = std::make_shared<InterMapInfo>();
        map->MapName = "Green Valley";
        session->MapInfo.Set(map);
        SetHealth(100, 100);
        SetMana(100, 100);
        auto holder = engine::GameObject::Create("AutoPlay");
        panel = holder->AddComponent<AutoPlayPanel>();
        // A last use of 0 then lies 100000 ms back, far beyond the 2000 ms pause of the low-health
        // rule.
        panel->NowMs = 100000;
    }
    // The global outlives the fixture, so it must not go on holding this test's session.
    ~AutoPlayTest() override { GameGlobals::Session.Set(nullptr); }

    void SetHealth(int32_t current, int32_t maximum) {
        session->GetPlayer()->BarACurrent = current;
        session->GetPlayer()->BarAMax = maximum;
    }
    void SetMana(int32_t current, int32_t maximum) {
        session->GetPlayer()->BarBCurrent = current;
        session->GetPlayer()->BarBMax = maximum;
    }
    // standsFor is the id of the goods whose type counts in place of this one's; ordinary goods
    // leave it at 0.
    void AddGoods(int32_t id, int32_t type, const std::string& name = "", int32_t standsFor = 0) {
        autoplay_test::PutGoods(*session, id, type, name, standsFor);
    }
    void AddItem(int32_t position, int32_t goodsId) { autoplay_test::PutBagItem(*session, position, goodsId); }
    void AddZone(int32_t x, int32_t y, int32_t range) {
        auto zone = std::make_shared<InterZoneEntry>();
        zone->X = x;
        zone->Y = y;
        zone->Range = range;
        // The zone goes into the same record the session holds, under the record's own monitor.
        std::lock_guard lock(map->Monitor());
        map->Zones.push_back(zone);
    }

    // The use requests sent: bag position and goods id of each.
    std::vector<std::pair<int32_t, int32_t>> Uses() {
        std::lock_guard lock(mutex);
        std::vector<std::pair<int32_t, int32_t>> out;
        for (auto& [op, raw] : sent) {
            // Two bytes of opcode and two 32-bit numbers make 10 bytes; a shorter message could
            // not be read in full.
            if (op != 0x3600 || raw.size() < 10) continue;
            PacketBuffer buffer = PacketBuffer::Wrap(std::vector<uint8_t>(raw.begin(), raw.end()));
            buffer.SetPosition(2);
            // Read in a statement of its own: both reads advance the buffer, and the evaluation
            // order of two arguments is unspecified.
            const int32_t position = buffer.ReadInt32();
            out.emplace_back(position, buffer.ReadInt32());
        }
        return out;
    }
    void ClearSent() {
        std::lock_guard lock(mutex);
        sent.clear();
    }
    // Only one rule on.
    void OnlyRule(int index) {
        // Assigning also fixes the length at RuleCount, so index must be one of the rule constants
        // below it.
        panel->Rules.assign(AutoPlayPanel::RuleCount, 0);
        panel->Rules[static_cast<size_t>(index)] = 1;
    }

    std::shared_ptr<GameSession> session;
    std::mutex mutex;
    std::vector<std::pair<int32_t, std::string>> sent;  // opcode and raw message of each request
    std::shared_ptr<InterMapInfo> map;
    engine::Ref<AutoPlayPanel> panel;
};

}  // namespace autoplaytest
