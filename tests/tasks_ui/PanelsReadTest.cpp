// The information lists' tabs and the skill panel's marks as a person reads them off the screen: the tabs
// stand inside the window's border with a margin and clear of the list, a skill's stars count the
// stages it has reached, and its mark says whether it sits on the shortcut bar.
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "data/ResourceLoader.h"
#include "platform/base/Files.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollBar.h"
#include "protocol/SessionTables.h"
#include "protocol/records/InterProgressEntry.h"
#include "protocol/records/InterSkillEntry.h"
#include "tasks/SkillListItem.h"
#include "tasks/SkillPanel.h"
#include "tasks/TabbedInfoPanel.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskRewardWindow.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "tests/support/ui/GalleryStage.h"
#include "tests/support/ui/ScreenChanges.h"
#include "tests/tasks_ui/TasksUiFixture.h"

namespace tasksui {
namespace {

using Changed = ui::testing::ChangedBox;
using ui::testing::ChangedBetween;

// Judges panels by the pixels they leave on the screen, not by their active flags. A test builds a
// panel, runs a few frames so that it settles, then asks Drawn for the box an object fills and
// compares such boxes with each other. An object that is hidden or cut away entirely leaves no
// box, even if it exists in the tree. Box rows count downwards, so a smaller top is higher on the
// screen. The stage that takes the pictures lives for one test, and where it cannot run the test
// is skipped.
class PanelsReadTest : public TasksUiTest {
protected:
    void SetUp() override {
        stage = std::make_unique<ui::testing::GalleryStage>(engine, *root, std::string(CELLREALM_GALLERY_DIR) + "/tasks");
        // A skip in SetUp keeps the test body from running, so the tests use the stage without
        // asking again whether it is ready.
        if (!stage->Ready()) GTEST_SKIP() << stage->Reason();
    }
    // Lets the stage go while the engine and root it was built on still exist. It runs after a
    // skip too.
    void TearDown() override { stage.reset(); }
    // Takes two pictures, one with the object and one without, and no frame is stepped between
    // them, so only the object accounts for the difference. The box is a snapshot: measure again
    // after anything has moved.
    Changed Drawn(const engine::Ref<engine::Transform>& object) {
        const std::vector<render::Color32> screen = stage->Capture().Read();
        return ChangedBetween(screen, stage->ScreenWithout({object->gameObject()}));
    }
    // The demo world's task reward, opened over the task panel that holds its conversation.
    void OpenTheDemoReward(engine::Ref<engine::GameObject>* side, engine::Ref<engine::GameObject>* reward) {
        *side = Build("TaskSidePanel");
        Step();
        auto tasks = (*side)->GetComponent<TaskManager>();
        // A fatal assertion leaves only this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop before they use an unset reward.
        ASSERT_TRUE(tasks);
        // The conversation and the goods are in place before the reward window is built, so it can
        // find them from its first frame.
        tasks->DialogueText = DemoRewardText;
        KnowTheRewardsAmulet();
        *reward = Build("TaskRewardWindow");
        Step();
        (*side)->SetActive(false);
        // The side panel is hidden, not destroyed: its pixels leave the picture while the object
        // stays alive. The callers destroy both objects.
        Frames(3);
    }
    std::unique_ptr<ui::testing::GalleryStage> stage;
};

TEST_F(PanelsReadTest, TheInformationTabsStandInsideTheBorderAndClearOfTheList) {
    // Ends in a slash, as the list paths below are this directory, the feature folder and the file
    // name joined. The file must be written before the panel is built.
    ResourceLoader::CacheDirectory = folder.path().string() + "/";
    const auto list = folder.path() / (std::string(MainUiManager::FeatureFolder) + std::string(MainUiManager::FeatureFiles[0]));
    base::files::CreateDirectories(list.parent_path());
    base::files::WriteAtomic(list, "<lst><item><icon>icon_4</icon><title>First steps</title><subtitle>Level 1 to 10</subtitle>"
                                   "<detail>Follow the main task.</detail></item>"
                                   "<item><icon>icon_5</icon><title>Mounts</title><subtitle>Level 20</subtitle><detail>Ride faster.</detail></item></lst>");
    auto info = Build("TabbedInfoPanel");
    ASSERT_TRUE(info);
    Frames(5);
    std::string error;
    EXPECT_TRUE(stage->Shoot("TabbedInfoPanel_tabs", &error)) << error;
    auto body = info->transform()->Find("Body");
    auto highlight = info->transform()->Find("List/Highlight");
    ASSERT_TRUE(body && highlight);
    const Changed frame = Drawn(body);
    // The highlight stands for the list's first row in the comparisons below.
    const Changed firstRow = Drawn(highlight);
    ASSERT_TRUE(frame.drawn() && firstRow.drawn());
    for (int i = 0; i < 4; ++i) {
        auto tab = info->transform()->Find("Tabs/Tab" + std::to_string(i) + "/Back");
        ASSERT_TRUE(tab);
        const Changed at = Drawn(tab);
        ASSERT_TRUE(at.drawn()) << "tab " << i;
        // With the border's top at row 40, a tab may start at row 48 at the earliest.
        EXPECT_GE(at.top, frame.top + 8) << "tab " << i << " keeps a margin under the border at row " << frame.top;
        EXPECT_GE(at.left, frame.left + 8) << "tab " << i;
        EXPECT_LE(at.right, frame.right - 8) << "tab " << i;
        // Only a tab that shares columns with the first row has to end above it. With the row at
        // 150..500, a tab at 100..180 is held to this and one at 60..140 is not.
        if (at.left <= firstRow.right && at.right >= firstRow.left) {
            // For a row starting at 120 the tab must end at 118 or higher up, which keeps a gap
            // between them.
            EXPECT_LT(at.bottom, firstRow.top - 1) << "tab " << i << " ends above the list's first row at row " << firstRow.top;
        }
    }
}

TEST_F(PanelsReadTest, ASkillsStarsCountItsStagesAndItsMarkSaysWhetherItIsOnTheBar) {
    session->Player.Get()->PlayerClassCode = 100;
    // Inside this loop the name stage is the skill's stage and hides the fixture's picture stage.
    // Progress differs from stage on purpose: skill 103 has progress 12 but stage 0, so it must
    // show no lit star.
    for (auto [id, stage, progress] : {std::tuple{100, 3, 0}, {101, 1, 30}, {103, 0, 12}}) LearnSkill(id, stage, progress);
    SkillPanel::Shortcuts.SlotIds = [] { return std::vector<int32_t>{101}; };
    auto skills = Build("SkillPanel");
    ASSERT_TRUE(skills);
    Frames(3);
    std::string error;
    EXPECT_TRUE(stage->Shoot("SkillPanel_marks", &error)) << error;
    const std::vector<render::Color32> screen = stage->Capture().Read();
    int checked = 0;
    for (auto& item : skills->GetComponentsInChildren<SkillListItem>()) {
        // Stages as learned above; -1 marks the panel's other skills, which are passed over.
        const int32_t reached = item->SkillId == 100 ? 3 : item->SkillId == 101 ? 1 : item->SkillId == 103 ? 0 : -1;
        if (reached < 0) continue;
        ++checked;
        ASSERT_EQ(item->Stars.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            const render::Color32 c = stage->PixelNear(screen, *item->Stars[static_cast<size_t>(i)]->transform(), 0, 0);
            // Lit means strong red and blue with less green: 200,120,230 passes, while white fails
            // on green and a mid grey of 160 fails on blue.
            const bool lit = c.r > 150 && c.b > 180 && c.g < 170;
            // At stage 1, star 0 must be lit and stars 1 and 2 must not.
            EXPECT_EQ(lit, i < reached) << "skill " << item->SkillId << " at stage " << reached << ", star " << i << ": " << int(c.r) << ","
                                        << int(c.g) << "," << int(c.b);
        }
        auto caption = item->transform()->Find("MarkCaption");
        ASSERT_TRUE(caption) << "skill " << item->SkillId << "'s mark has a caption";
        auto label = caption->gameObject()->GetComponent<UILabel>();
        ASSERT_TRUE(label);
        // A label can hold the right text and still not be seen, so the drawing is checked apart
        // from the words.
        EXPECT_TRUE(Drawn(caption).drawn()) << "skill " << item->SkillId << "'s mark has its caption drawn";
        EXPECT_EQ(label->text(), item->SkillId == 101 ? "On bar" : "Off bar") << "skill " << item->SkillId;
    }
    // Without this count, a panel that lists none of the three skills would pass the loop
    // untested.
    EXPECT_EQ(checked, 3);
    // Shortcuts is static, so the callback set above would otherwise reach later tests.
    SkillPanel::Shortcuts = {};
}

// The demo world's task reward names one goods: its cell shows the goods' name, stands in the middle of
// the window, and no empty cell stands beside it.
TEST_F(PanelsReadTest, ATaskRewardShowsTheGoodsItNamesAndNoEmptyCells) {
    engine::Ref<engine::GameObject> side, reward;
    ASSERT_NO_FATAL_FAILURE(OpenTheDemoReward(&side, &reward));
    std::string error;
    EXPECT_TRUE(stage->Shoot("TaskRewardWindow_goods", &error)) << error;
    auto body = reward->transform()->Find("Body");
    ASSERT_TRUE(body);
    const Changed frame = Drawn(body);
    std::string words;
    // Collects only words that can be seen; a hidden label with the goods' name does not count.
    for (auto& label : reward->GetComponentsInChildren<UILabel>())
        if (Drawn(label->transform()).drawn()) words += label->text() + "\n";
    EXPECT_NE(words.find("Dawn Amulet"), std::string::npos) << "the reward names its goods; it shows:\n" << words;
    for (int k = 0; k < 4; ++k) {
        auto cell = reward->transform()->Find("Formatted/Items/I" + std::to_string(k));
        ASSERT_TRUE(cell);
        const Changed at = Drawn(cell);
        // Cells 1 to 3 must exist but leave no pixels; only cell 0 goes on to the checks below.
        if (k > 0) {
            EXPECT_FALSE(at.drawn()) << "cell " << k << " names no goods and stands empty at " << at.left << ".." << at.right;
            continue;
        }
        ASSERT_TRUE(at.drawn());
        // Compares centres: in a frame at 200..600 the middle is 400, so a cell at 368..434,
        // centred on 401, passes.
        EXPECT_NEAR((at.left + at.right) / 2.0f, (frame.left + frame.right) / 2.0f, 3) << "the one goods' cell stands in the middle";
    }
    engine::Object::Destroy(reward);
    engine::Object::Destroy(side);
}

// The information list's scroll bar stands beside a list longer than its view only, with a thumb as long
// as the view's share of the list, and steers it: a bare strip stood there with nothing to take hold of.
TEST_F(PanelsReadTest, TheInformationListsBarStandsOnlyBesideALongListAndScrollsIt) {
    ResourceLoader::CacheDirectory = folder.path().string() + "/";
    // One list that fits the view and one that does not, both written before the panel is built so
    // that a change of tab finds its file.
    for (const auto& [tab, rows] : {std::pair{0, 3}, std::pair{1, 9}}) {
        const auto list = folder.path() / (std::string(MainUiManager::FeatureFolder) + std::string(MainUiManager::FeatureFiles[static_cast<size_t>(tab)]));
        base::files::CreateDirectories(list.parent_path());
        std::string text = "<lst>";
        for (int i = 0; i < rows; ++i)
            text += "<item><icon>icon_" + std::to_string(i % 10) + "</icon><title>Entry " + std::to_string(i) + "</title><subtitle>Level " +
                    std::to_string(10 * i) + "</subtitle><detail>Words.</detail></item>";
        base::files::WriteAtomic(list, text + "</lst>");
    }
    auto object = Build("TabbedInfoPanel");
    ASSERT_TRUE(object);
    Frames(5);
    auto info = object->GetComponent<TabbedInfoPanel>();
    auto bar = object->transform()->Find("Scroll");
    ASSERT_TRUE(info && bar);
    ASSERT_EQ(info->Rows.size(), 3u);
    EXPECT_FALSE(Drawn(bar).drawn()) << "a bar beside three rows that all show";

    // The rows now belong to the second tab, so they are measured only from here on.
    info->SelectTab(1);
    Frames(5);
    ASSERT_EQ(info->Rows.size(), 9u);
    std::string error;
    EXPECT_TRUE(stage->Shoot("TabbedInfoPanel_long", &error)) << error;
    auto thumbObject = object->transform()->Find("Scroll/Thumb");
    ASSERT_TRUE(thumbObject) << "the bar's thumb";
    const Changed strip = Drawn(bar), thumb = Drawn(thumbObject);
    ASSERT_TRUE(strip.drawn() && thumb.drawn()) << "the bar and its thumb beside nine rows";
    // With a strip 300 high the thumb must be under 280; a thumb filling the strip would say there
    // is nothing to scroll.
    EXPECT_LT(thumb.bottom - thumb.top, strip.bottom - strip.top - 20) << "the thumb's share: the view's of the list";
    EXPECT_NEAR(thumb.top, strip.top, 2) << "the list at its top";
    // A function, because the last row is measured twice: out of view now, and in view once the
    // bar is at its foot.
    const auto last = [&] { return Drawn(engine::Ref<engine::Transform>(info->Rows.back()->transform())); };
    // Kept as the measure of a whole row at the list's top; the height and left edge of the last
    // row are held against it later.
    const Changed first = Drawn(engine::Ref<engine::Transform>(info->Rows.front()->transform()));
    EXPECT_FALSE(last().drawn()) << "the last row below the view";

    // A drag on a row moves the list along with the pointer, and the thumb with it.
    info->Rows[4]->gameObject()->SendMessage("OnPress", true);
    // A positive y drags the list up and brings later rows into view. The press before and the
    // release after make it one complete drag.
    info->Rows[4]->gameObject()->SendMessage("OnDrag", engine::Vector2{0, 40});
    info->Rows[4]->gameObject()->SendMessage("OnPress", false);
    Frames(30);
    EXPECT_GT(Drawn(thumbObject).top, thumb.top + 5) << "the thumb follows a drag on the rows";
    // The lower edge is compared because the view cuts rows at its top, where the upper edge could
    // stay put while the row moves.
    EXPECT_FALSE(Drawn(engine::Ref<engine::Transform>(info->Rows.front()->transform())).bottom == first.bottom) << "the first row moved up";

    // The bar taken to its foot, as a person drags its thumb down: the list's end comes into the view.
    auto steer = bar->gameObject()->GetComponent<UIScrollBar>();
    ASSERT_TRUE(steer);
    // The bar's value runs from 0 at the top to 1 at the foot.
    steer->SetValue(1);
    Frames(3);
    EXPECT_TRUE(stage->Shoot("TabbedInfoPanel_long_end", &error)) << error;
    const Changed end = last(), thumbAtFoot = Drawn(thumbObject);
    ASSERT_TRUE(end.drawn()) << "the last row in the view";
    // A row cut by the view's edge would be shorter than the first row was; two pixels are
    // allowed.
    EXPECT_GE(end.bottom - end.top, first.bottom - first.top - 2) << "whole";
    EXPECT_NEAR(end.left, first.left, 2) << "in the list's column, moved up only";
    // The box of all visible rows together, which shows whether any row spills past the view above
    // or below.
    const Changed rows = Drawn(engine::Ref<engine::Transform>(info->ListPanel->transform()));
    EXPECT_GE(rows.top, strip.top - 2) << "the rows cut at the view's top, beside the bar's";
    EXPECT_LE(rows.bottom, strip.bottom + 2) << "and at its foot";
    EXPECT_NEAR(thumbAtFoot.bottom, strip.bottom, 2) << "the thumb at the foot";
}

// Nothing of the task reward scrolls (its words and goods stand in their places), so no scroll bar
// stands beside them: one stood at the right edge with a thumb that moved nothing.
TEST_F(PanelsReadTest, ATaskRewardShowsNoScrollBarBesideWordsThatDoNotScroll) {
    engine::Ref<engine::GameObject> side, reward;
    ASSERT_NO_FATAL_FAILURE(OpenTheDemoReward(&side, &reward));
    auto bar = reward->transform()->Find("Scroll");
    // The bar must still be in the tree; what is checked is that it draws nothing.
    ASSERT_TRUE(bar);
    const Changed at = Drawn(bar);
    EXPECT_FALSE(at.drawn()) << "a scroll bar stands at " << at.left << "," << at.top << " to " << at.right << "," << at.bottom;
    engine::Object::Destroy(reward);
    engine::Object::Destroy(side);
}

}  // namespace
}  // namespace tasksui
