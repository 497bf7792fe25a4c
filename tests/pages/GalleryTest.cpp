// One picture per window of this directory, opened through the interface manager's real opener and
// fed the way the interface queue hands texts and pages over, plus the event notice panel and the
// cell showcase page. The pictures go to <build>/gallery/pages (skipped where no GLES 3 context opens);
// each is judged as it is written (GalleryStage::Shoot), among others for goods cells' glow.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UISprite.h"
#include "protocol/ValueList.h"
#include "tests/support/ui/GalleryStage.h"
#include "tests/pages/PagesFixture.h"
#include "windows/pages/CategoryPages.h"
#include "windows/pages/EventNoticePanel.h"
#include "windows/pages/RankingListWindow.h"

namespace pagestest {
namespace {

using GalleryTest = PagesTest;

// Opens the windows one after another, fills them with sample data and writes a picture of each.
// The stage supplies the font and atlas, which are set globally before the first window opens. The
// lambdas close the old window, open the next, queue its data and let frames pass before the
// picture is taken. For two windows the rendered pixels are read back as well, and the number of
// written pictures is checked at the end.
TEST_F(GalleryTest, EveryWindowOfTheDirectoryWithSampleData) {
    std::string error;
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    // Without a drawing context there is nothing to judge, so the test is skipped and does not
    // fail.
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    {
        const auto& font = stage.Font();
        const auto& atlas = stage.Atlas();
        SpinnerCellHost::FrameAtlas() = atlas;
        GameGlobals::Font1 = GameGlobals::Font2 = font;

        const uint32_t colours[] = {0xE05A50FF, 0x50AAF0FF, 0x6ED264FF, 0xF0C846FF, 0xBE6EE6FF, 0xF08C3CFF, 0x5ADCD2FF, 0xDCDCDCFF};
        // Goods 1001 to 1008 get icons 101 to 108, and the grade runs from 1 to 5 and starts over:
        // i = 5 gives goods 1006, icon 106, grade 1. The names "Goods 1" to "Goods 8" are what the
        // category lists below refer to.
        for (int i = 0; i < 8; ++i) {
            CacheIcon(101 + i, colours[i]);
            AddGoods(1001 + i, 101 + i, 1 + i % 5, "Goods " + std::to_string(i + 1));
        }
        auto player = session->Player.Get();
        player->Level = 40;
        player->Name = "P4";
        int written = 0;
        // A picture that fails is reported and the run goes on, so one bad window does not keep
        // the others from being drawn. Only successes are counted.
        auto shoot = [&](const std::string& name) {
            Frames(14);
            if (stage.Shoot(name, &error)) ++written;
            else ADD_FAILURE() << error;
        };
        // The current window is closed and a frame run first, so that no picture shows two windows
        // and a window opened again starts afresh.
        auto open = [&](int32_t kind, int id) {
            manager->CloseCurrentWindow(true);
            Step();
            Post(kind);
            return OpenWithin(id, 20);
        };
        auto list = [&](int32_t mode, const std::string& names) {
            auto table = std::make_shared<KeyedTable>();
            table->Set(PayloadKey::Kind, Value::Int32(mode));
            table->Set(PayloadKey::Feature3F97Text, Value::Text(names));
            table->Set(PayloadKey::Key3F99, Value::Int32(0));
            Queue(0x1003, Value::Table(table));
            Step();
        };

        ASSERT_TRUE(open(0x3515, 72));
        Command(36, 0, "@a_1001_x2@@b_1002_x1@@c_1003_x5@@d_1004_x1@0_1200_Four rare stones for the forge_buy7?");
        shoot("CommandItemPage");

        ASSERT_TRUE(open(0x3513, 71));
        // The states 1, 0 and 2 put an open, a disabled and a done row into one picture.
        Command(34, 0, "@a_1001_x2@@b_1002_x1@0_Log in three days_c1_1:@c_1003_x5@0_Win five duels_c2_0:@d_1004_x1@@e_1005_x3@0_Join a group_c3_2?");
        shoot("CommandItemListWindow");

        ASSERT_TRUE(open(0x3519, 76));
        Command(33, 0, "pair:_Ten gems a day_300_1000_7_c2_1_c3_1?");
        shoot("TripleCommandPanel");
        // Sent to the window that is already open. Only the state of c2 changes, from 1 to 2,
        // which brings the stamp into the second picture.
        Command(33, 0, "pair:_Ten gems a day_300_1000_7_c2_2_c3_1?");
        shoot("TripleCommandPanel_done");

        const std::pair<int32_t, int> pages[] = {{0x1010, 22}, {0x1018, 23}, {0x1012, 21}, {0x1016, 24}};
        for (auto [kind, id] : pages) {
            ASSERT_TRUE(open(kind, id));
            // Window 22 changes its header for modes 4 and 6 only, so it gets 4 while the others
            // get 3. The comma at the end adds no fifth cell.
            list(id == 22 ? 4 : 3, "Goods 1,Goods 2,Goods 3,Goods 4,");
            shoot(std::string(Window(id).name));
        }
        // The first page's header pictures the currency of its mode, each picture drawn at its middle in
        // the currency's colour (empty boxes showed only their dark faces there).
        const struct {
            int32_t mode;
            const char* currency;
            bool jade;
        } currencies[] = {{4, "jade", true}, {6, "gold", false}};
        for (const auto& currency : currencies) {
            ASSERT_TRUE(open(0x1010, 22));
            list(currency.mode, "Goods 1,Goods 2,");
            shoot(std::string("CategoryPageOne_") + currency.currency);
            auto page = manager->WindowObject(22)->GetComponent<CategoryPageOne>();
            ASSERT_TRUE(page && page->HeaderSpriteA && page->HeaderSpriteB && page->HeaderSpriteC);
            const std::vector<render::Color32> screen = stage.Capture().Read();
            for (auto* picture : {page->HeaderSpriteA.get(), page->HeaderSpriteB.get(), page->HeaderSpriteC.get()}) {
                const render::Color32 c = stage.PixelNear(screen, *picture->transform(), 0, 0);
                // Jade needs green as the strongest channel, gold needs red above green above
                // blue. Grey fails both, since its channels are equal.
                const bool tinted = currency.jade ? c.g > c.r && c.g > c.b : c.r > c.g && c.g > c.b;
                // The brightness limit rules out a dark face with the right tint: (40, 90, 50) is
                // green but reaches only 90.
                EXPECT_TRUE(std::max({c.r, c.g, c.b}) > 150 && tinted)
                    << currency.currency << ": header " << picture->gameObject()->name() << " shows " << int(c.r) << "," << int(c.g) << ","
                    << int(c.b) << ", no picture of the currency";
            }
        }

        ASSERT_TRUE(open(0x0800, 8));
        // Two pages of ten rows are queued one after the other, and each gets two frames to be
        // taken in.
        for (int page = 0; page < 2; ++page) {
            auto rows = std::make_shared<ValueList>();
            for (int i = 0; i < 10; ++i) {
                auto row = std::make_shared<KeyedTable>();
                row->Set(PayloadKey::List3B51A, Value::Int32(100));
                row->Set(PayloadKey::List3B51B, Value::Int32(page));
                row->Set(PayloadKey::List3B51Text1, Value::Text("P" + std::to_string(page * 10 + i + 1)));
                row->Set(PayloadKey::List3B51Value1, Value::Int32(100 + i % 3));
                row->Set(PayloadKey::List3B51Value2, Value::Int32(i % 2 ? 3 : 0));
                // The value falls by 731 per row across both pages, from 98000 for P1 to 98000 -
                // 731 * 19 = 84111 for P20, so the sample is in ranking order.
                row->Set(PayloadKey::List3B51Value3, Value::Int32(98000 - 731 * (page * 10 + i)));
                rows->Add(Value::Table(row));
            }
            Queue(0x0802, Value::List(rows));
            Frames(2);
        }
        shoot("RankingListWindow");
        {
            // Between the tabs and the first row the list shows its body only: no column header box
            // without a caption (its picture would carry the captions, and there is none).
            auto ranking = manager->WindowObject(8)->GetComponent<RankingListWindow>();
            ASSERT_TRUE(ranking && ranking->HeaderSprite);
            const std::vector<render::Color32> screen = stage.Capture().Read();
            const engine::Transform& header = *ranking->HeaderSprite->transform();
            // The reference colour is taken 200 units left of the header's middle, outside the
            // area sampled below.
            const render::Color32 body = stage.PixelNear(screen, header, -200, 0);
            // Five columns by three rows give 15 points around the middle, so a box would show
            // even if its centre happened to match the body.
            for (float x : {-40.0f, -30.0f, 0.0f, 30.0f, 40.0f})
                for (float y : {-18.0f, 0.0f, 18.0f}) {
                    const render::Color32 c = stage.PixelNear(screen, header, x, y);
                    // The three channel differences are added up: 4 + 3 + 4 = 11 still counts as
                    // the same colour, 12 does not.
                    EXPECT_TRUE(std::abs(c.r - body.r) + std::abs(c.g - body.g) + std::abs(c.b - body.b) < 12)
                        << "at (" << x << ", " << y << ") above the rows: " << int(c.r) << "," << int(c.g) << "," << int(c.b)
                        << " where the body shows " << int(body.r) << "," << int(body.g) << "," << int(body.b);
                }
        }
        manager->CloseCurrentWindow(true);
        Step();

        EventNoticePanel::LoadInto(*manager);
        // The panel may take some frames to appear, so up to 20 are run and the check after the
        // loop reports if it did not.
        for (int i = 0; i < 20 && !manager->AuxPanel; ++i) Step();
        ASSERT_TRUE(manager->AuxPanel);
        auto notice = std::make_shared<KeyedTable>();
        notice->Set(PayloadKey::Text, Value::Text("7"));
        Queue(0x0C06, Value::Table(notice));
        Frames(12);
        shoot("EventNoticePanel");
        // Hidden so that it does not cover the showcase page in the last picture.
        manager->AuxPanel->SetActive(false);

        auto showcase = Build("CellShowcasePage");
        ASSERT_TRUE(showcase);
        shoot("CellShowcasePage");

        // Three command windows with one extra stamp picture make 4, the category pages 4, the two
        // currencies 2, then ranking, notice and showcase: 13. A new shoot call must raise this
        // number.
        EXPECT_EQ(written, 13);
        // These globals are not tied to a window, so they let go of the stage's atlas and font
        // before the stage itself goes.
        SpinnerCellHost::FrameAtlas() = nullptr;
        GameGlobals::Font1 = GameGlobals::Font2 = nullptr;
    }
}

}  // namespace
}  // namespace pagestest
