// The login family, heartbeat reply, account text and chat lines, fed from memory.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/base/Timer.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/PacketBuffer.h"
#include "protocol/PayloadKeys.h"
#include "protocol/ValueList.h"
#include "protocol/messages/InlineMessages.h"
#include "protocol/records/InterCharacterSummary.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/StaticTextTable.h"
#include "tests/support/protocol/SessionHarness.h"

namespace {

using testsupport::Bytes;
using testsupport::MessageWriter;

class LoginMessages : public ::testing::Test {
protected:
    LoginMessages() : session(&clock, ScrambleKeys::Defaults()) {
        for (auto name : {"ErrorText", "Message3001", "Message3003", "Message3011", "Message3041", "Message3F27",
                          "Message3102", "Message3112", "Message3122", "Message3152", "Message3F50"}) {
            events.Watch(name);
        }
        // Records what the handlers send, with the number of events raised before it.
        session.SetPacketTap([this](const PacketBuffer& packet) {
            sent.push_back(packet.Data());
            eventsBeforeSend.push_back(events.Count("Message3041"));
        });
    }

    void Receive(const Bytes& body) {
        source.Push(server.Frame(body));
        ASSERT_TRUE(session.ReceiveFrom(source));
        ASSERT_EQ(events.Count("ErrorText"), 0u) << "a handler read too much or too little";
    }

    base::ManualTimerService clock;
    GameSession session;
    testsupport::ServerFraming server;
    testsupport::MemorySource source;
    testsupport::EventRecorder events;
    std::vector<Bytes> sent;
    std::vector<size_t> eventsBeforeSend;
};

TEST_F(LoginMessages, EnterWorldAcceptedRestartsTheClockAndSendsOneBeatBeforeTheEvent) {
    session.MissedBeats = 4;
    clock.Advance(5000);
    Receive(MessageWriter(0x3041).I32(100).End());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (Bytes{0x10, 0x3B}));
    EXPECT_EQ(eventsBeforeSend[0], 0u) << "the beat goes out before the event";
    EXPECT_EQ(session.MissedBeats.load(), 5);
    EXPECT_EQ(session.ElapsedMilliseconds(), 0u);
    clock.Advance(250);
    EXPECT_EQ(session.ElapsedMilliseconds(), 250u);
    EXPECT_EQ(events.Payloads("Message3041")[0].AsInt32(), 100);
}

TEST_F(LoginMessages, EnterWorldRefusedOnlyRaisesItsResult) {
    Receive(MessageWriter(0x3041).I32(99).End());
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(session.MissedBeats.load(), 0);
    EXPECT_EQ(events.Payloads("Message3041")[0].AsInt32(), 99);
}

TEST_F(LoginMessages, HeartbeatReplyClearsTheMissedCount) {
    session.MissedBeats = 17;
    Receive(MessageWriter(0x3B11).End());
    EXPECT_EQ(session.MissedBeats.load(), 0);
}

TEST_F(LoginMessages, CharacterListIsReplacedWhole) {
    Receive(MessageWriter(0x3011).I32(9).I32(2).I32(1).I32(2).I32(3).I32(4).Str("Ann").I32(5).I32(6).I32(7).I32(8).Str("Bo").End());
    auto list = session.GetCharacterList();
    {
        std::lock_guard lock(list->Monitor());
        ASSERT_EQ(list->Items.size(), 2u);
        EXPECT_EQ(list->Items[0]->Name.Get(), "Ann");
        EXPECT_EQ(list->Items[0]->Value1.Get(), 1);
        EXPECT_EQ(list->Items[0]->Value4.Get(), 4);
        EXPECT_EQ(list->Items[1]->Name.Get(), "Bo");
        EXPECT_EQ(list->Items[1]->Value3.Get(), 7);
    }
    Receive(MessageWriter(0x3011).I32(0).I32(0).End());
    EXPECT_TRUE(list->Items.empty());
    auto counts = events.Payloads("Message3011");
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0].AsInt32(), 2);
    EXPECT_EQ(counts[1].AsInt32(), 0);
}

TEST_F(LoginMessages, HostileCharacterCountStopsAtTheEndOfTheFrameAndChangesNothing) {
    source.Push(server.Frame(MessageWriter(0x3011).I32(0).I32(1).I32(1).I32(2).I32(3).I32(4).Str("Ann").End()));
    ASSERT_TRUE(session.ReceiveFrom(source));
    ASSERT_EQ(session.GetCharacterList()->Items.size(), 1u);
    source.Push(server.Frame(MessageWriter(0x3011).I32(0).I32(0x7FFFFFFF).I32(1).I32(2).I32(3).I32(4).Str("Bo").End()));
    ASSERT_TRUE(session.ReceiveFrom(source));
    EXPECT_EQ(events.Count("Message3011"), 1u) << "only the whole list is announced";
    EXPECT_EQ(events.Count("ErrorText"), 1u) << "the marker was read as an entry";
    ASSERT_EQ(session.GetCharacterList()->Items.size(), 1u);
    EXPECT_EQ(session.GetCharacterList()->Items[0]->Name.Get(), "Ann");
}

TEST_F(LoginMessages, PlayerRecordFillsThePlayerAndJoinsTheCharacterTableOnce) {
    auto message = [](int32_t level) {
        MessageWriter w(0x3003);
        w.Str("Hero").U32(77).I32(10).I32(20).I32(3);  // name, id, cell, direction
        for (int i = 6; i <= 9; ++i) w.I32(i);
        w.U32(4000000000u).I32(level);
        for (int i = 12; i <= 16; ++i) w.I32(i);
        w.I32(101).I32(5);  // class code and extra
        for (int i = 19; i <= 27; ++i) w.I32(i);
        return w.End();
    };
    Receive(message(30));
    auto player = session.GetPlayer();
    EXPECT_EQ(player->Name.Get(), "Hero");
    EXPECT_EQ(player->Id.Get(), 77u);
    EXPECT_EQ(player->CellY.Get(), 20);
    EXPECT_EQ(player->BarCCurrent.Get(), 4000000000u);
    EXPECT_EQ(player->Level.Get(), 30);
    EXPECT_EQ(player->ClassCode.Get(), 101);
    EXPECT_EQ(player->ClassExtra.Get(), 5);
    EXPECT_EQ(player->Value33.Get(), 26);
    EXPECT_EQ(player->Value167.Get(), 27);
    EXPECT_EQ(player->Kind.Get(), 999);
    EXPECT_EQ(session.CharacterName.Get(), "Hero");

    // A second copy under the same id leaves the table's entry as it is.
    auto map = session.MapInfo.Get();
    auto stranger = std::make_shared<InterCharacter>();
    {
        std::lock_guard lock(map->Monitor());
        map->CharactersByKey.Set("77", stranger);
    }
    Receive(message(31));
    std::lock_guard lock(map->Monitor());
    EXPECT_EQ(map->CharactersByKey.Size(), 1u);
    EXPECT_EQ(map->CharactersByKey.Get("77"), stranger);
    EXPECT_EQ(events.Count("Message3003"), 2u);
}

TEST_F(LoginMessages, AccountTextReplacesTheAccountName) {
    Receive(MessageWriter(0x3F27).Str("acct-9").End());
    EXPECT_EQ(session.GetAccountName(), "acct-9");
    ASSERT_EQ(events.Count("Message3F27"), 1u);
    EXPECT_TRUE(events.Payloads("Message3F27")[0].IsNull());
}

TEST_F(LoginMessages, ChatLinesCarryTheirRoleKeysAndLabel) {
    struct Case {
        uint16_t opcode;
        const char* event;
        StaticText label;
        bool withId;
    };
    const Case cases[] = {{0x3102, "Message3102", StaticText::ChatLabel3102, true},
                          {0x3112, "Message3112", StaticText::ChatLabel3112, true},
                          {0x3122, "Message3122", StaticText::ChatLabel3122, false},
                          {0x3152, "Message3152", StaticText::ChatLabel3152, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        MessageWriter w(c.opcode);
        if (c.withId) w.U32(3000000000u);
        Receive(w.Str("Ann").Str("hello").End());
        auto table = events.Payloads(c.event).at(0).AsTable();
        ASSERT_TRUE(table);
        EXPECT_EQ(table->Size(), c.withId ? 4u : 3u);
        if (c.withId) {
            EXPECT_TRUE(table->Get(PayloadKey::CharacterId).IsUInt32());
            EXPECT_EQ(table->GetUInt32(PayloadKey::CharacterId), 3000000000u);
        }
        EXPECT_EQ(table->GetText(PayloadKey::Name), "Ann");
        EXPECT_EQ(table->GetText(PayloadKey::Text), "hello");
        EXPECT_EQ(table->GetText(PayloadKey::Kind), StaticTextTable::Text(c.label));
    }
    Receive(MessageWriter(0x3F50).U32(5).I32(-1).Str("Bo").Str("horn").I32(42).End());
    auto horn = events.Payloads("Message3F50").at(0).AsTable();
    EXPECT_EQ(horn->GetInt32(PayloadKey::ChatValue1), -1);
    EXPECT_EQ(horn->GetInt32(PayloadKey::ChatValue2), 42);
    EXPECT_EQ(horn->GetText(PayloadKey::Kind), StaticTextTable::Text(StaticText::ChatLabel3F50));
    auto keys = horn->Keys();
    ASSERT_EQ(keys.size(), 6u);
    EXPECT_EQ(keys[1].AsText(), PayloadKey::ChatValue1) << "filled in field order";
    EXPECT_EQ(session.GetChatHistory()->Size(), 5u);
}

TEST_F(LoginMessages, ChatHistoryKeepsTheNewestThousand) {
    Bytes body;
    for (int i = 0; i < 1001; ++i) {
        auto message = MessageWriter(0x3122).Str("n").Str(std::to_string(i)).End();
        body.insert(body.end(), message.Body().begin(), message.Body().end());
        if (body.size() > 20000) {
            Receive(body);
            body.clear();
        }
    }
    if (!body.empty()) Receive(body);
    auto history = session.GetChatHistory();
    ASSERT_EQ(history->Size(), InlineMessages::ChatHistoryLimit);
    EXPECT_EQ(history->At(0).AsTable()->GetText(PayloadKey::Text), "1");
    EXPECT_EQ(history->At(999).AsTable()->GetText(PayloadKey::Text), "1000");
    EXPECT_EQ(events.Count("Message3122"), 1001u);
}

}  // namespace
