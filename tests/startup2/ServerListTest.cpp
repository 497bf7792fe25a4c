// The server selection window against the local peer's game service: groups, the header chosen by id
// ranges, a grid of eleven servers, a group served again from the cache, the address fallback, an
// unreadable list and the choice of a server.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data/ResourceLoader.h"
#include "platform/engine/Physics.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UISpringPanel.h"
#include "startup/NoticeBoard.h"
#include "startup/ServerListPanel.h"
#include "startup/StartupFlowController.h"
#include "startup/StartupLists.h"
#include "startup/StartupPanels.h"
#include "tests/startup/StartupFixture.h"
#include "tools/devserver/DevServer.h"
#include "ui/InterfaceLayouts.h"

namespace {

namespace sl = startup_lists;

// A file that can't be opened gives an empty string and no error here; the caller notices it
// later, when the empty text fails to parse or an expectation on its content fails.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
std::string ListFixture(const std::string& name) { return Read(std::string(STARTUP2_FIXTURES) + "/" + name); }

// Serves the lists from documents set in the constructor, builds the window from its real layout
// in Open, then drives the panel through its click handlers. The list requests that reach the
// local peer are the main evidence of what the panel loaded and what it kept.
class ServerListTest : public startuptest::StartupTest {
protected:
    ServerListTest() {
        RegisterInterfaceLayouts();
        RegisterStartupPanels();
        // Each document is filed under a mode and a zone, and a later call for the same pair
        // replaces it. Tests that need another answer therefore set it before Open and the first
        // frames.
        web.Lists().SetDocument("zonelst", "", ListFixture("groups.xml"));
        web.Lists().SetDocument("serverlistget", "0", ListFixture("servers11.xml"));
        web.Lists().SetDocument("serverlistget", "east", ListFixture("header.xml"));
        web.Lists().SetDocument("serverlistget", "south", ListFixture("header.xml"));
        web.Lists().SetDocument("serverlistget", "north", ListFixture("servers11.xml"));
        // The saved service address leads the panel to the local peer, so the tests that keep it
        // need no endpoint list.
        engine::PlayerPrefs::SetString(StartupFlowController::SavedServiceKey, web.Endpoint());
        // The last server id decides which group is asked for the header: 12 falls into the ranges
        // of "east".
        engine::PlayerPrefs::SetString(ServerListPanel::LastServerIdKey, "12");
    }
    // These globals outlive the fixture. Without the clearing, the addresses set by a test that
    // chooses a server would still stand when the next test runs.
    ~ServerListTest() override {
        GameGlobals::ResourceBaseUrl.clear();
        ResourceLoader::RemoteBaseUrl.clear();
        WorldState::Reset();
    }

    // Uses EXPECT with a null return because the ASSERT macros need a void function; each caller
    // must check the pointer itself. The pointer is raw, while the reference to the built object
    // stays in the fixture's window member. No frames run in here, so a test can still change the
    // panel before its loading goes on.
    ServerListPanel* Open() {
        std::string error;
        auto layout = UILayout::Parse(Read(std::string(CELLREALM_SOURCE_DIR) + "/assets/layouts/ServerEntryWindow.json"),
                                      "ServerEntryWindow.json", &error);
        EXPECT_TRUE(layout) << error;
        if (!layout) return nullptr;
        window = layout->Build(&error);
        EXPECT_TRUE(window) << error;
        return window ? window->GetComponent<ServerListPanel>().get() : nullptr;
    }
    size_t ListRequests() const { return web.RequestsTo(devserver::StartupLists::Path).size(); }
    // Collects the items on show in child order, which is also the order of the grid cells.
    // Inactive children are skipped. The result is a snapshot of raw pointers, so take it again
    // after each change of group.
    std::vector<ServerListItem*> Items(ServerListPanel& panel) const {
        std::vector<ServerListItem*> out;
        for (engine::Transform* child : panel.Grid->transform()->children())
            if (child->gameObject()->activeSelf())
                if (auto item = child->gameObject()->GetComponent<ServerListItem>()) out.push_back(item.get());
        return out;
    }
    // Needs both conditions: the panel is also not busy when nothing has been loaded yet, and a
    // filled cache alone doesn't tell that the current load has ended. It can't be used where the
    // lists fail, since the cache may then stay empty.
    bool Loaded(ServerListPanel& panel) {
        return RunUntil([&] { return !panel.Busy && !panel.GroupCache.empty(); });
    }

    engine::Ref<engine::GameObject> window;
};

// Follows one opening from the requests to the tabs, the header and the grid. The order of the
// requests matters: the group list must come first because its id ranges name the zone of the
// second request.
TEST_F(ServerListTest, GroupsHeaderAndAGridOfEleven) {
    ServerListPanel* panel = Open();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(Loaded(*panel));
    EXPECT_EQ(ListRequests(), 3u) << "groups, the header's group, the default group";
    const auto requests = web.RequestsTo(devserver::StartupLists::Path);
    EXPECT_EQ(requests[0].Field("mode"), sl::GroupListAction);
    EXPECT_EQ(requests[1].Field("zone"), "east") << "id 12 lies in east's 5-9,12, the last group holding it";
    EXPECT_EQ(requests[2].Field("zone"), sl::ListMarkerText);

    ASSERT_EQ(panel->Tabs.size(), 3u);
    EXPECT_TRUE(panel->Tabs[0]->IsSelected);
    EXPECT_EQ(panel->Tabs[0]->CountLabel->text(), "") << "a count of the marker text shows nothing";
    // This number isn't a count of grid items: the same tab fills the grid with three servers in
    // the tests below.
    EXPECT_EQ(panel->Tabs[1]->CountLabel->text(), "(12)");
    ASSERT_TRUE(panel->HeaderItem->Record);
    // The record is server 8 although the saved id is 12. The saved id picks the group to ask and
    // need not be the id of the server shown.
    EXPECT_EQ(panel->HeaderItem->Record->ServerId, "8");

    const auto items = Items(*panel);
    ASSERT_EQ(items.size(), 11u);
    for (size_t i = 0; i < items.size(); ++i) {
        const engine::Vector3 at = items[i]->transform()->localPosition();
        // Two columns 350 apart, filled row by row, each row 100 lower. Item 5 has remainder 1 and
        // row 2, so it sits at (350, -200).
        EXPECT_FLOAT_EQ(at.x, (i % 2) * 350.0f) << i;
        // The integer division must come before the multiplication by a float, so that both items
        // of a row get the same height: items 4 and 5 both give 2 and -200.
        EXPECT_FLOAT_EQ(at.y, (i / 2) * -100.0f) << i;
    }
    // The index counts from zero and the names from one, so item 2 is "Server 3".
    EXPECT_EQ(items[2]->NameLabel->text(), "Server 3");
    EXPECT_TRUE(items[2]->Badge->activeSelf());
    EXPECT_FALSE(items[1]->Badge->activeSelf());
}

TEST_F(ServerListTest, ASecondTapIsServedFromTheCache) {
    ServerListPanel* panel = Open();
    ASSERT_TRUE(panel && Loaded(*panel));
    const size_t before = ListRequests();
    // The handler takes the tab's game object, as a click would pass it, so the test goes through
    // the same path as a tap.
    panel->OnGroupClicked(engine::Ref<engine::GameObject>(panel->Tabs[1]->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return !panel->Busy; }));
    EXPECT_EQ(ListRequests(), before + 1);
    EXPECT_EQ(Items(*panel).size(), 3u);
    panel->OnGroupClicked(engine::Ref<engine::GameObject>(panel->Tabs[0]->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return !panel->Busy; }));
    // The first tab costs a request as well: the default list loaded on opening doesn't stand in
    // for this tab's own group.
    EXPECT_EQ(ListRequests(), before + 2);
    panel->OnGroupClicked(engine::Ref<engine::GameObject>(panel->Tabs[1]->gameObject()));
    // A group from the cache also makes the panel busy for a while, so the test must wait for the
    // end here too before it looks at the grid.
    EXPECT_TRUE(panel->Busy);
    // This tap must be dropped, not queued. If it were carried out later, the first tab would end
    // up selected and the grid would not hold the three servers of the second.
    panel->OnGroupClicked(engine::Ref<engine::GameObject>(panel->Tabs[0]->gameObject()));  // busy: only a notice
    ASSERT_TRUE(RunUntil([&] { return !panel->Busy; }));
    EXPECT_EQ(ListRequests(), before + 2) << "the group came from the cache";
    EXPECT_EQ(Items(*panel).size(), 3u);
    EXPECT_TRUE(panel->Tabs[1]->IsSelected);
    EXPECT_FALSE(panel->Tabs[0]->IsSelected);
}

// A group shown after the grid was dragged and left springing starts again at the top, with the clip
// back at its rectangle; every item drags the grid.
TEST_F(ServerListTest, EachGroupStartsWithTheGridAtItsTop) {
    ServerListPanel* panel = Open();
    ASSERT_TRUE(panel && Loaded(*panel));
    ASSERT_TRUE(panel->GridScroll && panel->GridClip);
    // Eleven servers in two columns need six rows of 100, which is 600 and more than the clip
    // height of 518.
    EXPECT_TRUE(panel->GridScroll->enabled()) << "eleven servers scroll";
    for (auto& hidden : panel->ListHidden) EXPECT_FALSE(hidden->activeSelf());
    // The relay hands a drag that starts on an item to the scroll panel. An item without it, or
    // with another target, would leave the grid still when dragged there.
    for (ServerListItem* item : Items(*panel)) {
        auto relay = item->gameObject()->GetComponent<UIScrollPanelDragRelay>();
        ASSERT_TRUE(relay);
        EXPECT_EQ(relay->draggablePanel.get(), panel->GridScroll.get());
    }

    // Leaves the grid in the worst state a drag can: moved by 160 and with a running spring that
    // pulls it on to y 500. Resetting the position alone wouldn't be enough, as the spring would
    // move the grid away again in the following frames.
    panel->GridScroll->MoveRelative({0, 160, 0});
    UISpringPanel::Begin(panel->Grid.get(), {0, 500, 0}, 8);
    panel->OnGroupClicked(engine::Ref<engine::GameObject>(panel->Tabs[1]->gameObject()));
    ASSERT_TRUE(RunUntil([&] { return !panel->Busy; }));
    // The resting place of the grid is not the origin, so the reset has to restore these exact
    // values rather than zero the position.
    const engine::Vector3 at = panel->Grid->transform()->localPosition();
    EXPECT_FLOAT_EQ(at.x, -38.6f);
    EXPECT_FLOAT_EQ(at.y, 212.5f);
    EXPECT_FLOAT_EQ(at.z, -5.0f);
    // Scrolling shifts the clip against the grid, so both have to go back together; with only one
    // of them reset, the first row would lie outside the visible area.
    const engine::Vector4 clip = panel->GridClip->clipRange();
    EXPECT_FLOAT_EQ(clip.x, 173.0f);
    EXPECT_FLOAT_EQ(clip.y, -196.0f);
    EXPECT_FLOAT_EQ(clip.z, 750.0f);
    EXPECT_FLOAT_EQ(clip.w, 518.0f);
    EXPECT_FALSE(panel->Grid->GetComponent<UISpringPanel>()) << "the spring went with the reset";
    EXPECT_TRUE(panel->GridScroll->restrictWithinPanel);
    EXPECT_EQ(Items(*panel).size(), 3u);
    // Three servers take two rows, 200 high, well inside the clip height of 518.
    EXPECT_FALSE(panel->GridScroll->enabled()) << "three servers fit";
}

TEST_F(ServerListTest, AnUnreadableListOpensTheFailureWindow) {
    // The text breaks off inside its first item, so it can't be parsed as a whole. It replaces the
    // fixture's group list and must be set before the panel asks for it.
    web.Lists().SetDocument("zonelst", "", "<serverzonelst><item>");
    ServerListPanel* panel = Open();
    ASSERT_TRUE(panel);
    // Waits for the failure event instead of a finished load, because no group ever reaches the
    // cache in this case.
    ASSERT_TRUE(RunUntil([&] { return ui->Count(0x2000) == 1; }));
    // Also guards the index below: with fewer than two events the unsigned subtraction would wrap
    // round.
    ASSERT_GE(ui->events.size(), 2u);
    // The order counts: 0x1411 is sent first and 0x2000 last.
    EXPECT_EQ(ui->events[ui->events.size() - 2]->Kind, 0x1411);
    EXPECT_EQ(ui->events.back()->Kind, 0x2000);
    EXPECT_EQ(WorldState::FlowStage, 2);
    EXPECT_TRUE(panel->Tabs.empty());
}

TEST_F(ServerListTest, AServerWithALocalFileBaseSetsNoBase) {
    std::string list = ListFixture("servers11.xml");
    // Swaps the base address of every server in the list. The 21 is the length of the searched
    // text: 7 for the scheme with its slashes, 9 for the host and 5 for the path. The loop ends
    // because the new text doesn't contain the old one.
    for (size_t at; (at = list.find("http://127.0.0.1/res/")) != std::string::npos;) list.replace(at, 21, "file:///etc/");
    web.Lists().SetDocument("serverlistget", "0", list);
    ServerListPanel* panel = Open();
    ASSERT_TRUE(panel && Loaded(*panel));
    // The tap still takes the server itself: its port 9005 is set below, and the resource base
    // alone is left empty.
    panel->OnServerClicked(engine::Ref<engine::GameObject>(Items(*panel)[4]->gameObject()));
    EXPECT_EQ(GameGlobals::ServerPort, 9005);
    EXPECT_EQ(GameGlobals::ResourceBaseUrl, "");
    EXPECT_EQ(ResourceLoader::RemoteBaseUrl, "");
}

// The lists go to each endpoint's host on the game service's port, not to the endpoint's own port; the
// first host that answers is saved, bare.
TEST_F(ServerListTest, FallbackAddressOrderSavesTheFirstThatAnswers) {
    // The port is closed on purpose. If the list were asked at the port of the saved address, no
    // answer could come from it.
    engine::PlayerPrefs::SetString(StartupFlowController::SavedServiceKey, "127.0.0.1:" + std::to_string(closedPort));
    ServerListPanel* panel = Open();
    ASSERT_TRUE(panel);
    // Set between Open and the first frames, so the loading that runs inside Loaded already sees
    // these two endpoints.
    panel->Endpoints = {ServerEndpoint("127.0.0.2", web.Port()), ServerEndpoint("127.0.0.1", closedPort)};
    ASSERT_TRUE(Loaded(*panel));
    EXPECT_EQ(engine::PlayerPrefs::GetString(StartupFlowController::SavedServiceKey), "127.0.0.1");
    EXPECT_EQ(Items(*panel).size(), 11u);
}

// Without endpoints a group's servers come from the fixed server list address, the other lists from the
// fixed service address.
TEST_F(ServerListTest, WithoutEndpointsTheGroupsServersComeFromTheServerListAddress) {
    // With no saved address and, further down, no endpoints, nothing is left to try but the two
    // fixed addresses.
    engine::PlayerPrefs::DeleteKey(StartupFlowController::SavedServiceKey);
    // The two fixed addresses get different paths on the same peer, so the requests can be told
    // apart by path.
    Set("startup.defaultServiceUrl", web.BaseUrl() + "game/servicelist.php");
    Set("startup.defaultServerListUrl", web.BaseUrl() + "game/serverlst.php");
    ServerListPanel* panel = Open();
    ASSERT_TRUE(panel);
    panel->Endpoints.clear();
    // Waits for the request itself, since the test is about where it goes and not about what the
    // grid shows afterwards.
    ASSERT_TRUE(RunUntil([&] { return web.RequestsTo("/game/serverlst.php").size() == 1; })) << "the group's servers";
    // Two instead of the three requests of a normal opening, because the third went to the other
    // path and isn't counted here.
    EXPECT_EQ(ListRequests(), 2u) << "the groups and the header's server at the service address";
}

TEST_F(ServerListTest, ChoosingAServerSetsTheAddressesAndClosesTheWindow) {
    ServerListPanel* panel = Open();
    ASSERT_TRUE(panel && Loaded(*panel));
    // Drops the events of the opening, so that the indexes below count from the tap.
    ui->events.clear();
    // Item 4 is the fifth server, which is why the port is 9005, the id "5" and the key "k5".
    panel->OnServerClicked(engine::Ref<engine::GameObject>(Items(*panel)[4]->gameObject()));
    EXPECT_EQ(GameGlobals::ServerHost, "127.0.0.1");
    EXPECT_EQ(GameGlobals::ServerPort, 9005);
    EXPECT_EQ(GameGlobals::ResourceBaseUrl, "http://127.0.0.1/res/");
    EXPECT_EQ(ResourceLoader::RemoteBaseUrl, "http://127.0.0.1/res/");
    EXPECT_EQ(engine::PlayerPrefs::GetString(ServerListPanel::ChosenServerKey), "5");
    EXPECT_EQ(engine::PlayerPrefs::GetString(ServerListPanel::ServerKeyPreference), "k5");
    EXPECT_TRUE(panel->Marker->activeSelf());
    ASSERT_EQ(ui->events.size(), 2u);
    // The two events must come in this order, 0x1411 before 0x1400, and nothing else may be sent
    // by the tap.
    EXPECT_EQ(ui->events[0]->Kind, 0x1411);
    EXPECT_EQ(ui->events[1]->Kind, 0x1400);
}

}  // namespace

namespace {

// Puts the flow controller and the notice board on one object with hand-made parts instead of a
// layout. Tests go in through the flow's ShowOrQueue, which reaches the board through the Board
// reference set in the constructor.
class NoticeBoardTest : public startuptest::StartupTest {
protected:
    NoticeBoardTest() {
        engine::PlayerPrefs::SetString(StartupFlowController::SavedServiceKey, web.Endpoint());
        auto object = engine::GameObject::Create("Login");
        flow = object->AddComponent<StartupFlowController>().get();
        board = object->AddComponent<NoticeBoard>().get();
        // Without this link the flow would have no board to show.
        flow->Board = engine::Ref<NoticeBoard>(board);
        auto boardObject = engine::GameObject::Create("Board");
        // The board starts hidden, so that its becoming active is the sign that notices are shown.
        boardObject->SetActive(false);
        board->Board = boardObject;
        board->Label = engine::GameObject::Create("Text")->AddComponent<UILabel>();
        board->ScrollBarObject = engine::GameObject::Create("Bar");
        board->ScrollBar = board->ScrollBarObject->AddComponent<UIScrollBar>();
        board->MoreIndicator = engine::GameObject::Create("More");
        // Runs a frame so that the new components are past their start before a test calls them.
        Step();
    }
    // Counts every request at the list address, whatever its mode. That is enough here because the
    // tests of this fixture ask for nothing but notices.
    size_t Fetches() const { return web.RequestsTo(devserver::StartupLists::Path).size(); }

    StartupFlowController* flow = nullptr;
    NoticeBoard* board = nullptr;
};

TEST_F(NoticeBoardTest, FetchesOnceAndShowsTheSameNoticesAgain) {
    flow->ShowOrQueue(true);
    ASSERT_TRUE(RunUntil([&] { return board->Board->activeSelf(); }));
    EXPECT_EQ(Fetches(), 1u);
    EXPECT_EQ(web.RequestsTo(devserver::StartupLists::Path)[0].Field("mode"), sl::NoticeActionValue);
    ASSERT_EQ(board->Notices.size(), 2u);
    EXPECT_EQ(board->Notices[0].Id, "2");
    EXPECT_NE(board->Label->text().find("Welcome"), std::string::npos);
    EXPECT_EQ(engine::PlayerPrefs::GetString("notic1"), sl::OnceModeCode) << "the once-mode notice's seen flag";

    // The mark for more text below disappears at a bar value of 0.999: at 0.998 it is still there.
    // It is brought up to date during a frame, so each new value needs a Step before the check.
    board->ScrollBar->SetValue(0.998f);
    Step();
    EXPECT_TRUE(board->MoreIndicator->activeSelf());
    board->ScrollBar->SetValue(0.999f);
    Step();
    EXPECT_FALSE(board->MoreIndicator->activeSelf());

    board->CloseNotices();
    EXPECT_FALSE(board->Board->activeSelf());
    // Kept notices are shown within the call itself, so the check needs no frame in between.
    flow->ShowOrQueue(false);
    EXPECT_TRUE(board->Board->activeSelf());
    // A wrongly started request would need some frames to reach the peer; without them the
    // unchanged count would prove little.
    Frames(5);
    EXPECT_EQ(Fetches(), 1u) << "shown again without a request";

    board->CloseNotices();
    // Entering the game makes the kept notices stale, so the next call fetches again and the board
    // opens only once the answer is in. That is why a wait follows here and not above.
    flow->ShowPanels();  // the game was entered
    flow->ShowOrQueue(false);
    ASSERT_TRUE(RunUntil([&] { return board->Board->activeSelf(); }));
    EXPECT_EQ(Fetches(), 2u);
}

// Closed by the person, the kept notices stay closed on the automatic opening of the later start
// screens; the notice buttons still show them, and a list fetched after the game was entered shows.
TEST_F(NoticeBoardTest, ClosedNoticesStayClosedUntilAskedForOrFetchedAgain) {
    flow->ShowOrQueue(true);
    ASSERT_TRUE(RunUntil([&] { return board->Board->activeSelf(); }));
    board->CloseNotices();
    flow->ShowOrQueue(true);
    // Gives a delayed opening the chance to happen before the board is checked.
    Frames(5);
    EXPECT_FALSE(board->Board->activeSelf()) << "the closed notices came back on their own";
    flow->ShowOrQueue(false);
    EXPECT_TRUE(board->Board->activeSelf()) << "the notice button shows them";
    board->CloseNotices();
    flow->ShowOrQueue(true);
    // Asking by button doesn't lift the rule: after the second closing the automatic call is again
    // without effect.
    EXPECT_FALSE(board->Board->activeSelf());
    EXPECT_EQ(Fetches(), 1u);
    // Clears the way for a new list, and with it the memory that the person closed the old one.
    flow->ShowPanels();  // the game was entered
    flow->ShowOrQueue(true);
    ASSERT_TRUE(RunUntil([&] { return board->Board->activeSelf(); })) << "a new list shows on its own";
    EXPECT_EQ(Fetches(), 2u);
}

// The board built from its layout: a text longer than the board brings the bar, and a second later the
// more-below mark and the drag area; a short one neither.
TEST_F(NoticeBoardTest, TheBoardLayoutShowsTheBarOnlyForALongText) {
    // This fixture's constructor doesn't register the layouts and panels, so the test has to do it
    // before it builds from a layout.
    RegisterInterfaceLayouts();
    RegisterStartupPanels();
    // The text needs its font to have a size.
    auto font = UIFont::CreateDefault(24);
    // The resolver returns this font for any name. The lambda holds its own reference, so the font
    // stays alive as long as the resolver is set.
    UILayoutRegistry::SetFontResolver([font](std::string_view) { return font; });
    // The resolver is global. Resetting it in a destructor also covers a failed ASSERT, which
    // leaves the test early and would otherwise hand the font to the tests that follow.
    struct Restore {
        ~Restore() { UILayoutRegistry::SetFontResolver(nullptr); }
    } restore;
    // Returns a null reference when the layout can't be parsed, which the ASSERT in the loop turns
    // into the end of the test.
    auto build = [] {
        std::string error;
        auto layout = UILayout::Parse(Read(std::string(CELLREALM_SOURCE_DIR) + "/assets/layouts/StartNoticeBoard.json"),
                                      "StartNoticeBoard.json", &error);
        EXPECT_TRUE(layout) << error;
        return layout ? layout->Build(&error) : engine::Ref<engine::GameObject>();
    };
    std::string many = "<noticeboards>";
    // Ten notices, ids 20 to 29, with three content lines each make thirty lines even without the
    // titles, too many for a board 480 high. The wide date range keeps them current whenever the
    // test runs.
    for (int id = 20; id < 30; ++id)
        many += "<item><code>" + std::to_string(id) + "</code><showmode>2</showmode><starttime>2020-01-01</starttime>"
                "<endtime>2099-01-01</endtime><title>Notice " + std::to_string(id) + "<br/></title><content>Line one<br/>"
                "Line two<br/>Line three<br/></content></item>";
    many += "</noticeboards>";
    struct Case {
        std::string document;
        bool longer;
    };
    // Runs the same steps with a long and a short text; the flag says which of the two must show
    // the bar, the mark and the drag area.
    for (const Case& c : {Case{many, true}, Case{ListFixture("notices.xml"), false}}) {
        web.Lists().SetDocument("noticelst", "", c.document);
        auto window = build();
        ASSERT_TRUE(window);
        auto laid = window->GetComponent<NoticeBoard>();
        Step();
        // Calls the board from the layout directly; the fixture's own flow and board play no part
        // in this test.
        laid->ShowOrQueue(false);
        ASSERT_TRUE(RunUntil([&] { return laid->Board->activeSelf(); }));
        EXPECT_EQ(laid->ScrollBarObject->activeSelf(), c.longer);
        // Holds for the long text as well, although its bar is already shown: the drag area comes
        // later than the bar.
        EXPECT_FALSE(laid->Collider->enabled()) << "off until the scrolling is restored";
        // Enough frames to get past the second after which the mark and the drag area appear. The
        // short text has to wait just as long, to show that they don't come late.
        Frames(32);
        EXPECT_EQ(laid->MoreIndicator->activeSelf(), c.longer);
        EXPECT_EQ(laid->Collider->enabled(), c.longer);
        const engine::Vector4 clip = laid->Content->GetComponent<UIPanel>()->clipRange();
        EXPECT_FLOAT_EQ(clip.z, 750.0f);
        EXPECT_FLOAT_EQ(clip.w, 480.0f);

        // A stand-alone child under the drag area, which the board didn't make itself, shows that
        // closing clears all children there.
        auto leftOver = engine::GameObject::Create("LeftOver");
        leftOver->transform()->SetParent(laid->Collider->transform(), false);
        laid->CloseNotices();
        // Destroyed objects leave at the end of a frame, so the children can be counted only after
        // a Step.
        Step();
        EXPECT_FALSE(laid->Board->activeSelf());
        EXPECT_TRUE(laid->Collider->transform()->children().empty()) << "the drag area's children go with the board";
        // Removes this board before the next pass, so that two boards are never alive together in
        // this loop.
        engine::Object::Destroy(window);
        Step();
    }
}

TEST_F(NoticeBoardTest, AnUnreadableListShowsNoBoard) {
    web.Lists().SetDocument("noticelst", "", "<noticeboards><item><code>1</code>");
    flow->ShowOrQueue(true);
    // The count alone would be satisfied as soon as the request arrives, before the board has
    // handled the answer; the second condition waits for that.
    ASSERT_TRUE(RunUntil([&] { return Fetches() == 1 && !board->Fetching; }));
    Frames(3);
    EXPECT_FALSE(board->Board->activeSelf());
    EXPECT_TRUE(board->Notices.empty());
}

}  // namespace

#include "platform/engine/Physics.h"
#include "startup/ServerEndpointList.h"
#include "startup/StartupServerPanel.h"

namespace {

// Drives the start screen's server panel next to a flow controller, both on one object. The panel
// finds a server through the saved address, the endpoints and the fixed address, and passes the
// result on through globals, the flow's current server and the saved preferences, which is where
// the tests look.
class ServerPanelTest : public startuptest::StartupTest {
protected:
    ServerPanelTest() {
        engine::PlayerPrefs::SetString(StartupFlowController::SavedServiceKey, web.Endpoint());
        auto object = engine::GameObject::Create("Login");
        flow = object->AddComponent<StartupFlowController>().get();
        panel = object->AddComponent<StartupServerPanel>().get();
        panel->Flow = engine::Ref<StartupFlowController>(flow);
        panel->AccountLabel = engine::GameObject::Create("Account")->AddComponent<UILabel>();
        panel->ServerLabel = engine::GameObject::Create("Server")->AddComponent<UILabel>();
        panel->ErrorObject = engine::GameObject::Create("Error");
        // Hidden at first, so that a test can see the panel switch it on.
        panel->ErrorObject->SetActive(false);
        devserver::StartupLists::Server local;
        local.id = 7;
        local.name = "Local realm";
        local.tag = "7";
        local.port = 9100;
        // The one server the peer knows in zone "0". Its port 9100 and its name are what tests
        // recognise it by after a load.
        web.Lists().SetServers("0", {local});
        Step();
    }
    // Clears what loads and entries leave in globals and static members. An address or flow stage
    // left over would make the next test's waits and checks pass or fail for the wrong reason.
    ~ServerPanelTest() override {
        WorldState::Reset();
        StartupServerPanel::ServerDisplayName.clear();
        GameGlobals::ResourceBaseUrl.clear();
        ResourceLoader::RemoteBaseUrl.clear();
    }
    // The endpoint list of the first scene, holding these entries.
    void UseEndpoints(std::vector<std::pair<std::string, int>> entries) {
        // Has to run before LoadServer, which reads the entries of the endpoint list. The wait
        // compares only the number of entries, and a failed ASSERT leaves this helper but not the
        // calling test.
        web.SetEndpoints(entries);
        engine::GameObject::Create("Endpoints")->AddComponent<ServerEndpointList>();
        ASSERT_TRUE(RunUntil([&] { return ServerEndpointList::Instance()->GetEndpoints().size() == entries.size(); }));
    }
    StartupFlowController* flow = nullptr;
    StartupServerPanel* panel = nullptr;
};

TEST_F(ServerPanelTest, VersionOrder) {
    // The parts are compared as numbers and the result is true when the first version is newer: 10
    // is above 9, though as text "10" would sort before "9".
    EXPECT_TRUE(StartupServerPanel::CompareVersions("1.2.10", "1.2.9"));
    // The first differing part decides: 3 against 10, so 1.3.0 is older.
    EXPECT_FALSE(StartupServerPanel::CompareVersions("1.3.0", "1.10.0"));
}

TEST_F(ServerPanelTest, ChosenServerSavesItsGroupNumberAndIsFoundAgain) {
    UseEndpoints({{"127.0.0.1", closedPort}, {"127.0.0.1", web.Port()}});
    // Replaces the working address saved by the constructor, so the load has to go past two
    // failures before it reaches the peer.
    engine::PlayerPrefs::SetString(StartupFlowController::SavedServiceKey, "127.0.0.1:" + std::to_string(closedPort));
    panel->LoadServer();
    EXPECT_EQ(panel->Endpoints.size(), 2u) << "the endpoint list's entries";
    // The host is empty until a server has been applied, which makes it the sign that the load has
    // ended.
    ASSERT_TRUE(RunUntil([&] { return !GameGlobals::ServerHost.empty(); }));
    EXPECT_EQ(engine::PlayerPrefs::GetString(StartupFlowController::SavedServiceKey), web.Endpoint())
        << "the saved address failed, the first endpoint too; the second answered and is saved";
    EXPECT_EQ(GameGlobals::ServerPort, 9100);
    EXPECT_EQ(panel->ServerLabel->text(), "Local realm");
    EXPECT_EQ(engine::PlayerPrefs::GetString(StartupServerPanel::GroupNumberKey), "7");

    // Next time the saved group number picks the group first.
    GameGlobals::ServerHost.clear();
    // The first load left a complete server here, which the next LoadServer would take without any
    // request.
    flow->CurrentServer = ServerInfoRecord{};
    const size_t before = web.RequestsTo(devserver::StartupLists::Path).size();
    panel->LoadServer();
    ASSERT_TRUE(RunUntil([&] { return !GameGlobals::ServerHost.empty(); }));
    const auto requests = web.RequestsTo(devserver::StartupLists::Path);
    // Exactly two requests, the group list and one group: the saved number leads straight to the
    // right zone without trying others.
    ASSERT_EQ(requests.size(), before + 2);
    EXPECT_EQ(requests[before].Field("mode"), sl::GroupListAction);
    EXPECT_EQ(requests[before + 1].Field("zone"), "0");
}

// The flow's current server is taken as it is only when every part the entry needs is there (its note
// too); anything less is fetched again.
TEST_F(ServerPanelTest, OnlyACompleteCurrentServerIsTakenWithoutAFetch) {
    const ServerInfoRecord full{"7", "7", "k", "Local", "Open", "", "127.0.0.1", "9100", "http://127.0.0.1/res/", "", ""};
    struct Case {
        // A pointer to the member to blank, so one loop covers every part. Null leaves the record
        // complete.
        std::string ServerInfoRecord::*field;
        bool fetched;
    };
    // The complete record comes first as the one case without a fetch; each of the others lacks a
    // single part, so a failure points to that part.
    for (const Case& c : {Case{nullptr, false}, Case{&ServerInfoRecord::StatusMarkup, true}, Case{&ServerInfoRecord::ServerKey, true},
                          Case{&ServerInfoRecord::ResourceBaseUrl, true}, Case{&ServerInfoRecord::ServerHost, true}}) {
        ServerInfoRecord record = full;
        if (c.field) record.*c.field = "";
        // A load still running from the pass before would add to the request count and could
        // replace the record set below.
        ASSERT_TRUE(RunUntil([&] { return !panel->Loading(); }));
        flow->CurrentServer = record;
        const size_t before = web.RequestsTo(devserver::StartupLists::Path).size();
        panel->LoadServer();
        // Checked straight after the call, without a frame: a complete record is applied at once,
        // while an incomplete one leaves the panel loading.
        EXPECT_EQ(panel->Loading(), c.fetched);
        if (!c.fetched) {
            EXPECT_EQ(GameGlobals::ServerHost, "127.0.0.1");
            EXPECT_EQ(panel->ServerLabel->text(), "Local");
        }
        ASSERT_TRUE(RunUntil([&] { return !panel->Loading(); }));
        EXPECT_EQ(web.RequestsTo(devserver::StartupLists::Path).size() > before, c.fetched);
    }
}

// When the saved address and every endpoint fail, the fixed address is asked.
TEST_F(ServerPanelTest, AfterEveryEndpointFailsTheFixedAddressIsAsked) {
    UseEndpoints({{"127.0.0.1", closedPort}});
    // The saved address and the single endpoint both lead to the closed port, so an answer can
    // come only from the fixed address.
    engine::PlayerPrefs::SetString(StartupFlowController::SavedServiceKey, "127.0.0.1:" + std::to_string(closedPort));
    Set("startup.defaultServiceUrl", web.BaseUrl() + "game/servicelist.php");
    panel->LoadServer();
    EXPECT_EQ(panel->Endpoints.size(), 1u) << "the endpoint list's one entry is asked first";
    ASSERT_TRUE(RunUntil([&] { return !GameGlobals::ServerHost.empty(); })) << "the fixed address answered";
    EXPECT_EQ(panel->ServerLabel->text(), "Local realm");
}

// Entering needs every part of the chosen server: without its tag the notice says no server is chosen,
// without another part that its details are missing; the account never goes on.
TEST_F(ServerPanelTest, AnIncompleteServerIsNotEntered) {
    // The notice appears in the flow's status label and box, which the fixture's constructor
    // doesn't create.
    flow->StatusLabel = engine::GameObject::Create("Status")->AddComponent<UILabel>();
    flow->StatusBox = engine::GameObject::Create("StatusBox");
    panel->AccountLabel->SetText("alice");
    // The note after the name is empty here in every case. It matters for taking a server without
    // a fetch, but not for entering.
    const ServerInfoRecord full{"7", "7", "k", "Local", "", "", "127.0.0.1", "9100", "http://127.0.0.1/res/", "", ""};
    struct Case {
        std::string ServerInfoRecord::*field;
        std::string_view notice;
    };
    for (const Case& c : {Case{&ServerInfoRecord::ServerTag, StartupServerPanel::NoServerNotice},
                          Case{&ServerInfoRecord::ServerKey, StartupServerPanel::ServerIncompleteNotice},
                          Case{&ServerInfoRecord::ServerName, StartupServerPanel::ServerIncompleteNotice},
                          Case{&ServerInfoRecord::ServerHost, StartupServerPanel::ServerIncompleteNotice},
                          Case{&ServerInfoRecord::ResourceBaseUrl, StartupServerPanel::ServerIncompleteNotice}}) {
        ServerInfoRecord record = full;
        // The member access binds tighter than the pointer-to-member operator, so this reads as
        // the record's member chosen by the case's field.
        record.*c.field = "";
        panel->ApplyRecord(record);
        // Hidden again before each attempt, so that the box seen afterwards belongs to this
        // attempt.
        flow->StatusBox->SetActive(false);
        panel->OnEnter();
        EXPECT_TRUE(flow->StatusBox->activeSelf());
        EXPECT_EQ(flow->StatusLabel->text(), c.notice);
        // Stage 0 and no 0x1401 event together show that the entry stopped before it changed
        // anything outside the notice.
        EXPECT_EQ(WorldState::FlowStage, 0);
        EXPECT_EQ(ui->Count(0x1401), 0u);
    }
}

// A resource base of another scheme is no base: local files and other schemes are never downloaded.
TEST_F(ServerPanelTest, AResourceBaseOtherThanHttpIsNotTaken) {
    flow->StatusLabel = engine::GameObject::Create("Status")->AddComponent<UILabel>();
    flow->StatusBox = engine::GameObject::Create("StatusBox");
    panel->AccountLabel->SetText("alice");
    // Covers an upper-case scheme, two schemes of other kinds and an http address with just one
    // slash, which isn't accepted either.
    for (const char* base : {"file:///etc/", "FILE:///etc/", "ftp://127.0.0.1/res/", "javascript:x", "http:/x"}) {
        SCOPED_TRACE(base);
        panel->ApplyRecord(ServerInfoRecord{"7", "7", "k", "Local", "", "", "127.0.0.1", "9100", base, "", ""});
        EXPECT_EQ(GameGlobals::ResourceBaseUrl, "");
        EXPECT_EQ(ResourceLoader::RemoteBaseUrl, "");
        flow->StatusBox->SetActive(false);
        panel->OnEnter();
        // With the base left out the server counts as incomplete, so the refused address also
        // stops the entry.
        EXPECT_EQ(flow->StatusLabel->text(), StartupServerPanel::ServerIncompleteNotice);
        EXPECT_EQ(ui->Count(0x1401), 0u);
    }
    // The scheme is matched without regard to case, and the address is kept as written, capitals
    // included.
    panel->ApplyRecord(ServerInfoRecord{"7", "7", "k", "Local", "", "", "127.0.0.1", "9100", "HTTPS://h/res/", "", ""});
    EXPECT_EQ(ResourceLoader::RemoteBaseUrl, "HTTPS://h/res/");
}

TEST_F(ServerPanelTest, AForbiddenAccountFragmentIsBlocked) {
    // The server is complete, so the account text alone decides whether the entry goes on.
    panel->ApplyRecord(ServerInfoRecord{"7", "7", "k", "Local", "", "", "127.0.0.1", "9100", "http://127.0.0.1/res/", "", ""});
    // A quote, a space, a semicolon and an empty text are each refused, with the error object
    // shown and no change of stage.
    for (const char* account : {"al'ice", "a b", "x;y", ""}) {
        panel->AccountLabel->SetText(account);
        panel->ErrorObject->SetActive(false);
        panel->OnEnter();
        EXPECT_TRUE(panel->ErrorObject->activeSelf()) << account;
        EXPECT_EQ(WorldState::FlowStage, 0) << account;
        EXPECT_EQ(ui->Count(0x1401), 0u);
    }
    // The counter-check: the same panel and server with a plain name do enter, so the refusals
    // above came from the account.
    panel->AccountLabel->SetText("alice");
    panel->OnEnter();
    EXPECT_EQ(WorldState::FlowStage, StartupServerPanel::EnteringStage);
    EXPECT_EQ(WorldState::AccountId, "alice");
    EXPECT_EQ(ui->Count(0x1401), 1u);
}

// The version check: a newer document shows its update text and stops; the same version, an older one
// or a failed check go on to the start.
TEST_F(ServerPanelTest, VersionCheckOffersTheUpdateOrGoesOn) {
    auto updateBox = engine::GameObject::Create("Update");
    updateBox->SetActive(false);
    flow->UpdateBox = updateBox;
    flow->StatusLabel = engine::GameObject::Create("Status")->AddComponent<UILabel>();
    panel->LocalVersion = "1.2.9";
    // Must come before the host is cleared below, because applying the record sets the host.
    panel->ApplyRecord(ServerInfoRecord{"7", "7", "k", "Local", "", "", "127.0.0.1", "9100", "http://127.0.0.1/res/", "", ""});
    // Going on ends at the flow's connect step, which finds no host and reports the failure.
    GameGlobals::ServerHost.clear();
    // Set by hand, as the test calls CheckVersion directly and skips the entry step that stores
    // the account.
    WorldState::AccountId = "alice";

    struct Case {
        const char* document;
        bool offered;
        const char* text;
    };
    // Against the local 1.2.9: 1.2.10 and 1.3.0 are newer, the latter without a description and so
    // with the standard notice. The equal version isn't offered, nor is 1.1.20, where the middle
    // part 1 against 2 settles it before 20 and 9 are compared. The unreadable text counts as a
    // failed check.
    const Case cases[] = {
        {"<config><version>1.2.10</version><description>Get 1.2.10</description></config>", true, "Get 1.2.10"},
        {"<config><version>1.3.0</version></config>", true, StartupServerPanel::UpdateNotice.data()},
        {"<config><version>1.2.9</version><description>Same</description></config>", false, nullptr},
        {"<config><version>1.1.20</version></config>", false, nullptr},
        {"not a document", false, nullptr},
    };
    for (const Case& c : cases) {
        web.SetVersionDocument(c.document);
        updateBox->SetActive(false);
        // Emptied so that the text of an earlier case can't satisfy the check of a later one.
        flow->StatusLabel->SetText("");
        // Events pile up over the cases, so each one is judged by the growth from here: none with
        // an offer, exactly one without.
        const size_t entered = ui->Count(0x1401);
        panel->CheckVersion();
        // Waits for either outcome, so that a wrong one is reported by the checks below and not as
        // a timeout.
        ASSERT_TRUE(RunUntil([&] { return updateBox->activeSelf() || ui->Count(0x1401) > entered; })) << c.document;
        EXPECT_EQ(updateBox->activeSelf(), c.offered) << c.document;
        EXPECT_EQ(ui->Count(0x1401), entered + (c.offered ? 0 : 1)) << c.document;
        if (c.offered) {
            EXPECT_EQ(flow->StatusLabel->text(), c.text) << c.document;
        }
    }

    // An unreachable version document counts as no update.
    Set("startup.versionDocumentUrl", "http://127.0.0.1:" + std::to_string(closedPort) + "/version.xml");
    const size_t entered = ui->Count(0x1401);
    panel->CheckVersion();
    ASSERT_TRUE(RunUntil([&] { return ui->Count(0x1401) > entered; }));
    EXPECT_FALSE(updateBox->activeSelf());
    EXPECT_EQ(WorldState::FlowStage, StartupServerPanel::EnteringStage);
}

// Switching keeps the typed text as it is, so the name is there again on return, and sends 0x1401
// before 0x1410.
TEST_F(ServerPanelTest, SwitchAccountSavesTheTextAndOpensTheServerList) {
    panel->AccountLabel->SetText("bob");
    panel->OnSwitchAccount();
    EXPECT_EQ(WorldState::FlowStage, StartupServerPanel::AccountStage);
    EXPECT_EQ(engine::PlayerPrefs::GetString(StartupServerPanel::AccountKey), "bob");
    ASSERT_EQ(ui->events.size(), 2u);
    EXPECT_EQ(ui->events[0]->Kind, 0x1401);
    EXPECT_EQ(ui->events[1]->Kind, 0x1410);
}

TEST_F(ServerPanelTest, LogoutClosesTheStartWindowsAndReturnsToLogin) {
    // A new object is active, so finding the box inactive later shows that the logout hid it; the
    // cover is hidden first for the opposite reason.
    flow->StatusBox = engine::GameObject::Create("StatusBox");
    flow->ReturnCover = engine::GameObject::Create("Cover");
    flow->ReturnCover->SetActive(false);
    panel->OnLogout();
    EXPECT_FALSE(flow->StatusBox->activeSelf());
    EXPECT_TRUE(flow->ReturnCover->activeSelf());
    ASSERT_EQ(ui->events.size(), 3u);
    EXPECT_EQ(ui->events[0]->Kind, 0x1401);
    EXPECT_EQ(ui->events[1]->Kind, 0x1417);
    EXPECT_EQ(ui->events[2]->Kind, 0x1413);
    // The interface manager unboxes these two as bools.
    EXPECT_EQ(ui->events[1]->Data.AsValue().GetKind(), Value::Kind::Bool);
    EXPECT_EQ(ui->events[2]->Data.AsValue().GetKind(), Value::Kind::Bool);
}

TEST_F(ServerPanelTest, TheListButtonRestsForTwoSeconds) {
    auto button = engine::GameObject::Create("ListButton");
    panel->ButtonCollider = button->AddComponent<engine::BoxCollider>();
    panel->OnServerList();
    EXPECT_FALSE(panel->ButtonCollider->enabled());
    // 59 frames of a thirtieth of a second make 1.97 seconds, just under the two. The three
    // further frames bring it to 2.07, so the test doesn't hang on the exact frame.
    Frames(59, 1.0 / 30.0);
    EXPECT_FALSE(panel->ButtonCollider->enabled());
    Frames(3, 1.0 / 30.0);
    EXPECT_TRUE(panel->ButtonCollider->enabled());
}

// The road through the list: a server chosen in window 36 becomes the flow's current server, and entering
// connects to it with the verified account.
TEST_F(ServerPanelTest, EnteringTheChosenServerConnectsToIt) {
    // A second server plays the game itself, next to the fixture's peer that answers the lists.
    devserver::DevServer::Options options;
    options.scenario = devserver::Scenario::Defaults();
    devserver::DevServer game(options);
    ASSERT_NE(game.Start(), 0);
    devserver::StartupLists::Server realm;
    realm.id = 4;
    realm.name = "Local realm";
    realm.tag = "4";
    // The port is known only after Start, so the realm has to be described after it.
    realm.port = game.Port();
    realm.loginUrl = web.BaseUrl() + "login";
    realm.resourceUrl = "http://127.0.0.1/res/";
    web.Lists().SetServers("0", {realm});
    // Gets the record by parsing the peer's own answer, so it has the form a real list gives it
    // instead of one put together by hand.
    const auto servers = sl::ParseServers(web.Lists().Answer({{"mode", "serverlistget"}, {"zone", "0"}}));
    ASSERT_TRUE(servers && servers->size() == 1);
    // What a tap on the list's item leaves behind.
    flow->CurrentServer = servers->front();
    engine::PlayerPrefs::SetString(ServerListPanel::ChosenServerKey, "4");
    // Entering from the list uses the account already stored here; the panel's account label stays
    // empty in this test.
    WorldState::AccountId = "yl1001";

    panel->EnterChosenServer();
    EXPECT_EQ(WorldState::FlowStage, StartupServerPanel::EnteringStage);
    EXPECT_EQ(panel->ServerLabel->text(), "Local realm");
    // The login address comes from the chosen server's entry, like its host and port.
    EXPECT_EQ(GameGlobals::LoginServiceUrl, web.BaseUrl() + "login");
    EXPECT_EQ(engine::PlayerPrefs::GetString(ServerListPanel::LastServerIdKey), "4");
    EXPECT_EQ(ui->Count(0x1401), 1u);
    ASSERT_TRUE(RunUntil([&] { return game.Connections() == 1; })) << "the flow connects to the chosen server";
    EXPECT_EQ(GameGlobals::ServerPort, game.Port());
    // The session may already be gone, hence the check. The client side is closed first, so that
    // the game server stops without an open connection.
    if (auto session = GameGlobals::Session.Get()) session->Disconnect();
    game.Stop();
}

}  // namespace
