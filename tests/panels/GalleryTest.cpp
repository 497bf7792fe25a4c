// One picture per panel of the tabbed window (opened through its host) and of the command item
// window, opened through the interface manager's real openers and fed sample texts and goods. The
// pictures go to <build>/gallery/panels (skipped where no GLES 3 context opens).
#include "platform/ui/UIFont.h"
#include "tests/panels/PanelsFixture.h"
#include "tests/support/ui/GalleryStage.h"
#include "windows/panels/CommandItemWindow.h"
#include "windows/panels/CommandListPanel.h"
#include "platform/ui/UILabel.h"
#include "platform/engine/Transform.h"
#include "protocol/records/InterGoodsTemplate.h"
#include <mutex>
#include <utility>

namespace panelstest {
namespace {

using GalleryTest = PanelsTest;

// Order matters here: goods, icons and items go in before a window opens, each window is then
// brought up and fed, and a picture counts only once Shoot reports success. The count at the end
// catches a lost one.
TEST_F(GalleryTest, EveryPanelWithSampleData) {
    std::string error;
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    {
        // Labels draw with these global fonts, so they point at the stage's font for the pictures
        // and are cleared at the end.
        GameGlobals::Font1 = GameGlobals::Font2 = stage.Font();
        auto player = session->Player.Get();
        player->Name = "P4";
        player->Level = 40;
        player->PlayerClassCode = 100;
        player->CurrencyA = 4000;
        const uint32_t colours[] = {0xE05A50FF, 0x50AAF0FF, 0x6ED264FF, 0xF0C846FF, 0xBE6EE6FF, 0xF08C3CFF, 0x5ADCD2FF};
        // Six kinds by seven grades. Kind 2, grade 5 gives icon 305, goods 130025, name Gem 2-5
        // and colour (2 + 5) % 7 = 0, so neighbouring grades differ in colour.
        for (int kind = 0; kind < 6; ++kind)
            for (int grade = 0; grade < 7; ++grade) {
                const int32_t icon = 100 * (kind + 1) + grade;
                CacheIcon(icon, colours[(kind + grade) % 7]);
                AddGoods(130000 + 10 * kind + grade, icon, 1 + grade % 5, "Gem " + std::to_string(kind) + "-" + std::to_string(grade));
            }
        // The first command entry's goods carries the value pairs its rows show.
        {
            auto templates = session->GetGoodsTemplates();
            std::lock_guard lock(templates->Monitor());
            // Find gives a pointer to an entry, so both the pointer and what it holds are checked;
            // 130001 is Gem 0-1, the goods the first list record names.
            auto* gem = templates->Find(130001);
            ASSERT_TRUE(gem && *gem);
            // k / 2 picks the pair and k % 2 its half: k = 0 and 1 give 10 and 15, k = 8 and 9
            // give 50 and 55.
            for (int k = 0; k < 10; ++k) *(*gem)->Integer(14 + k) = 10 * (k / 2 + 1) + k % 2 * 5;
        }
        AddGoods(139000, 900, 1, "Base shard");
        CacheIcon(900);
        AddGoods(20001, 7, 3, "Axe");
        AddGoods(20002, 8, 3, "Helm");
        CacheIcon(7, 0xC0C0C0FF);
        CacheIcon(8, 0xA08060FF);
        // The worn axe holds kinds 0, 1 and 2, all of grade 4; its fourth socket is left as it was
        // created.
        auto axe = AddItem(-4, 20001);
        axe->Socket1 = 130004;
        axe->Socket2 = 130014;
        axe->Socket3 = 130024;
        AddItem(-14, 20002);
        AddItem(3, 130012, 2);
        AddItem(4, 130035, 1);
        AddItem(5, 130051, 3);
        for (int32_t id = 310001; id <= 310010; ++id) {
            AddGoods(id, 600 + id % 100, 3, "Blade of tier " + std::to_string(id - 310000));
            CacheIcon(600 + id % 100, colours[id % 7]);
        }
        // 10846 gets icon 746 and the name Shard 1, 10855 gets icon 755 and the name Shard 10.
        for (int32_t id = 10846; id <= 10855; ++id) {
            AddGoods(id, 700 + id % 100, 2, "Shard " + std::to_string(id - 10845));
            CacheIcon(700 + id % 100, colours[id % 7]);
        }
        AddGoods(19057, 800, 1, "Seal");
        CacheIcon(800);
        AddItem(-62, 310004);
        AddItem(7, 10850, 1);
        AddItem(8, 10848, 4);
        AddItem(9, 19057, 2);

        int written = 0;
        // Fourteen frames pass before each picture so that the panel has time to settle; a failed
        // picture is not counted, and its error text ends up in the final check's message.
        auto shoot = [&](const std::string& name) {
            Frames(14);
            if (stage.Shoot(name, &error)) ++written;
        };
        TabbedPanelHost* host = OpenHost(-1);
        ASSERT_TRUE(host);
        ASSERT_TRUE(PanelShown(*host, &TabbedPanelHost::OptionGridObject));
        shoot("TabbedPanelHost_OptionGridPanel");
        host->OnFourValueTab();
        ASSERT_TRUE(PanelShown(*host, &TabbedPanelHost::FourValueObject));
        shoot("TabbedPanelHost_FourValuePanel");
        host->OnOptionListTab();
        ASSERT_TRUE(PanelShown(*host, &TabbedPanelHost::OptionListObject));
        shoot("TabbedPanelHost_OptionListPanel");
        host->OnOptionRowTab();
        ASSERT_TRUE(PanelShown(*host, &TabbedPanelHost::OptionRowObject));
        shoot("TabbedPanelHost_OptionRowPanel");
        host->OnCommandListTab();
        ASSERT_TRUE(PanelShown(*host, &TabbedPanelHost::CommandListObject));
        // The panel's start needs a frame before the list text reaches it.
        Step();
        Command(42, 0, "@Gem 0-1_gem1_Ruby draw_arg1_Draws one ruby[sep]at a time@@Gem 1-2_gem2_Sapphire draw_arg2_Draws a sapphire@"
                       "@Pool_gempool_Lucky pool_argP_Anything at all@");
        shoot("TabbedPanelHost_CommandListPanel");
        {
            // Each of the five rows names its value and shows the first entry's pair; the fifth, speed 50
            // and slowness 55, reads as their difference.
            auto panel = host->CommandListObject->GetComponentInChildren<CommandListPanel>();
            ASSERT_TRUE(panel);
            const std::pair<const char*, const char*> rows[] = {
                {"Magic", "10 - 15"}, {"Defence", "20 - 25"}, {"Resistance", "30 - 35"}, {"Power", "40 - 45"}, {"Slowness", "5"}};
            // The loop below indexes StatLabels by the rows above, so a shorter list has to stop
            // the test here.
            ASSERT_EQ(panel->StatLabels.size(), std::size(rows));
            for (size_t k = 0; k < std::size(rows); ++k) {
                ASSERT_TRUE(panel->StatLabels[k]);
                EXPECT_EQ(panel->StatLabels[k]->text(), rows[k].second) << k;
                // The caption is found as a sibling of the value label, under the names StatName0
                // to StatName4.
                auto caption = panel->StatLabels[k]->transform()->parent()->Find("StatName" + std::to_string(k));
                ASSERT_TRUE(caption) << k;
                auto label = caption->gameObject()->GetComponent<UILabel>();
                ASSERT_TRUE(label) << k;
                EXPECT_EQ(label->text(), rows[k].first) << k;
            }
        }

        // The host closes before window 59 is asked for, so that it is not in the next pictures.
        manager->CloseCurrentWindow(true);
        Step();
        Post(0x2101);
        ASSERT_TRUE(OpenWithin(59, 20));
        Step();
        Command(18, 0, "100#2;200#2;300#2;400#2;500#2;600#2;700#2;800#2;900#2?");
        shoot("CommandItemWindow");
        manager->WindowObject(59)->GetComponent<CommandItemWindow>()->SelectTab("1");
        shoot("CommandItemWindow_materials");

        // Five tabs of the host and two views of the item window.
        EXPECT_EQ(written, 7) << error;
        GameGlobals::Font1 = GameGlobals::Font2 = nullptr;
    }
}

}  // namespace
}  // namespace panelstest
