// Automatic play over frames against the local peer: the skill steps' pacing by skill group, queued
// skills at the target or the hero, the item rule's pacing and its threshold, pick-ups that move from
// item to item and end with one area pick-up, a full bag, the leash, and the scene's escape with one item.
#include <algorithm>
#include <cmath>

#include "platform/engine/PlayerPrefs.h"
#include "protocol/KeyedTable.h"
#include "protocol/Value.h"
#include "scene/SceneEventKeys.h"
#include "tests/autoplay/PeerFightFixture.h"
#include "windows/autoplay/AutoPlayTexts.h"

namespace autoplaytest {
namespace {

// Runs both cases in one session, so the request counts add up and each case looks only at what
// came after its own starting count. The expected gap depends on the skill: 0.3 s for the basic
// attack, 0.6 s for 408.
TEST_F(PeerFightTest, SkillStepsArePacedByTheSkillsGroup) {
    struct Case {
        bool reset;  // the default skill reset by name (408), else none chosen (the basic attack)
        int32_t skill;
        double interval;
    } cases[] = {{false, 100, 0.3}, {true, 408, 0.6}};
    AddObject(500, 502, 11, 10);  // a monster next to the hero
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        const size_t before = SentTimes(0x3250).size();
        if (c.reset) panel->SendMessage("ResetDefaultSkill");
        panel->OnToggleClick();  // mode 1 half a second later
        // Still short of the half-second delay, so the mode must be 0 here and 1 after the longer
        // run.
        Run(0.4);
        EXPECT_EQ(WorldState::AutoPlayMode, 0);
        Run(4.0);
        ASSERT_EQ(WorldState::AutoPlayMode, 1);
        EXPECT_TRUE(WorldState::SkillQueueActive) << "shortcut skills wait for the skill step";
        std::vector<double> times = SentTimes(0x3250);
        times.erase(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(before));
        // About 3.9 s of fighting are left after the delay. Counting only 3.0 s of them leaves
        // room for the warm-up: at least 10 requests at 0.3 s, 5 at 0.6 s.
        ASSERT_GE(times.size(), static_cast<size_t>(3.0 / c.interval));
        for (size_t i = 1; i < times.size(); ++i) {
            // Steps happen only on frames, so a gap may run over by one frame but never fall
            // short: 0.3 to 0.35 s for the basic attack. The extra 1e-3 absorbs rounding.
            EXPECT_GE(times[i] - times[i - 1], c.interval - 1e-3) << i;
            EXPECT_LE(times[i] - times[i - 1], c.interval + Frame + 1e-3) << i;
        }
        // Waits for the peer to catch up before its records are read; the count includes the
        // earlier case.
        ASSERT_EQ(AtPeer(0x3250), before + times.size());
        const auto fields = peer->RequestNumbers(0x3250, 4);
        for (size_t i = before; i < fields.size(); ++i) {
            // The fields are skill, x, y and target id, so index 3 must name the monster.
            EXPECT_EQ(fields[i][0], c.skill);
            EXPECT_EQ(fields[i][3], 500);
        }
        panel->OnToggleClick();  // look B: mode 1 ends
        EXPECT_EQ(WorldState::AutoPlayMode, 0);
        // Longer than the start delay, so a start still pending from the click would show up here.
        Run(1.0);
        EXPECT_EQ(WorldState::AutoPlayMode, 0);
        EXPECT_EQ(SentTimes(0x3250).size(), before + times.size()) << "no attack once it ended";
    }
}

TEST_F(PeerFightTest, TheLowHealthRuleHoldsAtExactlyAQuarterAndWaitsItsPause) {
    OnlyRule(AutoPlayPanel::RuleHpLow);
    AddGoods(11004, 4, "Red Draught");
    AddItem(3, 11004);
    SetPool(26, 100, 100, 100);
    Run(3.0);
    EXPECT_TRUE(SentTimes(0x3600).empty()) << "one point above a quarter";
    SetPool(25, 100, 100, 100);
    // The test never raises the pool again, so the rule keeps holding. One cycle takes at most 2.3
    // s, the pause, a 0.2 s check and two frames, so three uses fit well into 6.5 s.
    Run(6.5);
    const std::vector<double> times = SentTimes(0x3600);
    ASSERT_GE(times.size(), 3u);
    for (size_t i = 1; i < times.size(); ++i) {
        // Strictly greater, because a check at exactly the pause is still held back.
        EXPECT_GT(times[i] - times[i - 1], 2.0) << "the pause";
        EXPECT_LE(times[i] - times[i - 1], 2.0 + 0.2 + 2 * Frame) << "the next check after the pause";
    }
    EXPECT_EQ(AtPeer(0x3600), times.size());
    for (const auto& fields : peer->RequestNumbers(0x3600, 2)) EXPECT_EQ(fields, (std::vector<int64_t>{3, 11004}));
}

TEST_F(PeerFightTest, PickupsMoveFromItemToItemAndTheLastEndsInOneAreaPickup) {
    AddObject(9001, 503, 12, 10, 19000);
    AddObject(9002, 503, 14, 10, 19007);
    // Closer to the hero than 9001, so choosing 9001 shows that an item owned by somebody else is
    // passed over in spite of its distance.
    AddObject(9003, 503, 11, 11, 19000, 77);  // another player's
    panel->OnToggleClick();
    Run(1.2);
    ASSERT_EQ(WorldState::AutoPlayMode, 1);
    EXPECT_EQ(WorldState::SelectedId, 9001) << "the nearest free item";
    EXPECT_EQ(WorldState::PickupWait, 1);
    EXPECT_EQ(hero->GoalX, 12);
    EXPECT_EQ(hero->GoalY, 10);

    // The scene controller's arrival at the first item; the server has not taken it yet.
    hero->ClearMoveTarget();
    // No scene controller runs in this fixture, so the test writes the arrival itself: the goal
    // cleared, the hero on the item's cell, and the reached id.
    hero->SetCell(12, 10);
    WorldState::ReachedObjectId = 9001;
    // Object 9001 is still on the map during this run, yet the walk has to go on to 9002 instead
    // of choosing the reached item again.
    Run(3.2);
    EXPECT_EQ(WorldState::SelectedId, 9002) << "on to the other item";
    EXPECT_EQ(hero->GoalX, 14);
    // No area request may go out while there is another item to walk to.
    EXPECT_EQ(AtPeer(0x3FE6), 0u);
    RemoveObject(9001);

    hero->ClearMoveTarget();
    hero->SetCell(14, 10);
    WorldState::ReachedObjectId = 9002;
    Run(3.2);
    EXPECT_EQ(SentTimes(0x3FE6).size(), 0u) << "a second after the walk ends";
    Run(1.0);
    // Runs on after the request is due, so that a repeated area pick-up would be counted as well.
    Run(2.0);
    ASSERT_EQ(AtPeer(0x3FE6), 1u);
    // The area request carries the hero's cell, here that of the last item.
    EXPECT_EQ(peer->RequestNumbers(0x3FE6, 2)[0], (std::vector<int64_t>{14, 10}));
    EXPECT_EQ(WorldState::ReachedObjectId, 0u);
}

// The anchor is the cell where mode 1 began, here (10, 10), and it does not move with the hero. An
// offset of 18 on an axis is allowed, while 19 in either direction turns the hero back.
TEST_F(PeerFightTest, TheLeashPullsBackFromNineteenCells) {
    struct Case {
        int32_t dx, dy;
        bool back;
    } cases[] = {{18, 0, false}, {19, 0, true}, {0, -18, false}, {0, -19, true}, {-19, 5, true}};
    panel->OnToggleClick();
    Run(1.0);
    ASSERT_EQ(WorldState::AutoPlayMode, 1);
    EXPECT_EQ(WorldState::AutoPanelPoint.x, 10.0f);
    EXPECT_EQ(WorldState::AutoPanelPoint.y, 10.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        hero->ClearMoveTarget();
        hero->SetCell(10 + c.dx, 20 + c.dy - 10);
        // Set before the single Step, so that one frame is enough to decide the case.
        WorldState::AttackReady = true;
        Step(Frame);
        EXPECT_EQ(WorldState::AutoFlagB, c.back);
        if (c.back) {
            EXPECT_EQ(hero->GoalX, 10);
            EXPECT_EQ(hero->GoalY, 10);
            // Back at the anchor, the leash lets go and fighting goes on.
            hero->ClearMoveTarget();
            hero->SetCell(10, 10);
            // AutoFlagB stays set until the hero is back at the anchor; this step clears it, so
            // the next case starts without a pull-back under way.
            Step(Frame);
            EXPECT_FALSE(WorldState::AutoFlagB);
        } else {
            // A goal of -1 means no walk was ordered since ClearMoveTarget.
            EXPECT_EQ(hero->GoalX, -1);
        }
    }
}

TEST_F(PeerFightTest, TheEscapeUsesOneItemPerCallAndFightingResumes) {
    // Connects the panel to the scene's hook for automatic item use; the fixture's destructor
    // takes the hook away again.
    AutoPlayPanel::ServeSceneEscape(panel);
    panel->Rules[AutoPlayPanel::RuleEscape] = 1;
    std::vector<std::string> texts;
    // SaveSettings expects one text per entry of PairValues, in that order. Feeding back the
    // current values stores the escape rule without changing the numbers.
    for (int32_t* value : panel->PairValues()) texts.push_back(std::to_string(*value));
    panel->SaveSettings(texts);
    ASSERT_EQ(engine::PlayerPrefs::GetInt(scene_events::AutoUseItemsKey), 1);
    AddGoods(AutoPlayPanel::EscapeSubtypeSecond, 3, "Flare");
    AddItem(2, AutoPlayPanel::EscapeSubtypeSecond);
    AddItem(5, AutoPlayPanel::EscapeSubtypeSecond);
    // Kind 501 is another player and 502 a monster; the attacker in the hit below is this player.
    AddObject(700, 501, 12, 10);
    panel->OnToggleClick();
    Run(1.0);
    ASSERT_EQ(WorldState::AutoPlayMode, 1);

    KeyedTable hit;
    hit.Set(scene_keys::HitTarget, Value::UInt32(HeroId));
    hit.Set(scene_keys::HitAttacker, Value::UInt32(700));
    hit.Set(scene_keys::HitNewHealth, Value::Int32(40));
    // The record is brought to the same 40 points the event reports, so the two agree when the
    // handler runs.
    SetPool(40, 100, 100, 100);
    scene_events::OnEntityHit(hit);
    EXPECT_EQ(WorldState::AutoPlayMode, 0);
    // The pause is bracketed: still 0 after 1.2 s, and mode 1 again by 1.7 s.
    Run(1.2);
    EXPECT_EQ(WorldState::AutoPlayMode, 0);
    Run(0.5);
    EXPECT_EQ(WorldState::AutoPlayMode, 1) << "paused, then resumed";
    ASSERT_EQ(AtPeer(0x3600), 1u) << "one item, though the bag holds two";
    EXPECT_EQ(peer->RequestNumbers(0x3600, 2)[0], (std::vector<int64_t>{2, AutoPlayPanel::EscapeSubtypeSecond}));
}

// The bag counts as full at 49 used slots; at 48 the ordinary item is still taken. A full bag
// leaves only listed goods, and with the special rule off as well nothing remains to walk to.
TEST_F(PeerFightTest, AFullBagTakesOnlyTheListedGoodsAndRulesChooseTheRest) {
    struct Case {
        int usedSlots;
        int offRule;  // -1: all pick-up rules on
        uint32_t walkedTo;  // 0: none
    } cases[] = {{0, -1, 9101}, {49, -1, 9102}, {48, -1, 9101}, {0, AutoPlayPanel::RulePickupItems, 9102},
                 {49, AutoPlayPanel::RulePickupSpecial, 0}};
    // The three items lie 1, 5 and 9 cells from the hero, so the nearest permitted one wins and
    // the last is out of reach in each case.
    AddObject(9101, 503, 11, 10, 20001);  // an ordinary item next to the hero
    AddObject(9102, 503, 15, 10, 19000);  // a listed goods farther away
    AddObject(9103, 503, 19, 10, 19007);  // beyond eight cells
    panel->OnToggleClick();
    Run(1.5);  // mode 1 after 0.5 s, then the warm-up
    ASSERT_EQ(WorldState::AutoPlayMode, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.usedSlots << " slots, rule " << c.offRule << " off");
        {
            // The block ends the lock before AddItem is called below.
            std::lock_guard lock(Player()->Monitor());
            Player()->BagItems.Clear();
        }
        for (int i = 0; i < c.usedSlots; ++i) AddItem(i, 20001);
        for (int32_t& rule : panel->Rules) rule = 1;
        if (c.offRule >= 0) panel->Rules[static_cast<size_t>(c.offRule)] = 0;
        // Drops the walk, goal and selection of the case before, so the single Step chooses afresh
        // from the new bag and rules.
        panel->EndPickupWalk();
        hero->ClearMoveTarget();
        WorldState::SelectedId = 0;
        WorldState::AttackReady = true;
        Step(Frame);
        EXPECT_EQ(static_cast<uint32_t>(WorldState::SelectedId), c.walkedTo);
        EXPECT_EQ(WorldState::PickupWait, c.walkedTo ? 1 : 0);
    }
}

// Mode 2 sends the queued skill to the hero's own cell and id, mode 1 to the selected target's.
// Either way the target must exist, even for a skill aimed at the hero.
TEST_F(PeerFightTest, AQueuedSkillGoesToTheTargetOrTheHeroOnlyWhileATargetIsSelected) {
    AddObject(500, 502, 11, 10);
    panel->OnToggleClick();
    Run(1.5);  // mode 1 after 0.5 s, then the warm-up
    ASSERT_TRUE(WorldState::AutoFlagC);
    const size_t before = SentTimes(0x3250).size();
    WorldState::AutoSkillId = 103;
    WorldState::QueuedSkillMode = 2;
    WorldState::AutoFlagA = true;  // at once
    // Each queued skill is sent in the very frame that finds it with AutoFlagA set, so two frames
    // make exactly two requests.
    Step(Frame);
    WorldState::AutoSkillId = 104;
    WorldState::QueuedSkillMode = 1;
    WorldState::AutoFlagA = true;
    Step(Frame);
    // Both the id and the mode are cleared after sending; otherwise the same skill would go out
    // again.
    EXPECT_EQ(WorldState::AutoSkillId, 0);
    EXPECT_EQ(WorldState::QueuedSkillMode, 0);
    ASSERT_EQ(AtPeer(0x3250), before + 2);
    const auto fields = peer->RequestNumbers(0x3250, 4);
    EXPECT_EQ(fields[before], (std::vector<int64_t>{103, 10, 10, HeroId}));
    EXPECT_EQ(fields[before + 1], (std::vector<int64_t>{104, 11, 10, 500}));

    // Without a selected target the queued skill is dropped.
    hero->SelectedTarget = nullptr;
    // Set again by hand, so that the missing target is the one difference from the first queued
    // skill.
    WorldState::AutoFlagC = true;
    WorldState::AutoSkillId = 103;
    WorldState::QueuedSkillMode = 2;
    WorldState::AutoFlagA = true;
    Step(Frame);
    // A dropped skill is cleared as well, so it cannot fire later when a new target is selected.
    EXPECT_EQ(WorldState::AutoSkillId, 0);
    EXPECT_EQ(SentTimes(0x3250).size(), before + 2);
}

}  // namespace
}  // namespace autoplaytest
