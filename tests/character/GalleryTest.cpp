// The character window in the gallery: opened through the interface manager's opener with a player
// record, worn items and the section and rank texts the server sends. The pictures go to
// <build>/gallery/character (skipped where no GLES 3 context opens).
#include "platform/ui/UIFont.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "tests/support/ui/GalleryStage.h"
#include "tests/character/CharacterFixture.h"

namespace charactertest {
namespace {

// Fills a player with enough data to draw every view that is photographed. Texts go through the
// queue here, unlike a direct ApplyDetailText call, so the window has to be open before they are
// sent.
class GalleryTest : public CharacterTest {
protected:
    void Command(int32_t code, int32_t sub, const std::string& text) { QueueCommand(code, sub, text); }
    // Must run before the window is opened, so that its first fill already finds the player, the
    // worn items, their goods and the cached images.
    void FillPlayer() {
        player->Name = "Aria";
        player->Level = 42;
        player->Value68 = 2;
        player->BarACurrent = 850, player->BarAMax = 1200;
        player->BarBCurrent = 300, player->BarBMax = 640;
        player->Value40 = 120, player->Value41 = 180, player->Value42 = 60, player->Value43 = 90, player->Value44 = 40;
        player->Value45 = 55, player->Value46 = 30, player->Value47 = 44, player->Value48 = 70, player->Value49 = 95;
        player->Value50 = 15, player->Value51 = 9, player->Value52 = 12;
        player->Value35 = 7, player->Value36 = 320, player->Value37 = 18;
        player->Value53 = 4;
        player->Value100 = 3;
        player->Value77 = 5400;
        player->PlayerClassCode = 101;
        for (int32_t r = 0; r < 12; ++r) {
            // Qualities run from 1 to 5 and start again: r = 4 gives 5 and r = 5 gives 1.
            auto rank = AddGoods(80001 + r, "Rank " + std::to_string(r + 1), 0, 1 + r % 5);
            SetPairs(*rank, {{{0, 0}, {0, 0}, {5, 10 * r}, {6, 20 * r}, {7, 30 * r}}}, 40 * r);
        }
        AddItem(-16, 80003);
        const uint32_t colours[] = {0xE05A50FF, 0x50AAF0FF, 0x6ED264FF, 0xF0C846FF, 0xBE6EE6FF, 0xF08C3CFF, 0x5ADCD2FF, 0xDCDCDCFF};
        // These are the eleven positions of the full set and -24, so the sockets below also earn
        // the full set badge.
        const int32_t worn[] = {-10, -24, -12, -11, -22, -13, -14, -20, -18, -6, -4, -8};
        for (int i = 0; i < 12; ++i) {
            const int32_t id = 11001 + i;
            auto goods = AddGoods(id, "Piece " + std::to_string(i + 1), 21 + i, 1 + i % 5);
            SetPairs(*goods, {{{10 + i, 20 + i}, {3, 6}, {4, 8}, {5, 9}, {2, 4}}}, 7);
            // The three zeros make a five digit name because the icon numbers stay between 21 and
            // 32; a number of one or three digits would miss the file the window looks for.
            CacheImage("icons/000" + std::to_string(21 + i) + ".png", 16, 16, colours[i % 8]);
            // The large picture takes a colour three places further on, so it can be told from the
            // small icon of the same goods.
            CacheImage("icons/p000" + std::to_string(21 + i) + ".png", 60, 120, colours[(i + 3) % 8]);
            auto r = AddItem(worn[i], id);
            // The smallest socket id is 130005, which grades each piece 6.
            r->Socket1 = 130006, r->Socket2 = 130006, r->Socket3 = 130005, r->Socket4 = 130007;
        }
        // Gives the player badge 3, which the test clicks later.
        player->Value101 = 1000;
        // The soul crystal of the section: its rating and its eleven values.
        auto crystal = AddGoods(12100, "Soul Crystal", 105, 4);
        crystal->Rating = 120;
        auto c = AddItem(-100, 12100);
        c->Rating = 30, c->Value38 = 42;
        c->Value39 = 12, c->Value40 = 50, c->Value41 = 60, c->Value42 = 70, c->Value43 = 80, c->Value44 = 20;
        c->Value45 = 30, c->Value46 = 30, c->Value47 = 40, c->Value48 = 25, c->Value49 = 35;
    }
};

TEST_F(GalleryTest, TheCharacterWindowWithSampleData) {
    std::string error;
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    // Without a graphics context the test is skipped before any data is built.
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    {
        int written = 0;
        // Runs 14 frames before each picture, which gives queued texts and images time to arrive.
        // A shot that fails is not counted, but the later ones are still taken.
        auto shoot = [&](const std::string& name) {
            Frames(14);
            if (stage.Shoot(name, &error)) ++written;
        };

        FillPlayer();
        Post(0x0300);
        ASSERT_TRUE(OpenWithin(1, 30));
        Step();
        // The rank table needs the open window; the worn rank 80003 takes the third row, 12000 and
        // 15.
        Command(20, 0, "1000#5;8000#10;12000#15;16000#20_Crystal rank:5:7?");
        shoot("CharacterWindow");
        auto shown = manager->WindowObject(1)->GetComponent<CharacterWindow>();
        // The section page is opened first, and the text that fills it is queued after.
        shown->OnThirdTab();
        Command(48, 0, "42_50_200_123456789_7_3725_1_2_3#x=12_30_40_50_60_70_80?");
        shoot("CharacterWindowSection");
        shown->OnCloseSubPages();
        shown->OnSecondTab();
        shoot("CharacterWindowHonours");
        // The pages opened for the last two pictures are closed before the equipment page returns,
        // as the badge and preview shots are taken over it.
        shown->OnCloseAllPages();
        shown->OnEquipTab();
        shown->OnBadgeClicked(3);
        shoot("CharacterWindowBadge");
        // The badge popup is hidden by hand, or it would stand in the preview picture too.
        shown->PopupPanel->SetActive(false);
        // Position -12 holds the third piece, goods 11003 with icon 23 and quality 3.
        shown->OnEquipCellClicked(-12);
        shoot("CharacterWindowPreview");
        EXPECT_EQ(written, 5);

    }
}

}  // namespace
}  // namespace charactertest
