// The bar as the game screen has it: the layout file's first run, reload, damage and a hostile name; the
// reserved goods of the item slot; swipes, dragging, edit mode, cooldowns, the fly-in and the manager's
// local events.
#include <fstream>

#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/ValueList.h"
#include "tests/shortcut/ShortcutFixture.h"
#include "windows/shortcut/ShortcutInputForwarder.h"

namespace shortcuttest {
namespace {

class BarTest : public ShortcutTest {
protected:
    void Load() {
        Bar().ResetSelectionMark();
        Frames(3);
    }
    std::vector<ShortcutEntry> Entries() {
        std::vector<ShortcutEntry> out;
        for (auto& slot : Bar().Slots) out.push_back(slot->Entry());
        return out;
    }
    void WriteFile(const std::string& text) {
        std::filesystem::create_directories(LayoutFile().parent_path());
        std::ofstream(LayoutFile(), std::ios::binary) << text;
    }
    int Notices(std::string_view text) {
        int n = 0;
        for (auto& p : manager->posted) n += p.kind == 0x0C02 && p.text == text;
        return n;
    }
    // A release at `to` of a press that began at `from` (screen pixels), within one second.
    void Swipe(ShortcutSlot& slot, engine::Vector2 from, engine::Vector2 to) {
        engine.input().MoveMouse(from);
        Step();
        slot.OnPress(true);
        engine.input().MoveMouse(to);
        Step();
        slot.OnPress(false);
    }
};

TEST_F(BarTest, FirstRunWritesTheDefaultLayoutAndReloadingGivesItBack) {
    Load();
    ASSERT_TRUE(std::filesystem::exists(LayoutFile()));
    EXPECT_EQ(StoredValues(), DefaultLayout);
    const std::string text = FileText(LayoutFile());
    EXPECT_NE(text.find("<?xml"), std::string::npos);
    EXPECT_NE(text.find(std::string("values=\"") + DefaultLayout + "\""), std::string::npos) << text;
    EXPECT_EQ(Slot(2).Entry(), (ShortcutEntry{800, 1283, 0, 0}));
    EXPECT_EQ(Slot(10).Entry(), (ShortcutEntry{100, 1283, 0, 0}));

    // A change is saved at once and comes back from the file.
    Slot(4).SetEntry(402, 1283, -1, 402);
    Bar().BuildLayoutXml();
    const auto saved = Entries();
    Slot(4).SetEntry(0, 0, 0, 0);
    Slot(2).SetEntry(0, 0, 0, 0);
    Bar().OnIconReady();
    EXPECT_EQ(Entries(), saved);
    EXPECT_EQ(Slot(4).Entry(), (ShortcutEntry{402, 1283, -1, 402}));
}

TEST_F(BarTest, AnUnchangedLayoutIsNotWrittenAgainAndAChangedOneIs) {
    Load();
    const auto written = [&] { return std::filesystem::last_write_time(LayoutFile()); };
    // Each write is a new file renamed over the old one: another time stamp, which is set apart here.
    const auto before = written() - std::chrono::hours(1);
    std::filesystem::last_write_time(LayoutFile(), before);
    Bar().BuildLayoutXml();  // what every window's close asks
    EXPECT_EQ(written(), before) << "the unchanged layout was written again";
    Slot(4).SetEntry(402, 1283, -1, 402);
    Bar().BuildLayoutXml();
    EXPECT_NE(written(), before);
    EXPECT_NE(FileText(LayoutFile()).find("402"), std::string::npos);
}

TEST_F(BarTest, ADamagedFileIsReplacedByTheDefaultLayoutAndNothingOfItIsApplied) {
    const std::string valid = shortcut_layout::FormatValues([] {
        shortcut_layout::Entries e{};
        e[0] = {402, 1283, -1, 402};
        e[10] = {100, 1283, 0, 0};
        return e;
    }());
    const std::string damaged[] = {
        "<shortcutbar><slots values=\"402;1283;-1;402;x;\"/></shortcutbar>",
        "<shortcutbar><slots values=\"" + valid.substr(0, valid.size() - 2) + "\"/></shortcutbar>",
        "garbage",
        "",
    };
    for (const std::string& text : damaged) {
        WriteFile(text);
        Load();
        EXPECT_EQ(Slot(0).Entry(), ShortcutEntry{}) << text;  // the first numbers were not applied
        EXPECT_EQ(Slot(2).Entry(), (ShortcutEntry{800, 1283, 0, 0})) << text;
        EXPECT_EQ(StoredValues(), DefaultLayout) << text;
        EXPECT_TRUE(log.Contains("damaged", engine::Debug::Level::Warning) || text.empty()) << text;
    }
    // A sound file is taken as it is.
    WriteFile("<shortcutbar><slots values=\"" + valid + "\"/></shortcutbar>");
    Load();
    EXPECT_EQ(Slot(0).Entry(), (ShortcutEntry{402, 1283, -1, 402}));
    EXPECT_EQ(Slot(2).Entry(), ShortcutEntry{});
}

TEST_F(BarTest, AHostileCharacterNameKeepsTheFileInItsFolder) {
    for (std::string name : {"../../evil", "a/b", "..", "\\..\\x"}) {
        session->Player.Get()->Name = name;
        Load();
        const auto file = LayoutFile(name);
        EXPECT_TRUE(std::filesystem::exists(file)) << name;
        EXPECT_EQ(file.parent_path(), std::filesystem::path(GameGlobals::LocalCacheFolder) / "shortcuts") << name;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "evil.xml"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "cache" / "evil.xml"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "cache" / "shortcuts" / "a"));
    size_t files = 0;
    for (auto& entry : std::filesystem::recursive_directory_iterator(folder.path() / "cache")) files += entry.is_regular_file();
    EXPECT_EQ(files, 4u);
}

TEST_F(BarTest, TheItemSlotTakesTheReservedGoodsOnceTheirDefinitionArrives) {
    AddBagRecord(7, 10040);
    Load();
    EXPECT_EQ(SentOf(0x3690).size(), 1u);
    EXPECT_EQ(Slot(9).Id, 0);
    Frames(60);  // two seconds without the definition: no second request
    EXPECT_EQ(SentOf(0x3690).size(), 1u);
    AddGoodsTemplate(10040, 44);
    Frames(35);
    EXPECT_EQ(Slot(9).Entry(), (ShortcutEntry{10040, 1027, 7, 44}));
    EXPECT_EQ(SentOf(0x3690).size(), 1u);

    // A saved layout with the item slot empty gets the goods again at the next load.
    Slot(9).SetEntry(0, 0, 0, 0);
    Bar().BuildLayoutXml();
    Bar().OnIconReady();
    EXPECT_EQ(Slot(9).Entry(), (ShortcutEntry{10040, 1027, 7, 44}));
}

TEST_F(BarTest, DiagonalSwipesCycleThePages) {
    Load();
    struct Turn {
        bool next;
        int page;
        float angle;
    };
    const Turn turns[] = {{true, 2, 90}, {true, 3, 180}, {true, 1, 270}, {true, 2, 0},
                          {false, 1, -90}, {false, 3, -180}, {false, 2, -270}, {false, 1, 0}};
    const engine::Vector2 start{600, 100};
    for (const Turn& t : turns) {
        Swipe(Slot(0), start, t.next ? engine::Vector2{start.x - 200, start.y - 200} : engine::Vector2{start.x + 200, start.y + 200});
        EXPECT_EQ(Bar().Page, t.page);
        EXPECT_FLOAT_EQ(Bar().WheelAngle, t.angle);
    }
    // Pages 1 (after the tween): only group A is shown; the dots follow.
    Frames(20);
    EXPECT_TRUE(Bar().PageGroups[0]->gameObject()->activeSelf());
    EXPECT_FALSE(Bar().PageGroups[1]->gameObject()->activeSelf());
    EXPECT_FALSE(Bar().PageGroups[2]->gameObject()->activeSelf());
    EXPECT_EQ(Bar().PageDots[0]->spriteName(), std::string(ShortcutBar::ActiveDotSprite));
    EXPECT_EQ(Bar().PageDots[1]->spriteName(), std::string(ShortcutBar::InactiveDotSprite));

    // A release exactly on the half-extent is no swipe: the entry is used.
    MakeHero();
    Slot(0).SetEntry(101, 1283, 0, 0);
    ClearSent();
    Swipe(Slot(0), start, {start.x - Slot(0).SwipeHalfX, start.y - Slot(0).SwipeHalfY});
    EXPECT_EQ(Bar().Page, 1);
    EXPECT_EQ(SentOf(0x3250).size(), 1u);

    // Mirrored, the vertical sense swaps.
    Bar().ToggleHandedness();
    EXPECT_EQ(ShortcutBar::MirroredLayout, 1);
    Swipe(Slot(0), start, {start.x - 200, start.y + 200});
    EXPECT_EQ(Bar().Page, 2);
}

TEST_F(BarTest, WrapAngleKeepsSumsUpToAFullTurn) {
    EXPECT_FLOAT_EQ(ShortcutBar::WrapAngle(270, 90), 360);
    EXPECT_FLOAT_EQ(ShortcutBar::WrapAngle(300, 90), 30);
    EXPECT_FLOAT_EQ(ShortcutBar::WrapAngle(0, -90), -90);
}

TEST_F(BarTest, EditModeMovesASkillToTheTappedSlot) {
    Load();
    Slot(4).SetEntry(402, 1283, -1, 402);
    Bar().CreateSlotObjects(402);
    EXPECT_EQ(Bar().EditMarks.size(), 11u);
    for (auto& slot : Bar().Slots) EXPECT_TRUE(slot->EditMode);
    // Nothing is used meanwhile.
    MakeHero();
    ClearSent();
    Slot(4).Activate();
    EXPECT_TRUE(SentOf(0x3250).empty());

    Slot(6).OnClick();
    EXPECT_TRUE(Bar().PreviewIcon->gameObject()->activeSelf());
    Bar().ClearSlotObjects();
    Frames(1);
    EXPECT_EQ(Slot(4).Entry(), ShortcutEntry{});
    EXPECT_EQ(Slot(6).Entry(), (ShortcutEntry{402, 1283, -1, 402}));
    EXPECT_TRUE(Bar().EditMarks.empty());
    for (auto& slot : Bar().Slots) EXPECT_FALSE(slot->EditMode);
    EXPECT_FALSE(Bar().PreviewIcon->gameObject()->activeSelf());
    EXPECT_EQ(StoredValues(), shortcut_layout::FormatValues(Bar().CurrentEntries()));

    // Tapping the slot that holds it leaves it there; leaving without a tap changes nothing.
    Bar().CreateSlotObjects(402);
    Slot(6).OnClick();
    Bar().ClearSlotObjects();
    EXPECT_EQ(Slot(6).Entry(), (ShortcutEntry{402, 1283, -1, 402}));
    const auto before = Entries();
    Bar().CreateSlotObjects(105);
    Bar().ClearSlotObjects();
    EXPECT_EQ(Entries(), before);
}

TEST_F(BarTest, ADraggedIconDropsItsEntryOnTheSlotUnderIt) {
    Load();
    Slot(1).SetEntry(402, 1283, -1, 402);
    engine.input().MoveMouse({600, 100});
    Step();
    Slot(1).OnPress(true);
    Frames(29);  // 0.97 s
    EXPECT_FALSE(Slot(1).Dragging);
    Frames(2);
    EXPECT_TRUE(Slot(1).Dragging);
    // The finger ends over slot 0.
    Slot(1).IconObject()->transform()->SetPosition(Slot(0).transform()->position());
    Slot(1).OnPress(false);
    EXPECT_EQ(Slot(0).Entry(), (ShortcutEntry{402, 1283, -1, 0}));
    EXPECT_EQ(Slot(1).Entry(), ShortcutEntry{});
    EXPECT_EQ(Slot(1).IconObject()->transform()->localPosition(), engine::Vector3(0, 0, 0));

    // Skill 100 cannot leave the main slot: placed elsewhere, it comes back.
    EXPECT_TRUE(Bar().CastSkillAt(Slot(4).transform()->position().x, Slot(4).transform()->position().y, 0, 100, 1283, -1));
    EXPECT_EQ(Slot(4).Id, 0);
    EXPECT_EQ(Slot(10).Id, 100);
    // A drop beside every slot removes the entry and reports it.
    EXPECT_FALSE(Bar().CastSkillAt(5000, 5000, 0, 402, 1283, -1));
    EXPECT_FALSE(Bar().CastSkillAt(0, 0, 0, 0, 0, 0));
}

TEST_F(BarTest, CooldownsRunInScaledTimeAndTheLargeSlotUsesItsOwnLength) {
    Load();
    Slot(1).SetEntry(402, 1283, -1, 402);
    Post(0x0D04, Value::Int32(402), 3);
    EXPECT_TRUE(Slot(1).Cooling);
    EXPECT_FLOAT_EQ(Slot(1).Cooldown->value(), 1);
    engine::Time::SetTimeScale(2);
    Frames(28, 0.1);  // 2.8 s real
    EXPECT_TRUE(Slot(1).Cooling);
    EXPECT_GT(Slot(1).Cooldown->value(), 0);
    EXPECT_LT(Slot(1).Cooldown->value(), 0.1f);
    Frames(3, 0.1);
    EXPECT_FALSE(Slot(1).Cooling);
    EXPECT_FLOAT_EQ(Slot(1).Cooldown->value(), 0);
    engine::Time::SetTimeScale(1);

    // A press on a cooling slot shows the notice; its release does nothing.
    Bar().StartCooldown(402, 5);
    MakeHero();
    ClearSent();
    Slot(1).OnPress(true);
    Slot(1).OnPress(false);
    EXPECT_EQ(Notices(ShortcutBar::CooldownNotice), 1);
    EXPECT_TRUE(SentOf(0x3250).empty());

    // The main slot counts its own ten seconds whatever it was given.
    Bar().StartCooldown(100, 3);
    Frames(99, 0.1);
    EXPECT_TRUE(Slot(10).Cooling);
    Frames(2, 0.1);
    EXPECT_FALSE(Slot(10).Cooling);
    // An icon download reloads the layout, which clears a running cooldown.
    Bar().StartCooldown(402, 5);
    Bar().BuildLayoutXml();
    Bar().OnIconReady();
    EXPECT_FALSE(Slot(1).Cooling);
}

TEST_F(BarTest, TheLargeSlotsForwarderDropsAfterAHoldAndTapsUseIt) {
    Load();
    auto forwarder = Slot(10).gameObject()->GetComponent<ShortcutInputForwarder>();
    ASSERT_TRUE(forwarder);
    MakeHero();
    ClearSent();
    forwarder->OnSlotPress(true);
    Frames(27);  // 0.9 s
    forwarder->OnSlotPress(false);
    EXPECT_EQ(Slot(10).Id, 100);
    forwarder->OnSlotClick();
    EXPECT_EQ(SentOf(0x3250).size(), 1u);

    forwarder->OnSlotPress(true);
    Frames(45);  // 1.5 s
    EXPECT_TRUE(forwarder->Dragging);
    Slot(10).IconObject()->transform()->SetPosition(Slot(1).transform()->position());
    forwarder->OnSlotPress(false);
    // Skill 100 went to slot 1 and straight back to the main slot.
    EXPECT_EQ(Slot(10).Id, 100);
    EXPECT_EQ(Slot(1).Id, 0);
    EXPECT_EQ(Slot(10).IconObject()->transform()->localPosition(), engine::Vector3(0, 0, -1));
    EXPECT_FALSE(forwarder->Pressed);
}

TEST_F(BarTest, ANewSkillFliesIntoTheFirstEmptySlotOfThePage) {
    Load();
    Slot(0).SetEntry(101, 1283, 0, 0);
    EXPECT_EQ(Bar().ModeValue, 1);
    // The position comes as a list, or as the text "x,y,z" the picture pop-up writes.
    auto post = [&](int32_t skill, bool asText = false) {
        auto table = std::make_shared<KeyedTable>();
        table->Set(ShortcutBarBase::RoutineValueKey, Value::Int32(skill));
        auto position = std::make_shared<ValueList>();
        for (int v : {0, 0, 0}) position->Add(Value::Int32(v));
        table->Set(ShortcutBarBase::RoutinePositionKey, asText ? Value::Text("0.25,-0.5,0") : Value::List(position));
        Post(0x0D03, Value::Table(table));
    };
    post(402);
    post(403, true);  // overlapping: both aim at slot 1, each with its own flyer
    Frames(40);
    Frames(40);
    EXPECT_EQ(Slot(1).Id, 403);
    int flyers = 0;
    for (auto& child : Bar().transform()->parent()->children()) flyers += child->gameObject()->name().find("Flyer") != std::string::npos &&
                                                                      child->gameObject()->activeSelf();
    EXPECT_EQ(flyers, 0);
    EXPECT_EQ(StoredValues(), shortcut_layout::FormatValues(Bar().CurrentEntries()));

    // A full page takes no fly-in.
    Slot(2).SetEntry(402, 1283, 0, 0);
    EXPECT_EQ(Bar().ModeValue, -1);
    post(404);
    Frames(80);
    for (auto& slot : Bar().Slots) EXPECT_NE(slot->Id, 404);
}

TEST_F(BarTest, ToggleSkillsCastWhenPlacedInactiveAndWhenTheyLeaveTheBarActive) {
    MakeHero(5, 5);
    LearnSkill(103, 0, false);
    shortcut_layout::Entries entries{};
    entries[0] = {103, 1283, 0, 0};
    entries[10] = {100, 1283, 0, 0};
    WriteFile(shortcut_layout::FormatDocument(entries));
    Load();
    auto uses = SentOf(0x3250);
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(std::vector<int32_t>(uses[0].fields.begin(), uses[0].fields.begin() + 4), (std::vector<int32_t>{103, 5, 5, 1}));
    EXPECT_TRUE(WorldState::SkillRequested);

    // Active now: dropped beside every slot, it is switched off once.
    LearnSkill(103, 0, true);
    ClearSent();
    EXPECT_FALSE(Bar().CastSkillAt(5000, 5000, 0, 103, 1283, 0));
    EXPECT_EQ(SentOf(0x3250).size(), 1u);
    // Removed from its slot by the skill panel while active: sent with no cell, for the player.
    ClearSent();
    Bar().UseSkillEntry(103, -1);
    uses = SentOf(0x3250);
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(std::vector<int32_t>(uses[0].fields.begin(), uses[0].fields.begin() + 4), (std::vector<int32_t>{103, 0, 0, 1}));
    EXPECT_EQ(Slot(0).Id, 0);
}

TEST_F(BarTest, ASkillsNewStateFromTheServerRedrawsItsActiveEffect) {
    LearnSkill(105, 0, false);
    shortcut_layout::Entries entries{};
    entries[0] = {105, 1283, 0, 0};
    WriteFile(shortcut_layout::FormatDocument(entries));
    Load();
    ASSERT_EQ(Slot(0).Id, 105);
    EXPECT_FALSE(Slot(0).EffectInstance);
    auto state = [&](int32_t skill) {
        auto table = std::make_shared<KeyedTable>();
        table->Set(PayloadKey::ActionA, Value::Int32(skill));
        Queue(0x0C10, Value::Table(table));
        Frames(2);
    };
    LearnSkill(105, 0, true);
    state(104);
    EXPECT_FALSE(Slot(0).EffectInstance) << "another skill's state";
    state(105);
    EXPECT_TRUE(Slot(0).EffectInstance);
    LearnSkill(105, 0, false);
    state(105);
    EXPECT_FALSE(Slot(0).EffectInstance);
}

TEST_F(BarTest, TheManagersGoodsOfferFillsAnEmptySlotOnly) {
    Load();
    auto offer = [&](int32_t slot, int32_t force) {
        auto table = std::make_shared<KeyedTable>();
        table->Set(ShortcutBarBase::EntryIdKey, Value::Int32(10040));
        table->Set(ShortcutBarBase::EntryKindKey, Value::Int32(12));  // the position
        table->Set(ShortcutBarBase::EntryCountKey, Value::Int32(1027));  // the kind
        table->Set(ShortcutBarBase::EntryIconKey, Value::Int32(44));
        table->Set(ShortcutBarBase::EntrySlotKey, Value::Int32(slot));
        table->Set(ShortcutBarBase::EntryForceKey, Value::Int32(force));
        Post(0x0D05, Value::Table(table));
    };
    offer(9, 0);
    EXPECT_EQ(Slot(9).Entry(), (ShortcutEntry{10040, 1027, 12, 44}));
    offer(2, 0);  // slot 2 holds the pick-up skill
    EXPECT_EQ(Slot(2).Id, 800);
    offer(2, 1);
    EXPECT_EQ(Slot(2).Id, 10040);
    offer(40, 1);  // a slot the bar does not have
    EXPECT_EQ(StoredValues(), shortcut_layout::FormatValues(Bar().CurrentEntries()));
}

}  // namespace
}  // namespace shortcuttest
