// Equipment cells on pages A and B, their icons arriving by the image cache's notice (770), slot
// levels, the gem grade, the badge row and popup, and the item preview a cell tap opens.
#include "core/loading/ImageCache.h"
#include "platform/render/Material.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "protocol/IntegerTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterEquipWindow.h"
#include "tests/character/CharacterFixture.h"
#include "tests/support/ui/TipPictureCheck.h"
#include "windows/widgets/CharacterTexts.h"
#include "windows/widgets/AvatarPreview.h"
#include "windows/widgets/BadgeButton.h"
#include "windows/widgets/IconCell.h"
#include "windows/widgets/TextFrame.h"

namespace charactertest {
namespace {

namespace ct = character_texts;

// Shared ground for the tests that fill the session's player and goods and then look at the
// window. Worn items sit in the player's bag under negative positions, and a cell is found by that
// position, not by the goods id. Tests that call Open use the fixture's window; those that open
// through the manager fetch their own pointer, since Build alone sets the fixture's.
class CellsTest : public CharacterTest {
protected:
    // The arguments are id, name, icon and quality. The icon number names the image file (11 is
    // icons/00011.png), and the quality picks the effect: quality 3 uses QualityEffects[2].
    CellsTest() {
        AddGoods(11001, "Sword", 11, 3);
        AddGoods(11002, "Shield", 12, 4);
        AddGoods(11003, "Crown", 13, 1);
    }
    // The window's start runs in the Step, so items, goods and switches set before this call are
    // in place for the first fill.
    void Open() {
        Build();
        Step();
    }
    // The cell's ItemId holds the bag position of its item, not a goods id, so -10 is compared
    // directly. A null cell counts as not showing.
    static bool Shows(const engine::Ref<IconCell>& cell, int32_t position) {
        return cell && cell->gameObject()->activeSelf() && cell->ItemId == position;
    }
    static bool HasPicture(const engine::Ref<UITexture>& widget) { return widget && widget->material() && widget->material()->mainTexture(); }
};

// The two pages share the same cell widgets: SlotCells[0] stands for -10 on page A and for -40 on
// page B. A page change must therefore refill or hide each cell, or an item of the other page
// would stay visible.
TEST_F(CellsTest, ItemsFillTheCellsOfPageAAndPageB) {
    AddItem(-10, 11001);
    AddItem(-22, 11002);
    AddItem(-40, 11003);
    AddItem(-6, 11002);   // a double slot: icon cell A and picture A
    AddItem(-45, 11001);  // no cell on either page
    Open();
    EXPECT_TRUE(Shows(window->SlotCells[0], -10));
    EXPECT_TRUE(Shows(window->SlotCells[4], -22));
    EXPECT_TRUE(Shows(window->IconCellA, -6));
    EXPECT_EQ(window->SlotWidgets[-6].get(), window->PictureCells[0]->Icon.get()) << "the double slot shows its large picture";
    // The three are -10, -22 and -6; -45 has no cell and adds no record either.
    EXPECT_EQ(window->ShownRecords.size(), 3u) << "-40 belongs to page B";
    EXPECT_EQ(window->SlotCells[0]->EffectBaseName, ct::QualityEffects[2]);
    window->OnSecondEquipPage();
    EXPECT_TRUE(Shows(window->SlotCells[0], -40));
    EXPECT_FALSE(window->SlotCells[4]->gameObject()->activeSelf()) << "-22 is not on page B";
    // A refresh of one position has to respect the current page too, because the cell of -22
    // exists while page B is showing.
    window->BuildItemIcons(-22);
    EXPECT_FALSE(window->SlotCells[4]->gameObject()->activeSelf()) << "nor does a single refresh show it there";
    window->OnEquipTab();
    EXPECT_TRUE(Shows(window->SlotCells[0], -10));
}

// Sword has quality 3, whose switch is off here. The cell keeps EffectOn set and gets an empty
// effect name, so both have to be read to know whether an effect is drawn.
TEST_F(CellsTest, AQualitySwitchedOffLeavesTheCellWithoutItsEffect) {
    WorldState::ShowQuality3 = false;
    AddItem(-10, 11001);
    AddItem(-12, 99999);  // its definition has not arrived: skipped
    Open();
    EXPECT_TRUE(window->SlotCells[0]->EffectOn);
    EXPECT_EQ(window->SlotCells[0]->EffectBaseName, "");
    EXPECT_FALSE(window->SlotCells[2]->gameObject()->activeSelf());
}

// The cells are built before any image is cached and stay empty until a notice names their file.
// Position -10 takes the plain icon of goods 11001, while the double slot -4 takes the large
// picture, whose file has a p before the number.
TEST_F(CellsTest, TheIconReadyNoticeFillsTheCellsItWasWaitingFor) {
    AddItem(-10, 11001);
    AddItem(-4, 11002);
    Post(0x0300);
    ASSERT_TRUE(OpenWithin(1, 30));
    auto shown = manager->WindowObject(1)->GetComponent<CharacterWindow>();
    Step();
    EXPECT_FALSE(HasPicture(shown->SlotCells[0]->Icon)) << "not cached yet";
    CacheImage("icons/00011.png");
    CacheImage("icons/p00012.png", 20, 40);
    // Queues the notice with an ImageRequest as the cache would send it, marked with the window's
    // own requester id, then runs the frame that handles it.
    auto notice = [this](const std::string& name) {
        auto request = std::make_shared<ImageRequest>();
        request->Name = name;
        request->RequesterId = CharacterWindow::IconRequester;
        Queue(0x0401, EnvelopeData(request));
        Step();
    };
    notice("icons/00011.png");
    EXPECT_TRUE(HasPicture(shown->SlotCells[0]->Icon));
    // The first notice names icon 11 alone, so the picture for icon 12 stays empty although its
    // file is already in the cache.
    EXPECT_FALSE(HasPicture(shown->PictureCells[1]->Icon));
    notice("icons/p00012.png");
    EXPECT_TRUE(HasPicture(shown->PictureCells[1]->Icon));
    EXPECT_EQ(shown->PictureCells[1]->Icon->transform()->localScale(), (engine::Vector3{20, 40, 1})) << "a picture at its own size";
}

// A resource code carries one bag position in an integer table. The window reads the bag again for
// that position, which covers both an item taken off and one put on.
TEST_F(CellsTest, AResourceCodeOfAPositionRefreshesThatCellAlone) {
    AddItem(-10, 11001);
    Post(0x0300);
    ASSERT_TRUE(OpenWithin(1, 30));
    auto shown = manager->WindowObject(1)->GetComponent<CharacterWindow>();
    Step();
    ASSERT_TRUE(Shows(shown->SlotCells[0], -10));
    auto code = [this](int32_t position) {
        auto table = std::make_shared<IntegerTable>();
        table->Set(PayloadKey::ItemPosition, position);
        Queue(0x0400, Value::IntTable(table));
        Step();
    };
    {
        // The bag is changed under the player's monitor, and the block ends the lock before the
        // code is queued and the frame runs.
        std::lock_guard lock(player->Monitor());
        player->BagItems.Remove(-10);
    }
    code(-10);
    EXPECT_FALSE(shown->SlotCells[0]->gameObject()->activeSelf()) << "taken off";
    // The widget entry goes with the item, so a later lookup by -10 finds nothing stale.
    EXPECT_EQ(shown->SlotWidgets.count(-10), 0u);
    AddItem(-12, 11002);
    code(-12);
    EXPECT_TRUE(Shows(shown->SlotCells[2], -12)) << "put on";
    // One record remains: -10 was dropped by its own code and -12 was added by the second.
    EXPECT_EQ(shown->ShownRecords.size(), 1u);
}

// The effect id of the item at -62 is its goods' icon id, 77 at first. EffectReload is raised when
// that id differs from the running one, and the test clears it by hand so that a new raise can be
// seen.
TEST_F(CellsTest, TheSpecialItemReloadsItsEffectOnlyWhenItsIconChanges) {
    auto special = AddGoods(11009, "Halo", 77, 5);
    AddItem(-62, 11009);
    Open();
    EXPECT_TRUE(window->EffectRunning);
    EXPECT_EQ(window->EffectId, 77);
    EXPECT_TRUE(window->EffectReload);
    window->EffectReload = false;
    window->BuildEquipIcons();
    EXPECT_FALSE(window->EffectReload) << "the same icon keeps the running animation";
    // AddGoods returned the definition the session holds, so the next build sees the new icon
    // without a second AddGoods.
    special->IconId = 78;
    window->BuildEquipIcons();
    EXPECT_TRUE(window->EffectReload);
    EXPECT_EQ(window->EffectId, 78);
    {
        std::lock_guard lock(player->Monitor());
        player->BagItems.Remove(-62);
    }
    window->BuildEquipIcons();
    EXPECT_FALSE(window->EffectRunning);
}

// Each equip window entry is stored under a number that leads to a slot: 103 leads to -10 and 205
// to -12, while 111 leads to none and is passed over.
TEST_F(CellsTest, SlotLevelsComeFromTheEquipWindowsOfEachSlot) {
    AddItem(-10, 11001);
    auto table = session->GetEquipWindows();
    for (int32_t key : {103, 111, 205}) {
        auto entry = std::make_shared<InterEquipWindow>();
        // Field 3 gets the last digit of the key plus one: 103 gives 4, 111 gives 2 and 205 gives
        // 6. The label of -10 therefore ends in 4.
        entry->Key = key;
        *entry->Field(3) = key % 10 + 1;
        std::lock_guard lock(table->Monitor());
        table->Set(key, entry);
    }
    Open();
    EXPECT_EQ(Text(window->SlotLevelLabels[0]), std::string(ct::SlotLevelPrefix) + "4");
    EXPECT_EQ(window->SlotLevels.count(-12), 1u) << "k 5 is -12, written even while its cell is empty";
    EXPECT_EQ(Text(window->SlotLevelLabels[2]), "") << "its cell shows nothing";
    EXPECT_EQ(window->SlotLevels.size(), 2u) << "key 111 names no slot";
}

// In the graded rows the grade equals the smallest socket id less 129999: 130004 gives 5, 130006
// gives 7 and 130005 gives 6. A single low socket spoils the item, as 129999 beside three 130009
// gives 0. Four times 130003 gives 0 as well, not 4.
TEST(GemGrade, EverySocketMustHoldAGemOfLevelFourOrMore) {
    struct Case {
        std::array<int32_t, 4> sockets;
        int32_t grade;
        bool graded;
    };
    const Case cases[] = {{{130004, 130005, 130016, 130009}, 5, true}, {{130006, 130007, 130016, 130009}, 7, true},
                          {{130005, 130005, 130015, 130009}, 6, true}, {{129999, 130009, 130009, 130009}, 0, false},
                          {{130003, 130003, 130003, 130003}, 0, false}};
    for (const Case& c : cases) {
        InterStatRecord record;
        record.Socket1 = c.sockets[0], record.Socket2 = c.sockets[1], record.Socket3 = c.sockets[2], record.Socket4 = c.sockets[3];
        // Starts true, so the rows that expect false pass only when GemGrade clears it.
        bool graded = true;
        EXPECT_EQ(CharacterWindow::GemGrade(record, graded), c.grade) << c.sockets[0];
        EXPECT_EQ(graded, c.graded) << c.sockets[0];
    }
}

// All eleven positions must hold a graded item, and the weakest socket sets the grade: the
// smallest id here is 130005, so the result is 6.
TEST_F(CellsTest, ElevenGradedItemsEarnTheFullSetBadge) {
    const int32_t positions[] = {-22, -20, -18, -14, -13, -12, -11, -10, -8, -6, -4};
    for (int32_t p : positions) {
        auto r = AddItem(p, 11001);
        r->Socket1 = 130006, r->Socket2 = 130006, r->Socket3 = 130005, r->Socket4 = 130007;
    }
    Open();
    EXPECT_EQ(window->FullSetGrade(), 6);
    bool found = false;
    for (auto& b : window->Badges) found = found || b->BadgeId == 8;
    EXPECT_TRUE(found) << "grade 6 is badge 8";
    {
        std::lock_guard lock(player->Monitor());
        player->BagItems.Remove(-4);
    }
    // No rebuild runs between the removal and this call, so FullSetGrade reads the bag itself and
    // not the cells drawn earlier.
    EXPECT_EQ(window->FullSetGrade(), 0) << "ten graded items and an empty slot";
}

// Three sources each give one badge here: two player values and a worn goods item whose id is also
// its badge id. Badges stand in a row 70.75 apart from x -365.45, and the popup opens 90 to the
// right of the clicked one.
TEST_F(CellsTest, TheBadgePopupOpensUnderTheClickedBadge) {
    player->Value53 = 3;     // title: badge 1
    player->Value101 = 1000;  // badge 3
    AddItem(-10, 50104);
    AddGoods(50104, "Emblem");
    Open();
    ASSERT_EQ(window->Badges.size(), 3u);
    EXPECT_FLOAT_EQ(window->Badges[0]->transform()->localPosition().x, -365.45f);
    EXPECT_FLOAT_EQ(window->Badges[2]->transform()->localPosition().x, -365.45f + 2 * 70.75f);
    window->OnBadgeClicked(1);
    EXPECT_TRUE(window->PopupPanel->activeSelf());
    // The first badge is at -365.45, and 90 more gives -275.45.
    EXPECT_EQ(window->PopupPanel->transform()->localPosition(), (engine::Vector3{-275.45f, -200, -1}));
    EXPECT_EQ(Text(window->PopupLabel), std::string(ct::BadgeOnePrefix) + "3" + std::string(ct::BadgeOneSuffix));
    EXPECT_TRUE(manager->Posted_(0x3000));
    window->OnBadgeClicked(50104);
    EXPECT_EQ(Text(window->PopupLabel), ct::GoodsBadgeTexts[1]);
    // An id without a text leaves the label as the click before wrote it, here the text of 50104.
    window->OnBadgeClicked(50106);
    EXPECT_EQ(Text(window->PopupLabel), ct::GoodsBadgeTexts[1]) << "50106 has no text of its own";
    // The badge's own click reaches the window by name.
    window->Badges[1]->OnClick();
    // The second badge is one step along the row: -365.45 + 70.75 + 90 = -204.70.
    EXPECT_EQ(window->PopupPanel->transform()->localPosition().x, -365.45f + 70.75f + 90);
}

// Flag 1 gives frame A and flag 0 the other frame, whatever the goods. Flag 2 leaves the choice to
// the goods id: 30001 gets frame A and 11001 does not.
TEST(PreviewFrame, FlagsAndEquipmentChooseTheFramePicture) {
    struct Case {
        int32_t flags, goods;
        bool frameA;
    };
    const Case cases[] = {{1, 11001, true}, {1, 30001, true}, {0, 11001, false}, {0, 30001, false}, {2, 11001, false}, {2, 30001, true}};
    for (const Case& c : cases) EXPECT_EQ(CharacterWindow::UsesFrameA(c.flags, c.goods), c.frameA) << c.flags << " " << c.goods;
}

TEST_F(CellsTest, ACellTapOpensThePreviewBesideItWithTheItemsEffect) {
    AddItem(-10, 11001);
    AddItem(-12, 11002);
    CacheImage("icons/00011.png");
    Open();
    ASSERT_TRUE(window->Preview);
    window->OnEquipCellClicked(-10);
    EXPECT_TRUE(window->Preview->gameObject()->activeSelf());
    EXPECT_EQ(window->PreviewRecord->Position, -10);
    EXPECT_EQ(window->Preview->MainFrame->StoredFileName, "icons/00011.png");
    EXPECT_EQ(window->Preview->MainFrame->StoredGoodsId, 11001);
    EXPECT_TRUE(window->Preview->EffectSwitches[AvatarPreview::Main]);
    EXPECT_EQ(window->Preview->EffectNames[AvatarPreview::Main], ct::QualityEffects[2]);
    // The preview's localPosition is measured in its parent's space, so the cell's world position
    // is brought into that space before the offsets of 177 and -124 are compared.
    const auto cell = window->Preview->transform()->parent()->InverseTransformPoint(window->SlotWidgets[-10]->transform()->position());
    EXPECT_FLOAT_EQ(window->Preview->transform()->localPosition().x, cell.x + 177);
    EXPECT_FLOAT_EQ(window->Preview->transform()->localPosition().y, cell.y - 124);
    // The stored file name is set at the tap itself; the picture is checked after a few frames.
    Frames(3);
    EXPECT_TRUE(HasPicture(engine::Ref<UITexture>(dynamic_cast<UITexture*>(window->Preview->MainFrame->Picture.get()))));

    // A quality whose switch is off: no effect and an empty name; quality 0 keeps the last name.
    WorldState::ShowQuality4 = false;
    // The item at -12 is the Shield of quality 4, the quality just switched off. The preview is
    // still open on the Sword, so its old effect name has to be cleared.
    window->OnEquipCellClicked(-12);
    EXPECT_FALSE(window->Preview->EffectSwitches[AvatarPreview::Main]);
    EXPECT_EQ(window->Preview->EffectNames[AvatarPreview::Main], "");
    window->OnPreviewCommand();
    EXPECT_EQ(packets.Count(0x3610), 1);
}

// The preview of a tapped worn goods shows its picture inside its frame, clear of its edge, the words
// beside it (it stood on the frame's top-left edge).
TEST_F(CellsTest, ThePreviewsPictureStandsInsideItsFrame) {
    AddItem(-10, 11001);
    CacheImage("icons/00011.png");
    Open();
    ASSERT_TRUE(window->Preview && window->Preview->MainFrame);
    window->OnEquipCellClicked(-10);
    Frames(6);
    EXPECT_TRUE(window->Preview->gameObject()->activeSelf());
    EXPECT_EQ(ui::testing::TipPictureFaults(*window->Preview->MainFrame), "");
}

// Closing counts releases. The first one after opening belongs to the touch that opened the
// preview and merely arms it; after that a release closes it, unless KeepPreviewOnce was called
// before, which spares one release.
TEST_F(CellsTest, ThePreviewClosesOnTheSecondReleaseUnlessATapInsideKeepsIt) {
    AddItem(-10, 11001);
    Open();
    // Press and release each get a frame of their own, so the window sees both edges.
    auto tap = [this] {
        engine.input().PressMouse(0);
        Step();
        engine.input().ReleaseMouse(0);
        Step();
    };
    window->OnEquipCellClicked(-10);
    tap();
    EXPECT_TRUE(window->Preview->gameObject()->activeSelf()) << "the opening touch only arms";
    window->KeepPreviewOnce();
    tap();
    EXPECT_TRUE(window->Preview->gameObject()->activeSelf()) << "a tap inside the preview";
    tap();
    EXPECT_FALSE(window->Preview->gameObject()->activeSelf());
    // Closing also clears the frame's stored file name and goods id, so the next preview does not
    // start from the old item.
    EXPECT_EQ(window->Preview->MainFrame->StoredFileName, "");
    EXPECT_EQ(window->Preview->MainFrame->StoredGoodsId, 0);
}

// The bag has nothing at -10, so the tap still posts 0x3000 but the preview stays closed.
TEST_F(CellsTest, AnUnknownPositionOnlyPostsTheActivityNotice) {
    Open();
    window->OnEquipCellClicked(-10);
    EXPECT_TRUE(manager->Posted_(0x3000));
    EXPECT_FALSE(window->Preview->gameObject()->activeSelf());
}

}  // namespace
}  // namespace charactertest
