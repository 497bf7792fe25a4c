// HUD links: an item link opens the tip with the record's values, a name link the player menu whose
// four actions post their events; both close on the second touch release.
#include "platform/engine/Input.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/ui/layout/UILayout.h"
#include "platform/ui/UILabel.h"
#include "protocol/records/InterPlayer.h"
#include "tests/pops/PopsFixture.h"
#include "windows/widgets/ItemTipPanel.h"

namespace popstest {
namespace {

// Plays the part of a pressed link by setting a pending flag and a text in the shared link state,
// then steps so that the HUD takes the flag and opens the tip or the menu. Other tests check
// single pieces: the payload that fills the item record, the tip's frame names, the prefabs. The
// last one has a real task manager supply the link through the seams. Record fields are counted
// from one here, while Field counts from zero, so RecordInt(r, 9) reads Field(8).
int32_t RecordInt(const InterStatRecord& r, int n) { return r.Field(n - 1)->Get(); }

TEST(ItemLinkPayload, FillsTheRecordByFieldCount) {
    auto fill = [](size_t count) {
        std::vector<int32_t> fields(count);
        // Payload field i carries 100 + i, so a value tells where it came from: 102 in record
        // field 23 was payload field 2. The id 40001 in field 0 is the exception.
        for (size_t i = 0; i < count; ++i) fields[i] = static_cast<int32_t>(i == 0 ? 40001 : 100 + i);
        auto r = std::make_shared<InterStatRecord>();
        r->Reset();
        HudPopupController::FillRecordFromPayload(*r, fields);
        return r;
    };
    auto oneRecord = fill(1);
    const InterStatRecord& one = *oneRecord;
    EXPECT_EQ(RecordInt(one, 2), 40001);
    EXPECT_EQ(RecordInt(one, 9), 0);
    auto twentyRecord = fill(20);
    // Fields are taken in groups by the payload's length. With 20 fields, payload field 19 is
    // present as 119, yet record field 30 stays 0, because its group is taken whole or not at all.
    const InterStatRecord& twenty = *twentyRecord;
    EXPECT_EQ(RecordInt(twenty, 9), 101);
    EXPECT_EQ(RecordInt(twenty, 23), 102);
    EXPECT_EQ(RecordInt(twenty, 4), 103);
    EXPECT_EQ(RecordInt(twenty, 5), 104);
    EXPECT_EQ(RecordInt(twenty, 8), 105);
    EXPECT_EQ(RecordInt(twenty, 11), 106);
    EXPECT_EQ(RecordInt(twenty, 15), 110);
    EXPECT_EQ(RecordInt(twenty, 22), 115);
    EXPECT_EQ(RecordInt(twenty, 24), 116);
    EXPECT_EQ(RecordInt(twenty, 16), 117);
    EXPECT_EQ(RecordInt(twenty, 17), 118);
    EXPECT_EQ(RecordInt(twenty, 30), 0) << "fields 19 to 25 need 27 fields";
    EXPECT_EQ(RecordInt(twenty, 3), -1) << "field 26 needs 27 fields; the reset value stays";
    auto fullRecord = fill(31);
    const InterStatRecord& full = *fullRecord;
    EXPECT_EQ(RecordInt(full, 30), 119);
    EXPECT_EQ(RecordInt(full, 36), 125);
    EXPECT_EQ(RecordInt(full, 3), 126);
    EXPECT_EQ(RecordInt(full, 52), 127);
    EXPECT_EQ(RecordInt(full, 55), 130);
}

TEST_F(PopsTest, ItemLinkOpensTheTipAndAMissingTemplateIsFetchedOnce) {
    auto& links = PopSeams::Links();
    links.itemLinkPending = true;
    links.itemLinkText = "40077,1,2";
    Step();
    EXPECT_FALSE(hud->Tip);
    // The flag is cleared even though no tip can open without the template; the single 0x3690
    // request is what remains of the attempt.
    EXPECT_FALSE(links.itemLinkPending);
    EXPECT_EQ(SentCount(0x3690), 1);
    links.itemLinkPending = true;
    Step();
    EXPECT_EQ(SentCount(0x3690), 1) << "one request per tip attempt";

    auto t = AddTemplate(40077, "Iron Helm", 30, 3);
    t->Capacity = 9000;
    links.itemLinkPending = true;
    Step();
    ASSERT_TRUE(hud->Tip);
    ASSERT_TRUE(hud->TipPanel);
    EXPECT_TRUE(hud->TapCloseArmed);
    auto label = hud->Tip->GetComponentInChildren<UILabel>(true);
    ASSERT_TRUE(label);
    EXPECT_FALSE(label->text().empty()) << "the goods description";
    EXPECT_NE(label->text().find("Iron Helm"), std::string::npos);

    // A second link replaces the open tip; the second release anywhere closes it.
    auto first = hud->Tip;
    links.itemLinkPending = true;
    Step();
    Step();
    EXPECT_FALSE(first);
    ASSERT_TRUE(hud->Tip);
    // Press and release each get a step of their own, so that the HUD sees both changes. The first
    // release passes without closing the tip.
    engine.input().PressMouse(0);
    Step();
    engine.input().ReleaseMouse(0);
    Step();
    EXPECT_TRUE(hud->Tip);
    engine.input().PressMouse(0);
    Step();
    engine.input().ReleaseMouse(0);
    Step();
    EXPECT_FALSE(hud->Tip);
}

TEST_F(PopsTest, ItemLinkIsLeftToAnOpenChatWindow) {
    // The template is present, so only the open chat window can be why no tip appears; the flag
    // stays up for that window to take.
    AddTemplate(40077, "Iron Helm");
    hud->ChatWindowOpen = true;
    PopSeams::Links().itemLinkPending = true;
    PopSeams::Links().itemLinkText = "40077";
    Step();
    EXPECT_TRUE(PopSeams::Links().itemLinkPending);
    EXPECT_FALSE(hud->Tip);
}

TEST_F(PopsTest, PlayerMenuActionsPostTheirEvents) {
    // The player's own name must differ from Bob, since button D is refused for oneself, as the
    // end of this test shows.
    session->GetPlayer()->Name = "Me";
    struct Case {
        const char* button;
        int32_t kind;
        int32_t param;
    };
    const Case cases[] = {{"OnPlayerMenuButtonA", 0x0F03, 1}, {"OnPlayerMenuButtonB", 0x0202, -1},
                          {"OnPlayerMenuButtonC", 0x0C04, -1}, {"OnPlayerMenuButtonD", 0x0102, -1}};
    for (const Case& c : cases) {
        manager->posted.clear();
        PopSeams::Links().nameLinkPending = true;
        PopSeams::Links().nameLinkText = "Bob";
        Step();
        ASSERT_TRUE(hud->PlayerMenu) << c.button;
        hud->gameObject()->SendMessage(c.button);
        // The first event is the action's own; the manager may post its follow-ups after it (0x0C04 opens the chat).
        ASSERT_FALSE(manager->posted.empty()) << c.button;
        EXPECT_EQ(manager->posted[0].kind, c.kind);
        EXPECT_EQ(manager->posted[0].text, "Bob");
        Step();
        EXPECT_FALSE(hud->PlayerMenu) << "the action closes the menu";
    }
    // The private chat action opened the chat window, which keeps the menu away: close it first.
    manager->CloseCurrentWindow(true);
    Frames(2);
    manager->posted.clear();
    PopSeams::Links().nameLinkPending = true;
    PopSeams::Links().nameLinkText = "Me";
    Step();
    hud->OnPlayerMenuButtonD();
    EXPECT_EQ(PostedCount(0x0102), 0);
    EXPECT_EQ(PostedCount(0x0C02), 1) << "a notice instead";
    EXPECT_TRUE(hud->PlayerMenu) << "the menu stays open";
}

TEST(ItemTipFrame, StepCyclesAndRestarts) {
    // The number at the end runs from 0 to 3 and wraps, so quality_3 is followed by quality_0. A
    // missing or unreadable number counts as 0 and gives quality_1.
    EXPECT_EQ(ItemTipPanel::NextFrameName("quality_1"), "quality_2");
    EXPECT_EQ(ItemTipPanel::NextFrameName("quality_3"), "quality_0");
    EXPECT_EQ(ItemTipPanel::NextFrameName("quality"), "quality_1");
    EXPECT_EQ(ItemTipPanel::NextFrameName("quality_x"), "quality_1");
}

}  // namespace
}  // namespace popstest

namespace popstest {
namespace {

// The HUD's own prefabs build, each behaviour finding the paths it needs.
TEST_F(PopsTest, EveryHudPrefabBuilds) {
    for (std::string_view path : {HudPopupController::ToastPath, HudPopupController::LinePath, HudPopupController::TipPath,
                                  HudPopupController::PlayerMenuPath, std::string_view("Prefabs/Hud/MapChangeCover"),
                                  std::string_view("Prefabs/Hud/TimedEventRow"), std::string_view("Prefabs/Hud/RewardCell")}) {
        auto prefab = engine::Resources::Load<engine::Prefab>(path);
        ASSERT_TRUE(prefab) << path;
        auto layout = std::dynamic_pointer_cast<UILayout>(prefab);
        ASSERT_TRUE(layout) << path;
        std::string error;
        // A failed build marks the test as failed but goes on to the next path; a missing prefab
        // stops it at once.
        auto root = layout->Build(&error);
        EXPECT_TRUE(root) << path << ": " << error;
        if (root) engine::Object::Destroy(root);
    }
}

}  // namespace
}  // namespace popstest

#include "tasks/TaskManager.h"
#include "windows/pops/TaskBridge.h"

namespace popstest {
namespace {

// With the task manager connected, its pending item link is the one the HUD takes (and clears).
TEST_F(PopsTest, TheTaskManagersPendingLinkOpensTheTip) {
    AddTemplate(40077, "Iron Helm");
    auto tasks = engine::GameObject::Create("TaskBridgeProbe")->AddComponent<TaskManager>();
    ConnectTaskManager(*tasks);
    // The link is set on the task manager, not in the HUD's link state: the seams bring it over
    // and carry the cleared flag back.
    tasks->itemLinkPending = true;
    tasks->itemLinkText = "40077";
    Step();
    EXPECT_TRUE(hud->Tip);
    EXPECT_FALSE(tasks->itemLinkPending);
    // The seams are static and would keep reaching for this task manager in later tests.
    PopSeams::PullLinks = nullptr;
    PopSeams::PushLinks = nullptr;
    PopSeams::PullTalk = nullptr;
    PopSeams::PushTalk = nullptr;
    PopSeams::ContinueAutoTask = nullptr;
}

}  // namespace
}  // namespace popstest
