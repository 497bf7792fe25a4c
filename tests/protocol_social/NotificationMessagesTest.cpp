// Notifications: each message's fields become one event's payload, fed through the receive path.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "protocol/KeyedTable.h"
#include "protocol/MessageCallbackTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/ValueList.h"
#include "tests/protocol_social/Receive.h"
#include "tests/support/protocol/builders/SocialBuilders.h"

namespace {

using namespace testsupport::social;
using testsupport::Bytes;
using testsupport::MessageWriter;
using K = PayloadKey;

using Entries = std::vector<std::pair<std::string_view, Value>>;

Value I(int32_t v) { return Value::Int32(v); }
Value U(uint32_t v) { return Value::UInt32(v); }
Value T(const char* v) { return Value::Text(v); }

class NotificationMessages : public socialtest::ReceiveFixture {};

void ExpectTable(const Value& payload, const Entries& expected) {
    auto table = payload.AsTable();
    ASSERT_TRUE(table);
    auto entries = table->Entries();
    ASSERT_EQ(entries.size(), expected.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(entries[i].first.AsText(), expected[i].first);
        EXPECT_EQ(entries[i].second, expected[i].second);
    }
}

TEST_F(NotificationMessages, SingleValuesAreRaisedAsThemselves) {
    struct Case {
        uint16_t opcode;
        std::vector<Field> fields;
        const char* event;
        Value payload;
    };
    const std::string text = "line";
    std::vector<Case> cases;
    for (auto [opcode, event] : {std::pair<uint16_t, const char*>{0x3101, "Message3101"},
                                 {0x3121, "Message3121"},
                                 {0x3131, "Message3131"},
                                 {0x3141, "Message3141"},
                                 {0x3151, "Message3151"},
                                 {0x3161, "Message3161"},
                                 {0x3F51, "Message3F51"},
                                 {0x3F77, "Message3F77"},
                                 {0x3F78, "Message3F78"}}) {
        cases.push_back({opcode, {text + event}, event, Value::Text(text + event)});
    }
    int32_t next = -3;
    for (auto [opcode, event] : {std::pair<uint16_t, const char*>{0x36A1, "Message36A1"},
                                 {0x3A01, "Message3A01"},
                                 {0x3A11, "Message3A11"},
                                 {0x3A16, "Message3A16"},
                                 {0x3A21, "Message3A21"},
                                 {0x3A31, "Message3A31"},
                                 {0x3A61, "Message3A61"},
                                 {0x3F60, "Message3F60"},
                                 {0x3F69, "Message3F69"}}) {
        cases.push_back({opcode, {next}, event, I(next)});
        next *= 7;
    }
    cases.push_back({0x3911, {}, "Message3911", Value()});
    cases.push_back({0x3B21, {}, "Message3B21", Value()});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        Watch({c.event});
        Receive(Notification(c.opcode, c.fields));
        ASSERT_EQ(events.Count(c.event), 1u);
        EXPECT_EQ(events.Payloads(c.event)[0], c.payload);
    }
}

TEST_F(NotificationMessages, PayloadTablesHoldTheFieldsUnderTheirKeysInOrder) {
    struct Case {
        uint16_t opcode;
        std::vector<Field> fields;
        const char* event;
        Entries table;
    };
    const Case cases[] = {
        {0x3111, {std::string("Ann"), std::string("hi")}, "Message3111", {{K::Notice3111, T("Ann")}, {K::Text, T("hi")}}},
        {0x3681, {1, 2, 3}, "Message3681", {{K::FamilyA, I(1)}, {K::FamilyB, I(2)}, {K::FamilyC, I(3)}}},
        {0x3A13, {4, 5, 6}, "Message3A13", {{K::FamilyB, I(4)}, {K::Notice3A13, I(5)}, {K::Shared3, I(6)}}},
        {0x3A15, {7, 8, 9}, "Message3A15", {{K::FamilyB, I(7)}, {K::Notice3A15, I(8)}, {K::Shared3, I(9)}}},
        {0x3F43,
         {1, 2, std::string("a"), std::string("b")},
         "Message3F43",
         {{K::Notice3F43, I(1)}, {K::Shared2, I(2)}, {K::Shared6, T("a")}, {K::Text, T("b")}}},
        {0x3F63, {0xFFFFFFFFu, std::string("t")}, "Message3F63", {{K::CharacterId, U(4294967295u)}, {K::Text, T("t")}}},
        {0x3F67, {-1, std::string("t")}, "Message3F67", {{K::Shared2, I(-1)}, {K::Text, T("t")}}},
        {0x3F75,
         {1, std::string("b"), 3, 4, std::string("e")},
         "Message3F75",
         {{K::Notice3F75A, I(1)}, {K::Notice3F75B, T("b")}, {K::Notice3F75C, I(3)}, {K::Notice3F75D, I(4)},
          {K::Notice3F75E, T("e")}}},
        {0x3F79, {std::string("w"), 2}, "Message3F79", {{K::Notice3F79, T("w")}, {K::Shared2, I(2)}}},
        {0x3F80, {1, 2}, "Message3F80", {{K::Notice3F80A, I(1)}, {K::Notice3F80B, I(2)}}},
        {0x3F87,
         {1, 2, 3, std::string("d")},
         "Message3F87",
         {{K::Shared1, I(1)}, {K::Notice3F87B, I(2)}, {K::Notice3F87C, I(3)}, {K::Notice3F87D, T("d")}}},
        {0x3F8A, {5}, "Message3F8A", {{K::Shared1, I(5)}}},
        {0x3F8C, {6}, "Message3F8C", {{K::Notice3F8C, I(6)}}},
        {0x3FA3,
         {1, 2, 3, 4},
         "Message3FA3",
         {{K::Notice3FA3A, I(1)}, {K::Notice3FA3B, I(2)}, {K::Notice3FA3C, I(3)}, {K::Notice3FA3D, I(4)}}},
        {0x3FAC, {1, 2, std::string("c")}, "Message3FAC", {{K::Shared7, I(1)}, {K::Notice3FAC, I(2)}, {K::Text, T("c")}}},
        {0x3FB0, {7}, "Message3FB0", {{K::Notice3FB0, I(7)}}},
        {0x3FD0,
         {0xFFFFFFFFu, 2, 3, 4, 5, 0x80000000u, 7},
         "Message3FD0",
         {{K::CharacterId, U(4294967295u)}, {K::Notice3FD0B, I(2)}, {K::Notice3FD0C, I(3)}, {K::Shared4, I(4)},
          {K::Shared5, I(5)}, {K::Notice3FD0F, U(0x80000000u)}, {K::Notice3FD0G, I(7)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        Watch({c.event});
        Receive(Notification(c.opcode, c.fields));
        ASSERT_EQ(events.Count(c.event), 1u);
        ExpectTable(events.Payloads(c.event)[0], c.table);
    }
}

TEST_F(NotificationMessages, DerivedTextFollowsTheSecondValue) {
    Watch({"Message3F47"});
    struct Case {
        int32_t b;
        const char* digits;
    };
    for (const Case& c : {Case{-5, "-5"}, Case{0, "0"}, Case{2147483647, "2147483647"}}) {
        SCOPED_TRACE(c.digits);
        Receive(Notification(0x3F47, {0xFFFFFFFFu, c.b, 3, 4, 5u, 6u, 7}));
        auto payload = events.Payloads("Message3F47").back();
        auto label = payload.AsTable()->GetText(K::Notice3F47Label);
        ASSERT_GT(label.size(), std::string(c.digits).size());
        const std::string prefix = label.substr(0, label.size() - std::string(c.digits).size());
        ExpectTable(payload, {{K::CharacterId, U(4294967295u)},
                              {K::ActionA, I(c.b)},
                              {K::Notice3F47Label, Value::Text(prefix + c.digits)},
                              {K::Shared4, I(3)},
                              {K::Shared5, I(4)},
                              {K::Notice3F47E, U(5)},
                              {K::Notice3F47F, U(6)},
                              {K::Notice3F47G, I(7)}});
    }
    // One prefix for every message.
    auto first = events.Payloads("Message3F47")[0].AsTable()->GetText(K::Notice3F47Label);
    auto second = events.Payloads("Message3F47")[1].AsTable()->GetText(K::Notice3F47Label);
    EXPECT_EQ(first.substr(0, first.size() - 2), second.substr(0, second.size() - 1));
}

TEST_F(NotificationMessages, PairsSplitIntoTwoLists) {
    Watch({"Message3F76"});
    Receive(Notice3F76(-1, 2, {{{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}}}, "route"));
    auto table = events.Payloads("Message3F76").at(0).AsTable();
    ASSERT_TRUE(table);
    auto ints = [](std::initializer_list<int32_t> values) {
        std::vector<Value> out;
        for (auto v : values) out.push_back(Value::Int32(v));
        return out;
    };
    EXPECT_EQ(table->Get(K::Notice3F76X).AsList()->Items(), ints({1, 3, 5, 7, 9, 11}));
    EXPECT_EQ(table->Get(K::Notice3F76Y).AsList()->Items(), ints({2, 4, 6, 8, 10, 12}));
    EXPECT_EQ(table->Get(K::Notice3F76A), I(-1));
    EXPECT_EQ(table->Get(K::Shared2), I(2));
    EXPECT_EQ(table->GetText(K::Key3F76), "route");
    EXPECT_EQ(table->Size(), 5u);
}

TEST_F(NotificationMessages, SkippedTextAndEmptyMessagesKeepTheFrameAligned) {
    Watch({"Message3911", "Message3B21", "Message3A01"});
    // Each message is followed by another in the same frame: the second is only found when the
    // first consumed exactly its fields.
    Receive(testsupport::Concat({Notification(0x3F82, {std::string("skipped")}), Notification(0x3911, {}),
                                 Notification(0x3B21, {}), Notification(0x3A01, {12})}));
    EXPECT_EQ(events.Count("Message3911"), 1u);
    EXPECT_EQ(events.Count("Message3B21"), 1u);
    EXPECT_EQ(events.Payloads("Message3A01").at(0), I(12));
}

TEST_F(NotificationMessages, ShortMessagesAreReportedAndNotShown) {
    Watch({"Message3F87"});
    // Only the first value, no marker; then a notice whose text is never terminated.
    EXPECT_EQ(ReceiveReported(MessageWriter(0x3F87).I32(9).Body()), 1u);
    EXPECT_EQ(ReceiveReported(MessageWriter(0x3F87).I32(9).I32(1).I32(2).Raw({'a', 'b'}).Body()), 1u);
    EXPECT_EQ(events.Count("Message3F87"), 0u);
    Receive(MessageWriter(0x3F87).I32(9).I32(1).I32(2).Str("ab").End());
    ExpectTable(events.Payloads("Message3F87").at(0),
                {{K::Shared1, I(9)}, {K::Notice3F87B, I(1)}, {K::Notice3F87C, I(2)}, {K::Notice3F87D, T("ab")}});
}

}  // namespace
