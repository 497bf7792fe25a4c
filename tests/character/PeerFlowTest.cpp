// The character window opened the player's way (local event 0x0300) against the local peer: its start
// asks for the 56 rank definitions and sends its opening command, the peer's texts fill the section and
// the rank table, and the buttons' commands arrive at the peer.
#include <chrono>
#include <thread>

#include "core/NetMessageReceiver.h"
#include "tests/character/CharacterFixture.h"
#include "tools/devserver/DevServer.h"
#include "windows/widgets/CharacterTexts.h"

namespace charactertest {
namespace {

namespace ct = character_texts;

// Runs the character window against a local server in the same process, which answers from this
// scenario. The fixture starts the server and joins a session to it, and leaves it again in its
// destructor. Posting the open event makes the window send its requests; the replies travel back
// through the session into the window's fields. Since both directions take time, the test steps
// with RunUntil until the server's request list or the window shows the expected state.
constexpr const char* Scenario = R"({
  "text_replies": {
    "charview rnk": [
      { "opcode": "0x3402", "fields": [ {"u32": 0}, {"i32": 48}, {"i32": 0}, {"text": "42_50_200_0_7_3725_1_2_3#x=1_2_3_4_5_6_7?"} ] },
      { "opcode": "0x3402", "fields": [ {"u32": 0}, {"i32": 20}, {"i32": 0}, {"text": "1000#5;2000#10_Crystal:5:7?"} ] } ],
    "charactersheet uplift": [
      { "opcode": "0x3402", "fields": [ {"u32": 0}, {"i32": 48}, {"i32": 1}, {"text": "Spend 50 stones?a_up3#z"} ] } ]
  },
  "goods": [ {"id": 80001, "name": "Rank1", "icon": 80001, "quality": 2} ]
})";

devserver::DevServer::Options PeerOptions() { return devserver::DevServer::Options::Quiet(Scenario); }

class PeerFlowTest : public CharacterTest {
protected:
    PeerFlowTest() : game(PeerOptions()) {
        // A fatal assertion cannot be used in a constructor, so a failed start or join is recorded
        // and the test body still runs.
        EXPECT_NE(game.Start(), 0);
        EXPECT_TRUE(JoinPeer(game, live));
    }
    ~PeerFlowTest() override {
        // Leaving has to happen here, while the server, the session and the base fixture still
        // exist; members and base are destroyed after this body.
        LeavePeer(game, live);
    }
    size_t TextCommands(std::string_view command, std::string_view argument) {
        size_t n = 0;
        // Each comparison adds 0 or 1. The command stands in text 0 and its argument in text 2,
        // and text 1 has to be empty.
        for (const auto& r : game.Requests()) n += r.opcode == 0x3404 && r.Text(0) == command && r.Text(1).empty() && r.Text(2) == argument;
        return n;
    }
    size_t Definitions() {
        size_t n = 0;
        // The bounds are inclusive, which makes 56 ids. Requests are counted, not distinct ids, so
        // a repeated one would raise the count.
        for (const auto& r : game.Requests()) n += r.opcode == 0x3690 && r.Number(0) >= 80001 && r.Number(0) <= 80056;
        return n;
    }
    // Declared before the session so that it is destroyed after the fixture's reference to it.
    devserver::DevServer game;
    std::shared_ptr<GameSession> live;
};

TEST_F(PeerFlowTest, OpeningTheWindowFetchesTheRanksAndSendsItsOpeningCommand) {
    Post(0x0300);
    ASSERT_TRUE(RunUntil([&] { return manager->WindowExists(1); })) << "window 1 opens";
    auto shown = manager->WindowObject(1)->GetComponent<CharacterWindow>();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(RunUntil([&] { return Definitions() == 56 && TextCommands(ct::OpenWord, ct::OpenArgument) == 1; }));
    ASSERT_TRUE(RunUntil([&] { return shown->RemainingSeconds == 3725 && !shown->BonusTable.empty(); })) << "the peer's texts arrived";
    // The second record of the rank text, "2000#10_Crystal:5:7", belongs to id 80002, and the
    // number before its '#' is the required amount.
    EXPECT_EQ(shown->BonusTable[80002][std::string(ct::RequiredKey)], 2000);
    EXPECT_EQ(shown->ExpLabel->text(), "50" + std::string(ct::ExpSeparator) + "200");
    ASSERT_TRUE(RunUntil([&] {
        auto templates = live->GetGoodsTemplates();
        // The lock lasts for one poll and is released before the next frames run.
        std::lock_guard lock(templates->Monitor());
        return templates->Contains(80001);
    })) << "the definition the peer knows arrived";

    shown->OnCommandButtonA();
    ASSERT_TRUE(RunUntil([&] { return shown->ConfirmPanel->activeSelf(); })) << "the peer's answer opens the confirm panel";
    // No wait is needed: the panel opened on the peer's answer, so the command had already
    // arrived.
    EXPECT_EQ(TextCommands(ct::SectionWord, ct::ArgumentA), 1u);
    shown->OnConfirm();
    // The answer "Spend 50 stones?a_up3#z" carries the argument between '_' and '#', which
    // confirming sends back.
    ASSERT_TRUE(RunUntil([&] { return TextCommands(ct::SectionWord, "up3") == 1; }));
    shown->OnCommandButtonE();
    ASSERT_TRUE(RunUntil([&] { return TextCommands(ct::OpenWord, ct::ArgumentE) == 1; }));
}

}  // namespace
}  // namespace charactertest
