// Values of the feature windows.
#include <mutex>
#include <string>
#include <vector>

#include "protocol/PayloadKeys.h"
#include "protocol/SessionTables.h"
#include "protocol/ValueList.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterSocialEntry.h"
#include "tests/protocol_features/FeatureSession.h"

namespace {

using testsupport::Bytes;
using testsupport::MessageWriter;

class FeatureValueMessages : public FeatureSession {};

Value FeatureI32(int32_t value) { return Value::Int32(value); }
Value FeatureText(const std::string& text) { return Value::Text(text); }

// Flattens the list of lists under Key3F76 so that a test can compare it in one step. A payload
// that is no table, or has no list under that key, gives an empty result, which differs from the
// expected groups since even an empty text yields one group. Each group is taken to be a list
// itself.
std::vector<std::vector<std::string>> SplitTexts(const Value& payload) {
    std::vector<std::vector<std::string>> out;
    auto table = payload.AsTable();
    if (!table) return out;
    auto groups = table->Get(PayloadKey::Key3F76).AsList();
    if (!groups) return out;
    for (const auto& group : groups->Items()) {
        std::vector<std::string> parts;
        for (const auto& part : group.AsList()->Items()) parts.push_back(part.AsText());
        out.push_back(parts);
    }
    return out;
}

TEST_F(FeatureValueMessages, PlainValuesAndTables) {
    // The payload here is the bare integer, not a table, and the negative value shows that the
    // sign survives.
    Receive(MessageWriter(0x3FE3).I32(-3).End());
    EXPECT_TRUE(Last("Message3FE3") == FeatureI32(-3));
    Receive(MessageWriter(0x3FE5).I32(5).End());
    EXPECT_TRUE(Last("Message3FE5") == FeatureI32(5));

    struct Case {
        const char* event;
        Bytes message;
        Entries entries;
    };
    // The entries stand in wire order. 0x3FE9 and 0x3FEE share FeatureKey1 and FeatureText, but
    // the text sits between the integers in the first and after them in the second, so the two
    // layouts can't be swapped unnoticed.
    const Case cases[] = {
        {"Message3FE0", MessageWriter(0x3FE0).Str("t").I32(1).I32(2).I32(3).End(),
         {{PayloadKey::Feature3FE0Text, FeatureText("t")}, {PayloadKey::Feature3FE0A, FeatureI32(1)},
          {PayloadKey::Feature3FE0B, FeatureI32(2)}, {PayloadKey::Feature3FE0C, FeatureI32(3)}}},
        {"Message3FE9", MessageWriter(0x3FE9).I32(1).Str("t").I32(2).End(),
         {{PayloadKey::FeatureKey1, FeatureI32(1)}, {PayloadKey::FeatureText, FeatureText("t")}, {PayloadKey::FeatureKey2, FeatureI32(2)}}},
        {"Message3FEE", MessageWriter(0x3FEE).I32(1).I32(3).Str("t").End(),
         {{PayloadKey::FeatureKey1, FeatureI32(1)}, {PayloadKey::FeatureKey3, FeatureI32(3)}, {PayloadKey::FeatureText, FeatureText("t")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        // A failed assertion inside Receive leaves only Receive, so the loop carries on; the trace
        // above then tells which event's case failed.
        Receive(c.message);
        ExpectTable(Last(c.event), c.entries);
    }
    Receive(MessageWriter(0x3FE7).I32(1).I32(2).I32(3).I32(4).I32(5).I32(6).End());
    ExpectIntTable(Last("Message3FE7"), {{PayloadKey::Feature3FE7A, 1}, {PayloadKey::Feature3FE7B, 2},
                                         {PayloadKey::Feature3FE7C, 3}, {PayloadKey::Feature3FE7D, 4},
                                         {PayloadKey::Feature3FE7E, 5}, {PayloadKey::Feature3FE7F, 6}});
    // The event of 0x3FF2 is not named after its opcode, unlike the others in this test.
    Receive(MessageWriter(0x3FF2).I32(7).I32(8).I32(9).End());
    ExpectIntTable(Last("TripleValueMessage"),
                   {{PayloadKey::FeatureKey1, 7}, {PayloadKey::Feature3FF2A, 8}, {PayloadKey::Feature3FF2B, 9}});
}

TEST_F(FeatureValueMessages, CountedLists) {
    // The leading 3 is the count and 4, 5, 6 are the values, so index 2 must hold 6. The count
    // also gets a key of its own in the payload.
    Receive(MessageWriter(0x3FEA).I32(3).I32(4).I32(5).I32(6).End());
    auto table = Last("Message3FEA").AsTable();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetInt32(PayloadKey::Feature3FEACount), 3);
    auto values = table->Get(PayloadKey::FeatureKey1).AsList();
    ASSERT_EQ(values->Size(), 3u);
    EXPECT_TRUE(values->At(2) == FeatureI32(6));

    // A count of 2 is followed by two entries of four integers; the second entry takes 5 to 8. The
    // payload is the list itself, with no table around it.
    Receive(MessageWriter(0x3FEC).I32(2).I32(1).I32(2).I32(3).I32(4).I32(5).I32(6).I32(7).I32(8).End());
    auto entries = Last("Message3FEC").AsList();
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->Size(), 2u);
    ExpectIntTable(entries->At(1), {{PayloadKey::FeatureKey1, 5}, {PayloadKey::FeatureKey3, 6},
                                    {PayloadKey::Feature3FECEntry, 7}, {PayloadKey::FeatureKey2, 8}});

    // The integers 1 and 3 come before the count, which is the second 1 and announces a single
    // entry made of 10, 11 and 12. Four keys are expected in all, three of which are looked up by
    // name below.
    Receive(MessageWriter(0x3FF0).Str("t").I32(1).I32(3).I32(1).I32(10).I32(11).I32(12).End());
    auto withList = Last("Message3FF0").AsTable();
    ASSERT_TRUE(withList);
    EXPECT_EQ(withList->Size(), 4u);
    EXPECT_EQ(withList->GetText(PayloadKey::Feature3FF0Text), "t");
    EXPECT_EQ(withList->GetInt32(PayloadKey::FeatureKey3), 3);
    auto list = withList->Get(PayloadKey::Feature3FF0List).AsList();
    ASSERT_EQ(list->Size(), 1u);
    ExpectIntTable(list->At(0), {{PayloadKey::FamilyB, 10}, {PayloadKey::Count, 11}, {PayloadKey::Shared7, 12}});
}

TEST_F(FeatureValueMessages, EntriesKeyedByTheirIndex) {
    // Entries are stored beside the text under their index written as text, "0" and "1". With the
    // text that makes three keys, so the count 2 has no key of its own.
    Receive(MessageWriter(0x3FE1).Str("t").I32(2).I32(1).I32(2).I32(3).I32(4).I32(5).I32(6).I32(7).I32(8).End());
    auto table = Last("Message3FE1").AsTable();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->Size(), 3u);
    EXPECT_EQ(table->GetText(PayloadKey::Feature3FE1Text), "t");
    ExpectTable(table->Get("0"), {{PayloadKey::FamilyA, FeatureI32(1)}, {PayloadKey::Feature3FE1B, FeatureI32(2)},
                                  {PayloadKey::Feature3FE1C, FeatureI32(3)}, {PayloadKey::Count, FeatureI32(4)}});
    ExpectTable(table->Get("1"), {{PayloadKey::FamilyA, FeatureI32(5)}, {PayloadKey::Feature3FE1B, FeatureI32(6)},
                                  {PayloadKey::Feature3FE1C, FeatureI32(7)}, {PayloadKey::Count, FeatureI32(8)}});

    // The count is the third integer, 1, and the one entry after it mixes types: 3, "e", 4, 5. It
    // lands under "0" next to the leading fields.
    Receive(MessageWriter(0x3FE2).I32(1).Str("Ann").I32(2).I32(1).I32(3).Str("e").I32(4).I32(5).End());
    auto second = Last("Message3FE2").AsTable();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Size(), 4u);
    EXPECT_EQ(second->GetText(PayloadKey::Name), "Ann");
    EXPECT_EQ(second->GetInt32(PayloadKey::Feature3FE2B), 2);
    ExpectTable(second->Get("0"), {{PayloadKey::FamilyB, FeatureI32(3)}, {PayloadKey::Entry3470Text, FeatureText("e")},
                                   {PayloadKey::FamilyA, FeatureI32(4)}, {PayloadKey::Count, FeatureI32(5)}});
}

TEST_F(FeatureValueMessages, GroupEntryOfThePlayer) {
    // The test keeps its own pointer to the record, so it sees changes made in place. Value1 is
    // set beforehand to show that the message leaves it alone.
    auto entry = std::make_shared<InterSocialEntry>();
    entry->Name = "Owls";
    entry->Value1 = 1;
    auto entries = session.GetSocialEntries();
    entries->Set("Owls", entry);

    // The player has been given no group name yet, so the handler finds no entry to change, but
    // the event is raised all the same.
    Receive(MessageWriter(0x3FE4).I32(5).I32(3).I32(7).End());
    EXPECT_EQ(entry->Value3.Get(), 0) << "no group: nothing changes";
    EXPECT_EQ(events.Count("Message3FE4"), 1u);

    // The group name is what selects the entry in the table. The wire order is 5, 3, 7, and each
    // number matches the field it must reach: Value5, Value3, Value7.
    session.GetPlayer()->GroupName = "Owls";
    Receive(MessageWriter(0x3FE4).I32(5).I32(3).I32(7).End());
    EXPECT_EQ(entry->Value1.Get(), 1);
    EXPECT_EQ(entry->Value3.Get(), 3);
    EXPECT_EQ(entry->Value5.Get(), 5);
    EXPECT_EQ(entry->Value7.Get(), 7);
    EXPECT_EQ(entries->Size(), 1u);
    EXPECT_EQ(events.Count("Message3FE4"), 2u);
}

TEST_F(FeatureValueMessages, SplitTexts) {
    using Groups = std::vector<std::vector<std::string>>;
    struct Case {
        const char* text;
        Groups groups;
    };
    // A semicolon parts groups and a comma parts texts within a group, and empty pieces are kept.
    // So ";," gives one group with an empty text, then a group with two, and an empty input still
    // gives one group holding one empty text.
    const Case cases[] = {{"a,b;c", {{"a", "b"}, {"c"}}},
                          {"", {{""}}},
                          {";,", {{""}, {"", ""}}},
                          {"1001", {{"1001"}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Receive(MessageWriter(0x3F94).Str(c.text).End());
        EXPECT_EQ(SplitTexts(Last("Message3F94")), c.groups);
        Receive(MessageWriter(0x3F0A).Str(c.text).End());
        EXPECT_EQ(SplitTexts(Last("Message3F0A")), c.groups);
    }
}

TEST_F(FeatureValueMessages, GoodsListAsksForEachGoods) {
    struct Case {
        const char* text;
        std::vector<std::string> asked;
    };
    // One request goes out per comma-separated piece, empty pieces included: "5," asks for "5" and
    // for an empty text, and an empty list still sends one request.
    const Case cases[] = {{"130001,130002,7", {"130001", "130002", "7"}}, {"", {""}}, {"5,", {"5", ""}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The tap appends for the whole life of the fixture, so the requests of the previous case
        // must go before this one is counted.
        sent.clear();
        Receive(MessageWriter(0x3F97).I32(2).Str(c.text).I32(9).End());
        // The sizes must agree before the loop, which indexes both lists with the same i.
        ASSERT_EQ(sent.size(), c.asked.size());
        for (size_t i = 0; i < sent.size(); ++i) {
            testsupport::MessageReader request(sent[i]);
            EXPECT_EQ(request.U16(), 0x3690);
            EXPECT_EQ(request.I32(), 0);
            EXPECT_EQ(request.Str(), c.asked[i]);
            EXPECT_EQ(request.I32(), 1);
            // Nothing may follow the last integer, so an extra field in the request would fail
            // here.
            EXPECT_EQ(request.Left(), 0u);
        }
        // The payload carries the text as it arrived, not split, whatever requests were sent for
        // it.
        ExpectTable(Last("Message3F97"), {{PayloadKey::Kind, FeatureI32(2)}, {PayloadKey::Feature3F97Text, FeatureText(c.text)},
                                          {PayloadKey::Key3F99, FeatureI32(9)}});
    }
}

}  // namespace
