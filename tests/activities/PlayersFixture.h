#pragma once
// The player windows at the local peer: the live session joined to a peer that answers the player
// list's query with a relations fixture, the player's own fields, an interface camera for taps and the
// peer's record of requests.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UICamera.h"
#include "protocol/records/InterPlayer.h"
#include "tests/ui_manager/ManagerFixture.h"
#include "tools/devserver/DevServer.h"

namespace playerstest {

namespace st = devserver::scenario_text;

// One relation as the server sends it (0x3901): the name, then kind, online, class, second rank, level.
struct Relation {
    std::string name;
    int kind, online, classCode, rank, level;
};

inline std::string RelationMessage(const Relation& r) {
    return st::Message("0x3901", "{\"text\": \"" + r.name + "\"}, " + st::Ints({r.kind, r.online, r.classCode, r.rank, r.level}));
}

class PlayersTest : public uitest::ManagerTest {
protected:
    // The relations the peer answers the player list's query (0x3910) with, then 0x3911.
    virtual std::vector<Relation> Relations() { return {}; }

    void SetUp() override {
        std::string messages;
        for (const Relation& r : Relations()) messages += (messages.empty() ? "" : ", ") + RelationMessage(r);
        messages += std::string(messages.empty() ? "" : ", ") + st::Message("0x3911", "");
        game = std::make_unique<devserver::DevServer>(devserver::DevServer::Options::Quiet("{\"replies\": {\"0x3910\": [" + messages + "]}}"));
        ASSERT_NE(game->Start(), 0);
        ASSERT_TRUE(JoinPeer(*game, live));
        SetPlayer("Hero", "", 0, 30);
    }
    void TearDown() override { LeavePeer(*game, live); }

    void SetPlayer(const std::string& name, const std::string& group, int32_t role, int32_t level) {
        auto player = live->Player.Get();
        player->Name = name;
        player->GroupName = group;
        player->GroupId = role;
        player->Level = level;
    }

    // An interface camera: a screen point (x, y) is the world point (x - 400, y - 240).
    void AddInterfaceCamera() {
        auto cameraObject = engine::GameObject::Create("ui camera");
        cameraObject->transform()->SetPosition({0, 0, -100});
        cameraObject->AddComponent<engine::Camera>()->SetOrthographicSize(240);
        cameraObject->AddComponent<UICamera>();
    }
    void PointAt(float screenX, float screenY) {
        engine.input().MoveMouse({screenX, screenY});
        Step();
    }

    std::vector<devserver::DecodedRequest> RequestsOf(uint16_t opcode) const {
        std::vector<devserver::DecodedRequest> out;
        for (auto& r : game->Requests())
            if (r.opcode == opcode) out.push_back(r);
        return out;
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

    std::unique_ptr<devserver::DevServer> game;
    std::shared_ptr<GameSession> live;
};

}  // namespace playerstest
