// The command windows at the local peer: the command scene's three levels from its opening request to
// the scene picture (the peer's content server serves the pictures into the temporary cache), the NPC
// function menu pushed by the peer and answered with its talk actions, and the command cell page's text.
#include <chrono>
#include <thread>

#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "scene/ActorObject.h"
#include "tests/cmdscene/CmdSceneFixture.h"
#include "tools/devserver/DevServer.h"
#include "windows/cmdscene/CommandCellPage.h"
#include "windows/cmdscene/CommandSceneCell.h"
#include "windows/cmdscene/NpcFunctionMenu.h"
#include "windows/cmdscene/ScenePictures.h"

namespace cmdscenetest {
namespace {

// Builds one 0x3402 message with its fields in the order value, panel, mode, text. The text is
// pasted into the JSON without escaping, so it must not hold quotes or backslashes. For the NPC
// menu the value is the character's id.
std::string PanelReply(int panel, int mode, const std::string& text, uint32_t value = 0) {
    return R"([ { "opcode": "0x3402", "fields": [ {"u32": )" + std::to_string(value) + R"(}, {"i32": )" + std::to_string(panel) +
           R"(}, {"i32": )" + std::to_string(mode) + R"(}, {"text": ")" + text + R"("} ] } ])";
}

// The peer's answers form a chain: the selected entry of one reply supplies the argument of the
// next request, from "win" to "hall" to "room1". A change to one reply's last field must be
// repeated in the key of the next.
class PeerFlowTest : public CmdSceneTest {
protected:
    PeerFlowTest() {
        // The pictures are served first because the strings returned here are built into the
        // replies below.
        hall = Serve("scenes/a/v1/hall.png", 0xB08040FF);
        hallLit = Serve("scenes/a/v1/hallon.png", 0xF0C060FF);
        room = Serve("scenes/b/v1/room.png", 0x5080B0FF);
        view = Serve("scenes/c/v1/view.png", 0x60A060FF);
        // Reply keys join the first and third text of a request, so "ow70 hall" answers window
        // command ow70 with argument hall. The push is not tied to an argument: it fires after the
        // fourth 0x3404.
        auto options = devserver::DevServer::Options::Quiet(
            R"({ "text_replies": { "ow70 win": )" + PanelReply(32, 100, hall + "_" + hallLit + "_1_hall;2") +
            R"(, "ow70 hall": )" + PanelReply(32, 0, room + "_1_room1*" + room + "_0_room2;2") +
            R"(, "ow70 room1": )" + PanelReply(32, 5, "2#" + view + "#1#go1#" + room + "#20#20#0?1#40#40") +
            R"(, "ow52 win": )" + PanelReply(46, 0, "1001_x2_-_Gather before the gate_The gate opens") +
            R"( }, "pushes": [ { "after": "0x3404", "count": 4, "messages": )" + PanelReply(3, 1, "Smith_0_Repairs?400", 4242) +
            R"( } ] })");
        game = std::make_unique<devserver::DevServer>(std::move(options));
        // The peer has to be running before the session joins it.
        EXPECT_NE(game->Start(), 0);
        EXPECT_TRUE(JoinPeer(*game, live));
        live->Player.Get()->Name = "Hero";
    }
    // The session leaves while the peer object still exists; members are destroyed only after this
    // body has run.
    ~PeerFlowTest() override { LeavePeer(*game, live); }
    // The opcode is tested first, so the matcher sees only requests of the kind it knows how to
    // read.
    size_t Requests(int32_t opcode, const std::function<bool(const devserver::DecodedRequest&)>& match) {
        size_t n = 0;
        for (const auto& r : game->Requests()) n += r.opcode == opcode && match(r);
        return n;
    }
    std::string hall, hallLit, room, view;
    std::unique_ptr<devserver::DevServer> game;
    std::shared_ptr<GameSession> live;
};

TEST_F(PeerFlowTest, TheCommandSceneWalksItsThreeLevelsAndTheMenuAnswersThePeer) {
    Post(0x3510);
    ASSERT_TRUE(RunUntil([&] { return manager->WindowExists(70); }));
    auto scene = manager->WindowObject(70)->GetComponent<CommandSceneWindow>();
    // One child under the scene root means that all three replies have been handled, since the
    // last one describes a single cell. On a timeout the message names the argument of the last
    // request, which shows the level where the chain stopped.
    ASSERT_TRUE(RunUntil([&] { return scene->SceneRoot->childCount() == 1; })) << "strip, list and scene came in turn; last: " << (game->Requests().empty() ? std::string() : game->Requests().back().Text(2));
    // The second text must be empty as well. The returned matcher keeps plain pointers, which is
    // fine for the string literals passed in.
    auto text = [](const char* a, const char* c) { return [=](const devserver::DecodedRequest& r) { return r.Text(0) == a && r.Text(1).empty() && r.Text(2) == c; }; };
    EXPECT_EQ(Requests(0x3404, text("ow70", "win")), 1u);
    EXPECT_EQ(Requests(0x3404, text("ow70", "hall")), 1u) << "the selected strip cell asked for its list";
    EXPECT_EQ(Requests(0x3404, text("ow70", "room1")), 1u) << "the selected row asked for its scene";
    EXPECT_EQ(scene->SelectedA, 0);
    EXPECT_EQ(scene->SelectedB, 0);

    auto cell = scene->SceneRoot->GetChild(0)->gameObject()->GetComponent<CommandSceneCell>();
    ASSERT_TRUE(RunUntil([&] { return cell->Picture->mainTexture() && !scene->Spinner->activeSelf(); })) << "the scene picture ends the loading";
    // The cache keeps a flat folder: the slashes of the served path become "~" in the file name.
    ASSERT_TRUE(RunUntil([&] { return std::filesystem::exists(CacheFolder() / "scenes~c~v1~view.png"); })) << "kept in the temporary cache";
    EXPECT_EQ(content.CountRequests("scenes/c/v1/view.png"), 1u);
    // The peer's menu for character 4242 arrives after the fourth text command: the character stands by the hero.
    WorldState::Registry = std::make_shared<EntityRegistry>();
    auto actor = [](uint32_t id) {
        auto object = engine::GameObject::Create("Actor");
        object->SetActive(false);
        auto a = object->AddComponent<ActorObject>();
        a->Id = id;
        WorldState::Registry->Add(a.get());
        return a;
    };
    auto npc = actor(4242);
    auto hero = actor(1);
    WorldState::Hero = hero.get();
    // Registry, hero and talk id must all be set before the click. The click sends the fourth
    // 0x3404, after win, hall and room1, and so sets off the menu's push; without a character the
    // menu would close again.
    tasks->talkId = 4242;
    cell->OnClick();
    ASSERT_TRUE(RunUntil([&] { return Requests(0x3404, text("ow70", "go1")) == 1; })) << "the scene cell's argument reaches the peer";

    ASSERT_TRUE(RunUntil([&] { return manager->WindowExists(16); })) << "panel 3 opens the menu";
    auto menu = manager->WindowObject(16)->GetComponent<NpcFunctionMenu>();
    // The window can exist before its text has reached it, so the test waits for the id as well
    // before pressing anything.
    ASSERT_TRUE(RunUntil([&] { return menu->EntityId == 4242u; }));
    menu->SendOption(0);
    menu->Toggle();
    auto talk = [](const char* option) { return [=](const devserver::DecodedRequest& r) { return r.Number(0) == 4242 && r.Text(1) == option; }; };
    // The pushed flag word is 400, so the toggle is on and a press sends the option that turns it
    // off.
    ASSERT_TRUE(RunUntil([&] { return Requests(0x3400, talk("npc_shop")) == 1 && Requests(0x3400, talk("npc_auto_off")) == 1; }));
    // Both statics are cleared before the local actor references go out of scope, so no pointer to
    // them is left behind.
    WorldState::Hero = nullptr;
    WorldState::Registry = nullptr;
}

TEST_F(PeerFlowTest, TheCommandCellPageShowsThePeersText) {
    // The item id matches the first field of the peer's reply for this page.
    AddGoods(1001, 11, 2, "Stone");
    // 120 seconds make the "02" expected in the minutes label below.
    manager->CornerRetry.value = 120;
    Post(0x3523, Value::Int32(120));
    ASSERT_TRUE(RunUntil([&] { return manager->WindowExists(52); }));
    auto page = manager->WindowObject(52)->GetComponent<CommandCellPage>();
    // The reply's last field lands in label A and the one before it in label B, the reverse of
    // their order in the text. Waiting for A shows that the reply was applied, so the other labels
    // can be checked at once.
    ASSERT_TRUE(RunUntil([&] { return page->TextLabelA->text() == "The gate opens"; }));
    EXPECT_EQ(page->TextLabelB->text(), "Gather before the gate");
    EXPECT_EQ(page->MinutesLabel->text(), "02");
    page->SendCommand();
    ASSERT_TRUE(RunUntil([&] { return Requests(0x3404, [](auto& r) { return r.Text(0) == "ow52" && r.Text(2) == "claim"; }) == 1; }));
}

}  // namespace
}  // namespace cmdscenetest
