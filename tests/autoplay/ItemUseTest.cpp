// The item rules and the escape item: thresholds, pauses, fallbacks, stand-in goods, zones and maps.
#include <utility>
#include <vector>

#include "core/map/WorldState.h"
#include "scene/DisplayPixesObject.h"
#include "tests/autoplay/AutoPlayFixture.h"

namespace autoplaytest {
namespace {

using UseList = std::vector<std::pair<int32_t, int32_t>>;

// The limit is inclusive and needs no round numbers: a quarter of 13 is 3.25, so 3 of 13 is low
// and 4 of 13 is not. A pool of 0 of 0 counts as low too.
TEST_F(AutoPlayTest, LowHealthRuleHoldsAtExactlyAQuarter) {
    OnlyRule(AutoPlayPanel::RuleHpLow);
    AddGoods(11004, 4, "Red Draught");
    AddItem(3, 11004);
    struct Case {
        int32_t current, maximum;
        bool used;
    } cases[] = {{25, 100, true}, {26, 100, false}, {250, 1000, true}, {251, 1000, false}, {0, 0, true}, {3, 13, true}, {4, 13, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << "/" << c.maximum);
        ClearSent();
        // NowMs stands still here, so without this reset the use in one case would hold back the
        // next case through the pause.
        panel->HpLowLastUse = 0;
        SetHealth(c.current, c.maximum);
        panel->RunConsumableRules();
        EXPECT_EQ(Uses().size(), c.used ? 1u : 0u);
    }
}

// Uses goods type 8 where the threshold test uses type 4; the low-health rule accepts both. The
// pause ends only when more than 2000 ms have passed: 102000 - 100000 is held, 102001 - 100000 is
// not.
TEST_F(AutoPlayTest, PauseHoldsBackASecondUse) {
    OnlyRule(AutoPlayPanel::RuleHpLow);
    AddGoods(11004, 8, "Red Draught");
    AddItem(3, 11004);
    SetHealth(10, 100);
    panel->RunConsumableRules();
    EXPECT_EQ(Uses(), (UseList{{3, 11004}}));
    EXPECT_EQ(panel->HpLowLastUse, 100000);
    panel->NowMs = 102000;  // exactly the pause: still held
    panel->RunConsumableRules();
    EXPECT_EQ(Uses().size(), 1u);
    // A check that is held back must leave the last use alone. If it moved the time forward,
    // frequent checks would extend the pause without end.
    EXPECT_EQ(panel->HpLowLastUse, 100000);
    panel->NowMs = 102001;
    panel->RunConsumableRules();
    EXPECT_EQ(Uses().size(), 2u);
}

TEST_F(AutoPlayTest, LowHealthFallsBackToListedItems) {
    OnlyRule(AutoPlayPanel::RuleHpLow);
    panel->HpItemNames = "Herb Tea";
    panel->HpItemNamesFallback = "Field Ration";
    AddGoods(11001, 1, "Field Ration");
    // Lies in an earlier bag position than the ration but stands on neither list, so the result
    // shows that the name decides and not the position.
    AddGoods(11002, 1, "Plain Water");
    AddItem(1, 11002);
    AddItem(2, 11001);
    SetHealth(20, 100);
    panel->RunConsumableRules();
    EXPECT_EQ(Uses(), (UseList{{2, 11001}}));

    // As rule C itself, the fallback list does not count.
    ClearSent();
    OnlyRule(AutoPlayPanel::RuleHpHigh);
    // Clears the last use, so that a recent one is not what keeps the list empty.
    panel->HpHighLastUse = 0;
    panel->RunConsumableRules();
    EXPECT_TRUE(Uses().empty());
}

// Runs on the panel's default rules. One call may send a health item and a mana item, health
// first, and a rule that finds nothing does not stop those after it.
TEST_F(AutoPlayTest, ManaRulesAndHealthRulesRunIndependently) {
    AddGoods(11010, 7, "Small Healing Potion");
    AddGoods(11011, 5, "Blue Draught");
    AddItem(4, 11010);
    AddItem(5, 11011);
    SetHealth(60, 100);  // rule C only
    SetMana(20, 100);    // rules E and D; E finds no listed item
    panel->RunConsumableRules();
    EXPECT_EQ(Uses(), (UseList{{4, 11010}, {5, 11011}}));
}

TEST_F(AutoPlayTest, StandInGoodsResolveToTheirTarget) {
    OnlyRule(AutoPlayPanel::RuleHpLow);
    AddGoods(11020, 9, "Gift Box", 11021);
    AddGoods(11021, 4, "Red Draught");
    AddGoods(11022, 9, "Lost Box", 99999);  // its target is unknown: keeps its own type
    AddItem(0, 11022);
    AddItem(6, 11020);
    SetHealth(10, 100);
    panel->RunConsumableRules();
    // The type comes from the target 11021, but the request names 11020, the goods that really
    // lies in the bag.
    EXPECT_EQ(Uses(), (UseList{{6, 11020}}));
}

TEST_F(AutoPlayTest, EmergencyItemWaitsOutsideZones) {
    OnlyRule(AutoPlayPanel::RuleEmergency);
    AddGoods(AutoPlayPanel::EmergencySubtype, 3, "Elixir");
    AddItem(7, AutoPlayPanel::EmergencySubtype);
    session->GetPlayer()->CellX = 10;
    session->GetPlayer()->CellY = 10;
    // The range is inclusive: from cell 10 to the centre at 12 is 2, which is inside; from cell 9
    // it is 3, which is outside. The item is kept inside the zone and used as soon as the player
    // leaves it.
    AddZone(12, 10, 2);
    SetHealth(5, 100);
    panel->RunConsumableRules();
    EXPECT_TRUE(Uses().empty());
    session->GetPlayer()->CellX = 9;
    panel->RunConsumableRules();
    EXPECT_EQ(Uses(), (UseList{{7, AutoPlayPanel::EmergencySubtype}}));
    SetHealth(6, 100);
    panel->RunConsumableRules();
    EXPECT_EQ(Uses().size(), 1u);
}

TEST_F(AutoPlayTest, RulesRestWithoutMapOrOnExcludedMaps) {
    AddGoods(11004, 8, "Red Draught");
    AddGoods(AutoPlayPanel::EmergencySubtype, 3, "Elixir");
    AddItem(3, 11004);
    AddItem(4, AutoPlayPanel::EmergencySubtype);
    // Switched on explicitly, so that on the second map it is the map's name that keeps the
    // emergency item back at 1 of 100 health.
    panel->Rules[AutoPlayPanel::RuleEmergency] = 1;
    SetHealth(1, 100);
    map->MapName = "Arena of Dawn";
    panel->RunConsumableRules();
    EXPECT_TRUE(Uses().empty());
    map->MapName = "Siege Field";  // no emergency item, the other rules run
    panel->RunConsumableRules();
    EXPECT_EQ(Uses(), (UseList{{3, 11004}}));
    session->MapInfo.Set(nullptr);
    // Moves ten seconds on, past the pause of the use just made, so the silence that follows comes
    // from the missing map.
    panel->NowMs += 10000;
    panel->RunConsumableRules();
    panel->AutoUseItems(false);
    EXPECT_EQ(Uses().size(), 1u);
    // Without a session both calls must return quietly. Uses still works, since it reads the
    // fixture's own list.
    GameGlobals::Session.Set(nullptr);
    panel->RunConsumableRules();
    panel->AutoUseItems(false);
    EXPECT_EQ(Uses().size(), 1u);
    GameGlobals::Session.Set(session);
}

// Choice goes by goods and not by bag position: the first-choice item at 8 wins over the second
// choice at 2, and the rope at 1 is no escape item at all.
TEST_F(AutoPlayTest, EscapePrefersTheFirstChoiceAndUsesOneItemPerCall) {
    AddGoods(AutoPlayPanel::EscapeSubtypeSecond, 3, "Flare");
    AddGoods(AutoPlayPanel::EscapeSubtypeA, 3, "Return Scroll");
    AddGoods(12000, 3, "Rope");
    AddItem(1, 12000);
    AddItem(2, AutoPlayPanel::EscapeSubtypeSecond);
    AddItem(8, AutoPlayPanel::EscapeSubtypeA);
    AddItem(9, 13000);  // no definition: skipped
    panel->AutoUseItems(false);
    EXPECT_EQ(Uses(), (UseList{{8, AutoPlayPanel::EscapeSubtypeA}}));

    ClearSent();
    {
        auto player = session->GetPlayer();
        // The player pointer is declared before the lock, so the monitor is released while its
        // owner is still alive.
        std::lock_guard lock(player->Monitor());
        player->BagItems.Remove(8);
    }
    // The clock has not moved since the first call, so an escape item is not held back by the one
    // before it.
    panel->AutoUseItems(false);
    EXPECT_EQ(Uses(), (UseList{{2, AutoPlayPanel::EscapeSubtypeSecond}}));

    ClearSent();
    // A range of 0 covers just the player's own cell. The flare is still in the bag, so the zone
    // alone prevents its use.
    AddZone(session->GetPlayer()->CellX, session->GetPlayer()->CellY, 0);
    panel->AutoUseItems(false);
    EXPECT_TRUE(Uses().empty());
}

}  // namespace
}  // namespace autoplaytest

namespace autoplaytest {
namespace {

TEST_F(AutoPlayTest, FramesRunTheRulesEveryFifthOfASecondWhileTheHeroLives) {
    OnlyRule(AutoPlayPanel::RuleHpLow);
    AddGoods(11004, 8, "Red Draught");
    AddItem(3, 11004);
    SetHealth(10, 100);
    Step();  // start: the stored settings (a 2 s pause) and the default rules
    // Chosen again because the first Step loaded the stored settings over the earlier choice.
    OnlyRule(AutoPlayPanel::RuleHpLow);
    // With no pause, the number of uses equals the number of checks that ran.
    panel->HpLowPause = 0;
    Frames(60);  // no hero: nothing
    EXPECT_TRUE(Uses().empty());
    auto hero = engine::GameObject::Create("Hero")->AddComponent<DisplayPixesObject>();
    WorldState::Hero = hero;
    Frames(60, 0.05);  // 3 s of frames: a check on every fifth frame
    // 60 frames with a check on every fifth give 12 uses; the bounds allow for where the first
    // check falls.
    EXPECT_GE(Uses().size(), 10u);
    EXPECT_LE(Uses().size(), 13u);
    ClearSent();
    // Zero is below a quarter as well, so the threshold would hold; the empty result shows that a
    // dead hero gets no checks.
    SetHealth(0, 100);
    Frames(30, 0.05);
    EXPECT_TRUE(Uses().empty());
    // The fixture's destructor clears only the session, so the static hero has to be cleared here.
    WorldState::Hero = nullptr;
}

}  // namespace
}  // namespace autoplaytest
