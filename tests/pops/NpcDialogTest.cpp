// NPC talk to the dialogue window (window 44): text, kind icon and goods strip; confirming within and
// beyond five cells; and the map change cover from blur to the resumed travel.
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "effects/image/ConeBlurEffects.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIOverlay.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "scene/ActorObject.h"
#include "scene/PlayerActor.h"
#include "scene/ScenePrefabs.h"
#include "protocol/records/InterMapInfo.h"
#include "tests/pops/PopsFixture.h"
#include "ui/HudSeams.h"
#include "windows/pops/DelayedPrefabPopup.h"
#include "windows/widgets/ItemSlotCell.h"
#include "windows/pops/NpcDialogWindow.h"

namespace popstest {
namespace {

// Runs the NPC dialogue and the map change cover by posting events and stepping frames, since a
// posted event takes effect on a following Step. The fixture builds the dialogue from its layout
// file, gives each test a new entity registry and records talk actions and opened links in its own
// fields. Dialogue tests place a hero, fill the talk state with Talk(), post 0x1904 to open and
// then read the window's widgets. The cover and shake tests need none of this and use the plain
// PopsTest. WorldState is global, so tests that change its travel or auto-play values put them
// back at the end.
class TalkTest : public PopsTest {
protected:
    TalkTest() {
        // Comes first because Actor() loads its objects by prefab path.
        scene_prefabs::Register();
        // Tests reuse the ids 1 and 77; a new registry keeps one test's actors out of the next.
        WorldState::Registry = std::make_shared<EntityRegistry>();
        auto layout = UILayout::Parse(uitest::ReadText(uitest::LayoutFolder() / "NpcDialogWindow.json"), "NpcDialogWindow.json");
        dialogObject = engine::Object::Instantiate(*layout);
        // Starts hidden, so an active dialogue later proves that the event opened it.
        dialogObject->SetActive(false);
        dialog = dialogObject->GetComponent<NpcDialogWindow>();
        manager->NpcDialogObject = dialogObject;
        // The conversation routing reads the talk from the manager's task base.
        manager->Tasks = engine::GameObject::Create("Tasks")->AddComponent<TaskManagerBase>();
        PopSeams::SendTalkAction = [this] { ++talkActions; };
        PopSeams::OpenLink = [this](const std::string& link) { opened.push_back(link); };
    }
    // Builds an actor from a prefab and enters it in the registry. Id, registry link and cell are
    // all set before Add, so the registry receives an actor that is already identified and placed.
    engine::Ref<ActorObject> Actor(const char* path, uint32_t id, int32_t x, int32_t y) {
        auto object = engine::Object::Instantiate(*scene_prefabs::Load(path));
        engine::Ref<ActorObject> actor = object->GetComponent<ActorObject>();
        actor->Id = id;
        actor->AttachRegistry(WorldState::Registry);
        actor->Prepare();
        actor->SetCell(x, y);
        WorldState::Registry->Add(actor.get());
        return actor;
    }
    // Fills the talk in both places it is read from: the seam's talk state and the manager's task
    // base. The id 77 matches the NPC that the confirmation tests create. The tag value is left
    // alone, so a test sets it separately.
    void Talk(std::string kind, std::vector<std::string> options = {}) {
        auto& talk = PopSeams::Talk();
        talk.talkId = 77;
        talk.DialogueText = "Welcome, traveller. Take these.";
        talk.TalkCode = "Old Smith";
        talk.talkShownKind = std::move(kind);
        talk.talkOptions = std::move(options);
        manager->Tasks->DialogueText = talk.DialogueText;
        manager->Tasks->TalkCode = talk.TalkCode;
    }
    // Counts the child objects themselves, so old cells have to leave the strip; hiding them would
    // not bring the count to 0.
    size_t Cells() const { return dialog->ItemsRoot->transform()->children().size(); }

    engine::Ref<engine::GameObject> dialogObject;
    engine::Ref<NpcDialogWindow> dialog;
    int talkActions = 0;
    std::vector<std::string> opened;
};

TEST_F(TalkTest, TalkOpensTheDialogueWithTextKindIconAndGoods) {
    auto hero = Actor(scene_prefabs::HeroPath.data(), 1, 10, 10);
    WorldState::Hero = engine::Ref<DisplayPixesObject>(hero.get());
    // Six entries, five of them usable: "bad" has a single part and is dropped, while
    // "4_Salt_Salt_extra" has four and still counts.
    Talk(std::string(NpcDialogWindow::TalkKeyB), {"3_Herb_Herb", "4_Salt_Salt_extra", "bad", "5_Iron_Iron", "6_Gem_Gem", "7_Oil_Oil"});
    Post(0x1904);
    Step();
    ASSERT_TRUE(dialogObject->activeSelf());
    EXPECT_EQ(manager->CurrentWindowId, 44);
    EXPECT_EQ(dialog->TitleLabel->text(), "Old Smith");
    auto run = dialog->TextRuns->GetComponentInChildren<UILabel>(true);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->text(), "Welcome, traveller. Take these.");
    EXPECT_TRUE(dialog->IconHolder->activeSelf());
    EXPECT_EQ(dialog->KindIcon->spriteName(), NpcDialogWindow::KindSpriteB);
    EXPECT_TRUE(dialog->Arrow->activeSelf());
    // Five goods entries of three parts or more: cells 130 apart from 0.
    ASSERT_EQ(Cells(), 5u);
    // The x positions are 0, 130, 260, 390 and 520; the dropped entry leaves no gap.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(dialog->ItemsRoot->transform()->children()[i]->localPosition().x, 130.0f * static_cast<float>(i));
    EXPECT_EQ(WorldState::TalkOptionCount, 5);
    // A reopen rebuilds the strip instead of stacking a second set.
    Post(0x1906);
    // Two reopen events land in the same frame. If each one added cells without removing the old
    // ones, the strip would hold 15.
    Post(0x1906);
    Step();
    EXPECT_EQ(Cells(), 5u);
    // Closing also empties the strip and sets the current window id back to 0.
    Post(0x1905);
    Step();
    EXPECT_FALSE(dialogObject->activeSelf());
    EXPECT_EQ(manager->CurrentWindowId, 0);
    EXPECT_EQ(Cells(), 0u);
}

// The strip's goods are item slot cells: each shows its goods' name and the fixed count, and a goods
// template the session does not know yet is asked of the server by name.
TEST_F(TalkTest, TheGoodsStripsCellsAreItemSlotCellsThatAskForAnUnknownTemplate) {
    auto hero = Actor(scene_prefabs::HeroPath.data(), 1, 10, 10);
    WorldState::Hero = engine::Ref<DisplayPixesObject>(hero.get());
    // The first entry's name parts differ on purpose: the second part, "Herb", is the text shown,
    // and the third, "HerbBundle", is the definition name. The leading 3 is not the count, which
    // reads 1.
    Talk(std::string(NpcDialogWindow::TalkKeyB), {"3_Herb_HerbBundle", "4_Salt_Salt"});
    Post(0x1904);
    Step();
    ASSERT_EQ(Cells(), 2u);
    auto cell = dialog->ItemsRoot->transform()->children()[0]->gameObject()->GetComponent<ItemSlotCell>();
    ASSERT_TRUE(cell) << "an item slot cell";
    EXPECT_EQ(cell->DefinitionName, "HerbBundle");
    ASSERT_TRUE(cell->NameLabel && cell->CountLabel);
    EXPECT_EQ(cell->NameLabel->text(), "Herb");
    EXPECT_EQ(cell->CountLabel->text(), "1");
    // Only the newest request is looked at, so the name is that of the second entry.
    const auto* asked = LastSent(0x3690);
    ASSERT_NE(asked, nullptr) << "the unknown template is asked for";
    EXPECT_EQ(asked->Text(1), "Salt") << "the last cell's goods";
    Post(0x1905);
    Step();
}

// The talk's title reads once, as the heading (its second label is the heading's shadow, marked as lying
// over it); the pointer of a task's talk rests between the input box and Confirm and bounces onto
// Confirm's left edge, both ends on the window's back.
TEST_F(TalkTest, TheTitleReadsOnceAndThePointerPointsAtConfirm) {
    auto hero = Actor(scene_prefabs::HeroPath.data(), 1, 10, 10);
    WorldState::Hero = engine::Ref<DisplayPixesObject>(hero.get());
    Talk(std::string(NpcDialogWindow::TalkKeyA));
    Post(0x1904);
    Step();
    ASSERT_TRUE(dialogObject->activeSelf());
    ASSERT_TRUE(dialog->NameLabel && dialog->TitleLabel);
    EXPECT_EQ(dialog->NameLabel->text(), "Old Smith");
    EXPECT_EQ(dialog->TitleLabel->text(), "Old Smith");
    // In the window's space: the two labels of the title lie within a few units of each other, the
    // lower one marked as the upper's shadow.
    engine::Transform* window = dialogObject->transform();
    // Takes a point from any object's local space through world space into the window's. The
    // compared objects have different parents, so their local positions cannot be compared
    // directly.
    const auto at = [&](engine::Transform* t, engine::Vector3 local = {}) { return window->InverseTransformPoint(t->TransformPoint(local)); };
    const engine::Vector3 name = at(dialog->NameLabel->transform()), title = at(dialog->TitleLabel->transform());
    EXPECT_LE(std::abs(name.x - title.x), 3.0f) << "the title's two labels in one place";
    EXPECT_LE(std::abs(name.y - title.y), 3.0f) << "the title's two labels in one place";
    auto shadow = dialog->TitleLabel->gameObject()->GetComponent<UIOverlay>();
    EXPECT_TRUE(shadow && shadow->Covers(dialog->NameLabel->gameObject()->name())) << "the second label is the heading's shadow";
    EXPECT_LT(dialog->TitleLabel->depth(), dialog->NameLabel->depth()) << "drawn under the heading";

    // The pointer's two ends: where it rests and where its bounce takes it.
    ASSERT_TRUE(dialog->Arrow && dialog->Arrow->activeSelf());
    engine::Transform* arrow = dialog->Arrow->transform();
    const engine::Vector3 rest = at(arrow);
    // The bounce target is given in the space of the pointer's parent, so it is converted from
    // there. Going through the pointer's own transform would add its resting offset a second time.
    const engine::Vector3 end = window->InverseTransformPoint(arrow->parentPointer()->TransformPoint({60, -295, -2}));
    // Returns the widget's lower and upper corners in window space, so they can be compared with
    // the pointer's two ends.
    const auto box = [&](const char* path) {
        auto t = window->Find(path);
        EXPECT_TRUE(t) << path;
        engine::Vector2 min, max;
        t->gameObject()->GetComponent<UIWidget>()->LocalCorners(min, max);
        return std::pair{at(t.get(), {min.x, min.y, 0}), at(t.get(), {max.x, max.y, 0})};
    };
    const auto [inputLo, inputHi] = box("Content/Input/Face");
    const auto [confirmLo, confirmHi] = box("Content/Confirm/Face");
    const auto [backLo, backHi] = box("Content/Back");
    // Rest and end are treated as the picture's centre, so its edges lie 14 to either side. With
    // Confirm's left edge at x = 100, for example, the bounce would have to end with its centre
    // between 83 and 89.
    constexpr float half = 14;  // the pointer's picture is 28 across
    EXPECT_GT(rest.x - half, inputHi.x) << "the pointer rests clear of the input box";
    EXPECT_LT(rest.x + half, confirmLo.x) << "and before Confirm";
    EXPECT_NEAR(end.x + half, confirmLo.x, 3.0f) << "its bounce reaches Confirm's edge";
    // Both ends are checked, since a pointer that rests on the window could still leave it during
    // the bounce.
    for (const engine::Vector3& p : {rest, end}) {
        EXPECT_GT(p.y, confirmLo.y) << "level with Confirm";
        EXPECT_LT(p.y, confirmHi.y) << "level with Confirm";
        EXPECT_TRUE(p.x - half > backLo.x && p.x + half < backHi.x && p.y - half > backLo.y && p.y + half < backHi.y) << "on the window";
    }
    Post(0x1905);
    Step();
}

TEST_F(TalkTest, ConfirmSendsTheTalkActionOnlyWithinFiveCells) {
    struct Case {
        int32_t npcX, npcY;
        int actions;
    };
    // The hero stands at 10,10. An offset of 5 on one axis passes and 6 fails. The last row is off
    // by 5 on both axes and still passes, so the limit holds for each axis separately: a
    // straight-line distance would be about 7.1 and the sum of both offsets 10.
    const Case cases[] = {{15, 10, 1}, {16, 10, 0}, {10, 5, 1}, {10, 4, 0}, {5, 15, 1}};
    auto hero = Actor(scene_prefabs::HeroPath.data(), 1, 10, 10);
    WorldState::Hero = engine::Ref<DisplayPixesObject>(hero.get());
    // Its id equals the talkId set by Talk(), which ties the talk to this actor's cell.
    auto npc = Actor(scene_prefabs::ActorPath.data(), 77, 0, 0);
    for (const Case& c : cases) {
        // Counter and posted events start afresh in each round, so the expected numbers are per
        // row.
        talkActions = 0;
        manager->posted.clear();
        npc->SetCell(c.npcX, c.npcY);
        Talk("");
        Post(0x1904);
        Step();
        ASSERT_TRUE(dialogObject->activeSelf());
        dialog->OnConfirmClick();
        EXPECT_EQ(talkActions, c.actions) << c.npcX << "," << c.npcY;
        EXPECT_EQ(PostedCount(0x0C02), c.actions == 0 ? 1 : 0) << "too far: a notice";
        EXPECT_FALSE(dialogObject->activeSelf()) << "the window closes either way";
        // Lets the events of this confirmation be handled before the next row opens the dialogue
        // again.
        Step();
    }
}

TEST_F(TalkTest, ATagValueBecomesTheLinkTheConfirmationOpens) {
    auto hero = Actor(scene_prefabs::HeroPath.data(), 1, 10, 10);
    WorldState::Hero = engine::Ref<DisplayPixesObject>(hero.get());
    // One cell away on each axis, so the distance rule would allow a talk action. That none is
    // sent is due to the tag value alone.
    Actor(scene_prefabs::ActorPath.data(), 77, 11, 11);
    Talk("");
    PopSeams::Talk().talkTagValue = "#goto_meadow_4_5";
    Post(0x1904);
    Step();
    EXPECT_EQ(dialog->KindIcon->spriteName(), NpcDialogWindow::KindSpriteB);
    // Opening the dialogue takes the tag value out of the talk state, yet the confirmation below
    // still opens it as a link.
    EXPECT_TRUE(PopSeams::Talk().talkTagValue.empty());
    dialog->OnConfirmClick();
    EXPECT_EQ(talkActions, 0);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "#goto_meadow_4_5");
}

TEST_F(TalkTest, ClosingTheCoverResumesTheStoredTravel) {
    auto heroActor = Actor(scene_prefabs::HeroPath.data(), 1, 10, 10);
    // The walking goal is read through PlayerActor, and Actor() returns the base type.
    auto* hero = dynamic_cast<PlayerActor*>(heroActor.get());
    ASSERT_NE(hero, nullptr);
    hero->MovementEnabled = true;
    WorldState::Hero = engine::Ref<DisplayPixesObject>(hero);
    // The current map and the travel's target map carry the same name, so what is left of the
    // travel is a walk to cell 12,14.
    WorldState::MapName = "meadow";
    if (auto info = session->MapInfo.Get()) info->MapName = "meadow";
    WorldState::TravelMapName = "meadow";
    WorldState::AutoWalkX = 12;
    WorldState::AutoWalkY = 14;
    auto cover = engine::GameObject::Create("Cover")->AddComponent<DelayedPrefabPopup>();
    cover->Close();
    EXPECT_NE(hero->GoalX, 12) << "no travel without the hold";
    // The same cover is closed again with only the hold changed, which makes the hold the cause of
    // the new goal.
    WorldState::AutoFollowHold = true;
    cover->Close();
    EXPECT_EQ(hero->GoalX, 12);
    EXPECT_EQ(hero->GoalY, 14);
    // These are global values; left set, they would carry the travel into later tests.
    WorldState::AutoFollowHold = false;
    WorldState::AutoWalking = false;
    WorldState::TravelMapName.clear();
    WorldState::MapName.clear();
}

TEST_F(PopsTest, MapChangeCoverStaysTwoSecondsAndTwoFramesAfterTheMapIsReady) {
    auto coverObject = engine::GameObject::Create("Cover");
    auto cover = coverObject->AddComponent<DelayedPrefabPopup>();
    auto blurObject = engine::GameObject::Create("Camera");
    cover->Blur = blurObject->AddComponent<ConeBlurEffect>();
    // Switched off first, so that finding it enabled shows the start event's effect.
    cover->Blur->SetEnabled(false);
    manager->DelayedPopup = cover;
    WorldState::MapTransition = true;
    Post(0x1414);
    Step();
    EXPECT_TRUE(cover->Started);
    EXPECT_TRUE(cover->Blur->enabled()) << "blur on";
    // Iterations begins at 4 and is 3 one frame later; after the close it must be 0.
    EXPECT_EQ(cover->Blur->Iterations, 4);
    ASSERT_TRUE(cover->Overlay);
    Step();
    EXPECT_EQ(cover->Blur->Iterations, 3);
    // A repeated start while the overlay is up must not disturb it.
    Post(0x1414);
    Step();
    EXPECT_TRUE(cover->Overlay) << "a second start changes nothing";

    WorldState::AutoFollowHold = true;
    WorldState::TalkActive = true;
    Post(0x1415);
    int frames = 0;
    // The bound of 200 ends the loop if the overlay never goes away; the upper limit below then
    // fails.
    while (cover->Overlay && frames < 200) {
        Step();
        ++frames;
    }
    // One frame, then 2 s, then the close request's frame and the closing sequence's frame.
    EXPECT_GE(frames, 60 + 2);
    // Two seconds are 60 frames, and the three single frames make 63. The limits of 62 and 64
    // leave one frame of slack on either side.
    EXPECT_LE(frames, 60 + 4);
    EXPECT_FALSE(cover->Blur->enabled());
    EXPECT_EQ(cover->Blur->Iterations, 0);
    EXPECT_FALSE(WorldState::MapTransition);
    EXPECT_FALSE(WorldState::TalkActive);
    // With the hold set, closing the cover also leaves auto-play in mode 2, so the global mode is
    // reset next.
    EXPECT_EQ(WorldState::AutoPlayMode, 2);
    WorldState::AutoPlayMode = 0;
    WorldState::AutoFollowHold = false;
    WorldState::AutoPlayTaskSeen = false;
}

TEST_F(PopsTest, ShakeWobblesOnceAndEndsAfterPointNineSeconds) {
    auto coverObject = engine::GameObject::Create("Cover");
    auto cover = coverObject->AddComponent<DelayedPrefabPopup>();
    cover->ShakeCamera = engine::GameObject::Create("ShakeCamera");
    manager->DelayedPopup = cover;
    Post(0x3400);
    Step();
    EXPECT_TRUE(cover->ShakeRequest);
    Frames(10);
    Post(0x3400);  // a request during a shake does not restart it
    // At 30 frames a second, 0.9 s is 27 frames, and 1 + 10 + 17 = 28 have now run. Had the second
    // request restarted the shake after frame 11, it would last until about frame 38 and the flag
    // would still be set.
    Frames(17);
    EXPECT_FALSE(cover->ShakeRequest);
}

TEST_F(TalkTest, ALinkWithAShownTextIsHandledABareLinkIsOpened) {
    std::vector<std::pair<std::string, std::string>> handled;
    PopSeams::HandleLink = [&handled](const std::string& link, const std::string& text) { handled.emplace_back(link, text); };
    Talk("");
    Post(0x1904);
    Step();
    // The shown text decides the route: with a text, link and text go to HandleLink; with an empty
    // one, the link goes to OpenLink.
    dialog->FollowLink("pos:3_4_Well", "the well");
    dialog->FollowLink("open:0x1047", "");
    // Comparing the whole lists also shows that neither link took both routes.
    EXPECT_EQ(handled, (std::vector<std::pair<std::string, std::string>>{{"pos:3_4_Well", "the well"}}));
    EXPECT_EQ(opened, std::vector<std::string>{"open:0x1047"});
    EXPECT_EQ(dialog->LastLink, "open:0x1047");
}

}  // namespace
}  // namespace popstest
