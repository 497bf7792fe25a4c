// Requests on the wire: a session connected to a loopback server, each message read back by the
// server's side of the frame format and compared with its expected bytes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/base/Timer.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterEquipWindow.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterStatRecord.h"
#include "tests/support/protocol/SessionHarness.h"

namespace {

using testsupport::Bytes;

// Drives one connected session against a loopback server and compares whole messages, opcode
// included, with bytes written by hand. Setup connects, accepts, waits for the connected event and
// then starts the session clock, so times in the messages count from there. The table test sends
// its cases in order through the same session, so sequence numbers and the manual clock carry over
// from case to case. Two further tests cover the tables emptied by a request and the timer that
// follows movement.
Bytes Hex(std::string_view text) {
    Bytes out;
    std::string digits;
    for (char ch : text) {
        if (ch == ' ') continue;
        digits.push_back(ch);
        // Two digits make one byte and spaces only group them, so "0030" is the bytes 00 30, which
        // is opcode 0x3000. A single digit left at the end is dropped.
        if (digits.size() == 2) {
            out.push_back(static_cast<uint8_t>(std::stoul(digits, nullptr, 16)));
            digits.clear();
        }
    }
    return out;
}

// Builds a message of one zero-terminated text: 0x3140 becomes 40 31, then the characters, then
// 00. A second text has to be appended by the caller.
Bytes Opcode(uint16_t opcode, const std::string& text) {
    Bytes out{static_cast<uint8_t>(opcode), static_cast<uint8_t>(opcode >> 8)};
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
    return out;
}

std::string Repeat(char ch, size_t n) { return std::string(n, ch); }

class RequestGolden : public ::testing::Test {
protected:
    void SetUp() override {
        // Watched before connecting, so that an event raised early is still counted.
        events.Watch("Connected");
        events.Watch("MoveTimerElapsed");
        session = std::make_unique<GameSession>(&clock, ScrambleKeys::Defaults());
        session->Connect("127.0.0.1", server.Port());
        ASSERT_TRUE(server.Accept());
        ASSERT_TRUE(events.WaitFor("Connected"));
        session->StartClock();
    }

    base::ManualTimerService clock;
    testsupport::LoopbackServer server;
    testsupport::EventRecorder events;
    // Declared last and therefore destroyed first, while the clock it points to and the server
    // still exist.
    std::unique_ptr<GameSession> session;
};

TEST_F(RequestGolden, TableOfRequests) {
    // Separates units from bytes in the chat limits: 510 letters plus this character are 511 units
    // but 513 bytes, and pass whole. With 511 letters it is the 512th unit and is dropped.
    const std::string euro = "\xE2\x82\xAC";     // one UTF-16 unit, three bytes
    // Tests a cut inside a pair: after 255 letters the 256-unit limit falls between its two
    // halves, so the whole character goes and 255 letters remain.
    const std::string smile = "\xF0\x9F\x98\x80";  // two UTF-16 units, four bytes
    struct Case {
        const char* what;
        // Runs when the loop reaches the case, not when the table is built, so the clock advances
        // in step: 1234 for the first move, then 1250 after 16 more.
        std::function<void(GameSession&)> send;
        Bytes expected;
    };
    // Order matters. The three movement cases expect sequence numbers 1, 2 and 3, and later cases
    // reuse clock 1250 (e2 04), so a case moved or inserted here can change the bytes of those
    // after it.
    const Case cases[] = {
        {"login", [](GameSession& s) { s.SendLoginRequest(101, "tok", 1999, 0); },
         Hex("0030 65000000 746f6b00 cf070000 00000000")},
        {"move at clock 1234", [&](GameSession& s) { clock.Advance(1234); s.SendMoveRequest(3, 10, 20); },
         Hex("0032 14000000 0a000000 d2040000 03000000 01000000")},
        {"move start", [&](GameSession& s) { clock.Advance(16); s.SendMoveStartRequest(4, 11, 21); },
         Hex("c534 15000000 0b000000 e2040000 04000000 02000000")},
        {"move end", [&](GameSession& s) { s.SendMoveEndRequest(5, 12, 22); },
         Hex("1032 03000000 05000000 16000000 0c000000 e2040000")},
        {"action kind 0", [](GameSession& s) { s.SendActionRequest(0, 2, 3, 0xFFFFFFFEu, -1); },
         Hex("5032 64000000 02000000 03000000 feffffff 65000000 e2040000 ffffffff")},
        {"use", [](GameSession& s) { s.SendUseRequest(7, 8); }, Hex("0036 07000000 08000000 65000000")},
        {"goods command", [](GameSession& s) { s.SendGoodsCommand(9, "go"); }, Hex("9036 09000000 676f00 00000000")},
        {"chat of 511 units is whole", [&](GameSession& s) { s.SendChatChannel1(Repeat('a', 510) + euro); },
         Opcode(0x3140, Repeat('a', 510) + euro)},
        {"chat of 512 units loses the character at the cut",
         [&](GameSession& s) { s.SendChatChannel2(Repeat('a', 511) + euro); }, Opcode(0x3130, Repeat('a', 511))},
        {"private chat cuts the message only",
         [&](GameSession& s) { s.SendChatPrivate(Repeat('n', 600), Repeat('b', 600)); },
         [&] {
             // The name keeps all 600 characters while the message is cut from 600 to 511; each
             // has its own terminator.
             Bytes b = Opcode(0x3110, Repeat('n', 600));
             const std::string cut = Repeat('b', 511);
             b.insert(b.end(), cut.begin(), cut.end());
             b.push_back(0);
             return b;
         }()},
        {"channel 5 at 256 keeps a three-byte character",
         [&](GameSession& s) { s.SendChatChannel5(Repeat('a', 255) + euro + "z"); },
         Opcode(0x3150, Repeat('a', 255) + euro)},
        {"channel 5 never splits a pair", [&](GameSession& s) { s.SendChatChannel5(Repeat('a', 255) + smile); },
         Opcode(0x3150, Repeat('a', 255))},
        {"checked text", [](GameSession& s) { s.SendCheckedTextRequest("Ann"); }, Hex("9032 416e6e00")},
        {"no payload", [](GameSession& s) { s.SendListQuery(); }, Hex("3033")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.send(*session);
        auto message = server.NextMessage();
        // Stops at the first missing message, since the cases after it would otherwise be compared
        // with the wrong bytes.
        ASSERT_TRUE(message);
        EXPECT_EQ(*message, c.expected);
    }
}

TEST_F(RequestGolden, CheckedTextClearsBeforeItIsSent) {
    auto inner = std::make_shared<EquipWindowTable>();
    inner->Set(1, std::make_shared<InterEquipWindow>());
    session->GetEquipWindowsByOwner()->Set(0, inner);
    auto character = std::make_shared<InterCharacter>();
    character->Name = "Ann";
    character->ExtraTableA.Set(1, std::make_shared<InterStatRecord>());
    // Stored under 42, not 0, so this character can only be reached through its name.
    session->MapInfo.Get()->CharactersById.Set(42, character);
    session->SendCheckedTextRequest("Ann");
    auto message = server.NextMessage();
    ASSERT_TRUE(message);
    EXPECT_EQ(*message, Hex("9032 416e6e00"));
    EXPECT_TRUE(inner->Empty());
    EXPECT_TRUE(character->ExtraTableA.Empty());
}

TEST_F(RequestGolden, MovementGuardFiresOnceTwoSecondsAfterTheLastMove) {
    session->SendMoveRequest(1, 1, 1);
    clock.Advance(500);
    session->SendMoveStartRequest(1, 2, 1);
    clock.Advance(500);
    session->SendMoveEndRequest(1, 3, 1);
    // The moves fall at 0, 500 and 1000 ms, so this reaches 2999. A wait counted from the first
    // move would have ended at 2000; each movement request has to restart it.
    clock.Advance(1999);
    EXPECT_EQ(events.Count("MoveTimerElapsed"), 0u);
    clock.Advance(1);
    EXPECT_EQ(events.Count("MoveTimerElapsed"), 1u);
    // Shows that the timer does not repeat on its own.
    clock.Advance(10000);
    EXPECT_EQ(events.Count("MoveTimerElapsed"), 1u);
    // Only the three movement requests reached the server; the timer raises an event but sends
    // nothing.
    EXPECT_EQ(server.TakeArrived().size(), 3u);
}

}  // namespace
