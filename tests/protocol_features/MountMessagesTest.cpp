// Mount templates, the player's mount and the mounts of characters in view.
#include <mutex>

#include "protocol/MessageCallbackTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterMountState.h"
#include "protocol/records/InterMountTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "tests/protocol_features/FeatureSession.h"
#include "tests/support/protocol/builders/FeatureBuilders.h"

namespace {

using testsupport::Concat;
using testsupport::MessageWriter;

// Puts the session's player into the map's table of characters, keyed by the text of its id, so
// that the tests can follow both the player's own mount and those of others. It also notes how
// many redraws came before each 0x3FF5 event.
class MountMessages : public FeatureSession {
protected:
    MountMessages() {
        player = session.GetPlayer();
        // The id is above the largest signed 32-bit number, so a redraw event that carried it as
        // signed would not equal the UInt32 value expected below.
        player->Id = 3000000000u;
        map = session.MapInfo.Get();
        std::lock_guard lock(map->Monitor());
        map->CharactersByKey.Set("3000000000", player);
        // How many 0x3F07 events had been raised when 0x3FF5's came.
        MessageCallbackTable::Message3FF5.Add(this, [this](const Value&) { redrawsBefore3FF5 = events.Count("Message3F07"); });
    }
    // The callback captures this fixture while the table is static and outlives it, so it must be
    // removed before the fixture is gone.
    ~MountMessages() override { MessageCallbackTable::Message3FF5.Remove(this); }

    // Registers a new character by number in CharactersById, the table used by the mount state
    // messages. The mount value messages use CharactersByKey instead, so a character added here is
    // no help to them.
    std::shared_ptr<InterCharacter> InView(uint32_t id) {
        auto character = std::make_shared<InterCharacter>();
        character->Id = id;
        std::lock_guard lock(map->Monitor());
        map->CharactersById.Set(id, character);
        return character;
    }

    std::shared_ptr<InterPlayer> player;
    std::shared_ptr<InterMapInfo> map;
    size_t redrawsBefore3FF5 = 0;
};

TEST_F(MountMessages, TemplatesAreKeptByIdAndReplaced) {
    // Both templates use id 11 in one frame: the second replaces the first, but each raises its
    // own event.
    Receive(Concat({testsupport::MountTemplateMessage(11, 40, "Pony"), testsupport::MountTemplateMessage(11, 41, "Horse")}));
    auto table = session.GetMountTemplates();
    std::lock_guard lock(table->Monitor());
    ASSERT_EQ(table->Size(), 1u);
    auto mount = table->Get(11);
    EXPECT_EQ(mount->Name.Get(), "Horse");
    EXPECT_EQ(mount->Text.Get(), "about Horse");
    EXPECT_EQ(mount->Value04.Get(), 41);
    EXPECT_EQ(mount->Value06.Get(), 4u);
    EXPECT_EQ(mount->Value07.Get(), 5);
    EXPECT_EQ(mount->Value50.Get(), 48);
    EXPECT_EQ(events.Count("Message3FF4"), 2u);
}

TEST_F(MountMessages, PlayerMountRedrawsOnlyWhenTheLookChanges) {
    // The template has to come before the mount, because the 7 given here is what the player's
    // MountValue becomes when the mount names this template.
    Receive(testsupport::MountTemplateMessage(20000001, 7));
    Receive(testsupport::PlayerMountMessage(20000001));
    auto mount = player->Mount.Get();
    ASSERT_TRUE(mount);
    EXPECT_EQ(mount->TemplateId.Get(), 20000001);
    EXPECT_EQ(mount->Value01.Get(), 1);
    EXPECT_EQ(mount->Value06.Get(), 6u);
    EXPECT_EQ(mount->Value08.Get(), 8);
    EXPECT_EQ(mount->Value26.Get(), 26);
    EXPECT_EQ(player->MountValue.Get(), 7);
    ASSERT_EQ(events.Count("Message3F07"), 1u);
    EXPECT_TRUE(Last("Message3F07") == Value::UInt32(3000000000u));
    EXPECT_EQ(redrawsBefore3FF5, 1u) << "the redraw comes before the mount event";

    // The mount value is already 7, so nothing about the look changes: the redraw count stays at 1
    // while the mount event reaches 2.
    Receive(testsupport::PlayerMountMessage(20000001));
    EXPECT_EQ(events.Count("Message3F07"), 1u) << "the same look raises only the mount event";
    EXPECT_EQ(events.Count("Message3FF5"), 2u);
}

TEST_F(MountMessages, UnknownTemplateKeepsTheSessionAndTheNewMount) {
    // No template 99 was ever received. The mount is stored and its event raised, but there is no
    // redraw, and the message behind it in the same frame must still be handled.
    Receive(Concat({testsupport::PlayerMountMessage(99), MessageWriter(0x3FE3).I32(5).End()}));
    EXPECT_EQ(events.Count("ConnectionLost"), 0u);
    EXPECT_EQ(player->Mount.Get()->TemplateId.Get(), 99);
    EXPECT_EQ(events.Count("Message3F07"), 0u);
    EXPECT_EQ(events.Count("Message3FF5"), 1u);
    EXPECT_EQ(events.Count("Message3FE3"), 1u) << "the next message is read";
}

TEST_F(MountMessages, MountTimesBeforeAnyMountAreIgnored) {
    // Without a mount there is nowhere to put the two times, but their fields must still be
    // consumed, or the 0x3FE3 message after them would be read from the wrong place.
    Receive(Concat({MessageWriter(0x3FFB).I32(0).U32(1).U32(2).End(), MessageWriter(0x3FE3).I32(5).End()}));
    EXPECT_EQ(events.Count("ConnectionLost"), 0u);
    EXPECT_FALSE(player->Mount.Get());
    EXPECT_EQ(events.Count("Message3FE3"), 1u);

    // With a mount present the two unsigned numbers go to Value06 and Value07. 4000000000 doesn't
    // fit a signed 32-bit integer, so it shows that the field is unsigned.
    Receive(Concat({testsupport::PlayerMountMessage(99), MessageWriter(0x3FFB).I32(0).U32(4000000000u).U32(3).End()}));
    EXPECT_EQ(player->Mount.Get()->Value06.Get(), 4000000000u);
    EXPECT_EQ(player->Mount.Get()->Value07.Get(), 3u);
}

TEST_F(MountMessages, MountValueOfCharacters) {
    auto known = std::make_shared<InterCharacter>();
    known->MountValue = 5;
    {
        std::lock_guard lock(map->Monitor());
        // The key is the signed id as text, which is how the message with id -4 finds this
        // character.
        map->CharactersByKey.Set("-4", known);
    }
    struct Case {
        int32_t id;
        int32_t value;
        int32_t flag;          // the value under the shared key: 1 when nothing was looked up
        size_t redraws;        // 0x3F07 events so far
        int32_t knownValue;
    };
    // The rows depend on their order. Value 5 equals the stored one, so there is no redraw; 6
    // differs and raises the first; 0 looks nobody up, so the flag is 1 and 6 stays; id 12 is
    // unknown and gets a record without a redraw.
    const Case cases[] = {{-4, 5, 0, 0, 5}, {-4, 6, 0, 1, 6}, {-4, 0, 1, 1, 6}, {12, 9, 0, 1, 6}};
    for (const auto& c : cases) {
        // The trace number joins id and value: -4 with 5 shows as -395, and 12 with 9 as 1209.
        SCOPED_TRACE(c.id * 100 + c.value);
        Receive(MessageWriter(0x3FF8).I32(c.id).I32(c.value).End());
        ExpectIntTable(Last("Message3FF8"), {{PayloadKey::SecondId, c.id}, {PayloadKey::PendingLinked, c.flag}});
        EXPECT_EQ(events.Count("Message3F07"), c.redraws);
        EXPECT_EQ(known->MountValue.Get(), c.knownValue);
    }
    EXPECT_TRUE(Last("Message3F07") == Value::Int32(-4)) << "signed here";
    std::lock_guard lock(map->Monitor());
    auto added = map->CharactersByKey.Get("12");
    ASSERT_TRUE(added) << "an unknown id gets a record under its text";
    EXPECT_EQ(added->Id.Get(), 12u);
    EXPECT_EQ(added->MountValue.Get(), 9);
    // The three are the player from the fixture, "-4" and the new "12"; the repeated messages for
    // -4 added none.
    EXPECT_EQ(map->CharactersByKey.Size(), 3u);
}

TEST_F(MountMessages, MountStateOfCharactersInView) {
    auto known = InView(8);
    Receive(testsupport::CharacterMountMessage(8, 10000005));
    EXPECT_EQ(events.Count("Message3F07"), 0u) << "a first mount raises nothing";
    auto state = known->MountState.Get();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->Value02.Get(), 2);
    EXPECT_EQ(state->TemplateId.Get(), 10000005);
    EXPECT_EQ(state->Value05.Get(), 5);
    EXPECT_EQ(state->Value03.Get(), 3);
    EXPECT_EQ(state->Value06.Get(), 6u);
    EXPECT_EQ(state->Value26.Get(), 26);

    // What counts is the template id divided by ten million, rounded down: 10000005 and 19999999
    // both give 1, while 20000000 gives 2 and so raises the redraw.
    Receive(testsupport::CharacterMountMessage(8, 19999999));
    EXPECT_EQ(events.Count("Message3F07"), 0u) << "same group of ten million";
    Receive(testsupport::CharacterMountMessage(8, 20000000));
    ASSERT_EQ(events.Count("Message3F07"), 1u);
    EXPECT_TRUE(Last("Message3F07") == Value::UInt32(8));
    EXPECT_EQ(known->MountState.Get()->TemplateId.Get(), 20000000);

    // Character 31 is not in view yet, so a record is added under that number, and as this is its
    // first mount the redraw count stays at 1.
    Receive(testsupport::CharacterMountMessage(31, 30000000));
    EXPECT_EQ(events.Count("Message3F07"), 1u);
    std::lock_guard lock(map->Monitor());
    auto added = map->CharactersById.Get(31);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->Id.Get(), 0u) << "the new record's id stays 0";
    EXPECT_EQ(added->MountState.Get()->TemplateId.Get(), 30000000);
}

TEST_F(MountMessages, DroppedFieldIsRead) {
    // The test checks no event or value; Receive itself fails if the handler leaves the integer
    // unread or reads beyond it.
    Receive(MessageWriter(0x3FF6).I32(1).End());
}

}  // namespace
