// Pictures of the trading windows, opened through their real roads with sample goods: the cost action
// window in its three modes with the quantity dialog, the keyword grid window with its rows and icons,
// and the trading panel with its sell dialog. They go to <build>/gallery/trade (skipped where no GLES 3
// context opens).
#include <algorithm>
#include <optional>

#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterMapInfo.h"
#include "tests/support/ui/GalleryStage.h"
#include "tests/trade/TradeFixture.h"
#include "windows/trade/BagItemActionDialog.h"
#include "windows/trade/CostActionPanel.h"
#include "windows/trade/KeywordGridWindow.h"
#include "windows/widgets/AvatarPreview.h"
#include "windows/widgets/DrawnBoxes.h"
#include "windows/widgets/TextFrame.h"

namespace tradetest {
namespace {

using GalleryTest = TradeTest;

TEST_F(GalleryTest, TheTradingWindowsWithSampleGoods) {
    std::string error;
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    parts->RightAnchor->SetLocalPosition({400, 0, 0});
    parts->TopAnchor->SetLocalPosition({0, 240, 0});
    parts->BottomAnchor->SetLocalPosition({0, -240, 0});
    const uint32_t colours[] = {0xE05A50FF, 0x50AAF0FF, 0x6ED264FF, 0xF0C846FF, 0xBE6EE6FF, 0xF08C3CFF, 0x5ADCD2FF, 0xDCDCDCFF};
    const char* names[] = {"Iron sword", "Oak shield", "Healing herb", "Silver ring", "Leather boots", "Fire scroll", "Jade charm", "Wool cape"};
    for (int i = 0; i < 8; ++i) {
        CacheIcon(101 + i, colours[i]);
        AddGoods(20001 + i, 101 + i, 1 + i % 5, 120 + 30 * i, names[i]);
        auto templates = session->GetGoodsTemplates();
        std::lock_guard lock(templates->Monitor());
        (*templates->Find(20001 + i))->Capacity = 1000;
    }
    SetBalances(12800, 450, 36, 7);
    session->GetPlayer()->Level = 3;
    session->ViewedCharacterId = 77;
    int written = 0;
    auto shoot = [&](const std::string& name) {
        Frames(14);
        if (stage.Shoot(name, &error)) ++written;
    };
    std::vector<Offer> offers;
    for (int i = 0; i < 8; ++i) offers.push_back({i, 20001 + i, i % 4, 50 + 25 * i, 3 + i});
    struct Shot {
        int32_t kind;
        std::shared_ptr<KeyedTable> list;
        const char* name;
    };
    for (const Shot& s : {Shot{0x0B01, CharacterList(77, offers), "CostActionWindow"}, Shot{0x0B01, CharacterList(12, offers), "CostActionWindow_character"},
                          Shot{0x0801, MessageList(offers), "CostActionWindow_list"}}) {
        CostActionWindow* window = OpenCostWindow(s.kind, s.list, offers.size());
        ASSERT_TRUE(window) << s.name;
        shoot(s.name);
        if (std::string(s.name) == "CostActionWindow") {
            window->BuyFromCell(window->Cells[2]->ButtonHolder->transform()->Find("Buy")->gameObject());
            Step();
            window->DialogLabels[1]->SetText("4");
            shoot("CostActionWindow_quantity");
            window->CloseQuantity();
            window->ShowRepairCost();
            shoot("CostActionWindow_repair");
        }
        manager->CloseCurrentWindow(true);
        Step();
    }

    Present(60);
    ASSERT_TRUE(manager->WindowExists(60));
    Step();
    auto grid = manager->WindowObject(60)->GetComponent<KeywordGridWindow>();
    WorldState::CounterValue = 120;
    grid->AddRecord("x_cat2_Iron sword_x1_101_Oak shield_x2_102_Healing herb_x5_103_Silver ring_x1_104");
    grid->BuildGrid("a_Hunt wolves_5_3/5_2:b_Gather herbs_1_5/5_1:c_Defeat the chief_30_0/1_1:d_Visit the shrine_3_1/2_1");
    grid->ParseKeyword("x_11");
    grid->SetCountLabel();
    shoot("KeywordGridWindow");
    WorldState::CounterValue = 0;
    manager->CloseCurrentWindow(true);
    Step();

    auto map = std::make_shared<InterMapInfo>();
    auto trader = std::make_shared<InterCharacter>();
    for (const Offer& o : offers) trader->GoodsList.push_back(Entry(o));
    map->CharactersByKey.Set("501", trader);
    session->MapInfo.Set(map);
    AddRecord(3, 20003, 4);
    auto single = AddRecord(5, 20004, 1);
    ASSERT_TRUE(CostActionPanel::TakeFromBag(501, single));
    Frames(4);
    auto panel = CostActionPanel::Current();
    ASSERT_TRUE(panel);
    if (panel->SellObject) panel->SellObject->SetActive(false);
    panel->SelectGoods(panel->Cells[1]);
    shoot("CostActionPanel");
    panel->CloseTip();
    if (panel->SellObject) panel->SellObject->SetActive(true);
    panel->SellDialog->ShowTotals();
    panel->SellDialog->HideTotals();
    shoot("BagItemActionDialog");
    EXPECT_EQ(written, 8) << error;
}

// The trading panel's goods tip stands beside the cell pressed, over none of it, and whole on the
// screen, for a cell at each end of a row (it stood at one place from the cell, over it); each cell's
// name and price read whole under its picture's frame, clear of each other (the frame's edge crossed
// "Iron sword", the long prices of neighbours ran together).
TEST_F(GalleryTest, TheTradingPanelsTipStandsBesideTheCellPressed) {
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    parts->RightAnchor->SetLocalPosition({400, 0, 0});
    parts->TopAnchor->SetLocalPosition({0, 240, 0});
    parts->BottomAnchor->SetLocalPosition({0, -240, 0});
    std::vector<Offer> offers;
    for (int i = 0; i < 8; ++i) {
        CacheIcon(101 + i, 0x50AAF0FF);
        AddGoods(20001 + i, 101 + i, 1 + i % 5, 120 + 30 * i, "Iron sword");
        offers.push_back({i, 20001 + i, i % 4, 50 + 25 * i, 3 + i});
    }
    auto map = std::make_shared<InterMapInfo>();
    auto trader = std::make_shared<InterCharacter>();
    for (const Offer& o : offers) trader->GoodsList.push_back(Entry(o));
    map->CharactersByKey.Set("501", trader);
    session->MapInfo.Set(map);
    ASSERT_TRUE(CostActionPanel::TakeFromBag(501, AddRecord(5, 20004, 1)));
    Frames(4);
    auto panel = CostActionPanel::Current();
    ASSERT_TRUE(panel && panel->Detail && panel->Detail->Tip);
    if (panel->SellObject) panel->SellObject->SetActive(false);
    engine::Camera& camera = *stage.Camera();
    const auto rect = camera.pixelRect();
    // Screen pixels, y up.
    const auto onScreen = [&](engine::Vector3 a, engine::Vector3 b) {
        const engine::Vector3 p = camera.WorldToScreenPoint(a), q = camera.WorldToScreenPoint(b);
        return drawn::Box{std::min(p.x, q.x), std::max(p.x, q.x), std::min(p.y, q.y), std::max(p.y, q.y)};
    };
    ASSERT_GE(panel->Cells.size(), 8u);
    std::vector<std::pair<std::string, drawn::Box>> words, frames;
    for (const auto& cell : panel->Cells) {
        ASSERT_TRUE(cell);
        for (const UIWidget* part : {static_cast<const UIWidget*>(cell->NameLabel.get()), static_cast<const UIWidget*>(cell->PriceLabel.get())})
            if (part && part->gameObject()->activeInHierarchy()) {
                const drawn::Box b = drawn::OfWidget(*part);
                words.push_back({static_cast<const UILabel*>(part)->text(), onScreen({b.left, b.bottom, 0}, {b.right, b.top, 0})});
            }
    }
    for (const auto& frame : panel->Frames) {
        if (!frame) continue;
        const drawn::Box b = drawn::OfSubtree(*frame, drawn::Shown::InSight).front();
        frames.push_back({frame->name(), onScreen({b.left, b.bottom, 0}, {b.right, b.top, 0})});
    }
    ASSERT_EQ(words.size(), 16u);
    for (size_t a = 0; a < words.size(); ++a) {
        for (size_t b = a + 1; b < words.size(); ++b)
            EXPECT_FALSE(words[a].second.Crosses(words[b].second)) << "\"" << words[a].first << "\" runs into \"" << words[b].first << "\"";
        for (const auto& [name, f] : frames)
            EXPECT_FALSE(words[a].second.Crosses(f)) << "\"" << words[a].first << "\" (" << words[a].second.left << ", " << words[a].second.bottom
                                                     << ") crosses the frame " << name << " (" << f.left << ", " << f.bottom << ")";
    }
    int buttons = 0;
    for (size_t i : {size_t{0}, size_t{1}, size_t{3}, size_t{4}, size_t{7}}) {
        SCOPED_TRACE(i);
        auto& cell = panel->Cells[i];
        panel->SelectGoods(cell);
        Frames(14);
        const auto& centre = panel->Detail->Tip->MainFrame->Centre;
        ASSERT_TRUE(centre);
        const drawn::Box tip = onScreen(centre->position(), centre->TransformPoint({1, -1, 0}));
        std::optional<drawn::Box> drawnCell;
        for (const auto& b : drawn::OfSubtree(*cell->gameObject(), drawn::Shown::InSight)) {
            const drawn::Box s = onScreen({b.left, b.bottom, 0}, {b.right, b.top, 0});
            drawnCell = drawnCell ? drawnCell->Joined(s) : s;
        }
        ASSERT_TRUE(drawnCell);
        EXPECT_FALSE(tip.Crosses(*drawnCell)) << "the tip (" << tip.left << ", " << tip.bottom << ") to (" << tip.right << ", " << tip.top
                                              << ") lies over its cell (" << drawnCell->left << ", " << drawnCell->bottom << ") to ("
                                              << drawnCell->right << ", " << drawnCell->top << ")";
        EXPECT_TRUE(tip.left >= rect.x - 1 && tip.right <= rect.x + rect.width + 1 && tip.bottom >= rect.y - 1 && tip.top <= rect.y + rect.height + 1)
            << "the tip runs off the screen: (" << tip.left << ", " << tip.bottom << ") to (" << tip.right << ", " << tip.top << ")";
        // As tall as what it shows: its bottom edge a margin under its lowest words or its picture
        // (it stood the screen's height, empty under a few lines).
        const AvatarPreview& shown = *panel->Detail->Tip;
        std::optional<float> lowest;
        for (const UIWidget* part : {static_cast<const UIWidget*>(shown.MainLabel.get()), static_cast<const UIWidget*>(shown.MainFrame->Picture.get())}) {
            if (!part || !part->gameObject()->activeInHierarchy()) continue;
            const drawn::Box b = drawn::OfWidget(*part);
            const float bottom = onScreen({b.left, b.bottom, 0}, {b.right, b.top, 0}).bottom;
            lowest = lowest ? std::min(*lowest, bottom) : bottom;
        }
        // And its buy button, which stands on it under the words.
        if (panel->Detail->BuyButton && panel->Detail->BuyButton->activeInHierarchy())
            for (const auto& b : drawn::OfSubtree(*panel->Detail->BuyButton, drawn::Shown::InSight)) {
                const float bottom = onScreen({b.left, b.bottom, 0}, {b.right, b.top, 0}).bottom;
                lowest = lowest ? std::min(*lowest, bottom) : bottom;
            }
        ASSERT_TRUE(lowest);
        EXPECT_GE(*lowest, tip.bottom) << "the tip's words run out of its frame";
        EXPECT_LE(*lowest - tip.bottom, 40) << "the tip's frame reaches " << *lowest - tip.bottom << " pixels under its lowest words";
        // The panel's words lie wholly under the tip or clear of it, and its caption clear of it: the
        // prices of the row above stood half under it, and a first row's tip lay over half the next
        // cell's name and over the caption.
        for (const auto& label : panel->gameObject()->GetComponentsInChildren<UILabel>(false)) {
            if (!label || label->text().empty() || label->alpha() <= 0) continue;
            const drawn::Box b = drawn::OfWidget(*label);
            const drawn::Box word = onScreen({b.left, b.bottom, 0}, {b.right, b.top, 0});
            const bool under = word.left >= tip.left && word.right <= tip.right && word.bottom >= tip.bottom && word.top <= tip.top;
            const bool caption = label->gameObject()->name() == "Title";
            EXPECT_TRUE(!tip.Crosses(word) || (under && !caption)) << "\"" << label->text() << "\" (" << word.left << ", " << word.bottom << ") to ("
                                                                 << word.right << ", " << word.top << ") under the tip";
        }
        // Its buy button stands on it, under its words (it stood apart, where the tip stood before it
        // was fitted to what it holds).
        if (panel->Detail->BuyButton && panel->Detail->BuyButton->activeInHierarchy()) {
            const drawn::Box b = drawn::OfSubtree(*panel->Detail->BuyButton, drawn::Shown::InSight).front();
            const drawn::Box button = onScreen({b.left, b.bottom, 0}, {b.right, b.top, 0});
            EXPECT_TRUE(button.left >= tip.left && button.right <= tip.right && button.bottom >= tip.bottom && button.top <= tip.top)
                << "the buy button (" << button.left << ", " << button.bottom << ") to (" << button.right << ", " << button.top
                << ") stands off the tip";
            ++buttons;
        }
        if (i == 7) stage.Shoot("CostActionPanel_tip_beside");
        if (i == 0) stage.Shoot("CostActionPanel_tip_first_row");
        panel->CloseTip();
        Step();
    }
    EXPECT_GT(buttons, 0) << "no tip showed its buy button";
}

}  // namespace
}  // namespace tradetest
