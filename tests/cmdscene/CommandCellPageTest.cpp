// The command cell page as the corner map's countdown and the interface manager drive it: minutes and
// seconds, the close at zero, the page text with a known and an unknown item, and its command.
#include "platform/ui/UILabel.h"
#include "tests/cmdscene/CmdSceneFixture.h"
#include "windows/cmdscene/CommandCellPage.h"

namespace cmdscenetest {
namespace {

// The page is opened by posting a countdown message, and it then follows CornerRetry frame by
// frame, so a test changes that value and steps to see the labels move or the page close.
class CellPageTest : public CmdSceneTest {
protected:
    CommandCellPage* OpenPage(int32_t seconds) {
        // The count is set before the message is posted, because the page reads it from its first
        // frame on and a zero there closes it.
        manager->CornerRetry.value = seconds;
        Post(0x3523, Value::Int32(seconds));
        // A page that does not open in time gives nullptr, which the tests catch with ASSERT_TRUE.
        if (!OpenWithin(CommandCellPage::WindowId, 20)) return nullptr;
        return manager->WindowObject(CommandCellPage::WindowId)->GetComponent<CommandCellPage>().get();
    }
};

TEST_F(CellPageTest, TheCountdownShowsMinutesAndSecondsAndClosesThePageAtZero) {
    auto* page = OpenPage(90);
    ASSERT_TRUE(page);
    EXPECT_EQ(Commands({"ow52", "win"}), 1) << "the opening request";
    struct Case {
        int32_t seconds;
        const char* minutes;
        const char* rest;
    };
    // Both labels are padded to two digits: 605 s is 10 x 60 + 5 and shows "10" and "05". 59 and
    // 60 stand on either side of the change of minute.
    for (const Case& c : {Case{59, "00", "59"}, Case{60, "01", "00"}, Case{605, "10", "05"}, Case{3599, "59", "59"}}) {
        manager->CornerRetry.value = c.seconds;
        Step();
        EXPECT_EQ(page->MinutesLabel->text(), c.minutes) << c.seconds;
        EXPECT_EQ(page->SecondsLabel->text(), c.rest) << c.seconds;
    }
    manager->CornerRetry.value = 0;
    Step();
    Step();
    EXPECT_FALSE(manager->WindowExists(CommandCellPage::WindowId));
}

TEST_F(CellPageTest, ACountdownOfZeroOnTheFirstFrameClosesThePageAtOnce) {
    // The page must open first, even with nothing left to count, and close afterwards; a page that
    // never opened would fail here.
    ASSERT_TRUE(OpenPage(0));
    Step();
    Step();
    EXPECT_FALSE(manager->WindowExists(CommandCellPage::WindowId));
}

TEST_F(CellPageTest, ThePageTextFillsTheLabelsAndTheItemCell) {
    AddGoods(1001, 11, 3, "Stone");
    // The icon is cached before the page opens, so the item's cell can become ready without a
    // download.
    CacheIcon(11);
    auto* page = OpenPage(300);
    ASSERT_TRUE(page);
    // The text before the "?" is split at "_": part 0 is the item, part 1 the cell's label, part 3
    // goes to TextLabelB and part 4 to TextLabelA. What follows the "?" is not shown.
    Command(46, 0, "1001_x3_-_Second text_First text?tail");
    EXPECT_EQ(page->TextLabelA->text(), "First text");
    EXPECT_EQ(page->TextLabelB->text(), "Second text");
    auto cell = page->transform()->Find("1001");
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->localPosition(), engine::Vector3(-150, -40, -1));
    ASSERT_EQ(page->ReadyCells.size(), 1u);
    EXPECT_EQ(page->ReadyCells[0]->Label->text(), "x3");
    EXPECT_EQ(page->ReadyCells[0]->FramePrefix, "qframe3");

    int32_t shown = 0;
    SpinnerCellHost::ItemInfoHandler() = [&](int32_t id) { shown = id; };
    page->ReadyCells[0]->gameObject()->SendMessage("OnClick");
    EXPECT_EQ(shown, 1001) << "a tap shows the item's information";

    // Item 1002 was never added to the goods, so its definition has to be asked for.
    Command(46, 0, "1002_x1_-_b_a");
    EXPECT_EQ(Commands({"ow52"}), 1);
    {
        // The lock covers the walk over the sent packets, and the block ends it before the next
        // command is handled.
        std::lock_guard lock(packets.mutex);
        int asked = 0;
        for (auto& [opcode, raw] : packets.sent) asked += opcode == 0x3690;
        EXPECT_EQ(asked, 1) << "one definition request for the unknown item";
    }
    EXPECT_FALSE(page->transform()->Find("1001")) << "the second text replaces the cell";

    Command(46, 0, "?only a tail");
    EXPECT_EQ(page->TextLabelA->text(), "a") << "an empty part 0 changes nothing";

    page->SendCommand();
    EXPECT_EQ(Commands({"ow52", CommandCellPage::CellPageCommand}), 1);
}

}  // namespace
}  // namespace cmdscenetest
