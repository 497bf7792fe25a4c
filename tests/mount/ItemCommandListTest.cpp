// The item command list (window 77): opened by the server's command 40 from the local peer, its first
// entry asks for its detail (0x3404), the peer's answer builds the groups of goods cells and a goods
// without definition is asked for (0x3690); answers are cached per entry and a stale answer is dropped.
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UITexture.h"
#include "tests/mount/MountFixture.h"
#include "tools/devserver/DevServer.h"
#include "windows/mount/ItemCommandListWindow.h"
#include "windows/mount/MountWindow.h"

#include <fstream>
#include <sstream>

namespace mounttest {
namespace {

// Builds one 0x3402 push as JSON: a zero, the command code, the step and the text. Step 0 carries
// the list itself and step 1 the detail of an entry. The text goes between the quotes unescaped,
// so a quote, backslash or line break in it would break the scenario.
std::string Command(int code, int step, const std::string& text) {
    return "{\"opcode\": \"0x3402\", \"fields\": [{\"u32\": 0}, {\"i32\": " + std::to_string(code) + "}, {\"i32\": " +
           std::to_string(step) + "}, {\"text\": \"" + text + "\"}]}";
}

class ItemListTest : public MountTest {
protected:
    // Returns null when the window does not appear in time, so callers assert the result before
    // using it. The step under NoticeB is 0, the list; later steps are fed straight to the
    // window's own Open.
    ItemCommandListWindow* Open(const std::string& list) {
        auto table = CommandTable(list);
        table->Set(PayloadKey::NoticeA, Value::Int32(40));
        table->Set(PayloadKey::NoticeB, Value::Int32(0));
        return OpenWindow<ItemCommandListWindow>(77, Value::Table(table));
    }
    // Reads the count labels in the order of Cells, so a test can compare a whole detail at once;
    // cells resting in CellPool do not appear.
    static std::vector<std::string> Counts(const ItemCommandListWindow& w) {
        std::vector<std::string> out;
        for (const auto& object : w.Cells) out.push_back(object->GetComponent<CommandRewardCell>()->CountLabel->text());
        return out;
    }
};

TEST_F(ItemListTest, TheListIsBuiltOnceAndItsFirstEntryAskedFor) {
    AddGoods(20001, 11);
    // The title ends at the first $, entries are parted by # and each is name|id. The four entries
    // are Daily, the bare |, Weekly at index 2 and Odd; what follows the ? adds none, so x|9 never
    // shows up.
    ItemCommandListWindow* w = Open("Rewards$Daily|7#|#Weekly|8#Odd?ignored$x|9");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->TitleLabel->text(), "Rewards");
    ASSERT_EQ(w->Entries.size(), 4u) << "empty pieces are dropped";
    EXPECT_EQ(w->Entries[3]->EntryId, 0) << "an entry without its id";
    EXPECT_EQ(w->Entries[2]->NameLabel->text(), "Weekly");
    EXPECT_EQ(w->Entries[2]->EntryId, 8);
    // Nothing was clicked: building the list selects its first entry and sends the request counted
    // below.
    EXPECT_EQ(w->CurrentId, 7);
    EXPECT_EQ(packets.Count(0x3404, std::string(ItemCommandListWindow::CommandText)), 1);
    w->Open(0, "Other$A|1");
    EXPECT_EQ(w->Entries.size(), 4u) << "later lists are ignored";

    // Selecting the second entry before the first one's answer: the first answer is dropped.
    w->SelectEntry(8);
    // A detail text names no entry, so only the order of the answers tells them apart. This one
    // belongs to entry 7, which is no longer selected.
    w->Open(1, "First$G*20001&2");
    EXPECT_TRUE(w->DetailCache.empty());
    // Goods are id&count, parted by |. A count of 1 or a missing count leaves the label empty,
    // while x is shown as it came.
    w->Open(1, "Second$G*20001&2|20001&1|20001&x|20001&7|20001|20001|20001");
    EXPECT_EQ(w->DetailCache.count(8), 1u);
    EXPECT_EQ(w->DetailCache.count(7), 0u);
    EXPECT_EQ(w->DescriptionLabel->text(), "Second");
    EXPECT_EQ(Counts(*w), (std::vector<std::string>{"2", "", "x", "7", "", "", ""}));
    auto line = w->Lines[0]->GetComponent<CommandGroupLine>();
    EXPECT_FLOAT_EQ(line->Grid->cellWidth, 100.0f) << "seven items";
    // Back to an answered entry: built from the cache, nothing asked.
    w->SelectEntry(7);
    // Entry 7 has to be answered again because its earlier answer was dropped. The # starts a
    // second group: eight goods in G and one in H make nine cells.
    w->Open(1, "Third$G*20001|20001|20001|20001|20001|20001|20001|20001#H*20001");
    // Selecting entry 7 sent a request; clearing it lets the count below speak for entry 8 alone.
    ClearSent();
    w->SelectEntry(8);
    EXPECT_EQ(packets.Count(0x3404), 0) << "entry 8 is cached";
    EXPECT_EQ(w->Cells.size(), 7u);
    w->SelectEntry(7);
    EXPECT_EQ(w->Lines.size(), 2u);
    EXPECT_FLOAT_EQ(w->Lines[0]->GetComponent<CommandGroupLine>()->Grid->cellWidth, 92.0f) << "eight items";
    EXPECT_TRUE(w->ContentScroll->enabled()) << "more than one group scrolls";
    // The details shown went 7, 9, 7 and 9 cells. The larger one sets the total, so nine exist and
    // none is left over from a rebuild.
    EXPECT_EQ(w->Cells.size() + w->CellPool.size(), 9u) << "cells are reused";
}

TEST_F(ItemListTest, ADescriptionOfSixLinesCanBeDragged) {
    ItemCommandListWindow* w = Open("T$A|1");
    ASSERT_TRUE(w);
    auto collider = w->DescriptionLabel->gameObject()->GetComponent<engine::BoxCollider>();
    ASSERT_TRUE(collider);
    // Without a $ the whole answer is the description and no group is built.
    w->Open(1, "1\n2\n3\n4\n5");
    EXPECT_EQ(w->DescriptionLines, 5);
    EXPECT_FALSE(collider->enabled());
    // The list holds only id 1, but a new selection is enough to make the next answer count as a
    // fresh detail.
    w->SelectEntry(2);
    w->Open(1, "1\n2\n3\n4\n5\n6");
    EXPECT_EQ(w->DescriptionLines, 6);
    EXPECT_TRUE(collider->enabled());
    EXPECT_FALSE(w->ContentScroll->enabled()) << "no group: nothing to scroll";
}

// Without a $ there are no entries, so no first entry is selected and no request leaves. The title
// is still cut at the ?.
TEST_F(ItemListTest, AListWithoutEntriesShowsItsTitleOnly) {
    ItemCommandListWindow* w = Open("Just a title?x");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->TitleLabel->text(), "Just a title");
    EXPECT_TRUE(w->Entries.empty());
    EXPECT_EQ(packets.Count(0x3404, std::string(ItemCommandListWindow::CommandText)), 0);
}

// The peer pushes the list 100 ms after the connection and answers the text command "itemlist 7"
// with step 1. Opening the list asks for entry 7 by itself, so the exchange runs without input.
// Goods 99999 gets no definition in the test, which forces the 0x3690 request.
devserver::DevServer::Options ListPeerOptions() {
    const std::string scenario = "{\"pushes\": [{\"after\": \"connect\", \"delay_ms\": 100, \"messages\": [" +
                                 Command(40, 0, "Rewards$Daily|7#Weekly|8") + "]}], \"text_replies\": {\"itemlist 7\": [" +
                                 Command(40, 1, "Daily gifts$Today*20001&3|99999&2") + "]}}";
    return devserver::DevServer::Options::Quiet(scenario);
}

TEST_F(ItemListTest, TheServerOpensTheListAndAnswersItsEntries) {
    devserver::DevServer game(ListPeerOptions());
    ASSERT_NE(game.Start(), 0);
    std::shared_ptr<GameSession> live;
    ASSERT_TRUE(JoinPeer(game, live));
    // Fixture helpers such as Ride work on session, so it is switched to the joined one before the
    // test data is added.
    session = live;
    AddGoods(20001, 11);
    CacheIcon(11);
    ASSERT_TRUE(RunUntil([&] { return manager->WindowExists(77); })) << "command 40 opens window 77";
    auto* w = manager->WindowObject(77)->GetComponent<ItemCommandListWindow>().get();
    // Goods without a definition still get a cell with its count, hence two cells and the counts 3
    // and 2.
    ASSERT_TRUE(RunUntil([&] { return w->Cells.size() == 2; })) << "the peer answered entry 7";
    EXPECT_EQ(w->DescriptionLabel->text(), "Daily gifts");
    EXPECT_EQ(Counts(*w), (std::vector<std::string>{"3", "2"}));
    ASSERT_TRUE(RunUntil([&] {
        for (const auto& r : game.Requests())
            if (r.opcode == 0x3690 && r.Number(0) == 99999) return true;
        return false;
    })) << "the goods without definition is asked for";
    // The content stays hidden until the layout delay has passed, so frames must run before it is
    // checked.
    Frames(10);
    EXPECT_TRUE(w->Content->activeSelf()) << "laid out 0.2 s after the build";
    EXPECT_TRUE(w->Cells[0]->GetComponent<CommandRewardCell>()->Icon->material()) << "the cached icon";
    // Only 99999 is still waiting; 20001 was defined before the list came.
    EXPECT_EQ(w->DefinitionWait.size(), 1u);
    LeavePeer(game, live);
}

}  // namespace
}  // namespace mounttest

namespace mounttest {
namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What the running client meets: the demo world answers the corner map's feature command with the
// mount window (command 45) and the activity window's helper entry (0x3A00) with the item command list
// (command 40).
TEST_F(MountTest, TheDemoWorldOpensTheMountWindowAndTheItemList) {
    devserver::DevServer game(devserver::DevServer::Options::Quiet(ReadFile(DEMO_WORLD_SCENARIO)));
    ASSERT_NE(game.Start(), 0);
    std::shared_ptr<GameSession> live;
    ASSERT_TRUE(JoinPeer(game, live));
    // Entered as the client enters: the world's own messages first, the ridden mount among them.
    live->SendEnterWorldRequest("Hero");
    // The later steps count on the mount, so the feature command is held back until its state has
    // arrived.
    ASSERT_TRUE(RunUntil([&] { return live->GetPlayer() && live->GetPlayer()->Mount.Get(); }, 1000)) << "the ridden mount";
    live->SendTextCommand("feat", "", "map");
    ASSERT_TRUE(RunUntil([&] { return manager->WindowExists(79); }, 1000)) << "the mount window";
    auto* mount = manager->WindowObject(79)->GetComponent<MountWindow>().get();
    // The window can exist before its data is in place, so the test waits for the values as well.
    ASSERT_TRUE(RunUntil([&] { return mount->Owned.size() == 2 && mount->ShownNumber == 1; }, 1000))
        << mount->Owned.size() << " owned, showing " << mount->ShownNumber;
    mount->SendCommandA();
    ASSERT_TRUE(RunUntil([&] { return mount->CountLabel->text() == "5"; }, 1000)) << "the feed answer's count";
    live->SendTextCommand(MainUiManager::OpenCommandA, "", NoticeShortText(0));
    ASSERT_TRUE(RunUntil([&] { return manager->WindowExists(77); }, 1000)) << "the item command list";
    auto* list = manager->WindowObject(77)->GetComponent<ItemCommandListWindow>().get();
    // The test selects nothing here: the three cells come from the request the list sends for its
    // first entry.
    ASSERT_TRUE(RunUntil([&] { return list->Cells.size() == 3; }, 1000)) << "entry 1's detail";
    LeavePeer(game, live);
}

}  // namespace
}  // namespace mounttest
