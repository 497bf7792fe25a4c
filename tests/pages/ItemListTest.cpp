// The item list (74) names each row by its goods' definition: a definition that comes after the list
// opened names its row when the interface queue hands its arrival over (kind 0x1004), in the goods'
// quality colour.
#include <gtest/gtest.h>

#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "tests/pages/PagesFixture.h"
#include "windows/littlemap/ItemListWindow.h"

namespace pagestest {
namespace {

using ItemListRows = PagesTest;

TEST_F(ItemListRows, ARowIsNamedWhenItsDefinitionArrives) {
    PutRecord(1, 5001, [](InterStatRecord& r) { r.StackCount = 3; });
    auto list = OpenBy<ItemListWindow>(0x3517, 74);
    ASSERT_TRUE(list);
    Frames(2);
    auto row = list->RowParent->transform()->Find("5001");
    ASSERT_TRUE(row);
    auto name = row->gameObject()->GetComponent<ItemListRow>()->NameLabel;
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), "Item 5001");
    EXPECT_EQ(DefinitionRequests(5001), 1) << "the definition asked for once";

    AddGoods(5001, 11, 2, "Ruby");
    Queue(0x1004);
    ASSERT_TRUE(RunUntil([&] {
        auto again = list->RowParent->transform()->Find("5001");
        auto label = again ? again->gameObject()->GetComponent<ItemListRow>()->NameLabel : engine::Ref<UILabel>();
        return label && label->text() == "Ruby";
    })) << "the row named by the definition that came";
    auto named = list->RowParent->transform()->Find("5001")->gameObject()->GetComponent<ItemListRow>()->NameLabel;
    EXPECT_FLOAT_EQ(named->color().g, 0xe3 / 255.0f) << "in the green of its quality";
    EXPECT_EQ(DefinitionRequests(5001), 1) << "not asked for again";
}

}  // namespace
}  // namespace pagestest
