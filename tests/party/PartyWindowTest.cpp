// The party member window (window 3) and the party prompts, driven the player's way through the
// interface manager, with the requests checked at the local peer.
#include <gtest/gtest.h>

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UICheckbox.h"
#include "platform/ui/UILabel.h"
#include "tests/party/PartyFixture.h"
#include "ui/MainUiManager.h"
#include "ui/WindowTable.h"
#include "windows/widgets/LabelClickInfo.h"
#include "windows/party/PartyMemberWindow.h"
#include "windows/party/PartyPrompts.h"

namespace {

using partytest::Member;
// The preferences are cleared in the fixture's SetUp and TearDown, so a case starts without this
// key unless it writes the key itself or opens the window.
const std::string PrefKey(MainUiManager::PromptModePrefKey);

// Adds to the peer fixture what the window cases share: opening window 3, finding a row by name,
// and building the click a name label would deliver.
class PartyWindowTest : public partytest::PeerTest {
protected:
    // Call SetParty first, as the rows are built from the player's fields. The extra step after
    // the window appears gives it a frame before it is read. An empty reference means it did not
    // open in time, so callers assert on the result.
    engine::Ref<StringRequestWindow> Open() {
        Post(0x0100);
        if (!OpenWithin(3, 40)) return {};
        Step(0.05);
        return manager->WindowObject(3)->GetComponent<StringRequestWindow>();
    }
    // Rows are told apart by their game object's name, which is the member's name; with duplicates
    // the first child wins. The pointer does not own the row, so look it up again after the list
    // has been rebuilt.
    MemberListRow* Row(StringRequestWindow& w, const std::string& name) {
        for (engine::Transform* child : w.ListRoot->transform()->children())
            if (child->gameObject()->name() == name) return child->gameObject()->GetComponent<MemberListRow>().get();
        return nullptr;
    }
    // The click is handed straight to OnNameClicked, so no pointer position has to hit a label.
    // The status is the text the row would show and should agree with the member's table.
    static std::shared_ptr<const LabelClickInfo> Tap(const std::string& name, const std::string& status, float x = 0.1f, float y = 0.1f) {
        return std::make_shared<const LabelClickInfo>(LabelClickInfo{name, status, x, y});
    }
};

TEST_F(PartyWindowTest, RowsShowTheMembersAndTheLeaderIcon) {
    // Hero has a value, kind and state the window knows, Ann has only an extra value and the
    // unknown kind 103, and Bob has nothing but zeros.
    SetParty(7, "Hero", {Member("Hero", 40, 0, 100, 200, 1), Member("Ann", 0, 5, 103, 0), Member("Bob", 0, 0, 0, 0)});
    auto w = Open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->MemberCount, 3);
    ASSERT_EQ(w->ListRoot->transform()->childCount(), 3u);
    MemberListRow* hero = Row(*w, "Hero");
    MemberListRow* ann = Row(*w, "Ann");
    MemberListRow* bob = Row(*w, "Bob");
    ASSERT_TRUE(hero && ann && bob);
    EXPECT_EQ(hero->Icon->spriteName(), StringRequestWindow::LeaderSprite);
    EXPECT_EQ(hero->Icon->transform()->localScale().y, 53);
    EXPECT_EQ(ann->Icon->spriteName(), StringRequestWindow::MemberSprite);
    EXPECT_EQ(hero->ValueLabel->text(), "40");
    EXPECT_EQ(hero->KindLabel->text(), StringRequestWindow::KindCaption100);
    EXPECT_EQ(hero->StateLabel->text(), StringRequestWindow::StateCaption200);
    EXPECT_TRUE(hero->Marker->activeSelf());
    // Value 0 with an extra value: the placeholder, then the extra value in its brackets.
    EXPECT_EQ(ann->ValueLabel->text(), std::string(StringRequestWindow::PlaceholderText) + " (extra 5)");
    // An unknown kind keeps the row's own caption; kind 0 is the grey placeholder.
    EXPECT_EQ(ann->KindLabel->text(), "");
    EXPECT_EQ(bob->KindLabel->text(), StringRequestWindow::PlaceholderText);
    // A value of 0 alone does not make a member offline: Ann still has extra 5 and kind 103, while
    // Bob's four numbers are all 0.
    EXPECT_EQ(ann->StatusLabel->text(), StringRequestWindow::OnlineText);
    EXPECT_EQ(bob->StatusLabel->text(), StringRequestWindow::OfflineText);
    EXPECT_FALSE(bob->Marker->activeSelf());
    // Ann is the first other member who is not fully empty.
    EXPECT_EQ(w->FirstActiveName, "Ann");
}

TEST_F(PartyWindowTest, TheLeadersLeaveHandsOverToTheFirstActiveMember) {
    // The opcodes in sent are compared in order; an empty handedTo means that no hand-over is
    // expected and no name is checked.
    struct Case {
        const char* what;
        std::string leader;
        std::vector<std::shared_ptr<KeyedTable>> members;
        std::vector<uint16_t> sent;
        std::string handedTo;
    };
    // In the third case Bob (0, 0, 0, 0) is passed over and Cat, with value 12, comes before Dan,
    // so 0x3860 names Cat and 0x3810 follows. In the last case Cat leads, so Hero's leave needs no
    // hand-over.
    const std::vector<Case> cases = {
        {"a party of one", "Hero", {Member("Hero", 40, 0, 100, 200)}, {0x3810}, ""},
        {"the others all empty", "Hero", {Member("Hero", 40, 0, 100, 200), Member("Bob", 0, 0, 0, 0)}, {0x3810}, ""},
        {"an empty member before an active one", "Hero",
         {Member("Hero", 40, 0, 100, 200), Member("Bob", 0, 0, 0, 0), Member("Cat", 12, 0, 0, 0), Member("Dan", 9, 0, 101, 0)},
         {0x3860, 0x3810}, "Cat"},
        {"a member leaves", "Cat", {Member("Cat", 12, 0, 100, 200), Member("Hero", 40, 0, 100, 200)}, {0x3810}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The peer keeps its record across the loop, so each pass looks only at the requests from
        // this index on.
        const size_t before = game->Requests().size();
        SetParty(7, c.leader, c.members);
        Queue(0x0100);  // the party list arrived: the window is built again
        // The first pass opens the window. A later pass that finds it still open relies on the
        // queued event and the two steps below to show the new members before LeaveList runs.
        auto w = manager->WindowExists(3) ? manager->WindowObject(3)->GetComponent<StringRequestWindow>() : Open();
        ASSERT_TRUE(w);
        Step();
        Step(0.05);
        w->LeaveList();
        // Requests reach the peer some time after they are sent. Once the marker has arrived,
        // those sent before it have too, so a missing 0x3860 was really not sent.
        ASSERT_TRUE(Fence());
        std::vector<uint16_t> sent;
        auto all = game->Requests();
        // The marker itself lies in this range as well, so only the two opcodes under test are
        // kept, in the order they were recorded.
        for (size_t i = before; i < all.size(); ++i)
            if (all[i].opcode == 0x3860 || all[i].opcode == 0x3810) sent.push_back(all[i].opcode);
        EXPECT_EQ(sent, c.sent);
        // The check is skipped when no hand-over is due: in the first two cases there is no 0x3860
        // on record, and back() needs a non-empty list.
        if (!c.handedTo.empty()) {
            EXPECT_EQ(SentOf(0x3860).back().Text(0), c.handedTo);
        }
    }
}

TEST_F(PartyWindowTest, LeavingOrCreatingChecksThePartyAtTheTap) {
    SetParty(0, "", {});
    auto w = Open();
    ASSERT_TRUE(w);
    w->LeaveList();  // no party: nothing
    w->CreateList();
    ASSERT_TRUE(Arrived(0x3800));
    EXPECT_EQ(SentOf(0x3800).front().Number(0), 0);
    // Only the player's fields change here; no event tells the open window. CreateList must
    // therefore read the party when it is tapped, not when the window was built.
    SetParty(7, "Hero", {Member("Hero", 40, 0, 100, 200)});
    w->CreateList();
    EXPECT_TRUE(Noticed(StringRequestWindow::InPartyNotice));
    ASSERT_TRUE(Fence());
    // The one 0x3800 is from the first tap. After the marker, this shows that the second tap sent
    // nothing, and the line below shows the same for the leave without a party.
    EXPECT_EQ(SentOf(0x3800).size(), 1u);
    EXPECT_TRUE(SentOf(0x3810).empty());
}

TEST_F(PartyWindowTest, ARefreshUpdatesTheOnlineStatusOnly) {
    // These two tables are kept by pointer because the player's list shares them: setting a key
    // here changes what the window reads at the refresh.
    auto ann = Member("Ann", 0, 0, 0, 0);
    auto bob = Member("Bob", 30, 0, 101, 201, 1);
    SetParty(7, "Hero", {Member("Hero", 40, 0, 100, 200), ann, bob});
    auto w = Open();
    ASSERT_TRUE(w);
    ASSERT_EQ(Row(*w, "Ann")->StatusLabel->text(), StringRequestWindow::OfflineText);
    {
        // The same monitor guards the list in SetParty. The block ends before the event is queued,
        // so the lock is not held while the window handles it.
        std::lock_guard lock(Player()->Monitor());
        ann->Set(PayloadKey::MemberCarry, Value::Int32(101));
        bob->Set(PayloadKey::MemberCarry, Value::Int32(0));
    }
    // The route matters as well as the number: queued, 0x0101 refreshes the list, while posted it
    // closes the window, as the checkbox case does.
    Queue(0x0101);
    Step();
    Step(0.05);
    // Ann comes online: only the status changes, the placeholders stay until the next build.
    EXPECT_EQ(Row(*w, "Ann")->StatusLabel->text(), StringRequestWindow::OnlineText);
    EXPECT_EQ(Row(*w, "Ann")->ValueLabel->text(), StringRequestWindow::PlaceholderText);
    // Bob goes offline: his row shows the placeholders and loses its marker.
    MemberListRow* b = Row(*w, "Bob");
    EXPECT_EQ(b->StatusLabel->text(), StringRequestWindow::OfflineText);
    // Bob's table still holds value 30 and kind 101, as only MemberCarry was set to 0. The
    // placeholders come from his going offline, not from empty numbers.
    EXPECT_EQ(b->ValueLabel->text(), StringRequestWindow::PlaceholderText);
    EXPECT_EQ(b->KindLabel->text(), StringRequestWindow::PlaceholderText);
    EXPECT_FALSE(b->Marker->activeSelf());
    // A table without the online code changes nothing; no row is added.
    EXPECT_EQ(Row(*w, "Hero")->StatusLabel->text(), StringRequestWindow::OnlineText);
    EXPECT_EQ(w->ListRoot->transform()->childCount(), 3u);
}

TEST_F(PartyWindowTest, TheNameMenuAndItsActions) {
    // Hero is both the player and the leader, which the removal and the hand-over require. Ann's
    // value of 10 makes her online; Bob's zeros make him offline.
    SetParty(7, "Hero", {Member("Hero", 40, 0, 100, 200), Member("Ann", 10, 0, 0, 0), Member("Bob", 0, 0, 0, 0)});
    auto w = Open();
    ASSERT_TRUE(w);
    w->OnNameClicked(Tap("Hero", "Online"));
    EXPECT_TRUE(Noticed(StringRequestWindow::OwnNameNotice));
    EXPECT_EQ(w->MenuOpen, 0);
    w->OnNameClicked(Tap("Ann", "Online"));
    EXPECT_EQ(w->MenuOpen, 1);
    EXPECT_TRUE(w->NameMenu->activeSelf());
    w->OnNameClicked(Tap("Ann", "Online"));  // the same name again closes it
    EXPECT_EQ(w->MenuOpen, 0);
    EXPECT_FALSE(w->NameMenu->activeSelf());
    w->OnNameClicked(Tap("Ann", "Online"));
    w->OnNameClicked(Tap("Bob", "Offline"));  // another name moves it
    EXPECT_EQ(w->MenuOpen, 1);
    EXPECT_EQ(w->SelectedName, "Bob");
    // The hand-over to an offline member is refused and the menu stays.
    w->HandOverSelected();
    EXPECT_TRUE(Noticed(StringRequestWindow::NotOnlineNotice));
    EXPECT_EQ(w->MenuOpen, 1);
    // Unlike the hand-over, a removal is allowed for an offline member.
    w->RemoveSelected();
    ASSERT_TRUE(Arrived(0x3880));
    EXPECT_EQ(SentOf(0x3880).back().Text(0), "Bob");
    w->OnNameClicked(Tap("Ann", "Online"));
    w->HandOverSelected();
    ASSERT_TRUE(Arrived(0x3860));
    EXPECT_EQ(SentOf(0x3860).back().Text(0), "Ann");
    // A member who does not lead gets the notice instead of a request.
    Player()->ExtraTextA = "Ann";
    // The leader's name was changed without a rebuild, so the refusal depends on RemoveSelected
    // reading the player's current party.
    w->OnNameClicked(Tap("Bob", "Offline"));
    w->RemoveSelected();
    EXPECT_TRUE(Noticed(StringRequestWindow::NotLeaderNotice));
    EXPECT_EQ(w->MenuOpen, 0);
    // The player actions post the name to the manager.
    w->OnNameClicked(Tap("Ann", "Online"));
    w->NameActionSelected();
    ASSERT_TRUE(Arrived(0x3900));
    EXPECT_EQ(SentOf(0x3900).back().Text(0), "Ann");
    // The 0x3900 request was sent after the refused removal and has arrived, so it does the
    // marker's work: a second 0x3880 would be on record by now.
    EXPECT_EQ(SentOf(0x3880).size(), 1u);
    w->OnNameClicked(Tap("Ann", "Online"));
    w->ChatWithSelected();  // the chat window takes the place of the party window
    EXPECT_TRUE(manager->Posted_(0x0C04));
}

TEST_F(PartyWindowTest, TheCheckboxKeepsThePromptPreference) {
    ASSERT_FALSE(engine::PlayerPrefs::HasKey(PrefKey));
    auto w = Open();
    ASSERT_TRUE(w);
    // A new device shows the prompts: the key is written as 1 and the box starts checked.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefKey, -1), 1);
    EXPECT_TRUE(w->PromptCheckbox->isChecked());
    w->PromptCheckbox->OnClick();
    // The click stores the choice at once, without waiting for the window to close.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefKey, -1), 0);
    Post(0x0101);  // the close button's event
    EXPECT_FALSE(manager->WindowExists(3));
    auto again = Open();
    ASSERT_TRUE(again);
    // Opening again must write the 1 only when the key is absent; otherwise it would undo the
    // stored 0.
    EXPECT_FALSE(again->PromptCheckbox->isChecked());
}

// ---- the prompts

TEST_F(PartyWindowTest, ThePromptIsGatedByThePreference) {
    struct Case {
        const char* what;
        int preference;  // -1: no stored preference
        bool prompt;
        bool notice;
    };
    // With no stored preference neither a prompt nor a notice appears. The 1 is written when the
    // party window opens, and that window is not opened here.
    const Case cases[] = {{"absent", -1, false, false}, {"1", 1, true, false}, {"0", 0, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::PlayerPrefs::DeleteAll();
        if (c.preference >= 0) engine::PlayerPrefs::SetInt(PrefKey, c.preference);
        // Notices add up over the passes, so they are cleared for the count below to cover this
        // case alone.
        manager->posted.clear();
        auto table = std::make_shared<KeyedTable>();
        table->Set(ValuePromptPanel::NameKey, Value::Text("Nia"));
        table->Set(ValuePromptPanel::ValueKey, Value::Int32(44));
        Queue(0x0103, Value::Table(table));
        // The result is ignored on purpose: two of the three cases expect no window, and the wait
        // gives one the time to appear wrongly.
        OpenWithin(window_ids::ValuePrompt, 20);
        EXPECT_EQ(manager->WindowExists(window_ids::ValuePrompt), c.prompt);
        bool named = false;
        for (auto& p : manager->posted) named |= p.kind == 0x0C02 && p.text.find("Nia") != std::string::npos;
        EXPECT_EQ(named, c.notice);
        // Together with the check above, this means the only notice posted is the one that carries
        // the name.
        EXPECT_EQ(Notices(), c.notice ? 1u : 0u);
        if (!c.prompt) continue;
        auto panel = manager->WindowObject(window_ids::ValuePrompt)->GetComponent<ValuePromptPanel>();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->Name, "Nia");
        EXPECT_EQ(panel->Value, 44);
        EXPECT_NE(panel->MessageLabel->text().find("Nia"), std::string::npos);
        panel->Accept();
        ASSERT_TRUE(Arrived(0x3850));
        EXPECT_EQ(SentOf(0x3850).back().Text(0), "Nia");
        EXPECT_EQ(SentOf(0x3850).back().Number(1), 44);
        // Accepting must also close the prompt, as the next pass expects no such window.
        EXPECT_FALSE(manager->WindowExists(window_ids::ValuePrompt));
    }
}

TEST_F(PartyWindowTest, ASecondPromptOfAKindIsDroppedAndDeclineSendsNothing) {
    // Without a stored 1 the value prompt would not open.
    engine::PlayerPrefs::SetInt(PrefKey, 1);
    Queue(0x0102, Value::Text("Ann"));
    ASSERT_TRUE(OpenWithin(window_ids::TextPrompt, 20));
    auto first = manager->WindowObject(window_ids::TextPrompt);
    Queue(0x0102, Value::Text("Bob"));
    auto table = std::make_shared<KeyedTable>();
    table->Set(ValuePromptPanel::NameKey, Value::Text("Cat"));
    // The table has a name but no value, and the prompt still opens. It also opens beside the text
    // prompt, since only a second prompt of the same kind is dropped.
    Queue(0x0103, Value::Table(table));
    ASSERT_TRUE(OpenWithin(window_ids::ValuePrompt, 20));
    Step();
    // The same object still holding Ann's name shows that Bob's prompt neither replaced the first
    // nor refilled it.
    EXPECT_EQ(manager->WindowObject(window_ids::TextPrompt), first);
    auto text = first->GetComponent<TextPromptPanel>();
    EXPECT_EQ(text->Name, "Ann");
    text->Decline();
    manager->WindowObject(window_ids::ValuePrompt)->GetComponent<ValuePromptPanel>()->Decline();
    EXPECT_FALSE(manager->WindowExists(window_ids::TextPrompt));
    EXPECT_FALSE(manager->WindowExists(window_ids::ValuePrompt));
    ASSERT_TRUE(Fence());
    EXPECT_TRUE(SentOf(0x3830).empty());
    EXPECT_TRUE(SentOf(0x3850).empty());
    // Accepting a text prompt sends its name.
    Queue(0x0102, Value::Text("Dan"));
    // Once the first prompt is closed, a new one of its kind opens again, and it carries Dan's
    // name, not that of the dropped Bob.
    ASSERT_TRUE(OpenWithin(window_ids::TextPrompt, 20));
    manager->WindowObject(window_ids::TextPrompt)->GetComponent<TextPromptPanel>()->Accept();
    ASSERT_TRUE(Arrived(0x3830));
    EXPECT_EQ(SentOf(0x3830).back().Text(0), "Dan");
}

}  // namespace
