// One picture per window of this family, opened through the interface manager's real opener and fed
// the server texts the way the interface queue hands them over, plus the corner map. The pictures go
// to <build>/gallery/littlemap (skipped where no GLES 3 context opens).
#include <algorithm>
#include <vector>

#include "platform/engine/Transform.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UILabel.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "scene/DisplayPixesObject.h"
#include "tests/littlemap/LittleMapFixture.h"
#include "tests/support/ui/GalleryStage.h"
#include "windows/littlemap/ClaimLooks.h"
#include "windows/littlemap/ItemCommandGridWindow.h"
#include "windows/littlemap/ItemSlotListPanel.h"
#include "windows/littlemap/LittleMap.h"

namespace littlemaptest {
namespace {

class GalleryTest : public LittleMapTest {
protected:
    void Command(int32_t code, int32_t mode, const std::string& text) { QueueCommand(code, mode, text); }
};

TEST_F(GalleryTest, EveryWindowOfTheFamilyWithSampleData) {
    std::string error;
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    {
        SpinnerCellHost::FrameAtlas() = stage.Atlas();

        const uint32_t colours[] = {0xE05A50FF, 0x50AAF0FF, 0x6ED264FF, 0xF0C846FF, 0xBE6EE6FF, 0xF08C3CFF, 0x5ADCD2FF, 0xDCDCDCFF};
        for (int i = 0; i < 8; ++i) {
            CacheIcon(101 + i, colours[i]);
            AddGoods(1001 + i, 101 + i, 1 + i % 5, "Goods " + std::to_string(i + 1));
        }
        int written = 0;
        auto shoot = [&](const std::string& name) {
            Frames(14);
            if (stage.Shoot(name, &error)) ++written;
            else ADD_FAILURE() << error;
        };
        auto open = [&](int id) {
            manager->CloseCurrentWindow(true);
            Step();
            manager->LoadWindow(std::string(Window(id).name), manager->OpenerFor(id), {});
            return OpenWithin(id, 20);
        };
        auto close = [&](int id) {
            manager->CloseCurrentWindow(true);
            if (manager->WindowExists(id)) manager->DestroyWindow(id, false);
            Step();
        };

        ASSERT_TRUE(open(61));
        Command(21, 0, "1001*x5,1002*x2,1003*x1#1004*x3,1005*x1#1006*x2,1007*x9,1008*x1#1001*x10#1002*x20,1003*x2#1004*x1#1005*x99?3_1|x");
        Command(21, 1, "3?");
        shoot("ItemListOpener");
        close(61);

        ASSERT_TRUE(open(51));
        Command(44, 0, "a_1001_x2:b_1002_x5:c_1003_x1#0_g1;d_1004_x3:e_1005_x1#1_g2;f_1006_x1:g_1007_x8:h_1008_x2#2_g3?");
        shoot("SpinnerCellGridPanel");
        close(51);

        ASSERT_TRUE(open(13));
        Command(38, 0, "@1_10?");
        Command(39, 0, "m_1004_1:Claim before the weekly reset.?");
        shoot("ItemCommandGridWindow_prices");
        // Each page's title shows its name, and the two turning ornaments are solid at their middle (a
        // ring's empty middle read as a loading mark).
        auto readExchange = [&](const std::string& page) {
            auto window = manager->WindowObject(13)->GetComponent<ItemCommandGridWindow>();
            ASSERT_TRUE(window && window->TitleSprite && window->DecorA && window->DecorB);
            const std::vector<render::Color32> screen = stage.Capture().Read();
            auto pixel = [&](engine::Transform& t, float x, float y) { return stage.PixelNear(screen, t, x, y); };
            int lettered = 0;
            for (float y = -6; y <= 6; y += 2)
                for (float x = -24; x <= 24; x += 2) {
                    const render::Color32 c = pixel(*window->TitleSprite->transform(), x, y);
                    lettered += c.r > 150 && c.g > 120 ? 1 : 0;  // the strip's middle is dark but for letters
                }
            EXPECT_GT(lettered, 6) << page << ": the title shows no name";
            // The title heads its page: not over the tab strip beside it (each tab names its own page),
            // and clear of the header above and of everything the page shows.
            struct Box {
                float left, bottom, right, top;
                bool Meets(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
            };
            auto onScreen = [&](const UIWidget& w) {
                engine::Vector2 min, max;
                w.LocalCorners(min, max);
                const engine::Vector3 a = stage.Camera()->WorldToScreenPoint(w.transform()->TransformPoint({min.x, min.y, 0}));
                const engine::Vector3 b = stage.Camera()->WorldToScreenPoint(w.transform()->TransformPoint({max.x, max.y, 0}));
                return Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
            };
            const Box title = onScreen(*window->TitleSprite);
            for (auto* tab : {window->TabASprite.get(), window->TabBSprite.get()}) {
                const Box t = onScreen(*tab);
                EXPECT_TRUE(title.right <= t.left || t.right <= title.left) << page << ": the title stands over the tab " << tab->gameObject()->name();
            }
            EXPECT_FALSE(title.Meets(onScreen(*window->HeaderSprite))) << page << ": the title lies on the header";
            for (auto& shown : window->GridParent->gameObject()->GetComponentsInChildren<UIWidget>(false))
                EXPECT_FALSE(title.Meets(onScreen(*shown))) << page << ": the title lies on " << shown->gameObject()->name();
            for (auto* decor : {window->DecorA.get(), window->DecorB.get()}) {
                const render::Color32 middle = pixel(*decor->transform(), 0, 0);
                EXPECT_GT(std::min({middle.r, middle.g, middle.b}), 140) << page << ": " << decor->name() << "'s middle is empty";
            }
            // The corner ornament turns beside the title strip and never over it: four turns of 15 degrees
            // and the petals' eightfold shape give every angle there is.
            for (int turn = 0; turn < 4; ++turn) {
                Step();
                const int covered = stage.CoveredBy(stage.Capture().Read(), *window->TitleSprite->transform(), *window->DecorA, 2);
                EXPECT_EQ(covered, 0) << page << ": the corner ornament lies over the title strip (turn " << turn << ")";
            }
        };
        readExchange("prices");
        manager->WindowObject(13)->SendMessage("SelectRewardTab");
        Command(37, 0, "6000_a_c7_can_@r1_1001_123456789@r2_1002_45678@r3_1003_12:x_900@b1_1005_3@b2_1006_1?");
        shoot("ItemCommandGridWindow");
        readExchange("claim");
        // The first reward's count, 123 456 789, reads in its cell: left of the cell's back, on the rows
        // the count takes, the window's face shows no letters.
        {
            auto first = manager->WindowObject(13)->transform()->Find("Content/Grid/Detail/ListA/Cells/r1/Bg");
            ASSERT_TRUE(first);
            const std::vector<render::Color32> screen = stage.Capture().Read();
            int lettered = 0;
            for (float y = -48; y <= 0; y += 2)
                for (float x = -90; x <= -53; x += 1) {
                    const render::Color32 c = stage.PixelNear(screen, *first, x, y);
                    lettered += std::min({c.r, c.g, c.b}) > 170 ? 1 : 0;
                }
            EXPECT_EQ(lettered, 0) << "the count runs out of its cell";
        }
        close(13);

        ASSERT_TRUE(open(80));
        Command(47, 0, "1001*2_1002*1_1003*5_s3_a1#1004*1_1005*1_s1_a2#1006*3_1007*1_1008*1_1001*1_s4_a3$$Login rewards_x");
        shoot("ItemCommandButton");
        // A claimable row's button shows its word; the claimed row's stamp shows only its own.
        {
            const std::vector<render::Color32> screen = stage.Capture().Read();
            int claimable = 0, claimed = 0;
            for (auto& row : manager->WindowObject(80)->GetComponentsInChildren<ItemSlotListPanel>()) {
                auto word = row->StatusSprite ? row->StatusSprite->transform()->parent()->Find("Label") : nullptr;
                ASSERT_TRUE(word);
                const std::string status = row->StatusSprite->spriteName();
                const int drawn = stage.CoveredBy(screen, *row->StatusSprite->transform(), *word->gameObject());
                if (status == claim_looks::Claimable) {
                    ++claimable;
                    EXPECT_GT(drawn, 0) << "the claim button shows no word";
                } else if (status == claim_looks::Claimed) {
                    ++claimed;
                    EXPECT_EQ(drawn, 0) << "the button's word lies over the claimed stamp";
                }
            }
            EXPECT_EQ(claimable, 1);
            EXPECT_EQ(claimed, 1);
        }
        close(80);

        auto player = session->Player.Get();
        player->Level = 30;
        ASSERT_TRUE(open(18));
        manager->WindowObject(18)->SendMessage("Open");
        Command(22, 0, "10_0;1001*x1,1002*x2;1#30_0;1003*x1,1004*x5,1005*x1;2#40_0;1006*x2,1007*x1;3#10_2;1008*x9;4?1_x");
        shoot("CellListPanel");
        close(18);

        ASSERT_TRUE(open(62));
        std::string entries;
        for (int i = 1; i <= 14; ++i) {
            if (!entries.empty()) entries += ":";
            entries += std::to_string(i) + "_e" + std::to_string(i) + "_" + std::to_string(1000 + 1 + i % 8) + "_" +
                       std::to_string(i * 2500) + "_c" + std::to_string(i) + "_" + (i == 6 ? "now" : "got") + (i == 9 ? "_hot" : "");
        }
        Command(43, 0, "Fourteen-day rewards_5#" + entries + "?");
        shoot("ItemEntryListWindow");
        close(62);

        // The corner map in its corner, with the hero's cell, a countdown and the activity badge.
        auto map = Build("LittleMap");
        auto corner = map->GetComponent<LittleMap>();
        auto hero = engine::GameObject::Create("Hero")->AddComponent<DisplayPixesObject>();
        hero->CellX = 10;
        hero->CellY = 8;
        WorldState::Hero = hero;
        corner->Show();
        corner->CountdownB = 95;
        corner->ShowCountdownB();
        corner->ActivityCountLabel->SetText("3");
        corner->ActivityBadge->SetActive(true);
        corner->ActivityBadgeFrame->SetActive(true);
        shoot("LittleMap");
        WorldState::Hero = nullptr;

        EXPECT_EQ(written, 8);
        SpinnerCellHost::FrameAtlas() = nullptr;
    }
}

}  // namespace
}  // namespace littlemaptest
