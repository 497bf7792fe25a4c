// Overlay positions above an actor, the equipment set effect (levels 5 and 7, ten pieces hide it),
// the riding check and its block, and the cell-ahead search.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/map/WorldState.h"
#include "platform/engine/Transform.h"
#include "platform/sprite2d/tk2dBaseSprite.h"
#include "platform/sprite2d/tk2dSpriteCollection.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "protocol/SessionTables.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterStatRecord.h"
#include "scene/EntityAction.h"
#include "scene/EntityActions.h"
#include "tests/scene_nav/NavFixture.h"

namespace {

// Covers the labels, icons and effects an actor shows, its riding rules and the search for a cell
// ahead. The helpers make sprite collections whose sprites are known by name, so a test can read
// which one was chosen, and fill the own player's bag, from which the hero's refresh methods work
// out what is worn. Most tests then change one actor case by case and read its positions and
// flags. The riding tests also let simulated time pass, since a block on riding ends only after a
// wait.
class Overlays : public navtest::NavTest {
protected:
    // A sprite collection holding sprites of these names, on an object of its own.
    tk2dSpriteCollection* Collection(const std::vector<std::string>& names) {
        engine::Ref<engine::GameObject> object = engine::GameObject::Create("Sprites");
        engine::Ref<tk2dSpriteCollection> collection = object->AddComponent<tk2dSpriteCollection>();
        std::vector<tk2dSpriteDefinition> definitions;
        for (size_t i = 0; i < names.size(); ++i) {
            tk2dSpriteDefinition d;
            d.name = names[i];
            // The sprites lie side by side in squares of 4, so three names need a texture of 12 by
            // 4.
            d.x = static_cast<int>(i) * 4;
            d.width = d.height = 4;
            definitions.push_back(d);
        }
        collection->Build(std::make_shared<engine::Texture2D>(static_cast<int>(names.size()) * 4, 4), definitions);
        // The local references end here, so the caller's plain pointer relies on the scene keeping
        // the object.
        return collection.get();
    }
    static std::string Shown(tk2dBaseSprite& sprite) {
        const tk2dSpriteDefinition* d = sprite.CurrentSprite();
        // A sprite that shows nothing yet gives an empty name.
        return d ? d->name : std::string();
    }
    void Wear(const std::vector<std::pair<int32_t, std::array<int32_t, 4>>>& pieces) {
        auto player = Player();
        std::lock_guard lock(player->Monitor());
        // Each call replaces the whole bag, so no piece remains from the case before.
        player->BagItems.Clear();
        int32_t key = 0;
        for (const auto& [position, values] : pieces) {
            auto item = std::make_shared<InterStatRecord>();
            item->Position = position;
            item->GoodsId = 5000 + position;
            item->Value29 = values[0];
            item->Value30 = values[1];
            item->Value31 = values[2];
            item->Value32 = values[3];
            // The key only keeps the entries apart. Where an item is worn is told by its Position,
            // which is negative for worn pieces.
            player->BagItems.Set(key++, item);
        }
    }
};

// The position is relative to the parent, so the expected numbers do not depend on the actor's
// cell.
engine::Vector3 At(const engine::Ref<engine::GameObject>& object) { return object->transform()->localPosition(); }

TEST_F(Overlays, LabelsAndIconStackAboveThePlate) {
    auto actor = MakeActor(DisplayPixesObject::OtherPlayerKind, 0, 1, 1);
    actor->ShowGroupLabel("Alpha", 0xFFFFFF);
    actor->ShowTitleLabel("Knight");
    // The parts stack in steps of 20 from 108: group label, rank icon, title. A part that is not
    // shown leaves no gap, so the ones above it move down.
    EXPECT_NEAR(At(actor->GroupLabelObject).y, 108.0f, 1e-4);
    EXPECT_NEAR(At(actor->TitleLabelObject).y, 128.0f, 1e-4) << "20 above the group label";
    EXPECT_NEAR(At(actor->TitleLabelObject).x, 26.59f, 1e-4);

    // The collection has to be in place before an icon is shown, since the icon is picked from it
    // by name.
    actor->RankIconPart()->SetCollection(Collection({"1", "4", "12"}));
    actor->ShowRankIcon(15);
    EXPECT_EQ(Shown(*actor->RankIconSprite), "12") << "ranks above 12 show 12";
    EXPECT_NEAR(At(actor->RankIconObject).y, 128.0f, 1e-4);
    EXPECT_NEAR(At(actor->TitleLabelObject).y, 148.0f, 1e-4) << "with both others the title is 40 above";
    EXPECT_NEAR(actor->NameLabel->transform()->localPosition().y, 85.0f, 1e-4);

    actor->HideGroupLabel();
    EXPECT_NEAR(At(actor->RankIconObject).y, 108.0f, 1e-4) << "the rank icon takes the group label's place";
    EXPECT_NEAR(At(actor->TitleLabelObject).y, 128.0f, 1e-4);
}

// A figure from the prefab carries the three overlay sprites only once one is wanted: each is then made
// where the prefab put it, inactive until shown, and made once.
TEST_F(Overlays, TheOverlaySpritesAreMadeWhenFirstWanted) {
    auto actor = MakeActor(DisplayPixesObject::OtherPlayerKind, 0, 1, 1);
    // Counted before any part is made, so that the check at the end sees only what the getters
    // add.
    const int children = actor->transform()->childCount();
    for (const char* name : {"SetEffect", "SlotItem", "Overlays/RankIcon"}) {
        EXPECT_FALSE(actor->transform()->Find(name)) << name;
    }
    struct Case {
        const char* name;
        tk2dBaseSprite* (ActorObject::*part)();
        engine::Transform* parent;
    };
    for (const Case& c : {Case{"SetEffect", &ActorObject::SetEffectPart, actor->transform()},
                          Case{"SlotItem", &ActorObject::SlotItemPart, actor->transform()},
                          Case{"RankIcon", &ActorObject::RankIconPart, actor->OverlayRoot.get()}}) {
        tk2dBaseSprite* sprite = ((*actor).*c.part)();
        ASSERT_TRUE(sprite) << c.name;
        EXPECT_EQ(sprite->gameObject()->name(), c.name);
        EXPECT_EQ(sprite->transform()->parent().get(), c.parent) << c.name;
        EXPECT_FALSE(sprite->gameObject()->activeSelf()) << c.name;
        // The second call must give the same object; another sprite here would leave two under the
        // figure.
        EXPECT_EQ(((*actor).*c.part)(), sprite) << c.name << " is made once";
    }
    // Only two of the three parts count here, because the rank icon hangs under the overlay root.
    EXPECT_EQ(actor->transform()->childCount(), children + 2) << "the set effect and the worn item under the figure";
    EXPECT_EQ(actor->RankIconObject.get(), actor->RankIconPart()->gameObject());
}

TEST_F(Overlays, HealthBarOfAPlainMonsterAndTheSetEffectAboveIt) {
    auto monster = MakeActor(DisplayPixesObject::MonsterKind, 0, 1, 1);
    monster->SetHealth(50, 100);
    auto bar = engine::Ref<engine::GameObject>(monster->HealthBar->gameObject());
    ASSERT_TRUE(bar->activeSelf());
    // A monster with fewer than three bar objects starts from 91, which is below the low band.
    EXPECT_NEAR(At(bar).x, -32.44f, 1e-4);
    // With the anchor at 91, the bar stands 20 above it.
    EXPECT_NEAR(At(bar).y, 111.0f, 1e-4);

    monster->SetEffectPart()->SetCollection(Collection({"empty", "set5", "set6", "set7"}));
    monster->ShowSetEffect(6);
    EXPECT_EQ(Shown(*monster->SetEffectSprite), "set6");
    // The reset before each bar object leaves the anchor at 91; nothing stands above the plate.
    EXPECT_NEAR(monster->SetEffectSprite->transform()->localPosition().y, 91.0f + 15.0f, 1e-4);
    monster->HideSetEffect();
    // Hiding clears the flag as well as the object; the two must agree, as the flag is what other
    // code can ask.
    EXPECT_FALSE(monster->SetEffectShown);
    EXPECT_FALSE(monster->SetEffectSprite->gameObject()->activeSelf());
}

TEST_F(Overlays, SetEffectLevels) {
    // The worn positions that count toward the set. Position -16 is left out, as it holds the
    // separate slot item.
    const std::vector<int32_t> eleven{-22, -20, -18, -14, -13, -12, -11, -10, -8, -6, -4};
    auto hero = MakeHero(1, 1);
    hero->SetEffectPart()->SetCollection(Collection({"empty", "set5", "set6", "set7"}));
    struct Case {
        const char* name;
        size_t pieces;
        std::array<int32_t, 4> values;
        std::array<int32_t, 4> lastPiece;
        int level;  // 0: hidden
    };
    // The smallest last digit over all values sets the level: 4 gives 5, 5 gives 6, and 6 or more
    // gives 7. In the first row 130004 is the smallest, so its 4 decides although the other pieces
    // end in 7. A digit of 3, a value below 130000 or a missing piece hides the effect; 129999
    // fails in spite of its 9.
    const Case cases[] = {
        {"eleven pieces, smallest last digit 4", 11, {130007, 130007, 130007, 130007}, {130006, 130004, 130009, 130008}, 5},
        {"eleven pieces, all digits 6 or more", 11, {130006, 130007, 130008, 130009}, {130009, 130009, 130006, 130006}, 7},
        {"eleven pieces, some digit 5", 11, {130007, 130007, 130007, 130007}, {130005, 130009, 130009, 130009}, 6},
        {"ten complete pieces", 10, {130007, 130007, 130007, 130007}, {130007, 130007, 130007, 130007}, 0},
        {"a piece below 130000", 11, {130007, 130007, 130007, 130007}, {129999, 130007, 130007, 130007}, 0},
        {"a piece ending in 3", 11, {130007, 130007, 130007, 130007}, {130003, 130007, 130007, 130007}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<int32_t, std::array<int32_t, 4>>> worn;
        // Only the last piece differs from the others, so one weak piece must be enough to change
        // the result. With ten pieces, position -4 stays empty.
        for (size_t i = 0; i < c.pieces; ++i) worn.push_back({eleven[i], i + 1 == c.pieces ? c.lastPiece : c.values});
        // The zeros in these two items would hide the effect if either were counted.
        worn.push_back({-16, {0, 0, 0, 0}});  // not a set position
        worn.push_back({3, {0, 0, 0, 0}});    // in the bag
        Wear(worn);
        // The hero is the same in all rows, so the hidden rows after the shown ones also check
        // that an effect already on view is taken down.
        hero->RefreshSetEffect();
        EXPECT_EQ(hero->SetEffectShown, c.level > 0);
        EXPECT_EQ(hero->SetEffectSprite->gameObject()->activeSelf(), c.level > 0);
        if (c.level > 0) {
            EXPECT_EQ(Shown(*hero->SetEffectSprite), "set" + std::to_string(c.level));
        }
    }
}

TEST_F(Overlays, SetEffectOfAnActorWithoutARecordChangesNothing) {
    auto actor = MakeActor(DisplayPixesObject::OtherPlayerKind, 0, 1, 1);
    // Set by hand, so that a refresh which cleared it would be noticed.
    actor->SetEffectShown = true;
    actor->RefreshSetEffect();
    EXPECT_TRUE(actor->SetEffectShown);
}

TEST_F(Overlays, RidingCheck) {
    auto actor = MakeActor(DisplayPixesObject::OtherPlayerKind, 0, 1, 1);
    actor->RideEnabled = true;
    struct Case {
        const char* name;
        int autoPlay;
        bool blocked, canAct, alive;
        int forbidden;
        bool rides;
    };
    // Each refused row differs from the allowed one in a single value, so a failure points at one
    // condition.
    const Case cases[] = {
        {"allowed", 0, false, true, true, 0, true},
        {"automatic play on", 1, false, true, true, 0, false},
        {"automatic play after an arrival", 2, false, true, true, 0, false},
        {"blocked", 0, true, true, true, 0, false},
        {"cannot act", 0, false, false, true, 0, false},
        {"riding forbidden on the map", 0, false, true, true, 1, false},
        {"not alive", 0, false, true, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldState::AutoPlayMode = c.autoPlay;
        actor->RideBlocked = c.blocked;
        actor->CanAct = c.canAct;
        actor->Alive = c.alive;
        Map()->ValueC = c.forbidden;
        EXPECT_EQ(actor->CheckRiding(), c.rides);
    }
    EXPECT_TRUE(sent.empty()) << "another player's riding sends nothing";
}

TEST_F(Overlays, BlockingRidingTwice) {
    auto actor = MakeActor(DisplayPixesObject::OtherPlayerKind, 0, 1, 1);
    actor->RideEnabled = true;
    Step();
    actor->BlockRiding();
    EXPECT_FALSE(actor->CheckRiding());
    Frames(30, 0.1);  // 3 s
    actor->BlockRiding();
    Frames(30, 0.1);  // 3 s after the second block, 6 s after the first
    EXPECT_FALSE(actor->CanAct) << "the second block starts the wait again";
    // Now 6 s have passed since the second block, which is longer than its wait, so the actor may
    // act and ride again.
    Frames(30, 0.1);
    EXPECT_TRUE(actor->CanAct);
    EXPECT_TRUE(actor->CheckRiding());
}

TEST_F(Overlays, CellAhead) {
    // The only wall is at (2, 0). In the rows below, direction 2 raises x, 4 raises y and 6 lowers
    // x.
    LoadMap({"..#.", "....", "...."}, 50);
    auto actor = MakeActor(DisplayPixesObject::OtherPlayerKind, 0, 1, 0);
    struct Case {
        const char* name;
        int x, y, direction, count;
        bool unselectable;
        int outside;
        int ex, ey;
    };
    // The search goes cell by cell and keeps the last one it could enter: from (0, 0) three steps
    // to the right reach (1, 0) and end at the wall. Leaving the map needs both an unselectable
    // actor and a low enough outside value; 50 passes and 101 does not.
    const Case cases[] = {
        {"three steps, the first into a wall: the start", 1, 0, 2, 3, false, 50, 1, 0},
        {"two steps down", 1, 0, 4, 2, false, 50, 1, 2},
        {"stops before the wall", 0, 0, 2, 3, false, 50, 1, 0},
        {"off the map at value 50, unselectable: taken", 0, 1, 6, 1, true, 50, -1, 1},
        {"off the map at value 50: refused", 0, 1, 6, 1, false, 50, 0, 1},
        {"off the map at value 101, unselectable: refused", 0, 1, 6, 1, true, 101, 0, 1},
        {"an unknown direction stays", 1, 1, 9, 2, false, 50, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldState::MapOutsideValue = c.outside;
        actor->Unselectable = c.unselectable;
        actor->SetCell(c.x, c.y);
        const engine::Vector2 cell = ActorObject::CellAhead(actor.get(), c.direction, c.count, false);
        EXPECT_EQ(cell.x, static_cast<float>(c.ex));
        EXPECT_EQ(cell.y, static_cast<float>(c.ey));
    }
    // With actors: a blocking monster in the way stops the search.
    actor->Unselectable = false;
    actor->SetCell(0, 2);
    // From (0, 2) the monster at (2, 2) holds the search at x = 1, while without actors all three
    // steps succeed and give x = 3.
    MakeActor(DisplayPixesObject::MonsterKind, 0, 2, 2);
    EXPECT_EQ(ActorObject::CellAhead(actor.get(), 2, 3, true).x, 1.0f);
    EXPECT_EQ(ActorObject::CellAhead(actor.get(), 2, 3, false).x, 3.0f);
}

}  // namespace

namespace {

class SlotItem : public navtest::NavTest {};

// The icon is found in steps: the item at position -16 gives goods id 9001, that template gives
// icon id 321, and the sprite is the one named "321". A gap at any of these steps would leave no
// icon to show.
TEST_F(SlotItem, TheWornItemsIconFromItsTemplate) {
    auto hero = MakeHero(1, 1);
    engine::Ref<engine::GameObject> sprites = engine::GameObject::Create("Icons");
    engine::Ref<tk2dSpriteCollection> icons = sprites->AddComponent<tk2dSpriteCollection>();
    tk2dSpriteDefinition icon;
    icon.name = "321";
    icon.width = icon.height = 4;
    icons->Build(std::make_shared<engine::Texture2D>(4, 4), {icon});
    hero->SlotItemPart()->SetCollection(icons.get());
    {
        auto goods = std::make_shared<InterGoodsTemplate>();
        goods->IconId = 321;
        auto templates = session->GetGoodsTemplates();
        // The block ends the lock before the refresh below reads the same tables; the bag is
        // filled and cleared in the same way.
        std::lock_guard lock(templates->Monitor());
        templates->Set(9001, goods);
    }
    {
        auto item = std::make_shared<InterStatRecord>();
        item->Position = -16;
        item->GoodsId = 9001;
        std::lock_guard lock(Player()->Monitor());
        Player()->BagItems.Set(0, item);
    }
    hero->RefreshSlotItem(hero->Id);
    EXPECT_TRUE(hero->SlotItemSprite->gameObject()->activeSelf());
    EXPECT_EQ(hero->SlotItemSprite->CurrentSprite()->name, "321");
    {
        std::lock_guard lock(Player()->Monitor());
        Player()->BagItems.Clear();
    }
    hero->RefreshSlotItem(hero->Id);
    EXPECT_FALSE(hero->SlotItemSprite->gameObject()->activeSelf()) << "nothing worn there: hidden";

    auto other = MakeActor(DisplayPixesObject::OtherPlayerKind, 0, 2, 2);
    // Switched on by hand, so that "unchanged" can be told from "hidden".
    other->SlotItemPart()->gameObject()->SetActive(true);
    other->RefreshSlotItem(other->Id);  // no record of it: nothing changes
    EXPECT_TRUE(other->SlotItemSprite->gameObject()->activeSelf());
}

}  // namespace

namespace {

// The mounted hero gets off to act (the dismount effect, the server told with 0x3FF7 kind 2, riding
// blocked) and mounts again for a step once the block has passed (the mount effect, the riding walk).
TEST_F(Overlays, TheMountedHeroGetsOffToActAndMountsAgainToWalk) {
    LoadMap({"......", "......", "......"});
    // The effects to be counted go into this queue, so it must exist before the hero mounts or
    // acts.
    WorldState::ActionQueue = std::make_shared<EntityActionQueue>();
    Player()->Value101 = 3;  // riding level: the effects show
    auto hero = MakeHero(1, 1);
    hero->SetStatus(3, 9);  // the mount
    ASSERT_EQ(hero->Body.Action, ActorObject::RideIdleAnimation);
    Step();

    EffectRequest strike;
    strike.Kind = 100;
    strike.SourceId = hero->Id;
    hero->QueueAttack(strike);
    EXPECT_FALSE(hero->CanAct);
    const auto told = SentOf(0x3FF7);
    // Exactly one since the start of the test, so taking the mount did not send this request
    // itself.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].Number(0), 2);
    auto effects = [&] {
        return std::count_if(WorldState::ActionQueue->Actions.begin(), WorldState::ActionQueue->Actions.end(),
                             [](const auto& action) {
                                 // The queue holds actions of several types. The cast gives null
                                 // for the others, which are then not counted.
                                 auto effect = std::dynamic_pointer_cast<TimedActorEffect>(action);
                                 return effect && effect->Request.Kind == 10000;
                             });
    };
    EXPECT_EQ(effects(), 1);

    // 60 frames of 0.1 s make 6 s, enough to outlast the block.
    Frames(60, 0.1);  // the block ends after 5.5 s
    ASSERT_TRUE(hero->CanAct);
    hero->StopActing();  // the idle pose mounts again
    EXPECT_EQ(hero->Body.Action, ActorObject::RideIdleAnimation);
    hero->QueueStep(2, 2, 1);
    EXPECT_EQ(hero->Body.Action, ActorObject::RideWalkAnimation);
    EXPECT_EQ(hero->StepTicksTotal, 8);
    // The count runs over the whole test: one effect for getting off and one for mounting again.
    EXPECT_EQ(effects(), 2);
    // The queue is static, so it is dropped here and its actions do not reach the next test.
    WorldState::ActionQueue.reset();
}

}  // namespace
