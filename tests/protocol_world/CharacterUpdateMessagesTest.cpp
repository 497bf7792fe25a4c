// Character update messages: values of characters on the map, slot entries, keyed values and the
// map's four values.
#include <gtest/gtest.h>

#include "protocol/PayloadKeys.h"
#include "protocol/records/InterSlotEntry.h"
#include "tests/protocol_world/WorldFixture.h"

namespace worldtest {
namespace {

// Sends character update messages into a session whose map "meadow" already holds the player under
// id 1 and characters 2 and 3, then compares the stored fields with the events raised. The tests
// share one pattern: a message goes in through Receive, the character is looked up by the decimal
// text of its id, and the recorder gives the event count and payload. They also pin down what an
// unknown id does, which differs between messages: it may be ignored or may create an entry in a
// second table.
class CharacterUpdates : public WorldSession {
protected:
    CharacterUpdates() {
        for (auto name : {"Message3F44", "Message3F41", "Message3F40", "Message3F66", "Message3F42", "Message3F61",
                          "Message3F54"}) {
            events.Watch(name);
        }
        Populate();
    }
};

// After the id, the wire values are level, class code, class extra and the maximum of bar A. For
// id 2 only that character's record changes; for id 1 the code and extra are also copied to
// PlayerClassCode and PlayerClassExtra.
TEST_F(CharacterUpdates, ClassValuesReachThePlayerRecordOnlyForThePlayer) {
    Receive(world::ClassValues(2, 10, 101, 201, 500));
    auto wolf = Character("2");
    EXPECT_EQ(wolf->Level.Get(), 10);
    EXPECT_EQ(wolf->ClassCode.Get(), 101);
    EXPECT_EQ(wolf->ClassExtra.Get(), 201);
    EXPECT_EQ(wolf->BarAMax.Get(), 500);
    EXPECT_EQ(Player().PlayerClassCode.Get(), 0);

    Receive(world::ClassValues(1, 11, 102, 202, 600));
    EXPECT_EQ(Player().ClassCode.Get(), 102);
    EXPECT_EQ(Player().PlayerClassCode.Get(), 102);
    EXPECT_EQ(Player().PlayerClassExtra.Get(), 202);
    // Must stop the test on a mismatch, because the next line reads the payload at index 1.
    ASSERT_EQ(events.Count("Message3F44"), 2u);
    EXPECT_TRUE(events.Payloads("Message3F44")[1] == Value::UInt32(1));

    Receive(world::ClassValues(99, 1, 1, 1, 1));
    EXPECT_EQ(events.Count("Message3F44"), 2u) << "an unknown id raises nothing";
}

// Rows run in order on one session and their results add up, so the fields are checked after the
// loop. Messages that carry a signed id also expect a signed id as payload.
TEST_F(CharacterUpdates, SingleValuesAndTexts) {
    struct Case {
        const char* what;
        Bytes message;
        const char* event;  // nullptr: none
        Value payload;
    };
    const Case cases[] = {
        {"level", MessageWriter(0x3F41).U32(2).I32(33).End(), "Message3F41", Value::UInt32(2)},
        {"pair", MessageWriter(0x3F40).U32(2).I32(1).I32(2).End(), "Message3F40", Value::UInt32(2)},
        {"text", MessageWriter(0x3F95).U32(2).Str("f").End(), nullptr, {}},
        {"signed text", MessageWriter(0x3F66).I32(3).I32(74).Str("e").End(), "Message3F66", Value::Int32(3)},
        {"signed pair", MessageWriter(0x3F39).I32(3).I32(62).I32(63).End(), nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Counts carry over from row to row, so each row is measured against its own starting
        // count.
        const size_t before = c.event ? events.Count(c.event) : 0;
        Receive(c.message);
        if (c.event) {
            ASSERT_EQ(events.Count(c.event), before + 1);
            EXPECT_TRUE(events.Payloads(c.event).back() == c.payload);
        }
    }
    EXPECT_EQ(Character("2")->Level.Get(), 33);
    // The pair arrives as 1, 2 and is stored crosswise: the first integer goes to Value65 and the
    // second to Value64.
    EXPECT_EQ(Character("2")->Value64.Get(), 2);
    EXPECT_EQ(Character("2")->Value65.Get(), 1);
    EXPECT_EQ(Character("2")->ExtraTextF.Get(), "f");
    EXPECT_EQ(Character("3")->Value74.Get(), 74);
    EXPECT_EQ(Character("3")->ExtraTextE.Get(), "e");
    EXPECT_EQ(Character("3")->Value62.Get(), 62);
    EXPECT_EQ(Character("3")->Value63.Get(), 63);
}

// The lookup key is the decimal text of the signed id. -5 has the same 32 bits as 4294967291 (2^32
// - 5), so formatting it as unsigned would find the wrong record.
TEST_F(CharacterUpdates, SignedIdsLookUpTheSignedText) {
    auto unsignedOne = std::make_shared<InterCharacter>();
    auto signedOne = std::make_shared<InterCharacter>();
    {
        std::lock_guard lock(Map().Monitor());
        Map().CharactersByKey.Set("4294967291", unsignedOne);  // the bits of -5, unsigned
    }
    // Only the unsigned key exists at this point, so the message must find nobody; a wrong lookup
    // would leave 1 in Value62.
    Receive(MessageWriter(0x3F39).I32(-5).I32(1).I32(2).End());
    EXPECT_EQ(unsignedOne->Value62.Get(), 0);
    {
        std::lock_guard lock(Map().Monitor());
        Map().CharactersByKey.Set("-5", signedOne);
    }
    Receive(MessageWriter(0x3F66).I32(-5).I32(9).Str("s").End());
    EXPECT_EQ(signedOne->Value74.Get(), 9);
    EXPECT_EQ(unsignedOne->Value74.Get(), 0);
}

// The second message for slot 16 updates the existing entry, so both payloads point to one record
// and even the first payload shows the later values 3 and 4, not 1 and 2.
TEST_F(CharacterUpdates, SlotEntriesChangeInPlace) {
    Receive(world::SlotValues(2, 16, 1, 2));
    Receive(world::SlotValues(2, 16, 3, 4));
    auto payloads = events.Payloads("Message3F42");
    ASSERT_EQ(payloads.size(), 2u);
    auto first = payloads[0].AsTable()->Get(PayloadKey::SlotEntry).AsRecordOf<InterSlotEntry>();
    auto second = payloads[1].AsTable()->Get(PayloadKey::SlotEntry).AsRecordOf<InterSlotEntry>();
    // Needed before the comparison below, since two null records would also be equal.
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->SlotValueA.Get(), 16);
    EXPECT_EQ(first->SlotValueB.Get(), 3);
    EXPECT_EQ(first->SlotValueC.Get(), 4);
    EXPECT_TRUE(payloads[1].AsTable()->Get(PayloadKey::SlotOwnerId) == Value::UInt32(2));
    EXPECT_EQ(Character("2")->GetVisibleCellX(), InterCharacter::HiddenCell) << "slot 16 above 0 hides";
}

// Id 1 writes to the player's own table and raises the event. Id 42 is not on the map, so its
// first message creates a record in CharactersById and the second reuses it: one character with
// two keyed values.
TEST_F(CharacterUpdates, KeyedValuesGoToThePlayerOrTheSecondTable) {
    Receive(world::KeyedValue(1, 5, 50));
    {
        std::lock_guard lock(Player().Monitor());
        EXPECT_EQ(Player().ExtraTableB.Get(5), 50);
    }
    EXPECT_EQ(events.Count("Message3F61"), 1u);

    Receive(world::KeyedValue(42, 6, 60));
    Receive(world::KeyedValue(42, 7, 70));
    // Held to the end of the test, as no further message is received after it.
    std::lock_guard lock(Map().Monitor());
    ASSERT_EQ(Map().CharactersById.Size(), 1u);
    auto created = Map().CharactersById.Get(42);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->ExtraTableB.Size(), 2u);
    EXPECT_EQ(created->ExtraTableB.Get(7), 70);
    EXPECT_EQ(events.Count("Message3F61"), 1u) << "no event for other characters";
}

// The name comparison is case-sensitive, so "Meadow" leaves the values at 0. The event is raised
// either way, which is why the count ends at 2.
TEST_F(CharacterUpdates, MapValuesMatchTheExactName) {
    Receive(world::MapValues("Meadow", 1, 2, 3, 4));
    EXPECT_EQ(Map().Values3F54[0].Get(), 0);
    Receive(world::MapValues("meadow", 1, 2, 3, 255));
    EXPECT_EQ(Map().Values3F54[0].Get(), 1);
    EXPECT_EQ(Map().Values3F54[3].Get(), 255);
    EXPECT_EQ(events.Count("Message3F54"), 2u);
}

}  // namespace
}  // namespace worldtest
