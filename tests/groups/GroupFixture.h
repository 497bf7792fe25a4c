#pragma once
// The group tabs inside the group panel (window 10, opened the player's way), the local peer with the
// group replies of a test, and the player's group fields. The panel's own behaviour is a spy that
// records the applications and the switches to the group list the tabs ask of it.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/NetMessageReceiver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"
#include "protocol/records/InterPlayer.h"
#include "tests/support/protocol/builders/SocialBuilders.h"
#include "tests/ui_manager/ManagerFixture.h"
#include "tools/devserver/DevServer.h"
#include "windows/players/GroupNameDialog.h"

namespace grouptest {

namespace so = testsupport::social;

class PanelSpy : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table) {
        MonoBehaviour::DescribeMessages(table);
        table.Add("Submit", &PanelSpy::Submit);
        table.Add("ShowResult", &PanelSpy::ShowResult);
    }
    void Submit(std::string name) { submits.push_back(std::move(name)); }
    void ShowResult() { ++results; }
    std::vector<std::string> submits;
    int results = 0;
};

// A member of a 0x3751 reply: name, level, merit, role (or first code), extra (or second code), time.
inline so::Member Person(const std::string& name, int16_t level, int16_t merit, int16_t role, int16_t extra, int32_t seconds = 0) {
    return so::Member{name, {level, merit, role, extra, 0}, {seconds, 0, 0, 0}};
}

class GroupTest : public uitest::ManagerTest {
protected:
    // The peer's replies, one frame per request opcode.
    virtual void Replies(devserver::Scenario&) {}

    void SetUp() override {
        devserver::DevServer::Options options;
        Replies(options.scenario);
        options.logRequests = false;
        game = std::make_unique<devserver::DevServer>(std::move(options));
        ASSERT_NE(game->Start(), 0);
        ASSERT_TRUE(JoinPeer(*game, live));
        SetPlayer("Hero", "Oak", 1000);
    }
    void TearDown() override {
        LeavePeer(*game, live);
    }

    void SetPlayer(const std::string& name, const std::string& group, int32_t role, int32_t level = 30) {
        auto player = live->Player.Get();
        player->Name = name;
        player->GroupName = group;
        player->GroupId = role;
        player->Level = level;
    }


    // Window 10 opened by its local event, with the spy on it and a view root for its tabs.
    bool OpenPanel() {
        Post(0x0600);
        if (!OpenWithin(10, 40)) return false;
        auto panel = manager->WindowObject(10);
        // The tabs are tested with the spy as their panel: the real panel and its first view go, and the
        // answer to that view's request lands before a tab is built.
        if (auto dialog = panel->GetComponent<GroupNameDialog>()) {
            if (dialog->ViewRoot) engine::Object::Destroy(dialog->ViewRoot.get());
            engine::Object::Destroy(dialog.get());
        }
        RunUntil([&] { return game->CountRequests(0x3700) + game->CountRequests(0x3710) > 0; });
        for (int i = 0; i < 20; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        spy = panel->AddComponent<PanelSpy>();
        viewRoot = engine::GameObject::Create("ViewRoot");
        viewRoot->transform()->SetParent(panel->transform(), false);
        return true;
    }
    // The tab's layout under the panel's view root.
    template <class View>
    engine::Ref<View> BuildTab(const std::string& layout) {
        std::string error;
        auto parsed = UILayout::Parse(uitest::ReadText(uitest::LayoutFolder() / (layout + ".json")), layout + ".json", &error);
        EXPECT_TRUE(parsed) << error;
        if (!parsed || !viewRoot) return {};
        auto view = parsed->Build(&error);
        EXPECT_TRUE(view) << error;
        if (!view) return {};
        view->transform()->SetParent(viewRoot->transform(), false);
        Step();
        return view->GetComponent<View>();
    }
    template <class View>
    engine::Ref<View> OpenTab(const std::string& layout) {
        if (!OpenPanel()) return {};
        return BuildTab<View>(layout);
    }

    size_t Requests(uint16_t opcode, const std::function<bool(const devserver::DecodedRequest&)>& match = {}) {
        size_t n = 0;
        for (const auto& r : game->Requests()) n += r.opcode == opcode && (!match || match(r));
        return n;
    }
    bool Noticed(std::string_view text) const {
        for (auto& p : manager->posted)
            if (p.kind == 0x0C02 && p.text == text) return true;
        return false;
    }

    std::unique_ptr<devserver::DevServer> game;
    std::shared_ptr<GameSession> live;
    engine::Ref<PanelSpy> spy;
    engine::Ref<engine::GameObject> viewRoot;
};

}  // namespace grouptest
