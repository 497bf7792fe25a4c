// The NPC function menu as the interface manager drives it (panel 3): the flag word's toggle and the
// countdown, the distance to the character, the repeated talk action, tabs and options, and closing.
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "platform/engine/Time.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "scene/ActorObject.h"
#include "tests/cmdscene/CmdSceneFixture.h"
#include "windows/cmdscene/NpcFunctionMenu.h"

namespace cmdscenetest {
namespace {

// The same id goes into the registry, the talk task and the message payload; the menu needs them
// to agree.
constexpr uint32_t NpcId = 4242;

// The character and the hero start on the same cell, so the distance is zero and the menu stays
// open until a test moves one of them or changes the talk id.
class NpcMenuTest : public CmdSceneTest {
protected:
    NpcMenuTest() {
        WorldState::Registry = std::make_shared<EntityRegistry>();
        npc = Actor(NpcId, 20, 20);
        hero = Actor(1, 20, 20);
        WorldState::Hero = hero.get();
        tasks->talkId = static_cast<int32_t>(NpcId);
    }
    // The registry is handed a plain pointer, while the returned reference is kept in the fixture
    // for tests that move the actor. Id and cell are filled in before the actor is added.
    engine::Ref<ActorObject> Actor(uint32_t id, int32_t x, int32_t y) {
        auto object = engine::GameObject::Create("Actor" + std::to_string(id));
        object->SetActive(false);  // the registry and its cells are all the menu reads
        auto actor = object->AddComponent<ActorObject>();
        actor->Id = id;
        actor->CellX = x;
        actor->CellY = y;
        WorldState::Registry->Add(actor.get());
        return actor;
    }
    // Panel message 0x3402 for panel 3.
    void MenuEvent(int32_t mode, const std::string& text) {
        auto table = std::make_shared<KeyedTable>();
        table->Set(PayloadKey::NoticeA, Value::Int32(3));
        table->Set(PayloadKey::NoticeB, Value::Int32(mode));
        table->Set(PayloadKey::Text, Value::Text(text));
        table->Set(PayloadKey::CharacterId, Value::UInt32(NpcId));
        Queue(0x0D00, Value::Table(table));
        Step();
    }
    // Null means that the window did not open in time, which callers assert on before using the
    // pointer. The window owns the menu, so the pointer ends with it.
    NpcFunctionMenu* OpenMenu(const std::string& text) {
        MenuEvent(1, text);
        if (!OpenWithin(NpcFunctionMenu::WindowId, 20)) return nullptr;
        return manager->WindowObject(NpcFunctionMenu::WindowId)->GetComponent<NpcFunctionMenu>().get();
    }
    // Counts the sent talk packets whose raw bytes contain the option text. This is a substring
    // search, so an option contained in a longer one would be counted for both. The lock is held
    // throughout because the packet list is shared.
    int Talks(std::string_view option) {
        std::lock_guard lock(packets.mutex);
        int n = 0;
        for (auto& [opcode, raw] : packets.sent) n += opcode == 0x3400 && raw.find(option) != std::string::npos;
        return n;
    }
    engine::Ref<ActorObject> npc, hero;
};

// A character's title that is a number (or missing) says nothing: the menu keeps its own.
TEST_F(NpcMenuTest, ATitleThatIsANumberGivesWayToTheMenusOwn) {
    // The text reads title, seconds and info divided by "_", then "?" and the flag word in hex.
    // Here the title is "7", the countdown 5 and the flags 0x400.
    auto* menu = OpenMenu("7_5_Repairs and forging?400_x");
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->TitleLabel->text(), NpcFunctionMenu::OwnTitle);
    // An empty first field is the missing title. The call goes straight to the menu, so no message
    // or step is needed before the check.
    menu->Open("_5_Repairs?400_x", NpcId);
    EXPECT_EQ(menu->TitleLabel->text(), NpcFunctionMenu::OwnTitle);
    // A digit inside the title is allowed; only a title that is a number as a whole is replaced.
    menu->Open("Smith 2_5_Repairs?400_x", NpcId);
    EXPECT_EQ(menu->TitleLabel->text(), "Smith 2");
}

TEST_F(NpcMenuTest, HexFlag400TurnsTheToggleOnAndStartsTheCountdown) {
    auto* menu = OpenMenu("Smith_5_Repairs and forging?400_x");
    ASSERT_TRUE(menu);
    EXPECT_EQ(manager->WindowObject(16)->transform()->localPosition(), engine::Vector3(0, 0, -120));
    EXPECT_EQ(menu->EntityId, NpcId);
    EXPECT_EQ(menu->TitleLabel->text(), "Smith");
    EXPECT_EQ(menu->InfoLabel->text(), "Repairs and forging");
    EXPECT_EQ(menu->ToggleSprite->spriteName(), NpcFunctionMenu::ToggleOnSprite);
    EXPECT_EQ(menu->ToggleSprite->transform()->localScale(), engine::Vector3(153, 29, 1));
    EXPECT_TRUE(menu->Counting);
    EXPECT_EQ(menu->CountdownLabel->text(), "5");

    // The label counts down at the half-second checks and stops after about six seconds at 0.
    std::vector<std::string> shown;
    // The 240 steps of 0.1 are a limit of 24 seconds, well above the six expected, so a countdown
    // that never ends fails instead of hanging. Only changes of the label are recorded, which
    // makes the list independent of how many steps each number lasts.
    for (int i = 0; i < 240 && menu->Counting; ++i) {
        Step(0.1);
        if (shown.empty() || shown.back() != menu->CountdownLabel->text()) shown.push_back(menu->CountdownLabel->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    EXPECT_FALSE(menu->Counting);

    // 0x3FF is 0x400 - 1, so all lower bits are set and the toggle must still read as off. The
    // text again gives 5 seconds, which shows that the countdown depends on the flag too.
    MenuEvent(1, "Smith_5_Repairs?3FF");
    EXPECT_EQ(menu->ToggleSprite->spriteName(), NpcFunctionMenu::ToggleOffSprite) << "0x3FF: off";
    EXPECT_EQ(menu->ToggleSprite->transform()->localScale(), engine::Vector3(154, 29, 1));
    EXPECT_FALSE(menu->Counting);
}

TEST_F(NpcMenuTest, TheToggleSendsTheOptionOfItsStateAndLeavesTheSpriteAsItIs) {
    auto* menu = OpenMenu("Smith_0_x?0");
    ASSERT_TRUE(menu);
    // The sprite follows the flag word of the last message and not the click, so a press sends the
    // request and the picture changes when a new text arrives.
    menu->Toggle();
    EXPECT_EQ(Talks(NpcFunctionMenu::ToggleOption1), 1);
    EXPECT_EQ(menu->ToggleSprite->spriteName(), NpcFunctionMenu::ToggleOffSprite);
    MenuEvent(1, "Smith_0_x?400");
    menu->Toggle();
    EXPECT_EQ(Talks(NpcFunctionMenu::ToggleOption2), 1);
    EXPECT_EQ(menu->ToggleSprite->spriteName(), NpcFunctionMenu::ToggleOnSprite);
    EXPECT_FALSE(menu->Counting) << "no countdown without seconds";
}

TEST_F(NpcMenuTest, TheMenuStaysOpenSevenCellsAwayAndClosesAtEight) {
    auto* menu = OpenMenu("Smith_0_x?0");
    ASSERT_TRUE(menu);
    // The distance is the sum of both axis differences from cell 20, 20. The larger difference
    // alone would be 4 here and 4 again below, and could not tell the two cases apart.
    hero->CellX = 24;
    hero->CellY = 23;  // 4 + 3 = 7
    Frames(3);
    EXPECT_TRUE(manager->WindowExists(16));
    hero->CellY = 24;  // 8
    // The menu asks for its closing during a step and the manager carries it out afterwards, hence
    // two steps before the check.
    Step();
    Step();
    EXPECT_FALSE(manager->WindowExists(16)) << "0x1001 closed it";
}

TEST_F(NpcMenuTest, AMissingCharacterClosesTheMenu) {
    ASSERT_TRUE(OpenMenu("Smith_0_x?0"));
    // No actor is registered under 999, so the lookup fails although the old character still
    // stands beside the hero.
    tasks->talkId = 999;
    Step();
    Step();
    EXPECT_FALSE(manager->WindowExists(16));
}

TEST_F(NpcMenuTest, TheTalkActionRepeatsEveryTenSecondsWhateverTheTimeScale) {
    auto* menu = OpenMenu("Smith_0_x?0");
    ASSERT_TRUE(menu);
    // 99 steps of 0.1 make 9.9 seconds, just short of the interval. The two steps after the check
    // bring it to 10.1, which leaves room for rounding in the sum.
    for (int i = 0; i < 99; ++i) Step(0.1);
    EXPECT_EQ(Talks(NpcFunctionMenu::RefreshOption), 0);
    Step(0.1);
    Step(0.1);
    EXPECT_EQ(Talks(NpcFunctionMenu::RefreshOption), 1);
    engine::Time::SetTimeScale(0);
    for (int i = 0; i < 101; ++i) Step(0.1);
    // The time scale is global, so it is restored before the check and later tests do not run with
    // time standing still.
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(Talks(NpcFunctionMenu::RefreshOption), 2) << "real time, also at time scale 0";
}

TEST_F(NpcMenuTest, TabsShowTheirPageAndOptionsSendTheirTexts) {
    auto* menu = OpenMenu("Smith_0_x?0");
    ASSERT_TRUE(menu);
    // One step lets the menu apply its starting tab before the pages are looked at.
    Step();
    EXPECT_TRUE(menu->Pages[0]->activeSelf());
    EXPECT_FALSE(menu->Pages[1]->activeSelf());
    // Selecting a tab also hides the page shown before and resizes the sprites: the selected one
    // is 50 high, the others 39.
    menu->SelectTab(2);
    EXPECT_TRUE(menu->Pages[2]->activeSelf());
    EXPECT_FALSE(menu->Pages[0]->activeSelf());
    EXPECT_EQ(menu->TabSprites[2]->spriteName(), NpcFunctionMenu::TabSelectedSprite);
    EXPECT_EQ(menu->TabSprites[2]->transform()->localScale(), engine::Vector3(170, 50, 1));
    EXPECT_EQ(menu->TabSprites[0]->transform()->localScale(), engine::Vector3(170, 39, 1));
    menu->SendOption(5);
    EXPECT_EQ(Talks(NpcFunctionMenu::Options[5]), 1);
    menu->SendValueAction();
    // The lock is taken after the last call of the counting helper, which locks the same mutex
    // itself.
    std::lock_guard lock(packets.mutex);
    int values = 0;
    for (auto& [opcode, raw] : packets.sent) values += opcode == 0x3410;
    EXPECT_EQ(values, 1);
}

TEST_F(NpcMenuTest, ModeZeroClosesTheMenu) {
    ASSERT_TRUE(OpenMenu("Smith_0_x?0"));
    // Closing needs no text; the mode alone decides.
    MenuEvent(0, "");
    Step();
    EXPECT_FALSE(manager->WindowExists(16));
}

}  // namespace
}  // namespace cmdscenetest
