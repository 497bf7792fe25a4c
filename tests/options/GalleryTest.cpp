// Pictures of the option panels with sample data, each as the tabbed window shows it (scaled to the
// screen): the option grid with its detail, its upgrade effect and its confirmation, the four value
// panel with a recipe and with its bonus list and tip, and the option rows. They go to
// <build>/gallery/options (skipped where no GLES 3 context opens).
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterEquipWindow.h"
#include "tests/options/OptionsFixture.h"
#include "tests/support/ui/GalleryStage.h"
#include "windows/options/FourValuePanel.h"
#include "windows/options/OptionGridPanel.h"
#include "windows/options/OptionRowPanel.h"

namespace optionstest {
namespace {

using GalleryTest = OptionsTest;

// Fills the session first, then builds, photographs and destroys one panel after another. The data
// has to be complete before the first build, since the panels read it while they are set up.
TEST_F(GalleryTest, TheOptionPanelsWithSampleData) {
    std::string error;
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    {
        const uint32_t colours[] = {0xE05A50FF, 0x50AAF0FF, 0x6ED264FF, 0xF0C846FF, 0xBE6EE6FF, 0xF08C3CFF, 0x5ADCD2FF};
        AddGoods(139000, 900, "Base shard");
        CacheIcon(900, 0xAAAAAAFF);
        // Entry n gets the id of its family and grade: n = 9 is 130000 + 10 + 2 = 130012 with icon
        // 109. The colour depends on the grade alone, so the same seven colours repeat in each
        // family.
        for (int n = 0; n < 42; ++n) {
            AddGoods(130000 + 10 * (n / 7) + n % 7, 100 + n, "Shard " + std::to_string(n / 7 + 1) + "-" + std::to_string(n % 7));
            CacheIcon(100 + n, colours[n % 7]);
        }
        AddGoods(150001, 700, "Lucky charm", 25);
        CacheIcon(700, 0xFFE080FF);
        for (int i = 0; i < 3; ++i) AddRecord(20 + i, 150001, 1, 201);
        // One stack of three covers both materials of target 3, which is made from two 130002.
        AddRecord(4, 130002, 3);
        auto player = session->GetPlayer();
        player->PlayerClassCode = 100;
        player->Level = 40;
        player->CurrencyA = 9000;
        AddGoods(70001, 5, std::string(OptionGridPanel::MaterialName));
        AddRecord(6, 70001, 40);
        {
            auto table = session->GetEquipWindows();
            // The table is written under its own monitor. The enclosing block releases the lock
            // before any panel is built.
            std::lock_guard lock(table->Monitor());
            for (int k = 0; k <= 12; ++k) {
                // Ids ending in 11 are not options; the twelfth slot uses the ending 12.
                if (k == 11) continue;
                auto record = std::make_shared<InterEquipWindow>();
                record->Key = 100 + k;
                // For k = 4 the level is 13 and field 8 holds 30. The remainder keeps the field
                // number within 4 to 15, so k = 12 comes back to field 4.
                record->Value3 = 3 * k + 1;
                *record->Field(4 + k % 12) = 10 + 5 * k;
                table->Set(record->Key, record);
            }
        }
        int written = 0;
        // Runs six frames before each picture so that the panel's latest changes are drawn. Only
        // successful pictures are counted, and the error text is kept for the final check.
        auto shoot = [&](const std::string& name) {
            Frames(6);
            if (stage.Shoot(name, &error)) ++written;
        };
        auto scaled = [](engine::MonoBehaviour* panel) { panel->transform()->SetLocalScale({0.7f, 0.7f, 1}); };

        auto* grid = Build<OptionGridPanel>("OptionGridPanel");
        ASSERT_TRUE(grid);
        scaled(grid);
        // Takes the place of the terms reply, so the detail and the upgrade conditions are filled
        // without a server.
        auto terms = std::make_shared<KeyedTable>();
        terms->Set(PayloadKey::Key3470, Value::Int32(12));
        terms->Set(PayloadKey::Shared1, Value::Int32(700));
        terms->Set(PayloadKey::Equip34C2D, Value::Int32(18));
        terms->Set(PayloadKey::Equip34C2E, Value::Int32(3));
        terms->Set(PayloadKey::Equip34C2F, Value::Int32(65));
        grid->SelectOption(4);
        grid->ShowDetail(terms);
        shoot("OptionGridPanel");
        grid->Upgrade();
        // At 30 frames a second this is about 0.7 s into the effect, well before its two seconds
        // are over.
        Frames(20);
        EXPECT_TRUE(grid->EffectInstance && grid->EffectInstance->activeInHierarchy()) << "the effect plays";
        EXPECT_TRUE(grid->EffectSprite);
        shoot("OptionGridPanel_effect");
        Frames(60);
        grid->ShowDetail(terms);
        // The value goes from 12 to 45 because UpgradeTen asks for confirmation only above 40;
        // with 12 the dialog would not appear in the picture.
        terms->Set(PayloadKey::Key3470, Value::Int32(45));
        grid->ShowDetail(terms);
        grid->UpgradeTen();
        shoot("OptionGridPanel_confirm");
        engine::Object::Destroy(grid->gameObject());
        Step();

        auto* four = Build<FourValuePanel>("FourValuePanel");
        ASSERT_TRUE(four);
        scaled(four);
        four->SelectTarget(3);
        shoot("FourValuePanel");
        // The order matters: the list makes the cells, an entry is chosen among them, and UseBonus
        // takes that entry.
        four->ShowBonusItems();
        four->SelectEntry(0);
        four->UseBonus();
        shoot("FourValuePanel_bonus");
        engine::Object::Destroy(four->gameObject());
        Step();

        AddGoods(20001, 101, "Long_sword");
        AddGoods(20003, 103, "Helm of dawn");
        AddGoods(20005, 105, "Ring of the tide");
        AddRecord(-4, 20001)->AttrValue = 3;
        AddRecord(-8, 20003);
        AddRecord(-10, 20005);
        (*session->GetPlayer()->BagItems.Find(-4))->AttrKind = 1;
        auto* rows = Build<OptionRowPanel>("OptionRowPanel");
        ASSERT_TRUE(rows);
        scaled(rows);
        shoot("OptionRowPanel");
        // Three pictures of the grid, two of the four value panel and one of the rows.
        EXPECT_EQ(written, 6) << error;
    }
}

}  // namespace
}  // namespace optionstest
