// The player status panel: the compact balances, the portrait and name line, the blink after a skill
// on a non-player character, the slide away and back with the hint, the indicators, the four buttons
// and the target action request by name at the local peer.
#include "platform/engine/Engine.h"
#include "protocol/KeyedTable.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "scene/CharacterValues.h"
#include "tests/hud/HudFixture.h"
#include "tools/devserver/DevServer.h"
#include "ui/MainUiManager.h"
#include "windows/hud/HudLayouts.h"
#include "windows/hud/TargetActionPanel.h"
#include "windows/widgets/ItemSlotCell.h"

namespace hudtest {
namespace {

TEST(StatusPanelTexts, BalancesInCompactForm) {
    // Ten thousands in units an English reader takes in at a glance, as the goods counts read.
    struct Case {
        int64_t value;
        std::string shown;
    };
    // The values stand at the edges of the short form. 123456789 must read 123.45M and 99999999
    // must read 99.99M, so decimals past the second are cut, not rounded up. 100000000 shows no
    // decimals, and 9999 is still written out while 10000 is already 10k.
    const Case cases[] = {{123456789, "123.45M"}, {100000000, "100M"}, {99999999, "99.99M"},
                          {10000, "10k"},         {9999, "9999"},      {0, "0"}};
    for (const Case& c : cases) EXPECT_EQ(TargetActionPanel::CompactBalance(c.value), c.shown) << c.value;
}

TEST(StatusPanelTexts, PortraitsByProfessionAndGroup) {
    // The three hits fit (second - 200) * 3 + (first - 100): 101 with 201 gives 3 + 1 = 4, and 102
    // with 201 gives 5. The 103 and 202 below fall outside and must give an empty sprite name, not
    // a neighbour's portrait.
    EXPECT_EQ(TargetActionPanel::PortraitFor(100, 200), TargetActionPanel::PortraitSprites[0]);
    EXPECT_EQ(TargetActionPanel::PortraitFor(101, 201), TargetActionPanel::PortraitSprites[4]);
    EXPECT_EQ(TargetActionPanel::PortraitFor(102, 201), TargetActionPanel::PortraitSprites[5]);
    EXPECT_TRUE(TargetActionPanel::PortraitFor(103, 200).empty());
    EXPECT_TRUE(TargetActionPanel::PortraitFor(100, 202).empty());
}

// Builds the panel object and runs one step before the test body, so a test meets a component that
// has already been through a frame. Tests that need a selected target call TargetAnNpc themselves.
class PanelTest : public HudTest {
protected:
    PanelTest() {
        object = Build("TargetActionPanel");
        panel = object->GetComponent<TargetActionPanel>();
        Step();
    }
    // A hero whose selected target is a non-player character, the player in mode 101.
    void TargetAnNpc(int32_t kind = DisplayPixesObject::OtherPlayerKind, int32_t mode = 101) {
        auto hero = MakeHero();
        auto target = engine::GameObject::Create("Npc")->AddComponent<DisplayPixesObject>();
        // The default is the constant OtherPlayerKind, the kind for which the blink test expects a
        // blink; 502 is its counterexample.
        target->Kind = kind;
        hero->SelectedTarget = engine::Ref<DisplayPixesObject>(target.get());
        Player()->Value102 = mode;
    }
    engine::Ref<engine::GameObject> object;
    engine::Ref<TargetActionPanel> panel;
};

TEST_F(PanelTest, TheRestartFillsBalancesPortraitLevelAndNameLine) {
    auto player = Player();
    player->CurrencyA = 123456789;
    player->CurrencyC = 4200;
    player->PlayerClassCode = 101;
    player->PlayerClassExtra = 201;
    player->Level = 37;
    player->Name = "[S2]Rowan";
    // This number shows in three places: in brackets after the name, in the caption "Marked 3",
    // and in the choice of MarkedD over MarkedC. The name loses its bracketed prefix, so
    // "[S2]Rowan" reads "Rowan (3)".
    player->Value64 = 3;  // the marked value
    panel->RestartBlink();
    Frames(20);
    // The expected text comes from CompactBalance itself, so this line tests that the balance
    // reaches its label; the form is pinned in BalancesInCompactForm.
    EXPECT_EQ(panel->FirstBalanceLabel->text(), TargetActionPanel::CompactBalance(123456789));
    EXPECT_EQ(panel->ThirdBalanceLabel->text(), "4200");
    EXPECT_EQ(panel->Portrait->spriteName(), TargetActionPanel::PortraitSprites[4]);
    EXPECT_EQ(panel->LevelLabel->text(), "Lv.37") << "the level reads as one";
    EXPECT_EQ(panel->NameLabel->text(), "Rowan (3)");
    EXPECT_EQ(panel->MarkedD->alpha(), 1.0f);
    EXPECT_EQ(panel->MarkedC->alpha(), 0.0f);
    // The pair's words follow their tags: only the one shown is read.
    ASSERT_TRUE(panel->MarkedCCaption && panel->MarkedDCaption);
    EXPECT_EQ(panel->MarkedDCaption->text(), "Marked 3") << "the tag says what the name line's 3 is";
    EXPECT_EQ(panel->MarkedDCaption->alpha(), 1.0f);
    EXPECT_EQ(panel->MarkedCCaption->alpha(), 0.0f);

    // The balances follow every five seconds; the mode sprite once a second.
    player->CurrencyC = 12;
    MainUiManager::PrivilegeSeconds = 5;
    Frames(160);
    EXPECT_EQ(panel->ThirdBalanceLabel->text(), "12");
    EXPECT_EQ(panel->ModeSprite->spriteName(), TargetActionPanel::ModeSprites[1]);
    ASSERT_TRUE(panel->ModeCaption);
    EXPECT_EQ(panel->ModeCaption->text(), "Travel") << "the tag says the hero may travel";
    // PrivilegeSeconds is static and outlives the panel. Setting it back to 0 drives the other
    // sprite and also leaves no 5 behind for a later test.
    MainUiManager::PrivilegeSeconds = 0;
    Frames(80);
    EXPECT_EQ(panel->ModeSprite->spriteName(), TargetActionPanel::ModeSprites[0]);
    EXPECT_EQ(panel->ModeCaption->text(), "No travel");
}

TEST_F(PanelTest, ASkillOnANpcBlinksTheHintPairAndEndsOpaque) {
    struct Case {
        int32_t skill, kind, mode;
        bool blinks;
    };
    // One case blinks, and the other four each spoil one condition: the skill (512, 408), the
    // target's kind (502) or the player's mode (100). A blink in one of those shows which
    // condition is no longer tested.
    const Case cases[] = {{510, DisplayPixesObject::OtherPlayerKind, 101, true}, {512, DisplayPixesObject::OtherPlayerKind, 101, false},
                          {408, DisplayPixesObject::OtherPlayerKind, 101, false}, {510, 502, 101, false},
                          {510, DisplayPixesObject::OtherPlayerKind, 100, false}};
    for (const Case& c : cases) {
        TargetAnNpc(c.kind, c.mode);
        panel->CheckAndShow(c.skill);
        EXPECT_EQ(panel->HintTime > 0, c.blinks) << c.skill << " kind " << c.kind << " mode " << c.mode;
        Frames(5);
        if (c.blinks) {
            EXPECT_LT(panel->HintA->alpha(), 1.0f);
        }
        // The cases share one panel, so each must end at rest before the next begins: time at
        // zero, HintA opaque and HintB clear. Otherwise a leftover HintTime would pass for a blink
        // in the next case.
        Frames(200);
        EXPECT_EQ(panel->HintTime, 0.0f);
        EXPECT_FLOAT_EQ(panel->HintA->alpha(), 1.0f);
        EXPECT_FLOAT_EQ(panel->HintB->alpha(), 0.0f);
    }
    // A second use during the blink prolongs it; no second blink starts.
    TargetAnNpc();
    panel->CheckAndShow(510);
    Frames(30);
    panel->CheckAndShow(510);
    // The second call sets the time back to its full length instead of adding to what is left, and
    // the one running blink uses it up.
    EXPECT_FLOAT_EQ(panel->HintTime, TargetActionPanel::HintSeconds);
    EXPECT_EQ(panel->runningCoroutineCount(), 1u);
}

TEST_F(PanelTest, TheHintArmsOnTheFirstTapGoesOnTheSecondAndTheSlideRemovesIt) {
    panel->ShowHint();
    Frames(20);
    ASSERT_TRUE(panel->HintObject);
    EXPECT_NEAR(panel->SideObject->transform()->localPosition().x, -64, 1e-3);
    // Press and release get a step each, so that the panel sees them in separate frames and the
    // pair counts as one tap.
    auto tap = [&] {
        engine.input().PressMouse(0);
        Step();
        engine.input().ReleaseMouse(0);
        Step();
    };
    tap();
    EXPECT_TRUE(panel->HintObject) << "the first tap arms it";
    tap();
    EXPECT_FALSE(panel->HintObject);

    panel->ShowHint();
    Step();
    ASSERT_TRUE(panel->HintObject);
    panel->SetShown(true);
    // No frame runs between SetShown and this line, so the hint must go within the call itself,
    // not at the end of the slide. In this panel true means slid away, to y 250, and false means
    // back at 0.
    EXPECT_FALSE(panel->HintObject);
    Frames(30);
    EXPECT_NEAR(panel->RootObject->transform()->localPosition().y, 250, 1e-3);
    panel->SetShown(false);
    Frames(30);
    EXPECT_NEAR(panel->RootObject->transform()->localPosition().y, 0, 1e-3);
}

TEST_F(PanelTest, TheManagerEventsReachThePanel) {
    // The manager reaches the panel through this field, so it must be set before the first Post.
    manager->TargetActionPanelObject = object;
    auto table = std::make_shared<KeyedTable>();
    table->Set(TargetActionPanel::FirstIndicatorKey, Value::Bool(true));
    table->Set("other", Value::Bool(true));
    Post(0x0005, EnvelopeData(Value::Table(table)));
    EXPECT_TRUE(panel->IndicatorE->activeSelf());
    EXPECT_FALSE(panel->IndicatorF->activeSelf());
    auto second = std::make_shared<KeyedTable>();
    second->Set(TargetActionPanel::SecondIndicatorKey, Value::Bool(true));
    // An indicator goes out by an explicit false under its key. The first table left the second
    // key out, and IndicatorF stayed off.
    second->Set(TargetActionPanel::FirstIndicatorKey, Value::Bool(false));
    Post(0x0005, EnvelopeData(Value::Table(second)));
    EXPECT_FALSE(panel->IndicatorE->activeSelf());
    EXPECT_TRUE(panel->IndicatorF->activeSelf());

    Post(0x0002);
    Frames(30);
    EXPECT_NEAR(panel->RootObject->transform()->localPosition().y, 250, 1e-3);
    Post(0x0003);
    Frames(30);
    EXPECT_NEAR(panel->RootObject->transform()->localPosition().y, 0, 1e-3);

    // Local event 4 fades the marked widget in after three seconds.
    panel->MarkedD->SetAlpha(0);
    Post(0x0004);
    Frames(100);
    EXPECT_LT(panel->MarkedD->alpha(), 1.0f);
    Frames(60);
    EXPECT_EQ(panel->MarkedD->alpha(), 1.0f);
    EXPECT_EQ(panel->MarkedC->alpha(), 0.0f);
    EXPECT_EQ(panel->MarkedDCaption->alpha(), 1.0f);
    EXPECT_EQ(panel->MarkedCCaption->alpha(), 0.0f);

    // Empties the record, so the comparison below sees just what the four buttons post, in the
    // order pressed.
    manager->posted.clear();
    panel->OnButton1700();
    panel->OnButton1702();
    panel->OnButton3900();
    panel->OnButton3504();
    std::vector<int32_t> kinds;
    for (auto& p : manager->posted) kinds.push_back(p.kind);
    EXPECT_EQ(kinds, (std::vector<int32_t>{0x1700, 0x1702, 0x3900, 0x3504}));
}

TEST_F(HudTest, TheHintButtonsSendTheTargetActionCodesAtThePeer) {
    devserver::DevServer::Options options;
    options.logRequests = false;
    devserver::DevServer game(options);
    ASSERT_NE(game.Start(), 0);
    std::shared_ptr<GameSession> live;
    ASSERT_TRUE(JoinPeer(game, live));
    auto object = Build("TargetActionPanel");
    auto panel = object->GetComponent<TargetActionPanel>();
    Step();
    panel->ShowHint();
    Step();
    ASSERT_TRUE(panel->HintObject);
    // Each of the six hint buttons sends its own object's name.
    auto buttons = panel->HintObject->transform()->Find("Buttons");
    ASSERT_TRUE(buttons);
    for (engine::Transform* child : buttons->children()) child->gameObject()->SendMessage("OnClick");
    // An unknown name and an empty one must add no request: the comparison at the end expects
    // exactly six codes.
    panel->SendActionByName("Nothing");
    panel->SendActionByName("");
    // The requests travel to the server apart from this thread of steps, so the test runs on until
    // six have arrived before it reads them.
    ASSERT_TRUE(RunUntil([&] {
        int n = 0;
        for (const auto& r : game.Requests()) n += r.opcode == 0x3300;
        return n >= 6;
    }));
    std::vector<int64_t> codes;
    for (const auto& r : game.Requests())
        if (r.opcode == 0x3300) codes.push_back(r.Number(0));
    // The codes stand in the order of the children under "Buttons", so reordering the layout's
    // buttons changes this list.
    EXPECT_EQ(codes, (std::vector<int64_t>{100, 105, 104, 103, 101, 102}));
    LeavePeer(game, live);
}

}  // namespace
}  // namespace hudtest
