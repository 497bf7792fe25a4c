// The player inspect window: its header, rank look, badges by their thresholds, the gem-set grade,
// the emblem numerals, the enhancement slots, and the private copy, which belongs to the id it was
// made for. Opened as window 68 by the interface manager, filled by the server's answer (0x0E00).
#include "platform/sprite2d/tk2dSprite.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/demo/PlaceholderArt.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterMountState.h"
#include "protocol/records/InterMountTemplate.h"
#include "protocol/records/InterStatRecord.h"
#include "tests/target/TargetFixture.h"
#include "windows/target/PlayerInspectWindow.h"
#include "windows/widgets/BadgeButton.h"
#include "windows/widgets/IconCell.h"

namespace targettest {
namespace {

// An item worn or carried at `position`, which is negative in these tests. Sockets left out stay
// 0, far below the 130000 from which a gem counts towards the set grade.
std::shared_ptr<InterStatRecord> Item(int32_t position, int32_t goodsId, std::array<int32_t, 4> sockets = {0, 0, 0, 0}) {
    auto r = std::make_shared<InterStatRecord>();
    r->Position = position;
    r->GoodsId = goodsId;
    r->Socket1 = sockets[0];
    r->Socket2 = sockets[1];
    r->Socket3 = sockets[2];
    r->Socket4 = sockets[3];
    return r;
}

// The table is keyed by position, so a second item at the same position replaces the first. The
// badge and gem-set tests rely on that to change a character's items without clearing them.
void Put(InterCharacter& c, const std::shared_ptr<InterStatRecord>& r) {
    std::lock_guard lock(c.Monitor());
    c.ExtraTableA.Set(r->Position, r);
}

// The positions the gem-set grade looks at. With one of them empty there is no grade, however good
// the others are.
constexpr int32_t kEleven[] = {-4, -6, -8, -10, -11, -12, -13, -14, -18, -20, -22};

// The sizes go in steps, with the cases set at their edges: ranks 1 and 4 share one, 5 has its
// own, 7 and 10 share the next, and 11 and up the widest. Rank 15 is labelled "12", so higher
// ranks are held at the top one. A null label in the table stands for NoRankText.
TEST(InspectRules, TheRankLookByGrade) {
    struct Case {
        int32_t rank;
        const char* label;
        engine::Vector3 scale;
    } cases[] = {{0, nullptr, {0, 0, 0}},        {1, "1", {161, 28, 0}},         {4, "4", {161, 28, 0}},
                 {5, "5", {200.2f, 32.2f, 0}},    {7, "7", {193.2f, 26.6f, 0}},   {10, "10", {193.2f, 26.6f, 0}},
                 {11, "11", {225.4f, 28, 0}},     {15, "12", {225.4f, 28, 0}}};
    for (const Case& c : cases) {
        const auto look = PlayerInspectWindow::RankLookOf(c.rank);
        // No grade: said as a word a person reads as none, not a grade "0".
        EXPECT_EQ(look.label, c.label ? std::string(c.label) : std::string(PlayerInspectWindow::NoRankText)) << c.rank;
        EXPECT_EQ(look.scale, c.scale) << c.rank;
    }
    // A negative rank is treated as no rank, not used as an index into the pictures.
    EXPECT_EQ(PlayerInspectWindow::RankLookOf(-3).sprite, PlayerInspectWindow::NoRankSprite);
}

// Each rank's picture is a ribbon as wide as its place, under the rank's number: the bare digits are the
// countdown's pictures, and one stretched to the ribbon's size read as a smear under the number.
TEST(InspectRules, EachRankShowsARibbonOfItsOwn) {
    const auto atlas = ui::demo::BuildPlaceholderAtlas(nullptr);
    ASSERT_TRUE(atlas);
    for (int32_t rank = 1; rank <= 12; ++rank) {
        const auto look = PlayerInspectWindow::RankLookOf(rank);
        const UIAtlas::Sprite* sprite = atlas->GetSprite(look.sprite);
        ASSERT_TRUE(sprite) << "rank " << rank << ": " << look.sprite;
        // The narrowest place a ribbon is drawn in, 161 x 28, is 5.75 times as wide as it is tall.
        // A ratio above 4 therefore suits a ribbon, while a digit's picture fails it.
        EXPECT_GT(sprite->width, 4 * sprite->height) << "rank " << rank << ": " << look.sprite;
    }
}

// A balance earns one badge at most, that of the highest threshold reached: 4 from 100000, 5 from
// 1000000, 6 from 10000000. The cases sit on the thresholds and just below them, so 999999 still
// gives 4 alone. The second half puts badges from the other sources together and checks their
// order.
TEST(InspectRules, BadgesByTheirThresholds) {
    struct Case {
        int32_t balance;
        std::vector<int32_t> ids;
    } cases[] = {{99999, {}}, {100000, {4}}, {999999, {4}}, {1000000, {5}}, {10000000, {6}}};
    for (const Case& c : cases) {
        InterCharacter ch;
        ch.CurrencyA = c.balance;
        EXPECT_EQ(PlayerInspectWindow::BadgeIds(ch), c.ids) << c.balance;
    }
    InterCharacter ch;
    ch.Value53 = 3;      // rank
    ch.Value22 = 1;      // badge flag
    ch.Value31 = 1000;   // badge code
    Put(ch, Item(-10, 50103));
    Put(ch, Item(-11, 50103));  // the same goods: one badge
    EXPECT_EQ(PlayerInspectWindow::BadgeIds(ch), (std::vector<int32_t>{1, 2, 3, 50103}));
    // Both positions are overwritten, so 50103 is gone. Of the two goods now worn only 50111 gives
    // a badge: goods of this kind add one between them, not one each.
    Put(ch, Item(-10, 50106));
    Put(ch, Item(-11, 50111));
    EXPECT_EQ(PlayerInspectWindow::BadgeIds(ch), (std::vector<int32_t>{1, 2, 3, 50111}));
}

// In these cases the weakest socket of all the items sets the grade: a lowest gem of 130004 gives
// 5, 130005 gives 6 and 130006 gives 7. Better gems beside it, such as 130009 or 130016, don't
// raise it.
TEST(InspectRules, TheGemSetGradeNeedsAllElevenItems) {
    InterCharacter none;
    EXPECT_EQ(PlayerInspectWindow::GemSetGrade(none), 0);
    InterCharacter full;
    for (int32_t p : kEleven) Put(full, Item(p, 20001, {130004, 130005, 130006, 130006}));
    EXPECT_EQ(PlayerInspectWindow::GemSetGrade(full), 5);
    // A full set also brings badge 7, which is the only one here because the character has no
    // rank, flags or balance.
    EXPECT_EQ(PlayerInspectWindow::BadgeIds(full), (std::vector<int32_t>{7}));
    // The same eleven positions are filled again, so each round replaces the whole set of the
    // round before.
    for (int32_t p : kEleven) Put(full, Item(p, 20001, {130005, 130006, 130007, 130005}));
    EXPECT_EQ(PlayerInspectWindow::GemSetGrade(full), 6);
    for (int32_t p : kEleven) Put(full, Item(p, 20001, {130006, 130006, 130009, 130016}));
    EXPECT_EQ(PlayerInspectWindow::GemSetGrade(full), 7);
    // One socket out of 44 is enough to lose the grade altogether; it doesn't fall to a lower one.
    Put(full, Item(-22, 20001, {129996, 130006, 130006, 130006}));  // one socket below 130000
    EXPECT_EQ(PlayerInspectWindow::GemSetGrade(full), 0);
    InterCharacter ten;
    for (int32_t p : kEleven)
        if (p != -22) Put(ten, Item(p, 20001, {130006, 130006, 130006, 130006}));
    EXPECT_EQ(PlayerInspectWindow::GemSetGrade(ten), 0);
}

// The array holds units, tens, hundreds, and places a number doesn't need are empty names. Level
// 21 gives digit_1 then digit_2; level 100 fills all three; level 0 still shows one digit.
TEST(InspectRules, EmblemNumeralsUnitsFirst) {
    using A = std::array<std::string, 3>;
    // Decimal digits, as the atlas draws them (a ten sign between digits read 21 as "201").
    struct Case {
        int32_t level;
        A sprites;
    } cases[] = {{0, {"digit_0", "", ""}},          {9, {"digit_9", "", ""}},          {10, {"digit_0", "digit_1", ""}},
                 {11, {"digit_1", "digit_1", ""}},  {19, {"digit_9", "digit_1", ""}},  {20, {"digit_0", "digit_2", ""}},
                 {21, {"digit_1", "digit_2", ""}},  {99, {"digit_9", "digit_9", ""}},  {100, {"digit_0", "digit_0", "digit_1"}}};
    for (const Case& c : cases) EXPECT_EQ(PlayerInspectWindow::EmblemDigits(c.level), c.sprites) << c.level;
}

// A code is a hundred from 1 to 3 plus an entry number, and 0 is the answer for a code without a
// slot. Entry 11 is ignored in each of the three hundreds, though 312 after it is valid, so the
// entries can't be checked by range alone. 99, 113 and 400 lie outside the ranges.
TEST(InspectRules, EnhancementEntriesNameTheirSlots) {
    EXPECT_EQ(PlayerInspectWindow::EnhancementSlot(100), -4);
    EXPECT_EQ(PlayerInspectWindow::EnhancementSlot(203), -10);
    EXPECT_EQ(PlayerInspectWindow::EnhancementSlot(312), -8);
    for (int32_t ignored : {111, 211, 311, 99, 113, 400}) EXPECT_EQ(PlayerInspectWindow::EnhancementSlot(ignored), 0) << ignored;
}

class InspectWindowTest : public TargetTest {
protected:
    // The pointer returned is the very object on the map, so a test can go on filling it until the
    // window is shown. After that the window keeps its own copy for the id, and changes made here
    // no longer show.
    std::shared_ptr<InterCharacter> Viewed(uint32_t id, const std::string& name, int32_t level) {
        auto c = std::make_shared<InterCharacter>();
        c->Id = id;
        c->Name = name;
        c->Level = level;
        auto map = Map();
        std::lock_guard lock(map->Monitor());
        map->CharactersById.Set(id, c);
        return c;
    }
    // An item is shown only if its goods have a definition, so a test calls this for each id it
    // expects to see in a cell.
    void AddGoods(int32_t id, int32_t icon, int32_t quality) {
        PutGoods(id, [&](InterGoodsTemplate& goods) {
            goods.IconId = icon;
            goods.Quality = quality;
        });
    }
};

// Four items go in and two are shown, one dropped for its position and one for its missing
// definition. The window is filled through OnViewedData, called directly with a table like the one
// the server's answer brings.
TEST_F(InspectWindowTest, TheHeaderItemsAndBadgesOfTheViewedPlayer) {
    auto c = Viewed(900, "Kestrel", 45);
    c->Value68 = 7;
    c->Value77 = 3120;
    c->Value53 = 6;
    c->ClassCode = 101;
    c->CurrencyA = 2500000;
    AddGoods(20001, 11, 3);
    AddGoods(20002, 12, 9);
    Put(*c, Item(-10, 20001));
    Put(*c, Item(-6, 20002));
    Put(*c, Item(-99, 20001));  // not a shown position
    Put(*c, Item(-12, 77777));  // no definition: skipped

    auto object = Build("PlayerInspectWindow", windowRoot->transform());
    auto window = object->GetComponent<PlayerInspectWindow>();
    Step();
    // Only the name is set by hand. The id comes from the answer, so the check on ViewedId below
    // shows that the window took it from there.
    window->ViewedName = "Kestrel";
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::Name, Value::Text("Kestrel"));
    table->Set(PayloadKey::Snapshot3291Id, Value::UInt32(900));
    window->OnViewedData(engine::MessageArg(std::shared_ptr<KeyedTable>(table)));

    EXPECT_EQ(window->ViewedId, 900u);
    EXPECT_EQ(window->NameLabel->text(), "Kestrel");
    EXPECT_EQ(window->LevelLabel->text(), "45");
    EXPECT_EQ(window->FramedLabel->text(), "(7x)");
    EXPECT_EQ(window->NumberLabel->text(), "3120");
    // Value53 is 6 and does three things in this window: it names the rank, picks the ribbon's
    // size and earns the first badge.
    EXPECT_EQ(window->RankLabel->text(), "Regent");  // title grade 6 by its name
    EXPECT_EQ(window->RankSprite->transform()->localScale(), (engine::Vector3{200.2f, 32.2f, 0}));
    EXPECT_EQ(window->ProfessionSprite->spriteName(), PlayerInspectWindow::ProfessionSprites[1]);
    ASSERT_EQ(window->ShownItems.size(), 2u);
    // Position -10 goes to the small cells and -6 to the large ones, and each kind is filled from
    // its own index 0. The second small cell has no item and is switched off.
    EXPECT_EQ(window->SmallCells[0]->ItemId, -10);
    EXPECT_TRUE(window->SmallCells[0]->gameObject()->activeSelf());
    EXPECT_EQ(window->LargeCells[0]->ItemId, -6);
    EXPECT_FALSE(window->SmallCells[1]->gameObject()->activeSelf());
    // Badge 1 comes from the rank, badge 5 from the balance: 2500000 lies between the thresholds
    // of 1000000 and 10000000.
    ASSERT_EQ(window->Badges.size(), 2u);
    EXPECT_EQ(window->Badges[0]->BadgeId, 1);
    EXPECT_EQ(window->Badges[1]->BadgeId, 5);
    EXPECT_FALSE(window->MountPanel->activeSelf());  // no mount state

    window->ShowBadgeTip(1);
    EXPECT_TRUE(window->TipPanel->activeSelf());
    EXPECT_NE(window->TipLabel->text().find("6"), std::string::npos);
}

// The copy is tied to the id, not to the call: showing the window again for the same id changes
// nothing, while a new id alone is enough to have it replaced.
TEST_F(InspectWindowTest, TheCopyIsMadeAgainWhenTheViewedIdChanges) {
    auto first = Viewed(901, "Ash", 20);
    auto second = Viewed(902, "Birch", 30);
    auto object = Build("PlayerInspectWindow", windowRoot->transform());
    auto window = object->GetComponent<PlayerInspectWindow>();
    Step();
    window->ViewedId = 901;
    window->Show();
    // `first` is the object on the map, so a window reading it directly would show 21 after the
    // second Show.
    first->Level = 21;
    window->Show();
    EXPECT_EQ(window->LevelLabel->text(), "20");  // the same id keeps its copy
    window->ViewedId = 902;
    window->Show();
    EXPECT_EQ(window->NameLabel->text(), "Birch");
    EXPECT_EQ(window->LevelLabel->text(), "30");
}

TEST_F(InspectWindowTest, TheMountPanelFromLevelThirtyNineAndTheAnimatedSheets) {
    // The template gives the base values and the state the bonuses of the ridden mount; they are
    // matched by the template id, 30000005, which both must carry.
    auto mount = std::make_shared<InterMountTemplate>();
    mount->Id = 30000005;
    mount->Value04 = 2;  // sheet number
    mount->Value05 = 2;  // stars
    // Base values: first 10, second range 3-5, profession 101's range 7-9, value E 6, value F 20.
    mount->Value07 = 10;
    mount->Value08 = 3;
    mount->Value09 = 5;
    mount->Value14 = 7;
    mount->Value15 = 9;
    mount->Value18 = 6;
    mount->Value19 = 20;
    {
        auto table = session->GetMountTemplates();
        std::lock_guard lock(table->Monitor());
        table->Set(mount->Id, mount);
    }
    auto state = std::make_shared<InterMountState>();
    state->TemplateId = 30000005;
    state->Value08 = 4;   // first value bonus
    state->Value10 = 1;   // second range's maximum bonus
    state->Value16 = 2;   // profession 101's maximum bonus
    state->Value19 = 5;   // value F bonus
    // The panel needs both a level of 39 and a mount. Each of the two hidden cases lacks just one
    // of them, so neither condition can hide the other's failure.
    struct Case {
        int32_t level;
        bool ridden;
        bool shown;
    } cases[] = {{38, true, false}, {39, true, true}, {39, false, false}};
    uint32_t id = 910;
    for (const Case& c : cases) {
        auto viewed = Viewed(id, "Rider", c.level);
        if (c.ridden) viewed->MountState.Set(state);
        viewed->ClassCode = 101;
        auto object = Build("PlayerInspectWindow", windowRoot->transform());
        auto window = object->GetComponent<PlayerInspectWindow>();
        Step();
        // Each case uses an id of its own. The increment comes after the id is handed over, so the
        // window gets the one Viewed has just put on the map and the next turn gets a fresh one.
        window->ViewedId = id++;
        window->Show();
        EXPECT_EQ(window->MountPanel->activeSelf(), c.shown) << c.level << " " << c.ridden;
        if (c.shown) {
            EXPECT_EQ(window->GradeNumberSprite->spriteName(), "digit_3");
            // Template plus the state's bonuses, as the mount window shows the ridden mount.
            const char* expected[] = {"14", "3-6", "7-11", "6", "25"};
            for (size_t i = 0; i < 5; ++i) EXPECT_EQ(window->MountLabels[i]->text(), expected[i]) << i;
            EXPECT_EQ(window->MountProfessionCaption->text(), "Magic") << "profession 101's range";
            // Two stars are lit for a Value05 of 2. Index 1 is the last lit one and keeps full
            // white; index 2 is the first that must look different.
            EXPECT_EQ(window->Stars[1]->color(), (engine::Color{1, 1, 1, 1}));
            EXPECT_NE(window->Stars[2]->color(), (engine::Color{1, 1, 1, 1}));
            Step(0.5);
            // The sheet object is there as soon as it has been asked for, before its picture has
            // come, so it is set while MountLoading is still true.
            EXPECT_TRUE(window->MountSheet);  // asked of the shared sheet cache
            EXPECT_TRUE(window->MountLoading);
            // The page's picture of the mount, with its loading mark turning until the sheet comes.
            ASSERT_TRUE(window->MountSprite && window->LoadingMark);
            EXPECT_TRUE(window->LoadingMark->activeSelf());
        }
        // The window of this case is removed, and given a step to go, before the next one is built
        // under the same root.
        engine::Object::Destroy(object.get());
        Step();
    }

    // The second half checks the effect sheet, with a level 10 player who has no mount, so the
    // mount panel plays no part. An item at position -62 is what turns the effect on.
    AddGoods(20009, 19, 2);
    auto viewed = Viewed(920, "Glow", 10);
    Put(*viewed, Item(-62, 20009));
    auto object = Build("PlayerInspectWindow", windowRoot->transform());
    auto window = object->GetComponent<PlayerInspectWindow>();
    Step();
    window->ViewedId = 920;
    window->Show();
    EXPECT_TRUE(window->HasEffect);
    EXPECT_TRUE(window->EffectSprite->activeSelf());
    Step(0.1);
    EXPECT_TRUE(window->EffectSheet);
    // Cleared once the sheet has been asked for, so that later frames don't ask again.
    EXPECT_FALSE(window->EffectNeedsLoad);
}

// Here the interface manager builds the window, and the entity id travels in the event instead of
// being set on the window. The id belongs both to an actor in the scene and to a character record,
// and both are there before the event is posted.
TEST_F(InspectWindowTest, WindowSixtyEightOpensForAnEntity) {
    MakeActor(903, DisplayPixesObject::OtherPlayerKind, "Cedar", 3, 3);
    Viewed(903, "Cedar", 12);
    Post(0x0F03, Value::UInt32(903), 0);
    ASSERT_TRUE(OpenWithin(68, 30));
    auto window = manager->WindowObject(68)->GetComponent<PlayerInspectWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->NameLabel->text(), "Cedar");
    EXPECT_EQ(window->LevelLabel->text(), "12");
}

}  // namespace
}  // namespace targettest
