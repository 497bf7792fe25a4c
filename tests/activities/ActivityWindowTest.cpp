// The activity window: where offered activities are placed, the marks of new ones and their clearing,
// the pending count badge, the timed activity's countdown on the stepped clock, the entries' local
// events and the interface queue kinds the manager hands it.
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "tests/activities/ActivityFixture.h"
#include "windows/activity/ActivityCountdown.h"

namespace activitytest {
namespace {

using ActivityWindowTest = ActivityTest;

TEST_F(ActivityWindowTest, OffersArePlacedOnceInTheirOrderWithTheirObjects) {
    struct Case {
        std::vector<int32_t> offered;
        std::vector<int32_t> shown;
    };
    // Whatever the order of the offers, 120 goes first and 119 next, and the rest keep the order
    // they came in: {112, 301, 119, 120} is shown as {120, 119, 112, 301}. In the last case the
    // second 121 and the ids 110 and 999 fall out, which leaves 119 ahead of 121.
    const Case cases[] = {
        {{121, 119, 120}, {120, 119, 121}},
        {{119, 120}, {120, 119}},
        {{112, 301, 119, 120}, {120, 119, 112, 301}},
        {{121, 121, 110, 999, 119}, {119, 121}},  // a repeat once, unknown ids never
    };
    for (const Case& c : cases) {
        Offer(c.offered);
        auto window = Open();
        ASSERT_TRUE(window) << "window 67 opens";
        EXPECT_EQ(window->ShownIds, c.shown);
        // ShownIds and ShownObjects run in parallel, so index i in both belongs to one entry. The
        // size check is an ASSERT because the loop below indexes ShownObjects by the length of the
        // case's list.
        ASSERT_EQ(window->ShownObjects.size(), c.shown.size());
        for (size_t i = 0; i < c.shown.size(); ++i) {
            EXPECT_EQ(window->ShownObjects[i], window->ObjectsById[c.shown[i]]) << "pair " << i;
            EXPECT_TRUE(Shown(window, c.shown[i])) << c.shown[i];
        }
        EXPECT_FALSE(Shown(window, 126)) << "an activity not offered stays hidden";
        // Each case needs a new window. Offers are only added to an open one, so entries left over
        // from the last case would spoil the exact comparison of the next.
        manager->CloseCurrentWindow(true);
        Step();
        EXPECT_FALSE(manager->WindowExists(67));
    }

    Offer({121, 119, 120});
    auto window = Open();
    ASSERT_TRUE(window);
    // The object is fetched before the removal so that the same one can be examined afterwards. It
    // must turn inactive, and both lists must lose their first element together, which leaves 119
    // at the front of each.
    auto object120 = window->ObjectsById[120];
    window->RemoveActivity(120);
    EXPECT_FALSE(object120->activeSelf());
    EXPECT_EQ(window->ShownIds, (std::vector<int32_t>{119, 121}));
    EXPECT_EQ(window->ShownObjects.front(), window->ObjectsById[119]);
}

// A new activity's mark reads "NEW" alone: the picture under the word carries no word of its own (the
// stamp of a claimed reward printed "Claimed" under it).
TEST_F(ActivityWindowTest, ANewActivitysMarkReadsNewAlone) {
    // The marker comes in before any window exists, and the Step lets the manager take it from the
    // queue. The mark seen later therefore comes from what the manager kept and handed to the
    // window when it opened.
    Queue(0x1001, Marker(120));
    Step();
    Offer({120});
    auto window = Open();
    ASSERT_TRUE(window);
    Step();
    ASSERT_TRUE(Marked(window, 120));
    auto mark = Item(window, 120)->MarkA;
    std::string words;
    // The texts of all labels found under the mark are joined, so a second label with a word of
    // its own fails the comparison wherever it sits in the hierarchy.
    for (auto& label : mark->GetComponentsInChildren<UILabel>()) words += label->text();
    EXPECT_EQ(words, "NEW");
    for (auto& sprite : mark->GetComponentsInChildren<UISprite>())
        EXPECT_NE(sprite->spriteName(), "claim_done") << "the claimed stamp, its word under \"NEW\"";
}

TEST_F(ActivityWindowTest, ARemovalOfAnIdNotShownLeavesLaterAdditionsFree) {
    Offer({121});
    auto window = Open();
    ASSERT_TRUE(window);
    window->RemoveActivity(999);
    // AddActivity puts an addition off while LayoutBusy is set. A removal that finds nothing to
    // remove must therefore leave the flag clear, or every later entry would wait for a layout
    // that is not running.
    EXPECT_FALSE(window->LayoutBusy);
    window->AddActivity(126);
    EXPECT_TRUE(Shown(window, 126)) << "placed at once, not deferred for good";

    // While a removal re-lays the grids, an addition waits a tenth of a second and tries again.
    window->LayoutBusy = true;
    // LayoutBusy is set by hand here to stand for a removal in progress. The addition must neither
    // be placed now nor be lost.
    window->AddActivity(130);
    EXPECT_FALSE(Shown(window, 130));
    window->LayoutBusy = false;
    // These four frames have to outlast the tenth of a second that the addition waits before its
    // next try. Once placed, 130 lands behind 126, in the order of arrival.
    Frames(4);
    EXPECT_TRUE(Shown(window, 130));
    EXPECT_EQ(window->ShownIds, (std::vector<int32_t>{121, 126, 130}));
}

TEST_F(ActivityWindowTest, MarkersMarkShownEntriesAndATouchClearsTheMarkOnce) {
    // The ids cover the different outcomes: 120 and 126 are offered and marked, 135 is marked but
    // not offered, and 121 is offered without a marker.
    for (int32_t id : {120, 126, 135}) Queue(0x1001, Marker(id));
    Step();
    Offer({120, 121, 126});
    auto window = Open();
    ASSERT_TRUE(window);
    Step();
    EXPECT_TRUE(Marked(window, 120));
    EXPECT_TRUE(Marked(window, 126));
    EXPECT_FALSE(Marked(window, 121));
    EXPECT_FALSE(Marked(window, 135)) << "a marker of an activity not shown is dropped";
    EXPECT_TRUE(window->PendingNewIds.empty());

    Item(window, 120)->OnClick();
    EXPECT_FALSE(Marked(window, 120));
    EXPECT_EQ(window->MarkedIds, (std::vector<int32_t>{126}));
    // The window's dropping of 135 does not reach the manager's table. Only the touched entry's
    // marker leaves it, so 126 and 135 both remain.
    EXPECT_EQ(*manager->MarkerTable, (std::map<int32_t, int32_t>{{126, 1}, {135, 1}})) << "the manager forgot 120";
    EXPECT_EQ(PostedCount(0x1041), 1) << "the draw board's event";
    EXPECT_EQ(window->SelectedId, 120);
}

TEST_F(ActivityWindowTest, QueueKindsReachTheWindowOnlyWhileItExists) {
    Offer({121});
    auto window = Open();
    ASSERT_TRUE(window);
    // The window already shows 121 when 119 and 120 join it, so the refresh has to put the
    // newcomers in front and cannot simply append them.
    Offer({121, 119, 120});
    Queue(0x1000);
    Step();
    EXPECT_EQ(window->ShownIds, (std::vector<int32_t>{120, 119, 121}));
    Offer({119});
    Queue(0x1000);
    Step();
    EXPECT_EQ(window->ShownIds, (std::vector<int32_t>{120, 119, 121})) << "a vanished offer is not taken away";

    // A marker alone waits in the queue until the next refresh.
    Queue(0x1001, Marker(121));
    Frames(2);
    EXPECT_FALSE(Marked(window, 121));
    EXPECT_EQ(window->PendingNewIds, (std::vector<int32_t>{121}));
    // The offers are down to {119} by now, yet the waiting id 121 still gets its mark, because the
    // entry has stayed among the shown ones.
    Queue(0x1000);
    Frames(2);
    EXPECT_TRUE(Marked(window, 121));

    Timed(112, NowSeconds(), 300);
    Queue(0x1002);
    Step();
    // The start lies 300 s after the clock reading above. If a second boundary passes before the
    // window works out the remaining time, 299 is left, so an exact comparison would fail now and
    // then.
    EXPECT_GE(window->Countdown->Duration, 299);

    window->Close();
    Step();
    EXPECT_FALSE(manager->WindowExists(67));
    // The same three kinds now arrive with no window to take them. The manager must get through
    // them all and still record the marker in its own table.
    for (int32_t kind : {0x1000, 0x1002}) Queue(kind);
    Queue(0x1001, Marker(119));
    Frames(2);
    EXPECT_EQ(manager->MarkerTable->count(119), 1u) << "the manager still keeps its markers";
}

TEST_F(ActivityWindowTest, TheBadgeShowsThePendingCount) {
    struct Case {
        const char* text;
        bool shown;
        const char* label;
    };
    // An empty text and one that is not a number, such as "x7", both count as 0. A count of 0
    // hides the badge but still writes "0" into its label.
    const Case cases[] = {{"", false, "0"}, {"0", false, "0"}, {"x7", false, "0"}, {"3", true, "3"}};
    auto window = Open();
    ASSERT_TRUE(window);
    for (const Case& c : cases) {
        const std::string text = c.text;
        // The seam keeps this function after the loop's turn has ended, so the text is captured by
        // copy. A reference would be left pointing at a string that no longer exists.
        LittleMap::ShortcutCountText = [text] { return text; };
        window->RefreshBadge();
        EXPECT_EQ(window->BadgeLabel->gameObject()->activeSelf(), c.shown) << "'" << c.text << "'";
        EXPECT_EQ(window->BadgeLabel->text(), c.label);
        EXPECT_EQ(Marked(window, 138), c.shown) << "entry 138 carries the count's marks";
    }
    // Without the corner map's seam the count is the pop-ups' unread timed events.
    LittleMap::ShortcutCountText = nullptr;
    PopSeams::SetUnreadEvents(2);
    window->RefreshBadge();
    EXPECT_EQ(window->BadgeLabel->text(), "2");
}

TEST_F(ActivityWindowTest, TheCountdownCountsRealTimeInItsColoursAndMarksTheEntryAtItsEnd) {
    Offer({112});
    auto window = Open();
    ASSERT_TRUE(window);
    auto countdown = window->Countdown;
    // Setup is called directly so that the count starts at exactly 125. A timed entry is measured
    // against the clock and could already have lost a second.
    countdown->Setup(125, 112, window);
    EXPECT_TRUE(countdown->ShownObject->activeSelf());
    engine::Time::SetTimeScale(0);  // real-time pace whatever the game's scale
    struct Tick {
        double at;  // seconds since the setup
        const char* text;
        size_t colour;
    };
    // With n whole seconds passed, the label shows 125 - n and the colour index is n % 7. At 65.0
    // s that is 60 left, "01:00", in colour 2; at 124.5 s, n is still 124, which gives "00:01" in
    // colour 5.
    const Tick ticks[] = {{0.5, "02:05", 0}, {1.0, "02:04", 1}, {65.0, "01:00", 65 % 7}, {124.5, "00:01", 124 % 7}};
    double now = 0;
    for (const Tick& t : ticks) {
        // Half seconds are exact in binary, so the sum in now carries no rounding error and the
        // loop stops right at the wanted time.
        while (now < t.at) {
            Step(0.5);
            now += 0.5;
        }
        EXPECT_EQ(countdown->TimeLabel->text(), t.text) << t.at;
        EXPECT_EQ(countdown->TimeLabel->color(), ActivityCountdown::Colours[t.colour]) << t.at;
    }
    EXPECT_FALSE(countdown->Finished);
    EXPECT_FALSE(Marked(window, 112));
    // This half second takes the total from 124.5 to 125, the first moment at which the countdown
    // may end.
    Step(0.5);
    EXPECT_TRUE(countdown->Finished);
    EXPECT_EQ(countdown->TimeLabel->text(), "");
    EXPECT_FALSE(countdown->ShownObject->activeSelf());
    // The time scale is shared by the whole process, so it is put back before the wait. The mark
    // may follow the end by up to a second, which the 31 frames cover.
    engine::Time::SetTimeScale(1);
    Frames(31);
    EXPECT_TRUE(Marked(window, 112)) << "within a second of the end";
}

TEST_F(ActivityWindowTest, ACountdownEndsAlsoWhenAFrameStepsPastIt) {
    struct Case {
        int32_t duration;
        double frame;
    };
    // One frame jumps far past the end, one lands exactly on it, and the duration of -1 is already
    // over when it is set, so its first short frame ends it.
    const Case cases[] = {{3, 10.0}, {3, 3.0}, {-1, 0.01}};
    auto window = Open();
    ASSERT_TRUE(window);
    for (const Case& c : cases) {
        window->Countdown->Setup(c.duration, 112, window);
        Step(c.frame);
        EXPECT_TRUE(window->Countdown->Finished) << c.duration << " after " << c.frame << " s";
        EXPECT_EQ(window->Countdown->Duration, 0);
    }
    // Finished is still true from the last case, so this also shows that Setup clears it. A
    // duration of 0 means that no countdown runs, unlike -1, which ends at once.
    window->Countdown->Setup(0, 112, window);
    Step(5.0);
    EXPECT_FALSE(window->Countdown->Finished) << "a duration of 0 does nothing";
}

TEST_F(ActivityWindowTest, ATimedEntryBegunIsNewAndOneAheadStartsTheCountdown) {
    Offer({112});
    auto window = Open();
    ASSERT_TRUE(window);
    session->GetTimedEntries()->Set(Value::Int32(7), Value::Int32(5));  // not a record: skipped
    // An entry of 5 s received 10 s ago began 5 s ago.
    Timed(112, NowSeconds() - 10, 5);
    // The list is emptied so that nothing left over from opening the window can account for the
    // mark checked below.
    window->PendingNewIds.clear();
    Queue(0x1002);
    Step();
    EXPECT_EQ(window->Countdown->Duration, 0) << "begun: no countdown";
    EXPECT_TRUE(std::find(window->MarkedIds.begin(), window->MarkedIds.end(), 112) != window->MarkedIds.end())
        << "queued as new and applied";

    // The new record replaces the old one under 112 and lies ahead again, so the entry goes back
    // from begun to waiting.
    Timed(112, NowSeconds(), 125);
    Queue(0x1002);
    Step();
    EXPECT_GE(window->Countdown->Duration, 124);
    EXPECT_LE(window->Countdown->Duration, 125);
    EXPECT_TRUE(window->Countdown->ShownObject->activeSelf());
    EXPECT_TRUE(std::find(window->MarkedIds.begin(), window->MarkedIds.end(), 112) == window->MarkedIds.end())
        << "a restarted countdown clears the mark";
}

TEST_F(ActivityWindowTest, TheTimedEntryBeforeItsStartShowsANoticeAndKeepsItsMarker) {
    Queue(0x1001, Marker(112));
    Offer({112});
    Timed(112, NowSeconds(), 125);
    Step();
    auto window = Open();
    ASSERT_TRUE(window);
    Step();
    auto entry = Item(window, 112);
    entry->OnClick();
    EXPECT_TRUE(Noticed(ActivityWindow::NotStartedNotice));
    EXPECT_FALSE(Marked(window, 112));
    // The refused touch leaves the manager's marker alone, while the touch after the start,
    // further down, removes it.
    EXPECT_EQ(manager->MarkerTable->count(112), 1u);
    EXPECT_EQ(packets.Count(0x3330), 0);

    // 260 frames of half a second make 130 s, which is past the 125 s of the entry and leaves room
    // for the mark that follows the end.
    Frames(260, 0.5);
    EXPECT_TRUE(window->Countdown->Finished);
    EXPECT_TRUE(Marked(window, 112));
    // The notice of the first touch would still be found in the list, so it is emptied before
    // checking that the second touch gives none.
    manager->posted.clear();
    entry->OnClick();
    EXPECT_FALSE(Noticed(ActivityWindow::NotStartedNotice));
    EXPECT_EQ(packets.Count(0x3330), 1) << "the list query once it has begun";
    EXPECT_EQ(manager->MarkerTable->count(112), 0u);
    EXPECT_FALSE(Marked(window, 112));
}

TEST_F(ActivityWindowTest, EntryHandlersPostTheirLocalEvents) {
    struct Case {
        const char* handler;
        int32_t kind;  // 0: none
        bool takesId;
    };
    // The handlers are reached by name through SendMessage, so renaming one without changing this
    // table shows up as a failed case and not as a compile error.
    const Case cases[] = {
        {"OnEntry1010", 0x1010, true}, {"OnEntry1012", 0x1012, true}, {"OnEntry1016", 0x1016, true},
        {"OnEntry1018", 0x1018, true}, {"OnEntry1041", 0x1041, true}, {"OnEntry3502", 0x3502, true},
        {"OnEntry3504", 0x3504, true}, {"OnEntry3508", 0x3508, true}, {"OnEntry3510", 0x3510, true},
        {"OnEntry3513", 0x3513, true}, {"OnEntry3515", 0x3515, true}, {"OnEntry3519", 0x3519, true},
        {"OnEntry3800", 0x3800, true}, {"OnEntry3A00", 0x3A00, true}, {"OnEntry3D00", 0x3D00, true},
        {"OnFixedEntry1047", 0x1047, false}, {"OnFixedEntry3504", 0x3504, false}, {"OnFixedEntry3521", 0x3521, false},
        {"OnFixedEntry3900", 0x3900, false}, {"SelectAndQuery", 0, true}, {"OnUnavailableEntry", 0x0C02, false},
    };
    // Built from its layout beside the manager's windows, so that what the events open leaves it be.
    std::string error;
    auto layout = UILayout::Parse(uitest::ReadText(uitest::LayoutFolder() / "ActivityWindow.json"), "ActivityWindow.json", &error);
    ASSERT_TRUE(layout) << error;
    auto object = layout->Build(&error);
    ASSERT_TRUE(object) << error;
    Step();
    auto window = object->GetComponent<ActivityWindow>();
    for (const Case& c : cases) {
        // With the list emptied for each case, front() is the first event that this handler
        // caused, even if others follow it.
        manager->posted.clear();
        if (c.takesId)
            object->SendMessage(c.handler, int32_t{126});
        else
            object->SendMessage(c.handler);
        if (c.kind == 0) {
            EXPECT_TRUE(manager->posted.empty()) << c.handler;
        } else {
            ASSERT_FALSE(manager->posted.empty()) << c.handler;
            EXPECT_EQ(manager->posted.front().kind, c.kind) << c.handler;
        }
        if (c.takesId) {
            EXPECT_EQ(window->SelectedId, 126) << c.handler;
        }
        // Without this reset, the 126 left by one handler would let the next one pass without
        // having stored its id.
        window->SelectedId = 0;
    }
    // The list is emptied before each case, so this sees only what the last one posted.
    // OnUnavailableEntry therefore has to stay at the end of the table.
    EXPECT_TRUE(Noticed(ActivityWindow::UnavailableNotice));
    // The manager does not know this window, so the test destroys it itself and runs a frame for
    // the destruction to take effect.
    engine::Object::Destroy(object);
    Step();
}

TEST_F(ActivityWindowTest, TheSpinMarkTurnsOnlyWhileShown) {
    Offer({120});
    auto window = Open();
    ASSERT_TRUE(window);
    auto item = Item(window, 120);
    auto spin = item->SpinMark->transform();
    Frames(5, 0.05);
    EXPECT_NEAR(spin->localEulerAngles().z, 0, 0.01) << "hidden";
    item->SetMarks(true);
    // With the game's scale at 0 only real time can pace the mark. Three frames still turn it by 3
    // x 25 = 75 degrees.
    engine::Time::SetTimeScale(0);
    Frames(3, 0.05);
    engine::Time::SetTimeScale(1);
    EXPECT_NEAR(spin->localEulerAngles().z, 75, 0.5) << "25 degrees a step, one step per 0.05 s frame";
}

TEST_F(ActivityWindowTest, OfflineTheListsEmptyAndTheEntriesStay) {
    Offer({121, 119, 120});
    Queue(0x1001, Marker(119));
    auto window = Open();
    ASSERT_TRUE(window);
    Step();
    ASSERT_TRUE(Marked(window, 119));
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Frames(2);
    EXPECT_TRUE(window->ShownIds.empty());
    EXPECT_TRUE(window->ShownObjects.empty());
    EXPECT_TRUE(window->MarkedIds.empty());
    EXPECT_TRUE(Shown(window, 120) && Marked(window, 119)) << "objects and marks stay as they are";
    // Reachability is shared by the process too, so it has to be restored for later tests. The
    // refresh that follows refills both lists from the offers still held, without a new Offer.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Queue(0x1000);
    Step();
    EXPECT_EQ(window->ShownIds, (std::vector<int32_t>{120, 119, 121}));
    EXPECT_EQ(window->ShownObjects.front(), window->ObjectsById[120]);
}

}  // namespace
}  // namespace activitytest
