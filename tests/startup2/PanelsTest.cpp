// The role selection, character creation and connection failure windows, built from their layouts,
// against the local game server where they send requests.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "platform/engine/Object.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Random.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/records/InterCharacterSummary.h"
#include "startup/CharacterCreatePanel.h"
#include "startup/ConnectFailedPanel.h"
#include "startup/RoleSelectPanel.h"
#include "startup/StartupFlowController.h"
#include "startup/StartupPanels.h"
#include "tests/startup/StartupFixture.h"
#include "tests/support/protocol/SessionHarness.h"
#include "tools/devserver/DevServer.h"
#include "ui/InterfaceLayouts.h"

namespace {

using startuptest::StartupTest;

// Failures are recorded with EXPECT because gtest's ASSERT macros cannot be used in a function
// that returns a value. A layout that does not parse gives an empty reference.
engine::Ref<engine::GameObject> BuildWindow(const std::string& name) {
    std::ifstream in(std::string(CELLREALM_SOURCE_DIR) + "/assets/layouts/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto layout = UILayout::Parse(text.str(), name + ".json", &error);
    EXPECT_TRUE(layout) << error;
    if (!layout) return {};
    auto root = layout->Build(&error);
    EXPECT_TRUE(root) << error;
    return root;
}

// Builds windows on top of the start-up fixture and keeps the game server optional: tests that
// only look at widgets never call Connect, so server and session stay null there.
class PanelTest : public StartupTest {
protected:
    // Layouts and panels are registered before a test builds its first window. The flow object
    // carries the name the creation panel declares for it, which lets Create write the role name
    // into this controller, and the step gives the controller its first frame before a panel
    // exists.
    PanelTest() {
        RegisterInterfaceLayouts();
        RegisterStartupPanels();
        auto flowObject = engine::GameObject::Create(std::string(CharacterCreatePanel::FlowObjectName));
        flow = flowObject->AddComponent<StartupFlowController>().get();
        Step();
    }
    // The session is closed before the server it talks to. WorldState is static, so values such as
    // FlowStage would carry over into the next test without the reset.
    ~PanelTest() override {
        if (session) session->Disconnect();
        if (server) server->Stop();
        WorldState::Reset();
    }

    // A session on the local game server, holding the given roles.
    void Connect(std::vector<devserver::Scenario::Character> roles) {
        devserver::DevServer::Options options;
        options.scenario = devserver::Scenario::Defaults();
        options.scenario.characters = std::move(roles);
        server = std::make_unique<devserver::DevServer>(options);
        // Start returns 0 when the server could not be started; otherwise Port gives the number to
        // connect to.
        ASSERT_NE(server->Start(), 0);
        // Both events are watched before the connection is opened, so that a quick reply is not
        // missed.
        events.Watch("Connected");
        events.Watch("Message3011");
        session = std::make_shared<GameSession>();
        // ShowSessionRoles and Create take no session argument, so the session has to be published
        // here before a panel uses it.
        GameGlobals::Session.Set(session);
        session->Connect("127.0.0.1", server->Port());
        ASSERT_TRUE(events.WaitFor("Connected"));
        // The reply fills the session's character list. Waiting for it means that Names and the
        // panels read a complete list once Connect returns.
        session->SendCharacterListRequest(0);
        ASSERT_TRUE(events.WaitFor("Message3011"));
    }
    // The names are copied while the list's monitor is held, so the list cannot change under the
    // loop. Connect must have run first, since session is null until then.
    std::vector<std::string> Names() const {
        auto list = session->GetCharacterList();
        std::lock_guard lock(list->Monitor());
        std::vector<std::string> out;
        for (const auto& entry : list->Items) out.push_back(entry->Name.Get());
        return out;
    }

    // Not owned here: it points to the component that the constructor added to the flow object.
    StartupFlowController* flow = nullptr;
    std::unique_ptr<devserver::DevServer> server;
    std::shared_ptr<GameSession> session;
    // Counts events by name over the whole test, so waiting for a second Message3011 means one
    // more than the reply Connect already took.
    testsupport::EventRecorder events;
};

// Makes roles that differ in a predictable way: levels rise from 10, professions cycle through 100
// to 102 and genders alternate between 200 and 201. Role 3, for example, has level 13, profession
// 100 and gender 201.
std::vector<InterRoleEntry> Roles(int count) {
    std::vector<InterRoleEntry> roles;
    for (int i = 0; i < count; ++i)
        roles.push_back({"S7._Role" + std::to_string(i), 10 + i, 100 + i % 3, i % 2 == 0 ? 200 : 201, 0});
    return roles;
}

// ---- Role selection

struct SlotView {
    // The three flags are separate because the slot that offers a new role has a visible root and
    // its own background but no portrait.
    bool root, role, newRole;
};

// Reads the widgets, not the panel's role list, so the test checks what is displayed.
std::vector<SlotView> Slots(const RoleSelectPanel& panel) {
    std::vector<SlotView> out;
    for (size_t i = 0; i < RoleSelectPanel::SlotCount; ++i)
        out.push_back({panel.SlotRoots[i]->activeSelf(), panel.SlotPortraits[i]->gameObject()->activeSelf(),
                       panel.SlotBackgrounds[i]->spriteName() == RoleSelectPanel::NewRoleSprite});
    return out;
}

// With one role, slot 0 shows it, slot 1 offers a new role and slots 2 and 3 are hidden. With
// five, the four slots are full, so the fifth role is dropped and no new role is offered.
TEST_F(PanelTest, RoleSlotsForOneTwoAndFiveRoles) {
    struct Case {
        int roles;
        int shown;
        bool newSlot;
    } cases[] = {{1, 1, true}, {2, 2, true}, {5, 4, false}};
    for (const Case& c : cases) {
        auto window = BuildWindow("RoleSelectPanel");
        auto panel = window->GetComponent<RoleSelectPanel>();
        Step();
        panel->ShowRoles(Roles(c.roles));
        const auto slots = Slots(*panel);
        for (int i = 0; i < 4; ++i) {
            // Roles fill the slots from the left, so the number shown is also the index of the
            // slot that offers a new role.
            const bool isRole = i < c.shown;
            const bool isNew = c.newSlot && i == c.shown;
            EXPECT_EQ(slots[i].role, isRole) << c.roles << " roles, slot " << i;
            EXPECT_EQ(slots[i].newRole, isNew) << c.roles << " roles, slot " << i;
            EXPECT_EQ(slots[i].root, isRole || isNew) << c.roles << " roles, slot " << i;
        }
        EXPECT_EQ(panel->Roles.size(), static_cast<size_t>(c.shown));
        EXPECT_EQ(panel->SelectedName, "S7._Role0");
        // The label leaves out the server prefix "S7._", while SelectedName keeps the full name
        // that a request needs.
        EXPECT_EQ(panel->NameLabel->text(), "Role0");
        EXPECT_EQ(panel->SlotBackgrounds[0]->spriteName(), RoleSelectPanel::SelectedSlotSprite);
        EXPECT_EQ(panel->ProfessionIcons[0]->spriteName(), "icon_1");
        // With a single role, slot 1 offers a new role and has no profession to compare. Otherwise
        // role 1 has profession 101, hence icon_2, dimmed because slot 0 is selected.
        if (c.shown > 1) {
            EXPECT_EQ(panel->ProfessionIcons[1]->spriteName(), "icon_2_d");
        }
        // The old window is destroyed and a frame passes before the next case builds its own, so
        // two panels do not overlap.
        engine::Object::Destroy(window);
        Step();
    }
}

TEST_F(PanelTest, RoleNamesLevelsAndSpriteVariants) {
    // The level number carries two values: 3 * 65536 + 45 holds 3 in the upper part, shown after
    // the name in brackets, and the level 45 in the low 16 bits. An upper part of zero adds no
    // brackets, and a name without the server prefix is shown whole.
    EXPECT_EQ(RoleSelectPanel::DisplayName({"S7._Nova", 3 * 65536 + 45}), "Nova(3)");
    EXPECT_EQ(RoleSelectPanel::DisplayName({"S7._Nova", 45}), "Nova");
    EXPECT_EQ(RoleSelectPanel::DisplayName({"Plain", 45}), "Plain");
    EXPECT_EQ(RoleSelectPanel::LevelText(3 * 65536 + 45), "45");
    EXPECT_EQ(RoleSelectPanel::LevelText(45), "45");
    EXPECT_EQ(RoleSelectPanel::SpriteVariant("icon_1", true), "icon_1_d");
    // Dimming a name that is already dimmed must not add a second marker, so repeated refreshes
    // leave the sprite name stable.
    EXPECT_EQ(RoleSelectPanel::SpriteVariant("icon_1_d", true), "icon_1_d");
    EXPECT_EQ(RoleSelectPanel::SpriteVariant("icon_1_d", false), "icon_1");
    EXPECT_EQ(RoleSelectPanel::SpriteVariant("_dicon", false), "_dicon");  // only after position 0
}

// Removes the first of two roles and then the last one. The test calls OnRoleRemoved by hand, so
// the state after sending and the state after the reply can be checked apart.
TEST_F(PanelTest, RemovalAfterConfirmationKeepsTheSelectionOnItsSlot) {
    Connect({{"S7._Ann", {30, 100, 200, 0}}, {"S7._Bob", {12, 101, 201, 0}}});
    ASSERT_EQ(Names(), (std::vector<std::string>{"S7._Ann", "S7._Bob"}));
    auto window = BuildWindow("RoleSelectPanel");
    auto panel = window->GetComponent<RoleSelectPanel>();
    Step();
    panel->ShowSessionRoles();
    ASSERT_EQ(panel->Roles.size(), 2u);
    panel->AskRemove();
    EXPECT_TRUE(panel->RemoveConfirm->activeSelf());
    EXPECT_EQ(server->CountRequests(0x3030), 0u) << "nothing is sent before the confirmation";
    // This is the confirming step: it closes the question and sends the request with the full name
    // of the selected role.
    panel->RemoveSelected();
    EXPECT_FALSE(panel->RemoveConfirm->activeSelf());
    ASSERT_TRUE(server->WaitForRequests(0x3030));
    const auto requests = server->Requests();
    const auto& removal = requests.back();
    EXPECT_EQ(removal.opcode, 0x3030);
    EXPECT_EQ(removal.Text(0), "S7._Ann");

    panel->OnRoleRemoved();  // the drain's call for reply 0x3031 with 100
    // Names reads the session's list, so this shows that the removal reached the session and not
    // only the panel's own copy.
    EXPECT_EQ(Names(), (std::vector<std::string>{"S7._Bob"}));
    EXPECT_EQ(panel->Roles.size(), 1u);
    // Slot 0 stays selected, and Bob has moved into it. Name, level 12 and the icon for profession
    // 101 must all follow him, or the panel would still describe the removed role.
    EXPECT_EQ(panel->SelectedName, "S7._Bob");
    EXPECT_EQ(panel->NameLabel->text(), "Bob");
    EXPECT_EQ(panel->LevelLabels[0]->text(), "12");
    EXPECT_EQ(panel->ProfessionIcons[0]->spriteName(), "icon_2");
    // The slot offering a new role moves down from index 2 to index 1, so slot 2 has nothing left
    // to show.
    EXPECT_EQ(panel->SlotBackgrounds[1]->spriteName(), RoleSelectPanel::NewRoleSprite);
    EXPECT_FALSE(panel->SlotRoots[2]->activeSelf());

    // Bob is removed next. The server counts requests over the whole test, so the wait is for two.
    panel->RemoveSelected();
    ASSERT_TRUE(server->WaitForRequests(0x3030, 2));
    panel->OnRoleRemoved();
    EXPECT_TRUE(Names().empty());
    // An empty list is a valid state: slot 0 offers a new role, and the name, the portrait and the
    // role options must be cleared so that nothing of Bob remains.
    EXPECT_EQ(panel->SlotBackgrounds[0]->spriteName(), RoleSelectPanel::NewRoleSprite);
    EXPECT_EQ(panel->NameLabel->text(), "");
    EXPECT_FALSE(panel->PortraitSprite->gameObject()->activeSelf());
    for (const auto& option : panel->OptionObjects) EXPECT_FALSE(option->activeSelf());
}

// Covers the selection at the end of the list, where keeping the same index would point past the
// last role. No session is connected, so only the panel's own list is involved.
TEST_F(PanelTest, RemovingTheFourthOfFiveRolesMovesTheSelectionUp) {
    auto window = BuildWindow("RoleSelectPanel");
    auto panel = window->GetComponent<RoleSelectPanel>();
    Step();
    panel->ShowRoles(Roles(5));
    panel->SelectSlot(3);
    EXPECT_EQ(panel->Selected, 3);
    EXPECT_EQ(panel->SelectedName, "S7._Role3");
    panel->OnRoleRemoved();
    // Three roles remain, with indexes 0 to 2, so index 3 falls back to 2. The fifth role was
    // dropped by ShowRoles and does not move into the free slot, which offers a new role instead.
    EXPECT_EQ(panel->Selected, 2);
    EXPECT_EQ(panel->SelectedName, "S7._Role2");
    EXPECT_EQ(panel->SlotBackgrounds[2]->spriteName(), RoleSelectPanel::SelectedSlotSprite);
    EXPECT_EQ(panel->SlotBackgrounds[3]->spriteName(), RoleSelectPanel::NewRoleSprite);
    EXPECT_EQ(panel->Roles.size(), 3u);
}

TEST_F(PanelTest, TheNewRoleSlotOpensCharacterCreation) {
    auto window = BuildWindow("RoleSelectPanel");
    auto panel = window->GetComponent<RoleSelectPanel>();
    Step();
    panel->ShowRoles(Roles(1));
    // With one role, index 1 is the slot that offers a new role. Choosing it posts two events,
    // whose order matters here, and leaves the selection on role 0 because there is no role at
    // index 1 to select.
    panel->SelectSlot(1);
    ASSERT_EQ(ui->events.size(), 2u);
    EXPECT_EQ(ui->events[0]->Kind, 0x1403);
    EXPECT_EQ(ui->events[1]->Kind, 0x1404);
    EXPECT_EQ(panel->Selected, 0);
    EXPECT_EQ(panel->SlotBackgrounds[0]->spriteName(), RoleSelectPanel::SelectedSlotSprite);
}

// ---- Character creation

TEST_F(PanelTest, NamePartListsAndRandomNames) {
    // The panel is created directly, without a window, because the name lists and RandomName need
    // no widgets.
    CharacterCreatePanel lists;
    // The lists contain repeated entries, and both counts are fixed. List A has 416 entries but
    // 398 different ones, so even tidying away the 18 repeats would fail the test.
    struct Case {
        const std::vector<std::string>* list;
        size_t entries, distinct;
    } cases[] = {{&lists.NamePartListA, 416, 398}, {&lists.NamePartListB, 303, 284}, {&lists.NamePartListC, 338, 280}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.list->size(), c.entries);
        EXPECT_EQ(std::set<std::string>(c.list->begin(), c.list->end()).size(), c.distinct);
    }
    const std::set<std::string> b(lists.NamePartListB.begin(), lists.NamePartListB.end());
    const std::set<std::string> a(lists.NamePartListA.begin(), lists.NamePartListA.end());
    const std::set<std::string> cParts(lists.NamePartListC.begin(), lists.NamePartListC.end());
    // Tells whether a name is an entry of list B followed by an entry of the second list. The
    // entries differ in length, so every cut is tried, from 1 to size - 1, which keeps both parts
    // non-empty.
    auto splits = [&](const std::string& name, const std::set<std::string>& second) {
        for (size_t at = 1; at < name.size(); ++at)
            if (b.count(name.substr(0, at)) && second.count(name.substr(at))) return true;
        return false;
    };
    // A fixed seed makes the draws repeatable, so the count of different names below does not vary
    // from run to run.
    engine::Random::InitState(7);
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        // The gender chooses the second part: 200 joins list B with list C, and 201 joins list B
        // with list A.
        const std::string male = lists.RandomName(200);
        const std::string female = lists.RandomName(201);
        EXPECT_TRUE(splits(male, cParts)) << male;
        EXPECT_TRUE(splits(female, a)) << female;
        seen.insert(male);
    }
    // Fifty male names are drawn, and a few may coincide by chance, so more than 40 different ones
    // is enough.
    EXPECT_GT(seen.size(), 40u) << "names are drawn, not fixed";
}

// Follows one window from its authored look through gender and profession changes. The steps build
// on each other, so their order matters.
TEST_F(PanelTest, StartLookAndGenderAndProfession) {
    auto window = BuildWindow("CharacterCreatePanel");
    auto panel = window->GetComponent<CharacterCreatePanel>();
    Step();  // Start
    EXPECT_FALSE(panel->NameLabel->text().empty());
    EXPECT_EQ(panel->ProfessionButtons[0]->spriteName(), "icon_1");
    EXPECT_EQ(panel->ProfessionButtons[1]->spriteName(), "icon_2_d");
    EXPECT_EQ(panel->PortraitSprite->spriteName(), "icon_1_p");
    EXPECT_FLOAT_EQ(panel->GenderIcons[0]->transform()->localPosition().x, -40.0f);
    // Start leaves the look authored in the window, which is gender 200's: the other gender's icon and
    // pair of widgets grey, its figure at 0.7.
    for (UIWidget* other : {static_cast<UIWidget*>(panel->GenderIcons[1].get()), panel->GenderWidgets[2].get(), panel->GenderWidgets[3].get()}) {
        // These colours come from the layout file and are compared with a small tolerance. After
        // SelectGender the panel's own constant is expected exactly.
        EXPECT_NEAR(other->color().r, CharacterCreatePanel::Grey.r, 1e-3f);
        EXPECT_NEAR(other->color().b, CharacterCreatePanel::Grey.b, 1e-3f);
    }
    EXPECT_EQ(panel->GenderIcons[0]->color(), engine::Color::white());
    EXPECT_NEAR(panel->FigureB->transform()->localScale().x, 0.7f, 1e-3f);
    EXPECT_NEAR(panel->FigureA->transform()->localScale().x, 1.0f, 1e-3f);
    const std::string name = panel->NameLabel->text();
    // Choosing the gender that is already set must change nothing, or a name the player has typed
    // would be lost.
    panel->SelectGender(200);
    EXPECT_EQ(panel->NameLabel->text(), name) << "the current gender keeps the name";
    panel->SelectGender(201);
    EXPECT_EQ(panel->Gender, 201);
    EXPECT_EQ(panel->GenderIcons[1]->color(), engine::Color::white());
    EXPECT_EQ(panel->GenderIcons[0]->color(), CharacterCreatePanel::Grey);
    EXPECT_TRUE(panel->GenderHighlights[1]->activeSelf());
    EXPECT_FALSE(panel->GenderHighlights[0]->activeSelf());
    // The chosen gender's figure grows to full size over half a second, the other shrinks to 0.7.
    auto scaleOf = [](const engine::Ref<engine::GameObject>& figure) { return figure->transform()->localScale(); };
    // Three frames of 0.1 s make 0.3 s, inside the half second the change takes. Four more make
    // 0.7 s, when both figures must have reached their final size.
    Frames(3, 0.1);
    EXPECT_GT(scaleOf(panel->FigureA).x, 0.7f) << "still on its way";
    Frames(4, 0.1);
    for (auto [figure, size] : {std::pair{panel->FigureA, 0.7f}, std::pair{panel->FigureB, 1.0f}}) {
        EXPECT_NEAR(scaleOf(figure).x, size, 1e-3f);
        EXPECT_NEAR(scaleOf(figure).y, size, 1e-3f);
        // Only width and height are scaled; the depth scale stays at 1 for both figures.
        EXPECT_NEAR(scaleOf(figure).z, 1.0f, 1e-3f);
    }
    panel->SelectGender(200);
    Frames(7, 0.1);
    EXPECT_NEAR(scaleOf(panel->FigureA).x, 1.0f, 1e-3f);
    EXPECT_NEAR(scaleOf(panel->FigureB).x, 0.7f, 1e-3f);
    // The profession is chosen twice to show that a repeat neither undoes the choice nor adds a
    // second dim marker. Profession 102 is index 2, so icon_3 is the bright one.
    panel->SelectProfession(102);
    panel->SelectProfession(102);
    EXPECT_EQ(panel->ProfessionButtons[0]->spriteName(), "icon_1_d");
    EXPECT_EQ(panel->ProfessionButtons[1]->spriteName(), "icon_2_d");
    EXPECT_EQ(panel->ProfessionButtons[2]->spriteName(), "icon_3");
    // The gender marks depend on the profession as well: both the sprite and its horizontal offset
    // change, here from the authored place to -29.
    EXPECT_EQ(panel->GenderIcons[1]->spriteName(), "archer_fem");
    EXPECT_FLOAT_EQ(panel->GenderIcons[1]->transform()->localPosition().x, -29.0f);
}

TEST_F(PanelTest, CreateSendsTheFullNameAndThePeerKeepsTheRole) {
    // The account starts without roles, so a name found in the list later can only come from this
    // creation.
    Connect({});
    // The chosen server's text goes into the role name: "7" and "Nova" give "S7._Nova".
    WorldState::SelectedServerText = "7";
    auto window = BuildWindow("CharacterCreatePanel");
    auto panel = window->GetComponent<CharacterCreatePanel>();
    Step();
    EXPECT_EQ(CharacterCreatePanel::FullRoleName("7", "Nova"), "S7._Nova");
    panel->NameLabel->SetText("Nova");
    panel->SelectProfession(101);
    panel->SelectGender(201);
    // The name is set again after the change from 200 to 201, since only choosing the current
    // gender is sure to keep it.
    panel->NameLabel->SetText("Nova");
    panel->Create();
    // Create moves the flow to stage 4 before the reply is handled. Stage 5 follows only with
    // OnCreated, which the test calls itself further down.
    EXPECT_EQ(WorldState::FlowStage, 4);
    EXPECT_EQ(flow->RoleName, "S7._Nova");
    ASSERT_TRUE(server->WaitForRequests(0x3020));
    const auto request = server->Requests().back();
    EXPECT_EQ(request.opcode, 0x3020);
    // The order of the fields is part of the request: full role name, profession, gender and then
    // the panel's fixed tag.
    ASSERT_EQ(request.fields.size(), 4u);
    EXPECT_EQ(request.Text(0), "S7._Nova");
    EXPECT_EQ(request.Number(1), 101);
    EXPECT_EQ(request.Number(2), 201);
    EXPECT_EQ(request.Text(3), CharacterCreatePanel::CreateRequestTag);
    // Asking for the list again shows that the server stored the role. This is the second
    // Message3011, because Connect waited for the first.
    session->SendCharacterListRequest(0);
    ASSERT_TRUE(events.WaitFor("Message3011", 2));
    EXPECT_EQ(Names(), std::vector<std::string>{"S7._Nova"});

    panel->OnCreated();
    EXPECT_EQ(WorldState::FlowStage, 5);
    EXPECT_TRUE(WorldState::NewCharacter);
    // The name is remembered as the player typed it, without the server prefix.
    EXPECT_EQ(engine::PlayerPrefs::GetString(CharacterCreatePanel::LastCreatedNameKey), "Nova");
    ASSERT_TRUE(ui->Last(0x1405));
    // This flag is static, so it is put back for the tests that follow.
    WorldState::NewCharacter = false;
}

TEST_F(PanelTest, CreateFailureCodes) {
    // The server's rules come first: a name already taken gives 101, a full account 102, a
    // 40-character name 103 and a name with angle brackets 104. The second half checks how the
    // window answers such codes.
    EXPECT_EQ(devserver::Scenario::CreateResult("S1._Taken", true, 1), 101);
    EXPECT_EQ(devserver::Scenario::CreateResult("S1._Full", false, devserver::Scenario::MaxCharacters), 102);
    EXPECT_EQ(devserver::Scenario::CreateResult(std::string(40, 'a'), false, 0), 103);
    EXPECT_EQ(devserver::Scenario::CreateResult("S1._<b>", false, 0), 104);
    auto window = BuildWindow("CharacterCreatePanel");
    auto panel = window->GetComponent<CharacterCreatePanel>();
    Step();
    // Codes 101 and 104 share one text and 103 has its own. An empty text stands for no popup at
    // all, which holds for 102 and for the unknown code 7.
    struct Case {
        int code;
        std::string_view text;
    } cases[] = {{101, CharacterCreatePanel::CreateFailureTextA}, {104, CharacterCreatePanel::CreateFailureTextA},
                 {103, CharacterCreatePanel::CreateFailureTextB}, {102, ""}, {7, ""}};
    for (const Case& c : cases) {
        // The popup and its text are cleared before each code; otherwise the result of the case
        // before could pass for this one, or make 102 and 7 fail.
        panel->HideFailure();
        panel->FailureLabel->SetText("");
        panel->OnCreateFailed(c.code);
        EXPECT_EQ(panel->FailurePopup->activeSelf(), !c.text.empty()) << c.code;
        EXPECT_EQ(panel->FailureLabel->text(), c.text) << c.code;
    }
}

// ---- Connection failure

TEST_F(PanelTest, FailurePanelAfterAConnectTimeOut) {
    // The game server address points to a closed port while the endpoint list names the running
    // web peer, so it is the game connection that fails.
    GameGlobals::ServerHost = "127.0.0.1";
    GameGlobals::ServerPort = closedPort;
    flow->Endpoints = {ServerEndpoint("127.0.0.1", web.Port())};
    flow->CheckNetworkAndStart();
    // The flow reports the failure with one 0x2000 event. The panel is built after that, as a
    // player would meet it.
    ASSERT_TRUE(RunUntil([&] { return ui->Count(0x2000) == 1; }, 0.1));

    auto window = BuildWindow("ConnectionFailurePanel");
    auto panel = window->GetComponent<ConnectFailedPanel>();
    // The stage decides what a retry does. At 5 the second event is 0x2004, and both the stage and
    // the pending login are kept. At 3 or 0 it is 0x1400, the stage becomes 0 and the pending
    // login is dropped.
    struct Case {
        int stage;
        int32_t second;
        int stageAfter;
        bool pendingAfter;
    } cases[] = {{5, 0x2004, 5, true}, {3, 0x1400, 0, false}, {0, 0x1400, 0, false}};
    for (const Case& c : cases) {
        // Events and static state are set anew for each case, because Retry changes them and the
        // checks read events by index.
        ui->events.clear();
        WorldState::FlowStage = c.stage;
        WorldState::ReloginPending = true;
        panel->Retry();
        ASSERT_EQ(ui->events.size(), 2u);
        EXPECT_EQ(ui->events[0]->Kind, 0x2001);
        EXPECT_EQ(ui->events[1]->Kind, c.second) << c.stage;
        EXPECT_EQ(WorldState::FlowStage, c.stageAfter);
        EXPECT_EQ(WorldState::ReloginPending, c.pendingAfter);
    }

    // Switch account: the stage stays; without the bridge nothing more happens.
    ui->events.clear();
    // Starts from the same stage as the second retry case, to show the difference: Retry sets the
    // stage to 0, while SwitchAccount leaves it at 3.
    WorldState::FlowStage = 3;
    WorldState::ReloginPending = true;
    panel->SwitchAccount();
    ASSERT_EQ(ui->events.size(), 2u);
    EXPECT_EQ(ui->events[0]->Kind, 0x2001);
    EXPECT_EQ(ui->events[1]->Kind, 0x1400);
    EXPECT_EQ(WorldState::FlowStage, 3);
    EXPECT_FALSE(WorldState::ReloginPending);
}

}  // namespace

#include "platform/engine/Resources.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UITexture.h"
#include "startup/InfoBanner.h"
#include "ui/MainUiManager.h"
#include "startup/StartupBackdrop.h"

namespace {

TEST_F(PanelTest, BannerKindsOutsideTheRangeKeepTheSprite) {
    auto window = BuildWindow("InfoBanner");
    auto banner = window->GetComponent<InfoBanner>();
    Step();  // Start: without the interface manager it shows at once
    EXPECT_EQ(banner->Sprite->spriteName(), "banner_11");
    // The cases depend on their order. Kind 1 sets banner_1, kinds 0 and 12 lie outside the range
    // and must leave it in place, and kind 10 then shows that a valid kind still changes the
    // sprite.
    struct Case {
        int kind;
        std::string sprite;
    } cases[] = {{1, "banner_1"}, {0, "banner_1"}, {12, "banner_1"}, {10, "banner_10"}};
    for (const Case& c : cases) {
        // The banner is moved away first, so the height of -348 proves that Refresh places it
        // again, even when the kind is refused.
        banner->Sprite->transform()->SetLocalPosition({5, 5, 5});
        banner->BannerKind = c.kind;
        banner->Refresh();
        EXPECT_EQ(banner->Sprite->spriteName(), c.sprite) << c.kind;
        EXPECT_FLOAT_EQ(banner->Sprite->transform()->localPosition().y, -348.0f);
    }
    banner->Release();
    EXPECT_FALSE(banner->PictureA);
}

// With the interface manager present and one picture missing, the banner checks again every 0.5 s, five
// checks in all, then waits for the manager's refresh.
TEST_F(PanelTest, BannerWaitsHalfASecondAtATimeForItsPictures) {
    // Only the first picture is registered, so every check finds the second one missing and the
    // banner keeps waiting.
    engine::Resources::Register(std::string(InfoBanner::PictureAPath), engine::Texture2D::Create(4, 4));
    auto manager = GameGlobals::UiRoot->AddComponent<MainUiManager>();
    // The window root is needed for the waiting: without it the banner shows at once, as the next
    // test checks.
    manager->WindowRoot = engine::GameObject::Create("WindowRoot");
    auto window = BuildWindow("InfoBanner");
    auto banner = window->GetComponent<InfoBanner>();
    // This position serves as a marker: as long as x is still 5, the banner has not been shown.
    banner->Sprite->transform()->SetLocalPosition({5, 5, 5});
    Step(0.01);  // Start: the first check
    ASSERT_TRUE(banner->PictureA);
    ASSERT_FALSE(banner->PictureB);
    EXPECT_EQ(banner->Tries, 1);
    // Together with the first step this makes 0.41 s, short of the half second between checks. Two
    // more frames bring it to 0.61 s, and the second check has run.
    Frames(4, 0.1);
    EXPECT_EQ(banner->Tries, 1) << "0.41 s: not yet";
    Frames(2, 0.1);
    EXPECT_EQ(banner->Tries, 2);
    // Three more seconds would leave time for about six checks, so a count of 5 shows that the
    // limit holds and not that time ran out.
    Frames(30, 0.1);
    EXPECT_EQ(banner->Tries, 5) << "it stops after five checks";
    EXPECT_FLOAT_EQ(banner->Sprite->transform()->localPosition().x, 5.0f) << "never shown by itself";
    // An explicit refresh shows the banner without waiting any longer, using the one picture that
    // did load.
    banner->Refresh();
    EXPECT_FLOAT_EQ(banner->Sprite->transform()->localPosition().y, -348.0f);
    EXPECT_EQ(banner->Picture->mainTexture(), banner->PictureA) << "the missing picture is never shown";
}

// A manager whose window root is not there yet is no reason to wait: the banner shows at once.
TEST_F(PanelTest, BannerShowsAtOnceWhileTheManagerHoldsNoWindowRoot) {
    engine::Resources::Register(std::string(InfoBanner::PictureAPath), engine::Texture2D::Create(4, 4));
    GameGlobals::UiRoot->AddComponent<MainUiManager>();
    auto window = BuildWindow("InfoBanner");
    auto banner = window->GetComponent<InfoBanner>();
    banner->Sprite->transform()->SetLocalPosition({5, 5, 5});
    Step(0.01);
    // A count of zero means that the waiting was never entered, not that it ended early.
    EXPECT_EQ(banner->Tries, 0);
    EXPECT_FLOAT_EQ(banner->Sprite->transform()->localPosition().y, -348.0f);
    // Variant decides which picture is wanted. Variant 1 stands for the one that is missing here,
    // so the texture stays empty; otherwise the loaded picture must be set. Both outcomes are
    // accepted.
    EXPECT_EQ(banner->Picture->mainTexture() == nullptr, banner->Variant == 1) << "only the loaded picture is shown";
}

TEST_F(PanelTest, BackdropLayoutGivesEachPieceBothPictures) {
    auto a = engine::Texture2D::Create(4, 4);
    auto b = engine::Texture2D::Create(4, 4);
    // Both pictures are registered before the window is built, so that they can be found when the
    // backdrop starts.
    engine::Resources::Register("Textures/startup_back_a", a);
    engine::Resources::Register("Textures/startup_back_b", b);
    auto window = BuildWindow("StartupBackdrop");
    auto backdrop = window->GetComponent<StartupBackdrop>();
    // The step is kept tiny so that the pieces are still in their starting places when they are
    // compared.
    Step(0.001);  // Start, before the first step
    ASSERT_EQ(backdrop->Pictures.size(), 4u);
    // The four entries alternate between the two pictures: even indexes hold the first, odd
    // indexes the second.
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(backdrop->Pictures[i]->mainTexture(), i % 2 == 0 ? std::shared_ptr<engine::Texture>(a) : b) << i;
    EXPECT_FLOAT_EQ(backdrop->PieceB->transform()->localPosition().x,
                    backdrop->PieceA->transform()->localPosition().x + StartupBackdrop::PieceWidth);
    EXPECT_EQ(backdrop->Effects.size(), 2u);
}

// The pieces are made by hand instead of from the layout, so that A can start close to the point
// where it wraps.
TEST_F(PanelTest, BackdropScrollsOneStepAFrameAndWrapsOnePiece) {
    auto object = engine::GameObject::Create("Backdrop");
    auto backdrop = object->AddComponent<StartupBackdrop>();
    backdrop->PieceA = engine::GameObject::Create("A");
    backdrop->PieceB = engine::GameObject::Create("B");
    // Each frame moves the pieces 0.5 units, so the 40 frames of the loop cover only 20. A starts
    // this far left so that it wraps within them.
    backdrop->PieceA->transform()->SetLocalPosition({-2590, 0, 0});
    Step();
    EXPECT_FLOAT_EQ(backdrop->PieceB->transform()->localPosition().x - backdrop->PieceA->transform()->localPosition().x, 2298.0f);
    const float before = backdrop->PieceB->transform()->localPosition().x;
    // Movement is counted in frames and not in time, so a half-second stall must not make the
    // picture jump.
    Step(0.5);  // a long frame still moves only one step
    EXPECT_FLOAT_EQ(backdrop->PieceB->transform()->localPosition().x, before - 0.5f);
    for (int i = 0; i < 40; ++i) {
        Step(0.02);
        const float a = backdrop->PieceA->transform()->localPosition().x;
        const float b = backdrop->PieceB->transform()->localPosition().x;
        // A lies left of B before the wrap and right of it afterwards. The distance is compared
        // without its sign, so the check holds on both sides of the wrap.
        EXPECT_FLOAT_EQ(std::abs(a - b), 2298.0f) << "the halves stay side by side";
    }
    // A started far below zero and the scrolling moves left, so a positive position can only come
    // from the wrap.
    EXPECT_GT(backdrop->PieceA->transform()->localPosition().x, 0.0f) << "A wrapped behind B";
}

}  // namespace
