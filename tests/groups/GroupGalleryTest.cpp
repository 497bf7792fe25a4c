// One picture per group tab inside the group panel, fed by the local peer the way the interface queue
// hands its replies over, and the scroll bar presets of the fixed-thumb family. The pictures go to
// <build>/gallery/groups (skipped where no GLES 3 context opens).
#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UISprite.h"
#include "protocol/records/InterSocialEntry.h"
#include "tests/groups/GroupFixture.h"
#include "tests/support/ui/GalleryStage.h"
#include "windows/widgets/GroupCommon.h"
#include "windows/groups/GroupListWindow.h"
#include "windows/groups/GroupManageWindow.h"
#include "windows/groups/GroupMemberListWindow.h"
#include "windows/groups/GroupRequestListWindow.h"
#include "windows/widgets/ScrollThumbs.h"

namespace grouptest {
namespace {

// Scripts the peer's list, group entry and member frames, then photographs the tabs. The picture
// test opens the panel once and builds the tabs in turn under the same view root: each is filled
// by a request, awaited through its rows or a label, shot, and destroyed before the next is built.
// The preset test needs no panel: it builds the list layout alone and tries four presets on its
// one scroll bar. The replies must be complete when Replies returns, since the fixture starts the
// peer with them right after.
class GroupGalleryTest : public GroupTest {
protected:
    void Replies(devserver::Scenario& scenario) override {
        testsupport::Bytes list = so::SocialClear();
        const char* names[] = {"[S1]Oak", "Ember", "Tide", "Larkspur", "Granite", "Willow", "Frost", "Aurora", "Moss", "Cinder", "Vale", "Thorn"};
        // Twelve groups are more than one page of ten rows. The fifth value falls from 5200 by 310
        // a step to 1790, so no two groups tie. The third uses whole division: 9 for the first
        // three groups, 6 for the last three.
        for (int i = 0; i < 12; ++i) {
            auto e = so::SocialEntryShort({.name = names[i], .value1 = 30 - i * 2, .value2 = 0, .textC = std::string("[S1]") + "Lead" + std::to_string(i),
                                           .value3 = 9 - i / 3, .value5 = 5200 - i * 310, .value6 = 0, .value7 = 40});
            list.insert(list.end(), e.begin(), e.end());
        }
        auto refresh = so::SocialRefresh();
        list.insert(list.end(), refresh.begin(), refresh.end());
        scenario.replies[0x3700] = list;
        scenario.replies[0x3710] = so::SocialEntry({.name = "[S1]Oak", .value1 = 6, .textA = "", .textB = "Hunt at dusk; meet at the old gate.",
                                                    .value3 = 9, .textC = "[S1]Ann", .value4 = 12500, .value2 = 0, .value5 = 5200, .value6 = 1, .value7 = 40});
        auto members = so::SocialMembers("[S1]Oak", 101,
                                         {Person("Ann", 52, 980, 1000, 2, 1700000000), Person("Hero", 44, 410, 200, 0, 1700100000),
                                          Person("Bo", 38, 120, 102, 0, 1699900000), Person("Cy", 35, 75, 102, 1, 1700050000),
                                          Person("Di", 31, 20, 102, 0, 1699000000), Person("Eon", 29, 5, 102, 0, 1698000000)});
        auto applicants = so::SocialMembers("[S1]Oak", 100, {Person("Fay", 22, 0, 100, 200), Person("Gus", 18, 0, 101, 0), Person("Hal", 25, 0, 100, 0)});
        // One request opcode has one reply frame, so the applicants ride behind the members. Any
        // 0x3750 request brings both tables, whichever kind it asked for.
        members.insert(members.end(), applicants.begin(), applicants.end());
        scenario.replies[0x3750] = members;
    }
};

TEST_F(GroupGalleryTest, EveryGroupTabWithItsPeersData) {
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    // The player's group name carries the same tag as the scripted entries, so that both name the
    // same group.
    SetPlayer("Hero", "[S1]Oak", groups::LeaderRole);
    ASSERT_TRUE(OpenPanel());
    std::string error;
    auto shoot = [&](const std::string& name) {
        Frames(10);
        // An EXPECT rather than an ASSERT: a picture that fails is reported with its error and the
        // later tabs are still shot.
        EXPECT_TRUE(stage.Shoot(name, &error)) << error;
    };
    auto drop = [&](engine::GameObject* view) {
        // Destroyed at once, because the next tab hangs under the same view root and a leftover
        // view could show up in its picture.
        engine::Object::DestroyImmediate(view);
        Step();
    };

    auto list = BuildTab<GroupListWindow>("GroupListWindow");
    ASSERT_TRUE(list);
    live->SendSocialValueRequest(0);
    // Ten rows, not twelve: the list shows its first page, and the last two groups would come only
    // with scrolling.
    ASSERT_TRUE(RunUntil([&] { return list->Grid->transform()->children().size() == 10; }));
    shoot("GroupListWindow");
    // Every box of the list's header names its column, the join buttons' one too.
    {
        auto header = list->transform()->Find("Header");
        ASSERT_TRUE(header);
        // One capture serves all the columns, as nothing is stepped or changed between them. A
        // column without a Bg or a Label child ends the test there.
        const std::vector<render::Color32> screen = stage.Capture().Read();
        for (engine::Transform* column : header->children()) {
            auto box = column->Find("Bg");
            auto caption = column->Find("Label");
            ASSERT_TRUE(box && caption) << column->gameObject()->name();
            EXPECT_GT(stage.CoveredBy(screen, *box, *caption->gameObject()), 0) << column->gameObject()->name() << ": an empty header box";
        }
    }
    // From the fourth place on a row has no badge: nothing stands in its place column, no empty box.
    {
        // Index 3 is the fourth row. With fewer rows, at() throws instead of reading past the end.
        auto fourth = list->Grid->transform()->children().at(3)->Find("Rank");
        ASSERT_TRUE(fourth);
        const std::vector<render::Color32> screen = stage.Capture().Read();
        // The screen is drawn again without the Rank object. If not one pixel changes colour, the
        // object added nothing visible, whatever sprite it holds.
        const std::vector<render::Color32> without = stage.ScreenWithout({fourth->gameObject()});
        EXPECT_EQ(screen.size(), without.size());
        size_t differing = 0;
        // The size check above does not stop the test, so the loop runs only to the shorter
        // capture and stays inside both.
        for (size_t i = 0; i < std::min(screen.size(), without.size()); ++i)
            differing += screen[i].r != without[i].r || screen[i].g != without[i].g || screen[i].b != without[i].b;
        EXPECT_EQ(differing, 0u) << "the fourth place's badge sprite draws a box";
    }
    drop(list->gameObject());

    auto manage = BuildTab<GroupManageWindow>("GroupManageWindow");
    ASSERT_TRUE(manage);
    live->SendSocialNameRequest4("[S1]Oak", 0);
    // The reply names the group "[S1]Oak"; the label is awaited without the server tag.
    ASSERT_TRUE(RunUntil([&] { return manage->NameLabel->text() == "Oak"; }));
    shoot("GroupManageWindow");
    drop(manage->gameObject());

    auto members = BuildTab<GroupMemberListWindow>("GroupMemberListWindow");
    ASSERT_TRUE(members);
    live->SendSocialNameRequest3("[S1]Oak", 101);
    ASSERT_TRUE(RunUntil([&] { return members->Grid->transform()->children().size() == 6; }));
    shoot("GroupMemberListWindow");
    // Any member but the player will do here: selecting Hero would open no menu, and the second
    // picture would look like the first.
    members->SelectMember("Bo");
    shoot("GroupMemberListWindow_menu");
    drop(members->gameObject());

    auto applicants = BuildTab<GroupRequestListWindow>("GroupRequestListWindow");
    ASSERT_TRUE(applicants);
    // No request is sent by hand for this tab; opening it for the group is what leads to its rows.
    // The three expected are the applicants, not the six members of the same frame.
    applicants->Open("[S1]Oak");
    ASSERT_TRUE(RunUntil([&] { return applicants->Grid->transform()->children().size() == 3; }));
    applicants->SelectApplicant("Fay");
    shoot("GroupRequestListWindow");
}

// The ranking list's preset: the size set first, then locked, so the panel's own sizes do not stick.
TEST_F(GroupGalleryTest, APresetKeepsItsBarSizeAndThumbAndResetsTheBar) {
    std::string error;
    auto parsed = UILayout::Parse(uitest::ReadText(uitest::LayoutFolder() / "GroupListWindow.json"), "GroupListWindow.json", &error);
    ASSERT_TRUE(parsed) << error;
    auto view = parsed->Build(&error);
    ASSERT_TRUE(view) << error;
    auto barObject = view->transform()->Find("ScrollBar");
    ASSERT_TRUE(barObject);
    auto bar = barObject->gameObject()->GetComponent<UIScrollBar>();
    // Holds a function that adds the preset, not the preset itself, so that just one is attached
    // to the bar at a time. The other two fields are the bar size and the thumb's scale it must
    // enforce.
    struct Case {
        std::function<engine::Ref<ScrollThumb>()> add;
        float size;
        engine::Vector3 thumb;
    };
    auto object = barObject->gameObject();
    const Case cases[] = {
        {[&] { return engine::Ref<ScrollThumb>(object->AddComponent<ScrollBarPresetA>().get()); }, 0.10038f, {5, 53, 1}},
        {[&] { return engine::Ref<ScrollThumb>(object->AddComponent<ScrollBarPresetB>().get()); }, 0.28649f, {8, 53, 1}},
        {[&] { return engine::Ref<ScrollThumb>(object->AddComponent<ScrollBarPresetC>().get()); }, 0.1126f, {60, 60, 1}},
        {[&] { return engine::Ref<ScrollThumb>(object->AddComponent<GroupListHelper>().get()); }, 0.1364f, {60, 60, 1}},
    };
    for (const Case& c : cases) {
        // The case before left the bar locked. Still locked at 0.10038, it would refuse the
        // 0.28649 of the second preset, just as it refuses the 0.5 below.
        bar->SetBarSizeLocked(false);
        auto preset = c.add();
        preset->FixThumb();
        int changes = 0;
        bar->onChange = [&](UIScrollBar&) { ++changes; };
        // 0.5 is no preset's size, so a bar that accepted it would fail the next check.
        bar->SetBarSize(0.5f);
        EXPECT_FLOAT_EQ(bar->barSize(), c.size);
        EXPECT_EQ(bar->foreground->transform()->localScale(), c.thumb);
        EXPECT_GE(changes, 1) << "a locked size still tells its listeners";
        bar->SetValue(0.7f);
        // SetValue may have raised the count itself; from zero, the change counted next can only
        // come from ResetScroll.
        changes = 0;
        object->SendMessage("ResetScroll");
        EXPECT_FLOAT_EQ(bar->value(), 0);
        EXPECT_GE(changes, 1);
        changes = 0;
        object->SendMessage("ResetScroll");
        EXPECT_EQ(changes, 0) << "already at the start";
        // The handler holds a reference to this round's counter, which ends with the round, so it
        // is taken off before anything else can move the bar.
        bar->onChange = nullptr;
        // Without this the next round's ResetScroll message would reach two presets on the same
        // object.
        engine::Object::DestroyImmediate(preset.get());
    }
}

}  // namespace
}  // namespace grouptest
