// The shared cells of the option panels: the loading mark rule of the three icon components, the
// clicks the cells report to the panel above them, and the cleaning of goods descriptions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/loading/DisplayOffsets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UITexture.h"
#include "tests/support/engine/EngineFixture.h"
#include "windows/options/BonusListCell.h"
#include "windows/widgets/CleanDescription.h"
#include "windows/options/FourValuePanel.h"
#include "windows/options/IconLoadingMark.h"
#include "windows/widgets/LoadingMarkRule.h"
#include "windows/widgets/PickIconCell.h"
#include "windows/options/TargetIconCell.h"

namespace optionstest {
namespace {

// Records each message that reaches it as a name and index pair, in order of arrival, so one
// comparison can check which method was called, with what argument and how often.
class PanelAbove : public engine::MonoBehaviour {
public:
    std::vector<std::pair<std::string, int32_t>> calls;
    void SelectTarget(int32_t index) { calls.emplace_back("SelectTarget", index); }
    void SelectBagCell(int32_t index) { calls.emplace_back("SelectBagCell", index); }
    // Messages are found by the registered string, not by the C++ name, so these strings must
    // match what the cells send upwards. The base class's entries are added first and stay
    // available.
    static void DescribeMessages(engine::MessageTable& table) {
        MonoBehaviour::DescribeMessages(table);
        table.Add("SelectTarget", &PanelAbove::SelectTarget);
        table.Add("SelectBagCell", &PanelAbove::SelectBagCell);
    }
};

using CellsTest = engine::testing::EngineTest;

struct Parts {
    engine::Ref<engine::GameObject> object;
    engine::Ref<UITexture> icon;
    engine::Ref<engine::GameObject> mark;
};

// Builds the object, icon and mark of one cell but adds no cell component; each test adds and
// wires its own. The mark starts inactive, so a test that later sees it active knows the component
// switched it on.
Parts MakeParts(const engine::Ref<engine::GameObject>& parent = {}) {
    Parts p;
    p.object = engine::GameObject::Create("Cell");
    if (parent) p.object->transform()->SetParent(parent->transform(), false);
    p.icon = engine::GameObject::Create("Icon")->AddComponent<UITexture>();
    p.icon->transform()->SetParent(p.object->transform(), false);
    p.mark = engine::GameObject::Create("Loading");
    p.mark->transform()->SetParent(p.object->transform(), false);
    p.mark->SetActive(false);
    return p;
}

TEST_F(CellsTest, EveryIconComponentTurnsItsMarkUntilTheTextureArrives) {
    // The three components share one rule: 25 degrees every 0.04 s while the icon has no texture.
    enum Kind { Target, Pick, Mark };
    for (Kind kind : {Target, Pick, Mark}) {
        Parts p = MakeParts();
        if (kind == Target) {
            auto c = p.object->AddComponent<TargetIconCell>();
            c->Icon = p.icon;
            c->LoadingMark = p.mark;
        } else if (kind == Pick) {
            auto c = p.object->AddComponent<PickIconCell>();
            c->Icon = p.icon;
            c->LoadingMark = p.mark;
            // A pick cell counts as filled only with an icon id; at the default of -1 its mark
            // would not turn.
            c->IconId = 12;
        } else {
            auto c = p.object->AddComponent<IconLoadingMark>();
            c->Icon = p.icon;
            c->LoadingMark = p.mark;
        }
        // The elapsed time goes 0.03, 0.05, 0.10 s. The first is short of the 0.04 s interval, the
        // second passes it once for 25 degrees, and the third gives one more turn, 50 degrees in
        // all.
        Step(0.03);
        EXPECT_FALSE(p.mark->activeSelf()) << "kind " << kind << ": not before 0.04 s";
        Step(0.02);
        EXPECT_TRUE(p.mark->activeSelf()) << "kind " << kind;
        EXPECT_NEAR(p.mark->transform()->localEulerAngles().z, options::LoadingMarkDegrees, 1e-3);
        Step(0.05);
        EXPECT_NEAR(p.mark->transform()->localEulerAngles().z, 2 * options::LoadingMarkDegrees, 1e-3);
        // After the texture is set, another interval passes: the mark is hidden and its angle
        // stays at 50 degrees, so the last update did not turn it once more.
        p.icon->SetMainTexture(engine::Texture2D::Create(4, 4));
        Step(0.05);
        EXPECT_FALSE(p.mark->activeSelf()) << "kind " << kind << ": the texture is there";
        EXPECT_NEAR(p.mark->transform()->localEulerAngles().z, 2 * options::LoadingMarkDegrees, 1e-3);
    }
}

TEST_F(CellsTest, AnIconWithItsTextureNeverShowsTheMarkAndAnEmptyPickCellKeepsIt) {
    Parts ready = MakeParts();
    ready.icon->SetMainTexture(engine::Texture2D::Create(4, 4));
    auto mark = ready.object->AddComponent<IconLoadingMark>();
    mark->Icon = ready.icon;
    mark->LoadingMark = ready.mark;
    Parts empty = MakeParts();
    empty.mark->SetActive(true);  // as the prefab left it
    auto pick = empty.object->AddComponent<PickIconCell>();
    pick->Icon = empty.icon;
    pick->LoadingMark = empty.mark;
    // The default of -1 is what makes this cell empty; the checks after the loop mean nothing
    // without it.
    ASSERT_EQ(pick->IconId, -1);
    // Ten steps make 0.5 s, many times the 0.04 s interval, so a mark that was going to appear or
    // turn would have done so.
    for (int i = 0; i < 10; ++i) {
        Step(0.05);
        EXPECT_FALSE(ready.mark->activeSelf());
    }
    EXPECT_TRUE(empty.mark->activeSelf());
    EXPECT_NEAR(empty.mark->transform()->localEulerAngles().z, 0, 1e-3) << "an empty cell's mark does not turn";
}

TEST_F(CellsTest, CellClicksReachThePanelAboveWithTheirIndex) {
    auto panelObject = engine::GameObject::Create("Panel");
    auto panel = panelObject->AddComponent<PanelAbove>();
    // The grid object has no handler of its own and lies between the cells and the panel, so a
    // click has to climb past it.
    auto holder = engine::GameObject::Create("Grid");
    holder->transform()->SetParent(panelObject->transform(), false);
    Parts a = MakeParts(holder);
    auto target = a.object->AddComponent<TargetIconCell>();
    // The arguments are the index, the icon id and the goods id, as the last checks show.
    target->Set(9, 4, 130012);
    Parts b = MakeParts(holder);
    auto pick = b.object->AddComponent<PickIconCell>();
    pick->Index = 3;
    a.object->SendMessage("OnClick");
    b.object->SendMessage("OnClick");
    EXPECT_EQ(panel->calls, (std::vector<std::pair<std::string, int32_t>>{{"SelectTarget", 9}, {"SelectBagCell", 3}}));
    EXPECT_EQ(target->GoodsId, 130012);
    EXPECT_EQ(target->IconId, 4);
}

TEST_F(CellsTest, ABonusCellSelectsItsIndexWhateverItShows) {
    auto panelObject = engine::GameObject::Create("FourValue");
    panelObject->SetActive(false);  // no Start: the panel holds only what the test gives it
    auto panel = panelObject->AddComponent<FourValuePanel>();
    std::vector<engine::Ref<BonusListCell>> cells;
    for (int i = 0; i < 3; ++i) {
        auto cell = engine::GameObject::Create("Bonus")->AddComponent<BonusListCell>();
        // These cells are not children of the panel; they reach it through this reference, unlike
        // the cells that send a message up the hierarchy.
        cell->Panel = panel;
        cell->Index = i;
        // Goods id 0 makes the middle cell empty; the other two hold 150001 and 150003.
        cell->GoodsId = i == 1 ? 0 : 150001 + i;
        panel->BonusCells.push_back(cell);
        cells.push_back(cell);
    }
    cells[2]->gameObject()->SendMessage("OnClick");
    EXPECT_EQ(panel->TippedIndex, 2);
    EXPECT_TRUE(panel->TipOpen);
    EXPECT_TRUE(panel->ListOpen);
    // A nonzero count and a closed tip make the next click's effects visible: it must reset the
    // count and leave the tip alone.
    panel->ListClicks = 1;
    panel->TipOpen = false;
    cells[1]->gameObject()->SendMessage("OnClick");  // an empty cell only keeps the list open
    EXPECT_EQ(panel->ListClicks, 0);
    EXPECT_FALSE(panel->TipOpen);
    EXPECT_EQ(panel->TippedIndex, 2);
}

TEST_F(CellsTest, DescriptionsLoseTheirLayoutMarks) {
    struct Case {
        std::string in, out;
    };
    // The doubled backslash puts a backslash and the letter n into the text, which become one line
    // break, as does the br tag. The tab mark becomes two spaces, the nbsp entity one, and the sep
    // mark vanishes.
    const Case cases[] = {
        {"", ""},
        {"[u]Sword[/u]\\nsharp<br>edge", "Sword\nsharp\nedge"},
        {"a[tab]b&nbsp;c[sep]", "a  b c"},
        {"[ffd700]Gold[-]", "[ffd700]Gold[-]"},  // colour markup is the label's own
    };
    // The expected text passes through the display replacements as well, so the literals above
    // show the result before those are applied.
    for (const Case& c : cases) EXPECT_EQ(CleanDescription(c.in), DisplayOffsets::TextReplacements.Apply(c.out)) << c.in;
    EXPECT_EQ(CleanDescription(""), "");
}

}  // namespace
}  // namespace optionstest
