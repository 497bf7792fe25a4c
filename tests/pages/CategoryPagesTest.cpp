// The item category pages fed their item lists and results through the interface queue: cells by name,
// the last of two definitions with one name, the empty name asked for every half second, the first
// page's header by mode, the notice of a result and the confirm request.
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "tests/pages/PagesFixture.h"
#include "windows/widgets/SpinnerIconCell.h"
#include "windows/pages/CategoryPages.h"

namespace pagestest {
namespace {

// Feeds item lists and results to the category pages through the interface queue, as tables under
// the payload keys the pages read. Each helper queues its table and runs one frame, so the page
// has handled it by the time the helper returns. Goods definitions are added before the list that
// names them, since cells are matched to goods by name. The checks then read the page's cells,
// header, posted notices and sent packets.
class CategoryPagesTest : public PagesTest {
protected:
    void List(int32_t mode, const std::string& names) {
        auto table = std::make_shared<KeyedTable>();
        table->Set(PayloadKey::Kind, Value::Int32(mode));
        table->Set(PayloadKey::Feature3F97Text, Value::Text(names));
        table->Set(PayloadKey::Key3F99, Value::Int32(0));
        Queue(0x1003, Value::Table(table));
        Step();
    }
    void Result(const std::string& notice) {
        auto table = std::make_shared<KeyedTable>();
        table->Set(PayloadKey::Notice3F75A, Value::Int32(1));
        table->Set(PayloadKey::Notice3F75B, Value::Text(notice));
        table->Set(PayloadKey::Notice3F75C, Value::Int32(2));
        table->Set(PayloadKey::Notice3F75D, Value::Int32(3));
        table->Set(PayloadKey::Notice3F75E, Value::Text(""));
        Queue(0x1005, Value::Table(table));
        Step();
    }
};

// All commas at the end are cut before the split, so "A,,B,," becomes "A,,B" and gives three names
// with an empty one in the middle. The result is never an empty list here: both "" and ",," give
// one empty name.
TEST(CategoryPageNames, TrailingCommasGoAndEmptyPiecesStay) {
    struct Case {
        const char* text;
        std::vector<std::string> names;
    } cases[] = {
        {"A,B,,", {"A", "B"}}, {"A,,B,,", {"A", "", "B"}}, {"", {""}}, {"A", {"A"}}, {",,", {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(CategoryPageBase::SplitNames(c.text), c.names) << c.text;
}

TEST_F(CategoryPagesTest, NamesGiveCellsAndTheLastDefinitionOfANameDecides) {
    AddGoods(2001, 21, 2, "A");
    AddGoods(2002, 22, 6, "A");
    AddGoods(2003, 23, 1, "B");
    auto page = OpenBy<CategoryPageThree>(0x1012, 21);
    ASSERT_TRUE(page);
    EXPECT_EQ(packets.Count(0x3404, "ow21"), 1) << "the opening query";
    // Taken after the page opened, so the differences below count just the requests this list
    // causes.
    const int before = packets.Count(0x3690);
    List(7, "A,,B,,");
    ASSERT_EQ(page->CellParent->children().size(), 3u);
    EXPECT_EQ(page->ItemNames, (std::vector<std::string>{"A", "", "B"}));
    EXPECT_EQ(page->TitleLabel->text(), CategoryPageThree::Title);
    auto first = page->CellParent->children()[0]->gameObject()->GetComponent<SpinnerIconCell>();
    // Both 2001 and 2002 are named A, and the later one gives the cell its id and its grade 6.
    EXPECT_EQ(first->ItemId, 2002);
    EXPECT_FALSE(first->FrameEnabled) << "grade 6 has no quality mark";
    EXPECT_EQ(first->Label->text(), "A") << "a cell names the goods it gives";
    EXPECT_FLOAT_EQ(page->CellParent->children()[2]->localPosition().x, 265 + 280);
    // A has two definitions and B has one, which makes 2 + 1 = 3 entries. The empty name has a
    // cell but no entry.
    ASSERT_EQ(page->ReadyCells.size(), 3u) << "the cell of A is listed once per definition";
    EXPECT_EQ(page->ReadyCells[0], page->ReadyCells[1]);
    // The empty name has no definition: asked for now and again at every half-second wait.
    EXPECT_EQ(packets.Count(0x3690) - before, 1);
    // One request went out with the list, and these 31 frames add two more, hence 3.
    Frames(31);
    EXPECT_EQ(packets.Count(0x3690) - before, 3);

    page->Confirm();
    EXPECT_EQ(packets.Count(0x3F98), 1);
}

TEST_F(CategoryPagesTest, TheFirstPagesHeaderFollowsModesFourAndSixOnly) {
    auto page = OpenBy<CategoryPageOne>(0x1010, 22);
    ASSERT_TRUE(page);
    const std::string untouched = page->HeaderSpriteA->spriteName();
    // Mode 5 has to come first: once mode 4 or 6 has set the header, it could no longer be
    // compared with the untouched sprite.
    List(5, "X");
    EXPECT_EQ(page->HeaderSpriteA->spriteName(), untouched);
    List(4, "X");
    EXPECT_EQ(page->HeaderSpriteA->spriteName(), CategoryPageOne::Mode4Sprites[0]);
    EXPECT_EQ(page->HeaderSpriteB->transform()->localPosition(), (engine::Vector3{70, 5, 0}));
    EXPECT_EQ(page->TitleLabel->text(), CategoryPageOne::Mode4Title);
    List(6, "X");
    EXPECT_EQ(page->HeaderSpriteC->spriteName(), CategoryPageOne::Mode6Sprites[2]);
    EXPECT_EQ(page->HeaderSpriteB->transform()->localPosition(), (engine::Vector3{26, 20, 0}));
    EXPECT_EQ(page->CellParent->children().size(), 1u) << "a second list replaces the cells of the first";
}

TEST_F(CategoryPagesTest, AResultNoticeIsCleanedAndAnEmptyOneShowsNothing) {
    auto page = OpenBy<CategoryPageTwo>(0x1018, 23);
    ASSERT_TRUE(page);
    List(3, "A");
    EXPECT_EQ(page->CellParent->children()[0]->gameObject()->GetComponent<SpinnerIconCell>()->Label->text(), "")
        << "the second page's cells have no caption";
    // Remembers where the posted events end, so the loop looks only at those that follow the empty
    // result.
    const size_t notices = manager->posted.size();
    Result("");
    for (size_t i = notices; i < manager->posted.size(); ++i) EXPECT_NE(manager->posted[i].kind, 0x0C02);
    // The colour and style tags are stripped, which leaves "Done" as the posted text.
    Result("[c][ffd700]Done[-][/c]");
    bool shown = false;
    for (auto& p : manager->posted) shown = shown || (p.kind == 0x0C02 && p.text == "Done");
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace pagestest
