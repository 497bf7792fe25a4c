// Name plate colours over the relation modes, killer and grey states, group mode and display models,
// and the texts and labels a record puts on its actor.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/map/WorldState.h"
#include "platform/ui/UILabel.h"
#include "protocol/records/InterCharacter.h"
#include "tests/scene_nav/NavFixture.h"

namespace {

// Checks what WorldState::ApplyActorNameplate writes from a character record onto an actor: the
// colour, the name, the red flag and the labels. The fixture gives the own player a fixed group,
// team and camp, and the other records are coloured by comparison with them. The relation mode is
// read from the own player's record and the group mode from the session, so a test sets those two
// before it applies a record. Where a test applies two records to one actor, it checks what the
// second call replaces and what it leaves.
constexpr int32_t Sentinel = 0x123456;

class Nameplate : public navtest::NavTest {
protected:
    // The case tables depend on these values: team 5, camp 3 and group Alpha mean "same" in their
    // rows, and other values mean "other". Changing one here changes the expected colours.
    Nameplate() {
        auto player = Player();
        player->Id = 1;
        player->Kind = 999;
        player->Name = "Me";
        player->GroupName = "Alpha";
        player->GroupValueA = 200;  // group rank
        player->Value60 = 5;        // team
        player->Value62 = 3;        // camp
    }
    std::shared_ptr<InterCharacter> Record(int32_t kind) {
        auto r = std::make_shared<InterCharacter>();
        r->Id = 77;
        r->Kind = kind;
        r->Name = "Other";
        r->Level = 7;
        r->Value62 = 9;  // a camp, so the killer values do not apply
        return r;
    }
};

TEST_F(Nameplate, ColoursOfOtherPlayers) {
    struct Case {
        const char* name;
        int relation;
        int team, camp, pk, grey;
        const char* group;
        int rank, groupMode, model;
        int colour;
    };
    // Some rows also fix which rule wins. Killer value 200 gives red although team 5 is the own
    // team, and the grey state gives 0x888888 although killer value 150 alone gives yellow. With
    // group colours on, a record without a group falls back to the relation mode, so team 5 is
    // green again.
    const Case cases[] = {
        {"team mode, same team", 102, 5, 9, 0, 0, "", 0, 0, 0, 0x00FF00},
        {"team mode, other team", 102, 6, 9, 0, 0, "", 0, 0, 0, 0xFFFFFF},
        {"group mode, same group", 103, 0, 9, 0, 0, "Alpha", 102, 0, 0, 0x0000FF},
        {"group mode, other group", 103, 0, 9, 0, 0, "Beta", 102, 0, 0, 0xFF99FF},
        {"group mode, a plain member", 103, 0, 9, 0, 0, "Alpha", 100, 0, 0, 0xFFFFFF},
        {"camp mode, same camp", 105, 0, 3, 0, 0, "", 0, 0, 0, 0x0000FF},
        {"camp mode, other camp", 105, 0, 9, 0, 0, "", 0, 0, 0, 0xFF0000},
        {"peace mode, same group", 104, 0, 9, 0, 0, "Alpha", 1000, 0, 0, 0x00FF00},
        {"another mode, other group", 100, 0, 9, 0, 0, "Beta", 1000, 0, 0, 0xFFFFFF},
        {"no camp, killer value 150", 103, 0, 0, 150, 0, "Alpha", 102, 0, 0, 0xFFFF00},
        {"no camp, killer value 200", 102, 5, 0, 200, 0, "", 0, 0, 0, 0xFF0000},
        {"no camp, grey", 102, 5, 0, 150, 1, "", 0, 0, 0, 0x888888},
        {"group colours, other group", 102, 0, 9, 0, 0, "Beta", 0, 1, 0, 0xFF00FF},
        {"group colours, own group", 102, 0, 9, 0, 0, "Alpha", 0, 1, 0, 0x339900},
        {"group colours, no group", 102, 5, 9, 0, 0, "", 0, 1, 0, 0x00FF00},
        {"display model 3300 keeps the stored colour", 102, 5, 9, 0, 0, "", 0, 0, 3300, Sentinel},
        {"display model 3499 keeps it too", 102, 5, 9, 0, 0, "", 0, 0, 3499, Sentinel},
        {"display model 3500 changes it", 102, 5, 9, 0, 0, "", 0, 0, 3500, 0x00FF00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both modes live outside the record and outlast a row, so each row sets both.
        Player()->Value102 = c.relation;
        session->Value3F70 = c.groupMode;
        auto r = Record(DisplayPixesObject::OtherPlayerKind);
        r->Value60 = c.team;
        // Replaces the camp 9 that Record() fills in; the killer rows need 0 here, or their killer
        // value would not count.
        r->Value62 = c.camp;
        r->Value64 = c.pk;
        r->Value65 = c.grey;
        r->GroupName = c.group;
        r->GroupValueA = c.rank;
        r->Value74 = c.model;
        // A new actor for each row, because RedName, once raised, would carry over into the rows
        // after a red one.
        auto actor = MakeActor(DisplayPixesObject::OtherPlayerKind, 0, 1, 1);
        // No rule yields this colour, so a row that expects it back shows that the call did not
        // write the colour at all.
        actor->NameColour = Sentinel;
        WorldState::ApplyActorNameplate(r, actor.get());
        EXPECT_EQ(actor->NameColour, c.colour);
        EXPECT_EQ(actor->Name, "Other");
        // Only the exact red raises the flag; the 0xFF00FF of another group does not.
        EXPECT_EQ(actor->RedName, c.colour == 0xFF0000);
    }
}

TEST_F(Nameplate, TheOwnCharacter) {
    auto actor = MakeActor(DisplayPixesObject::HeroKind, 0, 1, 1);
    // The own record is compared with itself here, so the camps are equal and the result is the
    // same-camp blue.
    Player()->Value102 = 105;
    WorldState::ApplyActorNameplate(Player(), actor.get());
    EXPECT_EQ(actor->NameColour, 0x0000FF) << "camp mode";
    Player()->Value102 = 103;  // never the relation switch: white
    WorldState::ApplyActorNameplate(Player(), actor.get());
    EXPECT_EQ(actor->NameColour, 0xFFFFFF);
    session->Value3F70 = 1;  // group colours: the own record is group green
    WorldState::ApplyActorNameplate(Player(), actor.get());
    EXPECT_EQ(actor->NameColour, 0x339900);
}

// The first record has camp 9 against the own 3, which gives red and raises RedName. The second
// has camp 3 and turns the colour blue, yet the flag stays up, so RedName on a reused actor does
// not tell its present colour.
TEST_F(Nameplate, ARedNameStaysRed) {
    Player()->Value102 = 105;
    auto actor = MakeActor(DisplayPixesObject::OtherPlayerKind, 0, 1, 1);
    WorldState::ApplyActorNameplate(Record(DisplayPixesObject::OtherPlayerKind), actor.get());
    EXPECT_TRUE(actor->RedName);
    auto friendly = Record(DisplayPixesObject::OtherPlayerKind);
    friendly->Value62 = 3;
    WorldState::ApplyActorNameplate(friendly, actor.get());
    EXPECT_EQ(actor->NameColour, 0x0000FF);
    EXPECT_TRUE(actor->RedName);
}

TEST_F(Nameplate, OtherKinds) {
    struct Case {
        const char* name;
        int kind;
        int colour;
        const char* text;  // the actor's label text; null: not set
    };
    const Case cases[] = {
        {"monster", 502, 0xFF9922, "Wolf[b] Lv.7"},
        {"creature 507", 507, 0xFF9922, nullptr},
        {"NPC", 500, 0x00FF00, nullptr},
        {"companion", 504, 0x0000FF, nullptr},
        {"creature 505 with title and subtitle", 505, 0x00FFFF, "Sir - Wolf[b] - the Grey"},
        {"any other kind", 503, 0xFFFFFF, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = Record(c.kind);
        r->Name = "Wolf[b]";
        r->ExtraTextC = "Sir";
        r->ExtraTextD = "the Grey";
        auto actor = MakeActor(c.kind, 0, 1, 1);
        // Gives the label a known text, so that the rows with a null text can show that the call
        // left it alone.
        actor->NameLabel->SetText("before");
        WorldState::ApplyActorNameplate(r, actor.get());
        EXPECT_EQ(actor->NameColour, c.colour);
        // The actor's own name keeps the bracketed part, whatever the label shows.
        EXPECT_EQ(actor->Name, "Wolf[b]");
        // A monster's label drops the brackets before the level is added: "Wolf[b]" at level 7
        // reads "Wolf Lv.7". The row's text therefore only says that a label is expected, while
        // kind 505 is compared with its text as written, brackets included.
        if (c.text && c.kind == 502) {
            EXPECT_NE(actor->NameLabel->text().find("Wolf Lv.7"), std::string::npos) << actor->NameLabel->text();
        } else if (c.text) {
            EXPECT_NE(actor->NameLabel->text().find(c.text), std::string::npos) << actor->NameLabel->text();
        } else {
            EXPECT_EQ(actor->NameLabel->text(), "before");
        }
    }
    WorldState::ApplyActorNameplate(nullptr, MakeActor(502, 0, 2, 2).get());  // no record: nothing
}

TEST_F(Nameplate, TitlesRankIconsAndGroupLabels) {
    auto actor = MakeActor(DisplayPixesObject::OtherPlayerKind, 0, 1, 1);
    auto r = Record(DisplayPixesObject::OtherPlayerKind);
    // The doubled backslash puts two characters into the text, a backslash and an n, not a line
    // break; the label shows a space in their place.
    r->ExtraTextC = "Knight\\nof the Realm";
    // The leading bracketed part is dropped, and rank 1000 adds the "(Leader)" ending.
    r->GroupName = "[guild]Alpha";
    r->GroupValueA = 1000;
    r->Value33 = 4;  // badge
    WorldState::ApplyActorNameplate(r, actor.get());
    ASSERT_TRUE(actor->TitleLabel);
    EXPECT_EQ(actor->TitleLabel->text(), "Knight of the Realm");
    ASSERT_TRUE(actor->GroupLabel);
    EXPECT_EQ(actor->GroupLabel->text(), "Alpha (Leader)");
    EXPECT_NEAR(actor->GroupLabel->color().r, 0xFE / 255.0f, 1e-4);
    EXPECT_NEAR(actor->GroupLabel->color().g, 0x98 / 255.0f, 1e-4);
    EXPECT_TRUE(actor->RankIconObject->activeSelf());

    r->ExtraTextC = "";
    // The group name is still set, so it is the rank alone that takes the label away.
    r->GroupValueA = 101;  // no label for this rank
    WorldState::ApplyActorNameplate(r, actor.get());
    // The label objects themselves are gone, not merely inactive, and the group's overlay effect
    // has no entry left either.
    EXPECT_FALSE(actor->TitleLabelObject);
    EXPECT_FALSE(actor->GroupLabelObject);
    EXPECT_EQ(actor->OverlayEffects.count(std::string(ActorObject::GroupOverlayName)), 0u);
}

TEST_F(Nameplate, HidingOtherActorsOverlays) {
    auto actor = MakeActor(DisplayPixesObject::OtherPlayerKind, 0, 1, 1);
    WorldState::HideActorOverlays(true);
    EXPECT_TRUE(WorldState::OverlaysHidden);
    // OverlaysHidden is static and not tied to an actor, so the test ends with it switched off
    // again.
    WorldState::HideActorOverlays(false);
    EXPECT_FALSE(WorldState::OverlaysHidden);
}

}  // namespace
