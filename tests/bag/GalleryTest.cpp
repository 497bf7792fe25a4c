// Pictures of the bag's windows, opened through the interface manager's real opener with sample goods:
// the bag, the bag opened to sell, the storage with three bought places, the third container and the
// item tip with a worn-goods comparison. They go to <build>/gallery/bag (skipped where no GLES 3
// context opens).
#include "platform/ui/UIFont.h"
#include "protocol/records/InterPlayer.h"
#include "tests/support/ui/GalleryStage.h"
#include "tests/bag/BagFixture.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "tests/support/ui/ScreenChanges.h"

namespace bagtest {
namespace {

using GalleryTest = BagTest;

TEST_F(GalleryTest, TheBagWindowsWithSampleGoods) {
    std::string error;
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    {
        parts->RightAnchor->SetLocalPosition({400, 0, 0});
        parts->TopAnchor->SetLocalPosition({0, 240, 0});
        parts->BottomAnchor->SetLocalPosition({0, -240, 0});

        const uint32_t colours[] = {0xE05A50FF, 0x50AAF0FF, 0x6ED264FF, 0xF0C846FF, 0xBE6EE6FF, 0xF08C3CFF, 0x5ADCD2FF, 0xDCDCDCFF};
        const int32_t ids[] = {20001, 30002, 50003, 10042, 70005, 20006, 10001, 120007};
        for (int i = 0; i < 8; ++i) {
            CacheIcon(101 + i, colours[i]);
            AddGoods(ids[i], 101 + i, 1 + i % 5, 120 + 30 * i, "Goods " + std::to_string(i + 1));
        }
        const int bagPositions[] = {0, 1, 2, 3, 5, 8, 10, 11, 14, 19, 22, 27, 30, 33, 38, 40, 44, 48};
        int n = 0;
        for (int p : bagPositions) {
            AddRecord(p, ids[n % 8], n % 3 == 0 ? 1 + n : 1, n % 7 == 0 ? 1 : 0, 10 * (n % 4));
            ++n;
        }
        AddGoods(20009, 103, 2, 150, "Worn blade");
        AddGoods(50001, 105, 3, 150, "Worn ring");
        AddGoods(50002, 106, 4, 150, "Second ring");
        AddRecord(-4, 20009, 1, 0, 15);  // worn: the markers compare with it
        AddRecord(-10, 50001, 1, 1, 5);
        AddRecord(-11, 50002, 1, 0, 25);
        for (int p = 1000; p < 1012; ++p) AddRecord(p, ids[p % 8], p % 4 == 0 ? 12 : 1);
        for (int p = 2000; p < 2030; ++p) AddRecord(p, ids[p % 8], 1);
        session->GetPlayer()->Value108 = 3;
        session->GetPlayer()->CurrencyA = 12800;
        session->GetPlayer()->CurrencyB = 450;
        session->GetPlayer()->CurrencyC = 36;
        session->GetPlayer()->CurrencyD = 7;

        int written = 0;
        auto shoot = [&](const std::string& name) {
            Frames(14);
            if (stage.Shoot(name, &error)) ++written;
        };
        struct Shot {
            int window;
            const char* name;
        };
        for (const Shot& s : {Shot{4, "BagWindow"}, Shot{66, "BagWindow_sell"}, Shot{46, "BagWindow_storage"}, Shot{15, "BagWindow_depot"}}) {
            BagWindow* bag = OpenBag(s.window, s.window == 66 ? EnvelopeData(Value::UInt32(9)) : EnvelopeData());
            ASSERT_TRUE(bag) << s.name;
            shoot(s.name);
            if (s.window == 4) {
                bag->ShowItemTip(CellAt(*bag, 2)->gameObject());  // two worn rings to compare with
                shoot("BagWindow_tip");
                bag->HideItemTip();
                bag->OpenPurchase();  // the count of places to buy, typed into its field
                shoot("BagWindow_purchase");
                bag->ClosePurchase();
            }
            manager->CloseCurrentWindow(true);
            manager->DestroyWindow(s.window, false);
            Step();
        }
        EXPECT_EQ(written, 6) << error;
    }
}

// The count of places to buy comes with its price, read after what it is and in which currency, on
// its row: it showed a bare "200".
TEST_F(GalleryTest, ThePlacesPriceSaysWhatItIsAndItsCurrency) {
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    BagWindow* bag = OpenBag(4, EnvelopeData());
    ASSERT_TRUE(bag);
    bag->OpenPurchase();
    Frames(14);
    const auto part = [&](const char* path) { return bag->transform()->Find(std::string("Content/PurchasePanel/") + path); };
    const auto drawn = [&](const char* path) {
        auto found = part(path);
        return found ? ui::testing::ChangedBetween(stage.Capture().Read(), stage.ScreenWithout({found->gameObject()})) : ui::testing::ChangedBox{};
    };
    auto caption = part("CostCaption");
    ASSERT_TRUE(caption) << "the price's caption";
    EXPECT_EQ(caption->gameObject()->GetComponent<UILabel>()->text(), "Price in coupons");
    EXPECT_EQ(part("Cost")->gameObject()->GetComponent<UILabel>()->text(), "200");
    EXPECT_TRUE(ui::testing::JustBefore(drawn("CostCaption"), drawn("Cost"))) << "the caption just before the price";
    bag->ClosePurchase();
}

}  // namespace
}  // namespace bagtest
