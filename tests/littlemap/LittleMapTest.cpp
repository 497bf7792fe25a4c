// The corner map: the hero's cell, countdowns, the activity badge, the toggles and its text commands.
#include <fstream>

#include "platform/base/Ticks.h"
#include "platform/engine/Time.h"
#include "platform/native/Device.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/ValueList.h"
#include "protocol/records/InterMapInfo.h"
#include "scene/DisplayPixesObject.h"
#include "tests/littlemap/LittleMapFixture.h"
#include "windows/littlemap/LittleMap.h"

namespace littlemaptest {
namespace {

// Tests the corner map by setting its fields or the shared world state, stepping frames, and
// reading back labels, badges, posted events and sent packets. The fixture builds the layout and
// hands the object to the manager, so server messages queued in a test reach the map the way they
// do in play. Countdowns run on real time, which the tests prove by changing the time scale and
// putting it back. The static countdown and the battery file path outlive a test, so the
// destructor resets them.
class CornerMapTest : public LittleMapTest {
protected:
    CornerMapTest() {
        object = Build("LittleMap");
        map = object->GetComponent<LittleMap>();
        // Set before the first step, so the manager already knows the map when it handles its
        // first frame.
        manager->MinimapObject = object;
        Step();
    }
    ~CornerMapTest() override {
        // CountdownA is static: a value left over would go on counting in the next test's map.
        LittleMap::CountdownA = 0;
        native::SetBatteryCapacityFile("");
    }
    engine::Ref<engine::GameObject> object;
    engine::Ref<LittleMap> map;
};

// CountdownText needs no window, so this is a plain test without the fixture.
TEST(CornerMapText, CountdownLabels) {
    struct Case {
        int32_t seconds;
        const char* text;
    };
    // Minutes are not carried into hours: 3725 s is 62 whole minutes and 5 s, shown as 62:05. The
    // pair 59 and 60 covers the step to a full minute.
    const Case cases[] = {{59, "00:59"}, {60, "01:00"}, {3725, "62:05"}, {0, "00:00"}, {600, "10:00"}};
    for (const Case& c : cases) EXPECT_EQ(LittleMap::CountdownText(c.seconds), c.text) << c.seconds;
}

TEST_F(CornerMapTest, FollowsTheHerosCellAndEmptiesWithoutAHero) {
    map->Show();
    EXPECT_TRUE(map->Panel->activeSelf());
    auto heroObject = engine::GameObject::Create("Hero");
    auto hero = heroObject->AddComponent<DisplayPixesObject>();
    hero->CellX = 10;
    hero->CellY = 8;
    WorldState::Hero = hero;
    // The hero's cell is only written to its fields and the map picks it up by itself while frames
    // pass, so a few frames follow each change.
    Frames(8);
    EXPECT_EQ(map->CoordinateLabel->text(), "10,8");
    EXPECT_TRUE(map->CoordinateFrame->activeSelf());
    hero->CellX = 13;
    Frames(8);
    EXPECT_EQ(map->CoordinateLabel->text(), "13,8");
    EXPECT_EQ(map->ClockLabel->text().size(), 5u) << "hh:mm";
    // Without a hero the label is emptied and its frame hidden, so the last cell does not stay on
    // screen.
    WorldState::Hero = nullptr;
    Frames(8);
    EXPECT_EQ(map->CoordinateLabel->text(), "");
    EXPECT_FALSE(map->CoordinateFrame->activeSelf());
    map->Reset();
    EXPECT_FALSE(map->Panel->activeSelf());
}

TEST_F(CornerMapTest, CountdownsStepTheirColoursAndTheEndOfAReportsOnce) {
    map->Show();
    map->ShowEventIcon = true;
    // A starts at 3 so it runs out within the test, while B at 100 keeps running throughout. State
    // 1 is the counting state that turns to 2 when A reaches zero.
    LittleMap::CountdownA = 3;
    map->CountdownState = 1;
    map->CountdownB = 100;
    engine::Time::SetTimeScale(0);  // real-time pace whatever the scale
    // Two half-second frames make one second: 3 becomes 2 and the colour index moves on to 1.
    Frames(2, 0.5);
    EXPECT_EQ(LittleMap::CountdownA, 2);
    EXPECT_EQ(map->CountdownLabelA->text(), "00:02");
    EXPECT_TRUE(map->CountdownBadgeA->activeSelf());
    EXPECT_TRUE(map->CountdownBadgeB->activeSelf());
    EXPECT_FLOAT_EQ(map->CountdownBadgeB->transform()->localPosition().x,
                    map->EventIcon->transform()->localPosition().x - 130) << "B sits left of A";
    EXPECT_EQ(map->ColourIndexA, 1);
    EXPECT_EQ(map->CountdownLabelA->color(), engine::Color::FromBytes(255, 102, 0)) << "the second countdown colour";
    // Six more seconds, though A needs only two. The other four would bring out a second report if
    // reaching zero did not end the counting.
    Frames(12, 0.5);
    EXPECT_EQ(LittleMap::CountdownA, 0);
    EXPECT_EQ(map->CountdownState, 2);
    EXPECT_EQ(Commands({LittleMap::CountdownCommand, LittleMap::CountdownTail}), 1) << "exactly one report";
    EXPECT_FALSE(map->CountdownBadgeA->activeSelf());
    const int32_t before = map->ColourIndexB;
    // Seven calls go once round the seven colours and end where they began, whatever the start:
    // from 5 the index runs 6, 0, 1, 2, 3, 4, 5.
    for (int i = 0; i < 7; ++i) map->ShowCountdownB();
    EXPECT_EQ(map->ColourIndexB, before) << "the colours wrap after the seventh";
    engine::Time::SetTimeScale(1);

    map->StopCountdown();
    EXPECT_EQ(map->CountdownB, 0);
    EXPECT_EQ(map->CountdownState, 0);
    EXPECT_FALSE(map->ActivityBadge->activeSelf());
}

TEST_F(CornerMapTest, TheBadgeCountsAvailableActivitiesAndRecountsWhenOneIsDue) {
    auto entries = session->GetTimedEntries();
    const int64_t now = base::UtcTicksNow() / base::kTicksPerSecond;
    // An entry is due once its start plus its duration, both in seconds, has passed.
    auto entry = [&](int id, int64_t start, int32_t duration) {
        auto t = std::make_shared<KeyedTable>();
        t->Set(PayloadKey::ReceiveTime, Value::Int64(start));
        t->Set(PayloadKey::TimedValue, Value::Int32(duration));
        entries->Set(Value::Int32(id), Value::Table(t));
    };
    // Entry 1 ran out 50 s ago and counts now. Entry 2 has 10 s left, so it is not counted but
    // sets NextDueSeconds.
    entry(1, now - 100, 50);
    entry(2, now, 10);
    entries->Set(Value::Int32(3), Value::Int32(7));  // not a table: skipped
    manager->MarkerTable.reset();
    map->RefreshActivityCountdowns();
    EXPECT_EQ(map->ActivityCountLabel->text(), "1");
    EXPECT_TRUE(map->ActivityBadge->activeSelf());
    // The tolerance allows for the wall clock moving on between taking now and the refresh.
    EXPECT_NEAR(map->NextDueSeconds, 10, 1.5);
    // Stepped frames do not move the wall clock, so the entry is rewritten to have ended 10 s ago.
    // The map still has to wait out its own 10 s before it recounts.
    entry(2, now - 20, 10);  // due by the time the corner map looks again
    // At a quarter of the speed 12.5 s is only about 3.1 s of game time, so a recount can come
    // only from a timer on real time.
    engine::Time::SetTimeScale(0.25f);
    Frames(10, 0.5);
    EXPECT_EQ(map->ActivityCountLabel->text(), "1") << "not before its time";
    Frames(15, 0.5);  // 12.5 s of real time in all
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(map->ActivityCountLabel->text(), "2") << "the second came due and was counted";

    // With markers: ids of the list are counted, 112 also brings the timed entries.
    manager->MarkerTable = std::make_shared<std::map<int32_t, int32_t>>(std::map<int32_t, int32_t>{{119, 1}, {112, 1}, {5, 1}});
    auto counters = session->GetNamedCounters();
    auto ids = std::make_shared<ValueList>();
    // 119 stands twice and counts twice. 5 has a marker as well, yet adds nothing to the total.
    for (int id : {119, 119, 5, 112, 202, 204}) ids->Add(Value::Int32(id));
    counters->Set(PayloadKey::CounterIds, Value::List(ids));
    // This message makes the map recount; the step lets the manager handle it.
    manager->EnqueueMessage(std::make_shared<MessageEnvelope>(0x1000, EnvelopeData{}));
    Step();
    EXPECT_EQ(map->ActivityCountLabel->text(), std::to_string(2 + 1 + 2)) << "119 twice, 112 once, two due entries";
    EXPECT_TRUE(map->ShowEventIcon) << "202 in the list";
    EXPECT_TRUE(manager->Posted_(5)) << "204 asks for the target action panel";
    // The id goes into the list the counters already hold, so ApplyFeatureFlags finds it without
    // another Set.
    ids->Add(Value::Int32(203));
    map->ApplyFeatureFlags();
    EXPECT_TRUE(map->ShowExtraIcon);
    EXPECT_TRUE(map->ExtraIcon->activeSelf());
}

TEST_F(CornerMapTest, TogglesPostTheirEventsAndTravelGoesByTheMapName) {
    map->Show();
    map->OnToggleClick();
    EXPECT_EQ(map->Expanded, 1);
    EXPECT_TRUE(manager->Posted_(0x1040));
    EXPECT_TRUE(manager->Posted_(2));
    EXPECT_EQ(map->ToggleSprite->spriteName(), LittleMap::ExpandedLook);
    // The arrow turns over several frames, so its angle is read only after the turn has ended.
    Frames(12);
    EXPECT_NEAR(map->ToggleArrow->transform()->localEulerAngles().z, 90, 0.5);
    // Cleared so the checks on 0x1039 and 3 see only what FoldBack posts.
    manager->posted.clear();
    map->FoldBack();
    EXPECT_EQ(map->Expanded, 0);
    EXPECT_TRUE(manager->Posted_(0x1039));
    EXPECT_FALSE(manager->Posted_(3)) << "folding back posts no hide";

    map->OpenFeature();
    EXPECT_TRUE(manager->Posted_(0x1045));
    EXPECT_EQ(Commands({LittleMap::FeatureCommand, LittleMap::FeatureTail}), 1);

    auto info = std::make_shared<InterMapInfo>();
    info->MapName = std::string("old castle yard");
    session->MapInfo.Set(info);
    map->Show();
    map->TravelByMap();
    // The map name picks the destination word of the request: this yard leads to capital.
    EXPECT_EQ(packets.Count(0x3F91, "capital"), 1);
    EXPECT_TRUE(map->Panel->activeSelf()) << "the corner map stays until the map changes";
    info->MapName = std::string("nowhere");
    map->TravelByMap();
    // Counted without a destination, so a request to any place would show up here.
    EXPECT_EQ(packets.Count(0x3F91), 1) << "no request for an unknown map";
}

TEST_F(CornerMapTest, TheServersCountdownAndRetryValuesReachTheCornerMap) {
    // Queues one server command, its code, sub-code and text under the notice keys, and steps a
    // frame so it is handled before the checks.
    auto command = [&](int32_t code, int32_t sub, const char* text) {
        auto table = std::make_shared<KeyedTable>();
        table->Set(PayloadKey::NoticeA, Value::Int32(code));
        table->Set(PayloadKey::NoticeB, Value::Int32(sub));
        table->Set(PayloadKey::Text, Value::Text(text));
        Queue(0x0D00, Value::Table(table));
        Step();
    };
    map->Show();
    command(46, 10, "30?");
    EXPECT_EQ(map->CountdownB, 30);
    Frames(3, 1.0);
    EXPECT_EQ(map->CountdownB, 27);
    EXPECT_EQ(manager->CornerRetry.value, 27) << "the manager sees the corner map's count";
    // A negative number is no countdown: it sets state 3 and raises the retry count.
    command(46, 10, "-1?");
    EXPECT_EQ(map->CountdownState, 3);
    EXPECT_EQ(map->RetryCount, 1);
    command(46, 1, "");
    EXPECT_EQ(map->CountdownB, 0);
    EXPECT_FALSE(map->CountdownBadgeB->activeSelf());
}

TEST_F(CornerMapTest, TheBatteryShowsTheLowLookAtOneFifth) {
    const auto file = folder.path() / "capacity";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // map reads it.
    std::ofstream(file) << "20\n";
    native::SetBatteryCapacityFile(file.string());
    // StopCountdown also refreshes the battery display, so no frames are needed. A capacity of 20
    // is read as 0.2, and that limit itself already gets the low look.
    map->StopCountdown();
    EXPECT_NEAR(map->BatteryLevel, 0.2f, 1e-4);
    EXPECT_EQ(map->BatteryIcon->spriteName(), LittleMap::BatteryLowLook);
    EXPECT_NEAR(map->BatteryBar->value(), 0.2f, 1e-4);
}

}  // namespace
}  // namespace littlemaptest
