// Server commands to windows (0x0D00) with the corner map's retry counts, resource codes (0x0400), the
// scrolling banner (0x8006), the notice bar moved and restored (0x8007) and image-ready notices (0x0401).
#include <gtest/gtest.h>

#include <map>

#include "core/loading/ImageCache.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "tests/ui_manager2/Manager2Fixture.h"
#include "windows/widgets/PopupCommon.h"
#include "windows/widgets/ItemInfoPopup.h"
#include "windows/trade/CostActionPanel.h"

namespace ui2test {
namespace {

// Builds the payload of a server command as the tests queue it: the code goes under NoticeA, the
// sub-code under NoticeB and the text beside them. The character id is the same 7 for every
// command, so no case can depend on it.
EnvelopeData Command(int32_t code, int32_t sub, const std::string& text) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::NoticeA, Value::Int32(code));
    table->Set(PayloadKey::NoticeB, Value::Int32(sub));
    table->Set(PayloadKey::Text, Value::Text(text));
    table->Set(PayloadKey::CharacterId, Value::UInt32(7));
    return Value::Table(table);
}

using CommandTest = Manager2Test;

// Each row sends one command to a window that is open and compares everything its recorder heard.
// Both numbers take part in the choice: code 5 reaches window 7 with sub-code 3 but not with 9,
// and code 32 calls a different operation of window 70 for sub-codes 100, 0 and 5.
TEST_F(CommandTest, CommandsReachTheWindowOfTheirCodeAndSubCode) {
    struct Case {
        int32_t code, sub;
        int window;
        std::string expected;  // empty: nothing arrives
    };
    const Case cases[] = {
        {5, 3, 7, "ApplyText3(t)"},
        {5, 9, 7, ""},
        {17, 1, 60, ""},  // ParseKeyword is not one the recorder lists: the window hears only it
        {17, 0, 60, "AddRecord(t)"},
        {20, 6, 1, "ApplyDetailText(6,t,0)"},
        {26, 0, 73, "BuildItemRows(0,t,1)"},
        {25, 2, 73, "PlayOpenTween()"},
        {30, 1, 73, "ApplyModeText(1,t,3)"},
        {30, 0, 73, "OpenTabIfText(t)"},
        {32, 100, 70, "BuildRowsA(t)"},
        {32, 0, 70, "BuildRowsB(t)"},
        {32, 5, 70, "BuildRowsC(t)"},
        {36, 0, 72, "BuildRows(t)"},
        {4, 0, 73, ""},
        {49, 0, 1, ""},
    };
    for (const Case& c : cases) {
        // Several rows share a window (73 stands in five of them), so one that an earlier row
        // opened keeps its recorder and is not shown a second time.
        Recorder* recorder = real->WindowExists(c.window) ? real->WindowObject(c.window)->GetComponent<Recorder>().get() : Show(c.window);
        ASSERT_TRUE(recorder) << "window " << c.window;
        // Drops what the window heard while opening and in the rows before, so that the comparison
        // below sees this command alone.
        recorder->calls.clear();
        Queue2(0x0D00, Command(c.code, c.sub, "t"));
        Step();
        // An empty expectation has to become an empty list. A list holding one empty string would
        // never equal the recorder's calls when nothing arrived.
        const std::vector<std::string> expected = c.expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.expected};
        EXPECT_EQ(recorder->calls, expected) << "code " << c.code << " sub-code " << c.sub;
    }
}

// A command for a closed window is dropped rather than opening it: code 32 leaves window 70
// closed. Code 40 is the contrast, as it opens window 77 itself and makes it the current one.
TEST_F(CommandTest, ClosedWindowsHearNothingAndOpeningCodesOpenTheirWindow) {
    Queue2(0x0D00, Command(32, 0, "t"));
    Step();
    EXPECT_FALSE(real->WindowExists(70));
    Queue2(0x0D00, Command(40, 0, "t"));
    EXPECT_TRUE(Open2(77)) << "code 40 opens its list window when it is closed";
    EXPECT_EQ(real->CurrentWindowId, 77);
}

// With window 78 shown, code 3 must post a notice in place of opening window 16. The five frames
// leave time for a window that opens late, which a check right after the message would miss.
TEST_F(CommandTest, CodeThreeRefusesWhileTheCommandButtonsAreShown) {
    ASSERT_TRUE(Show(78));
    Queue2(0x0D00, Command(3, 0, ""));
    Frames(5);
    EXPECT_FALSE(real->WindowExists(16));
    EXPECT_TRUE(real->Posted(GameGlobals::NoticeKind));
}

// Follows the retry state through codes 46 and 41. A "-1" raises the count before the choice is
// made: 3 becomes 4 and sets mode 3, whose routine sends a command later, while 10 becomes 11 and
// ends in mode 2 with nothing sent.
TEST_F(CommandTest, RetryCountsOfTheCornerMap) {
    struct Case {
        const char* name;
        int32_t code, sub;
        std::string text;
        // The braces in the rows give mode, count and value in that order; the fourth number is
        // not checked. {0, 1, 5, 0} thus starts in mode 0 with one try counted and the value 5.
        CornerMapRetry before;
        int32_t mode, count, value;
        int sentNow;       // retry commands sent at once
        int sentLater;     // and after the routine's 30 s
    };
    // The number stands before the question mark: "25?x" yields 25, while "x?1" has no number
    // there and leaves mode, count and value as they were, even though a digit follows the mark.
    const Case cases[] = {
        {"a positive value is kept", 46, 10, "25?x", {0, 0, 0, 0}, 0, 0, 25, 0, 0},
        {"-1 under ten tries starts the routine", 46, 10, "-1?x", {0, 3, 0, 0}, 3, 4, 0, 0, 1},
        {"-1 after ten tries gives up", 46, 10, "-1?x", {0, 10, 0, 0}, 2, 11, 0, 0, 0},
        {"an unreadable text does nothing", 46, 10, "x?1", {0, 1, 5, 0}, 0, 1, 5, 0, 0},
        {"sub-code 1 clears the value", 46, 1, "", {0, 1, 5, 0}, 0, 1, 0, 0, 0},
        {"code 41 asks again", 41, 0, "", {0, 0, 0, 0}, 2, 0, 0, 1, 0},
        {"code 41 waits while the routine runs", 41, 0, "", {3, 0, 0, 0}, 3, 0, 0, 0, 0},
        {"code 41 with a retry already sent", 41, 2, "", {2, 0, 0, 0}, 2, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // A retry routine still running from the row before could send its command during this row
        // and spoil the count, so it is stopped before the state is set.
        real->StopAllCoroutines();
        real->CornerRetry = c.before;
        // The packet log grows through the whole test, so each row measures the difference from
        // this starting count.
        const int before = packets.Count(0x3404, MainUiManager::RetryCommand);
        Queue2(0x0D00, Command(c.code, c.sub, c.text));
        Step();
        EXPECT_EQ(real->CornerRetry.mode, c.mode) << c.name;
        EXPECT_EQ(real->CornerRetry.count, c.count) << c.name;
        EXPECT_EQ(real->CornerRetry.value, c.value) << c.name;
        EXPECT_EQ(packets.Count(0x3404, MainUiManager::RetryCommand) - before, c.sentNow) << c.name;
        // Thirty-one steps of one second carry the clock past the routine's 30 s wait. The total
        // is compared again afterwards, so a row that expects nothing later also fails if a late
        // command goes out.
        Frames(31, 1.0);
        EXPECT_EQ(packets.Count(0x3404, MainUiManager::RetryCommand) - before, c.sentNow + c.sentLater) << c.name;
    }
}

// The codes are picked from different ranges, and window 66 hears of every one. The pair 2359 and
// 2360 marks an upper edge: the first still reaches window 15, the second reaches 66 alone.
TEST_F(CommandTest, ResourceCodesReachTheWindowsOfTheirRange) {
    struct Case {
        int32_t code;
        std::vector<int> told;  // windows whose bag tab opens (OpenBagTab) or icons rebuild
    };
    const std::vector<int> windows{4, 66, 46, 15, 1};
    std::map<int, Recorder*> recorders;
    // All five windows stay open for all codes, so each code also proves which windows are left
    // alone.
    for (int id : windows) {
        recorders[id] = Show(id);
        ASSERT_TRUE(recorders[id]) << id;
    }
    for (const Case& c : {Case{50, {4, 66}}, Case{-3, {66, 1}}, Case{1500, {66, 46}}, Case{2359, {66, 15}}, Case{2360, {66}}}) {
        for (auto& [id, r] : recorders) r->calls.clear();
        auto table = std::make_shared<IntegerTable>();
        table->Set(PayloadKey::ItemPosition, c.code);
        Queue2(0x0400, Value::IntTable(table));
        Step();
        for (int id : windows) {
            const bool told = std::find(c.told.begin(), c.told.end(), id) != c.told.end();
            // The windows react with different operations, so it is compared whether a window was
            // called at all, not what it was told.
            EXPECT_EQ(!recorders[id]->calls.empty(), told) << "code " << c.code << " window " << id;
        }
    }
}

// The same message kind opens and closes the banner, depending on its flag. After flag 0 both the
// window and its open flag must be gone, since the manager keeps the two separately.
TEST_F(CommandTest, TheScrollingBannerComesAndGoes) {
    auto show = [&](int32_t flag) {
        auto table = std::make_shared<KeyedTable>();
        table->Set(PayloadKey::Notice3FAC, Value::Int32(flag));
        table->Set(PayloadKey::Text, Value::Text("banner"));
        Queue2(0x8006, Value::Table(table));
    };
    show(1);
    ASSERT_TRUE(Open2(window_ids::ScrollingBanner));
    show(0);
    Step();
    EXPECT_FALSE(real->WindowExists(window_ids::ScrollingBanner));
    EXPECT_FALSE(real->OpenFlag(window_ids::ScrollingBanner));
}

// The notice area and the target panel with its sub-panel, as the heads-up display holds them.
struct NoticeArea {
    engine::Ref<engine::GameObject> area = engine::GameObject::Create("NoticeArea");
    engine::Ref<engine::GameObject> holder = engine::GameObject::Create("Holder");
    engine::Ref<engine::GameObject> target = engine::GameObject::Create("TargetPanel");
    engine::Ref<engine::GameObject> sub = engine::GameObject::Create("SubPanel");
    // The sub-panel starts under the target panel, which lets a test tell a move to the holder
    // from the way back. The manager is given all four objects, as moving and restoring need both
    // parents.
    explicit NoticeArea(MainUiManager& manager) {
        sub->transform()->SetParent(target->transform(), false);
        manager.NoticeAreaObject = area;
        manager.NoticeBarHolder = holder;
        manager.TargetPanelObject = target;
        manager.TargetSubPanel = sub;
    }
};

// A notice text hides the notice area and hangs the sub-panel under the holder; an empty text
// undoes both. The message carries no data, so the text must be set in the session before it is
// queued.
TEST_F(CommandTest, TheNoticeBarMovesTheTargetSubPanelAndPutsItBack) {
    const NoticeArea notices(*real);
    // The names bind to the fields of NoticeArea in the order of their declaration. All four have
    // the same type, so reordering the fields would swap the names here without a compile error.
    const auto& [area, holder, target, sub] = notices;

    session->SetServerNoticeText("maintenance at noon");
    Queue2(0x8007);
    ASSERT_TRUE(Open2(window_ids::SplitLabel));
    EXPECT_FALSE(area->activeSelf());
    EXPECT_EQ(sub->transform()->parent().get(), holder->transform());
    EXPECT_EQ(sub->transform()->localPosition(), engine::Vector3(138, -600, 0));

    session->SetServerNoticeText("");
    Queue2(0x8007);
    Step();
    EXPECT_FALSE(real->WindowExists(window_ids::SplitLabel));
    EXPECT_TRUE(area->activeSelf());
    EXPECT_EQ(sub->transform()->parent().get(), target->transform());
    // Nothing in the set-up placed the sub-panel here, so the way back writes a fixed position and
    // does not return to one remembered from before the move.
    EXPECT_EQ(sub->transform()->localPosition(), engine::Vector3(0, -374.67f, 0));

    // Without a bar the empty text still restores the area.
    area->SetActive(false);
    Queue2(0x8007);
    Step();
    EXPECT_TRUE(area->activeSelf());
}

TEST_F(CommandTest, LeavingTheMapTakesDownItsPanelsAndHidesTheEventNotice) {
    const NoticeArea notices(*real);
    session->SetServerNoticeText("maintenance at noon");
    Queue2(0x8007);
    ASSERT_TRUE(Open2(window_ids::SplitLabel));
    auto banner = std::make_shared<KeyedTable>();
    banner->Set(PayloadKey::Notice3FAC, Value::Int32(1));
    banner->Set(PayloadKey::Text, Value::Text("banner"));
    Queue2(0x8006, Value::Table(banner));
    ASSERT_TRUE(Open2(window_ids::ScrollingBanner));
    for (int id : {window_ids::SlideIn, window_ids::ValuePrompt, window_ids::TextPrompt}) ASSERT_TRUE(Show(id)) << id;
    auto eventNotice = engine::GameObject::Create("EventNotice");
    real->AuxPanel = eventNotice;
    // Cleared first, so that finding it set afterwards proves that leaving the map did it.
    real->ResumeTaskPending = false;

    // No step follows the call: the five windows and their open flags must already be gone when it
    // returns.
    real->LeaveMap();
    for (int id : {window_ids::ScrollingBanner, window_ids::SlideIn, window_ids::SplitLabel, window_ids::ValuePrompt, window_ids::TextPrompt}) {
        EXPECT_FALSE(real->WindowExists(id)) << id;
        EXPECT_FALSE(real->OpenFlag(id)) << id;
    }
    EXPECT_TRUE(notices.area->activeSelf()) << "the notice area shows again without its bar";
    EXPECT_EQ(notices.sub->transform()->parent().get(), notices.target->transform());
    EXPECT_FALSE(eventNotice->activeSelf());
    EXPECT_TRUE(real->ResumeTaskPending) << "the tracked task is followed again";
}

// A requester code leads to a window and to one of its operations. For 0x0402 window 4 comes
// before 46: with both open only 4 is told, and 46 hears of the icon when it is open alone.
TEST_F(CommandTest, ImageReadyNoticesReachTheRequestersWindow) {
    struct Case {
        int32_t requester;
        std::vector<int> open;
        std::vector<std::pair<int, std::string>> told;
    };
    const Case cases[] = {
        {0x0120, {6}, {{6, "OnIconReady(icon)"}}},
        {0x0120, {}, {}},
        {0x0303, {1}, {{1, "OnIconReadyB(icon)"}}},
        {0x0402, {4, 46}, {{4, "OnIconReady(icon)"}}},
        {0x0402, {46}, {{46, "OnIconReady(icon)"}}},
        {0x0406, {6}, {{6, "OnIconReadyGridPanels(icon)"}}},
        {0x0417, {18}, {{18, "OnRowIconReady(icon)"}}},
        {0x1036, {19, 22}, {{19, "OnIconReady(icon)"}, {22, "OnIconReady(icon)"}}},
        {0x1907, {60}, {}},
        {0x1103, {6}, {}},
    };
    for (const Case& c : cases) {
        std::map<int, Recorder*> recorders;
        for (int id : c.open) {
            recorders[id] = Show(id);
            ASSERT_TRUE(recorders[id]) << id;
        }
        auto request = std::make_shared<ImageRequest>();
        request->Name = "icon";
        request->RequesterId = c.requester;
        Queue2(0x0401, EnvelopeData(request));
        Step();
        // The calls are gathered in ascending window id, because the map is sorted, so a row must
        // list its expected windows in that order, as 19 before 22.
        std::vector<std::pair<int, std::string>> got;
        for (auto& [id, r] : recorders)
            for (auto& call : r->calls) got.emplace_back(id, call);
        EXPECT_EQ(got, c.told) << "requester " << c.requester;
        // The windows are closed between rows because one left open could answer for the next:
        // window 4 from one 0x0402 row would take the notice meant for 46 in the other. The
        // recorders go with them, hence the new map in each row.
        for (int id : c.open) {
            engine::Object::Destroy(real->WindowObject(id));
            real->DestroyWindow(id, false);
        }
        Step();
    }
}

// The pop-up controller, the trading panel and the item information popup have no window slot: each
// hears of the icons it asked the image cache for with its own requester code.
TEST_F(CommandTest, WindowsWithoutASlotHearOfTheIconsTheyAskedFor) {
    engine::Ref<engine::GameObject> hud = real->HudPopupsObject;
    ASSERT_TRUE(hud);
    // This object is not handed to the manager, so it has to carry the name that the panel's class
    // declares.
    auto trading = engine::GameObject::Create(std::string(CostActionPanel::ObjectName));
    auto info = engine::GameObject::Create("ItemInfoPopup");
    struct Case {
        int32_t requester;
        // Null stands for a requester none of the three answers to. No recorder has a null key, so
        // each of them is then expected to stay silent.
        engine::GameObject* told;
    };
    const Case cases[] = {{pops::HudIconRequester, hud.get()},
                          {CostActionPanel::IconRequester, trading.get()},
                          {ItemInfoPopup::IconRequester, info.get()},
                          {0x0404, nullptr}};
    std::map<engine::GameObject*, Recorder*> recorders;
    for (engine::GameObject* object : {hud.get(), trading.get(), info.get()}) recorders[object] = object->AddComponent<Recorder>().get();
    for (const Case& c : cases) {
        for (auto& [object, recorder] : recorders) recorder->calls.clear();
        auto request = std::make_shared<ImageRequest>();
        request->Name = "icons/000041.png";
        request->RequesterId = c.requester;
        Queue2(0x0401, EnvelopeData(request));
        Step();
        for (auto& [object, recorder] : recorders) {
            const std::vector<std::string> expected =
                object == c.told ? std::vector<std::string>{"OnIconReady(icons/000041.png)"} : std::vector<std::string>{};
            EXPECT_EQ(recorder->calls, expected) << "requester " << c.requester << ", " << object->name();
        }
    }
}

}  // namespace
}  // namespace ui2test
