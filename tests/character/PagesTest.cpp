// The tabs and pages, and the second equipment page's sums with the server's values.
#include "platform/ui/UISprite.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "tests/character/CharacterFixture.h"
#include "windows/widgets/CharacterTexts.h"

namespace charactertest {
namespace {

namespace ct = character_texts;

// Checks how the second equipment page splits its value text, adds it to the worn items' pairs,
// and how the tabs show and hide pages. The fixture builds the window and steps one frame before
// each test. Tests of the sums first set the items and the value text, then call
// OnSecondEquipPage, and only then read the labels. The last test opens its own window through the
// manager and delivers the text as a queued event.
class PagesTest : public CharacterTest {
protected:
    PagesTest() {
        Build();
        Step();
    }
    std::string Pair(int64_t a, int64_t b) { return std::to_string(a) + std::string(ct::PairSeparator) + std::to_string(b); }
    // 53 values, all "0" but the ones given.
    static std::string Values(std::map<int, std::string> set) {
        std::string text;
        // The count check comes first, so an index that was not given becomes "0" without being
        // inserted into the map. The loop ends at index 52, the highest entry the tests fill; a
        // larger key would be silently left out.
        for (int i = 0; i < 53; ++i) text += (i ? "_" : "") + (set.count(i) ? set[i] : std::string("0"));
        return text + "?";
    }
};

TEST(SecondPageValues, SplitAtQuestionMarksAndUnderscoresDroppingEmptyParts) {
    CharacterWindow window;
    struct Case {
        std::string text;
        std::vector<std::string> values;
    };
    // Only the first part between question marks that holds anything is split: "?4_5?6" skips the
    // empty start, gives 4 and 5, and drops the 6. One window takes all the cases in turn, so the
    // empty text after it also shows that a call replaces the former list.
    const Case cases[] = {{"1_2__3", {"1", "2", "3"}}, {"?4_5?6", {"4", "5"}}, {"", {}}, {"???", {}}, {"7", {"7"}}};
    for (const Case& c : cases) {
        window.SetSecondPageValues(c.text);
        EXPECT_EQ(window.SecondPageValues, c.values) << c.text;
    }
}

TEST_F(PagesTest, WithNothingWornAndNoValuesEveryPairIsZero) {
    window->OnSecondEquipPage();
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(Text(window->SecondPageLabels[i]), Pair(0, 0)) << i;
    // The sixth label is a single number behind a mark, not a pair.
    EXPECT_EQ(Text(window->SecondPageLabels[5]), std::string(ct::StepMark) + "0");
}

TEST_F(PagesTest, WornItemsOfTheSecondSetAndTheServerValuesAddUp) {
    auto goods = AddGoods(12001);
    // Two of the worn 12001 items count, so each pair is doubled: C (5, 6) reads 10 and 12 in the
    // first label. The 11 is the step value, which gives 22, and entry 34 adds 1000 to make 1022.
    SetPairs(*goods, {{{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}}}, 11);
    AddItem(-48, 12001);
    AddItem(-30, 12001);
    AddItem(-45, 12001);  // not of the set
    AddItem(-47, 12001);
    AddItem(-40, 99999);  // no definition: left out
    player->PlayerClassCode = 101;
    window->SetSecondPageValues(Values({{52, "10"}, {46, "5"}, {38, "100"}, {34, "1000"}, {42, "x"}}));
    window->OnSecondEquipPage();
    // C, D, E, A, B; D gets 52 + 46 for profession 101, B gets entry 38, A entry 42 (not a number: 0).
    EXPECT_EQ(Text(window->SecondPageLabels[0]), Pair(10, 12));
    EXPECT_EQ(Text(window->SecondPageLabels[1]), Pair(14 + 15, 16 + 15));
    EXPECT_EQ(Text(window->SecondPageLabels[2]), Pair(18, 20));
    EXPECT_EQ(Text(window->SecondPageLabels[3]), Pair(2, 4));
    EXPECT_EQ(Text(window->SecondPageLabels[4]), Pair(106, 108));
    EXPECT_EQ(Text(window->SecondPageLabels[5]), std::string(ct::StepMark) + "1022");
}

TEST_F(PagesTest, AShortValueListAddsWhatItHolds) {
    // Three values fill entries 0 to 2 only, while the sums use entries as high as 52. The missing
    // ones have to count as nothing instead of being read past the end of the list.
    window->SetSecondPageValues("1_2_3");
    window->OnSecondEquipPage();
    EXPECT_EQ(Text(window->SecondPageLabels[0]), Pair(0, 0));
}

TEST_F(PagesTest, ThePageButtonLeavesTheThirdTabAndScalesTheOthers) {
    // A made-up sprite name shows whether the page button writes to this sprite at all.
    window->SpecialStatsAnchor->SetSpriteName("third");
    window->OnSecondEquipPage();
    EXPECT_EQ(window->SpecialStatsAnchor->spriteName(), "third");
    for (auto* tab : {&window->TabSpriteA, &window->TabSpriteB}) {
        EXPECT_EQ((*tab)->spriteName(), ct::TabUnselected);
        EXPECT_EQ((*tab)->transform()->localScale(), (engine::Vector3{170, 39, 1}));
    }
    EXPECT_FALSE(window->EquipPageA);
    EXPECT_TRUE(window->PageRootC->activeSelf());
    EXPECT_FALSE(window->PageRootB->activeSelf());
    EXPECT_TRUE(window->TitleLabel->gameObject()->activeSelf());
    window->OnEquipTab();
    EXPECT_FALSE(window->PageRootC->activeSelf()) << "the second page's sums stay over the first page";
}

TEST_F(PagesTest, TabsSwitchPagesAndTheThirdAsksForTheSectionTexts) {
    window->OnThirdTab();
    EXPECT_EQ(window->SpecialStatsAnchor->spriteName(), ct::TabSelected);
    EXPECT_EQ(window->TabSpriteA->spriteName(), ct::TabUnselected);
    EXPECT_TRUE(window->CountdownPanel->activeSelf());
    EXPECT_EQ(Commands({ct::SectionWord, ct::OpenArgument}), 1);
    window->OnCloseSubPages();
    EXPECT_FALSE(window->CountdownPanel->activeSelf());
    // The second tab's page has a root of its own, and EquipPageA is true here, whereas the second
    // equipment page leaves it false.
    window->OnSecondTab();
    EXPECT_TRUE(window->PageRootD->activeSelf());
    EXPECT_TRUE(window->EquipPageA);
    window->OnCloseAllPages();
    EXPECT_FALSE(window->PageRootD->activeSelf());
    EXPECT_FALSE(window->PageRootA->activeSelf());
    // Everything was closed just before, so this shows that the equipment tab brings back both of
    // its roots by itself and hides the title.
    window->OnEquipTab();
    EXPECT_TRUE(window->PageRootA->activeSelf());
    EXPECT_TRUE(window->PageRootB->activeSelf());
    EXPECT_FALSE(window->TitleLabel->gameObject()->activeSelf());
}

TEST_F(PagesTest, TheManagersFeatureFiveTextReachesTheOpenWindow) {
    Post(0x0300);
    ASSERT_TRUE(OpenWithin(1, 30));
    // The manager creates its own window, so the result is read from that one and not from the
    // fixture's.
    auto shown = manager->WindowObject(1)->GetComponent<CharacterWindow>();
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::NoticeA, Value::Int32(5));
    table->Set(PayloadKey::NoticeB, Value::Int32(1));
    table->Set(PayloadKey::Text, Value::Text("4_5?"));
    Queue(0x0D00, Value::Table(table));
    Step();
    EXPECT_EQ(shown->SecondPageValues, (std::vector<std::string>{"4", "5"}));
}

}  // namespace
}  // namespace charactertest
