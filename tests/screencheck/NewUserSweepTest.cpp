// What a new user meets on the way in and on the map, pressed and read as a person does: each case a
// control or key a person tries and what the screen shows after it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/e2e/RoadSteps.h"
#include "tests/support/e2e/ScreenBoxes.h"

namespace {

constexpr uint16_t kRemoveRole = 0x3030;

class NewUserSweep : public e2e::RoadSteps {
protected:
    NewUserSweep() : RoadSteps(HoldLaterPushes()) {}

    // The role window with nothing over it: the notice board comes up again whenever the start
    // screens change, and is put away first.
    void AtTheRoleWindow() {
        ASSERT_NO_FATAL_FAILURE(ToTheRoleWindow());
        ASSERT_NO_FATAL_FAILURE(CloseNoticesOnceCome(30));
        ASSERT_FALSE(person.WidgetCentre("Board/Close")) << person.ScreenDump();
    }
    // The skill window opened by the function bar's button, its rows come: Bolt's name on its row.
    void OpenTheSkills(std::optional<e2e::ScreenText>& bolt) {
        ASSERT_NO_FATAL_FAILURE(EnterTheMap());
        ASSERT_NO_FATAL_FAILURE(OpenByTheBar("Bar/SkillButtonNo1", "SkillPanel(Clone)"));
        ASSERT_TRUE(RunUntil([&] { return person.Shows("Bolt"); })) << person.ScreenDump();
        UntilAnswered(10);
        bolt = person.FindText("Bolt");
        ASSERT_TRUE(bolt);
    }
};

// Escape (the device's Back key) answers the removal question as its Keep does: the question goes,
// the role stays listed and nothing is asked of the server. It did nothing: the question stayed up.
TEST_F(NewUserSweep, EscapeAtTheRemovalQuestionKeepsTheRole) {
    ASSERT_NO_FATAL_FAILURE(AtTheRoleWindow());
    ASSERT_TRUE(person.ClickText("Remove")) << person.ScreenDump();
    ASSERT_TRUE(UntilShown("Remove this role?")) << person.ScreenDump();
    Wait(5);
    person.PressKey(SDLK_ESCAPE);
    EXPECT_TRUE(RunUntil([&] { return !person.Shows("Remove this role?"); })) << "the question stays\n" << person.ScreenDump();
    UntilAnswered(20);
    EXPECT_EQ(game().CountRequests(kRemoveRole), 0u) << "a role removed by Escape";
    EXPECT_TRUE(person.Shows("Hero")) << person.ScreenDump();
    EXPECT_TRUE(person.Shows("Choose a role")) << person.ScreenDump();
    Screenshot("new_user_role_kept");
}

// Escape on the creation screen leads back to the role window, as its Back does. It did nothing.
TEST_F(NewUserSweep, EscapeOnTheCreationScreenLeadsBackToTheRoles) {
    ASSERT_NO_FATAL_FAILURE(AtTheRoleWindow());
    ASSERT_TRUE(person.ClickText("+ New role")) << person.ScreenDump();
    ASSERT_TRUE(UntilShown("Create a role")) << person.ScreenDump();
    ASSERT_NO_FATAL_FAILURE(CloseNoticesOnceCome(30));
    Wait(5);
    person.PressKey(SDLK_ESCAPE);
    EXPECT_TRUE(RunUntil([&] { return !person.Shows("Create a role") && person.Shows("Choose a role"); }))
        << "the creation screen stays\n" << person.ScreenDump();
    Screenshot("new_user_back_to_roles");
}

// The skill window's first row of skills stands whole under its title, its frame's top edge drawn as
// the rows' below it are: the list's clip cut about ten units off its top.
TEST_F(NewUserSweep, TheSkillWindowsFirstRowStandsWhole) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(OpenByTheBar("Bar/SkillButtonNo1", "SkillPanel(Clone)"));
    ASSERT_TRUE(RunUntil([&] { return person.Shows("Hit") && person.Shows("Frost"); })) << person.ScreenDump();
    UntilAnswered(10);
    // The rows as the screen shows them, top first: the first and the second row of the left column.
    std::vector<std::pair<float, std::string>> rows;
    for (const auto& area : person.TouchAreas())
        if (area.path.find("SkillPanel(Clone)/List/Grid/") != std::string::npos && area.centre.x < 400) rows.emplace_back(area.centre.y, area.path);
    std::sort(rows.begin(), rows.end());
    ASSERT_GE(rows.size(), 2u) << person.WidgetDump();
    const auto first = person.DrawnBox(rows[0].second);
    const auto second = person.DrawnBox(rows[1].second);
    ASSERT_TRUE(first && second) << rows[0].second << " / " << rows[1].second;
    Screenshot("new_user_skills");
    EXPECT_NEAR(first->bottom - first->top, second->bottom - second->top, 1.0)
        << "the first row drawn " << e2e::Text(*first) << ", the second " << e2e::Text(*second);
    const auto title = person.FindText("Skills");
    ASSERT_TRUE(title);
    EXPECT_LE(e2e::BoxOf(*title).bottom, first->top) << "the first row reaches into the title";
}

// The skill window's locked skills show their icons, dimmed: Ward's and Blink's were a flat colour
// that, dimmed to a fifth, matched their frames' dark and read as empty boxes.
TEST_F(NewUserSweep, TheLockedSkillsShowTheirIcons) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(OpenByTheBar("Bar/SkillButtonNo1", "SkillPanel(Clone)"));
    ASSERT_TRUE(RunUntil([&] { return person.Shows("Ward") && person.Shows("Blink"); })) << person.ScreenDump();
    // The lightest and the darkest of the icon's upper middle as the screen shows it: the list's clip
    // cuts these last rows a little below their icons' centres.
    const auto spread = [&](const std::string& skill) {
        const auto icon = person.DrawnBox("/UI Root/Frame/SkillPanel(Clone)/List/Grid/Sk__" + skill + "/Icon");
        if (!icon) return -1;
        const float inset = (icon->right - icon->left) * 0.15f;
        std::vector<int> ys;
        for (int y = static_cast<int>(icon->top + inset); y < static_cast<int>(icon->top + (icon->bottom - icon->top) * 0.45f); y += 3) ys.push_back(y);
        if (ys.empty()) return -1;
        int lightest = 0, darkest = 255 * 3;
        for (const auto& row : RowsColours(ys, static_cast<int>(icon->left + inset), static_cast<int>(icon->right - inset)))
            for (const uint32_t c : row) {
                const int sum = static_cast<int>((c >> 16) & 0xFF) + static_cast<int>((c >> 8) & 0xFF) + static_cast<int>(c & 0xFF);
                lightest = std::max(lightest, sum);
                darkest = std::min(darkest, sum);
            }
        return lightest - darkest;
    };
    for (const std::string skill : {"Ward", "Blink"}) {
        EXPECT_TRUE(RunUntil([&] { return spread(skill) > 45; }))
            << skill << "'s icon shows one flat colour (spread " << spread(skill) << ")\n" << person.WidgetDump();
    }
    Screenshot("new_user_locked_skill_icons");
}

// A press on a skill's row is the row's own (Bolt is "Off bar": a press starts putting it on the bar):
// the window stays and no other page comes in its place. The same press also opened the weekly picks
// page, which closed the skill window.
TEST_F(NewUserSweep, APressOnASkillsRowLeavesTheSkillWindowUp) {
    std::optional<e2e::ScreenText> bolt;
    ASSERT_NO_FATAL_FAILURE(OpenTheSkills(bolt));
    ASSERT_NE(person.DrawnAt(bolt->centre).find("SkillPanel(Clone)/List/Grid/"), std::string::npos) << person.DrawnAt(bolt->centre);
    person.Click({bolt->centre.x + 60, bolt->centre.y + 20});
    UntilAnswered(30);
    Screenshot("new_user_skill_pressed");
    EXPECT_FALSE(person.Shows("Weekly picks")) << person.ScreenDump();
    EXPECT_TRUE(person.Shows("Skills") && person.Shows("Bolt")) << "the skill window went\n" << person.ScreenDump();
}

// A press on an "Off bar" row asks where the skill goes: the bar's slots come over the skill window,
// each drawn and pressable there, and a press on one puts the skill on it, its row then "On bar". The
// slots stayed under the window, so the press showed nothing.
TEST_F(NewUserSweep, APressOnAnOffBarRowPutsTheSkillOnTheSlotPressedNext) {
    std::optional<e2e::ScreenText> bolt;
    ASSERT_NO_FATAL_FAILURE(OpenTheSkills(bolt));
    const std::string row = bolt->path.substr(0, bolt->path.rfind('/'));
    const auto caption = [&]() -> std::string {
        for (const auto& t : person.VisibleTexts())
            if (t.path == row + "/MarkCaption") return t.text;
        return "";
    };
    ASSERT_EQ(caption(), "Off bar") << person.ScreenDump();
    person.Click({bolt->centre.x + 60, bolt->centre.y + 20});
    UntilAnswered(10);
    const auto slots = [&] {
        std::vector<e2e::TouchArea> found;
        for (const auto& area : person.TouchAreas())
            if (area.path.find("ShortcutBar") != std::string::npos && area.path.ends_with("Slot")) found.push_back(area);
        return found;
    };
    ASSERT_FALSE(slots().empty()) << "the bar's slots over the window\n" << person.WidgetDump();
    Screenshot("new_user_skill_slot_picking");
    for (const auto& slot : slots())
        EXPECT_NE(person.DrawnAt(slot.centre).find("ShortcutBar"), std::string::npos)
            << slot.path << " lies under " << person.DrawnAt(slot.centre);
    // The large slot of the wheel's middle takes it.
    const auto shown = slots();
    const auto chosen = std::find_if(shown.begin(), shown.end(), [](const e2e::TouchArea& a) { return a.path.ends_with("/MainSlot"); });
    ASSERT_NE(chosen, shown.end()) << person.WidgetDump();
    person.Click(chosen->centre);
    EXPECT_TRUE(RunUntil([&] { return caption() == "On bar"; })) << "Bolt's row says \"" << caption() << "\"\n" << person.ScreenDump();
    EXPECT_TRUE(slots().empty() || person.DrawnAt(slots().front().centre).find("ShortcutBar") == std::string::npos)
        << "the slots stay over the window\n" << person.WidgetDump();
    Screenshot("new_user_skill_on_the_bar");
}

// The demo world with every push it times by the clock held: the function bar's buttons stay as
// the map's entry left them, the ones the server has not opened yet locked.
class NewUserLocks : public e2e::RoadSteps {
protected:
    NewUserLocks() : RoadSteps({.world = [](devserver::Scenario& world) { e2e::HoldTimedPushes(world, [](int64_t) { return true; }); }}) {}

    // The notice a press on a locked button of the function bar shows.
    std::string NoticeOf(const std::string& lock) {
        std::string shown;
        Press(lock);
        RunUntil([&] {
            const auto notice = Label("ToastLabel(Clone)/Content/Text");
            if (notice && notice->centre.y > 300) shown = notice->text;  // the newest stands lowest
            return !shown.empty() && shown != last_;
        });
        last_ = shown;
        return shown;
    }

private:
    std::string last_;
};

// A level-12 hero pressing the skill button that the server has not opened yet is not told that it
// opens at level 10, which the hero has passed: the notice names no level then. A button whose level
// lies ahead still names it.
TEST_F(NewUserLocks, ALockedButtonNamesNoLevelTheHeroHasPassed) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_TRUE(RunUntil([&] {
        const auto level = Label("TargetActionPanel/Root/Level");
        return level && level->text == "Lv.12";
    })) << person.ScreenDump();
    ASSERT_NO_FATAL_FAILURE(UnfoldTheBar());
    const std::string skill = NoticeOf("SkillButtonNo1/Lock");
    Screenshot("new_user_locked_skill");
    EXPECT_EQ(skill, "Not open yet") << person.ScreenDump();
    ASSERT_NO_FATAL_FAILURE(UnfoldTheBar());
    EXPECT_EQ(NoticeOf("FriendsButtonNo/Lock"), "Opens at level 15") << person.ScreenDump();
}

// Every locked button of the function bar tells its level in the same words, none with a full stop
// where another has none.
TEST_F(NewUserLocks, LockedButtonsTellTheirLevelAlike) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    const std::regex alike(R"(^Opens at level \d+$)");
    for (const char* lock : {"RankButtonsNo1/Lock", "FriendsButtonNo/Lock"}) {
        SCOPED_TRACE(lock);
        ASSERT_NO_FATAL_FAILURE(UnfoldTheBar());
        const std::string notice = NoticeOf(lock);
        ASSERT_FALSE(notice.empty()) << person.ScreenDump();
        EXPECT_TRUE(std::regex_match(notice, alike)) << "\"" << notice << "\"";
    }
    Screenshot("words_3_lock_notices");
}

}  // namespace
