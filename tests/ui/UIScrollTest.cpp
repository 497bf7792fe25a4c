// Grids, scroll bars, sliders, scroll panels with their relay and springs, anchors.
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UICheckbox.h"
#include "platform/ui/UIDragObject.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UISpringPanel.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

// Every case here gets its own fixture instance, so scene objects are built afresh each time.
// Pointer positions and local units correspond one to one, which lets a drag distance be compared
// directly with a transform position. The expected anchor edges put the view at 800 x 480 with the
// origin in its middle.
class UIScrollTest : public UiTest {
protected:
    // The scale doubles as the sprite's size, so {200, 40, 1} means 200 wide and 40 high. The
    // returned pointer does not own the sprite; it is usable as long as the game object holding
    // the component lives.
    UISprite* MakeSprite(engine::Transform* parent, engine::Vector3 position, engine::Vector3 scale) {
        auto object = engine::GameObject::Create("sprite");
        object->transform()->SetParent(parent, false);
        object->transform()->SetLocalPosition(position);
        object->transform()->SetLocalScale(scale);
        auto s = object->AddComponent<UISprite>();
        s->SetAtlas(atlas);
        s->SetSpriteName("plain");
        return s.get();
    }
    // A panel clipping 200 x 100 around the origin with ten 200 x 40 rows stacked down from its top.
    UIScrollPanel* MakeList(std::vector<engine::GameObject*>* rows = nullptr) {
        // Row i is centred at 30 - 40 * i, so row 0 covers 50 to 10 and row 9 covers -310 to -350.
        // The first row's top edge therefore meets the clip's top edge at 50, and the list starts
        // at rest without needing a correction.
        auto object = engine::GameObject::Create("list");
        auto panel = object->AddComponent<UIPanel>();
        panel->SetClipping(UIPanel::Clipping::SoftClip);
        panel->SetClipRange({0, 0, 200, 100});
        auto scroll = object->AddComponent<UIScrollPanel>();
        // Only y has a factor, so drags move the list vertically and leave x alone.
        scroll->scale = {0, 1, 0};
        for (int i = 0; i < 10; ++i) {
            UISprite* s = MakeSprite(object->transform(), {0, 30.0f - 40.0f * i, 0}, {200, 40, 1});
            s->gameObject()->AddComponent<engine::BoxCollider>()->SetSize({200, 40, 0});
            s->gameObject()->AddComponent<UIScrollPanelDragRelay>()->draggablePanel = scroll;
            // The list of rows is optional; with null the rows are still built, just not handed
            // back.
            if (rows) rows->push_back(s->gameObject());
        }
        return scroll.get();
    }
    std::shared_ptr<UIAtlas> atlas = Atlas();
};

TEST_F(UIScrollTest, GridRepositionsActiveChildrenInCells) {
    auto object = engine::GameObject::Create("grid");
    auto grid = object->AddComponent<UIGrid>();
    grid->cellWidth = 50;
    grid->cellHeight = 30;
    grid->maxPerLine = 2;
    std::vector<engine::Transform*> cells;
    for (int i = 0; i < 5; ++i) {
        auto cell = engine::GameObject::Create("cell" + std::to_string(i));
        cell->transform()->SetParent(object->transform(), false);
        cells.push_back(cell->transform());
    }
    // An inactive child must not take up a cell. Cells 0, 2, 3 and 4 then fill slots 0 to 3: with
    // two per line, cell 2 moves up to x 50 in the first line, and cell 3 opens the second line at
    // y -30.
    cells[1]->gameObject()->SetActive(false);
    grid->Reposition();
    EXPECT_EQ(cells[0]->localPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(cells[2]->localPosition(), (engine::Vector3{50, 0, 0}));
    EXPECT_EQ(cells[3]->localPosition(), (engine::Vector3{0, -30, 0}));
    EXPECT_EQ(cells[4]->localPosition(), (engine::Vector3{50, -30, 0}));
}

TEST_F(UIScrollTest, ScrollBarSizeLockKeepsTheSizeButStillNotifies) {
    auto object = engine::GameObject::Create("bar");
    auto bar = object->AddComponent<UIScrollBar>();
    bar->background = MakeSprite(object->transform(), {0, 0, 0}, {200, 20, 1});
    bar->foreground = MakeSprite(object->transform(), {0, 0, 0}, {60, 60, 1});
    int changes = 0;
    bar->onChange = [&](UIScrollBar&) { ++changes; };
    bar->SetBarSize(0);
    bar->SetBarSizeLocked(true);
    // Sizing the bar may have rescaled the thumb, so a known scale is put back once the lock is
    // on. The counter is cleared for the same reason: only calls made under the lock should count.
    bar->foreground->transform()->SetLocalScale({60, 60, 1});
    changes = 0;
    bar->SetBarSize(0.5f);
    EXPECT_EQ(bar->barSize(), 0);
    EXPECT_EQ(changes, 1) << "the change notification still comes";
    bar->SetValue(1);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(bar->foreground->transform()->localScale(), (engine::Vector3{60, 60, 1})) << "the thumb keeps its scale";
    // The thumb's centre can travel half of what the background leaves free: (200 - 60) / 2 = 70.
    EXPECT_NEAR(bar->foreground->transform()->localPosition().x, 70, 1e-3) << "at the far end";

    // Unlocked, the same call takes effect and the thumb becomes half of the 200 wide background.
    bar->SetBarSizeLocked(false);
    bar->SetBarSize(0.5f);
    EXPECT_EQ(bar->barSize(), 0.5f);
    EXPECT_NEAR(bar->foreground->transform()->localScale().x, 100, 1e-3);
}

TEST_F(UIScrollTest, SliderValueFillsTheForegroundAndNotifies) {
    auto object = engine::GameObject::Create("slider");
    auto slider = object->AddComponent<UISlider>();
    // The width of 120 is the full-value width, so 0.25 gives 30.
    UISprite* fill = MakeSprite(object->transform(), {0, 0, 0}, {120, 10, 1});
    slider->foreground = fill->transform();
    std::vector<float> seen;
    slider->onValueChange = [&](float v) { seen.push_back(v); };
    slider->SetValue(0.25f);
    EXPECT_NEAR(fill->transform()->localScale().x, 30, 1e-3);
    // 2 is clamped to 1 and announced as 1. Setting 1 again changes nothing, so the list of seen
    // values ends with a single 1.
    slider->SetValue(2);
    EXPECT_EQ(slider->value(), 1);
    slider->SetValue(1);
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 1}));
    // A filled sprite shows the value through its fill amount instead of its scale.
    fill->SetType(UISprite::Type::Filled);
    slider->SetValue(0.5f);
    EXPECT_EQ(fill->fillAmount(), 0.5f);
}

TEST_F(UIScrollTest, DraggingACellThroughTheRelayScrollsTheList) {
    UIScrollPanel* scroll = MakeList();
    Step();
    MoveTo(0, 0);
    Press();
    MoveTo(0, 20);
    MoveTo(0, 60);
    // Both moves count in full, 20 and then 40 more. Position and clip centre add up to zero,
    // which keeps the visible window fixed on screen while the rows pass through it.
    EXPECT_NEAR(scroll->transform()->localPosition().y, 60, 1e-3);
    EXPECT_NEAR(scroll->panel()->clipRange().y, -60, 1e-3) << "the clip moves against the content";
    Release();
}

TEST_F(UIScrollTest, ContentDraggedPastTheTopSpringsBack) {
    UIScrollPanel* scroll = MakeList();
    Step();
    MoveTo(0, 0);
    Press();
    MoveTo(0, -10);
    MoveTo(0, -40);
    EXPECT_LT(scroll->transform()->localPosition().y, -5) << "dragged down past the top, at half speed";
    Release();
    // The release adds the spring that brings the list home. When it has arrived the component
    // stays on the object but is disabled, so the check at the end looks at its enabled flag and
    // not at its absence.
    EXPECT_TRUE(scroll->GetComponent<UISpringPanel>());
    Frames(60);
    EXPECT_NEAR(scroll->transform()->localPosition().y, 0, 0.02);
    EXPECT_NEAR(scroll->panel()->clipRange().y, 0, 0.02);
    EXPECT_FALSE(scroll->GetComponent<UISpringPanel>()->enabled());
}

TEST_F(UIScrollTest, WithoutRestrictionTheContentStaysWhereItWasLeft) {
    UIScrollPanel* scroll = MakeList();
    scroll->restrictWithinPanel = false;
    // Both settings matter: without restriction there is no half-speed pull and no spring back,
    // and without a drag effect nothing goes on moving the list after the release.
    scroll->dragEffect = UIScrollPanel::DragEffect::None;
    Step();
    MoveTo(0, 0);
    Press();
    MoveTo(0, -40);
    Release();
    Frames(30);
    EXPECT_NEAR(scroll->transform()->localPosition().y, -40, 1e-3);
}

TEST_F(UIScrollTest, MomentumCarriesOnAfterRelease) {
    UIScrollPanel* scroll = MakeList();
    Step();
    MoveTo(0, 0);
    Press();
    MoveTo(0, 20);
    MoveTo(0, 40);
    Release();
    // Read after the release, so any further travel comes from momentum alone. At about 40 the
    // list is far from its end at 300, so the limits do not pull it back during these frames.
    const float released = scroll->transform()->localPosition().y;
    Frames(10);
    EXPECT_GT(scroll->transform()->localPosition().y, released + 1);
}

TEST_F(UIScrollTest, ResetPositionShowsTheTopOrTheEnd) {
    UIScrollPanel* scroll = MakeList();
    Step();
    // On y, 0 stands for the top and 1 for the end. The content is 400 high and the view 100, so
    // the whole travel is 300.
    scroll->relativePositionOnReset = {0, 1};
    scroll->ResetPosition();
    // Content spans 50 down to -350; the view's bottom edge meets the content's.
    EXPECT_NEAR(scroll->panel()->clipRange().y, -300, 1e-3);
    EXPECT_NEAR(scroll->transform()->localPosition().y, 300, 1e-3);
    scroll->relativePositionOnReset = {0, 0};
    scroll->ResetPosition();
    EXPECT_NEAR(scroll->panel()->clipRange().y, 0, 1e-3);
    EXPECT_NEAR(scroll->transform()->localPosition().y, 0, 1e-3);
}

TEST_F(UIScrollTest, VerticalScrollBarFollowsAndSteersTheList) {
    UIScrollPanel* scroll = MakeList();
    auto barObject = engine::GameObject::Create("bar");
    barObject->transform()->SetLocalPosition({300, 0, 0});
    auto bar = barObject->AddComponent<UIScrollBar>();
    bar->direction = UIScrollBar::Direction::Vertical;
    bar->background = MakeSprite(barObject->transform(), {0, 0, 0}, {10, 100, 1});
    bar->foreground = MakeSprite(barObject->transform(), {0, 0, 0}, {10, 100, 1});
    scroll->verticalScrollBar = bar;
    Step();
    // The bar's size is the visible share of the content, 100 of 400, or 0.25.
    EXPECT_NEAR(bar->barSize(), 100.0f / 400, 1e-3);
    EXPECT_NEAR(bar->value(), 0, 1e-3);
    // Control also runs the other way: moving the bar to its end scrolls the list by the full 300
    // at once, with no frame in between.
    bar->SetValue(1);
    EXPECT_NEAR(scroll->panel()->clipRange().y, -300, 1e-3);
}

TEST_F(UIScrollTest, AnchorHoldsItsSideWithTheOffset) {
    auto object = engine::GameObject::Create("anchor");
    auto anchor = object->AddComponent<UIAnchor>();
    anchor->uiCamera = camera;
    // The side can be given as a plain number; 3 lands on the middle of the top edge. The offset
    // is a fraction of the view, so -0.25 of 480 lowers the anchor by 120.
    anchor->SetSide(3);
    anchor->relativeOffset = {0, -0.25f};
    Step();
    EXPECT_NEAR(object->transform()->position().x, 0, 1e-3);
    EXPECT_NEAR(object->transform()->position().y, 240 - 120, 1e-3);
    anchor->side = UIAnchor::Side::BottomLeft;
    anchor->relativeOffset = {};
    // Another frame lets the anchor apply the new side and the cleared offset.
    Step();
    EXPECT_NEAR(object->transform()->position().x, -400, 1e-3);
    EXPECT_NEAR(object->transform()->position().y, -240, 1e-3);
}

TEST_F(UIScrollTest, CheckboxTogglesAndRadioGroupsKeepOne) {
    auto parent = engine::GameObject::Create("options");
    std::vector<UICheckbox*> boxes;
    for (int i = 0; i < 3; ++i) {
        auto g = engine::GameObject::Create("option");
        g->transform()->SetParent(parent->transform(), false);
        g->transform()->SetLocalPosition({-200.0f + 200 * i, 0, 0});
        g->AddComponent<engine::BoxCollider>()->SetSize({50, 50, 0});
        auto box = g->AddComponent<UICheckbox>();
        box->startsChecked = i == 0;
        // Boxes sharing a group number under one parent exclude each other, so checking the third
        // unchecks the first and hides its mark through alpha.
        box->radioGroup = 1;
        box->checkSprite = MakeSprite(g->transform(), {0, 0, 0}, {20, 20, 1});
        boxes.push_back(box.get());
    }
    Step();
    EXPECT_TRUE(boxes[0]->isChecked());
    Click(200, 0);
    EXPECT_TRUE(boxes[2]->isChecked());
    EXPECT_FALSE(boxes[0]->isChecked());
    EXPECT_EQ(boxes[0]->checkSprite->alpha(), 0);
    Click(200, 0);
    EXPECT_TRUE(boxes[2]->isChecked()) << "a radio group keeps one checked";

    auto single = engine::GameObject::Create("single")->AddComponent<UICheckbox>();
    std::vector<bool> seen;
    single->onStateChange = [&](bool on) { seen.push_back(on); };
    // The box is already unchecked, so this call is silent. The click then toggles it on, which is
    // the one change recorded; outside a radio group a click may switch either way.
    single->SetChecked(false);
    single->OnClick();
    EXPECT_EQ(seen, (std::vector<bool>{true})) << "only changes are announced";
}

TEST_F(UIScrollTest, DragObjectFollowsTheTouchUnlessBlocked) {
    auto g = engine::GameObject::Create("cell");
    g->AddComponent<engine::BoxCollider>()->SetSize({60, 60, 0});
    auto drag = g->AddComponent<UIDragObject>();
    MoveTo(0, 0);
    Press();
    MoveTo(40, 10);
    EXPECT_NEAR(g->transform()->localPosition().x, 40, 1e-3);
    EXPECT_NEAR(g->transform()->localPosition().y, 10, 1e-3);
    // Blocking takes effect in the middle of a drag: the pointer goes on to 60 while the object
    // stays at 40, with the press still held.
    drag->blocked = true;
    MoveTo(60, 10);
    EXPECT_NEAR(g->transform()->localPosition().x, 40, 1e-3);
    Release();
}

}  // namespace
}  // namespace uitest
