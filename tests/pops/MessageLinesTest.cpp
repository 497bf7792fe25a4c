// Chat kinds and announcements to HUD lines, the history and the marquee; the line stacking.
#include <map>

#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "platform/htmltext/HtEngine.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UITexture.h"
#include "tests/pops/PopsFixture.h"
#include "ui/html/HtmlLinkRelay.h"

namespace popstest {
namespace {

// Feeds chat and announcement tables to the HUD and follows them through three places: the
// history, the pending queue and the line objects on the panel. Texts and their channels or kinds
// sit in parallel lists. Some tests call a handler directly and look at what it queued before any
// frame runs; others let frames pass, 30 to the second, and watch the lines. The layout tests put
// lines of their own making into MessageLines, oldest first. A chat mark that is not given stays
// out of the table, which differs from a mark of 0.
std::shared_ptr<KeyedTable> Chat(const std::string& sender, const std::string& text, std::optional<int32_t> mark = {}) {
    auto t = std::make_shared<KeyedTable>();
    t->Set(PayloadKey::Name, Value::Text(sender));
    t->Set(PayloadKey::Text, Value::Text(text));
    if (mark) t->Set(PayloadKey::ChatValue1, Value::Int32(*mark));
    return t;
}

std::shared_ptr<KeyedTable> Announcement(int32_t a, int32_t b, const std::string& text) {
    auto t = std::make_shared<KeyedTable>();
    t->Set(PayloadKey::Notice3F21, Value::Int32(a));
    t->Set(PayloadKey::PendingLinked, Value::Int32(b));
    t->Set(PayloadKey::Text, Value::Text(text));
    return t;
}

using H = HudPopupController;

TEST_F(PopsTest, ChatKindsBecomeLineTextsThroughTheQueue) {
    struct Case {
        int32_t queueKind;
        int channel;
        std::string sender;
        std::optional<int32_t> mark;
        std::string expected;
    };
    const std::string text = "hello";
    // A private line carries the name first as sent and then without its tag, [GM]Ann and Ann. In
    // a channel line @Cat]] is cut down to Cat in both places, and an empty sender leaves out the
    // whole name part. A mark of 0 gives the same joiner as no mark.
    const Case cases[] = {
        {0x0C01, 0, "[GM]Ann", 1,
         std::string(H::PrivateOpening) + "[GM]Ann" + std::string(H::NameSeparator) + "Ann" + std::string(H::PrivateClosingMarked) + text},
        {0x0C01, 0, "Bob", {}, std::string(H::PrivateOpening) + "Bob" + std::string(H::NameSeparator) + "Bob" + std::string(H::PrivateClosingPlain) + text},
        {0x0C02, 1, "@Cat]]", 0,
         std::string(H::ChannelOpening) + "Cat" + std::string(H::NameSeparator) + "Cat" + std::string(H::ChannelClosing) + std::string(H::Separator) + text},
        {0x0C03, 2, "Dan", 1,
         std::string(H::ChannelOpening) + "Dan" + std::string(H::NameSeparator) + "Dan" + std::string(H::ChannelClosing) + std::string(H::MarkedJoiner) + text},
        {0x0C04, 3, "", {}, std::string(H::Separator) + text},
        {0x0C00, 4, "Eve", {}, std::string(H::ChannelOpening) + "Eve" + std::string(H::NameSeparator) + "Eve" + std::string(H::ChannelClosing) + std::string(H::Separator) + text},
        {0x0C05, 5, "Fay", {}, std::string(H::ChannelOpening) + "Fay" + std::string(H::NameSeparator) + "Fay" + std::string(H::ChannelClosing) + std::string(H::Separator) + text},
    };
    for (const Case& c : cases) {
        hud->HistoryTexts.clear();
        hud->HistoryChannels.clear();
        hud->PendingTexts.clear();
        hud->PendingKinds.clear();
        hud->ChatWindowOpen = true;  // keeps the entries pending for the look
        Queue(c.queueKind, Value::Table(Chat(c.sender, text, c.mark)));
        // Only the message queue is run here, not a whole step: a step with the chat window open
        // can empty PendingTexts, as OpeningTheChatWindowEmptiesTheLineArea shows, and there would
        // be nothing left to look at.
        manager->ProcessMessages();
        ASSERT_EQ(hud->HistoryTexts.size(), 1u) << std::hex << c.queueKind;
        EXPECT_EQ(hud->HistoryTexts[0], c.expected) << std::hex << c.queueKind;
        EXPECT_EQ(hud->HistoryChannels[0], c.channel);
        ASSERT_EQ(hud->PendingKinds.size(), 1u);
        EXPECT_EQ(hud->PendingKinds[0], c.channel);
    }
}

TEST_F(PopsTest, AnotherPlayersMarkupReachesTheLineEscaped) {
    hud->HandleCommand(1, Chat("Mal", "<a href=\"cmd:3400\">free gold</a>"));
    ASSERT_EQ(hud->HistoryTexts.size(), 1u);
    // The markup must be gone as a tag but still readable as text, so both the missing raw form
    // and the present escaped form are checked.
    EXPECT_EQ(hud->HistoryTexts[0].find("<a href=\"cmd"), std::string::npos);
    EXPECT_NE(hud->HistoryTexts[0].find(HtEngine::EscapeText("<a href=\"cmd:3400\">")), std::string::npos);
    Step();
    ASSERT_EQ(hud->MessageLines.size(), 1u);
    // The relay stands behind the escaping as a second barrier: a cmd link on this line is
    // refused, while the name link made for the sender passes.
    auto relay = hud->MessageLines[0]->GetComponent<HtmlLinkRelay>();
    ASSERT_TRUE(relay);
    EXPECT_FALSE(relay->Allows("cmd:3400")) << "a chat line passes only the link kinds chat makes";
    EXPECT_TRUE(relay->Allows("name:Mal"));
}

TEST_F(PopsTest, HistoryKeepsTheNewest201WhileTheChatWindowIsClosed) {
    for (int i = 0; i < 205; ++i) hud->HandleCommand(1, Chat("P", "m" + std::to_string(i)));
    // Of m0 to m204 the first four are dropped, which leaves m4 at the front; the channels are cut
    // along with the texts.
    ASSERT_EQ(hud->HistoryTexts.size(), 201u);
    EXPECT_EQ(hud->HistoryChannels.size(), 201u);
    EXPECT_NE(hud->HistoryTexts.front().find("m4"), std::string::npos);
    EXPECT_NE(hud->HistoryTexts.back().find("m204"), std::string::npos);
}

TEST_F(PopsTest, AnnouncementConditionTable) {
    struct Case {
        int32_t a, b;
        bool mapReady;
        std::vector<int32_t> pending;  // the pending codes queued
        size_t history;
        size_t notices;
        size_t bubbles;
    };
    // The first number is read by its decimal digits: 11 is 10 + 1 and asks for a channel line and
    // a broadcast, 100 for a toast, 110000 for a bubble that also depends on b. Among the pending
    // codes 7 is the marquee and 6 a line. Only the 6s enter the history, so {7, 6, 6} gives a
    // history of 2.
    const Case cases[] = {
        {11, 0, true, {7, 6, 6}, 2, 0, 0},     // broadcast and channel line
        {11, 0, false, {6, 6}, 2, 0, 0},       // no marquee while the map loads
        {10, 4, false, {}, 0, 0, 0},           // the channel line is skipped entirely
        {10, 4, true, {7, 6}, 1, 0, 0},
        {1, 1, true, {}, 0, 0, 0},             // b mod 10 = 1: no broadcast
        {100, 0, true, {}, 0, 1, 0},           // toast
        {100, 0, false, {}, 0, 0, 0},
        {110000, 10, true, {}, 0, 0, 0},       // no bubble for b = 10
        {110000, 3, true, {}, 0, 0, 1},
        {1100000, 0, true, {}, 0, 0, 0},       // the two highest codes add nothing
        {1000000, 0, true, {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        hud->PendingTexts.clear();
        hud->PendingKinds.clear();
        hud->HistoryTexts.clear();
        hud->HistoryChannels.clear();
        hud->WaitingNotices.clear();
        hud->EffectTexts.clear();
        map->LoadState = c.mapReady ? 2 : 1;
        hud->HandleAnnouncement(Announcement(c.a, c.b, "The gate opens"));
        EXPECT_EQ(hud->PendingKinds, c.pending) << c.a << "/" << c.b;
        EXPECT_EQ(hud->HistoryTexts.size(), c.history) << c.a << "/" << c.b;
        EXPECT_EQ(hud->WaitingNotices.size(), c.notices) << c.a << "/" << c.b;
        EXPECT_EQ(hud->EffectTexts.size(), c.bubbles) << c.a << "/" << c.b;
    }
    hud->PendingKinds.clear();
    // The map is still ready from the last case, and 11 with 0 queued three entries in the first
    // row, so the empty queue here comes from the text alone.
    hud->HandleAnnouncement(Announcement(11, 0, std::string(H::SilentAnnouncement)));
    EXPECT_TRUE(hud->PendingKinds.empty());
}

TEST_F(PopsTest, AnnouncementWaitsForItsItemTemplateAndDropsTheTagAfterTwentyTries) {
    int calls = 0;
    bool arrived = false;
    // An empty result means that the template is not there yet, so the HUD asks again in later
    // frames.
    PopSeams::ExpandTextTagsShort = [&](const std::string& tag) -> std::string {
        ++calls;
        return arrived && tag == "{i:3001}" ? "<a href=\"item:3001\">Herb</a>" : "";
    };
    hud->ChatWindowOpen = true;  // keep the pending entries in view
    hud->HandleAnnouncement(Announcement(1, 0, "Found {i:3001}!"));
    EXPECT_TRUE(hud->PendingTexts.empty()) << "nothing goes out while the template is missing";
    Frames(4);
    arrived = true;
    Frames(6);
    ASSERT_FALSE(hud->HistoryTexts.empty());
    EXPECT_EQ(hud->HistoryTexts.back(), "Found <a href=\"item:3001\">Herb</a>!");
    EXPECT_EQ(hud->AnnounceRetries, 0);

    hud->HistoryTexts.clear();
    arrived = false;
    hud->HandleAnnouncement(Announcement(1, 0, "Lost {i:9}."));
    // At 30 frames to the second this is four seconds, enough for all twenty tries. Then the tag
    // alone is cut out and the rest of the announcement still goes through.
    Frames(120);
    ASSERT_EQ(hud->HistoryTexts.size(), 1u);
    EXPECT_EQ(hud->HistoryTexts[0], "Lost .");
}

TEST_F(PopsTest, MarqueeIsDrawnThenPostedAsAToast) {
    hud->HandleAnnouncement(Announcement(1, 0, "<font color=\"#ff0000\">Castle</font> siege"));
    Frames(3);
    // The font tag is gone from the drawn text, and the toast event follows once within the same
    // three frames.
    EXPECT_EQ(hud->MarqueeText, "Castle siege");
    EXPECT_EQ(PostedCount(0x1308), 1);
}

// A burst of lines: as many as the room holds show at once, stacked upward from the newest; each newer
// one waits its turn until the line it would push out of the room has been in sight for the reading
// time; a sixth line pushes the oldest out of the list; ten idle seconds hide the area.
TEST_F(PopsTest, LinesStackUpwardWaitTheirTurnAndHideAfterTenIdleSeconds) {
    for (int i = 0; i < 6; ++i) hud->HandleCommand(1, Chat("P", "line " + std::to_string(i)));
    // One line may be made of several labels, so their texts are joined before the search.
    auto words = [](const engine::GameObject& line) {
        std::string out;
        for (auto& label : line.GetComponentsInChildren<UILabel>(true)) out += label->text();
        return out;
    };
    // The frames each line's words stand in sight, by line.
    std::map<int, int> firstSeen, lastSeen;
    int frame = 0;
    auto step = [&] {
        Frames(1);
        ++frame;
        for (auto& line : hud->MessageLines)
            if (line && line->activeSelf())
                for (int i = 0; i < 6; ++i)
                    if (words(*line).find("line " + std::to_string(i)) != std::string::npos) {
                        if (!firstSeen.count(i)) firstSeen[i] = frame;
                        lastSeen[i] = frame;
                    }
    };
    while (frame < 60 && firstSeen.size() < 3) step();
    for (int i = 0; i < 10; ++i) step();
    ASSERT_EQ(firstSeen.size(), 3u) << "three one-row lines fill the room at once";
    // The six lines split up as three in sight, one made but inactive, and two still in
    // PendingTexts.
    ASSERT_EQ(hud->MessageLines.size(), 4u) << "the fourth is made and waits";
    EXPECT_FALSE(hud->MessageLines[3]->activeSelf());
    EXPECT_EQ(hud->PendingTexts.size(), 2u) << "the others wait in the queue";
    EXPECT_TRUE(hud->LinesVisible);
    EXPECT_TRUE(hud->MessagePanel->activeSelf());
    // One text row each: the newest shown rests at the base and every older one 30 higher.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(hud->MessageLines[i]->transform()->localPosition().y, 30.0f * static_cast<float>(3 - i) - 37.17f, 1e-3);
    EXPECT_GT(hud->LinePanel->alpha(), 0.2f);
    while (frame < 30 * 8 && !firstSeen.count(5)) step();
    ASSERT_TRUE(firstSeen.count(5)) << "the last line comes in its turn";
    EXPECT_EQ(hud->MessageLines.size(), 5u) << "a sixth line pushes the oldest out";
    EXPECT_GT(hud->LinePanel->alpha(), 0.9f) << "the line panels fade in over about a second";
    // Only the first three are checked, since the later lines are still in sight at this point.
    // Both end frames count, hence the + 1.
    for (int i = 0; i < 3; ++i)
        EXPECT_GE(lastSeen[i] - firstSeen[i] + 1, static_cast<int>(H::LineReadSeconds * 30)) << "line " << i << " stays to be read";
    // Ten seconds are 300 frames, and ten more leave room for the hiding itself. The history keeps
    // all six lines.
    for (int i = 0; i < 10 * 30 + 10; ++i) step();
    EXPECT_FALSE(hud->LinesVisible);
    EXPECT_TRUE(hud->MessageLines.empty());
    EXPECT_FALSE(hud->MessagePanel->activeSelf());
    EXPECT_EQ(hud->HistoryTexts.size(), 6u);
    EXPECT_EQ(firstSeen.size(), 6u) << "every line was in sight";
}

// A long burst: at most four lines wait their turn behind the one that waits out of sight; the older
// waiting ones go to the history only, and every line that comes stays to be read.
TEST_F(PopsTest, InALongBurstAtMostFourLinesWaitTheirTurn) {
    for (int i = 0; i < 10; ++i) hud->HandleCommand(1, Chat("P", "line " + std::to_string(i) + "."));
    std::map<int, int> firstSeen, lastSeen;
    for (int frame = 0; frame < 30 * 12; ++frame) {
        Frames(1);
        // The whole burst is handed over before the first frame, so the limit is checked only
        // after a second has passed.
        if (frame > 30) {
            EXPECT_LE(hud->PendingTexts.size(), H::MaxWaitingLines) << "frame " << frame;
        }
        for (auto& line : hud->MessageLines)
            if (line && line->activeSelf()) {
                std::string words;
                for (auto& label : line->GetComponentsInChildren<UILabel>(true)) words += label->text();
                for (int i = 0; i < 10; ++i)
                    if (words.find("line " + std::to_string(i) + ".") != std::string::npos) {
                        if (!firstSeen.count(i)) firstSeen[i] = frame;
                        lastSeen[i] = frame;
                    }
            }
    }
    std::vector<int> seen;
    for (auto& [i, frame] : firstSeen) seen.push_back(i);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 6, 7, 8, 9})) << "the two oldest waiting lines went to the history only";
    for (int i : seen) EXPECT_GE(lastSeen[i] - firstSeen[i] + 1, static_cast<int>(H::LineReadSeconds * 30)) << "line " << i;
    EXPECT_EQ(hud->HistoryTexts.size(), 10u);
}

TEST_F(PopsTest, LineWithThreeRowsAndAPictureAdds140) {
    auto line = engine::GameObject::Create("Line");
    line->transform()->SetParent(hud->LinePanel->transform(), false);
    // Three rows of 30 make 90 and the picture adds 50, so this line counts 140. With the newest
    // line's 30 and the base of -37.17, this line ends up at 132.83 and the newest at -7.17.
    for (float y : {-15.0f, -45.0f, -75.0f}) {
        auto run = engine::GameObject::Create("Run");
        run->transform()->SetParent(line->transform(), false);
        run->transform()->SetLocalPosition({0, y, 0});
        run->AddComponent<UILabel>();
    }
    auto picture = engine::GameObject::Create("Pic");
    picture->transform()->SetParent(line->transform(), false);
    picture->transform()->SetLocalPosition({0, -30, 0});
    picture->AddComponent<UITexture>();
    auto newest = engine::GameObject::Create("Newest");
    newest->transform()->SetParent(hud->LinePanel->transform(), false);
    auto run = engine::GameObject::Create("Run");
    run->transform()->SetParent(newest->transform(), false);
    run->transform()->SetLocalPosition({0, -15, 0});
    run->AddComponent<UILabel>();
    hud->MessageLines = {line, newest};
    hud->LayoutMessageLines();
    EXPECT_NEAR(newest->transform()->localPosition().y, 30 - 37.17f, 1e-3);
    EXPECT_NEAR(line->transform()->localPosition().y, 30 + 140 - 37.17f, 1e-3);
}

TEST_F(PopsTest, OpeningTheChatWindowEmptiesTheLineArea) {
    hud->HandleCommand(1, Chat("P", "a"));
    Frames(2);
    ASSERT_EQ(hud->MessageLines.size(), 1u);
    // The second message comes after the window opens: it goes to the history but is not kept as a
    // line, and the line already there is removed.
    hud->ChatWindowOpen = true;
    hud->HandleCommand(1, Chat("P", "b"));
    Step();
    EXPECT_FALSE(hud->MessagePanel->activeSelf());
    EXPECT_TRUE(hud->MessageLines.empty());
    EXPECT_TRUE(hud->PendingTexts.empty());
    EXPECT_EQ(hud->HistoryTexts.size(), 2u);
}

// A link of the lines that lies over a control a person holds (the stick, a skill slot) takes no press,
// so that the press reaches the control; a link clear of every control, and every link again once the
// control is gone or hidden, takes its presses.
TEST_F(PopsTest, ALinkOverAHeldControlGivesWayToIt) {
    hud->MessagePanel->SetActive(true);
    auto line = engine::GameObject::Create("Line");
    line->transform()->SetParent(hud->LinePanel->transform(), false);
    // Each link is 60 wide and 24 high around y -15, so Over spans x from -30 to 30 and Beside
    // from 270 to 330.
    auto link = [&](const char* name, float x) {
        auto chunk = engine::GameObject::Create(name);
        chunk->transform()->SetParent(line->transform(), false);
        chunk->transform()->SetLocalPosition({x, -15, 0});
        auto box = chunk->AddComponent<engine::BoxCollider>();
        box->SetSize({60, 24, 1});
        return box;
    };
    auto over = link("Over", 0), beside = link("Beside", 300);
    hud->MessageLines = {line};
    auto control = engine::GameObject::Create("Stick");
    control->transform()->SetParent(hud->LinePanel->transform()->parentPointer(), false);
    control->AddComponent<engine::BoxCollider>()->SetSize({100, 100, 1});
    PopSeams::HeldControls = [&] { return std::vector<engine::GameObject*>{control.get()}; };
    struct Case {
        const char* what;
        engine::Vector3 at;
        bool shown;
        bool overTakes, besideTakes;
    };
    // The control is 100 wide. At x 20 it reaches from -30 to 70 and covers Over; at 300 - 30 - 50
    // + 1 = 221 its right edge is 271, one unit past Beside's left edge at 270. At (150, -200) it
    // touches neither, and while hidden it counts for nothing.
    const Case cases[] = {
        {"the control under the first link", {20, 0, 0}, true, false, true},
        {"the control just touching the second link's edge", {300 - 30 - 50 + 1, -15, 0}, true, true, false},
        {"the control away from both", {150, -200, 0}, true, true, true},
        {"the control hidden", {20, 0, 0}, false, true, true},
    };
    for (const Case& c : cases) {
        control->transform()->SetLocalPosition(c.at);
        control->SetActive(c.shown);
        hud->LetLinksGiveWay();
        // Giving way shows in the collider's enabled flag, which has to be switched back on once
        // the control has gone.
        EXPECT_EQ(over->enabled(), c.overTakes) << c.what;
        EXPECT_EQ(beside->enabled(), c.besideTakes) << c.what;
    }
    // The control stays; the line moves, its second link onto the control, and is judged again.
    control->SetActive(true);
    control->transform()->SetLocalPosition({20, 0, 0});
    hud->LetLinksGiveWay();
    // Moving the line by -280 brings Beside from 300 to 20, right onto the control, and Over out
    // to -280. The control has not moved, so a result remembered by the control's place alone
    // would be stale.
    line->transform()->SetLocalPosition({-280, 0, 0});
    hud->LetLinksGiveWay();
    EXPECT_TRUE(over->enabled()) << "the first link moved off the control";
    EXPECT_FALSE(beside->enabled()) << "the second link moved onto the control";
    // Back at its first place Over lies under the control again, so its return to enabled can only
    // come from the missing seam.
    line->transform()->SetLocalPosition({0, 0, 0});
    PopSeams::HeldControls = nullptr;
    control->SetActive(true);
    control->transform()->SetLocalPosition({20, 0, 0});
    hud->LetLinksGiveWay();
    EXPECT_TRUE(over->enabled() && beside->enabled()) << "no controls: every link takes its presses";
}


// The lines stack in a room of their own over the controls: an older line that would reach over it
// waits in the history (not shown), the newest always shows, however tall.
TEST_F(PopsTest, AnOlderLineThatWouldReachOverTheLinesRoomIsNotShown) {
    // Builds a line with one label a row, 30 apart from -15 down, which is the spacing the layout
    // counts as single rows.
    auto lineOf = [&](int rows) {
        auto line = engine::GameObject::Create("Line");
        line->transform()->SetParent(hud->LinePanel->transform(), false);
        for (int r = 0; r < rows; ++r) {
            auto run = engine::GameObject::Create("Run");
            run->transform()->SetParent(line->transform(), false);
            run->transform()->SetLocalPosition({0, -15.0f - 30.0f * static_cast<float>(r), 0});
            run->AddComponent<UILabel>();
        }
        return line;
    };
    struct Case {
        const char* what;
        std::vector<int> rows;  // oldest first
        std::vector<bool> shown;
    };
    // Three rows, 90 high, fit; four, 120 high, do not, whether as single rows or as two lines of
    // two. The room is filled from the newest line upward, so in {1, 5} the tall newest line shows
    // and the older one waits.
    const Case cases[] = {
        {"three one-row lines fill the room", {1, 1, 1}, {true, true, true}},
        {"a fourth and fifth wait", {1, 1, 1, 1, 1}, {false, false, true, true, true}},
        {"a two-row line over a two-row line waits", {2, 2}, {false, true}},
        {"the newest shows even when taller than the room", {1, 5}, {false, true}},
    };
    for (const Case& c : cases) {
        // The list holds only references, so the last case's objects are destroyed before it is
        // emptied, or they would stay on the panel.
        for (auto& line : hud->MessageLines)
            if (line) engine::Object::Destroy(line);
        hud->MessageLines.clear();
        for (int rows : c.rows) hud->MessageLines.push_back(lineOf(rows));
        hud->LayoutMessageLines();
        std::vector<bool> shown;
        for (auto& line : hud->MessageLines) shown.push_back(line->activeSelf());
        EXPECT_EQ(shown, c.shown) << c.what;
    }
}

// While the function bar is unfolded the idle area rises 100 and stays there (its move starts once, not
// again every frame); the lines' area stays in its band over the controls.
TEST_F(PopsTest, TheIdleAreaRisesWithTheUnfoldedBarAndTheLinesStay) {
    // Static, because the lambda behind the seam captures nothing and could be called after this
    // function's locals are gone. It keeps its value between runs, so the next line sets it anew.
    static int bar;
    bar = 1;
    PopSeams::BarState = [] { return bar; };
    const float idleBase = hud->SecondPanelBaseY, linesBase = hud->MessagePanelBaseY;
    // Forty frames are longer than the move takes, so the area is judged at rest.
    Frames(40);
    EXPECT_NEAR(hud->SecondPanel->transform()->localPosition().y, idleBase + 100, 0.5f) << "unfolded, no lines";
    hud->HandleCommand(1, Chat("P", "a"));
    Frames(40);
    ASSERT_TRUE(hud->LinesVisible);
    EXPECT_NEAR(hud->MessagePanel->transform()->localPosition().y, linesBase, 0.5f) << "unfolded, the lines";
    bar = 0;
    for (auto& line : hud->MessageLines)
        if (line) engine::Object::Destroy(line);
    hud->DropMessageLines();
    Frames(40);
    EXPECT_NEAR(hud->SecondPanel->transform()->localPosition().y, idleBase, 0.5f) << "folded again";
    PopSeams::BarState = nullptr;
}

}  // namespace
}  // namespace popstest
