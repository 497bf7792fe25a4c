// One picture per window of the loader's family with sample goods: the item information popup with two
// comparison panes, the storage window with its detail tip, and the slide-in panel. The pictures go to
// <build>/gallery/storage (skipped where no GLES 3 context opens).
#include <cstdlib>

#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "tests/support/ui/GalleryStage.h"
#include "tests/support/ui/ScreenChanges.h"
#include "tests/storage/StorageFixture.h"
#include "windows/widgets/ItemInfoPopup.h"
#include "windows/storage/StorageWindow.h"

namespace storagetest {
namespace {

TEST_F(StorageTest, GalleryOfTheLoadersWindows) {
    std::string error;
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    {
        int written = 0;
        auto shoot = [&](const std::string& name) {
            Frames(14);
            if (stage.Shoot(name, &error)) ++written;
        };

        const uint32_t colours[] = {0xE05A50FF, 0x50AAF0FF, 0x6ED264FF, 0xF0C846FF, 0xBE6EE6FF, 0xF08C3CFF};
        for (int i = 0; i < 6; ++i) {
            CacheIcon(101 + i, colours[i]);
            AddGoods(20001 + i, 101 + i, 1 + i % 5, "Goods " + std::to_string(i + 1));
        }
        AddGoods(50001, 101, 4, "Iron ring");
        AddGoods(50002, 102, 2, "Copper ring");
        AddGoods(50003, 103, 3, "Silver ring");
        Own(-10, 50002);
        Own(-11, 50003);

        auto popupObject = Build("ItemInfoPopup");
        auto popup = popupObject->GetComponent<ItemInfoPopup>();
        popup->Show(nullptr, 50001, "", 0, 0);
        shoot("ItemInfoPopup");
        popup->Close();

        for (int i = 0; i < 14; ++i) Own(1000 + i * 3 % 40, 20001 + i % 6, 1 + i % 4);
        auto storageObject = Build("StorageWindow");
        auto storage = storageObject->GetComponent<StorageWindow>();
        Step();
        storage->OpenStorage();
        shoot("StorageWindow");
        // Empty slots are quiet cell backs, not grey rings over the grid.
        if (stage.Capture().Ready()) {
            int grey = 0;
            for (const auto& p : stage.Capture().Read())
                if (std::abs(p.r - 150) < 12 && std::abs(p.g - 150) < 12 && std::abs(p.b - 150) < 12) ++grey;
            EXPECT_LT(grey, 300) << "pixels of the grey ring colour";
        }
        storage->OnCellTapped(engine::Ref<engine::GameObject>(storage->ItemCells[2]->gameObject()));
        shoot("StorageWindow_detail");
        storage->Close();

        auto slide = Build("SlideInGlidePanel");
        slide->transform()->SetLocalPosition({-700, 0, -280});
        shoot("SlideInGlidePanel");

        EXPECT_EQ(written, 4) << error;
    }
}

// The grid of 49 cells is taller than its view: the bar beside it shows the view's share of the grid
// and where it stands, and the expand dialog brings the grid's end (the cell that buys slots) into the
// view with the bar's thumb at its foot. The dialog's bar drew nothing, beside nothing it moved.
TEST_F(StorageTest, TheGridsBarShowsWhereTheViewStandsAndTheExpandDialogShowsTheGridsEnd) {
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    CacheIcon(101, 0xE05A50FF);
    AddGoods(20001, 101, 1, "Goods");
    Own(1000, 20001, 2);
    auto window = Build("StorageWindow");
    auto storage = window->GetComponent<StorageWindow>();
    Step();
    storage->OpenStorage();
    Frames(14);
    const auto drawn = [&](engine::Transform* part) {
        return part ? ui::testing::ChangedBetween(stage.Capture().Read(), stage.ScreenWithout({part->gameObject()})) : ui::testing::ChangedBox{};
    };
    auto bar = window->transform()->Find("Content/Bar/Bg");
    auto thumb = window->transform()->Find("Content/Bar/Thumb");
    ASSERT_TRUE(bar && thumb) << "the grid's bar and its thumb";
    const auto strip = drawn(bar.get()), top = drawn(thumb.get());
    ASSERT_TRUE(strip.drawn() && top.drawn()) << "the bar beside the grid";
    EXPECT_LT(top.bottom - top.top, (strip.bottom - strip.top) / 3) << "the view holds a fraction of the grid's thirteen rows";
    EXPECT_NEAR(top.top, strip.top, 2) << "the grid at its top";
    const auto expandCell = [&] { return drawn(storage->SlotCells.back()->transform()); };
    EXPECT_FALSE(expandCell().drawn()) << "the cell that buys slots below the view";

    storage->OpenExpand();
    Frames(14);
    std::string error;
    EXPECT_TRUE(stage.Shoot("StorageWindow_expand", &error)) << error;
    const auto cell = expandCell(), foot = drawn(thumb.get());
    ASSERT_TRUE(cell.drawn()) << "the cell that buys slots in the view";
    EXPECT_GE(cell.top, strip.top) << "whole in the view";
    EXPECT_LE(cell.bottom, strip.bottom);
    EXPECT_NEAR(foot.bottom, strip.bottom, 2) << "the thumb at the bar's foot";
    storage->CancelExpand();
    storage->Close();
}

// The grid opens at its top with its first row whole, as tall on the screen as the rows under it: its
// top edge stood cut at the top of the view.
TEST_F(StorageTest, TheGridsTopRowStandsWholeInItsView) {
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    auto window = Build("StorageWindow");
    auto storage = window->GetComponent<StorageWindow>();
    Step();
    storage->OpenStorage();
    Frames(14);
    const auto drawn = [&](size_t slot) {
        return ui::testing::ChangedBetween(stage.Capture().Read(), stage.ScreenWithout({storage->SlotCells[slot].get()}));
    };
    ASSERT_GT(storage->SlotCells.size(), 5u);
    const auto top = drawn(1), second = drawn(5);
    ASSERT_TRUE(top.drawn() && second.drawn());
    EXPECT_LT(top.bottom, second.top) << "the rows one under the other";
    EXPECT_GE(top.bottom - top.top, second.bottom - second.top) << "the top row " << top.top << ".." << top.bottom << ", the next "
                                                                << second.top << ".." << second.bottom;
    storage->Close();
}

// The expand dialog says what its number is and in which currency, the price's caption just before it
// on its row: it showed a bare "200".
TEST_F(StorageTest, TheExpandDialogsPriceSaysWhatItIsAndItsCurrency) {
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    auto window = Build("StorageWindow");
    auto storage = window->GetComponent<StorageWindow>();
    Step();
    storage->OpenStorage();
    storage->OpenExpand();
    Frames(14);
    const auto drawn = [&](const char* path) {
        auto part = window->transform()->Find(path);
        return part ? ui::testing::ChangedBetween(stage.Capture().Read(), stage.ScreenWithout({part->gameObject()})) : ui::testing::ChangedBox{};
    };
    auto caption = window->transform()->Find("Expand/PriceCaption");
    ASSERT_TRUE(caption) << "the price's caption";
    auto label = caption->gameObject()->GetComponent<UILabel>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Price in coupons");
    EXPECT_EQ(storage->ExpandPrice->text(), "200");
    EXPECT_TRUE(ui::testing::JustBefore(drawn("Expand/PriceCaption"), drawn("Expand/Price"))) << "the caption just before the price";
    storage->CancelExpand();
    storage->Close();
}

}  // namespace
}  // namespace storagetest
