// The player list window (window 2) fed by the local peer's relations, its tabs, the tap popup and the
// popup's requests; label click reporting.
#include <algorithm>
#include <functional>

#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "tests/activities/PlayersFixture.h"
#include "windows/widgets/LabelClickInfo.h"
#include "windows/players/LabelClickReporter.h"
#include "windows/players/PlayerListWindow.h"

namespace playerstest {
namespace {

// Feeds the player list eight relations from the local peer and checks the rows, counters, popup
// and requests that come of them. Four have kind 100, two kind 50 and one kind 20, which are the
// three tabs, and Gus has kind 70, which belongs to none. Changing the tab clears the rows at once
// and builds new ones a moment later, so tests run frames before they look at rows again. A tap
// goes from a row's reporter, which turns the pointer position into a world point, to the window's
// OnNameClick, which selects the name and shows the popup whose actions send or post it.
class PlayerList : public PlayersTest {
protected:
    std::vector<Relation> Relations() override {
        return {
            {"Ann", 100, 1, 100, 0, 30}, {"Bob", 100, 0, 101, 2, 20}, {"Cid", 100, 1, 101, 3, 40}, {"Dee", 50, 1, 102, 0, 25},
            {"Eve", 20, 1, 100, 0, 10},  {"Fay", 50, 0, 100, 0, 18},  {"Gus", 70, 1, 100, 0, 33}, {"Hal", 100, 1, 105, 0, 12},
        };
    }

    // Window 2 opened the player's way, once the peer's relations have been drawn.
    PlayerListWindow* Open() {
        Post(0x0200);
        if (!OpenWithin(2, 40)) return nullptr;
        window = manager->WindowObject(2)->GetComponent<PlayerListWindow>().get();
        if (!window) return nullptr;
        // The window opens before its rows exist. Four is the number of kind 100 relations, the
        // tab it starts on, so a change to the fixture's kinds must change this number too.
        RunUntil([&] { return Rows().size() == 4; });
        return window;
    }
    // Reads the grid anew at each call. The pointers are plain and do not keep a row alive, so
    // look rows up again after a tab change or rebuild.
    std::vector<LabelClickReporter*> Rows() const {
        std::vector<LabelClickReporter*> out;
        if (!window || !window->RowGrid) return out;
        for (auto* t : window->RowGrid->transform()->children())
            if (auto r = t->gameObject()->GetComponent<LabelClickReporter>()) out.push_back(r.get());
        return out;
    }
    // Matches the text now on the label, so a row whose label a test has changed is no longer
    // found by its old name. Null means no such row on the shown tab.
    LabelClickReporter* Row(const std::string& name) const {
        for (auto* r : Rows())
            if (r->NameLabel->text() == name) return r;
        return nullptr;
    }
    std::string TabText() const { return window->TabInfoLabel->text(); }
    // Rows are built 0.01 s after a clear, so a tab change needs a few frames before its rows can
    // be checked.
    void Frames(int n = 3) {
        for (int i = 0; i < n; ++i) Step();
    }

    PlayerListWindow* window = nullptr;
};

TEST_F(PlayerList, TheRelationsFillEachTabWithItsRowsAndCounts) {
    ASSERT_TRUE(Open());
    EXPECT_EQ(game->CountRequests(0x3910), 1u);
    // Two rebuilds before the rows come (the opening and the server's notice) build the rows once.
    window->ClearRows();
    // Both calls come before a frame has run, while the build is still due. If each scheduled its
    // own, the grid would end with eight rows instead of four.
    window->Rebuild();
    window->Rebuild();
    Frames();
    EXPECT_EQ(Rows().size(), 4u);
    // Ann, Cid and Hal are online and Bob is not, hence 3 of 4.
    EXPECT_EQ(TabText(), "Online 3 / 4");
    ASSERT_TRUE(Row("Ann") && Row("Bob") && Row("Cid") && Row("Hal"));

    LabelClickReporter* ann = Row("Ann");
    // The object's name carries the online state as a prefix, On_ or Off_, before the player's
    // name.
    EXPECT_EQ(ann->gameObject()->name(), "On_Ann");
    EXPECT_EQ(ann->ClassLabel->text(), "Warrior");
    EXPECT_EQ(ann->ClassLabel->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(ann->LevelLabel->text(), "30");  // no second rank: the level alone
    EXPECT_EQ(Row("Cid")->LevelLabel->text(), "40 (rank 3)");
    EXPECT_NEAR(Row("Cid")->ClassLabel->color().b, 247 / 255.0f, 1e-5);

    LabelClickReporter* bob = Row("Bob");
    EXPECT_EQ(bob->gameObject()->name(), "Off_Bob");
    EXPECT_EQ(bob->ClassLabel->text(), "Offline");
    EXPECT_EQ(bob->LevelLabel->text(), "20 (rank 2)");  // away, with the level the record holds
    for (UILabel* label : {bob->NameLabel.get(), bob->ClassLabel.get(), bob->LevelLabel.get()})
        EXPECT_EQ(label->color(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));

    // An unknown class code leaves the label as the layout has it.
    const auto& prefab = *window->RowPrefab->GetComponent<LabelClickReporter>();
    // Hal's class code is 105. Comparing with the prefab rather than a fixed text keeps the check
    // true if the layout's default changes.
    EXPECT_EQ(Row("Hal")->ClassLabel->text(), prefab.ClassLabel->text());
    EXPECT_EQ(Row("Hal")->ClassLabel->color(), prefab.ClassLabel->color());

    window->SelectKind(50);
    EXPECT_TRUE(Rows().empty()) << "the rows come 0.01 s after the clear";
    EXPECT_EQ(window->TabSprite50->spriteName(), PlayerListWindow::SelectedTab);
    EXPECT_EQ(window->TabSprite50->transform()->localScale().y, 50);
    EXPECT_EQ(window->TabSprite100->transform()->localScale().y, 39);
    Frames();
    ASSERT_EQ(Rows().size(), 2u);
    EXPECT_EQ(Row("Dee")->NameLabel->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(Row("Dee")->ClassLabel->text(), "Archer");
    // Choosing the tab already shown keeps its rows and refreshes the label: Dee is online and Fay
    // is not, so 1 of 2.
    window->SelectKind(50);  // the counter is known now
    EXPECT_EQ(TabText(), "Online 1 / 2");

    window->SelectKind(20);
    Frames();
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Row("Eve")->gameObject()->name(), "Off_Eve") << "a blocked player is drawn as offline";
    EXPECT_EQ(Row("Eve")->NameLabel->color(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    window->SelectKind(20);
    // Eve's record says online, yet the counter gives 0 of 1: a blocked player counts as offline
    // here as well as in the row.
    EXPECT_EQ(TabText(), "Online 0 / 1");
    EXPECT_EQ(Rows().size(), 1u) << "the shown tab's button changes only its label";

    // The loop starts from tab 20, so each pass is a real change of tab and rebuilds the rows
    // before Gus is looked for.
    for (int kind : {100, 50, 20}) {
        if (kind == 100) window->SelectKind(100);
        if (kind == 50) window->SelectKind(50);
        if (kind == 20) window->SelectKind(20);
        Frames();
        EXPECT_FALSE(Row("Gus")) << "kind 70 is no tab's";
    }
}

TEST_F(PlayerList, ANewRelationFromThePeerRedrawsTheShownTab) {
    ASSERT_TRUE(Open());
    window->SelectKind(50);
    Frames();
    ASSERT_EQ(Rows().size(), 2u);
    // A server change of the table and its notice: the window stays on the chosen tab.
    const std::string push = "{\"replies\": {\"0x0001\": [" + RelationMessage({"Ivy", 50, 1, 100, 0, 22}) + ", " + st::Message("0x3911", "") + "]}}";
    // The scenario text is only a way to build the messages: the key 0x0001 is used to take them
    // out again, and Push sends them without a query. The relation comes first and 0x3911 after
    // it, the same order as in the answer to the query.
    ASSERT_TRUE(game->Push(devserver::Scenario::FromJsonText(push).replies.at(0x0001)));
    // Dee and Fay were there, and Ivy of the same kind makes three.
    RunUntil([&] { return Rows().size() == 3; });
    EXPECT_EQ(window->CurrentKind, 50);
    EXPECT_TRUE(Row("Ivy"));
}

TEST_F(PlayerList, ATapOpensThePopupAtItsWorldPointAndTheOwnNameShowsANotice) {
    ASSERT_TRUE(Open());
    AddInterfaceCamera();
    LabelClickReporter* ann = Row("Ann");
    ASSERT_TRUE(ann && window->ActionPopup && window->PopupFrame);

    PointAt(500, 300);  // world (100, 60)
    ann->OnClick();
    EXPECT_FLOAT_EQ(ann->WorldX, 100);
    EXPECT_FLOAT_EQ(ann->WorldY, 60);
    EXPECT_TRUE(window->ActionPopup->activeSelf());
    EXPECT_EQ(window->SelectedName, "Ann");
    // The popup's corner sits at the tap point.
    const engine::Vector3 size = window->PopupFrame->transform()->localScale();
    const engine::Vector3 at = window->ActionPopup->transform()->position();
    const engine::Vector3 parentAt = window->ActionPopup->transform()->parent()->position();
    EXPECT_NEAR(at.x - parentAt.x, 100 - parentAt.x + size.x / 2, 1e-3);
    EXPECT_NEAR(at.y - parentAt.y, 60 - parentAt.y - size.y / 2, 1e-3);

    // Another name moves the popup there; the same name again only closes it.
    PointAt(300, 200);
    Row("Cid")->OnClick();
    EXPECT_EQ(window->SelectedName, "Cid");
    EXPECT_TRUE(window->ActionPopup->activeSelf());
    Row("Cid")->OnClick();
    EXPECT_FALSE(window->ActionPopup->activeSelf());
    EXPECT_EQ(window->PopupShown, 0);

    // The player's own name: a notice and no popup, with the popup shown or not.
    const size_t before = Notices();
    // Calls the window directly, since the player has no row of their own to tap. "Hero" is the
    // name SetUp gave the player.
    window->OnNameClick(std::make_shared<const LabelClickInfo>(LabelClickInfo{"Hero", {}, 0, 0}));
    EXPECT_FALSE(window->ActionPopup->activeSelf());
    // Opens the popup again, so that the second click on the own name has one to close.
    ann->OnClick();
    window->OnNameClick(std::make_shared<const LabelClickInfo>(LabelClickInfo{"Hero", {}, 0, 0}));
    EXPECT_FALSE(window->ActionPopup->activeSelf());
    RunUntil([&] { return Notices() >= before + 2; }, 20);
    // Exactly two, one for each click on the own name: the taps on Ann and Cid post no notice.
    EXPECT_EQ(Notices(), before + 2);
    EXPECT_TRUE(Noticed(PlayerListWindow::SelfNotice));
}

// The reporter needs the interface camera to turn the pointer position into a world point; without
// one the tap never reaches the popup.
TEST_F(PlayerList, WithoutAnInterfaceCameraATapDoesNothing) {
    ASSERT_TRUE(Open());
    PointAt(500, 300);
    Row("Ann")->OnClick();
    EXPECT_FALSE(window->ActionPopup->activeSelf());
    EXPECT_EQ(window->PopupShown, 0);
}

TEST_F(PlayerList, ALabelWithoutTextStillReportsAndTheSamePointGivesTheSameWorldPoint) {
    ASSERT_TRUE(Open());
    AddInterfaceCamera();
    LabelClickReporter* ann = Row("Ann");
    LabelClickReporter* cid = Row("Cid");
    // Cid's row is moved away while the pointer stays at (420, 250). Equal results for both rows
    // show that the point comes from the pointer and not from the label's place.
    cid->transform()->SetLocalPosition({37, -80, -1});
    PointAt(420, 250);
    ann->OnClick();
    const float ax = ann->WorldX, ay = ann->WorldY;
    cid->OnClick();
    EXPECT_EQ(cid->WorldX, ax);
    EXPECT_EQ(cid->WorldY, ay);
    // Cid's tap left the popup open. Closing it first means that the popup seen at the end was
    // opened by the tap on the empty label.
    window->ClosePopup();
    ann->NameLabel->SetText("");
    ann->OnClick();
    EXPECT_EQ(window->SelectedName, "");
    EXPECT_TRUE(window->ActionPopup->activeSelf());
}

TEST_F(PlayerList, ThePopupActionsSendTheRelationOrPostTheirEvents) {
    ASSERT_TRUE(Open());
    struct Case {
        std::function<void(PlayerListWindow&)> action;
        int kind;
        std::string notice;
    };
    const Case cases[] = {
        {[](PlayerListWindow& w) { w.SetRelation50(); }, 50, "Dee is now marked as a rival."},
        {[](PlayerListWindow& w) { w.SetRelation100(); }, 100, "You have added Dee to your friends."},
        {[](PlayerListWindow& w) { w.SetRelation20(); }, 20, "You have added Dee to your blocked list."},
        {[](PlayerListWindow& w) { w.SetRelationNone(); }, -1, "You have removed Dee"},
    };
    size_t sent = 0;
    for (const Case& c : cases) {
        // Each action closes the popup, so the name is selected anew for every case. Dee has no
        // row on the starting tab, which does not matter, because the window takes the name from
        // the click info.
        window->OnNameClick(std::make_shared<const LabelClickInfo>(LabelClickInfo{"Dee", {}, 0, 0}));
        c.action(*window);
        EXPECT_FALSE(window->ActionPopup->activeSelf());
        // The wait is for the running total, 1 to 4, after which the last recorded request belongs
        // to this case. Taking a relation away uses the same opcode with kind -1.
        ASSERT_TRUE(game->WaitForRequests(0x3900, ++sent));
        const auto request = RequestsOf(0x3900).back();
        EXPECT_EQ(request.Text(0), "Dee");
        EXPECT_EQ(request.Number(1), c.kind);
        RunUntil([&] { return Noticed(c.notice); }, 20);
        EXPECT_TRUE(Noticed(c.notice)) << c.notice;
    }

    // Two different names show that each event carries the name selected when its action ran: Ann
    // for 0x0F03 and Cid for 0x0C04.
    window->OnNameClick(std::make_shared<const LabelClickInfo>(LabelClickInfo{"Ann", {}, 0, 0}));
    window->InspectSelected();
    window->OnNameClick(std::make_shared<const LabelClickInfo>(LabelClickInfo{"Cid", {}, 0, 0}));
    window->ChatWithSelected();
    RunUntil([&] { return manager->Posted_(0x0C04); }, 20);
    auto posted = [&](int32_t kind) {
        // Gives the end iterator when no such event was posted, so the ASSERT_NE has to come
        // before the text is read.
        return std::find_if(manager->posted.begin(), manager->posted.end(), [&](auto& p) { return p.kind == kind; });
    };
    ASSERT_NE(posted(0x0F03), manager->posted.end());
    EXPECT_EQ(posted(0x0F03)->text, "Ann");
    ASSERT_NE(posted(0x0C04), manager->posted.end());
    EXPECT_EQ(posted(0x0C04)->text, "Cid");
}

}  // namespace
}  // namespace playerstest
