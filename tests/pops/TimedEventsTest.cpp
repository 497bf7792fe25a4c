// The timed event list (window 45) through the interface queue: 0x1600 asks for each event's name in
// the list's order, rows stand 65 apart, a selection asks for the detail and lays out the rewards, a
// claim stamps the event, and an event gone removes its row.
#include <optional>

#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "protocol/ValueList.h"
#include "tests/pops/PopsFixture.h"
#include "windows/pops/TimedEventListItem.h"
#include "windows/pops/TimedEventListWindow.h"

namespace popstest {
namespace {

using K = PayloadKey;

// Plays the answering side of the event window: each Queue helper puts one message on the
// interface queue and steps a frame, so its effect can be checked as soon as it returns.
// OpenWindow must come first, since RowOf reads the window it stores, and a list comes before the
// entries that fill its rows.
class EventsTest : public PopsTest {
protected:
    void OpenWindow() {
        manager->LoadWindow("TimedEventListWindow", manager->OpenerFor(45), {});
        ASSERT_TRUE(OpenWithin(45, 20));
        window = manager->WindowObject(45)->GetComponent<TimedEventListWindow>();
        ASSERT_TRUE(window);
        // One more frame lets the window do its first work; the request for the list is expected
        // to have gone out by the time this returns.
        Step();
    }
    // 0x1600: entries of (id, state, sort key, mark).
    void QueueList(const std::vector<std::array<int32_t, 4>>& entries) {
        auto list = std::make_shared<ValueList>();
        for (auto& e : entries) {
            auto t = std::make_shared<IntegerTable>();
            // The array's order is not the keys' order: the state goes under FeatureKey3 and the
            // mark under FeatureKey2.
            t->Set(K::FeatureKey1, e[0]);
            t->Set(K::FeatureKey3, e[1]);
            t->Set(K::Feature3FECEntry, e[2]);
            t->Set(K::FeatureKey2, e[3]);
            list->Add(Value::IntTable(t));
        }
        Queue(0x1600, Value::List(list));
        Step();
    }
    // Answers the request for one event's name. State 100 marks an event that is over, and such an
    // answer places no row.
    void QueueEntry(int32_t id, int32_t state, const std::string& name) {
        auto t = std::make_shared<KeyedTable>();
        t->Set(K::FeatureKey1, Value::Int32(id));
        t->Set(K::FeatureKey3, Value::Int32(state));
        t->Set(K::FeatureText, Value::Text(name));
        Queue(0x1601, Value::Table(t));
        Step();
    }
    // Answers a selection. An empty reward list is still sent as a list, and state 100 makes the
    // window drop the event instead of showing it.
    void QueueDetail(int32_t id, int32_t state, const std::vector<std::pair<int32_t, int32_t>>& rewards) {
        auto t = std::make_shared<KeyedTable>();
        t->Set(K::Feature3FF0Text, Value::Text("Slay the wolves before dusk."));
        t->Set(K::FeatureKey1, Value::Int32(id));
        t->Set(K::FeatureKey3, Value::Int32(state));
        auto list = std::make_shared<ValueList>();
        for (auto [goods, count] : rewards) {
            auto e = std::make_shared<IntegerTable>();
            e->Set(K::FamilyB, goods);
            e->Set(K::Count, count);
            e->Set(K::Shared7, 0);
            list->Add(Value::IntTable(e));
        }
        t->Set(K::Feature3FF0List, Value::List(list));
        Queue(0x1602, Value::Table(t));
        Step();
    }
    // Gives an empty reference when no row carries the id, which the tests also use to prove that
    // a row was removed. Children without an item component are passed over.
    engine::Ref<engine::GameObject> RowOf(int32_t id) {
        for (auto* child : window->ListContainer->transform()->children())
            if (auto item = child->gameObject()->GetComponent<TimedEventListItem>(); item && item->EventId == id)
                return engine::Ref<engine::GameObject>(child->gameObject());
        return {};
    }
    // Takes the first field of each matching request, in the order sent and from the start of the
    // test, so a comparison also catches an extra or repeated request.
    std::vector<int64_t> Asked(uint16_t opcode) const {
        std::vector<int64_t> ids;
        for (const auto& r : sent)
            if (r.opcode == opcode && !r.fields.empty()) ids.push_back(r.fields[0].number);
        return ids;
    }
    engine::Ref<TimedEventListWindow> window;
};

TEST_F(EventsTest, ListAsksForNamesInOrderAndRowsStand65Apart) {
    OpenWindow();
    EXPECT_EQ(SentCount(0x3FEB), 1) << "the window asks for the list at its start";
    // Sort keys 3, 1, 2 with states 1, 1, 0: the new one moves forward one place only.
    QueueList({{31, 1, 3, 0}, {11, 1, 1, 0}, {21, 0, 2, 1}, {41, 1, 4, 0}});
    // By sort key the order is 11, 21, 31, 41. Event 21 is new (state 0) and changes places with
    // the one before it, which gives 21, 11, 31, 41; moving by one place or to the front would
    // look the same only because it stood second.
    EXPECT_EQ(Asked(0x3FED), (std::vector<int64_t>{21, 11, 31, 41}));
    // Event 21 is the one entry with state 0, so the unread number is 1.
    EXPECT_EQ(PopSeams::UnreadEvents(), 1);
    EXPECT_EQ(PostedCount(5), 1) << "the new-event marker";
    // Event 41 is left unanswered on purpose of the check below, which looks at the three named
    // rows.
    QueueEntry(21, 0, "Wolf Hunt");
    QueueEntry(11, 100, "Gone Already");
    QueueEntry(11, 1, "Harvest");  // an answer that is not 100 places the row
    QueueEntry(31, 1, "Fishing");
    ASSERT_TRUE(RowOf(21) && RowOf(11) && RowOf(31));
    // A row's height is its place times -65: 0, -65 and -130 for places 0, 1 and 2.
    EXPECT_FLOAT_EQ(RowOf(21)->transform()->localPosition().y, 0);
    EXPECT_FLOAT_EQ(RowOf(11)->transform()->localPosition().y, -65);
    EXPECT_FLOAT_EQ(RowOf(31)->transform()->localPosition().y, -130);
    EXPECT_EQ(RowOf(21)->GetComponent<TimedEventListItem>()->TitleLabel->text(), "Wolf Hunt");
    // The mark came with the list, where 21 had 1 in its last field, and not with the name.
    EXPECT_TRUE(RowOf(21)->GetComponent<TimedEventListItem>()->MarkObject->activeSelf());
}

TEST_F(EventsTest, SelectShowsRewardsClaimStampsAndStateHundredRemovesTheRow) {
    // Goods 3999 gets no template, so the third reward below has to make the window ask for one.
    AddTemplate(3001, "Herb");
    AddTemplate(3002, "Salt");
    OpenWindow();
    QueueList({{21, 0, 1, 1}, {22, 1, 2, 0}});
    QueueEntry(21, 0, "Wolf Hunt");
    QueueEntry(22, 1, "Harvest");
    ASSERT_EQ(PopSeams::UnreadEvents(), 1);
    window->OnItemSelected(RowOf(21));
    EXPECT_EQ(Asked(0x3FEF), (std::vector<int64_t>{21}));
    EXPECT_EQ(PopSeams::UnreadEvents(), 0) << "a new event is read when selected";
    // The button and the detail view are already up before the detail itself has been answered.
    EXPECT_TRUE(window->ClaimButton->activeSelf());
    EXPECT_TRUE(window->DetailView->activeSelf());
    QueueDetail(21, 1, {{3001, 2}, {3002, 5}, {3999, 1}});
    EXPECT_EQ(window->DescriptionLabel->text(), "Slay the wolves before dusk.");
    // The reward without a template still takes a cell, so there are three children, at x 0, 105
    // and 210.
    ASSERT_EQ(window->RewardGrid->transform()->children().size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(window->RewardGrid->transform()->children()[i]->localPosition().x, 105.0f * static_cast<float>(i));
    EXPECT_EQ(SentCount(0x3690), 1) << "the missing template is asked for";
    EXPECT_TRUE(RowOf(21)->GetComponent<TimedEventListItem>()->Selected);

    // The click sends the event's id; the button and the stamp change when the answer 0x1605
    // arrives, not before.
    window->OnClaimClicked();
    EXPECT_EQ(Asked(0x3FF1), (std::vector<int64_t>{21}));
    auto claim = std::make_shared<IntegerTable>();
    claim->Set(K::FeatureKey1, 21);
    // This field carries the result: 90 leaves the window as it was, 100 further down completes
    // the claim.
    claim->Set(K::Feature3FF2A, 90);
    claim->Set(K::Feature3FF2B, 2);
    Queue(0x1605, Value::IntTable(claim));
    Step();
    EXPECT_TRUE(window->ClaimButton->activeSelf()) << "a failed claim changes nothing";
    // The same table is changed and queued again, which works because the first answer was dealt
    // with in the step above.
    claim->Set(K::Feature3FF2A, 100);
    // Has to be read before the successful answer, because the animation starts by enlarging the
    // stamp.
    const float restingScale = window->Stamp->transform()->localScale().x;
    Queue(0x1605, Value::IntTable(claim));
    Step();
    EXPECT_FALSE(window->ClaimButton->activeSelf());
    EXPECT_TRUE(window->Stamp->gameObject()->activeSelf());
    // Five times is a loose limit: a frame has already run, so the scale may have dropped a little
    // from its start.
    EXPECT_GT(window->Stamp->transform()->localScale().x, 5 * restingScale) << "the stamp starts ten times its size";
    // At the 30 frames a second that the toast tests count, half a second is 15 frames, so 20 go
    // past the end of the animation.
    Frames(20);
    EXPECT_NEAR(window->Stamp->transform()->localScale().x, restingScale, 1e-3) << "and scales back over 0.5 s";

    // The second event ends while it is selected: the detail's state 100 must take away its row,
    // close the detail view and post the notice.
    window->OnItemSelected(RowOf(22));
    QueueDetail(22, 100, {});
    EXPECT_FALSE(RowOf(22));
    EXPECT_FALSE(window->DetailView->activeSelf());
    EXPECT_EQ(PostedCount(0x0C02), 1) << "the notice that the event is over";
}

TEST_F(EventsTest, PushedEventsGrowTheListAtTheTopAndEndedOnesCloseUp) {
    OpenWindow();
    QueueList({{21, 1, 1, 0}});
    QueueEntry(21, 1, "Harvest");
    // A pushed event brings its name along, so no separate entry has to be queued before its row
    // appears.
    auto began = [&](int32_t id) {
        auto t = std::make_shared<KeyedTable>();
        t->Set(K::FeatureKey1, Value::Int32(id));
        t->Set(K::FeatureKey2, Value::Int32(0));
        t->Set(K::FeatureText, Value::Text("New " + std::to_string(id)));
        Queue(0x1603, Value::Table(t));
        Step();
    };
    began(31);
    began(32);
    EXPECT_EQ(PopSeams::UnreadEvents(), 2);
    // Each new event goes in at the top: 31 first pushes 21 down to -65, then 32 pushes them to
    // -65 and -130.
    EXPECT_FLOAT_EQ(RowOf(32)->transform()->localPosition().y, 0);
    EXPECT_FLOAT_EQ(RowOf(31)->transform()->localPosition().y, -65);
    EXPECT_FLOAT_EQ(RowOf(21)->transform()->localPosition().y, -130);
    auto ended = std::make_shared<KeyedTable>();
    // Here FeatureKey1 holds a list of ids, not the single number it holds in the other messages,
    // so one message can end several events.
    auto ids = std::make_shared<ValueList>();
    ids->Add(Value::Int32(31));
    ended->Set(K::FeatureKey1, Value::List(ids));
    Queue(0x1604, Value::Table(ended));
    Step();
    EXPECT_FALSE(RowOf(31));
    // With 31 gone, 21 moves up one place from -130 to -65, while 32 above it is not affected.
    EXPECT_FLOAT_EQ(RowOf(21)->transform()->localPosition().y, -65);
    EXPECT_EQ(PopSeams::UnreadEvents(), 1) << "an ended new event lowers the unread number";
}

// A rectangle on the 800 x 480 screen (world units are screen units here, the origin in the middle).
struct ScreenRect {
    // The y axis points up, so top is the larger number; the limits below are half of 800 and half
    // of 480.
    float left, bottom, right, top;
    bool OnScreen() const { return left >= -400 && right <= 400 && bottom >= -240 && top <= 240; }
    // Up and down within the other (a row's edge may run under the view's sides).
    bool WithinHeightOf(const ScreenRect& o) const { return bottom >= o.bottom - 0.01f && top <= o.top + 0.01f; }
};
// Lets a rectangle be streamed into a failed check's message, so the log shows where the widget
// stood.
std::ostream& operator<<(std::ostream& out, const ScreenRect& r) {
    return out << "[" << r.left << ", " << r.bottom << " .. " << r.right << ", " << r.top << "]";
}
// Carries two opposite corners into world space and sorts them, so a mirrored scale still gives
// left below right and bottom below top. Two corners are enough only while nothing is turned at an
// angle.
ScreenRect Between(const engine::Matrix4x4& m, engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 p = m.MultiplyPoint3x4(a), q = m.MultiplyPoint3x4(b);
    return {std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
}
// Goes through the widget's world matrix, so the scale of its parents counts: a row in a holder
// scaled down is measured as it appears on the screen.
ScreenRect RectOf(UIWidget& widget) {
    engine::Vector2 min, max;
    widget.LocalCorners(min, max);
    return Between(widget.transform()->localToWorldMatrix(), {min.x, min.y, 0}, {max.x, max.y, 0});
}
ScreenRect ViewOf(UIPanel& panel) {
    // The clip range holds the centre in x and y and the full size in z and w. A centre of (0,
    // -20) with a size of 600 by 300 gives x from -300 to 300 and y from -170 to 130.
    const auto c = panel.clipRange();
    return Between(panel.transform()->localToWorldMatrix(), {c.x - c.z / 2, c.y - c.w / 2, 0}, {c.x + c.z / 2, c.y + c.w / 2, 0});
}

TEST_F(EventsTest, AnyNumberOfEventsStaysOnTheScreenAndEveryRowCanBeBroughtIntoView) {
    // Seven rows are the most that fit without scrolling, eight the fewest that scroll, and twelve
    // go well past the edge.
    for (int n : {7, 8, 12}) {
        SCOPED_TRACE(std::to_string(n) + " events");
        OpenWindow();
        std::vector<std::array<int32_t, 4>> entries;
        // State 1 keeps an entry from being moved forward as new, and the sort key equals the loop
        // index, so the rows stand in the order of their ids.
        for (int i = 0; i < n; ++i) entries.push_back({100 + i, 1, i, 0});
        QueueList(entries);
        for (int i = 0; i < n; ++i) QueueEntry(100 + i, 1, "Event " + std::to_string(i));
        ASSERT_EQ(window->Rows.size(), static_cast<size_t>(n));
        Frames(3);
        const bool scrolls = n > 7;
        EXPECT_EQ(window->ListDrag->enabled(), scrolls);
        const ScreenRect view = ViewOf(*window->ListPanel);
        EXPECT_TRUE(view.OnScreen()) << "the list's view " << view;
        // The third background stands for the row's extent here and in the drag test.
        auto rowRect = [](const engine::Ref<TimedEventListItem>& row) { return RectOf(*row->Backgrounds[2]); };
        if (!scrolls) {
            for (auto& row : window->Rows) EXPECT_TRUE(rowRect(row).WithinHeightOf(view)) << "row " << row->EventId << " " << rowRect(row);
        } else {
            EXPECT_FALSE(rowRect(window->Rows.back()).WithinHeightOf(view)) << "the last row waits below the view";
            // The thumb's size is the share of the list in view: seven rows out of eight would be
            // 0.875, while a value near 1 would mean there is nothing to scroll.
            EXPECT_LT(window->ScrollBar->barSize(), 0.95f) << "the bar's thumb shows the part in view";
        }
        // The arrows, over more than one of their cycles: shown only while the list scrolls, and on the screen.
        for (int frame = 0; frame < 40; ++frame) {
            Step();
            EXPECT_EQ(window->DownArrow->gameObject()->activeSelf(), scrolls);
            for (UIWidget* arrow : {window->UpArrow.get(), window->DownArrow.get()}) {
                // The up arrow may be hidden, so its place is checked just in the frames that show
                // it; the down arrow's visibility is checked in each frame above.
                if (!arrow->gameObject()->activeSelf()) continue;
                ASSERT_TRUE(RectOf(*arrow).OnScreen()) << "frame " << frame << " " << RectOf(*arrow);
            }
        }
        EXPECT_EQ(window->ScrollBar->alpha() > 0, scrolls) << "the bar shows only beside a list that scrolls";
        EXPECT_TRUE(RectOf(*window->ScrollBar->background).OnScreen()) << RectOf(*window->ScrollBar->background);
        if (scrolls) {
            // The bar at its end brings the last row into the view, which stays where it was on the screen.
            window->ScrollBar->SetValue(1);
            Frames(30);
            // The view is measured afresh, because it depends on the panel's transform and clip
            // range, and scrolling may change both.
            EXPECT_TRUE(rowRect(window->Rows.back()).WithinHeightOf(ViewOf(*window->ListPanel))) << rowRect(window->Rows.back());
            EXPECT_TRUE(ViewOf(*window->ListPanel).OnScreen()) << ViewOf(*window->ListPanel);
        }
        // The next round opens window 45 again with another number of events, so this one has to
        // be gone first, with its rows.
        manager->DestroyWindow(45, false);
        Frames(2);
    }
}

// A person drags the list with a finger: the row pressed stays under the finger all the way, though the
// rows stand in a holder scaled down inside the dragged panel.
TEST_F(EventsTest, ADraggedRowStaysUnderThePointer) {
    // An interface camera showing one world unit a pixel, the screen's middle at the origin.
    auto cameraObject = engine::GameObject::Create("Camera");
    cameraObject->transform()->SetParent(root->transform(), false);
    cameraObject->transform()->SetLocalPosition({0, 0, -1000});
    // The size is half the height in view: 240 for a screen 480 high makes one unit one pixel.
    cameraObject->AddComponent<engine::Camera>()->SetOrthographicSize(240);
    cameraObject->AddComponent<UICamera>();
    // Empty until the test sets it, so no mouse movement is fed in while the window opens and
    // fills.
    std::optional<engine::Vector2> pointer;
    bool down = false, up = false;
    engine.SetInputSource([&](engine::InputState& input) {
        if (pointer) input.MoveMouse(*pointer);
        // The flag is cleared as soon as it is used, so one press is one event and not one per
        // frame. The move above comes first, so the press lands at the new position.
        if (down) input.PressMouse(0), down = false;
        if (up) input.ReleaseMouse(0), up = false;
    });

    OpenWindow();
    std::vector<std::array<int32_t, 4>> entries;
    for (int i = 0; i < 12; ++i) entries.push_back({100 + i, 1, i, 0});
    QueueList(entries);
    for (int i = 0; i < 12; ++i) QueueEntry(100 + i, 1, "Event " + std::to_string(i));
    Frames(3);
    ASSERT_TRUE(window->ListDrag->enabled());
    // Event 102 is the third row, near the top of the list, so it is in view before anything is
    // scrolled.
    engine::Ref<engine::GameObject> row = RowOf(102);
    ASSERT_TRUE(row);
    const ScreenRect start = RectOf(*row->GetComponent<TimedEventListItem>()->Backgrounds[2]);
    const ScreenRect view = ViewOf(*window->ListPanel);
    // Pointer positions start at the lower left corner while the rectangles start at the middle,
    // hence 400 and 240 are added: (0, 100) becomes (400, 340).
    const engine::Vector2 pressed{(start.left + start.right) / 2 + 400, (start.bottom + start.top) / 2 + 240};
    pointer = pressed;
    // The pointer rests on the row for a frame before the button goes down, so the press itself
    // carries no movement.
    Step();
    down = true;
    Step();
    // Up by 12 pixels a frame, then back down a little: the row's middle keeps its distance to the finger.
    for (float dy : {12.f, 24.f, 36.f, 48.f, 60.f, 72.f, 66.f, 60.f}) {
        // The offsets count from the point pressed, not from the last frame: 72 followed by 66 is
        // a move down by 6.
        pointer = engine::Vector2{pressed.x, pressed.y + dy};
        Step();
        const ScreenRect now = RectOf(*row->GetComponent<TimedEventListItem>()->Backgrounds[2]);
        // The press was at the row's middle, so the distance to keep is 0. A row whose middle was
        // at pointer height 340 has to be at 376 when the pointer is 36 up.
        EXPECT_NEAR((now.bottom + now.top) / 2 + 240 - pointer->y, (start.bottom + start.top) / 2 + 240 - pressed.y, 0.5f)
            << "the pointer " << dy << " up, the row at " << now;
        EXPECT_NEAR(now.left, start.left, 0.01f) << "the list scrolls up and down only";
    }
    up = true;
    Step();
    const ScreenRect released = RectOf(*row->GetComponent<TimedEventListItem>()->Backgrounds[2]);
    // Checked in the frame of the release, with the pointer still 60 above the press, so letting
    // go must not make the list jump.
    EXPECT_NEAR((released.bottom + released.top) / 2 + 240 - pointer->y, (start.bottom + start.top) / 2 + 240 - pressed.y, 0.5f)
        << "where the pointer let go";
    // The view itself stays where it was on the screen.
    const ScreenRect after = ViewOf(*window->ListPanel);
    EXPECT_NEAR(after.top, view.top, 0.5f) << after;
    EXPECT_NEAR(after.bottom, view.bottom, 0.5f) << after;
    // A tap on the middle of a row selects it: the row's touch area covers the row.
    Frames(30);
    // The drag has moved the list, so the row is measured again after it has had a second to come
    // to rest.
    const ScreenRect resting = RectOf(*RowOf(104)->GetComponent<TimedEventListItem>()->Backgrounds[2]);
    pointer = engine::Vector2{(resting.left + resting.right) / 2 + 400, (resting.bottom + resting.top) / 2 + 240};
    Step();
    down = true;
    Step();
    // Press and release follow in neighbouring frames with no movement between them, which makes
    // this a tap and not a drag.
    up = true;
    Step();
    // The list holds 104 alone, which also proves that the drag, though it began on row 102, did
    // not select that row.
    EXPECT_EQ(Asked(0x3FEF), (std::vector<int64_t>{104})) << "a tap on the middle of a row";
}

// The placing is a static calculation, so a plain test without a window is enough.
TEST(RewardGrid, PlacesByCount) {
    struct Case {
        int i, n;
        float x, y, scale;
    };
    // Up to the first case, 2 times 105 gives 210 at full size. The last two agree with rows of
    // ten cells 55 apart: cell 11 is column 1 of row 1, at (55, -55), and cell 20 is column 0 of
    // row 2, at (0, -110).
    const Case cases[] = {{2, 3, 210, 0, 1}, {1, 6, 90, -8, 0.85f}, {3, 8, 180, -23, 0.55f}, {11, 12, 55, -55, 0.5f}, {20, 25, 0, -110, 0.5f}};
    for (const Case& c : cases) {
        float x = 0, y = 0, s = 0;
        TimedEventListWindow::RewardCellPlace(c.i, c.n, x, y, s);
        EXPECT_FLOAT_EQ(x, c.x);
        EXPECT_FLOAT_EQ(y, c.y);
        EXPECT_FLOAT_EQ(s, c.scale);
    }
}

}  // namespace
}  // namespace popstest
