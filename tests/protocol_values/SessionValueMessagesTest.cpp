// Session value messages through the receive path: the session's fields, lists and events.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/ValueList.h"
#include "protocol/records/InterPlayer.h"
#include "tests/protocol_values/ValueMessagesFixture.h"
#include "tests/support/protocol/builders/ValueBuilders.h"

namespace {

using namespace testsupport;

// Sends each session value message through the receive path and compares the session's fields,
// texts and lists with what was sent. Most inputs use distinct or ascending numbers, so a value
// stored in the wrong slot shows up. Events are checked along with the stored state: whether one
// is raised and what it carries, which may be nothing, a text, a table or the very list the
// session stores. This helper and Range turn arrays of loadable values and expected runs into
// plain vectors.
template <size_t N>
std::vector<int32_t> Load(const std::array<GameSession::Int, N>& values) {
    std::vector<int32_t> out;
    // The values are loaded one at a time, so the result is a consistent picture only while no
    // message is being handled, as in these tests between two Receive calls.
    for (const auto& v : values) out.push_back(v.load());
    return out;
}

// Both ends are included: Range(62, 65) gives four values. A start above the end gives an empty
// vector.
std::vector<int32_t> Range(int32_t from, int32_t to) {
    std::vector<int32_t> out;
    for (int32_t v = from; v <= to; ++v) out.push_back(v);
    return out;
}

using SessionValueMessages = ValueMessagesFixture;

TEST_F(SessionValueMessages, EachMessageStoresItsFieldsAndRaisesItsEvent) {
    std::array<int32_t, 67> settings{};
    // Each value is its position counted from 1, so the expected lists can be read as positions in
    // the message. The 67 values split into 1 to 12 and 61 for A, 13 to 60 for B, 62 to 65 for C
    // and 66 to 67 for D: 13 + 48 + 4 + 2.
    for (int i = 0; i < 67; ++i) settings[i] = i + 1;
    struct Case {
        const char* what;
        Bytes message;
        const char* event;  // nullptr: raises nothing
        std::function<void(GameSession&)> check;
    };
    const std::vector<Case> cases = {
        {"0x3F48 fills A's first twelve, then B, then A's last", Message3F48(settings), nullptr,
         [](GameSession& s) {
             auto a = Range(1, 12);
             a.push_back(61);
             EXPECT_EQ(Load(s.Settings3F48A), a);
             EXPECT_EQ(Load(s.Settings3F48B), Range(13, 60));
             EXPECT_EQ(Load(s.Settings3F48C), Range(62, 65));
             EXPECT_EQ(Load(s.Settings3F48D), Range(66, 67));
         }},
        {"0x3F81", Message3F81(-7), nullptr, [](GameSession& s) { EXPECT_EQ(s.Value3F81.load(), -7); }},
        {"0x3F59", Message3F59(12), nullptr, [](GameSession& s) { EXPECT_EQ(s.Value3F59.load(), 12); }},
        {"0x3F65", Message3F65({1, 2, 3, 4, 5, 6, 7}), nullptr,
         [](GameSession& s) { EXPECT_EQ(Load(s.Values3F65), Range(1, 7)); }},
        {"0x3F55", Message3F55("five five"), nullptr,
         [](GameSession& s) { EXPECT_EQ(s.GetText3F55(), "five five"); }},
        {"0x3F58 keeps eight texts in order", Message3F58({"a", "b", "c", "d", "e", "f", "g", "h"}), nullptr,
         [](GameSession& s) {
             EXPECT_EQ(s.GetText3F58A(), "a");
             EXPECT_EQ(s.GetText3F58B(), "b");
             EXPECT_EQ(s.GetText3F58D(), "d");
             EXPECT_EQ(s.GetText3F58G(), "g");
             EXPECT_EQ(s.GetText3F58H(), "h");
         }},
        {"0x3F53", Message3F53(4, "area"), "Message3F53",
         [](GameSession& s) {
             EXPECT_EQ(s.Value3F53.load(), 4);
             EXPECT_EQ(s.GetText3F53(), "area");
         }},
        {"0x3F68", Message3F68(8, 9), "Message3F68",
         [](GameSession& s) { EXPECT_EQ(Load(s.Values3F68), (std::vector<int32_t>{8, 9})); }},
        {"0x3F70", Message3F70(3, "first", "notice"), "Message3F70",
         [](GameSession& s) {
             EXPECT_EQ(s.Value3F70.load(), 3);
             EXPECT_EQ(s.GetText3F70(), "first");
             EXPECT_EQ(s.GetServerNoticeText(), "notice");
         }},
        {"0x3F56 stores p into 166 and q into 165", Message3F56(11, 22), "Message3F56",
         [](GameSession& s) {
             EXPECT_EQ(s.GetPlayer()->Value166.Get(), 11);
             EXPECT_EQ(s.GetPlayer()->Value165.Get(), 22);
         }},
        {"0x3671 keeps z, x, y", Message3671(1, 2, 3, "t"), "Message3671",
         [](GameSession& s) {
             EXPECT_EQ(Load(s.Values3671), (std::vector<int32_t>{3, 1, 2}));
             EXPECT_EQ(s.GetText3671(), "t");
         }},
    };
    // All cases share one session and run in order, so each check reads the state right after its
    // own message. The events they raise stay recorded for the payload checks after the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = c.event ? Raised(c.event) : 0;
        Receive(c.message);
        c.check(session);
        if (c.event) {
            EXPECT_EQ(Raised(c.event), before + 1);
        }
    }
    for (auto name : {"Message3F53", "Message3F68", "Message3F70", "Message3F56"}) {
        EXPECT_TRUE(events.Payloads(name).at(0).IsNull()) << name << " carries no payload";
    }
    // The payload keeps the order of the message, 1, 2, 3, while the session's array puts the
    // third value first and holds 3, 1, 2. Code that uses both must not match them by index.
    auto table = events.Payloads("Message3671").at(0).AsTable();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetInt32(PayloadKey::FamilyA), 1);
    EXPECT_EQ(table->GetInt32(PayloadKey::FamilyB), 2);
    EXPECT_EQ(table->GetInt32(PayloadKey::FamilyC), 3);
    EXPECT_EQ(table->GetText(PayloadKey::Text), "t");
}

TEST_F(SessionValueMessages, TheLaterMessageReplacesTheEarlier) {
    // Both messages go into one Receive call, so the first one's values are already overwritten
    // when the test looks. Its event is still raised, which makes two.
    Receive({Message3F70(1, "one", "first notice"), Message3F70(2, "two", "second notice")});
    EXPECT_EQ(session.Value3F70.load(), 2);
    EXPECT_EQ(session.GetText3F70(), "two");
    EXPECT_EQ(session.GetServerNoticeText(), "second notice");
    EXPECT_EQ(Raised("Message3F70"), 2u);
}

TEST_F(SessionValueMessages, Message3F62StampsTheSessionClockAndCarriesItsText) {
    // The session clock has to be running before the time moves on: the stamp is the 250 by which
    // the manual clock advances after the start, independent of real time.
    session.StartClock();
    clock.Advance(250);
    Receive(Message3F62(5, 6, "hello"));
    EXPECT_EQ(Load(session.Values3F62), (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(session.Time3F62.load(), 250u);
    EXPECT_EQ(events.Payloads("Message3F62").at(0).AsText(), "hello");
}

TEST_F(SessionValueMessages, Message3B51RepeatsItsTwoValuesInEveryEntryAndReplacesTheList) {
    Receive(Message3B51(7, 8, {{"one", {1, 2, 3, 4}, "uno", 5}, {"two", {6, 7, 8, 9}, "dos", 10}}));
    auto first = session.GetList3B51();
    ASSERT_EQ(first->Size(), 2u);
    // The second entry is checked, because it shows that 7 and 8, sent once at the head of the
    // message, are copied into entries beyond the first.
    auto entry = first->At(1).AsTable();
    EXPECT_EQ(entry->GetInt32(PayloadKey::List3B51A), 7);
    EXPECT_EQ(entry->GetInt32(PayloadKey::List3B51B), 8);
    EXPECT_EQ(entry->GetText(PayloadKey::List3B51Text1), "two");
    EXPECT_EQ(entry->GetInt32(PayloadKey::List3B51Value1), 6);
    EXPECT_EQ(entry->GetInt32(PayloadKey::List3B51Value4), 9);
    EXPECT_EQ(entry->GetText(PayloadKey::List3B51Text2), "dos");
    EXPECT_EQ(entry->GetInt32(PayloadKey::List3B51Value5), 10);
    EXPECT_EQ(events.Payloads("Message3B51").at(0).AsList(), first) << "the event carries the stored list";

    // An empty list still replaces the old one, which keeps its entries, and a and b are stored.
    Receive(Message3B51(-1, -2, {}));
    auto second = session.GetList3B51();
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->Empty());
    // Unlike the lists of 0x3470, the replaced list is not emptied, so a reader that still holds
    // it can go on using its two entries.
    EXPECT_EQ(first->Size(), 2u);
    EXPECT_EQ(Load(session.Values3B51), (std::vector<int32_t>{-1, -2}));
    ASSERT_EQ(Raised("Message3B51"), 2u);
    EXPECT_EQ(events.Payloads("Message3B51").at(1).AsList(), second);
}

TEST_F(SessionValueMessages, Message3FA8StoresItsValuesAndEntries) {
    // An entry is two integers, a text and three more integers. The fifth value, 5, is read
    // correctly only if everything before it was consumed in the right order.
    Receive(Message3FA8(3, 4, {{1, 2, "x", 3, 4, 5}}));
    EXPECT_EQ(Load(session.Values3FA8), (std::vector<int32_t>{3, 4}));
    auto list = session.GetList3FA8();
    ASSERT_EQ(list->Size(), 1u);
    auto entry = list->At(0).AsTable();
    EXPECT_EQ(entry->GetInt32(PayloadKey::List3FA8Value1), 1);
    EXPECT_EQ(entry->GetInt32(PayloadKey::List3FA8Value2), 2);
    EXPECT_EQ(entry->GetText(PayloadKey::List3FA8Text), "x");
    EXPECT_EQ(entry->GetInt32(PayloadKey::List3FA8Value5), 5);
    EXPECT_EQ(Raised("Message3FA8"), 1u);
    EXPECT_TRUE(events.Payloads("Message3FA8").at(0).IsNull());
}

// The message has no count for its entries: the number nine is fixed by the layout. Of the six
// leading values only the first two change places, so 7, 8 is stored as 8, 7.
TEST_F(SessionValueMessages, Message3F9DSwapsTheFirstTwoValuesAndAlwaysReadsNineEntries) {
    std::array<std::pair<int32_t, int32_t>, 9> entries{};
    // Entry i holds i and ten times i, so the last one must come back as 8 and 80. Checking it
    // also shows that the eight before it were read at the right length.
    for (int i = 0; i < 9; ++i) entries[i] = {i, i * 10};
    Receive(Message3F9D({7, 8, 9, 10, 11, 12}, entries));
    EXPECT_EQ(Load(session.Values3F9D), (std::vector<int32_t>{8, 7, 9, 10, 11, 12}));
    auto list = session.GetList3F9D();
    ASSERT_EQ(list->Size(), 9u);
    EXPECT_EQ(list->At(8).AsTable()->GetInt32(PayloadKey::List3F9DValue1), 8);
    EXPECT_EQ(list->At(8).AsTable()->GetInt32(PayloadKey::List3F9DValue2), 80);
    EXPECT_EQ(Raised("Message3F9D"), 1u);
}

// The count says INT_MAX while one entry follows. That entry is complete, yet it must not be
// stored: the list is published only when the whole message could be read, and no event is raised
// otherwise.
TEST_F(SessionValueMessages, HostileCountsStopAtTheEndOfTheFrame) {
    struct Case {
        const char* what;
        Bytes message;
        const char* event;
        std::function<size_t(GameSession&)> stored;
    };
    const std::vector<Case> cases = {
        {"0x3B51", Message3B51(1, 2, {{"a", {1, 2, 3, 4}, "b", 5}}, INT_MAX), "Message3B51",
         [](GameSession& s) { return s.GetList3B51()->Size(); }},
        {"0x3FA8", Message3FA8(1, 2, {{1, 2, "a", 3, 4, 5}}, INT_MAX), "Message3FA8",
         [](GameSession& s) { return s.GetList3FA8()->Size(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t errors = Raised("ErrorText");
        ReceiveAnyway(c.message);
        EXPECT_EQ(Raised(c.event), 0u);
        EXPECT_EQ(Raised("ErrorText"), errors + 1) << "the overrun is reported";
        // The session has an empty list before any message arrives, so the size can be read even
        // though nothing was stored.
        EXPECT_EQ(c.stored(session), 0u) << "a message that ends early changes nothing";
    }
}

}  // namespace
