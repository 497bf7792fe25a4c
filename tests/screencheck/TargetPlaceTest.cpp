// Where the target panel stands on the map screen: a person taps a figure and reads its name, level
// and bar whole, with no piece of the heads-up display over them, and the panel's action menu opens
// whole on the screen and is put away by the back key; the panel hides no message line nor name plate.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/UIPanel.h"
#include "protocol/Value.h"
#include "tests/support/e2e/RoadSteps.h"
#include "tests/support/e2e/ScreenBoxes.h"
#include "platform/ui/UILabel.h"
#include "windows/pops/HudPopupController.h"
#include "windows/pops/ToastLabel.h"
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "scene/ActorObject.h"
#include "windows/target/TargetPanel.h"
#include "windows/cmdscene/SplitLabelPanel.h"
#include "windows/widgets/PopupCommon.h"

namespace {

using e2e::ScreenBox;
using e2e::ScreenText;

// The steps of a person who taps a figure on the map and reads its panel.
class TargetSteps : public e2e::RoadSteps {
protected:
    explicit TargetSteps(e2e::ClientOptions options) : RoadSteps(std::move(options)) {}

    // The panel's label whose path ends with `tail`, drawn now with some words.
    std::optional<ScreenText> TargetText(std::string_view tail) const {
        for (const auto& t : person.VisibleTexts())
            if (t.path.find("TargetPanel") != std::string::npos && t.path.ends_with(tail) && !t.text.empty()) return t;
        return std::nullopt;
    }
    // A press under Aldo's name plate, once nothing of the interface lies there: his panel fades in and
    // is drawn whole with his name and level.
    void TapAldo() {
        std::optional<e2e::ScreenPoint> aldo;
        ASSERT_TRUE(RunUntil([&] {
            // His plate over the map, not his name as the sender of a line over it.
            const auto plate = person.FindPlate("Aldo");
            if (!plate) return false;
            aldo = e2e::ScreenPoint{plate->centre.x, plate->centre.y + 40};
            return !person.OverInterface(*aldo);
        })) << "Aldo in sight\n" << person.ScreenDump();
        person.Click(*aldo);
        auto panels = engine::GameObject::FindObjectsOfType<TargetPanel>();
        ASSERT_FALSE(panels.empty());
        TargetPanel& target = *panels[0];
        ASSERT_TRUE(RunUntil([&] {
            return target.Panel && target.Panel->alpha() >= 1 && !target.Fading && TargetText("/Root/Name") && TargetText("/Root/Level");
        })) << "the panel drawn whole\n" << person.ScreenDump();
    }
};

// Every timed push of the demo world held: its notices and banners come by the clock over the top of
// the screen, where the panel is read.
class TargetPlaceTest : public TargetSteps {
protected:
    TargetPlaceTest()
        : TargetSteps({.world = [](devserver::Scenario& world) { e2e::HoldTimedPushes(world, [](int64_t) { return true; }); }}) {}
};

bool WhollyOnScreen(const ScreenBox& b) { return b.left >= 0 && b.top >= 0 && b.right <= 800 && b.bottom <= 480; }

// The height of one row of a toast's words on the screen (rows some 12 px tall did not read).
float RowHeight(const ScreenText& t) {
    int rows = 1;
    for (auto& toast : engine::GameObject::FindObjectsOfType<ToastLabel>())
        if (toast && toast->Label && HudPopupController::FilterText(toast->Label->text()) == t.text) rows = std::max(1, toast->Label->lineCount());
    return t.height / static_cast<float>(rows);
}

TEST_F(TargetPlaceTest, ATappedFiguresPanelReadsWholeAndItsMenuOpensOnScreen) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(TapAldo());
    Screenshot("target_place_panel");

    const auto name = TargetText("/Root/Name");
    const auto level = TargetText("/Root/Level");
    ASSERT_TRUE(name && level);
    EXPECT_EQ(name->text, "Aldo");
    // The level says it is one, as the party and group lists write it.
    EXPECT_TRUE(level->text.starts_with("Lv.") && level->text.size() > 3) << "\"" << level->text << "\"";
    const std::string root = name->path.substr(0, name->path.size() - std::string_view("/Name").size());
    const auto bar = person.DrawnBox(root + "/Bar");
    ASSERT_TRUE(bar) << person.WidgetDump();
    for (const auto& t : {*name, *level}) {
        EXPECT_TRUE(WhollyOnScreen(e2e::BoxOf(t))) << "\"" << t.text << "\" at " << e2e::Text(e2e::BoxOf(t));
        EXPECT_EQ(person.CoveredBy(t), "") << "\"" << t.text << "\" lies under the heads-up display\n" << person.ScreenDump();
    }
    EXPECT_TRUE(WhollyOnScreen(*bar)) << "the bar at " << e2e::Text(*bar);
    // Its level and its health read clear of the portrait's frame, every word of it large enough to
    // read (the level stood over the frame's top, the health some 9 px tall).
    const auto frame = person.DrawnBox(root + "/PortraitGroup/Frame");
    ASSERT_TRUE(frame) << "Aldo's portrait\n" << person.WidgetDump();
    const auto health = TargetText("/Root/Bar/Text");
    ASSERT_TRUE(health) << person.ScreenDump();
    EXPECT_EQ(health->text, "100/100");
    for (const auto& t : {*name, *level, *health}) {
        EXPECT_FALSE(e2e::Meet(e2e::BoxOf(t), *frame)) << "\"" << t.text << "\" at " << e2e::Text(e2e::BoxOf(t)) << " over the frame " << e2e::Text(*frame);
        EXPECT_GE(t.height, 12) << "\"" << t.text << "\" at " << e2e::Text(e2e::BoxOf(t));
    }
    for (float fx : {0.05f, 0.5f, 0.95f}) {
        const e2e::ScreenPoint at{bar->left + (bar->right - bar->left) * fx, (bar->top + bar->bottom) / 2};
        EXPECT_NE(person.DrawnAt(at).find(root + "/Bar"), std::string::npos)
            << "the bar at " << at.x << "," << at.y << " lies under " << person.DrawnAt(at);
    }

    // Its menu button opens the action menu, whole on the screen with nothing over its entries.
    const auto actions = TargetText("MenuButton/Text");
    ASSERT_TRUE(actions && actions->text == "Actions") << person.ScreenDump();
    EXPECT_EQ(person.CoveredBy(*actions), "") << person.ScreenDump();
    person.Click(actions->centre);
    const std::vector<std::string_view> entries{"Inspect", "Whisper", "Add friend", "Invite to group", "Ask to trade", "Invite to party"};
    auto menuShown = [&] {
        for (const auto entry : entries) {
            const auto t = person.FindText(entry);
            if (!t || t->path.find(root + "/Menu/") == std::string::npos) return false;
        }
        return true;
    };
    ASSERT_TRUE(RunUntil(menuShown)) << "the action menu\n" << person.ScreenDump();
    Screenshot("target_place_menu");
    const auto menu = person.DrawnBox(root + "/Menu");
    ASSERT_TRUE(menu) << person.WidgetDump();
    EXPECT_TRUE(WhollyOnScreen(*menu)) << "the menu at " << e2e::Text(*menu);
    for (const auto entry : entries) {
        const auto t = person.FindText(entry);
        ASSERT_TRUE(t);
        EXPECT_EQ(person.CoveredBy(*t), "") << "\"" << entry << "\" lies under\n" << person.ScreenDump();
        EXPECT_NE(person.DrawnAt(t->centre).find(root + "/Menu/"), std::string::npos) << entry << ": " << person.DrawnAt(t->centre);
    }
    // A press on the menu's frame, between its entries or under the last one stays on the menu: the map
    // behind it does not walk the hero there.
    const auto first = person.FindText("Inspect");
    const auto last = person.FindText("Invite to party");
    ASSERT_TRUE(first && last);
    const float middle = (menu->left + menu->right) / 2;
    for (const e2e::ScreenPoint at : {e2e::ScreenPoint{menu->left + 3, (menu->top + menu->bottom) / 2}, e2e::ScreenPoint{menu->right - 3, first->centre.y},
                                      e2e::ScreenPoint{middle, first->centre.y + 18}, e2e::ScreenPoint{middle, menu->bottom - 3},
                                      e2e::ScreenPoint{middle, menu->top + 2}})
        EXPECT_TRUE(person.OverInterface(at)) << "a press at " << at.x << "," << at.y << " passes the menu to the map";
    person.PressKey(SDLK_ESCAPE);
    EXPECT_TRUE(RunUntil([&] { return !person.Shows("Invite to party"); })) << "the menu put away\n" << person.ScreenDump();
    EXPECT_TRUE(TargetText("/Root/Name")) << "the panel stays\n" << person.ScreenDump();

    // Opened again, a press beside it puts it away.
    person.Click(actions->centre);
    ASSERT_TRUE(RunUntil(menuShown)) << "the action menu again\n" << person.ScreenDump();
    const e2e::ScreenPoint beside{menu->left - 40, (menu->top + menu->bottom) / 2};
    ASSERT_FALSE(person.OverInterface(beside)) << person.DrawnAt(beside);
    person.Click(beside);
    EXPECT_TRUE(RunUntil([&] { return !person.Shows("Invite to party"); })) << "a press beside the menu\n" << person.ScreenDump();
}

// A figure with a long name: its panel shows the name whole (it is what the panel's requests send),
// inside the panel, over none of its level, close, bar and portrait, at a size a person reads (the name
// ran over the level and the close and past the panel's edge).
TEST_F(TargetPlaceTest, ALongNameReadsWholeInsideThePanel) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(TapAldo());
    TargetPanel& target = *engine::GameObject::FindObjectsOfType<TargetPanel>()[0];
    auto* aldo = dynamic_cast<ActorObject*>(WorldState::Registry->FindById(target.TargetId));
    ASSERT_TRUE(aldo);
    // Up to two wide rows: some sixty characters, twice the longest name a character is given.
    for (const std::string name : {"Aldo of the Hills", "Aldo Brightwater", "Aldo the Wandering Trader", "Aldo the Wandering Trader of Hills",
                                   "Aldo the Wandering Trader of the Northern Hills",
                                   "Aldo the Wandering Trader of the Northern Hills and the Old Well"}) {
        SCOPED_TRACE(name);
        aldo->Name = name;
        target.ShowTarget(target.TargetId);
        Wait(3);
        Screenshot("target_long_name_" + std::to_string(name.size()));
        const auto shown = TargetText("/Root/Name");
        const auto level = TargetText("/Root/Level");
        ASSERT_TRUE(shown && level) << person.ScreenDump();
        EXPECT_EQ(shown->text, name);
        const std::string root = shown->path.substr(0, shown->path.size() - std::string_view("/Name").size());
        const auto back = person.DrawnBox(root + "/Back");
        ASSERT_TRUE(back) << person.WidgetDump();
        const auto box = e2e::BoxOf(*shown);
        EXPECT_TRUE(box.left >= back->left && box.right <= back->right && box.top >= back->top && box.bottom <= back->bottom)
            << "the name " << e2e::Text(box) << " runs past the panel " << e2e::Text(*back);
        // Each row at a size a person reads (two rows stood some 10 px a row, three ran out of the panel).
        const int rows = std::max(1, target.NameLabel->lineCount());
        EXPECT_LE(rows, 2) << "the name in " << rows << " rows";
        EXPECT_GE(shown->height / static_cast<float>(rows), 14) << "the name's " << rows << " rows stand " << shown->height << " px tall";
        for (const char* part : {"/Level", "/CloseButton/Back", "/Bar/Back", "/PortraitGroup/Frame", "/MenuButton/Back"})
            if (const auto other = person.DrawnBox(root + part)) {
                EXPECT_FALSE(e2e::Meet(box, *other)) << "the name " << e2e::Text(box) << " over " << part << " " << e2e::Text(*other);
            }
        EXPECT_EQ(person.CoveredBy(*level), "") << person.ScreenDump();
        // A panel widened for the name stands clear of the heads-up display's controls.
        for (const auto& area : person.TouchAreas()) {
            if (area.path.find("TargetPanel") != std::string::npos) continue;
            if (const auto drawn = person.DrawnBox(area.path)) {
                EXPECT_FALSE(e2e::Meet(*back, *drawn)) << "the panel " << e2e::Text(*back) << " over " << area.path << " " << e2e::Text(*drawn);
            }
        }
    }
    // The widest panel's menu opens at its button, whose left end it reaches over as on the panel of a
    // short name, whole on the screen (it stayed at the panel's far left).
    const auto actions = TargetText("MenuButton/Text");
    const auto button = person.DrawnBox("/UI Root/TargetPanel(Clone)/Root/MenuButton/Back");
    ASSERT_TRUE(actions && button) << person.ScreenDump();
    person.Click(actions->centre);
    ASSERT_TRUE(UntilShown("Invite to party")) << person.ScreenDump();
    const auto menu = person.DrawnBox("/UI Root/TargetPanel(Clone)/Root/Menu");
    ASSERT_TRUE(menu) << person.WidgetDump();
    Screenshot("target_long_name_menu");
    EXPECT_TRUE(menu->left <= button->left && button->left <= menu->right && WhollyOnScreen(*menu))
        << "the menu " << e2e::Text(*menu) << " away from its button " << e2e::Text(*button);
}

// A request from the panel's menu answers with a notice: the notice and the panel both read whole, the
// one clear of the other, for as long as the notice stands (it lay over the panel's name).
TEST_F(TargetPlaceTest, TheNoticeOfARequestAndThePanelReadWholeTogether) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(TapAldo());
    const auto actions = TargetText("MenuButton/Text");
    ASSERT_TRUE(actions) << person.ScreenDump();
    person.Click(actions->centre);
    ASSERT_TRUE(UntilShown("Ask to trade")) << person.ScreenDump();
    Wait(3);
    ASSERT_TRUE(person.ClickText("Ask to trade"));
    constexpr std::string_view sent = "Your request has been sent.";
    ASSERT_TRUE(UntilShown(sent)) << person.ScreenDump();
    bool shot = false;
    for (int look = 0; look < 12 && person.Shows(sent); ++look) {
        const auto notice = person.FindText(sent);
        for (const char* tail : {"/Root/Name", "/Root/Level", "MenuButton/Text"}) {
            const auto t = TargetText(tail);
            ASSERT_TRUE(t) << tail << "\n" << person.ScreenDump();
            EXPECT_FALSE(e2e::Meet(e2e::BoxOf(*t), e2e::BoxOf(*notice))) << "\"" << t->text << "\" at " << e2e::Text(e2e::BoxOf(*t))
                                                                        << " under the notice at " << e2e::Text(e2e::BoxOf(*notice));
            EXPECT_EQ(person.CoveredBy(*t), "") << "\"" << t->text << "\"\n" << person.ScreenDump();
        }
        EXPECT_EQ(person.CoveredBy(*notice), "") << person.ScreenDump();
        // The notice's band and the panel's back apart, not one drawn over the other's edge.
        const std::string noticeAt = notice->path.substr(0, notice->path.rfind('/'));
        const auto band = person.DrawnBox(noticeAt);
        const auto panel = person.DrawnBox("/UI Root/TargetPanel(Clone)/Root/Back");
        ASSERT_TRUE(band && panel) << person.WidgetDump();
        EXPECT_FALSE(e2e::Meet(*band, *panel)) << "the notice " << e2e::Text(*band) << " over the panel " << e2e::Text(*panel);
        if (!shot) Screenshot("target_place_notice"), shot = true;
        if (HasFailure()) break;
        Wait(10);
    }
}

// A notice longer than the room beside the panel keeps off it, its words read whole, for as long as
// it stands: one over 420 px wide reached over the panel's name and bar.
TEST_F(TargetPlaceTest, ALongNoticeKeepsOffThePanel) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(TapAldo());
    const std::string text = "The meadow fair opens at dusk by the old well, where the wardens of the north keep watch";
    pops::PostLocalEvent(0x1308, Value::Text(text));
    ASSERT_TRUE(UntilShown(text)) << person.ScreenDump();
    bool shot = false;
    for (int look = 0; look < 30 && person.Shows(text); ++look) {
        const auto notice = person.FindText(text);
        const auto band = person.DrawnBox(notice->path.substr(0, notice->path.rfind('/')));
        const auto panel = person.DrawnBox("/UI Root/TargetPanel(Clone)/Root/Back");
        ASSERT_TRUE(band && panel) << person.WidgetDump();
        EXPECT_FALSE(e2e::Meet(*band, *panel)) << "the notice " << e2e::Text(*band) << " over the panel " << e2e::Text(*panel);
        EXPECT_TRUE(WhollyOnScreen(e2e::BoxOf(*notice))) << "the notice's words at " << e2e::Text(e2e::BoxOf(*notice));
        EXPECT_GE(RowHeight(*notice), 16) << "the notice's rows at " << e2e::Text(e2e::BoxOf(*notice));
        EXPECT_EQ(person.CoveredBy(*notice), "") << person.ScreenDump();
        for (const char* tail : {"/Root/Name", "/Root/Level", "/Root/Bar/Text"}) {
            const auto t = TargetText(tail);
            ASSERT_TRUE(t) << tail << "\n" << person.ScreenDump();
            EXPECT_EQ(person.CoveredBy(*t), "") << "\"" << t->text << "\"\n" << person.ScreenDump();
        }
        if (!shot) Screenshot("target_place_long_notice"), shot = true;
        if (HasFailure()) break;
        Wait(2);
    }
}

// A notice too long for three rows beside the panel reads whole inside its frame, low on the screen
// (it stood in one row past both ends of its frame, halfway up the screen over the figures).
TEST_F(TargetPlaceTest, ANoticeLongerThanThreeRowsReadsWholeInItsFrame) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(TapAldo());
    const std::string text =
        "The meadow fair opens at dusk by the old well, where the wardens of the north keep watch over the stalls, the players and "
        "the lanterns until the bell of the chapel rings midnight and the last cart leaves by the forest road";
    pops::PostLocalEvent(0x1308, Value::Text(text));
    ASSERT_TRUE(UntilShown(text)) << person.ScreenDump();
    Wait(2);
    const auto notice = person.FindText(text);
    ASSERT_TRUE(notice) << person.ScreenDump();
    Screenshot("target_place_very_long_notice");
    const ScreenBox words = e2e::BoxOf(*notice);
    const auto band = person.DrawnBox(notice->path.substr(0, notice->path.rfind('/')) + "/Back");
    ASSERT_TRUE(band) << person.WidgetDump();
    EXPECT_TRUE(WhollyOnScreen(words)) << "the notice's words at " << e2e::Text(words);
    EXPECT_TRUE(words.left >= band->left && words.right <= band->right && words.top >= band->top && words.bottom <= band->bottom)
        << "the words " << e2e::Text(words) << " run past their back " << e2e::Text(*band);
    EXPECT_GE(RowHeight(*notice), 14) << "the notice's rows at " << e2e::Text(words);
    EXPECT_GT(words.top, 240) << "the notice stands over the figures at " << e2e::Text(words);
    EXPECT_EQ(person.CoveredBy(*notice), "") << person.ScreenDump();
}

// A long notice of a window's own over the window reads whole on the screen in rows of readable words
// (in one row it ran past its back and off both edges).
TEST_F(TargetPlaceTest, ALongNoticeOverAWindowReadsWhole) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    Press("Side/Events");
    ASSERT_TRUE(UntilShown("Wolf Hunt")) << "the timed events\n" << person.ScreenDump();
    const std::string text = "The meadow fair opens at dusk by the old well, where the wardens of the north keep watch";
    pops::PostLocalEvent(0x1308, Value::Text(text));
    ASSERT_TRUE(UntilShown(text)) << person.ScreenDump();
    Wait(2);
    const auto notice = person.FindText(text);
    ASSERT_TRUE(notice) << person.ScreenDump();
    Screenshot("target_place_long_notice_over_a_window");
    EXPECT_TRUE(WhollyOnScreen(e2e::BoxOf(*notice))) << "the notice's words at " << e2e::Text(e2e::BoxOf(*notice));
    EXPECT_GE(RowHeight(*notice), 16) << "the notice's rows at " << e2e::Text(e2e::BoxOf(*notice));
    EXPECT_EQ(person.CoveredBy(*notice), "") << person.ScreenDump();
    const auto band = person.DrawnBox(notice->path.substr(0, notice->path.rfind('/')));
    ASSERT_TRUE(band) << person.WidgetDump();
    const ScreenBox words = e2e::BoxOf(*notice);
    EXPECT_TRUE(words.left >= band->left && words.right <= band->right && words.top >= band->top && words.bottom <= band->bottom)
        << "the words " << e2e::Text(words) << " run past their back " << e2e::Text(*band);
}

// The demo world's message lines over the map and the characters' name plates, as they come (the guide
// and the countdown banner held: each comes by the clock over whatever is looked at).
class TargetClearTest : public TargetSteps {
protected:
    TargetClearTest() : TargetSteps(HoldTheGuideAndBanner()) {}

    static bool IsLine(const ScreenText& t) { return t.path.find("/MessagePanel/Lines/") != std::string::npos; }
    // A name plate over a figure: drawn with the map, not with the interface.
    static bool IsPlate(const ScreenText& t) { return t.path.rfind("/UI Root", 0) != 0; }
    // The words of the lines and plates that lie under the target panel.
    std::vector<std::string> Hidden() const {
        std::vector<std::string> hidden;
        for (const auto& t : person.VisibleTexts()) {
            if (t.text.empty() || !(IsLine(t) || IsPlate(t))) continue;
            const std::string over = person.CoveredBy(t);
            if (over.find("TargetPanel") != std::string::npos) hidden.push_back("\"" + t.text + "\" under " + over);
        }
        return hidden;
    }
};

// A tapped figure's panel hides none of those words, and stands clear of the display's controls.
TEST_F(TargetClearTest, ATappedFiguresPanelHidesNoLineNorNamePlate) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    const auto lineCount = [&] {
        size_t n = 0;
        for (const auto& t : person.VisibleTexts()) n += IsLine(t) && !t.text.empty();
        return n;
    };
    ASSERT_TRUE(RunUntil([&] { return lineCount() >= 2; })) << "the demo world's lines\n" << person.ScreenDump();
    ASSERT_NO_FATAL_FAILURE(TapAldo());
    Screenshot("target_clear_lines_and_plates");
    size_t plates = 0;
    for (const auto& t : person.VisibleTexts()) plates += IsPlate(t) && !t.text.empty();
    EXPECT_GE(plates, 3u) << person.ScreenDump();
    EXPECT_GE(lineCount(), 1u) << person.ScreenDump();
    // The panel stands clear of every control of the heads-up display and of the bars at the foot.
    const auto panel = person.DrawnBox("/UI Root/TargetPanel(Clone)/Root/Back");
    ASSERT_TRUE(panel) << person.WidgetDump();
    for (const auto& area : person.TouchAreas()) {
        if (area.path.find("TargetPanel") != std::string::npos || ComesAndGoes(area.path)) continue;
        if (const auto drawn = person.DrawnBox(area.path)) {
            EXPECT_FALSE(e2e::Meet(*panel, *drawn)) << "the panel " << e2e::Text(*panel) << " over " << area.path << " " << e2e::Text(*drawn);
        }
    }
    for (const char* bar : {"/UI Root/HudPieces/PlayerBarPanel(Clone)/Progress/Back", "/UI Root/HudPieces/PlayerBarPanel(Clone)/PoolB/Back"}) {
        const auto drawn = person.DrawnBox(bar);
        ASSERT_TRUE(drawn) << bar << "\n" << person.WidgetDump();
        EXPECT_FALSE(e2e::Meet(*panel, *drawn)) << "the panel " << e2e::Text(*panel) << " over " << bar << " " << e2e::Text(*drawn);
    }
    // As the lines rise and new ones come, a second and a half on.
    for (int look = 0; look < 3; ++look) {
        for (const std::string& h : Hidden()) ADD_FAILURE() << h << "\n" << person.ScreenDump();
        Wait(15);
    }
}

}  // namespace

namespace {

// The demo world as it plays by the clock: its server notice comes over the top of the map a moment
// after the map opens.
class ServerNoticeTest : public e2e::RoadSteps {};

TEST_F(ServerNoticeTest, APressOnTheServersNoticePutsItAwayAndReachesNothingBehind) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    std::optional<ScreenText> notice;
    ASSERT_TRUE(RunUntil([&] {
        notice = person.FindText("Maintenance tonight");
        return notice && notice->path.find("SplitLabelPanel") != std::string::npos;
    })) << "the server's notice\n" << person.ScreenDump();
    ASSERT_TRUE(person.OverInterface(notice->centre)) << person.DrawnAt(notice->centre);
    const size_t walks = game().CountRequests(0x34C5);
    person.Click(notice->centre);
    // A second of frames, well short of the twenty seconds the notice stays on its own.
    Wait(30);
    EXPECT_FALSE(person.Shows("Maintenance tonight")) << "the notice put away\n" << person.ScreenDump();
    EXPECT_EQ(game().CountRequests(0x34C5), walks) << "the press on the notice walked the hero";
}

// The server's notice reads at a size a person reads (its rows stood 13 px tall), and a window opened
// while it stands puts it away: it drew under the timed events window over the map's upper middle.
TEST_F(ServerNoticeTest, TheNoticeReadsAndGoesWhenAWindowOpens) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_TRUE(RunUntil([&] { return person.Shows("Maintenance tonight") && person.Shows("22:00"); })) << "the server's notice\n"
                                                                                                       << person.ScreenDump();
    Screenshot("server_notice");
    int texts = 0;
    for (const auto& t : person.VisibleTexts()) {
        if (t.path.find("SplitLabelPanel") == std::string::npos || t.text.empty() || t.path.find("/Extra/") != std::string::npos) continue;
        ++texts;
        EXPECT_GE(t.height, 16) << "\"" << t.text << "\" stands " << t.height << " px tall";
    }
    EXPECT_GE(texts, 7) << "the notice's three texts and its two rows\n" << person.ScreenDump();
    Press("Side/Events");
    ASSERT_TRUE(UntilShown("Wolf Hunt")) << "the timed events\n" << person.ScreenDump();
    UntilAnswered(10);
    EXPECT_FALSE(person.DrawnUnder("SplitLabelPanel(Clone)")) << "the notice stands with the window\n" << person.ScreenDump();
    EXPECT_FALSE(person.Shows("Maintenance tonight")) << person.ScreenDump();
}

// The server's notice lies over the task panel and hides its words whole, none of them peeking out at
// its sides (it stood over the panel's middle); its title, texts and rows, and the note of a notice of
// five rows, stand inside its frame off its edges at a size a person reads (the title stood at the
// frame's top edge, the note some 11 px tall).
TEST_F(ServerNoticeTest, TheNoticeHidesTheTaskPanelsWordsWholeAndHoldsItsRows) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_TRUE(RunUntil([&] { return person.Shows("Maintenance tonight") && person.Shows("22:00"); })) << "the server's notice\n"
                                                                                                       << person.ScreenDump();
    const auto heading = person.FindText("Tasks");
    ASSERT_TRUE(heading) << person.ScreenDump();
    const std::string tasks = heading->path.substr(0, heading->path.find("(Clone)") + 7);
    const std::string five = "13_Server notice_Maintenance tonight_Please log out in time_Start_22:00_End_23:30_Back_00:30_Check_01:00_Open_02:00";
    for (const bool more : {false, true}) {
        SCOPED_TRACE(more ? "five rows" : "two rows");
        if (more) {
            auto panels = engine::GameObject::FindObjectsOfType<SplitLabelPanel>();
            ASSERT_FALSE(panels.empty());
            panels[0]->Show(five);
            ASSERT_TRUE(UntilShown("More to come")) << person.ScreenDump();
        }
        Wait(3);
        Screenshot(more ? "server_notice_five_rows" : "server_notice_over_tasks");
        const auto frame = person.DrawnUnder("SplitLabelPanel(Clone)/Frame/Bg");
        ASSERT_TRUE(frame) << person.WidgetDump();
        auto board = *frame;
        if (const auto lower = person.DrawnUnder("SplitLabelPanel(Clone)/Frame/LowerBg"); lower && more) board.bottom = lower->bottom;
        const auto inside = [](const ScreenBox& b, const ScreenBox& in, float edge) {
            return b.left >= in.left + edge && b.right <= in.right - edge && b.top >= in.top + edge && b.bottom <= in.bottom - edge;
        };
        int words = 0;
        for (const auto& t : person.VisibleTexts()) {
            if (t.text.empty()) continue;
            const auto box = e2e::BoxOf(t);
            if (t.path.starts_with(tasks) && e2e::Meet(box, board)) {
                ++words;
                EXPECT_TRUE(inside(box, board, 0)) << "\"" << t.text << "\" at " << e2e::Text(box) << " peeks out of the notice " << e2e::Text(board);
            }
            if (t.path.find("SplitLabelPanel") == std::string::npos) continue;
            EXPECT_TRUE(inside(box, board, 4)) << "\"" << t.text << "\" at " << e2e::Text(box) << " on the notice's edge " << e2e::Text(board);
            EXPECT_GE(t.height, 16) << "\"" << t.text << "\" stands " << t.height << " px tall";
            EXPECT_EQ(person.CoveredBy(t), "") << "\"" << t.text << "\"\n" << person.ScreenDump();
        }
        EXPECT_GT(words, 2) << "the task panel's words under the notice";
        if (HasFailure()) break;
    }
}

// The server's notice and the message lines that come while it stands read whole together, nothing
// over either: the notice lay over the lines' words for its twenty seconds, and a line ran under the
// corner map's countdown.
TEST_F(ServerNoticeTest, TheNoticeAndTheMessageLinesReadTogether) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    const auto isLine = [](const ScreenText& t) { return t.path.find("/MessagePanel/Lines/") != std::string::npos && !t.text.empty(); };
    const auto lines = [&] {
        std::vector<ScreenText> out;
        for (const auto& t : person.VisibleTexts())
            if (isLine(t)) out.push_back(t);
        return out;
    };
    ASSERT_TRUE(RunUntil([&] { return person.Shows("Maintenance tonight") && !lines().empty(); }))
        << "the notice and the lines\n" << person.ScreenDump();
    for (int look = 0; look < 6 && person.Shows("Maintenance tonight"); ++look) {
        if (look == 1) Screenshot("server_notice_and_lines");
        const auto board = person.DrawnUnder("SplitLabelPanel(Clone)");
        ASSERT_TRUE(board) << person.WidgetDump();
        for (const auto& t : lines()) {
            EXPECT_FALSE(e2e::Meet(e2e::BoxOf(t), *board)) << "\"" << t.text << "\" at " << e2e::Text(e2e::BoxOf(t)) << " under the notice "
                                                           << e2e::Text(*board);
            EXPECT_EQ(person.CoveredBy(t), "") << "\"" << t.text << "\"\n" << person.ScreenDump();
        }
        for (const auto& t : person.VisibleTexts()) {
            if (t.path.find("SplitLabelPanel") == std::string::npos || t.text.empty()) continue;
            EXPECT_EQ(person.CoveredBy(t), "") << "\"" << t.text << "\"\n" << person.ScreenDump();
        }
        if (HasFailure()) break;
        Wait(15);
    }
}

}  // namespace
