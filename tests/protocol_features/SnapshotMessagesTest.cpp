// The character snapshot: every field reaches the payload, most also the character's record.
#include <mutex>

#include "protocol/PayloadKeys.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterMapInfo.h"
#include "tests/protocol_features/FeatureSession.h"
#include "tests/support/protocol/builders/FeatureBuilders.h"

namespace {

class SnapshotMessages : public FeatureSession {};

TEST_F(SnapshotMessages, UnknownCharacterIsAddedWithTheCopiedFields) {
    testsupport::SnapshotFields fields{4000000001u, "Ann", "Owls", 12, "motto"};
    Receive(testsupport::SnapshotMessage(fields));
    auto map = session.MapInfo.Get();
    std::shared_ptr<InterCharacter> character;
    {
        std::lock_guard lock(map->Monitor());
        ASSERT_EQ(map->CharactersById.Size(), 1u);
        character = map->CharactersById.Get(4000000001u);
    }
    ASSERT_TRUE(character);
    EXPECT_EQ(character->Id.Get(), 4000000001u);
    EXPECT_EQ(character->Name.Get(), "Ann");
    EXPECT_EQ(character->GroupName.Get(), "Owls");
    EXPECT_EQ(character->GroupId.Get(), 12);
    struct Case {
        const char* field;
        int32_t actual;
        int32_t wireField;
    };
    const Case cases[] = {{"ClassExtra", character->ClassExtra, 6}, {"CurrencyA", character->CurrencyA, 7},
                          {"Value68", character->Value68, 8},       {"Value22", character->Value22, 9},
                          {"ClassCode", character->ClassCode, 10},  {"Value53", character->Value53, 11},
                          {"BarAMax", character->BarAMax, 12},      {"BarBMax", character->BarBMax, 13},
                          {"Value41", character->Value41, 14},      {"Value40", character->Value40, 15},
                          {"Value43", character->Value43, 16},      {"Value42", character->Value42, 17},
                          {"Value45", character->Value45, 18},      {"Value44", character->Value44, 19},
                          {"Value47", character->Value47, 20},      {"Value46", character->Value46, 21},
                          {"Value49", character->Value49, 22},      {"Value48", character->Value48, 23},
                          {"Value50", character->Value50, 24},      {"Value51", character->Value51, 25},
                          {"Value31", character->Value31, 26},      {"Value32", character->Value32, 27},
                          {"Value33", character->Value33, 28},      {"Level", character->Level, 29},
                          {"Value77", character->Value77, 30}};
    for (const auto& c : cases) EXPECT_EQ(c.actual, 1000 + c.wireField) << c.field;
    EXPECT_EQ(character->Kind.Get(), 0) << "fields outside the message keep their defaults";
    EXPECT_EQ(character->CellX.Get(), 0);
    EXPECT_EQ(character->Value78.Get(), 108);

    auto payload = Last("Message3291").AsTable();
    ASSERT_TRUE(payload);
    EXPECT_EQ(payload->Size(), 30u);
    EXPECT_TRUE(payload->Get(PayloadKey::Snapshot3291Id) == Value::UInt32(4000000001u));
    EXPECT_EQ(payload->GetText(PayloadKey::Snapshot3291Text), "motto") << "the fifth field reaches only the payload";
    EXPECT_EQ(payload->GetInt32(PayloadKey::Entry3901E), 1008);
    EXPECT_EQ(payload->GetInt32(PayloadKey::Entry3901C), 1010);
    EXPECT_EQ(payload->GetInt32(PayloadKey::Shared1), 1029);
}

TEST_F(SnapshotMessages, KnownCharacterIsUpdatedInPlace) {
    auto map = session.MapInfo.Get();
    auto known = std::make_shared<InterCharacter>();
    known->CellX = 17;
    known->Kind = 501;
    {
        std::lock_guard lock(map->Monitor());
        map->CharactersById.Set(9, known);
    }
    Receive(testsupport::SnapshotMessage({9, "Bo", "", 0, ""}));
    std::lock_guard lock(map->Monitor());
    EXPECT_EQ(map->CharactersById.Size(), 1u);
    EXPECT_EQ(map->CharactersById.Get(9), known);
    EXPECT_EQ(known->Name.Get(), "Bo");
    EXPECT_EQ(known->Level.Get(), 1029);
    EXPECT_EQ(known->CellX.Get(), 17);
    EXPECT_EQ(known->Kind.Get(), 501);
}

}  // namespace
