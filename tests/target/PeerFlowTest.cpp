// Against the local peer: a target chosen by the server (0x0F00) makes the panel ask about the name
// (0x3290 at the peer); the panel's own inspect window asks again for its player, and the peer's answer
// (0x3291, queue kind 0x0E00) fills it; an accepted request reaches the peer as 0x3510.
#include "platform/ui/UILabel.h"
#include "tests/target/TargetFixture.h"
#include "tools/devserver/DevServer.h"
#include "windows/target/PlayerInspectWindow.h"
#include "windows/target/TargetPanel.h"

namespace targettest {
namespace {

// The peer's answer about "Rowan": id 950, no group, then the 25 values of the snapshot in wire order
// (the sixth is the rank, the last two the level and the shown value).
devserver::DevServer::Options PeerOptions() {
    std::string values;
    for (int i = 0; i < 25; ++i) {
        int v = 0;
        if (i == 0) v = 200;       // appearance
        if (i == 1) v = 150000;    // first balance
        if (i == 2) v = 4;         // marked value
        if (i == 4) v = 100;       // profession
        if (i == 5) v = 3;         // rank
        if (i == 23) v = 52;       // level
        if (i == 24) v = 9000;     // shown value
        values += ", {\"i32\": " + std::to_string(v) + "}";
    }
    const std::string scenario = "{\"replies\": {\"0x3290\": [{\"opcode\": \"0x3291\", \"fields\": [{\"u32\": 950}, "
                                 "{\"text\": \"Rowan\"}, {\"text\": \"\"}, {\"i32\": 0}, {\"text\": \"\"}" + values + "]}]}}";
    return devserver::DevServer::Options::Quiet(scenario);
}

class PeerFlowTest : public TargetTest {
protected:
    PeerFlowTest() : game(PeerOptions()) {
        EXPECT_NE(game.Start(), 0);
        EXPECT_TRUE(JoinPeer(game, live));
        UseSession(live);
        object = Build("TargetPanel", root->transform());
        panel = object->GetComponent<TargetPanel>();
        panel->Manager = engine::Ref<MainUiManager>(manager.get());
        manager->TargetPanelObject = object;
        hero = MakeHero(5, 5);
    }
    ~PeerFlowTest() override { LeavePeer(game, live); }
    int AtPeer(uint16_t opcode, const std::string& text) {
        int n = 0;
        for (const auto& r : game.Requests()) n += r.opcode == opcode && r.Text(0) == text;
        return n;
    }
    devserver::DevServer game;
    std::shared_ptr<GameSession> live;
    engine::Ref<engine::GameObject> object;
    engine::Ref<TargetPanel> panel;
    engine::Ref<PlayerActor> hero;
};

TEST_F(PeerFlowTest, TheServersAnswerFillsThePanelsInspectWindow) {
    auto rowan = MakeActor(950, DisplayPixesObject::OtherPlayerKind, "Rowan", 6, 5);
    hero->SelectedTarget = engine::Ref<DisplayPixesObject>(rowan.get());
    Post(0x0F00, Value::UInt32(950));
    ASSERT_TRUE(RunUntil([&] { return AtPeer(0x3290, "Rowan") == 1; }));

    panel->OpenInspectWindow("Rowan");
    ASSERT_TRUE(panel->InspectWindow);
    ASSERT_TRUE(RunUntil([&] { return AtPeer(0x3290, "Rowan") == 2 && panel->InspectWindow->ViewedId == 950; }));
    PlayerInspectWindow& window = *panel->InspectWindow;
    EXPECT_EQ(window.NameLabel->text(), "Rowan");
    EXPECT_EQ(window.LevelLabel->text(), "52");
    EXPECT_EQ(window.FramedLabel->text(), "(4x)");
    EXPECT_EQ(window.NumberLabel->text(), "9000");
    EXPECT_EQ(window.RankLabel->text(), "Yeoman");  // title grade 3 by its name
    ASSERT_EQ(window.Badges.size(), 2u);  // the rank, and a balance of 150000
    panel->CloseInspectWindow();
    Step();
    EXPECT_FALSE(panel->InspectObject);

    panel->OnTargetEvent("Rowan");
    panel->AcceptRequest();
    EXPECT_TRUE(RunUntil([&] { return AtPeer(0x3510, "Rowan") == 1; }));
}

}  // namespace
}  // namespace targettest
