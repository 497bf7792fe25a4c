// Request operations as built (seen through the packet tap, no socket): every row of the table, the
// counters, the login texts, the movement guard and the requests that clear data first.
#include <gtest/gtest.h>

#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/Settings.h"
#include "platform/base/Timer.h"
#include "protocol/GameSession.h"
#include "protocol/MessageCallbackTable.h"
#include "protocol/PacketBuffer.h"
#include "protocol/RequestTable.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterEquipWindow.h"
#include "protocol/records/InterGoods.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "tests/support/dispatch/RequestCalls.h"
#include "tests/support/protocol/ExpectedTables.h"
#include "tests/support/protocol/SessionHarness.h"
#include "tools/devserver/RequestDecoder.h"

namespace {

using testsupport::Bytes;

// Calls a session's request operations without a connection and checks the bytes that come out.
// The fixture's packet tap copies each built packet into one vector, which the tests drain through
// Only() or index directly. One test walks an expected table and decodes each message with a small
// reader of its own; the others decode with the dev server's decoder or compare raw bytes. Some
// requests also change session state before they go out, so those tests fill the tables first and
// look at them afterwards.
class RequestOps : public ::testing::Test {
protected:
    RequestOps() : session(&clock, ScrambleKeys::Defaults()) {
        session.SetPacketTap([this](const PacketBuffer& packet) { sent.push_back(packet.Data()); });
    }
    // Settings live outside the fixture, so values set by one test would carry over into the next
    // without this reset.
    ~RequestOps() override { base::settings::ResetForTest(); }

    // Expects exactly one captured packet, then empties the list so that the next call counts from
    // zero. The expectation is not fatal: with no packet the caller gets empty bytes, so it must
    // check the size before indexing.
    Bytes Only() {
        EXPECT_EQ(sent.size(), 1u);
        Bytes last = sent.empty() ? Bytes{} : sent.back();
        sent.clear();
        return last;
    }

    // The session is given the clock's address at construction, and members are built in
    // declaration order, so the clock has to stay above it.
    base::ManualTimerService clock;
    GameSession session;
    std::vector<Bytes> sent;
};

// Reads a built request by the field list written out apart from the table that generates the builders.
struct WireReader {
    // A reference, not a copy: the message must outlive the reader.
    const Bytes& bytes;
    size_t at = 0;
    // Sticky: once a read runs short it stays set, so one check after the last field covers them
    // all.
    bool failed = false;

    // Reads four bytes, lowest first: 65 00 00 00 gives 101. A short read moves to the end instead
    // of consuming the leftover bytes, so later reads fail as well.
    uint32_t U32() {
        if (at + 4 > bytes.size()) {
            failed = true;
            at = bytes.size();
            return 0;
        }
        // The top byte is made unsigned before the shift, because a value of 0x80 or more moved up
        // 24 places would reach the sign bit of an int.
        const uint32_t v = bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (static_cast<uint32_t>(bytes[at + 3]) << 24);
        at += 4;
        return v;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    std::string Text() {
        std::string text;
        while (at < bytes.size() && bytes[at] != 0) text += static_cast<char>(bytes[at++]);
        if (at >= bytes.size()) failed = true;
        // Steps over the terminator. If there was none, the position ends one past the message, so
        // the length comparison in the caller fails too.
        ++at;
        return text;
    }
};

// Turns a row's field list into the spelling of the expected table, for example I32, Secret, I32
// into "i32 text i32". Secret and Text share one word because both are zero-terminated text on the
// wire. A request without fields gives an empty string.
std::string FieldWords(const RequestInfo& info) {
    std::string words;
    for (RequestField field : info.fields) {
        if (!words.empty()) words += ' ';
        switch (field) {
            case RequestField::I32: words += "i32"; break;
            case RequestField::U32: words += "u32"; break;
            case RequestField::Text:
            case RequestField::Secret: words += "text"; break;
            case RequestField::Entries: words += "entries"; break;
            case RequestField::Ints: words += "ints"; break;
        }
    }
    return words;
}

// Maps by name rather than by a cast, so the two enums need not list their values in the same
// order.
RequestBuild BuildOf(testsupport::expected::Build build) {
    switch (build) {
        case testsupport::expected::Build::Plain: return RequestBuild::Plain;
        case testsupport::expected::Build::Special: return RequestBuild::Special;
        case testsupport::expected::Build::Timer: return RequestBuild::Timer;
    }
    return RequestBuild::Special;
}

TEST_F(RequestOps, EveryOperationSendsTheProtocolsFieldsRowByRow) {
    const auto expected = testsupport::expected::Requests();
    // The fixed count catches a row dropped from both tables at once, which comparing their sizes
    // alone would let through.
    ASSERT_EQ(expected.size(), 152u);
    ASSERT_EQ(RequestTable::All().size(), expected.size());
    for (const auto& row : expected) {
        SCOPED_TRACE(row.operation);
        const RequestInfo* info = RequestTable::FindOperation(row.operation);
        ASSERT_NE(info, nullptr) << "no such operation";
        EXPECT_EQ(info->opcode, row.opcode);
        EXPECT_EQ(info->build, BuildOf(row.build));
        EXPECT_EQ(FieldWords(*info), row.fields);

        ASSERT_TRUE(testsupport::CallRequest(session, *info)) << "no caller for a table row";
        const Bytes message = Only();
        ASSERT_GE(message.size(), 2u);
        EXPECT_EQ(message[0] | (message[1] << 8), row.opcode) << "opcode";
        // Starts at 2 to skip the opcode.
        WireReader in{message, 2};
        std::istringstream words{std::string(row.fields)};
        // Counts fields, not bytes, and must match the position from which the sample arguments
        // are made. A list takes one index however many items it holds.
        size_t index = 0;
        for (std::string kind; words >> kind; ++index) {
            // Only Plain rows are compared with the sample arguments. Other rows are checked for
            // shape alone, since a request may put in values of its own, such as a sequence
            // number.
            const bool plain = row.build == testsupport::expected::Build::Plain;
            if (kind == "i32") {
                const int32_t v = in.I32();
                if (plain) {
                    EXPECT_EQ(v, testsupport::SampleInt(index)) << "field " << index;
                }
            } else if (kind == "u32") {
                const uint32_t v = in.U32();
                if (plain) {
                    EXPECT_EQ(v, testsupport::SampleUInt(index)) << "field " << index;
                }
            } else if (kind == "text") {
                const std::string v = in.Text();
                if (plain) {
                    EXPECT_EQ(v, testsupport::SampleText(index)) << "field " << index;
                }
            } else if (kind == "entries" || kind == "ints") {
                const int32_t count = in.I32();
                ASSERT_GE(count, 0);
                // An entry is three integers, so a count of 2 means six reads for "entries" and
                // two for "ints".
                for (int32_t i = 0; i < count * (kind == "entries" ? 3 : 1); ++i) in.I32();
            } else {
                ADD_FAILURE() << "unknown field kind " << kind;
            }
        }
        EXPECT_FALSE(in.failed) << "the message is shorter than its fields";
        // Together with the flag above this pins the exact length: missing bytes set the flag,
        // extra bytes leave the position short of the end.
        EXPECT_EQ(in.at, message.size()) << "the message is longer than its fields";
        // The local peer decodes it as the same request.
        EXPECT_TRUE(devserver::DecodeRequest(message).exact) << devserver::DecodeRequest(message).Describe();
    }
}

TEST_F(RequestOps, EmptyTextIsOneZeroByte) {
    session.SendChooseCharacterRequest("");
    // The opcode goes low byte first, then the terminator alone; no length is sent.
    EXPECT_EQ(Only(), (Bytes{0x30, 0x30, 0x00}));
}

// Move and move end draw on one counter, giving 1 and 2. Actions and uses each have their own, so
// both run 101, 102 here.
TEST_F(RequestOps, CountersStartAtOneAndAHundredAndOne) {
    session.SendMoveRequest(0, 0, 0);
    session.SendMoveEndRequest(0, 0, 0);
    session.SendActionRequest(5, 0, 0, 0, 0);
    session.SendActionRequest(0, 0, 0, 0, 0);
    session.SendUseRequest(0, 0);
    session.SendUseRequest(0, 0);
    ASSERT_EQ(sent.size(), 6u);
    auto field = [&](size_t message, size_t index) { return devserver::DecodeRequest(sent[message]).Number(index); };
    EXPECT_EQ(field(0, 4), 1);    // move: sequence last
    EXPECT_EQ(field(1, 0), 2);    // move end: sequence first
    EXPECT_EQ(field(2, 0), 5);    // action kind
    EXPECT_EQ(field(2, 4), 101);  // action sequence
    EXPECT_EQ(field(3, 0), 100);  // kind 0 goes out as 100
    EXPECT_EQ(field(3, 4), 102);
    EXPECT_EQ(field(4, 2), 101);  // use sequence
    EXPECT_EQ(field(5, 2), 102);
    // The counter holds the last number sent, not the next one to send.
    EXPECT_EQ(session.MoveSequence.load(), 2);
}

TEST_F(RequestOps, LoginLastValueFollowsTheAccountSettings) {
    // A null setting is left unset, which differs from setting it to an empty text.
    struct Case {
        const char* setting12;
        const char* setting11;
        const char* account;
        int32_t expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, "token", 0},  // absent settings never match
        {"alfa", "bravo", "token", 0},
        {"alfa", "bravo", "alfa", 12},
        {"alfa", "bravo", "bravo", 11},
        {"same", "same", "same", 11},  // the second comparison wins
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account);
        // Clears the previous row's settings; otherwise a row with null settings would still see
        // the older accounts.
        base::settings::ResetForTest();
        if (c.setting12) base::settings::SetForTest("protocol.login_account_12", c.setting12);
        if (c.setting11) base::settings::SetForTest("protocol.login_account_11", c.setting11);
        session.SendLoginRequest(101, c.account, 1999, 0);
        auto decoded = devserver::DecodeRequest(Only());
        EXPECT_EQ(decoded.Number(0), 101);
        EXPECT_EQ(decoded.Text(1), c.account);
        EXPECT_EQ(decoded.Number(2), 1999);
        EXPECT_EQ(decoded.Number(3), c.expected);
        EXPECT_EQ(session.GetAccountName(), c.account);
    }
}

TEST_F(RequestOps, EnterWorldKeepsTheCharacterName) {
    session.SendEnterWorldRequest("Hero");
    EXPECT_EQ(session.CharacterName.Get(), "Hero");
    EXPECT_EQ(devserver::DecodeRequest(Only()).Text(0), "Hero");
}

TEST_F(RequestOps, SecretsStayOutOfTheRequestLog) {
    session.SendLoginRequest(101, "s3cr3t-token", 1999, 0);
    const auto line = devserver::DecodeRequest(Only()).Describe();
    // Searches for the start of the account text, so a shortened copy in the line would be caught
    // as well.
    EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
    // Without this check an empty description would pass the one above.
    EXPECT_NE(line.find("SendLoginRequest"), std::string::npos);
}

TEST_F(RequestOps, ValueArrayCountBeyondTheArrayIsCut) {
    std::vector<Value> values{Value::Int32(4), Value::Int32(5)};
    // Asks for 9 values but hands over 2. The count on the wire has to be 2, or the receiver would
    // read past the items.
    session.SendValueArrayRequest(9, values);
    auto decoded = devserver::DecodeRequest(Only());
    EXPECT_TRUE(decoded.exact);
    EXPECT_EQ(decoded.Number(0), 2);
    EXPECT_EQ(decoded.fields[0].items, (std::vector<int32_t>{4, 5}));
}

TEST_F(RequestOps, PlayerKeyedRequestEmptiesThePlayersGoodsFirst) {
    auto player = session.GetPlayer();
    // The stored key 7 differs from the requested key 3, which shows that the whole table is
    // emptied and not just one entry.
    player->Goods.Set(7, std::make_shared<InterGoods>());
    session.SendPlayerKeyedRequest(3);
    EXPECT_TRUE(player->Goods.Empty());
    EXPECT_EQ(devserver::DecodeRequest(Only()).Number(0), 3);
}

TEST_F(RequestOps, CheckedTextClearsOwnerZeroAndTheMatchingCharacters) {
    auto owners = session.GetEquipWindowsByOwner();
    auto inner = std::make_shared<EquipWindowTable>();
    inner->Set(1, std::make_shared<InterEquipWindow>());
    owners->Set(0, inner);
    auto other = std::make_shared<EquipWindowTable>();
    other->Set(1, std::make_shared<InterEquipWindow>());
    owners->Set(5, other);

    auto map = session.MapInfo.Get();
    // Each character gets one row in ExtraTableA, so Empty() tells afterwards whether the request
    // cleared it.
    auto make = [&](uint32_t id, const char* name) {
        auto character = std::make_shared<InterCharacter>();
        character->Name = name;
        character->ExtraTableA.Set(1, std::make_shared<InterStatRecord>());
        map->CharactersById.Set(id, character);
        return character;
    };
    auto underZero = make(0, "Zed");
    auto named = make(8, "Ann");
    auto kept = make(9, "Bo");

    session.SendCheckedTextRequest("Ann");
    EXPECT_TRUE(owners->Contains(0)) << "the entry stays";
    // The inner table is emptied in place: this pointer and the one stored under owner 0 still
    // refer to the same object.
    EXPECT_TRUE(inner->Empty());
    EXPECT_FALSE(other->Empty());
    EXPECT_TRUE(underZero->ExtraTableA.Empty());
    EXPECT_TRUE(named->ExtraTableA.Empty());
    EXPECT_FALSE(kept->ExtraTableA.Empty());
    EXPECT_EQ(devserver::DecodeRequest(Only()).Text(0), "Ann");

    // A name that matches nobody still clears owner 0 and key 0, and sends.
    inner->Set(2, std::make_shared<InterEquipWindow>());
    // The first request emptied both tables, so they need new rows before a second clearing can be
    // seen.
    underZero->ExtraTableA.Set(2, std::make_shared<InterStatRecord>());
    session.SendCheckedTextRequest("Nobody");
    EXPECT_TRUE(inner->Empty());
    EXPECT_TRUE(underZero->ExtraTableA.Empty());
    EXPECT_FALSE(kept->ExtraTableA.Empty());
    EXPECT_EQ(sent.size(), 1u);
}

}  // namespace
