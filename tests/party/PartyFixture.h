#pragma once
// The interface manager joined to the local peer, the player's party fields and the requests the peer
// recorded, for the party, timed action and item preview windows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Transform.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterPlayer.h"
#include "tests/ui_manager/ManagerFixture.h"
#include "tests/ui_manager/ScreenEdges.h"
#include "tools/devserver/DevServer.h"
#include "windows/widgets/ManagerParts.h"

namespace partytest {

// A member table of the party list: name, value, extra value, kind, state, marker.
inline std::shared_ptr<KeyedTable> Member(const std::string& name, int32_t value, int32_t extra, int32_t kind, int32_t state,
                                          int32_t marker = 0) {
    auto t = std::make_shared<KeyedTable>();
    t->Set(PayloadKey::Name, Value::Text(name));
    t->Set(PayloadKey::MemberValue1, Value::Int32(value));
    t->Set(PayloadKey::MemberValue2, Value::Int32(extra));
    t->Set(PayloadKey::MemberValue3, Value::Int32(kind));
    t->Set(PayloadKey::MemberValue4, Value::Int32(state));
    t->Set(PayloadKey::MemberLast, Value::Int32(marker));
    return t;
}

class PeerTest : public uitest::ManagerTest {
protected:
    void SetUp() override {
        engine::PlayerPrefs::DeleteAll();
        devserver::DevServer::Options options;
        options.logRequests = false;
        game = std::make_unique<devserver::DevServer>(std::move(options));
        ASSERT_NE(game->Start(), 0);
        ASSERT_TRUE(JoinPeer(*game, live));
        Player()->Name = "Hero";
        // The screen edges the item pop-up is laid out from.
        parts = uitest::AddScreenEdges(root, 560, 300, -301, upperRoot);
    }
    void TearDown() override {
        LeavePeer(*game, live);
        engine::PlayerPrefs::DeleteAll();
    }

    std::shared_ptr<InterPlayer> Player() { return live->Player.Get(); }

    void SetParty(int32_t id, const std::string& leader, std::vector<std::shared_ptr<KeyedTable>> members) {
        auto player = Player();
        player->Value60 = id;
        player->ExtraTextA = leader;
        std::lock_guard lock(player->Monitor());
        player->MemberList = std::move(members);
    }

    // The opcodes the peer recorded, in order, among those given.
    std::vector<uint16_t> Sent(std::initializer_list<uint16_t> of) {
        std::vector<uint16_t> out;
        for (const auto& r : game->Requests())
            for (uint16_t op : of)
                if (r.opcode == op) out.push_back(op);
        return out;
    }
    std::vector<devserver::DecodedRequest> SentOf(uint16_t opcode) {
        std::vector<devserver::DecodedRequest> out;
        for (const auto& r : game->Requests())
            if (r.opcode == opcode) out.push_back(r);
        return out;
    }
    // Waits until the peer has recorded n requests of the opcode.
    bool Arrived(uint16_t opcode, size_t n = 1) {
        return RunUntil([&] { return SentOf(opcode).size() >= n; });
    }
    bool Noticed(std::string_view text) const {
        for (auto& p : manager->posted)
            if (p.kind == 0x0C02 && p.text == text) return true;
        return false;
    }
    size_t Notices() const {
        size_t n = 0;
        for (auto& p : manager->posted) n += p.kind == 0x0C02;
        return n;
    }
    // A marker request, so that "nothing was sent before it" can be told once it arrives.
    bool Fence() {
        const size_t before = SentOf(0x3230).size();
        live->SendRequest3230(7);
        return Arrived(0x3230, before + 1);
    }

    std::unique_ptr<devserver::DevServer> game;
    std::shared_ptr<GameSession> live;
    engine::Ref<ManagerParts> parts;
};

}  // namespace partytest
