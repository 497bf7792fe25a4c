// The use rules of a slot, as a table over skill ids: where each skill is sent (the selected target,
// the hero, a touched cell), what the queue of automatic play keeps instead, the cost check, the
// pick-up skill and the goods fallback.
#include "protocol/records/InterMapInfo.h"
#include "tests/shortcut/ShortcutFixture.h"

namespace shortcuttest {
namespace {

// HeroId has to equal the id MakeHero() assigns, because requests aimed at the hero are expected
// to carry it.
constexpr int32_t HeroX = 5, HeroY = 5, HeroId = 1;
constexpr int32_t MonsterX = 8, MonsterY = 9, MonsterId = 77;
constexpr int32_t NpcX = 2, NpcY = 3, NpcId = 88;

// The hero stands on the map before the bar is built and loads its layout, so each test starts
// with both in place.
class UseRulesTest : public ShortcutTest {
protected:
    UseRulesTest() {
        MakeHero(HeroX, HeroY);
        Bar();
    }
    // Counts the posted 0x0C02 events whose text matches exactly. The count runs over everything
    // still in manager->posted, so a test that repeats a step clears that list first.
    int Notices(std::string_view text) {
        int n = 0;
        for (auto& p : manager->posted) n += p.kind == 0x0C02 && p.text == text;
        return n;
    }
    // Skill id, x, y and target of each use request sent.
    std::vector<std::array<int32_t, 4>> Uses() {
        std::vector<std::array<int32_t, 4>> out;
        // Requests with fewer than four fields are left out, which keeps the indexing below within
        // range.
        for (auto& s : SentOf(0x3250))
            if (s.fields.size() >= 4) out.push_back({s.fields[0], s.fields[1], s.fields[2], s.fields[3]});
        return out;
    }
};

// NoneMonsterNear puts a monster in the registry without selecting it, to tell a target the player
// chose from one the bar finds by itself.
enum class Target { None, NoneMonsterNear, Monster, Npc };

// Each row builds its own map, registry and target, places the skill in slot 0 and activates it
// once. The row then checks the requests, the queued skill, the pursuit and the wait for a map
// touch.
TEST_F(UseRulesTest, EachSkillGoesWhereItsRuleSends) {
    struct Case {
        int32_t skill;
        Target target;
        bool queue = false;
        int32_t profession = 101;
        std::string map = "field";
        // The exact requests in the order sent; an empty list means that nothing may be sent.
        std::vector<std::array<int32_t, 4>> sent;
        int32_t queuedMode = -1;  // -1: nothing queued
        bool pursues = false;     // handed to the hero, who pursues the target
        bool selects = false;     // waits for a map touch
    };
    // The leading 0 is a placeholder for the skill id, which at() fills in on its own copy.
    const std::array<int32_t, 4> atMonster{0, MonsterX, MonsterY, MonsterId};
    auto at = [](int32_t skill, std::array<int32_t, 4> place) {
        place[0] = skill;
        return place;
    };
    const std::array<int32_t, 4> atHero{0, HeroX, HeroY, HeroId};
    // Some rows differ in one condition to pin down a rule. Skill 105 on a monster sends 106 first
    // and then itself, but without a target it goes alone to the hero. Queued skill 409 gets mode
    // 1 on arena01 and mode 0 on field. Skill 403 without a selection pursues a monster that is
    // near, and is used on the hero when there is none.
    const Case cases[] = {
        {105, Target::Monster, false, 101, "field", {at(106, atMonster), at(105, atMonster)}},
        {105, Target::Monster, true, 101, "field", {}, 1},
        {105, Target::None, false, 101, "field", {at(105, atHero)}},
        {503, Target::Monster, false, 101, "field", {at(503, atMonster)}},
        {101, Target::Monster, false, 101, "field", {at(101, atHero)}},
        {406, Target::Monster, true, 101, "field", {}, 2},
        {501, Target::Npc, false, 101, "field", {{501, NpcX, NpcY, NpcId}}},
        {501, Target::Monster, false, 101, "field", {at(501, atHero)}},
        {409, Target::Monster, false, 101, "field", {at(409, atMonster)}},
        {409, Target::Monster, true, 101, "arena01", {}, 1},
        {409, Target::Monster, true, 101, "field", {}, 0},
        {402, Target::Monster, false, 101, "field", {at(402, atHero)}},
        {403, Target::Monster, false, 101, "field", {}, -1, true},
        {102, Target::Monster, false, 100, "field", {at(102, atMonster)}},
        {103, Target::Monster, false, 100, "field", {at(103, atHero)}},
        {102, Target::None, false, 100, "field", {at(102, atHero)}},
        {507, Target::Monster, false, 101, "field", {}, -1, false, true},
        {408, Target::None, false, 101, "field", {}, -1, false, true},
        {403, Target::None, false, 101, "field", {at(403, atHero)}},
        {403, Target::NoneMonsterNear, false, 101, "field", {}, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("skill " + std::to_string(c.skill) + " target " + std::to_string(static_cast<int>(c.target)) +
                     (c.queue ? " queued" : "") + " map " + c.map);
        // A row that waits for a map touch sets Selecting, so the flag is cleared before the next
        // row.
        ResetStatics();
        WorldState::SkillQueueActive = c.queue;
        session->Player.Get()->PlayerClassCode = c.profession;
        auto map = std::make_shared<InterMapInfo>();
        map->MapName = c.map;
        session->MapInfo.Set(map);
        // A fresh registry drops the monsters of earlier rows. Otherwise the row for 403 with no
        // target could find one of them and pursue it. The hero must be attached and added again,
        // since the new registry starts empty.
        WorldState::Registry = std::make_shared<EntityRegistry>();
        hero->AttachRegistry(WorldState::Registry);
        WorldState::Registry->Add(hero.get());
        hero->SelectedTarget = nullptr;
        if (c.target == Target::Monster || c.target == Target::NoneMonsterNear) {
            auto* monster = AddActor(502, MonsterId, MonsterX, MonsterY);
            if (c.target == Target::Monster) hero->SelectedTarget = engine::Ref<DisplayPixesObject>(monster);
        } else if (c.target == Target::Npc) {
            hero->SelectedTarget = engine::Ref<DisplayPixesObject>(AddActor(501, NpcId, NpcX, NpcY));
        }
        Slot(0).SetEntry(c.skill, 1283, 0, 0);
        // Cleared after SetEntry, so that what is compared comes from Activate alone.
        ClearSent();
        Slot(0).Activate();
        EXPECT_EQ(Uses(), c.sent);
        // Mode 0 is a real mode, which is why -1 stands for nothing queued.
        if (c.queuedMode >= 0) {
            EXPECT_EQ(WorldState::AutoSkillId, c.skill);
            EXPECT_EQ(WorldState::QueuedSkillMode, c.queuedMode);
        }
        // In the NoneMonsterNear row the selection was null before Activate, so a target here
        // means that the use itself selected the monster.
        if (c.pursues) {
            EXPECT_EQ(WorldState::AutoSkillId, c.skill);
            EXPECT_TRUE(WorldState::SkillRequested);
            EXPECT_TRUE(hero->SelectedTarget);
        }
        EXPECT_EQ(ShortcutBar::Selecting, c.selects);
        if (c.selects) {
            EXPECT_TRUE(Bar().SelectionMark->activeSelf());
            ClearSent();
            // The seam is tested for being set before it is called. ASSERT ends the test here if
            // no cast is pending, so the next line does not cast without one.
            ASSERT_TRUE(TaskManager::Seams.CastAtPointActive && TaskManager::Seams.CastAtPointActive());
            TaskManager::Seams.CastCurrentSkillAt(3, 4);
            // The touched cell replaces the position, but the target field still carries the
            // hero's id: skill 507 touched at 3, 4 is sent as 507, 3, 4, 1.
            EXPECT_EQ(Uses(), (std::vector<std::array<int32_t, 4>>{{c.skill, 3, 4, HeroId}}));
            EXPECT_FALSE(ShortcutBar::Selecting);
            EXPECT_FALSE(Bar().SelectionMark->activeSelf());
        }
    }
}

TEST_F(UseRulesTest, TheCostCheckRefusesOnlyWhenManaIsShort) {
    // Level 0 with 3 per level adds (3 * 1) / 4 = 0: the cost is the base.
    DefineSkill(402, 10, 3);
    LearnSkill(402, 0);
    Slot(0).SetEntry(402, 1283, 0, 0);
    struct Case {
        int32_t mana;
        int32_t level;
        bool used;
    };
    // Level 3 with 3 per level: 10 + (3 * 4) / 4 = 13.
    const Case cases[] = {{10, 0, true}, {9, 0, false}, {13, 3, true}, {12, 3, false}};
    for (const Case& c : cases) {
        LearnSkill(402, c.level);
        session->Player.Get()->BarBCurrent = c.mana;
        ClearSent();
        // Notices of earlier rows would otherwise be counted again, and the expected count is
        // exactly 0 or 1.
        manager->posted.clear();
        Slot(0).Activate();
        EXPECT_EQ(Uses().size(), c.used ? 1u : 0u) << c.mana << " mana, level " << c.level;
        EXPECT_EQ(Notices(ShortcutBar::ManaNotice), c.used ? 0 : 1);
    }
    // Toggle skills have no cost check.
    DefineSkill(103, 1000, 0);
    // The player still has 12 mana from the last row against a base cost of 1000, so a cost check
    // would refuse this use.
    LearnSkill(103, 0, true);
    Slot(1).SetEntry(103, 1283, 0, 0);
    ClearSent();
    Slot(1).Activate();
    EXPECT_EQ(Uses().size(), 1u);
}

TEST_F(UseRulesTest, PickUpStopsAtAFullBagAndTheRefusedSkillShowsItsNotice) {
    // Fills positions 0 to 47. With the storage record there are 49 records, yet pick-up still
    // starts; the one added later at position 48 is what makes the bag full.
    for (int32_t p = 0; p < 48; ++p) AddBagRecord(p, 2000 + p);
    AddBagRecord(1000, 3000);  // storage does not count
    Slot(2).SetEntry(800, 1283, 0, 0);
    Slot(2).Activate();
    EXPECT_TRUE(TaskManager::PickupActive);
    EXPECT_TRUE(Uses().empty());
    // Cleared by hand, so that the check after the second Activate shows whether that call set it.
    TaskManager::PickupActive = false;
    AddBagRecord(48, 2048);
    Slot(2).Activate();
    EXPECT_FALSE(TaskManager::PickupActive);
    EXPECT_EQ(Notices(ShortcutBar::BagFullNotice), 1);

    // The same skill is tried twice with just this flag changed: at 1 it gives the notice and no
    // request, at 0 it is sent to the hero's own cell.
    hero->StateFlag = 1;
    Slot(3).SetEntry(412, 1283, 0, 0);
    Slot(3).Activate();
    EXPECT_EQ(Notices(ShortcutBar::RefusedNotice), 1);
    EXPECT_TRUE(Uses().empty());
    hero->StateFlag = 0;
    Slot(3).Activate();
    EXPECT_EQ(Uses(), (std::vector<std::array<int32_t, 4>>{{412, HeroX, HeroY, HeroId}}));
}

TEST_F(UseRulesTest, GoodsFallBackToAnotherPlaceAndEmptyTheSlotWhenUsedUp) {
    AddBagRecord(3, 5001);  // the remembered place now holds other goods
    AddBagRecord(10, 5002);
    AddBagRecord(40, 5002);
    // Position 3 is remembered but holds goods 5001, so the use has to look for 5002 elsewhere. It
    // takes place 10 rather than 40 and stores 10 in the slot.
    Slot(9).SetEntry(5002, 1027, 3, 7);
    Slot(9).Activate();
    auto used = SentOf(0x3600);
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0].fields[0], 10);
    EXPECT_EQ(used[0].fields[1], 5002);
    EXPECT_EQ(Slot(9).Position, 10);
    // The remembered place is tried first.
    Slot(9).Position = 40;
    // A fresh search would give 10 again, as in the first use, so 40 shows that the remembered
    // place is preferred while it holds the right goods.
    Slot(9).Activate();
    EXPECT_EQ(SentOf(0x3600).back().fields[0], 40);

    {
        // The block limits the lock to the two removals; it is released before Activate runs.
        auto player = session->Player.Get();
        std::lock_guard lock(player->Monitor());
        player->BagItems.Remove(10);
        player->BagItems.Remove(40);
    }
    ClearSent();
    Slot(9).Activate();
    EXPECT_TRUE(SentOf(0x3600).empty());
    EXPECT_EQ(Slot(9).Entry(), ShortcutEntry{});
    // The emptied slot must also be in the file, so the used-up goods do not come back at the next
    // load.
    EXPECT_EQ(StoredValues(), shortcut_layout::FormatValues(Bar().CurrentEntries()));
}

}  // namespace
}  // namespace shortcuttest
