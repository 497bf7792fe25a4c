// Actors on the map: cells and pixels, stepping over ticks, the request queue, the body's frames and
// mirroring, the health bar and floating numbers.
#include <gtest/gtest.h>

#include <string>

#include "core/GameGlobals.h"
#include "platform/base/Timer.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterMapInfo.h"
#include "platform/engine/Quaternion.h"
#include "platform/sprite2d/tk2dBaseSprite.h"
#include "platform/sprite2d/tk2dSpriteCollection.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "scene/FloatingText.h"
#include "tests/scene/SceneFixture.h"

namespace scenetest {
namespace {

using engine::Vector3;

// Compares each component by itself, so a failure names the axis that is off.
void ExpectVector(Vector3 actual, Vector3 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

// Sheets are filed by name before a test makes its actor. A name is built from layer, figure id
// and action, and the numbers in braces say how many steps each frame is held: {6, 6} is two
// frames over 12 steps, {3, 3, 3, 3} four frames over 12. Tests use body 7 unless they need other
// offsets or a missing sheet.
class ActorTest : public SceneTest {
protected:
    ActorTest() {
        // Body 7: idle, walk (12 steps), monster walk, attack, death.
        AddSheet("1/7/0", {6, 6});
        AddSheet("1/7/10", {3, 3, 3, 3});
        AddSheet("1/7/1", {3, 3, 3, 3});
        AddSheet("1/7/4", {2, 2});
        AddSheet("1/7/7", {2, 2});
    }
    // Ticks the actor through its own schedule, one interval at a time.
    void Ticks(ActorObject& actor, int count) {
        for (int i = 0; i < count; ++i) {
            clock += actor.TickInterval;
            ASSERT_TRUE(actor.StepIfDue(clock));
        }
    }
    // Game time in milliseconds, moved by the tests themselves, so no test depends on real time.
    int32_t clock = 1000;
};

TEST_F(ActorTest, CellToPixelsAndLocalPosition) {
    auto actor = MakeActor(501, 7, 0, 0);
    // A cell is 48 pixels wide and 32 high: 3 * 48 = 144 and 5 * 32 = 160. The local position
    // turns y downwards and takes its depth from the row, -160 / 100 = -1.6, so figures on
    // different rows lie at different depths.
    actor->SetCell(3, 5);
    EXPECT_EQ(actor->PixelX, 144);
    EXPECT_EQ(actor->PixelY, 160);
    ExpectVector(actor->transform()->localPosition(), {144, -160, -1.6f});
}

TEST_F(ActorTest, AStepMovesByIntegerPixelsAndTheCellChangesOnTheLastTick) {
    auto actor = MakeActor(501, 7, 2, 3);
    // The arguments are the direction and the target cell. From cell 2 to cell 3 is 48 pixels,
    // which 12 ticks divide into 4 pixels each, starting from 2 * 48 = 96.
    actor->QueueStep(2, 3, 3);
    EXPECT_EQ(actor->ActionState, ActorObject::Stepping);
    EXPECT_EQ(actor->TickInterval, 40);
    EXPECT_EQ(actor->Body.GetAction(), ActorObject::WalkAnimation);
    std::vector<int32_t> xs;
    // Makes the first tick due at once. From there the clock and the schedule both move by 40 ms,
    // so each call in the loop is exactly due.
    actor->NextTickTime = clock;
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(actor->StepIfDue(clock));
        clock += 40;
        xs.push_back(actor->PixelX);
        // Until the last tick CellX stays on the cell being left, while GetCellX already answers
        // the one being entered. Code that needs a figure's cell has to choose between the two.
        if (i < 11) {
            EXPECT_EQ(actor->CellX, 2);
            EXPECT_EQ(actor->GetCellX(), 3);  // the cell being entered
        }
    }
    EXPECT_EQ(xs, (std::vector<int32_t>{100, 104, 108, 112, 116, 120, 124, 128, 132, 136, 140, 144}));
    EXPECT_EQ(actor->CellX, 3);
    // A value of -1 means that no step is under way.
    EXPECT_EQ(actor->StepTicksLeft, -1);
    EXPECT_EQ(clock - 1000, 480);  // twelve ticks of 40 ms
}

TEST_F(ActorTest, StepLengthsByKindRidingAndSpeedBonus) {
    struct Case {
        const char* what;
        int32_t kind;
        bool mounted;
        bool run;
        int32_t bonus;
        int32_t ticks;
        int32_t milliseconds;
        int32_t forbidden = 0;  // the map's riding ban
    };
    // Riding shortens a step by using fewer ticks, 8 * 40 = 320. The bonus keeps the 12 ticks and
    // shortens the interval instead: 360 / 12 = 30 ms. The run takes 16 ticks but covers three
    // cells, from 2 to 5. A mounted figure on a map with the ban gets the walk's 12 ticks.
    const Case cases[] = {
        {"walk", 501, false, false, 0, 12, 480},    {"riding", 501, true, false, 0, 8, 320},
        {"run", 501, false, true, 0, 16, 640},      {"monster", 502, false, false, 0, 12, 480},
        {"bonus 10", 501, false, false, 10, 12, 360}, {"mounted on a map without riding", 501, true, false, 0, 12, 480, 1},
    };
    // The riding check asks the current map whether riding is allowed.
    base::ManualTimerService timers;
    auto session = std::make_shared<GameSession>(&timers, ScrambleKeys::Defaults());
    GameGlobals::Session.Set(session);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to be set before the step is queued, since the step's length is fixed at that point.
        session->MapInfo.Get()->ValueC = c.forbidden;
        auto actor = MakeActor(c.kind, 7, 2, 3);
        // The status number is the sprite layer: 3 is the mount, and 9 is the mount's id.
        if (c.mounted) actor->SetStatus(3, 9);
        actor->HasSpeedBonus = c.bonus > 0;
        actor->SpeedBonus = c.bonus;
        if (c.run) {
            actor->QueueRunStep(2, 5, 3);
        } else {
            actor->QueueStep(2, 3, 3);
        }
        EXPECT_EQ(actor->StepTicksTotal, c.ticks);
        EXPECT_EQ(actor->StepTicksTotal * actor->TickInterval, c.milliseconds);
    }
    // The session holds a pointer to the timers on this stack, so the global must let go of it
    // before the test returns.
    GameGlobals::Session.Set(nullptr);
}

TEST_F(ActorTest, TickScheduleCatchesUpOneStepACall) {
    auto actor = MakeActor(502, 7, 0, 0);
    // AdvanceTimer answers a time and runs no step. A fresh actor gets the given time itself. One
    // that is late gets the first tick after now on its own grid: 1000, 1048, 1096, 1144 for now =
    // 1100.
    EXPECT_EQ(actor->AdvanceTimer(1000), 1000);
    actor->NextTickTime = 1000;
    actor->TickInterval = 48;
    EXPECT_EQ(actor->AdvanceTimer(1100), 1144);

    actor->NextTickTime = 1000;
    EXPECT_TRUE(actor->StepIfDue(1200));
    // StepIfDue adds one interval to the old due time, not to now, so no ticks are lost: 1000 + 48
    // = 1048 although the clock says 1200.
    EXPECT_EQ(actor->NextTickTime, 1048);
    EXPECT_TRUE(actor->StepIfDue(1200));  // still late: one more step, not all at once
    EXPECT_EQ(actor->NextTickTime, 1096);
    actor->NextTickTime = 1300;
    EXPECT_FALSE(actor->StepIfDue(1200));
}

// Requests wait in two places: CurrentRequest holds the next one to run and PendingRequests those
// behind it. When a step ends, CurrentRequest starts and the first pending request moves up into
// its place.
TEST_F(ActorTest, ASecondQueuedStepWaitsForTheFirstToEnd) {
    auto actor = MakeActor(501, 7, 2, 3);
    actor->NextTickTime = clock;
    actor->QueueStep(2, 3, 3);
    actor->QueueStep(2, 4, 3);
    actor->QueueStep(2, 5, 3);
    // The first runs; the second waits in the free slot, the third behind it.
    EXPECT_EQ(actor->StepTargetX, 3);
    EXPECT_EQ(actor->CurrentRequest.RequestKind, ActionRequest::StepKind);
    EXPECT_EQ(actor->CurrentRequest.X, 4);
    ASSERT_EQ(actor->PendingRequests.size(), 1u);
    // Eleven of the twelve ticks: the waiting request must not replace the target of the running
    // step.
    for (int i = 0; i < 11; ++i) {
        actor->StepIfDue(clock);
        clock += 40;
        EXPECT_EQ(actor->StepTargetX, 3) << "tick " << i + 1;
    }
    actor->StepIfDue(clock);  // the twelfth: the walk's sequence ends and the next request starts
    EXPECT_EQ(actor->CellX, 3);
    EXPECT_EQ(actor->StepTargetX, 4);
    // The new step has been started but not yet ticked, so its full 12 ticks remain.
    EXPECT_EQ(actor->StepTicksLeft, 12);
    EXPECT_EQ(actor->CurrentRequest.X, 5);
    EXPECT_TRUE(actor->PendingRequests.empty());
}

TEST_F(ActorTest, StartingAStepWhileSteppingSnapsToTheOldTarget) {
    auto actor = MakeActor(501, 7, 2, 3);
    // StartStep bypasses the queue, so nothing holds the second step back while the first is
    // running.
    actor->StartStep(12, 3, 3);
    actor->Step();
    actor->StartStep(12, 4, 3);
    // One tick had brought the figure only to pixel 100. Starting anew first finishes the old
    // step, to cell 3 and pixel 3 * 48 = 144, so the next step begins on a cell boundary and no
    // pixel offset is carried along.
    EXPECT_EQ(actor->CellX, 3);
    EXPECT_EQ(actor->PixelX, 144);
    EXPECT_EQ(actor->StepTargetX, 4);
}

TEST_F(ActorTest, ATurnRequestTurnsAtOnceAndTheDeadIgnoreRequests) {
    auto actor = MakeActor(501, 7, 2, 3);
    // Facing needs no ticks, so an idle actor takes the new direction inside the call and stays
    // idle.
    actor->QueueFace(5);
    EXPECT_EQ(actor->Body.GetDirection(), 5);
    EXPECT_EQ(actor->ActionState, ActorObject::Idle);

    actor->QueueDeath();
    EXPECT_EQ(actor->ActionState, ActorObject::Dead);
    EXPECT_EQ(actor->Body.GetAction(), ActorObject::DeathAnimation);
    // Neither a new request nor a kick wakes a dead actor. StepTicksLeft staying at -1 shows that
    // the step was not started.
    actor->QueueStep(2, 3, 3);
    actor->Kick(true);
    EXPECT_EQ(actor->ActionState, ActorObject::Dead);
    EXPECT_EQ(actor->StepTicksLeft, -1);
    EXPECT_FALSE(actor->CanBeSelected(false, false));
}

TEST_F(ActorTest, DirectionSixShowsTheFramesOfDirectionTwoMirrored) {
    // The offsets 14 and 6 differ from the 24 and 16 that the position formula subtracts them
    // from. With equal values both directions would land on the same x and the mirroring of the
    // offset would go unseen.
    AddSheet("1/8/0", {6, 6}, 14, 6);
    auto actor = MakeActor(501, 8, 4, 4);
    tk2dBaseSprite* body = actor->Parts[1].get();
    ASSERT_NE(body, nullptr);

    actor->Body.SetDirection(2);
    actor->UpdatePosition();
    ASSERT_NE(body->Collection(), nullptr);
    // Copied, because the sprite is changed in place when the direction changes.
    const std::string rightFrame = body->CurrentSprite()->name;
    const Vector3 right = body->transform()->localPosition();
    const Vector3 rightTurn = body->transform()->localEulerAngles();

    actor->Body.SetDirection(6);
    actor->UpdatePosition();
    const Vector3 left = body->transform()->localPosition();
    const Vector3 leftTurn = body->transform()->localEulerAngles();

    // Frames are numbered ten to a direction, so direction 2 starts at 2 * 10 = 20. Direction 6
    // has no row of its own in the sheet and borrows that one.
    EXPECT_EQ(rightFrame, "20");
    EXPECT_EQ(body->CurrentSprite()->name, "20");
    // x = 24 -/+ trunc((24 - 14) * 0.8); y = 16 - trunc((16 - 6) * 0.8)
    EXPECT_FLOAT_EQ(right.x, 16);
    EXPECT_FLOAT_EQ(left.x, 32);
    EXPECT_FLOAT_EQ(right.y, 8);
    EXPECT_FLOAT_EQ(left.y, 8);
    EXPECT_NEAR(rightTurn.y, 0, 1e-3);
    // The mirror image comes from a half turn about y; the scale stays positive and the same for
    // both sides.
    EXPECT_NEAR(leftTurn.y, 180, 1e-3);
    ExpectVector(body->transform()->localScale(), {100, 100, 1});
}

// Most figures draw the body alone: the weapon, third and mount layers get their sprites when their
// layer first has a picture, placed among the layers, and then draw as the body does.
TEST_F(ActorTest, TheWeaponSpriteIsMadeWhenTheFigureFirstHoldsAWeapon) {
    // The weapon needs a sheet of its own for the idle action, as a layer without a picture gets
    // no sprite.
    AddSheet("2/3/0", {6, 6});
    auto actor = MakeActor(501, 7, 4, 4);
    actor->UpdatePosition();
    // Part 0 is the effect layer and part 1 the body; the parts from 2 on must be neither
    // referenced nor present as children.
    for (size_t i = 2; i < actor->Parts.size(); ++i) {
        EXPECT_EQ(actor->Parts[i].get(), nullptr) << "part " << i;
        EXPECT_FALSE(actor->transform()->Find("Part" + std::to_string(i))) << "part " << i;
    }
    ASSERT_NE(actor->Parts[1].get(), nullptr);
    EXPECT_NE(actor->Parts[1]->Collection(), nullptr) << "the body draws";

    actor->SetStatus(ActorSprite::WeaponLayer, 3);
    actor->UpdatePosition();
    tk2dBaseSprite* weapon = actor->Parts[2].get();
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->gameObject()->name(), "Part2");
    EXPECT_EQ(weapon->transform()->parentPointer(), actor->transform());
    EXPECT_EQ(weapon->transform()->GetSiblingIndex(), 2) << "after the effect layer and the body";
    EXPECT_NE(weapon->Collection(), nullptr);
    EXPECT_TRUE(weapon->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(weapon->transform()->localPosition().z, -0.004f);
    // Making one late layer must not make the others along with it.
    EXPECT_EQ(actor->Parts[3].get(), nullptr);
    EXPECT_EQ(actor->Parts[4].get(), nullptr);

    // The same sprite again on later frames.
    actor->UpdatePosition();
    // Comparing the pointer shows that the sprite is reused and not made again on each update.
    EXPECT_EQ(actor->Parts[2].get(), weapon);
}

TEST_F(ActorTest, ABodyWithoutItsSheetShowsThePlaceholderLarger) {
    // The placeholder is itself a sheet in the cache, body 4000, and must be filed for the
    // fallback to find it.
    AddSheet("1/4000/0", {1});
    auto actor = MakeActor(502, 55, 1, 1);  // no sheet for body 55
    actor->UpdatePosition();
    tk2dBaseSprite* body = actor->Parts[1].get();
    ASSERT_NE(body->Collection(), nullptr);
    EXPECT_EQ(body->CurrentSprite()->name, "0");
    // A figure with its own sheet is scaled by 100, the placeholder by 160, which is 1.6 times the
    // size.
    ExpectVector(body->transform()->localScale(), {160, 160, 1});
}

TEST_F(ActorTest, RidersDrawTheMountAndNoWeapon) {
    ActorSprite sprite;
    sprite.LayerIds = {7, 3, 0, 9};
    struct Case {
        int32_t layer, action;
        std::string name;
    };
    // A name is layer + 1, then the layer's id, then the action: layer 0 with id 7 gives "1/7/0".
    // In action 8 the rider's body also adds the mount's id, "1/7/8/9". An empty name means that
    // the layer is not drawn: the weapon while riding, the mount while on foot.
    const Case cases[] = {
        {0, 0, "1/7/0"}, {0, 8, "1/7/8/9"}, {1, 0, "2/3/0"}, {1, 9, ""}, {3, 0, ""}, {3, 9, "4/9/9"},
    };
    for (const Case& c : cases) EXPECT_EQ(sprite.SheetName(c.layer, c.action), c.name) << c.layer << "/" << c.action;
    // Directions run from 0 to 7, so 8 and -1 are the nearest values outside on either side; after
    // both the direction reads 0.
    sprite.SetDirection(8);
    EXPECT_EQ(sprite.GetDirection(), 0);
    sprite.SetDirection(-1);
    EXPECT_EQ(sprite.GetDirection(), 0);
    sprite.SetAction(11);
    EXPECT_EQ(sprite.GetAction(), 0);
}

TEST_F(ActorTest, HealthBarByKindAndValues) {
    struct Case {
        const char* what;
        int32_t kind;
        int32_t current, max;
        bool bar, text, name;
        bool selected = false;
    };
    // A maximum of 0 shows no bar, which also avoids a division by zero. A hurt player shows a bar
    // without figures and keeps the name. A monster hides its name and bar when it is whole or
    // down, unless it is selected at full health.
    const Case cases[] = {
        {"no health", 502, 0, 0, false, false, false},
        {"another player hurt", 501, 50, 100, true, false, true},
        {"monster hurt", 502, 50, 100, true, true, true},
        {"monster whole", 502, 100, 100, false, false, false},
        {"monster whole, selected", 502, 100, 100, true, true, true, true},
        {"monster down", 502, 0, 10, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto actor = MakeActor(c.kind, 7, 1, 1);
        // Set ahead of SetHealth, because that call decides what is shown.
        actor->AlwaysShowBars = c.selected;
        actor->SetHealth(c.current, c.max);
        // The bar may not exist at all, and a missing bar counts as hidden.
        EXPECT_EQ(actor->HealthBar && actor->HealthBar->gameObject()->activeSelf(), c.bar);
        const bool text = actor->HealthText && actor->HealthText->activeSelf();
        EXPECT_EQ(text, c.text);
        if (c.text) {
            EXPECT_EQ(actor->HealthText->GetComponentInChildren<UILabel>()->text(),
                      std::to_string(c.current) + "/" + std::to_string(c.max));
        }
        if (c.bar) {
            EXPECT_FLOAT_EQ(actor->HealthBar->value(), static_cast<float>(c.current) / static_cast<float>(c.max));
        }
        EXPECT_EQ(actor->NameLabel->gameObject()->activeSelf(), c.name);
    }
}

// A crowd at full health keeps no bars: a figure's bar is made when it is first hurt, where the prefab put
// it (under the figure, right after the name, its groove and fill under it), and stays for its later
// changes. Switching a figure's overlays on shows its bar as it always did, made then if need be.
TEST_F(ActorTest, TheHealthBarIsMadeWhenTheFigureIsFirstHurt) {
    auto actor = MakeActor(501, 7, 1, 1);
    // Counted before any health is set, so that the bar's arrival shows as exactly one more child.
    const int children = actor->transform()->childCount();
    actor->SetHealth(100, 100);
    EXPECT_EQ(actor->HealthBar, nullptr);
    EXPECT_EQ(actor->transform()->childCount(), children);
    actor->SetHealth(40, 100);
    ASSERT_NE(actor->HealthBar, nullptr);
    engine::GameObject* bar = actor->HealthBar->gameObject();
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_EQ(bar->name(), "Bar");
    EXPECT_EQ(bar->transform()->parentPointer(), actor->transform());
    EXPECT_EQ(bar->transform()->GetSiblingIndex(), actor->NameLabel->transform()->GetSiblingIndex() + 1);
    EXPECT_EQ(bar->transform()->childCount(), 2);
    EXPECT_EQ(actor->transform()->childCount(), children + 1);
    EXPECT_FLOAT_EQ(actor->HealthBar->value(), 0.4f);
    // The list of overlays must name the late bar too, or switching the overlays would miss it.
    EXPECT_EQ(actor->OverlayParts[1].get(), actor->HealthBar.get());
    // Healing hides the bar but does not destroy it; the pointer kept below proves that the next
    // wound shows the same one.
    actor->SetHealth(100, 100);
    EXPECT_FALSE(bar->activeSelf());
    UISlider* made = actor->HealthBar.get();
    actor->SetHealth(70, 100);
    EXPECT_EQ(actor->HealthBar.get(), made);
    EXPECT_TRUE(bar->activeSelf());
    EXPECT_FLOAT_EQ(actor->HealthBar->value(), 0.7f);

    auto calm = MakeActor(501, 7, 2, 2);
    calm->SetHealth(100, 100);
    // Switching overlays off makes no bar; switching them on makes and shows one even at full
    // health.
    calm->SetOverlaysActive(false);
    EXPECT_EQ(calm->HealthBar, nullptr);
    calm->SetOverlaysActive(true);
    ASSERT_NE(calm->HealthBar, nullptr);
    EXPECT_TRUE(calm->HealthBar->gameObject()->activeSelf());
}

// A selected monster that leaves is never un-selected: the next arrival on its pooled object is not
// selected, so at full health it shows neither its plate nor its bar.
TEST_F(ActorTest, AReusedObjectDoesNotKeepTheSelectionOfItsLastLife) {
    auto actor = MakeActor(502, 7, 1, 1);
    // The flag and the wound together leave behind both a selection and an existing bar, the two
    // things that the next life could inherit.
    actor->AlwaysShowBars = true;
    actor->SetHealth(60, 100);
    actor->Release(false);
    actor->Prepare();
    actor->SetName("Fox Lv.3", 0xFF9922, false);
    actor->SetHealth(100, 100);
    EXPECT_FALSE(actor->NameLabel->gameObject()->activeSelf());
    // The bar object survives pooling and is merely inactive, so later code may find it on a
    // figure that was never hurt in this life.
    ASSERT_NE(actor->HealthBar, nullptr);
    EXPECT_FALSE(actor->HealthBar->gameObject()->activeSelf());
}

TEST_F(ActorTest, DamageNumbersKeepFiveAndFlyInTheAttackersLane) {
    auto target = MakeActor(502, 7, 5, 5);
    auto attacker = MakeActor(501, 7, 4, 5);
    attacker->Body.SetDirection(4);
    // Losses are passed as negative numbers, here -1 to -6. The sixth pushes out the oldest, -1,
    // and the newest is at the back of the list.
    for (int i = 1; i <= 6; ++i) target->ShowDamageNumber(-i, attacker->Id, false, 0);
    Step();  // the destroyed number goes at the end of the frame
    size_t alive = 0;
    // A reference to a destroyed object tests as false, so this counts living numbers and not just
    // list entries.
    for (const auto& number : target->FloatingNumbers) alive += number ? 1 : 0;
    EXPECT_EQ(alive, 5u);
    ASSERT_EQ(target->FloatingNumbers.size(), 5u);
    EXPECT_EQ(target->FloatingNumbers.back()->GetComponent<FloatingText>()->Label()->text(), "-6");
    EXPECT_EQ(target->FloatingNumbers.back()->GetComponent<FloatingText>()->Lane, 3);  // direction 4, no flag

    struct Case {
        int32_t direction;
        bool flag;
        int32_t lane;
    };
    // The flag picks the other lane of a pair: direction 0 gives 3 with it and 2 without,
    // direction 4 gives 2 with it and 3 without.
    const Case lanes[] = {{0, true, 3}, {0, false, 2}, {2, true, 0}, {3, false, 1},
                          {4, true, 2}, {4, false, 3}, {6, true, 1}, {7, false, 0}};
    for (const Case& c : lanes) EXPECT_EQ(ActorObject::DamageLane(c.direction, c.flag), c.lane) << c.direction;

    // An attacker that is not registered: the target's own direction.
    target->Body.SetDirection(0);
    // The target's direction 0 with the flag gives lane 3. The earlier attacker's direction 4
    // would give 2 with the flag, so the result shows whose direction was used.
    target->ShowDamageNumber(-9, 999999, true, 0);
    EXPECT_EQ(target->FloatingNumbers.back()->GetComponent<FloatingText>()->Lane, 3);
    target->ShowDamageNumber(5, attacker->Id, false, 0);  // not a loss: nothing
    EXPECT_EQ(target->FloatingNumbers.back()->GetComponent<FloatingText>()->Label()->text(), "-9");
}

TEST_F(ActorTest, SelectionByKindAndRestriction) {
    struct Case {
        int32_t kind;
        bool restrict;
        bool unselectable;
        bool selectable;
    };
    // The restriction rules out kinds 501 and 502 but leaves 500 selectable. Kind 504 is refused
    // even without it, and Unselectable overrides a kind that would otherwise pass.
    const Case cases[] = {{502, true, false, false}, {502, false, false, true}, {501, true, false, false},
                          {500, true, false, true},  {504, false, false, false}, {500, false, true, false}};
    for (const Case& c : cases) {
        auto actor = MakeActor(c.kind, 7, 1, 1);
        actor->Unselectable = c.unselectable;
        EXPECT_EQ(actor->CanBeSelected(false, c.restrict), c.selectable) << c.kind;
    }
}

}  // namespace
}  // namespace scenetest

namespace scenetest {
namespace {

TEST_F(ActorTest, TheHerosSkillsCueTheirSounds) {
    struct Case {
        bool cast;
        int32_t skill, appearance;
        SoundCue cue;
    };
    // Casts 408 and 514 sound as the skill number plus 9700, e.g. 408 + 9700 = 10108, while 901
    // and 902 have cues of their own. An unknown cast falls back to 2000, but an unknown attack is
    // silent. Attack 102 depends on the appearance as well.
    const Case cases[] = {
        {false, 100, 0, {'C', 1201}},   {false, 102, 200, {'E', 1111}}, {false, 102, 201, {'E', 1112}},
        {false, 102, 5, {}},            {false, 104, 0, {'A', 56}},     {false, 777, 0, {}},
        {true, 408, 0, {'A', 10108}},   {true, 514, 0, {'A', 10214}},   {true, 902, 0, {'A', 10111}},
        {true, 901, 0, {'A', 2003}},    {true, 123, 0, {'A', 2000}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ActorObject::HeroSoundCue(c.cast, c.skill, c.appearance), c.cue) << c.cast << " " << c.skill;
    }

    auto hero = MakeActor(999, 7, 1, 1);
    hero->IsHero = 1;
    std::vector<SoundCue> played;
    // The hook is static and the lambda refers to the local list, so it must not outlive this
    // test.
    ActorObject::PlaySoundCue = [&](const SoundCue& cue, float) { played.push_back(cue); };
    // A shared_ptr with a deleter runs it even for a null pointer. Declared after the list, it is
    // destroyed first and clears the hook however the test ends.
    const std::shared_ptr<void> unset(nullptr, [](void*) { ActorObject::PlaySoundCue = nullptr; });
    EffectRequest cast;
    cast.Kind = 405;
    hero->QueueCast(cast);
    EXPECT_EQ(hero->ActionState, ActorObject::Casting);
    EXPECT_EQ(hero->CurrentSkillId, 405);
    EXPECT_EQ(played, (std::vector<SoundCue>{{'A', 10105}}));
    auto other = MakeActor(501, 7, 2, 2);
    other->QueueAttack(cast);
    EXPECT_EQ(played.size(), 1u);  // only the hero's skills sound
}

}  // namespace
}  // namespace scenetest
