// The target panel driven by the interface manager: 0x0F00 fills and shows it (digits stripped except
// for other players), announces it with 0x1035 and asks the server about the name (0x3290); the fade
// takes nine steps of 0.12; a target whose record is gone hides the panel (0x1034) and the fade takes
// it away. The request pop-up, the permission preference and the two small rules.
#include "platform/engine/Input.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "tasks/FunctionMenuBar.h"
#include "tests/target/TargetFixture.h"
#include "windows/target/TargetPanel.h"

namespace targettest {
namespace {

class TargetPanelTest : public TargetTest {
protected:
    TargetPanelTest() {
        object = Build("TargetPanel", root->transform());
        panel = object->GetComponent<TargetPanel>();
        panel->Manager = engine::Ref<MainUiManager>(manager.get());
        manager->TargetPanelObject = object;
        hero = MakeHero(5, 5);
    }
    ~TargetPanelTest() override { TargetPanel::HiddenState = 1; }
    bool Shown() const { return panel->Panel->gameObject()->activeSelf(); }
    int Count(int32_t kind) const {
        int n = 0;
        for (const auto& p : manager->posted) n += p.kind == kind;
        return n;
    }
    engine::Ref<engine::GameObject> object;
    engine::Ref<TargetPanel> panel;
    engine::Ref<PlayerActor> hero;
};

TEST_F(TargetPanelTest, ATargetFromTheServerFillsThePanelAndFadesItInInNineSteps) {
    auto monster = MakeActor(700, DisplayPixesObject::MonsterKind, "Wolf12 of the4 hills", 6, 5);
    monster->Level = 17;
    monster->HealthCurrent = 30;
    monster->HealthMax = 120;
    hero->SelectedTarget = engine::Ref<DisplayPixesObject>(monster.get());
    Post(0x0F00, Value::UInt32(700));

    EXPECT_TRUE(Shown());
    EXPECT_EQ(panel->NameLabel->text(), "Wolf of the hills");
    EXPECT_EQ(panel->LevelLabel->text(), "Lv.17");
    EXPECT_FLOAT_EQ(panel->ValueBar->value(), 0.25f);
    EXPECT_FALSE(panel->PortraitGroup->activeSelf());
    EXPECT_EQ(Count(0x1035), 1);
    EXPECT_EQ(packets.Count(0x3290, "Wolf12 of the4 hills"), 1);
    EXPECT_EQ(TargetPanel::HiddenState, 0);

    std::vector<float> alphas;
    for (int i = 0; i < 10; ++i) {
        Step(0.02);
        alphas.push_back(panel->Panel->alpha());
    }
    EXPECT_NEAR(alphas[7], 0.96f, 1e-4);
    EXPECT_FLOAT_EQ(alphas[8], 1.0f);  // the ninth step
    EXPECT_FALSE(panel->Fading);
    EXPECT_EQ(panel->ValueLabel->text(), "30/120");
}

TEST_F(TargetPanelTest, AnotherPlayerKeepsItsDigitsAndShowsItsPortrait) {
    auto other = MakeActor(701, DisplayPixesObject::OtherPlayerKind, "Rin2024", 6, 6);
    auto record = session_view::FindCharacter(701);
    record->ClassExtra = 201;
    record->ClassCode = 102;
    hero->SelectedTarget = engine::Ref<DisplayPixesObject>(other.get());
    panel->ShowTarget(701);
    panel->ShowTarget(701);
    EXPECT_EQ(panel->NameLabel->text(), "Rin2024");
    EXPECT_TRUE(panel->PortraitGroup->activeSelf());
    EXPECT_EQ(panel->Portrait->spriteName(), TargetPanel::Portraits[5]);
    EXPECT_EQ(Count(0x1035), 2);  // shown twice, asked twice
    EXPECT_EQ(packets.Count(0x3290, "Rin2024"), 2);
    record->ClassExtra = 200;
    record->ClassCode = 103;
    panel->ShowTarget(701);
    EXPECT_EQ(panel->Portrait->spriteName(), TargetPanel::Portraits[5]);  // unknown profession: unchanged
}

TEST_F(TargetPanelTest, AnUnknownEntityOrRecordChangesNothing) {
    panel->ShowTarget(900);  // no entity
    MakeActor(901, DisplayPixesObject::MonsterKind, "Bat", 1, 1);
    RemoveRecord(901);
    panel->ShowTarget(901);  // an entity without a record
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Count(0x1035), 0);
    EXPECT_EQ(packets.Count(0x3290), 0);
}

TEST_F(TargetPanelTest, ATargetThatIsNoLongerValidHidesThePanel) {
    auto monster = MakeActor(702, DisplayPixesObject::MonsterKind, "Boar", 6, 5);
    monster->HealthMax = 0;  // no division by zero: an empty bar
    hero->SelectedTarget = engine::Ref<DisplayPixesObject>(monster.get());
    panel->ShowTarget(702);
    EXPECT_FLOAT_EQ(panel->ValueBar->value(), 0.0f);
    Frames(10, 0.02);
    RemoveRecord(702);
    Step(0.02);
    EXPECT_EQ(Count(0x1034), 1);
    EXPECT_EQ(panel->TargetId, 0u);
    EXPECT_EQ(TargetPanel::HiddenState, 1);
    Frames(10, 0.02);
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(panel->Panel->alpha(), 0.0f);

    // The hero losing its selection does the same.
    auto other = MakeActor(703, DisplayPixesObject::MonsterKind, "Hare", 6, 6);
    hero->SelectedTarget = engine::Ref<DisplayPixesObject>(other.get());
    panel->ShowTarget(703);
    Frames(3, 0.02);
    hero->SelectedTarget = {};
    Step(0.02);
    EXPECT_EQ(Count(0x1034), 2);
}

TEST_F(TargetPanelTest, ShowingGivesWayOnlyWhenTheMenuBarIsShowingSomething) {
    auto monster = MakeActor(704, DisplayPixesObject::MonsterKind, "Crow", 6, 5);
    hero->SelectedTarget = engine::Ref<DisplayPixesObject>(monster.get());
    for (int state : {FunctionMenuBar::Waiting, FunctionMenuBar::Shown, FunctionMenuBar::Idle}) {
        FunctionMenuBar::State = state;
        panel->ShowTarget(704);
        EXPECT_EQ(FunctionMenuBar::State, state == FunctionMenuBar::Shown ? FunctionMenuBar::GivingWay : state);
    }
    FunctionMenuBar::State = FunctionMenuBar::Idle;
    ASSERT_TRUE(FunctionMenuBar::TargetPanelHidden);
    EXPECT_EQ(FunctionMenuBar::TargetPanelHidden(), 0);
}

TEST_F(TargetPanelTest, ClearTargetDropsTheSelectionAndTheRememberedName) {
    auto monster = MakeActor(705, DisplayPixesObject::MonsterKind, "Toad", 6, 5);
    hero->SelectedTarget = engine::Ref<DisplayPixesObject>(monster.get());
    panel->ShowTarget(705);
    WorldState::LastTargetName = "Toad";
    panel->ClearTarget();
    EXPECT_FALSE(hero->SelectedTarget);
    EXPECT_TRUE(WorldState::LastTargetName.empty());
    EXPECT_EQ(Count(0x1034), 1);
}

TEST_F(TargetPanelTest, TheMenuOpensOnItsReleaseAndClosesOnTheNext) {
    panel->OpenMenu();
    EXPECT_TRUE(panel->ActionMenu->activeSelf());
    engine.input().PressMouse(0);
    Step();
    engine.input().ReleaseMouse(0);
    Step();  // the release that opened it arms it
    EXPECT_TRUE(panel->ActionMenu->activeSelf());
    engine.input().PressMouse(0);
    Step();
    engine.input().ReleaseMouse(0);
    Step();
    EXPECT_FALSE(panel->ActionMenu->activeSelf());
}

// A release on the open menu's first item (Inspect) opens the sheet before the menu goes, whichever of
// the panel and the interface camera runs first in the frame: here the camera is made after the panel,
// so the panel's behaviour runs first (the release put the menu away before the camera met the item).
TEST_F(TargetPanelTest, AReleaseOnAMenuItemReachesItWhicheverRunsFirst) {
    auto other = MakeActor(900, DisplayPixesObject::OtherPlayerKind, "Aldo", 6, 5);
    hero->SelectedTarget = engine::Ref<DisplayPixesObject>(other.get());
    Post(0x0F00, Value::UInt32(900));
    for (int i = 0; i < 12; ++i) Step(0.02);  // faded in whole: it takes presses
    ASSERT_FALSE(panel->Fading);
    auto item = panel->ActionMenu->transform()->Find("Item0");
    ASSERT_TRUE(item);
    // A camera centred on the item, one unit a pixel.
    const engine::Vector3 at = item->position();
    auto cameraObject = engine::GameObject::Create("late camera");
    cameraObject->transform()->SetPosition({at.x, at.y, at.z - 100});
    auto camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(240 * item->lossyScale().y);
    cameraObject->AddComponent<UICamera>();
    ASSERT_EQ(UICamera::MainEventCamera(), cameraObject->GetComponent<UICamera>().get());
    // The release that put the menu up (beside it), then one on its item.
    panel->OpenMenu();
    engine.input().MoveMouse({5, 5});
    engine.input().PressMouse(0);
    Step();
    engine.input().ReleaseMouse(0);
    Step();
    ASSERT_TRUE(panel->ActionMenu->activeSelf());
    ASSERT_FALSE(engine::GameObject::Find("PlayerInspectWindow(Clone)"));
    engine.input().MoveMouse({400, 240});
    Step();
    engine.input().PressMouse(0);
    Step();
    engine.input().ReleaseMouse(0);
    Step();
    // The manager opens the sheet a few frames on.
    for (int i = 0; i < 30 && !engine::GameObject::Find("PlayerInspectWindow(Clone)"); ++i) Step();
    EXPECT_TRUE(engine::GameObject::Find("PlayerInspectWindow(Clone)")) << "the release on Inspect was lost";
    EXPECT_FALSE(panel->ActionMenu->activeSelf()) << "the menu stays after its item";
}

TEST_F(TargetPanelTest, ThePermissionPreferenceDecidesTheTwoRequests) {
    auto other = MakeActor(706, DisplayPixesObject::OtherPlayerKind, "Mira", 6, 6);
    session_view::FindCharacter(706)->GroupId = 42;
    hero->SelectedTarget = engine::Ref<DisplayPixesObject>(other.get());
    panel->ShowTarget(706);

    // Never stored: the name request goes out, the group invitation does nothing.
    panel->SendNameRequest2();
    panel->SendAffiliationRequest();
    EXPECT_EQ(packets.Count(0x3FF3, "Mira"), 1);
    EXPECT_EQ(packets.Count(0x3820), 0);

    engine::PlayerPrefs::SetInt(TargetPanel::PermissionKey, 0);
    panel->SendNameRequest2();
    panel->SendAffiliationRequest();
    EXPECT_EQ(packets.Count(0x3FF3), 1);
    EXPECT_EQ(packets.Count(0x3820), 0);
    EXPECT_EQ(Count(0x0C02), 2);  // the refusal notice, twice

    engine::PlayerPrefs::SetInt(TargetPanel::PermissionKey, 1);
    panel->SendAffiliationRequest();
    EXPECT_EQ(packets.Count(0x3820), 1);
    session->GetPlayer()->GroupId = 7;  // already in a group
    panel->SendAffiliationRequest();
    EXPECT_EQ(packets.Count(0x3820), 1);

    panel->SendNameRequest();
    EXPECT_EQ(packets.Count(0x3500, "Mira"), 1);
}

TEST_F(TargetPanelTest, ARequestPopupIsReusedAndItsAnswerSent) {
    Queue(0x0A00, Value::Text("Ayla"));
    Step();
    ASSERT_TRUE(panel->RequestPopup);
    auto first = panel->RequestPopup;
    panel->OnTargetEvent("Bren");
    EXPECT_EQ(panel->RequestPopup.get(), first.get());
    EXPECT_EQ(panel->RequesterName, "Bren");
    panel->AcceptRequest();
    EXPECT_EQ(packets.Count(0x3510, "Bren"), 1);
    EXPECT_FALSE(panel->RequestPopup);
    panel->OnTargetEvent("Cato");
    panel->DeclineRequest();
    EXPECT_TRUE(panel->RequesterName.empty());
    EXPECT_EQ(packets.Count(0x3510), 1);
}

TEST(TargetPanelRules, DigitsLeaveEveryNameButAnotherPlayers) {
    struct Case {
        const char* name;
        int32_t kind;
        const char* shown;
    } cases[] = {{"Slime0123456789", 502, "Slime"}, {"9Guard9", 500, "Guard"}, {"Ann99", 501, "Ann99"}, {"", 502, ""}};
    for (const Case& c : cases) EXPECT_EQ(TargetPanel::DisplayName(c.name, c.kind), c.shown) << c.name;
    EXPECT_FLOAT_EQ(TargetPanel::Ratio(5, 0), 0.0f);
    EXPECT_FLOAT_EQ(TargetPanel::Ratio(-5, 10), 0.0f);
    EXPECT_FLOAT_EQ(TargetPanel::Ratio(15, 10), 1.0f);
}

}  // namespace
}  // namespace targettest
