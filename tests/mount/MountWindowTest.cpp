// The mount window opened the manager's way (window 79 with the owned-mount text): templates it lacks
// are asked for, the list scrolls from four cells, the stars, the comparison arrows, the experience bar
// that wraps on a level-up, the status texts of the server's command 45, the commands and the ride
// switch with its busy time.
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIWidget.h"
#include "protocol/IntegerTable.h"
#include "protocol/records/InterMapInfo.h"
#include "tests/mount/MountFixture.h"
#include "tools/devserver/DevServer.h"
#include "windows/mount/FrameBlinkAnimator.h"
#include "windows/mount/MountListCell.h"
#include "windows/mount/MountWindow.h"
#include "windows/bag/BagLayouts.h"
#include "windows/mount/MountLayouts.h"
#include "tests/support/families/SuiteFamilies.h"
#include "windows/widgets/WidgetLayouts.h"

namespace mounttest {
namespace {

using devserver::scenario_text::Ints;

// The tests here start from one ridden mount, number 1: two stars, 100 experience needed, level 2
// with 80 experience, and nine values that later tests compare against. A test adds the owned
// mounts it needs, opens window 79 through Open, then moves time on with Step and Frames. A frame
// is about a thirtieth of a second, so frame counts stand for the window's delays. What the window
// did is read from its public widgets, the sent messages and the notices.
class MountWindowTest : public MountTest {
protected:
    MountWindowTest() {
        AddTemplate(TemplateId(1), 2, 100, {10, 1, 2, 3, 4, 5, 6, 7, 8});
        Ride(TemplateId(1), 2, 80);
        // HeroRideOff is static and the ride switch test flips it, so it is set again here;
        // otherwise the starting side of the switch would depend on which test ran before.
        MountWindow::HeroRideOff = true;
    }
    // The text lists template ids separated by '_', and an empty text leaves only the ridden mount
    // in the window.
    MountWindow* Open(const std::string& owned) { return OpenWindow<MountWindow>(79, Value::Text(owned)); }
    static std::string Label(const engine::Ref<UILabel>& label) { return label ? label->text() : "<none>"; }
};

// The list holds a known id, an unknown one, the word x, an empty item and, behind the '?', a
// further id. Only number 2 becomes owned at once. Number 3 is left out of the window and its
// template is requested.
TEST_F(MountWindowTest, AMissingTemplateIsAskedForAndSkipped) {
    AddTemplate(TemplateId(2), 1, 200);
    // Requests sent while the fixture was set up would otherwise be counted with those of the
    // opening.
    ClearSent();
    MountWindow* w = Open(std::to_string(TemplateId(2)) + "_" + std::to_string(TemplateId(3)) + "_x__?" + std::to_string(TemplateId(4)));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Owned.count(2), 1u);
    EXPECT_EQ(w->Owned.count(3), 0u);
    const auto asked = Sent(0x3FFA, 1);
    // The missing one, then the ridden mount's next stage; nothing after the '?' and no unparsed item.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0][0], TemplateId(3));
    // The next stage of a mount is its template id plus 1000, so 10001001 asks for 10002001.
    EXPECT_EQ(asked[1][0], TemplateId(1) + 1000);
}

// Two owned mounts and the ridden one make three cells, which fit, so the scroll panel and its
// object are off. Three owned ones make four cells and switch both on.
TEST_F(MountWindowTest, TheListScrollsFromFourCells) {
    struct Case {
        int owned;
        bool scrolls;
    };
    for (const Case c : {Case{2, false}, Case{3, true}}) {
        std::string list;
        // Numbers start at 2 because number 1 is ridden. The list ends in a '_', so its last item
        // is empty and must add no cell.
        for (int grade = 2; grade < 2 + c.owned; ++grade) {
            AddTemplate(TemplateId(grade), 1, 100);
            list += std::to_string(TemplateId(grade)) + "_";
        }
        MountWindow* w = Open(list);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->Cells.size(), static_cast<size_t>(c.owned + 1)) << "the ridden mount's cell counts";
        EXPECT_EQ(w->Scroll->enabled(), c.scrolls) << c.owned;
        EXPECT_EQ(w->ScrollObject->activeSelf(), c.scrolls) << c.owned;
        // The window has to be destroyed as well as closed, and a frame has to pass, so that the
        // next case builds its cells from its own list and not on top of the earlier ones.
        manager->CloseCurrentWindow(true);
        manager->DestroyWindow(79, false);
        Step();
    }
}

// Star widget i is white when i is below the count: with 3 stars, widgets 0 to 2 are white and the
// rest are dimmed to 45/255. With 0 no widget may be white.
TEST_F(MountWindowTest, StarsAreWhiteUpToTheRiddenMountsCount) {
    MountWindow* w = Open("");
    ASSERT_TRUE(w);
    for (int stars : {0, 3, 9}) {
        // Adding the template again under the same id replaces its star count. The open window
        // shows it only after RefreshCurrent, which reads the template anew.
        AddTemplate(TemplateId(1), stars, 100);
        w->RefreshCurrent();
        for (size_t i = 0; i < w->Stars.size(); ++i) {
            const engine::Color c = w->Stars[i]->color();
            const bool white = c.r == 1 && c.g == 1 && c.b == 1;
            EXPECT_EQ(white, static_cast<int>(i) < stars) << stars << " stars, widget " << i;
            if (!white) {
                EXPECT_NEAR(c.r, 45.0 / 255, 1e-6);
            }
        }
    }
}

// Selecting a mount that is not ridden fills the labels with its own values, and an arrow shows
// only where that mount is strictly better than the ridden one.
TEST_F(MountWindowTest, AnOwnedMountIsComparedWithTheRiddenOne) {
    // Better first value and second range, worse third range, equal profession pair and fourth value.
    AddTemplate(TemplateId(2), 1, 300, {20, 1, 9, 0, 1, 5, 6, 7, 30});
    MountWindow* w = Open(std::to_string(TemplateId(2)));
    ASSERT_TRUE(w);
    // Twelve frames are about 0.4 s, past the delayed selection. If number 2 were picked earlier,
    // that selection could still come and put number 1 back.
    Frames(12);  // the ridden mount is selected 0.3 s after opening
    EXPECT_EQ(w->ShownNumber, 1);
    w->SelectMount(2);
    EXPECT_EQ(Label(w->CompareLabels[0]), "20");
    // A pair of values shares one label, low end first, with the separator between them.
    EXPECT_EQ(Label(w->CompareLabels[1]), "1" + std::string(MountWindow::Separator) + "9");
    EXPECT_EQ(Label(w->CompareLabels[5]), "30");
    EXPECT_EQ(Label(w->CompareLabels[6]), "22") << "30 against the ridden 8";
    // 20 beats 10 and the range 1 to 9 beats 1 to 2, so the first two arrows show. The range 0 to
    // 1 loses to 3 to 4, and the last two entries are equal, which counts as no gain.
    const bool shown[] = {true, true, false, false, false};
    for (size_t k = 0; k < 5; ++k) EXPECT_EQ(w->Arrows[k]->activeSelf(), shown[k]) << k;
    EXPECT_TRUE(w->NotRiddenMarker->activeSelf());
    // The 300 is the experience figure given to the template of number 2, not the 100 of the
    // ridden mount.
    EXPECT_EQ(Label(w->RequirementLabel), std::string(MountWindow::RequirementPrefix) + "300");
    EXPECT_EQ(w->LockSprite->spriteName(), MountWindow::ClosedLockSprite);
}

// For the ridden mount there is nothing to compare, so the same labels show what it gains by
// levelling. No mount is picked by hand here: the delayed selection after opening fills the
// labels.
TEST_F(MountWindowTest, TheRiddenMountPreviewsItsNextLevels) {
    MountWindow* w = Open("");
    ASSERT_TRUE(w);
    Frames(12);
    ASSERT_EQ(w->ShownNumber, 1);
    // Level 2: base plus growth times 2; the fifth value grows from the ridden one's.
    EXPECT_EQ(Label(w->CompareLabels[0]), "12");
    // Both ends of the range grow by the same step: 1 and 2 each gain 2.
    EXPECT_EQ(Label(w->CompareLabels[1]), "3" + std::string(MountWindow::Separator) + "4");
    // The ridden value 8 gains 2 as well.
    EXPECT_EQ(Label(w->CompareLabels[5]), "10");
    EXPECT_TRUE(w->RiddenMarker->activeSelf());
    EXPECT_TRUE(w->Arrows[0]->activeSelf());
    EXPECT_FALSE(w->Arrows[4]->activeSelf()) << "value E does not grow";
}

// Going from 80 of 100 at level 2 to 30 of 100 at level 3, the bar must not slide back from 0.8 to
// 0.3. It fills to 1, starts again near 0 and rises to 0.3.
TEST_F(MountWindowTest, ALevelUpRunsTheBarToFullAndWrapsToTheTarget) {
    MountWindow* w = Open("");
    ASSERT_TRUE(w);
    // The bar is animated after opening too, so it gets over three seconds to settle before its
    // value is read.
    Frames(100);
    EXPECT_FLOAT_EQ(w->ExperienceBar->value(), 0.8f);
    EXPECT_EQ(Label(w->ExperienceLabel), "80" + std::string(MountWindow::ExperienceSeparator) + "100");
    Ride(TemplateId(1), 3, 30);
    w->RefreshCurrent();
    bool full = false, wrapped = false;
    for (int i = 0; i < 60; ++i) {
        Step();
        const float v = w->ExperienceBar->value();
        if (v >= 1.0f) full = true;
        // The low value counts only after the full one has been seen, which proves the order. The
        // limit is 0.05 and not 0 because the bar is sampled once a frame and may already have
        // risen a little.
        if (full && v < 0.05f) wrapped = true;
    }
    EXPECT_TRUE(full);
    EXPECT_TRUE(wrapped);
    EXPECT_FLOAT_EQ(w->ExperienceBar->value(), 0.3f);
}

// With 80 experience and 0 needed the share cannot be divided out; the bar has to stand at 0
// rather than at an infinite or full value.
TEST_F(MountWindowTest, ATemplateThatNeedsNoExperienceShowsAnEmptyBar) {
    AddTemplate(TemplateId(1), 2, 0);
    MountWindow* w = Open("");
    ASSERT_TRUE(w);
    Frames(5);
    EXPECT_FLOAT_EQ(w->ExperienceBar->value(), 0.0f);
}

TEST_F(MountWindowTest, TheServersStatusTextsFillTheTwoPanels) {
    MountWindow* w = Open("");
    ASSERT_TRUE(w);
    // Plays a server notice through the window manager's queue: 45 is the command, the text is its
    // content. The 30 frames, about a second, let the message arrive and the panels finish fading
    // before anything is read.
    auto command = [&](const std::string& text) {
        auto table = std::make_shared<KeyedTable>();
        table->Set(PayloadKey::NoticeA, Value::Int32(45));
        table->Set(PayloadKey::NoticeB, Value::Int32(0));
        table->Set(PayloadKey::Text, Value::Text(text));
        Queue(0x0D00, Value::Table(table));
        Frames(30);
    };
    // The items are a number, a word and two more numbers, and the text ends at the '?'. The
    // labels take them in another order: 12 goes to the first, the leading 7 to the second and 30
    // to the third.
    command("7_" + std::string(MountWindow::WordA) + "_12_30?x");
    EXPECT_EQ(Label(w->Panel1Labels[0]), std::string(MountWindow::Panel1Prefixes[0]) + "12");
    EXPECT_EQ(Label(w->Panel1Labels[1]), std::string(MountWindow::Panel1Prefixes[1]) + "7");
    EXPECT_EQ(Label(w->Panel1Labels[2]), std::string(MountWindow::Panel1Prefixes[2]) + "30" + std::string(MountWindow::Panel1Suffix));
    EXPECT_FLOAT_EQ(w->Panel1->alpha(), 1.0f);
    // Had the incomplete text been taken, the second label would now show 4 instead of 7.
    command("4_" + std::string(MountWindow::WordB));  // the word without its numbers changes nothing
    EXPECT_EQ(Label(w->Panel1Labels[1]), std::string(MountWindow::Panel1Prefixes[1]) + "7");
    // This word needs no further numbers. It fills the second panel, and the two panels exclude
    // each other, so the first one fades out.
    command("5_" + std::string(MountWindow::WordC));
    EXPECT_EQ(Label(w->Panel2Label), std::string(MountWindow::Panel2Prefix) + "5");
    EXPECT_FLOAT_EQ(w->Panel2->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(w->Panel1->alpha(), 0.0f);
}

// The first press sends its packet and locks the button; the second, in the same frame, sends
// nothing and raises the busy notice. About a third of a second later the button sends again.
TEST_F(MountWindowTest, CommandBIsLockedForAFewTenthsOfASecond) {
    AddTemplate(TemplateId(2), 1, 100);
    MountWindow* w = Open(std::to_string(TemplateId(2)));
    ASSERT_TRUE(w);
    Frames(12);
    w->SelectMount(2);
    ClearSent();
    w->SendCommandB();
    w->SendCommandB();
    EXPECT_EQ(packets.Count(0x3404, std::string(MountWindow::WordB)), 1);
    // Notices are read after a frame has passed, whereas the packets can be counted straight after
    // the call.
    Step();
    EXPECT_EQ(Notices(MountWindow::ButtonBusyNotice), 1);
    EXPECT_EQ(w->ShownNumber, 1) << "a command returns to the ridden mount";
    EXPECT_EQ(Notices(MountWindow::ReturnNotice), 1);
    Frames(10);
    w->SendCommandB();
    EXPECT_EQ(packets.Count(0x3404, std::string(MountWindow::WordB)), 2);
    // A and C are sent in the same frame as the B just before them, so the lock of B does not hold
    // them back.
    w->SendCommandA();
    w->SendCommandC();
    EXPECT_EQ(packets.Count(0x3404, std::string(MountWindow::WordA)), 1);
    EXPECT_EQ(packets.Count(0x3404, std::string(MountWindow::WordC)), 1);
}

// A press stores the choice under a key made from the role's name, sets HeroRideOff to the
// opposite and fades between the two ride widgets. The preference is 1 while riding is on and 0
// while it is off.
TEST_F(MountWindowTest, TheRideSwitchFlipsThePreferenceAndIsBusyForThreeSeconds) {
    MountWindow* w = Open("");
    ASSERT_TRUE(w);
    const std::string key = MountWindow::PreferenceKey("Rider");
    EXPECT_FLOAT_EQ(w->RideWidget1->alpha(), 1.0f);
    w->ToggleRide();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(key, 0), 1);
    EXPECT_FALSE(MountWindow::HeroRideOff);
    // The caption answers the press in its frame, before the fade has gone far.
    ASSERT_TRUE(w->RideLabel);
    EXPECT_EQ(w->RideLabel->text(), MountWindow::DismountCaption);
    // This press falls in the same frame as the first, well inside the three seconds, and so must
    // leave the stored 1 alone.
    w->ToggleRide();
    Step();
    EXPECT_EQ(Notices(MountWindow::RideBusyNotice), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(key, 0), 1) << "a busy switch flips nothing";
    // Two thirds of a second is enough for the fade to end with the second widget full and the
    // first one gone.
    Frames(20);
    EXPECT_FLOAT_EQ(w->RideWidget2->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(w->RideWidget1->alpha(), 0.0f);
    // With the 21 frames already run this makes 96, or 3.2 s since the first press.
    Frames(75);  // past the 3 s
    w->ToggleRide();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(key, 0), 0);
    EXPECT_TRUE(MountWindow::HeroRideOff);
    EXPECT_EQ(w->RideLabel->text(), MountWindow::RideCaption);
    Frames(20);
    EXPECT_FLOAT_EQ(w->RideWidget1->alpha(), 1.0f);
}

TEST_F(MountWindowTest, AMapWithoutRidingRefusesTheSwitch) {
    auto map = std::make_shared<InterMapInfo>();
    // A ValueC of 1 in the map's record is what forbids riding in this test.
    map->ValueC = 1;
    session->MapInfo.Set(map);
    MountWindow* w = Open("");
    ASSERT_TRUE(w);
    w->ToggleRide();
    Step();
    EXPECT_EQ(Notices(MountWindow::RideForbiddenNotice), 1);
    // The 0 is also the default given to GetInt, so the check holds whether the key was left
    // unwritten or holds 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(MountWindow::PreferenceKey("Rider"), 0), 0);
}

// The owned mount has a cell in the list and the ridden one has the current cell. When the ridden
// mount turns into number 2, RemoveEntry must drop the list cell and file the current cell under
// 2, or the same mount would be shown twice.
TEST_F(MountWindowTest, AnAdvancedMountTakesItsListPlace) {
    AddTemplate(TemplateId(2), 1, 500);
    MountWindow* w = Open(std::to_string(TemplateId(2)));
    ASSERT_TRUE(w);
    Frames(12);
    // The reference is taken before the change to watch the object itself: it reads as false once
    // the cell is destroyed, which looking in Cells could not tell.
    engine::Ref<engine::GameObject> listCell = w->Cells[2];
    ASSERT_NE(listCell.get(), w->CurrentCell->gameObject());
    Ride(TemplateId(2), 1, 50);  // the ridden mount advanced to number 2
    w->RemoveEntry();
    // The frames let the destruction and the new selection take place.
    Frames(5);
    EXPECT_FALSE(listCell) << "the list cell of number 2 is gone";
    EXPECT_EQ(w->Cells.size(), 1u);
    EXPECT_EQ(w->Cells[2].get(), w->CurrentCell->gameObject());
    EXPECT_EQ(w->Owned.count(1), 0u);
    EXPECT_EQ(w->ShownNumber, 2);
    EXPECT_EQ(w->CurrentCell->Number, 2);
    EXPECT_FALSE(w->Scroll->enabled());
}

TEST_F(MountWindowTest, ALevelUpPlaysItsEffectsAndAsksForTheNextStage) {
    MountWindow* w = Open("");
    ASSERT_TRUE(w);
    // Opening the window has already asked for the next stage; without clearing, that request
    // would be counted beside the one from OnMountUpdate.
    ClearSent();
    w->OnMountUpdate();
    Step();
    for (const auto& blinker : w->Blinkers) EXPECT_TRUE(blinker->gameObject()->activeSelf());
    // The effect stands at its place in the window, its glow (60 high at scale 1.5) inside the window's
    // back (670 high): at the window's own (-40, 288) it ran above the screen.
    ASSERT_TRUE(w->LevelUpPlace);
    engine::Transform* effect = nullptr;
    // The prefix is compared rather than the full name, since an instantiated prefab may carry an
    // addition to its name.
    for (engine::Transform* child : w->LevelUpPlace->transform()->children())
        if (child->gameObject()->name().starts_with(MountWindow::LevelUpEffect)) effect = child;
    ASSERT_TRUE(effect) << "the effect prefab at its place in the window";
    EXPECT_EQ(effect->localScale().y, 1.5f);
    // Half the glow is 30, or 45 at scale 1.5, and half the back is 335, so the place may lie no
    // higher than 290 above the middle.
    EXPECT_LT(w->LevelUpPlace->transform()->localPosition().y + 1.5f * 30, 335.0f);
    EXPECT_EQ(Sent(0x3FFA, 1), (std::vector<std::vector<int32_t>>{{TemplateId(1) + 1000}}));
    // Twenty seconds cover only part of the three pulses, so the blinkers must still be there; the
    // 18 s that follow bring the total to 38, past the end at about 35.
    Frames(30 * 20);
    for (const auto& blinker : w->Blinkers) EXPECT_TRUE(blinker->gameObject()->activeSelf()) << "a pulse takes ten seconds";
    Frames(30 * 18);  // three pulses end on the fourth fall, about 35 s in
    for (const auto& blinker : w->Blinkers) EXPECT_FALSE(blinker->gameObject()->activeSelf()) << "three pulses, then hidden";
}

// The count is the number before the '?'. A 1 leaves the effect hidden, while a 5 makes it pop up
// with its number.
TEST_F(MountWindowTest, ACountBelowTwoShowsNothing) {
    MountWindow* w = Open("");
    ASSERT_TRUE(w);
    w->ShowCountEffect("1?x");
    Frames(12);
    EXPECT_FALSE(w->CountEffect->activeSelf());
    w->ShowCountEffect("5?x");
    Frames(12);
    EXPECT_TRUE(w->CountEffect->activeSelf());
    EXPECT_EQ(Label(w->CountLabel), "5");
    // With the 12 frames before them these make about 3.7 s, beyond the 3 s the effect stays.
    Frames(100);
    EXPECT_FALSE(w->CountEffect->activeSelf()) << "hidden 3 s after it popped";
}

}  // namespace
}  // namespace mounttest

namespace mounttest {
namespace {

// A mount template (0x3FF4): id, number, stars, experience needed, 44 values, name, text.
std::string TemplateMessage(int32_t id, int32_t stars) {
    // The window only needs the message to be complete here, so the 44 values are all the same.
    std::vector<int> values(44, 3);
    // The number is the id divided by 10000000, so 20001001 is number 2. The fields must stand in
    // exactly the order in which the client reads them.
    return "{\"opcode\": \"0x3FF4\", \"fields\": [" + Ints({id, id / 10000000, stars}) + ", {\"u32\": 100}, " + Ints(values) +
           ", {\"text\": \"Mount\"}, {\"text\": \"\"}]}";
}

// Scripts the server's side: 100 ms after the connection it pushes three messages, and it answers
// a 0x3FFA request with the owned mount's template. The ridden template and the mount's state come
// before command 45, so the window finds both when it opens, and only the owned template is
// lacking.
devserver::DevServer::Options PeerOptions() {
    const int32_t ridden = 10000000 + 1001, owned = 20000000 + 1001;
    // The ridden mount (0x3FF5: two values, its template, level, experience, 19 more), its template,
    // then the server's command 45 with the owned list.
    std::vector<int> tail(19, 0);
    const std::string state = "{\"opcode\": \"0x3FF5\", \"fields\": [" + Ints({0, 0, ridden, 2}) + ", {\"u32\": 40}, " + Ints(tail) + "]}";
    const std::string open = "{\"opcode\": \"0x3402\", \"fields\": [{\"u32\": 0}, " + Ints({45, 0}) + ", {\"text\": \"" +
                             std::to_string(ridden) + "_" + std::to_string(owned) + "\"}]}";
    const std::string scenario = "{\"pushes\": [{\"after\": \"connect\", \"delay_ms\": 100, \"messages\": [" + TemplateMessage(ridden, 1) +
                                 ", " + state + ", " + open + "]}], \"replies\": {\"0x3FFA\": [" + TemplateMessage(owned, 2) + "]}}";
    return devserver::DevServer::Options::Quiet(scenario);
}

// This one uses the plain mount fixture, without the templates and the ride set up for the tests
// above, so what the window knows comes over the connection.
TEST_F(MountTest, TheServerOpensTheMountWindowAndHearsItsRequests) {
    devserver::DevServer game(PeerOptions());
    ASSERT_NE(game.Start(), 0);
    std::shared_ptr<GameSession> live;
    ASSERT_TRUE(JoinPeer(game, live));
    live->GetPlayer()->PlayerClassCode = 100;
    ASSERT_TRUE(RunUntil([&] { return manager->WindowExists(79); })) << "command 45 opens window 79";
    auto* w = manager->WindowObject(79)->GetComponent<MountWindow>().get();
    // Collects the first number of each 0x3FFA request the server has received so far, in their
    // order of arrival.
    auto asked = [&] {
        std::vector<int64_t> ids;
        for (const auto& r : game.Requests())
            if (r.opcode == 0x3FFA) ids.push_back(r.Number(0));
        return ids;
    };
    // The requests travel over a real connection, so the test waits for the count instead of
    // running a fixed number of frames.
    ASSERT_TRUE(RunUntil([&] { return asked().size() == 2; }));
    EXPECT_EQ(asked(), (std::vector<int64_t>{20000000 + 1001, 10000000 + 2001})) << "the missing template, the next stage";
    EXPECT_EQ(w->Owned.count(2), 0u) << "the window does not wait for the answer";
    // The packet must arrive with the command text as its first text and the word of the button as
    // its third.
    w->SendCommandA();
    ASSERT_TRUE(RunUntil([&] {
        for (const auto& r : game.Requests())
            if (r.opcode == 0x3404 && r.Text(0) == MountWindow::CommandText && r.Text(2) == MountWindow::WordA) return true;
        return false;
    }));
    LeavePeer(game, live);
}

}  // namespace
}  // namespace mounttest

// The families the manager fixture registers for this suite: the mount windows and the bag they open from.
void uitest::RegisterSuiteFamilies() { uitest::RegisterBaseFamilies({&RegisterWidgetLayouts, &RegisterBagLayouts, &RegisterMountLayouts}); }
