// The rank detail view: the rank chain of the position -16 item, the differences, the progress bar,
// the server's detail texts (feature 20) and the zooming notice.
#include "core/GameGlobals.h"
#include "core/loading/ImageCache.h"
#include "platform/ui/UIPanel.h"
#include "tests/character/CharacterFixture.h"
#include "ui/WindowCommand.h"
#include "windows/widgets/CharacterTexts.h"

namespace charactertest {
namespace {

namespace ct = character_texts;

// Puts a full rank chain into the session and drives the detail view by hand. The worn rank is
// whatever item sits at -16. A test changes that item or a player value and calls
// RefreshDetailView, or hands the window a server text, and then reads the labels.
class DetailTest : public CharacterTest {
protected:
    // Each rank except the last has four steps after it. The step ids run from 80013 (t = 0, k =
    // 1) to 80056 (t = 10, k = 4), and 80021 is the first step of rank 3. The goods go in before
    // Build, so the window's start already finds them.
    DetailTest() {
        // Ranks 80001..80012 and their steps; rank values grow by 10 a rank, a step adds 1 a step.
        for (int32_t r = 0; r < 12; ++r) {
            auto rank = AddGoods(80001 + r, "Rank" + std::to_string(r + 1));
            SetPairs(*rank, {{{1, 2}, {3, 4}, {5, 10 * r}, {6, 20 * r}, {7, 30 * r}}}, 40 * r);
        }
        for (int32_t t = 0; t < 11; ++t)
            for (int32_t k = 1; k <= 4; ++k) {
                const int32_t id = 80013 + 4 * t + k - 1;
                // The marks in the name matter: ChainOf tells a step from a rank, and the last
                // step from the others, by them.
                auto step = AddGoods(id, std::string(ct::StepMark) + "Step" + (k == 4 ? std::string(ct::FinalMark) : ""));
                SetPairs(*step, {{{0, 0}, {0, 0}, {0, 10 * t + k}, {0, 20 * t + k}, {0, 30 * t + k}}}, 40 * t + k);
            }
        Build();
        Step();
    }
    std::vector<std::string> Texts(const std::vector<engine::Ref<UILabel>>& labels) {
        std::vector<std::string> out;
        for (auto& l : labels) out.push_back(Text(l));
        return out;
    }
    std::string D(int32_t x) { return std::string(ct::DeltaPrefix) + std::to_string(x) + std::string(ct::DeltaSuffix); }
    // Hands the command straight to the window without the message queue, so its effect can be
    // checked on the next line. The sub code chooses the text: 0 is the rank table, 1 the pulse
    // text and 3 the notice.
    void Detail(int32_t sub, std::string text) {
        auto command = std::make_shared<WindowCommand>();
        command->code = 20;
        command->subCode = sub;
        command->text = std::move(text);
        window->ApplyDetailText(command);
    }
};

// A rank leads to the next rank and to its own first step: 80003 gives 80004 and 80013 + 4 * 2 =
// 80021. A step leads to the step after it, but the final step gives 0 there, and the top rank
// gives 0 for both.
TEST(RankChain, NextRankAndStepFollowTheNameAndTheLinkId) {
    auto goods = std::make_shared<InterGoodsTemplate>();
    struct Case {
        int32_t id;
        std::string name;
        int32_t link;
        int32_t next, step;
        bool top, final;
    };
    const Case cases[] = {
        {80003, "Rank3", 80003, 80004, 80021, false, false},
        {80025, std::string(ct::StepMark) + "Step", 80025, 80005, 80026, false, false},
        {80028, std::string(ct::StepMark) + "Step" + std::string(ct::FinalMark), 80028, 80005, 0, false, true},
        {80012, "Rank12", 80012, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        goods->Name = c.name;
        // The link id travels in IconId. AddGoods without an icon puts the goods' own id there, so
        // the goods of DetailTest link to themselves, as the rows here do.
        goods->IconId = c.link;
        const auto chain = CharacterWindow::ChainOf(c.id, *goods);
        EXPECT_EQ(chain.next, c.next) << c.id;
        EXPECT_EQ(chain.step, c.step) << c.id;
        EXPECT_EQ(chain.top, c.top) << c.id;
        EXPECT_EQ(chain.final, c.final) << c.id;
    }
}

// With nothing at -16 the current values read 0 and the name is empty, while the next rank is the
// first of the chain.
TEST_F(DetailTest, WithoutARankTheFirstRankIsTheNextOne) {
    window->RefreshDetailView();
    EXPECT_NE(Text(window->NextRankNameLabel).find("Rank1"), std::string::npos);
    EXPECT_EQ(Texts(window->RankStatLabels), (std::vector<std::string>{"0", "0", "0", "0"}));
    EXPECT_EQ(Text(window->DetailTitleLabel), std::string(ct::Pad));
    EXPECT_EQ(Text(window->RankNameLabel), "");
}

TEST_F(DetailTest, ARankShowsTheNextRankAndTheDifferencesToItsFirstStep) {
    AddItem(-16, 80003);  // rank 3: values 20, 40, 60, 80
    window->RefreshDetailView();
    EXPECT_NE(Text(window->RankNameLabel).find("Rank3"), std::string::npos);
    EXPECT_NE(Text(window->NextRankNameLabel).find("Rank4"), std::string::npos);
    const std::string sep(ct::ItemStatSeparator);
    // The stat labels show the next rank's values, not the worn one's: rank 4 has r = 3, which
    // gives 30, 60, 90 and 120. The fourth is the single value and has no first number before it.
    EXPECT_EQ(Texts(window->RankStatLabels), (std::vector<std::string>{"5" + sep + "30", "6" + sep + "60", "7" + sep + "90", "120"}));
    // Next rank less worn rank: 30 - 20, 60 - 40, 90 - 60 and 120 - 80.
    EXPECT_EQ(Texts(window->RankDeltaLabels), (std::vector<std::string>{D(10), D(20), D(30), D(40)}));
    // Step 80021 (t = 2, k = 1): 21, 41, 61, 81.
    EXPECT_EQ(Texts(window->StepDeltaLabels), (std::vector<std::string>{D(1), D(1), D(1), D(1)}));
}

TEST_F(DetailTest, AFirstStepLeadsToTheRankAfterIt) {
    // Step 80025 comes after rank 4, so the rank it leads to is 5.
    AddItem(-16, 80025);  // t = 3, first step
    window->RefreshDetailView();
    EXPECT_NE(Text(window->NextRankNameLabel).find("Rank5"), std::string::npos);
}

TEST_F(DetailTest, TheTopRankShowsNoNextRankAndRestartsTheBar) {
    AddItem(-16, 80012);
    // A wide clip is set first, so that the width of 1 checked below can come only from the
    // refresh.
    window->RevealPanel->SetClipRange({0, 0, 300, 20});
    window->RefreshDetailView();
    EXPECT_EQ(Texts(window->RankStatLabels), std::vector<std::string>(4, std::string(ct::TopRankText)));
    EXPECT_EQ(Texts(window->RankDeltaLabels), std::vector<std::string>(4, D(0)));
    EXPECT_EQ(window->MaxValue, 0);
    EXPECT_EQ(window->RevealTarget, 1);
    EXPECT_FLOAT_EQ(window->RevealPanel->clipRange().z, 1);
}

TEST_F(DetailTest, TheRankTableSetsTheRequiredValueAndTheBarTarget) {
    // Rows end at a semicolon and each holds the required value and a second one around the hash.
    // The first row belongs to rank 80001, the next to 80002. After the underscore come the title
    // and two more texts, split by colons.
    Detail(0, "1000#5;200#10_Title:one:two?");
    EXPECT_EQ(window->BonusTable[80001][std::string(ct::RequiredKey)], 1000);
    EXPECT_EQ(window->BonusTable[80001][std::string(ct::SecondKey)], 5);
    EXPECT_EQ(window->BonusTable[80002][std::string(ct::RequiredKey)], 200);
    EXPECT_EQ(window->BonusTable[80002][std::string(ct::SecondKey)], 10);
    EXPECT_EQ(Text(window->DetailTitleLabel), std::string(ct::Pad)) << "no rank: the refresh writes the pad again";
    EXPECT_EQ(Text(window->DetailLabelB), std::string(ct::DetailPrefix) + "two" + std::string(ct::DetailSuffixLong));
    EXPECT_EQ(window->MaxValue, 1000);
    struct Case {
        int32_t power, target;
    };
    // The full bar is 650 wide: 500 of 1000 gives 325 and 1000 gives 650. A power of 1 would give
    // 0.65 and is shown as 1.
    for (const Case c : {Case{500, 325}, Case{1, 1}, Case{1000, 650}}) {
        player->Value77 = c.power;
        window->RefreshDetailView();
        EXPECT_EQ(window->RevealTarget, c.target) << c.power;
    }
}

// Step 80013 is step 1 before rank 2, which requires 200: 200 / 5 * 1 = 40. Step 80016 is the
// fourth, so 160, and 80017 leads to rank 3, so 300 / 5 = 60. A rank that is not a step has no
// bonus.
TEST_F(DetailTest, TheBonusOfAStepIsAFifthOfTheNextRankRequirementTimesTheStep) {
    Detail(0, "100#5;200#10;300#15_T:a:b");
    struct Case {
        int32_t id, bonus;
    };
    for (const Case c : {Case{80012, 0}, Case{80013, 40}, Case{80016, 160}, Case{80017, 60}}) {
        AddItem(-16, c.id);
        EXPECT_EQ(window->ComputeBonus(), c.bonus) << c.id;
    }
}

// The pulse text needs three parts between underscores: the title, then the switches for
// PulseFlags[2] and PulseFlags[4]. With fewer, the title and the flag keep their state.
TEST_F(DetailTest, TwoPartsOfThePulseTextSetNoTitleAndNoPulse) {
    window->DetailTitleLabel->SetText("kept");
    Detail(1, "a_1?");
    EXPECT_EQ(Text(window->DetailTitleLabel), "kept");
    EXPECT_FALSE(window->PulseFlags[2]);
    Detail(1, "new_1_0");
    EXPECT_EQ(Text(window->DetailTitleLabel), "new");
    EXPECT_TRUE(window->PulseFlags[2]);
    EXPECT_FALSE(window->PulseFlags[4]);
}

TEST_F(DetailTest, ANoticeZoomsIn0_3sAfterTheLastOneAndStays3s) {
    Detail(3, "first");
    for (int i = 0; i < 6; ++i) Step(1.0 / 30);  // 0.2 s
    // The second notice restarts the wait. After the eight frames below, the first is 0.47 s old
    // and would already show, but the second is 0.27 s old and does not.
    Detail(3, "second");
    for (int i = 0; i < 8; ++i) Step(1.0 / 30);
    EXPECT_FALSE(window->NoticePopup->activeSelf());
    for (int i = 0; i < 2; ++i) Step(1.0 / 30);
    EXPECT_TRUE(window->NoticePopup->activeSelf());
    EXPECT_EQ(Text(window->NoticeLabel), "second");
    // 95 frames are about 3.17 s, just past the 3 s the popup stays.
    for (int i = 0; i < 95; ++i) Step(1.0 / 30);
    EXPECT_FALSE(window->NoticePopup->activeSelf());
}

// The rank goods' templates still on the way: the rank pictures stay empty and none is asked for (no
// goods has picture 0 or 1).
TEST_F(CharacterTest, RanksNotKnownYetAskForNoRankPicture) {
    // Collects the names of waiting requests that end like a rank picture; empty entries in the
    // queue are passed over.
    auto asked = [] {
        std::vector<std::string> out;
        for (auto& request : GameGlobals::Images->PendingRequests)
            if (request && request->Name.ends_with(ct::RankPictureSuffix)) out.push_back(request->Name);
        return out;
    };
    // Taken before the window exists, so requests already waiting do not count against it.
    const auto before = asked();
    ASSERT_TRUE(Build());
    Step();
    window->RefreshDetailView();
    AddItem(-16, 80003);
    window->RefreshDetailView();
    EXPECT_EQ(asked(), before);
}

TEST_F(DetailTest, AnEmptyPayloadChangesNothing) {
    // A refresh without a rank would write the pad over this title, so the kept text also shows
    // that neither payload led to a refresh.
    window->DetailTitleLabel->SetText("kept");
    Detail(0, "???");
    // A rank row without the underscore part is dropped whole, and not even its values reach
    // BonusTable.
    Detail(0, "100#5");
    EXPECT_EQ(Text(window->DetailTitleLabel), "kept");
    EXPECT_TRUE(window->BonusTable.empty());
}

}  // namespace
}  // namespace charactertest
