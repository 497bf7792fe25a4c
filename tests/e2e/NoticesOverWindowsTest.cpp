// What a person meets when a notice of the bottom edge comes while a window is open: the demo world's
// announcement ("The meadow fair opens at dusk") stands under the window or out of its way, never over
// it, and where it shows it reads whole, nothing drawn over its words; once the window is put away the
// notice shows for its while.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/e2e/RoadSteps.h"
#include "tests/support/e2e/ScreenBoxes.h"

namespace {

constexpr const char* kNotice = "The meadow fair opens at dusk";

using e2e::Meet;
using e2e::Text;

class NoticesOverWindowsTest : public e2e::RoadSteps {
protected:
    // The announcement comes eight seconds after the entry: it waits for the test, which lets it come
    // once the window is up (and the later pushes wait, as the other suites hold them).
    NoticesOverWindowsTest()
        : RoadSteps({.world = [](devserver::Scenario& world) { e2e::HoldTimedPushes(world, [](int64_t delayMs) { return delayMs >= 8000; }); }}) {}

    // The bottom toast's words as the screen shows them, none while it shows nothing.
    std::optional<e2e::ScreenText> Notice() const {
        for (const auto& t : person.VisibleTexts())
            if (t.path.find("ToastLabel(Clone)") != std::string::npos && t.text == kNotice) return t;
        return std::nullopt;
    }
    // Everything the toast draws (its back and its words).
    std::optional<e2e::ScreenBox> NoticeBox() const {
        for (const auto& t : person.VisibleTexts())
            if (t.path.find("ToastLabel(Clone)") != std::string::npos && t.text == kNotice)
                return person.DrawnBox(t.path.substr(0, t.path.find("ToastLabel(Clone)") + std::string("ToastLabel(Clone)").size()));
        return std::nullopt;
    }
    // What the open window draws (with its frame, and a tip over it), by the object paths it is drawn under.
    std::string TipRoot() const {
        constexpr std::string_view tip = "ItemInfoPopup(Clone)";
        for (const auto& t : person.VisibleTexts())
            if (const size_t at = t.path.find(tip); at != std::string::npos) return t.path.substr(0, at + tip.size());
        return {};
    }
    bool WindowUp() const {
        for (const auto& t : person.VisibleTexts())
            if ((t.path.rfind("/UI Root/WindowRoot/", 0) == 0 || t.path.rfind("/UI Root/Frame/", 0) == 0) &&
                t.path.rfind("/UI Root/Frame/Builder/", 0) != 0)
                return true;
        return false;
    }
    std::vector<std::pair<std::string, e2e::ScreenBox>> WindowBoxes() const {
        std::vector<std::pair<std::string, e2e::ScreenBox>> out;
        std::vector<std::string> roots = {"/UI Root/WindowRoot", "/UI Root/Frame"};
        if (std::string tip = TipRoot(); !tip.empty()) roots.push_back(tip);
        for (const std::string& root : roots)
            if (auto box = person.DrawnBox(root)) out.emplace_back(root, *box);
        return out;
    }

    // The halls window (Activities -> "Halls"), grown in and filled: its strip of halls and its list
    // shown, and what it draws standing still.
    void OpenTheHalls() {
        ASSERT_NO_FATAL_FAILURE(Press("Panel/Activities"));
        // The activity window grows in; its entry takes no press meanwhile.
        ASSERT_NO_FATAL_FAILURE(PressWhenStill("Grids/Features/E140"));
        ASSERT_TRUE(RunUntil([&] { return person.WidgetCentre("Strip/strip0") && person.WidgetCentre("List/list0"); })) << person.WidgetDump();
        UntilStill([&] {
            std::string drawn = DrawnPlace("CommandSceneWindow(Clone)");
            for (const auto& t : person.VisibleTexts())
                if (t.path.find("CommandSceneWindow(Clone)/") != std::string::npos) drawn += "|" + t.text;
            return drawn;
        }, 10, 300);
    }

    // From the announcement's coming until it has shown for its while or `frames` have passed, every
    // frame: nothing of the toast over the window, and its words whole (what is drawn on top over them
    // is the toast's). Then the window goes with `close` and the toast shows, read whole.
    void ExpectTheNoticeKeepsOffTheWindow(const std::string& picture, const std::function<void()>& close) {
        ASSERT_FALSE(WindowBoxes().empty()) << "the window is drawn\n" << person.WidgetDump();
        Screenshot(picture + "_before");
        ASSERT_TRUE(game().Release("8000 ms")) << "the demo world's announcement, held";
        std::string found;
        int shown = 0;
        bool shot = false;
        for (int frame = 0; frame < 30 * 6 && found.size() < 3000; ++frame) {
            Wait(1);
            const auto words = Notice();
            const auto box = NoticeBox();
            if (!words || !box) continue;
            ++shown;
            if (!shot && shown > 10) {
                shot = true;
                Screenshot(picture);
            }
            const std::string when = " (frame " + std::to_string(frame) + ")";
            for (const auto& [root, at] : WindowBoxes())
                if (Meet(*box, at)) found += "the toast " + Text(*box) + " over " + root + " " + Text(at) + when + "\n";
            // Nor over a control of the screen's (the function bar's buttons and their captions).
            for (const auto& area : person.TouchAreas()) {
                if (area.path.find("ToastLabel(Clone)") != std::string::npos) continue;
                if (auto at = person.DrawnBox(area.path); at && Meet(*box, *at) && at->bottom - at->top < 200)
                    found += "the toast " + Text(*box) + " over " + area.path + " " + Text(*at) + when + "\n";
            }
            // Its words, at points across them: nothing else drawn on top there.
            for (float fx : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
                const e2e::ScreenPoint at{words->centre.x + (fx - 0.5f) * words->width, words->centre.y};
                const std::string top = person.DrawnAt(at);
                if (top.find("ToastLabel(Clone)") == std::string::npos)
                    found += "over the toast's words at " + std::to_string(static_cast<int>(at.x)) + "," +
                             std::to_string(static_cast<int>(at.y)) + ": " + top + when + "\n";
            }
        }
        EXPECT_EQ(found, "") << person.ScreenDump();
        // The window goes; the notice shows, whole, for a while.
        close();
        ASSERT_TRUE(RunUntil([&] {
            if (!WindowUp() && TipRoot().empty()) return true;
            // Put away as a person does when the key did not do it: the frame's close.
            if (person.WidgetCentre("Frame/Builder/Close")) person.ClickWidget("Frame/Builder/Close");
            else person.PressKey(SDLK_ESCAPE);
            Wait(10);
            return false;
        })) << "the window goes\n" << person.ScreenDump();
        if (shown < 30 * 2) {
            int after = 0;
            EXPECT_TRUE(RunUntil([&] {
                after += Notice() ? 1 : 0;
                return after > 30;
            })) << "the notice shows once the window is put away\n"
                << person.ScreenDump();
        }
        Screenshot(picture + "_after");
    }
};

// How a person opens a window the announcement then comes over: each step waits for what it presses.
struct Step {
    enum Kind { UnfoldTheBar, Press, ClickText, UntilShown, UntilGone } kind;
    const char* what = "";
};
struct WindowCase {
    const char* name;
    const char* picture;
    std::vector<Step> opening;
    int escapes;  // the presses of Escape that put it away
};
void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

class NoticesOverAWindowTest : public NoticesOverWindowsTest, public ::testing::WithParamInterface<WindowCase> {
protected:
    void Open(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            switch (step.kind) {
                case Step::UnfoldTheBar: ASSERT_NO_FATAL_FAILURE(UnfoldTheBar()); break;
                case Step::Press: ASSERT_NO_FATAL_FAILURE(PressWhenStill(step.what)); break;
                case Step::ClickText: ASSERT_TRUE(person.ClickText(step.what)) << person.ScreenDump(); break;
                case Step::UntilShown: ASSERT_TRUE(UntilShown(step.what)) << person.ScreenDump(); break;
                case Step::UntilGone: ASSERT_TRUE(RunUntil([&] { return !person.Shows(step.what); })) << person.ScreenDump(); break;
            }
        }
        ASSERT_TRUE(RunUntil([&] { return WindowUp(); })) << person.ScreenDump();
        // Grown in and filled: what it draws stands still.
        UntilStill([&] {
            std::string boxes;
            for (const auto& [root, at] : WindowBoxes()) boxes += root + Text(at);
            return boxes;
        }, 10, 300);
    }
};

TEST_P(NoticesOverAWindowTest, TheNoticeKeepsOffTheWindow) {
    const WindowCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(Open(c.opening));
    ASSERT_NO_FATAL_FAILURE(ExpectTheNoticeKeepsOffTheWindow(c.picture, [&] {
        for (int i = 0; i < c.escapes; ++i) {
            // Escape puts a tip away first, then the window.
            if (i > 0) RunUntil([&] { return TipRoot().empty(); });
            person.PressKey(SDLK_ESCAPE);
        }
    }));
}

const WindowCase kWindows[] = {
    // The daily rewards (Activities -> "Daily Rewards"): the toast stood over the middle of the window.
    {"DailyRewards", "notices_over_daily_rewards",
     {{Step::Press, "Panel/Activities"}, {Step::Press, "Grids/Features/E201"}, {Step::UntilGone, "Tap an activity to open it. New ones are marked."}},
     1},
    // The settings (the function bar's "Settings"): the toast stood over the bar's captions under it.
    {"SettingsAndTheBarsCaptions", "notices_over_settings", {{Step::UnfoldTheBar}, {Step::ClickText, "Settings"}}, 1},
    // The character window with a goods tip open over it: the toast stood partly under the tip.
    {"CharacterWindowAndItsGoodsTip", "notices_over_the_character_tip",
     {{Step::UnfoldTheBar}, {Step::Press, "Bar/RoleButton"}, {Step::UntilShown, "Total power"}, {Step::Press, "Slot0/Cell"},
      {Step::UntilShown, "Iron Helm"}},
     2},
};
INSTANTIATE_TEST_SUITE_P(Windows, NoticesOverAWindowTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

// The halls window (Activities -> "Halls") stands over the display's pieces it lies on (the task panel,
// the bars, the corner map's panels): across it, what is drawn on top is the window's, a press lands on
// the window, and a press over a control of theirs under it reaches nothing behind it.
TEST_F(NoticesOverWindowsTest, TheHallsWindowStandsOverTheDisplayItLiesOn) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(OpenTheHalls());
    Screenshot("notices_halls");
    constexpr const char* halls = "/UI Root/WindowRoot/CommandSceneWindow(Clone)";
    const auto box = person.DrawnBox(halls);
    ASSERT_TRUE(box.has_value()) << person.WidgetDump();
    std::string found;
    for (float x = box->left + 6; x < box->right - 4; x += 12)
        for (float y = box->top + 6; y < box->bottom - 4; y += 12) {
            const std::string top = person.DrawnAt({x, y});
            const std::string at = " at " + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
            // The frame's close stands over the window's corner: it is the window's own close.
            const bool own = top.rfind(halls, 0) == 0 || top.rfind("/UI Root/Frame/Builder/Close", 0) == 0;
            if (!own && found.size() < 3000) found += "drawn on top: " + top + at + "\n";
            if (!person.OverInterface({x, y}) && found.size() < 3000) found += "a press goes to the map" + at + "\n";
        }
    EXPECT_EQ(found, "") << "the window " << Text(*box);
    // The display's controls under it: a press there stays on the window.
    int pressed = 0;
    for (const auto& area : person.TouchAreas()) {
        if (area.path.rfind(halls, 0) == 0 || !box->Holds(area.centre)) continue;
        if (area.centre.x < box->left + 4 || area.centre.x > box->right - 4 || area.centre.y < box->top + 4 || area.centre.y > box->bottom - 4)
            continue;
        SCOPED_TRACE(area.path);
        const std::string top = person.DrawnAt(area.centre);
        if (top.rfind(halls, 0) != 0) continue;  // counted above
        const size_t asked = game().Requests().size();
        const auto cell = HeroCell();
        person.Click(area.centre);
        // Whatever the press sends has reached the peer.
        UntilAnswered(20);
        ++pressed;
        const auto sent = game().Requests();
        for (size_t i = asked; i < sent.size(); ++i)
            if (sent[i].opcode != 0x3B10 && sent[i].opcode != 0x3280 && sent[i].opcode != 0x3404)
                ADD_FAILURE() << "the press over " << area.path << " sent " << std::hex << sent[i].opcode;
        ASSERT_TRUE(person.WidgetCentre("Strip/strip0").has_value()) << "the halls window stays\n" << person.ScreenDump();
    }
    std::cout << "pressed over " << pressed << " controls under the halls window\n";
}

// The halls window fills the frame it stands in, as the other full-size windows do: across the frame's
// area (1135 x 670 of the layout's units, which the full-size windows' bodies draw at 0.7 about the screen's
// middle) nothing of the task panel, the display's bars and server notice or the corner map and its
// countdowns draws, so none of them shows cut at the window's edges. It stood 560 x 340 in the middle with all three cut around it.
TEST_F(NoticesOverWindowsTest, TheHallsWindowFillsItsFrameOverTheTaskPanelNoticeAndCountdown) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    // The display's pieces: the task panel (its countdown bar among them), the bars and their server
    // notice, the corner map with its countdowns. Each is drawn before the window comes.
    const std::vector<std::pair<std::string, std::string>> pieces = {
        {"the task panel", "/UI Root/TaskSidePanel(Clone)"}, {"the display", "/UI Root/HudPieces"}, {"the corner map", "/UI Root/LittleMap(Clone)"}};
    for (const auto& [what, path] : pieces) ASSERT_TRUE(person.DrawnBox(path).has_value()) << what << " " << path << "\n" << person.WidgetDump();
    ASSERT_NO_FATAL_FAILURE(OpenTheHalls());
    Screenshot("halls_over_its_frame");
    const float halfWidth = 1135 * 0.7f / 2, halfHeight = 670 * 0.7f / 2;
    const e2e::ScreenBox frame{400 - halfWidth, 240 - halfHeight, 400 + halfWidth, 240 + halfHeight};
    std::string found;
    for (float x = frame.left + 2; x < frame.right - 1; x += 6)
        for (float y = frame.top + 2; y < frame.bottom - 1; y += 6) {
            const std::string top = person.DrawnAt({x, y});
            for (const auto& [what, path] : pieces)
                if (top.rfind(path, 0) == 0 && found.size() < 3000)
                    found += what + " at " + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)) + ": " + top + "\n";
        }
    EXPECT_EQ(found, "") << "the frame " << Text(frame) << ", the window " << Text(person.DrawnBox("/UI Root/WindowRoot/CommandSceneWindow(Clone)").value_or(e2e::ScreenBox{}));
    // Its title reads over its strip of halls, at least as high as it stood before (16 px).
    const auto texts = person.VisibleTexts();
    const auto title = std::find_if(texts.begin(), texts.end(), [](const e2e::ScreenText& t) { return t.text == "Halls"; });
    ASSERT_NE(title, texts.end()) << person.ScreenDump();
    EXPECT_GE(title->height, 16.0f) << title->path;
    const auto strip = person.WidgetCentre("Strip/strip0");
    ASSERT_TRUE(strip.has_value());
    EXPECT_LT(title->centre.y, strip->y) << "the title stands over the strip";
}

}  // namespace
