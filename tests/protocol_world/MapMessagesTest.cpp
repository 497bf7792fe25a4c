// Map, character, movement and pending-entry messages through the real receive path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Settings.h"
#include "protocol/PayloadKeys.h"
#include "protocol/ValueList.h"
#include "protocol/records/InterTextRecord.h"
#include "protocol/records/InterTextRecordB.h"
#include "protocol/records/InterZoneEntry.h"
#include "tests/protocol_world/WorldFixture.h"

namespace worldtest {
namespace {

// Drives a session on the map "meadow", with the player as id 1 and characters 2 and 3, through
// map changes, movement, text and bar updates, and delayed entries. Each message goes in through
// Receive; the tests then read the map, the player or the pending list and compare the latest
// event payload. Several messages still raise their event for an id that is not on the map, while
// others stay silent, and the tests fix which is which. Pending entries take a second path: they
// wait in a list until the scan applies them.
class MapMessages : public WorldSession {
protected:
    MapMessages() {
        for (auto name : {"Message3F00", "Message3F01", "Message3F02", "Message3F03", "Message3F30", "Message3F57",
                          "Message3F11", "Message3201A", "Message3201B", "Message3211A", "Message3211B", "Message3202",
                          "Message3F15", "Message3222", "Message3F28", "Message3F29", "Message3252", "Message3F22"}) {
            events.Watch(name);
        }
        Populate();
    }
};

// Entering a map overwrites its fields and the player's position, and empties the text records,
// CharactersById and the pending entries. CharactersByKey survives, so its three characters are
// still there afterwards.
TEST_F(MapMessages, MapEnteredFillsTheMapAndKeepsTheCharacters) {
    {
        // One item goes into each container that must end up empty; otherwise the checks for
        // emptiness would pass without any clearing.
        std::lock_guard lock(Map().Monitor());
        Map().CharactersById.Set(9, std::make_shared<InterCharacter>());
    }
    // The record has to name the current map, or it would be dropped on arrival and prove nothing
    // about clearing.
    Receive(world::TextRecord("meadow", "b", "c", 1));
    session.GetPendingEntries()->Add(Value::Int32(1));
    // The flags are separate bits: 0b110 has bit 0 clear and bits 1 and 2 set, and must give FlagA
    // false and FlagB true. Designated initializers have to follow the member order of the struct,
    // hence valueC before valueB.
    Receive(world::MapEntered({.name = "cave", .cellX = 7, .cellY = 8, .direction = 3, .valueA = 11, .textA = "ta",
                               .textB = "tb", .flags = 0b110, .valueC = 12, .valueB = 13}));
    EXPECT_EQ(Map().MapName.Get(), "cave");
    EXPECT_EQ(Map().TextA.Get(), "ta");
    EXPECT_EQ(Map().TextB.Get(), "tb");
    EXPECT_EQ(Map().MapValueA.Get(), 11);
    EXPECT_EQ(Map().ValueC.Get(), 12);
    EXPECT_EQ(Map().MapValueB.Get(), 13);
    EXPECT_FALSE(Map().FlagA.Get());
    EXPECT_TRUE(Map().FlagB.Get());
    EXPECT_EQ(Player().CellX.Get(), 7);
    EXPECT_EQ(Player().CellY.Get(), 8);
    EXPECT_EQ(Player().Direction.Get(), 3);
    EXPECT_TRUE(Map().TextRecords.empty());
    EXPECT_TRUE(Map().CharactersById.Empty());
    EXPECT_TRUE(session.GetPendingEntries()->Empty());
    EXPECT_EQ(Map().CharactersByKey.Size(), 3u) << "characters leave only through 0x3F03";
    EXPECT_EQ(events.Payloads("Message3F00").back().AsRecord(), session.MapInfo.Get());
}

// An enter message for an id already present puts a new record under the same key. The table stays
// at three entries, and a pointer taken earlier still refers to the old record.
TEST_F(MapMessages, CharacterAddReplaceAndRemove) {
    auto wolf = Character("2");
    ASSERT_TRUE(wolf);
    EXPECT_EQ(wolf->Name.Get(), "Wolf");
    EXPECT_EQ(wolf->CellX.Get(), 10);
    EXPECT_EQ(wolf->CellY.Get(), 11);
    EXPECT_EQ(wolf->Value78.Get(), 108) << "construction defaults stay";

    Receive(world::CharacterEnters({.id = 2, .name = "Wolf II", .level = 9}));
    auto replaced = Character("2");
    EXPECT_NE(replaced, wolf);
    EXPECT_EQ(replaced->Name.Get(), "Wolf II");
    EXPECT_EQ(replaced->Level.Get(), 9);
    EXPECT_EQ(Map().CharactersByKey.Size(), 3u);
    EXPECT_EQ(events.Payloads("Message3F01").back().AsRecord(), replaced);

    struct Case {
        uint32_t id;
        size_t sizeAfter;
    };
    // The rows build on each other. Id 77 is unknown, so the size stays 3 although the event is
    // raised; removing 2 and then 3 leaves just the player.
    for (const Case& c : {Case{77, 3u}, Case{2, 2u}, Case{3, 1u}}) {
        Receive(world::CharacterLeaves(c.id));
        EXPECT_EQ(events.Payloads("Message3F03").back().AsUInt32(), c.id);
        EXPECT_EQ(Map().CharactersByKey.Size(), c.sizeAfter) << c.id;
    }
    EXPECT_TRUE(Character("1")) << "the player stays";
}

// The current name has to be saved before it is cleared, or PreviousName would end up empty as
// well.
TEST_F(MapMessages, MapLeftKeepsThePreviousName) {
    Receive(world::MapLeft());
    EXPECT_EQ(Map().PreviousName.Get(), "meadow");
    EXPECT_EQ(Map().MapName.Get(), "");
    EXPECT_EQ(Player().CellX.Get(), 0);
    EXPECT_EQ(Player().CellY.Get(), 0);
    EXPECT_EQ(events.Count("Message3F02"), 1u);
}

// A positive sequence number is stored as acknowledged, while a negative one marks a correction
// and leaves the stored number alone. In these rows an event follows only if the acknowledged
// number then equals MoveSequence: answer 5 against 6 is silent, 5 against 5 raises. The player's
// position and direction are taken over in every row, with or without an event.
TEST_F(MapMessages, MovementAnswers) {
    struct Case {
        const char* what;
        int32_t moveSequence;
        // Starting value of AckedMoveSequence; a correction is stale if this lags behind
        // moveSequence, as with 3 against 4.
        int32_t ackedBefore;
        Bytes message;
        int32_t ackedAfter;
        const char* event;  // nullptr: none
        // True for corrections, whose payload also names the player by id; plain answers leave
        // that key out.
        bool withPlayerId;
    };
    const Case cases[] = {
        {"older answer", 6, 0, world::MoveAnswer(5, 1, 31, 30), 5, nullptr, false},
        {"newest answer", 5, 0, world::MoveAnswer(5, 1, 31, 30), 5, "Message3201B", false},
        {"correction", 4, 4, world::MoveAnswer(-1, 1, 31, 30), 4, "Message3201A", true},
        {"stale correction", 4, 3, world::MoveAnswer(-1, 1, 31, 30), 3, nullptr, false},
        {"stop answer", 2, 0, world::StopAnswer(30, 2, 1, 31), 2, "Message3211B", false},
        {"stop correction", 2, 2, world::StopAnswer(30, -7, 1, 31), 2, "Message3211A", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session.MoveSequence = c.moveSequence;
        session.AckedMoveSequence = c.ackedBefore;
        // Every row ends at x 30, so without this reset a row could pass on the position left by
        // the one before.
        Player().CellX = 0;
        // All four events are summed so that a wrong or additional one among them also breaks the
        // expected difference of 0 or 1.
        const size_t before = events.Count("Message3201A") + events.Count("Message3201B") +
                              events.Count("Message3211A") + events.Count("Message3211B");
        Receive(c.message);
        EXPECT_EQ(session.AckedMoveSequence.load(), c.ackedAfter);
        EXPECT_EQ(Player().CellX.Get(), 30);
        EXPECT_EQ(Player().CellY.Get(), 31);
        EXPECT_EQ(Player().Direction.Get(), 1);
        const size_t after = events.Count("Message3201A") + events.Count("Message3201B") +
                             events.Count("Message3211A") + events.Count("Message3211B");
        ASSERT_EQ(after - before, c.event ? 1u : 0u);
        // A silent row has no payload of its own, and the last recorded one would belong to an
        // earlier row.
        if (!c.event) continue;
        auto table = events.Payloads(c.event).back().AsTable();
        EXPECT_EQ(table->GetInt32(PayloadKey::CellX), 30);
        EXPECT_EQ(table->GetInt32(PayloadKey::CellY), 31);
        EXPECT_EQ(table->GetInt32(PayloadKey::Direction), 1);
        EXPECT_EQ(table->Contains(PayloadKey::CharacterId), c.withPlayerId);
        if (c.withPlayerId) {
            EXPECT_TRUE(table->Get(PayloadKey::CharacterId) == Value::UInt32(1));
        }
    }
}

// Rows share one session and depend on their order: the turn carries only a direction, so it
// expects the cell 24, 25 set by the placing row before it. For moves, the last argument is a mode
// that selects the event: 0 raises Message3202, 1 raises Message3201A and 2 raises neither, though
// the character moves in all three.
TEST_F(MapMessages, OthersMoveStopArePlacedAndTurn) {
    struct Case {
        const char* what;
        Bytes message;
        uint32_t id;
        int32_t x, y, direction;
        const char* event;
    };
    const Case cases[] = {
        {"moves", world::OtherMoves(12, 4, 2, 13, 0), 2, 12, 13, 4, "Message3202"},
        {"moves in mode 1", world::OtherMoves(14, 5, 2, 15, 1), 2, 14, 15, 5, "Message3201A"},
        {"moves in mode 2", world::OtherMoves(16, 6, 2, 17, 2), 2, 16, 17, 6, nullptr},
        {"stops", world::OtherStops(22, 3, 23, 7), 3, 22, 23, 7, "Message3211A"},
        {"placed", world::OtherPlaced(3, 24, 25, 1), 3, 24, 25, 1, "Message3F15"},
        {"turns", world::OtherTurns(3, 0), 3, 24, 25, 0, "Message3222"},
        {"unknown id still raises", world::OtherPlaced(99, 1, 1, 1), 99, 0, 0, 0, "Message3F15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = c.event ? events.Count(c.event) : 0;
        // Used by the silent row, which must add to neither of the two events that moves can
        // raise.
        const size_t all = events.Count("Message3202") + events.Count("Message3201A");
        Receive(c.message);
        // Id 99 has no character, so the field checks are skipped for it and the zeros in its row
        // are not compared.
        if (auto character = Character(std::to_string(c.id))) {
            EXPECT_EQ(character->CellX.Get(), c.x);
            EXPECT_EQ(character->CellY.Get(), c.y);
            EXPECT_EQ(character->Direction.Get(), c.direction);
        }
        if (!c.event) {
            EXPECT_EQ(events.Count("Message3202") + events.Count("Message3201A"), all);
            continue;
        }
        ASSERT_EQ(events.Count(c.event), before + 1);
        auto table = events.Payloads(c.event).back().AsTable();
        EXPECT_TRUE(table->Get(PayloadKey::CharacterId) == Value::UInt32(c.id));
        // For the unknown id the payload still carries the direction from the message, which is 1,
        // while the row itself holds 0.
        EXPECT_EQ(table->GetInt32(PayloadKey::Direction), c.id == 99 ? 1 : c.direction);
    }
}

// Unlike placing or bar messages, these two stay silent for id 99. A text with the marker loses
// every occurrence of it and sets Value72 to 1, so "a#mb#mc" becomes "abc"; "plain" is stored as
// it is with 0.
TEST_F(MapMessages, ValueAndTextUpdatesRaiseOnlyForKnownCharacters) {
    Receive(world::CharacterValue55(2, 77));
    Receive(world::CharacterValue55(99, 77));
    EXPECT_EQ(Character("2")->Value55.Get(), 77);
    ASSERT_EQ(events.Count("Message3F30"), 1u);
    EXPECT_EQ(events.Payloads("Message3F30")[0].AsRecord(), Character("2"));

    // Has to be in place before the texts arrive, and is reset after the last one so that later
    // tests start without it.
    base::settings::SetForTest("protocol.character_text_marker", "#m");
    Receive(world::CharacterTexts(3, "a#mb#mc", "second"));
    Receive(world::CharacterTexts(2, "plain", "x"));
    Receive(world::CharacterTexts(99, "a#m", "x"));
    base::settings::ResetForTest();
    EXPECT_EQ(Character("3")->ExtraTextC.Get(), "abc");
    EXPECT_EQ(Character("3")->Value72.Get(), 1);
    EXPECT_EQ(Character("3")->ExtraTextD.Get(), "second");
    EXPECT_EQ(Character("2")->ExtraTextC.Get(), "plain");
    EXPECT_EQ(Character("2")->Value72.Get(), 0);
    ASSERT_EQ(events.Count("Message3F57"), 2u);
    EXPECT_TRUE(events.Payloads("Message3F57")[0] == Value::UInt32(3));
}

// No marker is set in this test, so the text must be stored unchanged and Value72 must stay 0.
TEST_F(MapMessages, AnEmptyMarkerNeverMatches) {
    Receive(world::CharacterTexts(3, "text", "b"));
    EXPECT_EQ(Character("3")->ExtraTextC.Get(), "text");
    EXPECT_EQ(Character("3")->Value72.Get(), 0);
}

// Values a, b and c below 0 become 0, while d passes through: -5, 7, -1, -9 arrive as 0, 7, 0, -9.
// For the player the payload also has the change in bar A, which can only be worked out before the
// old value is overwritten.
TEST_F(MapMessages, BarsOfThePlayerCarryTheDifference) {
    Receive(world::CharacterBars(1, -5, 7, -1, -9));
    auto table = events.Payloads("Message3F11").back().AsTable();
    EXPECT_EQ(table->GetInt32(PayloadKey::AmountA), 0);
    EXPECT_EQ(table->GetInt32(PayloadKey::AmountADelta), -40);
    EXPECT_EQ(table->GetInt32(PayloadKey::AmountC), 0);
    EXPECT_EQ(table->GetInt32(PayloadKey::AmountD), -9) << "only a, b and c are floored";
    EXPECT_EQ(Player().BarACurrent.Get(), 0);
    EXPECT_EQ(Player().BarBCurrent.Get(), 7);

    Receive(world::CharacterBars(2, 30, 1, 2, 3));
    // Fetched again because each message raises an event with its own payload; this one is for
    // another character and so has no difference.
    table = events.Payloads("Message3F11").back().AsTable();
    EXPECT_FALSE(table->Contains(PayloadKey::AmountADelta));
    EXPECT_EQ(Character("2")->BarACurrent.Get(), 30);
    EXPECT_EQ(Character("2")->Value34.Get(), 2);

    Receive(world::CharacterBars(99, 1, 1, 1, 1));
    EXPECT_EQ(events.Count("Message3F11"), 3u) << "an unknown id still raises";
}

TEST_F(MapMessages, GroupAndExtraTextsAndCharacterOut) {
    Receive(MessageWriter(0x3F19).U32(2).Str("guild").I32(8).End());
    EXPECT_EQ(Character("2")->GroupName.Get(), "guild");
    EXPECT_EQ(Character("2")->GroupId.Get(), 8);
    Receive(MessageWriter(0x3F25).U32(3).I32(4).Str("x").Str("y").End());
    EXPECT_EQ(Character("3")->Value60.Get(), 4);
    EXPECT_EQ(Character("3")->ExtraTextA.Get(), "x");
    EXPECT_EQ(Character("3")->ExtraTextB.Get(), "y");

    // Gives the field and the pending list something to lose, so that the reset to 0 and the
    // clearing can be seen.
    Character("2")->Value66 = 1;
    session.GetPendingEntries()->Add(Value::Int32(1));
    Receive(world::CharacterOut(2, 5));
    // The character itself stays in the table after this message; only its Value66 and the pending
    // list are reset.
    EXPECT_EQ(Character("2")->Value66.Get(), 0);
    EXPECT_TRUE(session.GetPendingEntries()->Empty());
    auto table = events.Payloads("Message3F22").back().AsTable();
    // The id is a signed value in this payload, while the movement payloads carry it unsigned.
    EXPECT_TRUE(table->Get(PayloadKey::CharacterId) == Value::Int32(2));
    EXPECT_EQ(table->GetInt32(PayloadKey::Kind), 5);
}

// The due time is the session clock at arrival plus the delay on the wire. At 1000, a delay of 500
// gives 1500 and a delay of -2000 gives -1000, which is kept negative instead of being raised to
// 0.
TEST_F(MapMessages, PendingEntriesCarryTheirDueTime) {
    // Started before the clock advances, so that the 1000 counts as session time.
    session.StartClock();
    clock.Advance(1000);
    Receive(world::PendingBar(2, 80, 9, 500, 4, 6));
    Receive(world::PendingClear(3, -2000, 1, 2, 3));
    auto list = session.GetPendingEntries();
    // Entries keep their order of arrival, which the checks by index below rely on.
    ASSERT_EQ(list->Size(), 2u);
    auto bar = list->At(0).AsTable();
    EXPECT_EQ(bar->GetInt32(PayloadKey::Message), 0x3F04);
    EXPECT_EQ(bar->GetInt32(PayloadKey::DueTime), 1500);
    EXPECT_EQ(bar->GetInt32(PayloadKey::Value), 80);
    EXPECT_EQ(bar->GetInt32(PayloadKey::PendingFourth), 4);
    EXPECT_EQ(bar->GetInt32(PayloadKey::PendingLinked), 6);
    auto clear = list->At(1).AsTable();
    EXPECT_EQ(clear->GetInt32(PayloadKey::Message), 0x3F05);
    EXPECT_EQ(clear->GetInt32(PayloadKey::DueTime), -1000);
    EXPECT_EQ(clear->GetInt32(PayloadKey::PendingFourth), 3);

    // The scan works the entries off once due.
    clock.Advance(600);
    // The clock now stands at 1600, past both 1500 and -1000, so both entries are due. The scan
    // removes them from the same list object and applies the bar value 80 to character 2.
    session.OnPendingScanTimer();
    EXPECT_EQ(list->Size(), 0u);
    EXPECT_EQ(Character("2")->BarACurrent.Get(), 80);
}

// All three kinds of record are kept only if their map name equals the current one exactly, so
// both "cave" and "Meadow" are dropped. A dropped text record or zone raises no event either,
// hence one event each from two messages.
TEST_F(MapMessages, MapRecordsForOtherMapsAreDropped) {
    Receive(world::TextRecord("meadow", "b", "c", 1));
    Receive(world::TextRecord("Meadow", "b", "c", 1));
    Receive(world::Zone("meadow", 3, 4, 2));
    Receive(world::Zone("cave", 3, 4, 2));
    Receive(MessageWriter(0x3F64).Str("meadow").Str("b").Str("c").I32(21).I32(22).End());
    Receive(MessageWriter(0x3F64).Str("cave").Str("b").Str("c").I32(1).I32(2).End());
    // These sizes must hold before the records are read at index 0 below.
    ASSERT_EQ(Map().TextRecords.size(), 1u);
    ASSERT_EQ(Map().Zones.size(), 1u);
    ASSERT_EQ(Map().TextRecordsB.size(), 1u);
    EXPECT_EQ(events.Count("Message3F28"), 1u);
    EXPECT_EQ(events.Count("Message3F29"), 1u);
    // The zone is centred on 3, 4 with range 2, and the tested cell lies one step away on each
    // axis.
    EXPECT_TRUE(Map().IsNearAnyZone(4, 5));

    // Each record holds its fields in wire order.
    const auto& text = *Map().TextRecords[0];
    EXPECT_EQ(text.TextA.Get(), "meadow");
    EXPECT_EQ(text.TextB.Get(), "b");
    EXPECT_EQ(text.TextC.Get(), "c");
    // The builder was given 1 and fills the five integers with 1 to 5, so two swapped fields would
    // show up here.
    EXPECT_EQ((std::vector<int32_t>{text.Value1.Get(), text.Value2.Get(), text.Value3.Get(), text.Value4.Get(),
                                    text.Value5.Get()}),
              (std::vector<int32_t>{1, 2, 3, 4, 5}));
    const auto& zone = *Map().Zones[0];
    EXPECT_EQ(zone.Name.Get(), "meadow");
    EXPECT_EQ((std::vector<int32_t>{zone.X.Get(), zone.Y.Get(), zone.Range.Get()}), (std::vector<int32_t>{3, 4, 2}));
    // The second kind's first integer is never filled: the two on the wire are its second and third.
    const auto& second = *Map().TextRecordsB[0];
    EXPECT_EQ(second.TextA.Get(), "meadow");
    EXPECT_EQ(second.TextB.Get(), "b");
    EXPECT_EQ(second.TextC.Get(), "c");
    EXPECT_EQ(second.Value1.Get(), 0);
    EXPECT_EQ(second.Value2.Get(), 21);
    EXPECT_EQ(second.Value3.Get(), 22);
}

// The label joins the configured prefix and the second wire value, 17. It is complete when the
// event is raised, since it still reads "act:17" after the setting has been reset.
TEST_F(MapMessages, NoticesCarryTheirFields) {
    base::settings::SetForTest("protocol.action_label_prefix", "act:");
    Receive(MessageWriter(0x3252).U32(2).I32(17).I32(1).I32(2).U32(3).I32(4).End());
    base::settings::ResetForTest();
    auto table = events.Payloads("Message3252").back().AsTable();
    EXPECT_EQ(table->GetText(PayloadKey::ActionLabel), "act:17");
    EXPECT_TRUE(table->Get(PayloadKey::ActionD) == Value::UInt32(3));
    // Each message is wrapped in Bytes so that the braced list has a single element type, which
    // the loop needs to deduce it.
    for (const Bytes& message :
         {Bytes(MessageWriter(0x3232).U32(2).I32(1).End()), Bytes(MessageWriter(0x32C0).Str("n").End()),
          Bytes(MessageWriter(0x3401).U32(2).I32(1).I32(2).Str("a").Str("b").End()),
          Bytes(MessageWriter(0x3402).U32(2).I32(1).I32(2).Str("b").End()),
          Bytes(MessageWriter(0x34B4).U32(2).I32(1).Str("a").Str("b").End())}) {
        Receive(message);  // each read whole
    }
}

}  // namespace
}  // namespace worldtest
