// The small panels beside the chat: the player bar's tweens, the multi-value panel's requests, the item
// slot cell's counts and frames, the link hint's marks and price, the message button and sprite switch.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/map/WorldState.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/layout/UILayout.h"
#include "scene/DisplayPixesObject.h"
#include "tests/chat/ChatFixture.h"
#include "tests/support/protocol/ServerFraming.h"
#include "tests/support/protocol/SessionHarness.h"
#include "windows/widgets/ItemSlotCell.h"
#include "platform/ui/UIFont.h"
#include "platform/base/Text.h"
#include "windows/pops/LinkHintPanel.h"
#include "windows/widgets/MessageButton.h"
#include "windows/pops/MultiValuePanel.h"
#include "windows/widgets/PlayerBarPanel.h"
#include "windows/pops/SpriteSwitch.h"

namespace chattest {
namespace {

// Builds a panel from its layout file the way the tests need it, without a window manager. A parse
// failure is reported with its text but does not stop the test, and an empty reference comes back,
// so callers assert on the result before using it.
engine::Ref<engine::GameObject> BuildLayout(const std::string& name) {
    std::string error;
    auto layout = UILayout::Parse(uitest::ReadText(uitest::LayoutFolder() / (name + ".json")), name, &error);
    EXPECT_TRUE(layout) << error;
    return layout ? layout->Build(&error) : engine::Ref<engine::GameObject>();
}

// Shared base for the panel tests. It holds the player bar and its hero for the bar tests, and it
// also clears the static reader that the derived fixture installs.
class PanelsTest : public ChatTest {
protected:
    // The reader is static and may hold a lambda that captured this fixture. Left in place, it
    // would be called by a later test's panel after the fixture is gone.
    ~PanelsTest() override {
        MultiValuePanel::ReadValues = nullptr;
    }
    float FillWidth() const { return bar->BarFill->transform()->localScale().x; }
    // The assertions leave only this helper, not the calling test. The hero is created before the
    // first step because the progress bar does not show without one.
    void MakeBar() {
        auto object = BuildLayout("PlayerBarPanel");
        ASSERT_TRUE(object);
        bar = object->GetComponent<PlayerBarPanel>();
        ASSERT_TRUE(bar);
        hero = engine::GameObject::Create("Hero")->AddComponent<DisplayPixesObject>();
        WorldState::Hero = hero;
        Step();
    }
    // This changes the player's record only. The bar takes no notice until RefreshBars is called,
    // so a test decides when a tween starts.
    void SetProgress(uint32_t value, uint32_t maximum) {
        session->GetPlayer()->BarCCurrent.Set(value);
        session->GetPlayer()->BarCMax.Set(maximum);
    }
    engine::Ref<PlayerBarPanel> bar;
    engine::Ref<DisplayPixesObject> hero;
};

TEST_F(PanelsTest, TheProgressBarGrowsInASecondAndRestartsOnANewRange) {
    MakeBar();
    SetProgress(200, 1000);
    bar->RefreshBars();  // a fresh holder has maximum 0: the first refresh starts a new range
    // Forty frames are about 1.33 s, long enough for the new-range animation to finish before the
    // next change is measured.
    Frames(40);
    EXPECT_EQ(bar->StateHolder->LastMax, 1000u);
    SetProgress(300, 1000);
    bar->RefreshBars();
    EXPECT_EQ(bar->ProgressLabel->text(), "300/1000");
    // Thirty-two frames are about 1.07 s, just over the second that the growth takes. The full
    // width is 950, so 300 of 1000 gives 0.3 * 950 = 285.
    Frames(32);
    EXPECT_NEAR(FillWidth(), 285, 0.5);
    // The marker text shows whether the label is written again. A refresh with unchanged numbers
    // must return early, or it would also restart the tween each time.
    bar->ProgressLabel->SetText("untouched");
    bar->RefreshBars();
    EXPECT_EQ(bar->ProgressLabel->text(), "untouched") << "the same value and maximum change nothing";

    // A new maximum plays in two parts: the bar first runs to full width under the old maximum,
    // then restarts near zero and grows to the new ratio.
    SetProgress(500, 2000);
    bar->RefreshBars();
    EXPECT_EQ(bar->ProgressLabel->text(), "500/2000");
    // Twelve frames are 0.4 s, still inside the first part. The label already shows the new
    // numbers while the holder keeps 1000.
    Frames(12);
    EXPECT_EQ(bar->StateHolder->LastMax, 1000u) << "the old maximum holds while the bar runs to full width";
    EXPECT_GT(FillWidth(), 600);
    Frames(14);  // past 0.75 s: restarted from 0.01
    EXPECT_EQ(bar->StateHolder->LastMax, 2000u);
    // In all, 38 frames or about 1.27 s have passed, so the second part is over as well: 500 of
    // 2000 gives 0.25 * 950 = 237.5.
    Frames(12);
    EXPECT_NEAR(FillWidth(), 237.5, 0.5);

    // Both numbers are beyond the signed limit of 2147483647. Passing through a signed 32-bit
    // value anywhere would show them as negative and spoil the ratio of 0.75.
    SetProgress(3000000000u, 4000000000u);
    bar->RefreshBars();
    EXPECT_EQ(bar->ProgressLabel->text(), "3000000000/4000000000") << "values above 2^31 stay unsigned";
    EXPECT_FLOAT_EQ(bar->Ratio, 0.75f);
    // Zero as the maximum must be caught before dividing.
    SetProgress(5, 0);
    bar->RefreshBars();
    EXPECT_FLOAT_EQ(bar->Ratio, 0) << "a maximum of 0 gives an empty bar";
}

TEST_F(PanelsTest, TheBarWaitsForItsFlagAndTheHeroWhileThePoolsAlwaysShow) {
    MakeBar();
    auto player = session->GetPlayer();
    player->BarACurrent.Set(50);
    player->BarAMax.Set(200);
    player->BarBMax.Set(0);
    // The flag holds back the progress bar only. The pools are drawn by Refresh, which asks
    // neither for the flag nor for the hero: 50 of 200 gives the slider 0.25.
    bar->StateHolder->Enabled = false;
    SetProgress(10, 100);
    bar->RefreshBars();
    bar->Refresh();
    EXPECT_EQ(bar->ProgressLabel->text(), "");
    EXPECT_EQ(bar->PoolALabel->text(), "50/200");
    EXPECT_FLOAT_EQ(bar->PoolASlider->value(), 0.25f);
    EXPECT_FLOAT_EQ(bar->PoolBSlider->value(), 0) << "a pool without a maximum is empty";
    bar->StateHolder->Enabled = true;
    WorldState::Hero = nullptr;
    // The text is filled first, so an empty label afterwards proves that it was cleared and not
    // merely left alone.
    bar->ProgressLabel->SetText("x");
    bar->RefreshBars();
    EXPECT_EQ(bar->ProgressLabel->text(), "") << "no hero: the text is emptied";
}

// Feeds the multi-value panel from a plain struct in place of the player's record, so a test can
// set prices, grades and levels directly.
class MultiTest : public PanelsTest {
protected:
    void MakePanel() {
        // The reader returns the fixture's values at the time of each call. A test may therefore
        // change them after the panel is built, and the next action sees the new ones.
        MultiValuePanel::ReadValues = [this](const InterPlayer&) { return values; };
        auto object = BuildLayout("MultiValuePanel");
        ASSERT_TRUE(object);
        panel = object->GetComponent<MultiValuePanel>();
        ASSERT_TRUE(panel);
        Step();
        // Anything the panel sends while starting is dropped, so the counts in the tests cover the
        // player's actions only.
        sent.clear();
    }
    MultiValuePanel::Values values;
    engine::Ref<MultiValuePanel> panel;
};

TEST_F(MultiTest, AllotmentIsBoundedByThePoolAndSentInTheRecordsOrder) {
    values.AllotPool = 1000;
    values.KindUnits = {10, 10, 300, 10, 10, 60, 50, 10, 10};
    values.KindValues = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    MakePanel();
    // The panel and the record order two kinds differently: places 5 and 6 are exchanged. The
    // record's values are 1 to 9, so the panel shows 7 at place 5 and 6 at place 6.
    EXPECT_EQ(panel->ValueLabels[5]->text(), "7") << "kind 5 shows the record's seventh value";
    EXPECT_EQ(panel->ValueLabels[6]->text(), "6");
    panel->OpenAllot(2);
    // Kind 2 costs 300 a unit and the pool holds 1000, so three whole units are the most: 3 * 300
    // = 900, and a fourth would need 1200.
    EXPECT_EQ(panel->AllotMaxLabel->text(), "3");
    panel->AllotAmountLabel->SetText("4");
    panel->ConfirmAllot();
    EXPECT_TRUE(panel->AllotPanel->activeSelf()) << "more than the pool pays for: the notice";
    // Text that is no number must be refused like too large an amount, with the panel left open
    // for a correction.
    panel->AllotAmountLabel->SetText("x");
    panel->ConfirmAllot();
    EXPECT_TRUE(panel->AllotPanel->activeSelf());
    panel->AllotAmountLabel->SetText("3");
    panel->ConfirmAllot();
    EXPECT_FALSE(panel->AllotPanel->activeSelf());
    // The cost label shows the amount set aside for this kind, 3 * 300 = 900, before the cost of
    // one unit.
    EXPECT_EQ(panel->CostLabels[2]->text(), "900/300");
    EXPECT_EQ(panel->SelectedKind, -1);

    // Nine different counts make every place in the request recognisable. With equal counts an
    // exchange of two kinds would go unnoticed.
    panel->PendingCounts = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    panel->SendAllot();
    ASSERT_EQ(SentCount(0x3F89), 1);
    const auto* r = LastSent(0x3F89);
    std::vector<int64_t> got;
    for (size_t i = 0; i < 10; ++i) got.push_back(r->Number(i));
    // The leading 101 marks an allotment, and the nine counts follow in the record's order. The
    // exchange is undone here: the panel's count 7 at place 6 goes before the 6 at place 5.
    EXPECT_EQ(got, (std::vector<int64_t>{101, 1, 2, 3, 4, 5, 7, 6, 8, 9}));

    // The price changes after the panel was built, and OpenAllot reads it again. A unit cost of 0
    // must give 0 units and never be used as a divisor.
    values.KindUnits[2] = 0;
    panel->OpenAllot(2);
    EXPECT_EQ(panel->AllotMaxLabel->text(), "0") << "a kind without a unit cost cannot be bought";
}

// The player record's allotment block as the server sends it (0x3FA2) is what the panel shows: the pool,
// the kinds' values (kinds 5 and 6 exchanged), the grades, the advance level and the three shown values,
// and the most units a kind's cost allows.
TEST_F(PanelsTest, TheAllotmentPanelShowsTheRecordsBlock) {
    testsupport::MessageWriter block(0x3FA2);
    block.I32(7);  // the player's own form
    block.I32(1200);
    // Each group of numbers has its own range: 11 to 19 for the values, 21 to 29 for the unit
    // costs and 31 to 34 for the grades. A field read from the wrong place therefore shows a
    // number that gives it away.
    for (int32_t k = 0; k < 9; ++k) block.I32(11 + k);
    for (int32_t k = 0; k < 9; ++k) block.I32(21 + k);
    for (int32_t g = 0; g < 4; ++g) block.I32(31 + g);
    block.I32(40).I32(5).I32(300).I32(7);
    testsupport::MemorySource source;
    // The block is framed and pushed through the session's own receiving path, so decoding is
    // tested together with the panel. No reader is installed here, unlike in the tests that use
    // the fixture's values.
    source.Push(testsupport::ServerFraming(ScrambleKeys::FromSettings()).Frame(block.End()));
    ASSERT_TRUE(session->ReceiveFrom(source));

    auto object = BuildLayout("MultiValuePanel");
    ASSERT_TRUE(object);
    auto panel = object->GetComponent<MultiValuePanel>();
    ASSERT_TRUE(panel);
    Step();
    struct Shown {
        engine::Ref<UILabel> label;
        const char* text;
    };
    const Shown shown[] = {
        {panel->PoolLabel, "1200"},          {panel->ValueLabels[0], "11"},    {panel->ValueLabels[4], "15"},
        {panel->ValueLabels[5], "17"},       {panel->ValueLabels[6], "16"},    {panel->ValueLabels[8], "19"},
        {panel->GradeLabels[0], "31"},       {panel->GradeLabels[3], "34"},    {panel->AdvanceLevelLabel, "40"},
        {panel->ValueALabel, "5%"},          {panel->ValueBLabel, "300"},      {panel->ValueCLabel, "+7"},
    };
    for (const Shown& s : shown) {
        ASSERT_TRUE(s.label);
        EXPECT_EQ(s.label->text(), s.text) << s.label->gameObject()->name();
    }
    // Kind 2 has the third unit cost, 23. 1200 / 23 is a little over 52, and the part of a unit is
    // cut off: 52 * 23 = 1196.
    panel->OpenAllot(2);
    EXPECT_EQ(panel->AllotMaxLabel->text(), "52") << "1200 at 23 a unit";
}

// Every value the attributes panel shows reads with its caption: on its row to its left, or at the head
// of its column.
TEST_F(MultiTest, EveryValueOfThePanelReadsWithItsCaption) {
    values = SampleMultiValues();
    MakePanel();
    struct Box {
        float left, bottom, right, top;
        float Middle() const { return (bottom + top) / 2; }
    };
    // The corners are taken to world space, because captions and values hang under different
    // parents and their local positions cannot be compared. The min and max keep the box upright
    // whatever the transform does to the corners.
    auto boxOf = [](const UILabel& label) {
        engine::Vector2 min, max;
        label.LocalCorners(min, max);
        const engine::Vector3 a = label.transform()->TransformPoint({min.x, min.y, 0});
        const engine::Vector3 b = label.transform()->TransformPoint({max.x, max.y, 0});
        return Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    };
    // The captions: the shown texts with a letter in them (not the buttons' "+").
    std::vector<std::pair<std::string, Box>> captions;
    // Inactive children are left out, so a caption that the player cannot see does not count as
    // one.
    for (auto& label : panel->GetComponentsInChildren<UILabel>(false)) {
        const std::string& text = label->text();
        if (std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); })) captions.emplace_back(text, boxOf(*label));
    }
    // A row caption has its middle within 4 units of the value's and ends no more than 1 unit past
    // the value's left edge. Of several, the one reaching furthest right wins, which is the
    // nearest to the value.
    auto rowCaption = [&](const Box& v) {
        const std::pair<std::string, Box>* best = nullptr;
        for (auto& c : captions)
            if (std::abs(c.second.Middle() - v.Middle()) < 4 && c.second.right <= v.left + 1 && (!best || c.second.right > best->second.right))
                best = &c;
        return best ? best->first : std::string("(none)");
    };
    // A column caption lies above the value and starts at its left edge or less than 100 units
    // before it. The lowest one wins, being the nearest, and between two at the same height the
    // one further right.
    auto columnCaption = [&](const Box& v) {
        const std::pair<std::string, Box>* best = nullptr;
        for (auto& c : captions) {
            if (c.second.bottom < v.top - 1 || c.second.left > v.left + 1 || v.left - c.second.left >= 100) continue;
            if (!best || c.second.bottom < best->second.bottom ||
                (c.second.bottom == best->second.bottom && c.second.left > best->second.left))
                best = &c;
        }
        return best ? best->first : std::string("(none)");
    };
    struct Case {
        std::string path, shown, row, column;
    };
    // An empty string means that this part is not checked. The side values give their text and one
    // caption, and the nine kinds added below give captions only, since their numbers are not the
    // matter here.
    std::vector<Case> cases = {
        {"Side/Pool", "1250", "Points", ""},         {"Side/ValueA", "12%", "Critical", ""},
        {"Side/ValueB", "300", "Merit", ""},       {"Side/ValueC", "+5", "Dodge", ""},
        {"Side/AdvanceLevel", "40", "Advance at", ""}, {"Side/Grade0", "1", "", "Grades"},
        {"Side/Grade1", "4", "", "Grades"},          {"Side/Grade2", "2", "", "Grades"},
        {"Side/Grade3", "0", "", "Grades"},
    };
    const char* kinds[] = {"Attack", "Power", "Health", "Magic", "Mana", "Defence", "Resistance", "Accuracy", "Luck"};
    for (int k = 0; k < 9; ++k) {
        const std::string kind = "Kinds/Kind" + std::to_string(k);
        cases.push_back({kind + "/Value", "", kinds[k], "Value"});
        cases.push_back({kind + "/Cost", "", "", "Cost / unit"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto at = panel->transform()->Find(c.path);
        ASSERT_TRUE(at);
        auto label = at->gameObject()->GetComponent<UILabel>();
        // The path must lead to a label that is really visible, including all its parents. A
        // hidden value would otherwise pass on its position alone.
        ASSERT_TRUE(label && at->gameObject()->activeInHierarchy());
        if (!c.shown.empty()) {
            EXPECT_EQ(label->text(), c.shown);
        }
        const Box v = boxOf(*label);
        if (!c.row.empty()) {
            EXPECT_EQ(rowCaption(v), c.row);
        }
        if (!c.column.empty()) {
            EXPECT_EQ(columnCaption(v), c.column);
        }
    }
}

// Each price is tried with just enough and with one less: 999 and 998 for the reset, 1998 and 1997
// for the raise. Advancing succeeds with a currency of 0, so only the level decides there.
TEST_F(MultiTest, ResetRaiseAndAdvanceCheckTheirPricesAndLevel) {
    values.GradeValues = {0, 4, 0, 0};
    values.Level = 30;
    values.AdvanceLevel = 30;
    struct Case {
        int32_t currency;
        const char* action;
        int requests3F89;
        int requests3F90;
    };
    const Case cases[] = {{999, "reset", 1, 0}, {998, "reset", 0, 0}, {1998, "raise", 0, 1}, {1997, "raise", 0, 0}, {0, "advance", 0, 1}};
    for (const Case& c : cases) {
        values.CurrencyB = c.currency;
        // Every case gets a new panel, and MakePanel also empties the recorded requests, so the
        // counts at the end of the pass belong to this case.
        MakePanel();
        if (std::string(c.action) == "reset") {
            panel->ShowReset();
            panel->ConfirmReset();
            EXPECT_FALSE(panel->ResetPanel->activeSelf()) << "the reset panel closes either way";
            // The contents are looked at only where a request is expected, as there is no last
            // request to read in the refused cases.
            if (c.requests3F89) {
                std::vector<int64_t> got;
                for (size_t i = 0; i < 10; ++i) got.push_back(LastSent(0x3F89)->Number(i));
                // A reset uses the same request as an allotment. The leading number 100 in place
                // of 101 tells them apart, and the nine counts are all 0.
                EXPECT_EQ(got, (std::vector<int64_t>{100, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
            }
        } else if (std::string(c.action) == "raise") {
            panel->ShowRaise();
            panel->RaiseAmountLabel->SetText("2");
            panel->ConfirmRaise();
            if (c.requests3F90) {
                EXPECT_EQ(LastSent(0x3F90)->Number(0), 201);
                // The current grade is 4, so the request asks for 4 + 1 = 5. The entered amount of
                // 2 does not appear in it.
                EXPECT_EQ(LastSent(0x3F90)->Number(1), 5) << "the next grade, whatever amount was entered";
            }
            EXPECT_EQ(panel->RaisePanel->activeSelf(), c.requests3F90 == 0);
        } else {
            panel->Advance();
            EXPECT_EQ(LastSent(0x3F90)->Number(1), 0);
        }
        EXPECT_EQ(SentCount(0x3F89), c.requests3F89) << c.action << " " << c.currency;
        EXPECT_EQ(SentCount(0x3F90), c.requests3F90) << c.action << " " << c.currency;
        // The panel is removed before the next pass builds another, so two of them never answer
        // together.
        engine::Object::Destroy(panel->gameObject());
    }
    values.Level = 29;
    MakePanel();
    panel->Advance();
    EXPECT_EQ(SentCount(0x3F90), 0) << "below the advance level only the notice";
}

TEST_F(PanelsTest, ItemSlotCountsFramesAndTemplateRequests) {
    struct Case {
        int32_t count;
        std::string shown;
    };
    // Counts below 10000 are written out, negative ones too. From 10000 on a "k" form is used,
    // then millions. 99999999 is cut to 99.99M and not rounded up, which would read as 100M.
    const Case cases[] = {{-5, "-5"},            {9999, "9999"},        {10000, "10k"},
                          {99999999, "99.99M"}, {100000000, "100M"}, {250000000, "250M"}};
    for (const Case& c : cases) EXPECT_EQ(ItemSlotCell::CountText(c.count), c.shown) << c.count;

    auto object = engine::GameObject::Create("Cell");
    auto cell = object->AddComponent<ItemSlotCell>();
    auto frame = engine::GameObject::Create("Frame");
    frame->transform()->SetParent(object->transform(), false);
    cell->QualityFrame = frame->AddComponent<UISprite>();
    cell->CountLabel = engine::GameObject::Create("Count")->AddComponent<UILabel>();
    // The count "many" is no number and is shown as 0. No template named "Herb" is known yet, so
    // setting the cell sends the first request.
    cell->Set("Icons/i0001.png", "", "Herb", "many", 0);
    EXPECT_EQ(cell->CountLabel->text(), "0");
    EXPECT_EQ(SentCount(0x3690), 1);
    // The request made by Set counts towards the limit of ten, so of these fifteen retries only
    // nine send anything.
    for (int i = 0; i < 15; ++i) cell->Retry();
    EXPECT_EQ(SentCount(0x3690), 10) << "ten template requests over the cell's life";

    WorldState::ShowQuality3 = false;
    WorldState::ShowQuality4 = true;
    AddTemplate(7, "Herb", 0, 3);
    AddTemplate(8, "Ore", 0, 4);
    AddTemplate(9, "Ore", 0, 1);
    cell->Set("", "", "Herb", "1", 0);
    EXPECT_FALSE(frame->activeSelf()) << "quality 3 is switched off";
    // Two templates are called "Ore", one of quality 4 and one of quality 1. The frame shows, so
    // the one added first was used.
    cell->Set("", "", "Ore", "1", 0);
    ASSERT_TRUE(frame->activeSelf()) << "the first template of that name decides";
    EXPECT_EQ(cell->QualityFrame->spriteName(), "qframe4_0");
    Frames(9);  // 0.3 s: one step
    EXPECT_EQ(cell->QualityFrame->spriteName(), "qframe4_1");
    WorldState::ShowQuality4 = false;
}

TEST_F(PanelsTest, TheLinkHintKeepsOneMarkAndChecksThePrice) {
    auto object = BuildLayout("LinkHintPanel");
    ASSERT_TRUE(object);
    auto hint = object->GetComponent<LinkHintPanel>();
    Step();
    // The marks are the label's hidden markup after the fifth visible character: the hint reads as it
    // did, no character is split, and the label's own markup stays whole.
    struct Case {
        // The head ends with the fifth visible character. Markup does not count, so
        // "[ff0000]Rot[-] u" holds R, o, t, a space and u. Characters count and not bytes: "Grüße"
        // is five characters in seven bytes. "Kurz" has only four, so its mark goes to the end.
        std::string text, head, tail;
    } cases[] = {
        {"Grüße aus dem Tal", "Grüße", " aus dem Tal"},
        {"[ff0000]Rot[-] und Blau", "[ff0000]Rot[-] u", "nd Blau"},
        {"日本語のヒントです", "日本語のヒ", "ントです"},
        {"Kurz", "Kurz", ""},
    };
    for (const Case& c : cases) {
        hint->HintLabel->SetText(c.text);
        hint->SetState(0);
        const std::string first = hint->HintLabel->text();
        hint->SetState(0);
        EXPECT_EQ(hint->HintLabel->text(), first) << "a second state 0 adds nothing";
        // The two states carry different marks. Changing the state must take the old mark out
        // before putting the new one in, or the label would grow with every change.
        hint->SetState(1);
        const std::string second = hint->HintLabel->text();
        EXPECT_NE(second, first) << "the other mark";
        for (const std::string& marked : {first, second}) {
            EXPECT_EQ(UIFont::StripSymbols(marked), UIFont::StripSymbols(c.text)) << "the mark is hidden: " << marked;
            EXPECT_TRUE(base::IsValidUtf8(marked)) << marked;
            ASSERT_EQ(marked.rfind(c.head, 0), 0u) << marked;
            // The sizes are unsigned, so the subtraction below would wrap round to a huge position
            // if the marked text were shorter than the tail.
            ASSERT_GE(marked.size(), c.tail.size());
            EXPECT_EQ(marked.substr(marked.size() - c.tail.size()), c.tail) << marked;
            // Cutting off the head and the tail leaves just what was inserted. Stripped of markup
            // it must be empty, which also shows that the mark went to the right place.
            EXPECT_EQ(UIFont::StripSymbols(marked.substr(c.head.size(), marked.size() - c.head.size() - c.tail.size())), "")
                << "only markup between the fifth and sixth characters: " << marked;
        }
        hint->SetState(0);
        EXPECT_EQ(hint->HintLabel->text(), first) << "exchanging the marks leaves one";
    }

    // The price is 4000. With 3999 the shortfall view opens and no request leaves, and one more is
    // enough to send it.
    session->GetPlayer()->CurrencyB.Set(3999);
    hint->OnAccept();
    EXPECT_TRUE(hint->ShortfallView->activeSelf());
    EXPECT_EQ(SentCount(0x3F8D), 0);
    session->GetPlayer()->CurrencyB.Set(4000);
    hint->OnAccept();
    EXPECT_EQ(SentCount(0x3F8D), 1);
    // The panel is gone by the next frame, and the reference then tests false, so nothing of it
    // may be used from here on.
    Step();
    EXPECT_FALSE(hint) << "accepting ends the panel";
}

TEST_F(PanelsTest, TheTaskManagersHintComesFromThePanelBundle) {
    tasks->ShowHintPrefab(1);
    ASSERT_TRUE(tasks->hintPanel);
    auto hint = tasks->hintPanel->GetComponent<LinkHintPanel>();
    ASSERT_TRUE(hint);
    // State 1 must already be set when the task manager hands the panel over. The mark is searched
    // for within the text, since it stands in the middle of the label.
    EXPECT_NE(hint->HintLabel->text().find(LinkHintPanel::Marks[1]), std::string::npos);
}

// Counts the messages that reach it. It registers its method under the name "Hit" because a button
// knows its target's method only by name.
class Receiver : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table) {
        // The base class adds its own entries first, so this component still receives the usual
        // engine messages.
        MonoBehaviour::DescribeMessages(table);
        table.Add("Hit", &Receiver::Hit);
    }
    void Hit() { ++hits; }
    int hits = 0;
};

TEST_F(PanelsTest, MessageButtonsSendOnTheirTriggerOnly) {
    auto receiver = engine::GameObject::Create("Receiver")->AddComponent<Receiver>();
    struct Case {
        int32_t trigger;
        int hits;
    };
    // Each button hears a click, a press and a release.
    const Case cases[] = {{MessageButton::OnClick, 1}, {MessageButton::OnRelease, 1}, {MessageButton::OnPress, 1}};
    for (const Case& c : cases) {
        // One receiver serves all the buttons, so the count is set back before each of them.
        receiver->hits = 0;
        auto button = engine::GameObject::Create("Button")->AddComponent<MessageButton>();
        button->Target = engine::Ref<engine::GameObject>(receiver->gameObject());
        button->MethodName = "Hit";
        button->When = c.trigger;
        // All three messages are sent to every button, and exactly one may be passed on. OnPress
        // carries a flag: true is the press and false the release, so a button must look at the
        // flag and not only at the name.
        button->gameObject()->SendMessage("OnClick");
        button->gameObject()->SendMessage("OnPress", true);
        button->gameObject()->SendMessage("OnPress", false);
        EXPECT_EQ(receiver->hits, c.hits) << c.trigger;
    }
    auto lone = engine::GameObject::Create("Switch")->AddComponent<SpriteSwitch>();
    // The switch has no sprite at this point, so the press must return quietly. The same component
    // is then given a sprite and must work without being made anew.
    lone->gameObject()->SendMessage("OnPress", true);  // no sprite: nothing happens
    lone->Sprite = engine::GameObject::Create("Sprite")->AddComponent<UISprite>();
    lone->OnName = "on";
    lone->OffName = "off";
    lone->gameObject()->SendMessage("OnPress", true);
    EXPECT_EQ(lone->Sprite->spriteName(), "on");
    lone->gameObject()->SendMessage("OnPress", false);
    EXPECT_EQ(lone->Sprite->spriteName(), "off");
}

}  // namespace
}  // namespace chattest
