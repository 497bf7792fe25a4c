// The tabbed window's command cells as a person reads them with the demo world's list: each cell names
// its entry under its picture, the chosen cell's mark frames its picture instead of covering it, and the
// turning pool's picture stands as large as the gems' beside it (it drew at half their size); the attach
// tab names its sockets, its tiers and what each of its buttons tells (they read "?" and "!").
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/engine/Transform.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "tests/panels/PanelsFixture.h"
#include "tests/support/ui/GalleryStage.h"
#include "tests/support/ui/ScreenChanges.h"
#include "windows/panels/CommandListItem.h"
#include "windows/panels/CommandListPanel.h"
#include "windows/panels/OptionListPanel.h"

namespace panelstest {
namespace {

using Changed = ui::testing::ChangedBox;
using ui::testing::ChangedBetween;

class HostCellsTest : public PanelsTest {
protected:
    // The command tab with the demo world's list, `frames` frames after it came.
    void OpenTheDemoCommands(ui::testing::GalleryStage& stage, int frames, TabbedPanelHost** opened) {
        GameGlobals::Font1 = GameGlobals::Font2 = stage.Font();
        TabbedPanelHost* host = OpenHost(-1);
        ASSERT_TRUE(host);
        host->OnCommandListTab();
        ASSERT_TRUE(PanelShown(*host, &TabbedPanelHost::CommandListObject));
        Step();
        Command(42, 0, "@Ruby_gem1_Ruby draw_arg1_Draws one ruby@@Sapphire_gem2_Sapphire draw_arg2_Draws a sapphire@@Pool_gempool_Lucky pool_argP_Anything from the pool@");
        Frames(frames);
        *opened = host;
    }
};

TEST_F(HostCellsTest, EachCommandCellNamesItsEntryAndTheChosenOneShowsItsPicture) {
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    TabbedPanelHost* host = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenTheDemoCommands(stage, 14, &host));
    std::string error;
    EXPECT_TRUE(stage.Shoot("TabbedPanelHost_cells", &error)) << error;
    auto panel = host->CommandListObject->GetComponentInChildren<CommandListPanel>();
    ASSERT_TRUE(panel && panel->EntryParent);
    const std::vector<render::Color32> screen = stage.Capture().Read();
    const std::vector<std::string> names = {"Ruby draw", "Sapphire draw", "Lucky pool"};
    size_t k = 0;
    for (engine::Transform* child : panel->EntryParent->transform()->children()) {
        auto item = child->gameObject()->GetComponent<CommandListItem>();
        if (!item || !child->gameObject()->activeInHierarchy()) continue;
        ASSERT_LT(k, names.size());
        const Changed cell = ChangedBetween(screen, stage.ScreenWithout({child->gameObject()}));
        ASSERT_TRUE(cell.drawn()) << names[k];
        std::string said;
        for (auto& label : child->gameObject()->GetComponentsInChildren<UILabel>()) {
            const Changed at = ChangedBetween(screen, stage.ScreenWithout({label->gameObject()}));
            if (at.drawn() && at.left >= cell.left && at.right <= cell.right && at.top >= cell.top && at.bottom <= cell.bottom) said += label->text();
        }
        EXPECT_EQ(said, names[k]) << "cell " << k << " names its entry inside its frame";
        ++k;
    }
    EXPECT_EQ(k, names.size());
    // The chosen (first) cell's red gem shows through: the mark does not lie over it.
    auto first = panel->EntryParent->transform()->children();
    engine::Transform* chosen = nullptr;
    for (engine::Transform* child : first)
        if (child->gameObject()->GetComponent<CommandListItem>() && child->gameObject()->activeInHierarchy()) {
            chosen = child;
            break;
        }
    ASSERT_TRUE(chosen);
    auto sprite = chosen->Find("Sprite");
    ASSERT_TRUE(sprite);
    const render::Color32 c = stage.PixelNear(screen, *sprite, 0, 0);
    EXPECT_TRUE(c.r > 180 && c.r > c.g + 60 && c.r > c.b + 60) << "the chosen cell's ruby shows at its middle: " << int(c.r) << "," << int(c.g) << "," << int(c.b);
}

TEST_F(HostCellsTest, TheTurningPoolsPictureIsAsLargeAsTheGemsBesideIt) {
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    TabbedPanelHost* host = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenTheDemoCommands(stage, 4, &host));
    auto panel = host->CommandListObject->GetComponentInChildren<CommandListPanel>();
    ASSERT_TRUE(panel && panel->EntryParent);
    engine::GameObject* ruby = nullptr;
    engine::GameObject* pool = nullptr;
    for (engine::Transform* child : panel->EntryParent->transform()->children()) {
        auto item = child->gameObject()->GetComponent<CommandListItem>();
        if (!item || !child->gameObject()->activeInHierarchy()) continue;
        auto sprite = child->Find("Sprite");
        if (!sprite) continue;
        if (item->DisplayName == "Ruby draw") ruby = sprite->gameObject();
        if (item->DisplayName == "Lucky pool") pool = sprite->gameObject();
    }
    ASSERT_TRUE(ruby && pool);
    const auto pictureOf = [&](engine::GameObject* sprite) { return ChangedBetween(stage.Capture().Read(), stage.ScreenWithout({sprite})); };
    const Changed gem = pictureOf(ruby);
    ASSERT_TRUE(gem.drawn());
    // The pool turns about its upright: its widest over a whole turn, a look every sixth of a turn's frames.
    int wide = 0, tall = 0;
    for (int look = 0; look < 12; ++look) {
        const Changed at = pictureOf(pool);
        if (at.drawn()) wide = std::max(wide, at.right - at.left + 1), tall = std::max(tall, at.bottom - at.top + 1);
        Frames(6);
    }
    const int gemWide = gem.right - gem.left + 1, gemTall = gem.bottom - gem.top + 1;
    EXPECT_GE(wide * 10, gemWide * 8) << "the pool's picture is " << wide << " px at its widest, the ruby's " << gemWide;
    EXPECT_GE(tall * 10, gemTall * 8) << "the pool's picture is " << tall << " px tall, the ruby's " << gemTall;
    panel->SelectEntry(engine::Ref<engine::GameObject>(pool->transform()->parentPointer()->gameObject()));
    // A view across the pool's face: a quarter turn on from the last look's.
    Frames(18);
    std::string error;
    EXPECT_TRUE(stage.Shoot("TabbedPanelHost_pool", &error)) << error;
}

TEST_F(HostCellsTest, TheAttachTabNamesItsSocketsItsTiersAndWhatEachButtonTells) {
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    GameGlobals::Font1 = GameGlobals::Font2 = stage.Font();
    AddGoods(130004, 104, 1, "Gem 0-4");
    AddGoods(130014, 204, 1, "Gem 1-4");
    AddGoods(20001, 7, 3, "Axe");
    CacheIcon(104, 0xE05A50FF);
    CacheIcon(204, 0x50AAF0FF);
    CacheIcon(7, 0xC0C0C0FF);
    auto axe = AddItem(-4, 20001);
    axe->Socket1 = 130004;
    axe->Socket2 = 130014;
    TabbedPanelHost* host = OpenHost(-1);
    ASSERT_TRUE(host);
    host->OnOptionListTab();
    ASSERT_TRUE(PanelShown(*host, &TabbedPanelHost::OptionListObject));
    Frames(14);
    std::string error;
    EXPECT_TRUE(stage.Shoot("TabbedPanelHost_attach", &error)) << error;
    engine::GameObject& panel = *host->OptionListObject;
    auto detail = panel.transform()->Find("Detail");
    ASSERT_TRUE(detail);
    const std::vector<render::Color32> screen = stage.Capture().Read();
    const auto boxOf = [&](engine::GameObject* object) { return ChangedBetween(screen, stage.ScreenWithout({object})); };
    struct Said { std::string text; Changed at; };
    std::vector<Said> words;
    for (auto& label : detail->gameObject()->GetComponentsInChildren<UILabel>()) {
        if (label->text().empty()) continue;
        const Changed at = boxOf(label->gameObject());
        if (at.drawn()) words.push_back({label->text(), at});
    }
    // Every button says in words what it does or tells.
    for (const Said& w : words)
        EXPECT_GE(std::count_if(w.text.begin(), w.text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }), 3)
            << "\"" << w.text << "\" says nothing in words";
    // A heading stands over the four sockets, within their span.
    Changed sockets;
    for (const char* name : {"Value1/Bg", "Value2/Bg", "Value3/Bg", "Value4/Bg"}) {
        auto socket = detail->Find(name);
        ASSERT_TRUE(socket) << name;
        const Changed at = boxOf(socket->gameObject());
        ASSERT_TRUE(at.drawn()) << name;
        if (!sockets.drawn()) sockets = at;
        sockets = {std::min(sockets.left, at.left), std::min(sockets.top, at.top), std::max(sockets.right, at.right), std::max(sockets.bottom, at.bottom)};
    }
    std::string overSockets;
    for (const Said& w : words)
        if (w.at.bottom < sockets.top && w.at.top > sockets.top - 30 && w.at.left >= sockets.left && w.at.right <= sockets.right) overSockets += w.text;
    EXPECT_EQ(overSockets, "Sockets");
    // The tier lights have their word on their row, before them.
    auto tier = detail->Find("Tier1");
    ASSERT_TRUE(tier);
    const Changed firstTier = boxOf(tier->gameObject());
    ASSERT_TRUE(firstTier.drawn());
    std::string beforeTiers;
    for (const Said& w : words)
        if (w.at.right < firstTier.left && w.at.top < firstTier.bottom && w.at.bottom > firstTier.top) beforeTiers += w.text;
    EXPECT_EQ(beforeTiers, "Tiers");
}

}  // namespace
}  // namespace panelstest
