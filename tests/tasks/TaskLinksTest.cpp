// Link strings: the requests the local peer receives and the local events the panel posts.
#include "tests/tasks/TaskFixture.h"

namespace taskstest {
namespace {

// Hands link strings to the task panel and compares what comes out on two sides: the requests that
// reach the peer and the events the recording manager collects. A test takes Mark before an action
// and passes it to RequestsSince afterwards, so earlier requests stay out of the comparison. Both
// wait 40 ms because the peer reads on its own thread. The talk values 77, 5 and 6 set here
// reappear in expected requests such as 0x3400 77 and 0x3660 5 6.
class LinksTest : public TaskTest {
protected:
    LinksTest() {
        tasks->talkId = 77;
        tasks->talkArgA = 5;
        tasks->talkArgB = 6;
    }
    // How many requests the peer holds once the client's sends so far have arrived.
    size_t Mark() {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        return server.Requests().size();
    }
    // The requests (opcode and decoded fields) the peer received after `from`.
    std::vector<std::string> RequestsSince(size_t from) {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        std::vector<std::string> out;
        auto all = server.Requests();
        for (size_t i = from; i < all.size(); ++i) {
            // Dropped only after the index is applied: Mark counts these too, so `from` is a
            // position in the peer's full list.
            if (all[i].opcode == 0x3B10) continue;  // heartbeats
            std::string line = KindText(all[i].opcode);
            // The quotes keep an empty text visible as '' and tell the text '5' from the number 5.
            for (const auto& field : all[i].fields)
                line += " " + (field.kind == RequestField::Text ? "'" + field.text + "'" : std::to_string(field.number));
            out.push_back(line);
        }
        return out;
    }
};

TEST_F(LinksTest, EachLinkSendsItsRequestAndPostsItsEvents) {
    struct Case {
        std::string link;
        std::string text;
        int32_t privilege;
        std::vector<std::string> requests;
        std::vector<int32_t> events;
    };
    // The fly rows belong together: the full link sends nothing at privilege 0 and one request at
    // 3600, and without its numbers it sends nothing even at 3600. The list rows must keep their
    // order, because the LinkSource check after the loop needs againnow to be followed by stopit.
    const std::vector<Case> cases{
        {"Choose :option_yes", "", 0, {"0x3400 77 'yes'"}, {}},
        {":option", "", 0, {}, {}},
        {"option_plain", "", 0, {"0x3400 77 'plain'"}, {}},
        {":list_againnow", "", 0, {"0x3400 77 'againnow'"}, {0x1905}},
        {":list_stopit", "", 0, {"0x3400 77 'stopit'", "0x3400 77 'end'"}, {0x1905}},
        {":valueopt_shop", "", 0, {"0x3660 5 6 'shop'"}, {0x1905}},
        {":order_buy", "", 0, {"0x3B60 'buy'"}, {0x1905}},
        {":reward", "", 0, {}, {0x3510}},
        {":fly_castle_7_8_2", "", 0, {}, {}},
        {":fly_castle_7_8_2", "", 3600, {"0x3F91 'castle' 7 8 2 '' 0"}, {}},
        {":fly_castle", "", 3600, {}, {}},
        {":event_pick_opt2", "", 0, {"0x3400 77 'opt2'"}, {0x1905}},
        {":event_pick", "[*] marked", 0, {"0x3410 77 0"}, {0x1905}},
        {":event_viewc", "", 0, {"0x3390 0 0"}, {}},
        {":event_openwin_12", "", 0, {}, {0x0700}},
        {":event_bag", "", 0, {}, {0x0C01, 0x1700}},
        {":event_opengds", "", 0, {}, {0x1905, 0x0400}},
        {":event_activity", "", 0, {}, {0x1905, 0x1101}},
        {":event_window", "", 0, {}, {0x0C01, 0x1702}},
        {":event_rechargeopen", "", 0, {}, {0x1041}},
        {":event_close", "", 0, {}, {0x1905}},
        {":event_nosuchkey", "", 0, {}, {}},
        {":nosuchword_1", "", 0, {}, {}},
        {"", "", 0, {}, {}},
    };
    for (const Case& c : cases) {
        MainUiManager::PrivilegeSeconds = c.privilege;
        // The recorded events start empty for each row, while the peer's list keeps growing and is
        // cut at `before` instead.
        manager->posted.clear();
        const size_t before = Mark();
        tasks->HandleLink(c.link, c.text, false, 0);
        EXPECT_EQ(RequestsSince(before), c.requests) << c.link;
        EXPECT_EQ(manager->Kinds(), c.events) << c.link;
    }
    EXPECT_EQ(WorldState::LinkSource, ":list_againnow") << "remembered; the later list link names neither text";
    EXPECT_EQ(tasks->TalkCode, "Market");
    EXPECT_TRUE(tasks->optionMarked);
}

TEST_F(LinksTest, ItemNameAndWindowLinksHandOverTheirParts) {
    tasks->HandleLink("item:event_itemlk_gid=130005#t#1#2", "", false, 0);
    EXPECT_TRUE(tasks->itemLinkPending);
    EXPECT_EQ(tasks->itemLinkText, "gid=130005#t#1#2");
    tasks->HandleLink("name:event_name_Rival", "", false, 0);
    EXPECT_TRUE(tasks->nameLinkPending);
    EXPECT_EQ(tasks->nameLinkText, "Rival");
    tasks->HandleLink(":event_openwin_notanumber", "", false, 0);
    tasks->HandleLink(":event_openwin_12", "", false, 0);
    // Exactly two events since the test began also shows that the item and name links above posted
    // none. A window part that is no number leaves Param at 0 and travels as text; 12 arrives in
    // Param.
    ASSERT_EQ(manager->posted.size(), 2u);
    EXPECT_EQ(manager->posted[0]->Param, 0);
    EXPECT_EQ(manager->posted[0]->Data.AsValue().AsText(), "notanumber");
    EXPECT_EQ(manager->posted[1]->Param, 12);
    tasks->HandleLink(":list_againtalk1", "", false, 0);
    EXPECT_EQ(WorldState::LinkSource, ":list_againtalk1");
    // Marked after the list link has sent its own request, so the one expected below comes from
    // reopening.
    const size_t before = Mark();
    tasks->ReopenLinkSource();
    EXPECT_EQ(RequestsSince(before), (std::vector<std::string>{"0x3400 77 'againtalk1'"}));
}

TEST_F(LinksTest, LinksInOtherPlayersLinesPassOnlyInChatsOwnForms) {
    struct Case {
        std::string link;
        bool passes;
    };
    // The prefix and the link word must agree: item: takes itemlk or it, name: takes name, pos:
    // takes a walk with a map and two cells. A walk without the map is refused, and so is one with
    // a target name after the cells.
    const Case cases[] = {
        {"item:event_itemlk_gid=5#1#-1", true}, {"item:event_it_gid=5#1", true}, {"name:event_name_Rival", true},
        {"pos:event_walk_meadow_10_12", true},  {"pos:event_walk_10_12", false}, {"item:option_yes", false},
        {"item:event_name_Rival", false},
        {"pos:event_walk_town_1_2_Elder", false}, {"name:event_viewc", false},  {":event_itemlk_gid=5", false},
        {"pos:fly_castle_7_8_2", false},        {"event_itemlk_x", false},      {"", false},
    };
    // With the privilege set, the fly link in the table cannot be silent merely for lack of it.
    MainUiManager::PrivilegeSeconds = 100;
    const size_t before = Mark();
    for (const Case& c : cases) {
        EXPECT_EQ(TaskManager::IsChatLink(c.link), c.passes) << c.link;
        tasks->HandleChatLink(c.link);
    }
    EXPECT_TRUE(RequestsSince(before).empty()) << "no line another player wrote sends a request";
    EXPECT_TRUE(manager->posted.empty());
    EXPECT_EQ(tasks->nameLinkText, "Rival");
}

TEST_F(LinksTest, TravelPanelConfirmsOrCancels) {
    // Split at the underscores, this link ends after town and 5; the next one adds the second cell
    // and opens the panel.
    tasks->HandleLink("Go to :event_trv_town_5", "", false, 0);
    EXPECT_FALSE(tasks->travelPanel->activeSelf()) << "four parts are too few";
    tasks->HandleLink("Go to :event_trv_town_5_6", "", false, 0);
    EXPECT_TRUE(tasks->travelPanel->activeSelf());
    EXPECT_EQ(tasks->travelMap, "town");
    EXPECT_EQ(tasks->travelX, 5);
    EXPECT_EQ(tasks->travelY, 6);
    EXPECT_EQ(tasks->travelMode, 1);
    MainUiManager::PrivilegeSeconds = 10;
    size_t before = Mark();
    tasks->ConfirmTravel();
    EXPECT_FALSE(tasks->travelPanel->activeSelf());
    EXPECT_EQ(RequestsSince(before), (std::vector<std::string>{"0x3F91 'town' 5 6 1 '' 0"}));
    EXPECT_EQ(WorldState::TravelMapName, "town");

    // The cave link is refused before it writes the fields: the X of 5 checked below is still the
    // one from the town link, not cave's 1. The east link then replaces the map and Y only.
    tasks->HandleLink(":event_trv_cave_1_2", "", false, 0);
    tasks->HandleLink(":event_trv_east_x_2", "", false, 0);
    EXPECT_EQ(tasks->travelMap, "east");
    EXPECT_EQ(tasks->travelX, 5) << "an unparsable cell keeps the field";
    EXPECT_EQ(tasks->travelY, 2);
    before = Mark();
    tasks->CancelTravel();
    EXPECT_FALSE(tasks->travelPanel->activeSelf());
    EXPECT_EQ(tasks->travelMap, "");
    EXPECT_EQ(tasks->travelX + tasks->travelY + tasks->travelMode, 0);
    EXPECT_TRUE(RequestsSince(before).empty());
    ASSERT_FALSE(manager->posted.empty());
    EXPECT_EQ(manager->posted.back()->Kind, GameGlobals::NoticeKind) << "a place that cannot be travelled to";
    EXPECT_EQ(manager->posted.back()->Data.AsValue().AsText(), "Cannot go there");
}

TEST_F(LinksTest, HoldLinksHoldTheTalkForSixSeconds) {
    tasks->HandleLink(":option_leave", "", false, 0);
    EXPECT_TRUE(WorldState::TalkActive);
    Frames(170);  // 5.7 s
    EXPECT_TRUE(WorldState::TalkActive);
    // 185 frames in all, about 6.2 s, so the end of the hold lies between the two checks.
    Frames(15);
    EXPECT_FALSE(WorldState::TalkActive);
}

TEST_F(LinksTest, FollowingTheTrackedTaskOpensItsFirstLinkOnly) {
    tasks->OpenLink(":event_close");
    tasks->UpdateTask("<a href=\":option_first\">one</a> <a href=\":option_second\">two</a>", "Two links", 300, 0, 0, 0, 0, 0);
    size_t before = Mark();
    tasks->FollowTrackedTask();
    EXPECT_EQ(RequestsSince(before), (std::vector<std::string>{"0x3400 77 'first'"}));
    EXPECT_TRUE(WorldState::AutoTaskPending);

    // A seven-part travel link becomes a walk on the map it names.
    tasks->UpdateTask("<a href=\":fly_meadow_4_6_1_Elder_x\">go</a>", "Travel", 301, 0, 0, 0, 0, 0);
    ASSERT_EQ(tasks->shownText, "Travel");
    before = Mark();
    tasks->FollowTrackedTask();
    EXPECT_TRUE(RequestsSince(before).empty()) << "walking, not travelling by request";
    // The sixth part of the link. A fly link without the privilege sends nothing either, so this
    // name is what shows that a walk was begun.
    EXPECT_EQ(WorldState::ActionTargetName, "Elder");
}

}  // namespace
}  // namespace taskstest
