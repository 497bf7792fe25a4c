// The stats view from a player record, the title, the rolling power count and the touch-release
// closing of the badge popup.
#include "platform/engine/Input.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "tests/character/CharacterFixture.h"
#include "windows/widgets/CharacterTexts.h"
#include "windows/character/CharacterLayouts.h"
#include "tests/support/families/SuiteFamilies.h"
#include "windows/widgets/WidgetLayouts.h"

namespace charactertest {
namespace {

namespace ct = character_texts;

// Checks what the window shows from the player record: labels, pools, marks, title, power count
// and rank item, and how the badge popup closes. The fixture fills the record with mostly distinct
// numbers, so a label wired to the wrong field shows up. It does not build the window; each test
// does so itself, or opens one through the manager, once its items are in place. Later changes to
// the record are followed by a direct refresh, a queued event or plain frames, depending on the
// path under test.
class StatsTest : public CharacterTest {
protected:
    StatsTest() {
        player->Name = "Aria";
        player->Level = 42;
        player->Value68 = 3;  // the extra level
        player->BarACurrent = 50;
        player->BarAMax = 200;
        player->BarBCurrent = 7;
        player->BarBMax = 0;
        // Ranges: pairs A (1, 2), B (3, 4), C (5, 6), D (7, 8), E (9, 10).
        player->Value40 = 1, player->Value41 = 2, player->Value42 = 3, player->Value43 = 4, player->Value44 = 5;
        player->Value45 = 6, player->Value46 = 7, player->Value47 = 8, player->Value48 = 9, player->Value49 = 10;
        player->Value50 = 11, player->Value51 = 12, player->Value52 = 13;
        player->Value35 = 21, player->Value36 = 22, player->Value37 = 23;
        player->Value100 = 2;   // marks lit
        player->Value77 = 900;  // power
        player->PlayerClassCode = 102;
    }
};

TEST_F(StatsTest, TheLabelsShowThePlayerRecord) {
    Build();
    Step();
    EXPECT_EQ(Text(window->NameLabel), "Aria");
    EXPECT_EQ(Text(window->LevelLabel), "42");
    EXPECT_EQ(Text(window->LevelExtraLabel), std::string(ct::LevelExtraPrefix) + "3" + std::string(ct::LevelExtraSuffix));
    EXPECT_EQ(Text(window->PoolALabel), "50" + std::string(ct::PoolSeparator) + "200");
    // 50 of 200 is a quarter of the slider.
    EXPECT_FLOAT_EQ(window->PoolASlider->value(), 0.25f);
    EXPECT_FLOAT_EQ(window->PoolBSlider->value(), 0.0f) << "a maximum of 0 is an empty pool";
    const std::string s(ct::RangeSeparator);
    // C, D, E, A, B: second value, separator, first value.
    const std::vector<std::string> ranges{"6" + s + "5", "8" + s + "7", "10" + s + "9", "2" + s + "1", "4" + s + "3"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(Text(window->RangeLabels[i]), ranges[i]) << i;
    EXPECT_EQ(Text(window->StatLabels[0]), "11");
    EXPECT_EQ(Text(window->StatLabels[2]), "13");
    EXPECT_EQ(Text(window->ValueCLabel), "21");
    EXPECT_EQ(Text(window->ValueDLabel), "22");
    EXPECT_EQ(Text(window->ValueELabel), "23");
    EXPECT_EQ(window->MarkSprites[1]->spriteName(), ct::MarkLit);
    // Two marks are lit, so index 1 is the last lit one and index 2 the first unlit.
    EXPECT_EQ(window->MarkSprites[2]->spriteName(), ct::MarkUnlit);
    EXPECT_EQ(window->ProfessionSprite->spriteName(), ct::ProfessionSprites[2]);
    EXPECT_EQ(Text(window->PowerLabel), "900");
    // With no rank item worn the id stays at the base 80000, and the item's stat labels show only
    // padding.
    EXPECT_EQ(window->SpecialGoodsId, 80000);
    EXPECT_EQ(Text(window->ItemStatLabels[0]), std::string(ct::Pad));
}

TEST_F(StatsTest, TheRankItemShowsItsDefinitionsValues) {
    auto goods = AddGoods(80004, "Rank4");
    SetPairs(*goods, {{{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}}}, 77);
    // Position -16 is where the window finds the rank item. It is worn before the window is built,
    // so the first refresh already sees it.
    AddItem(-16, 80004);
    Build();
    Step();
    EXPECT_EQ(window->SpecialGoodsId, 80004);
    EXPECT_EQ(Text(window->ItemStatLabels[0]), "1" + std::string(ct::ItemStatSeparator) + "2");
    // The fourth label is a single number, the last argument given to SetPairs, not a pair.
    EXPECT_EQ(Text(window->ItemStatLabels[3]), "77");
}

TEST_F(StatsTest, TheTitleFollowsItsGrade) {
    Build();
    Step();
    struct Case {
        int32_t grade;
        std::string title, gradeText;
    };
    // The grade's row names it: none below 1, the number past the named grades.
    const Case cases[] = {{0, "", "None"}, {3, std::string(ct::Titles[2]), "Yeoman"}, {12, std::string(ct::Titles[2]), "12"},
                          {-1, "", "None"}, {10, std::string(ct::Titles[9]), "Legend"}, {11, std::string(ct::Titles[9]), "11"}};
    // The order of the cases matters, because all of them use one window. Grades 12 and 11 lie
    // past the named ones and leave the title label as the case before set it, so 12 shows the
    // title of grade 3 and 11 that of grade 10. Grades 0 and -1 clear it.
    for (const Case& c : cases) {
        player->Value53 = c.grade;
        window->RefreshStats();
        EXPECT_EQ(Text(window->TitleLabel), c.title) << c.grade;
        EXPECT_EQ(Text(window->TitleGradeLabel), c.gradeText) << c.grade;
    }
}

TEST_F(StatsTest, ThePowerCountRollsOneAFrameForAtMostTwoSeconds) {
    Build();
    Step();
    // The first value appears at once, without rolling up from zero.
    EXPECT_EQ(window->ShownCount, 900);
    player->Value77 = 1000;
    // Ten frames raise the count by ten, from 900 to 910, although a whole second has passed: the
    // step goes by frames, not by time.
    for (int i = 0; i < 10; ++i) Step(0.1);
    EXPECT_EQ(window->ShownCount, 910);
    // These frames bring the total to 2.2 s, past the limit. Rolling alone would have reached only
    // 922.
    for (int i = 0; i < 12; ++i) Step(0.1);
    EXPECT_EQ(window->ShownCount, 1000) << "after 2 s it jumps to the value";
    EXPECT_EQ(Text(window->CountLabel), "1000");
}

TEST_F(StatsTest, TheStatsEventOfTheQueueRefreshesTheOpenWindow) {
    Post(0x0300);
    ASSERT_TRUE(OpenWithin(1, 30));
    auto shown = manager->WindowObject(1)->GetComponent<CharacterWindow>();
    ASSERT_TRUE(shown);
    Step();
    // The record changes before the event is queued, so the refresh finds the new name.
    player->Name = "Renamed";
    Queue(0x0301);
    Step();
    EXPECT_EQ(Text(shown->NameLabel), "Renamed");
}

TEST_F(StatsTest, APopupOpenedByATouchClosesOnTheNextRelease) {
    Build();
    Step();
    // Press and release each get a frame of their own, so the window can see the button held and
    // then let go.
    auto tap = [this] {
        engine.input().PressMouse(0);
        Step();
        engine.input().ReleaseMouse(0);
        Step();
    };
    // The handler is called directly, with no touch behind it. The first tap therefore stands for
    // the touch that opened the popup, and the second is the one that closes it.
    window->OnBadgeClicked(1);
    window->PopupPanel->SetActive(true);  // as the click does
    tap();
    EXPECT_TRUE(window->PopupPanel->activeSelf()) << "the opening touch's release only arms";
    tap();
    EXPECT_FALSE(window->PopupPanel->activeSelf());
}

}  // namespace
}  // namespace charactertest

// The families the manager fixture registers for this suite: the character window.
void uitest::RegisterSuiteFamilies() { uitest::RegisterBaseFamilies({&RegisterWidgetLayouts, &RegisterCharacterLayouts}); }
