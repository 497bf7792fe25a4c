// The information lists: parsing a list file, the rows, the reward cells and the follow link.
#include "data/ResourceLoader.h"
#include "platform/base/Files.h"
#include "platform/render/Texture.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UITexture.h"
#include "tasks/TabbedInfoPanel.h"
#include "tests/support/protocol/SessionRecords.h"
#include "tests/tasks_ui/TasksUiFixture.h"

namespace tasksui {
namespace {

// Builds a list that starts with StrippedText, which the parser has to get past before the XML.
// Row 1 is given an empty link so tests have a row that can't be followed, and the closing note
// element must not count as an entry.
std::string ListFile(int entries, const std::string& link = "meadow_10_20") {
    std::string text = std::string(TabbedInfoPanel::StrippedText) + "<lst>";
    for (int i = 0; i < entries; ++i)
        text += "<item><id>" + std::to_string(i) + "</id><title>Entry " + std::to_string(i) + "</title><subtitle>sub</subtitle><detail>Detail " +
                std::to_string(i) + "</detail><link>" + (i == 1 ? "" : link) + "</link><reward>gem:12_13</reward><other>x</other></item>";
    return text + "<note/></lst>";
}

TEST(InfoLists, ParsingAndRewardEntries) {
    auto entries = TabbedInfoPanel::ParseList(ListFile(2));
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ((*entries)[0][1], "Entry 0");
    // An entry's indexes are fixed per field and don't follow the order in the file: detail is the
    // fourth element here but sits at index 4, and link comes right after it at 5.
    EXPECT_EQ((*entries)[0][4], "Detail 0");
    EXPECT_EQ((*entries)[1][5], "");
    // A failed parse gives no value at all, which lets the panel tell a bad file from a list it
    // can show.
    EXPECT_FALSE(TabbedInfoPanel::ParseList("<lst><item>"));      // not well formed
    EXPECT_FALSE(TabbedInfoPanel::ParseList("<other></other>"));  // no entry parent
    // The name stands before the colon and the goods id after it. Text that has neither a colon
    // nor a number gives an empty name and id 0, the mark of a piece without goods.
    EXPECT_EQ(TabbedInfoPanel::RewardEntry("gem:12"), (std::pair<std::string, int32_t>{"gem", 12}));
    EXPECT_EQ(TabbedInfoPanel::RewardEntry("abc"), (std::pair<std::string, int32_t>{"", 0}));
    struct Case {
        int i, n;
        engine::Vector3 position;
        float scale;
    };
    // A cell's place depends on the number of cells as well as on its index: with two cells they
    // are full size on one line, with five or eight they shrink to half and the line moves down.
    const Case cases[] = {{1, 2, {130, 0, -1}, 1}, {4, 5, {240, -25, -1}, 0.5f}, {7, 8, {60, -50, -1}, 0.5f}};
    for (const Case& c : cases) {
        engine::Vector3 p;
        // Starts at 0, which no case expects, so a scale that was never written would fail the
        // check.
        float s = 0;
        TabbedInfoPanel::RewardCellPlace(c.i, c.n, p, s);
        EXPECT_EQ(p, c.position) << c.n;
        EXPECT_FLOAT_EQ(s, c.scale) << c.n;
    }
}

class TabbedInfoTest : public TasksUiTest {
protected:
    void SetUp() override {
        // The cache directory is the same temporary folder WriteTab writes into, which is how the
        // panel comes to read the test's lists.
        ResourceLoader::CacheDirectory = folder.path().string() + "/";
        // A plain folder, as the client's settings give it.
        GameGlobals::PackageDataPath = (folder.path() / "package data").string();
    }
    // The tab number indexes FeatureFiles directly and isn't checked, so it must be one of the
    // manager's tabs. The parent folders are created first because the temporary folder starts
    // without them.
    void WriteTab(int tab, const std::string& text) {
        const auto path = folder.path() / (std::string(MainUiManager::FeatureFolder) + std::string(MainUiManager::FeatureFiles[static_cast<size_t>(tab)]));
        base::files::CreateDirectories(path.parent_path());
        base::files::WriteAtomic(path, text);
    }
    engine::Ref<TabbedInfoPanel> Open() {
        auto window = Build("TabbedInfoPanel");
        // The panel reads its list and builds rows over several frames, so tests must not look at
        // Rows before these have run.
        Frames(5);
        return window ? window->GetComponent<TabbedInfoPanel>() : engine::Ref<TabbedInfoPanel>{};
    }
};

TEST_F(TabbedInfoTest, SixRowsFitAndSevenScroll) {
    // Both files are written before the panel opens. It starts on tab 0 with the first row
    // selected, which is why Entry 0 appears without a click.
    WriteTab(0, ListFile(6));
    WriteTab(1, ListFile(7));
    auto panel = Open();
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->Rows.size(), 6u);
    EXPECT_FALSE(panel->Drag->enabled());
    EXPECT_EQ(panel->TitleLabel->text(), "Entry 0:");
    EXPECT_EQ(panel->DetailLabel->text(), "Detail 0");
    EXPECT_TRUE(panel->FollowButton->activeSelf());
    panel->SelectRow(engine::Ref<engine::GameObject>(panel->Rows[2]->gameObject()));
    EXPECT_FLOAT_EQ(panel->Highlight->transform()->localPosition().y, -174);
    panel->SelectRow(engine::Ref<engine::GameObject>(panel->Rows[1]->gameObject()));
    EXPECT_FALSE(panel->FollowButton->activeSelf());  // no link
    Step();  // the cells of the earlier selections are gone
    // The reward "gem:12_13" splits at the underscore into "gem:12" and "13", so it gives two
    // cells. A bare number is enough to name goods.
    EXPECT_EQ(panel->RewardContainer->transform()->childCount(), 2);
    // A row without rewards shows no cell, and a piece naming no goods none either.
    for (const auto& [rewards, cells] : {std::pair{"", 0}, std::pair{"abc_12", 1}}) {
        // In "abc_12" the piece "abc" yields id 0 and no cell while "12" yields one. The frame
        // after each call matters because the cells of the previous rewards are only gone then.
        panel->ShowRewards(rewards);
        Step();
        EXPECT_EQ(panel->RewardContainer->transform()->childCount(), cells) << "\"" << rewards << "\"";
    }

    // The seventh row is what turns dragging on. This tab also shows a picture where tab 0 showed
    // the detail text.
    panel->SelectTab(1);
    Frames(5);
    EXPECT_EQ(panel->Rows.size(), 7u);
    EXPECT_TRUE(panel->Drag->enabled());
    EXPECT_TRUE(panel->Picture->gameObject()->activeSelf());
    EXPECT_FALSE(panel->DetailLabel->gameObject()->activeSelf());
}

TEST_F(TabbedInfoTest, ABadFileKeepsTheRowsAndAMapLinkTravels) {
    WriteTab(0, ListFile(3, "meadow_10_20_x_Elder"));
    // This text is not well formed, so parsing it fails and the three rows of tab 0 stay up
    // instead of an empty list.
    WriteTab(2, "<lst><item>");
    auto panel = Open();
    ASSERT_EQ(panel->Rows.size(), 3u);
    panel->SelectTab(2);
    Frames(5);
    EXPECT_EQ(panel->Rows.size(), 3u);
    // Row 0 is picked because ListFile leaves row 1 without a link.
    panel->SelectRow(engine::Ref<engine::GameObject>(panel->Rows[0]->gameObject()));
    // The link is split at underscores: "meadow" is the map, 10 and 20 the target's coordinates.
    // Following it also posts the panel's closed event.
    panel->FollowLink();
    EXPECT_EQ(WorldState::TravelMapName, "meadow");
    EXPECT_EQ(WorldState::AutoWalkX, 10);
    EXPECT_EQ(WorldState::AutoWalkY, 20);
    EXPECT_TRUE(manager->Posted_(TabbedInfoPanel::ClosedEvent));
}

// A picture tab shows the row's picture from the package's data folder (a plain folder, a name with a space).
TEST_F(TabbedInfoTest, APictureTabShowsTheRowsPictureFromThePackagesData) {
    // Tab 0 still needs a valid list, because the panel opens there before the test switches to
    // the picture tab.
    WriteTab(0, ListFile(1));
    WriteTab(1, std::string(TabbedInfoPanel::StrippedText) + "<lst><item><icon>fair</icon><title>Fair</title></item></lst>");
    const auto picture = std::filesystem::path(GameGlobals::PackageDataPath) / "pictures/events/fair.png";
    base::files::CreateDirectories(picture.parent_path());
    // The icon "fair" becomes fair.png under pictures/events. The width of 32 is checked at the
    // end to show that this very image was loaded and not some other texture.
    sessiontest::WriteImage(picture, 0x806040FF, 32, 24);
    auto panel = Open();
    ASSERT_TRUE(panel);
    panel->SelectTab(1);
    // The picture may take several frames to load, so the test waits for a texture instead of
    // counting frames.
    ASSERT_TRUE(RunUntil([&] { return panel->Picture->mainTexture() != nullptr; })) << "the row's picture";
    EXPECT_EQ(panel->Picture->mainTexture()->width(), 32);
}

}  // namespace
}  // namespace tasksui
