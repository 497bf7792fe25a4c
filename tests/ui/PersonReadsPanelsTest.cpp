// What the person's eyes read of panels inside panels agrees with what the renderer draws: a widget
// draws through its nearest panel, whatever the panels above that one are faded to, so a child panel's
// words show while their parent panel is faded, and the parent's own words do not (the person driver
// took every enclosing panel's alpha and missed the child's words).
#include <string>

#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "tests/support/e2e/PersonDriver.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

class PersonReadsPanelsTest : public UiTest {
protected:
    static void MakeLabel(engine::Transform* parent, const char* text, float y) {
        auto object = engine::GameObject::Create(text);
        object->transform()->SetParent(parent, false);
        object->transform()->SetLocalPosition({0, y, 0});
        auto label = object->AddComponent<UILabel>();
        label->SetFont(Font());
        label->SetText(text);
    }
};

TEST_F(PersonReadsPanelsTest, AChildPanelsWordsShowWhileItsParentIsFaded) {
    auto outer = engine::GameObject::Create("Outer");
    auto faded = outer->AddComponent<UIPanel>();
    faded->SetAlpha(0);
    MakeLabel(outer->transform(), "Faded", 100);
    auto inner = engine::GameObject::Create("Inner");
    inner->transform()->SetParent(outer->transform(), false);
    inner->AddComponent<UIPanel>()->SetDepth(1);
    MakeLabel(inner->transform(), "Shown", -100);
    e2e::PersonDriver person(engine, [this] { Step(); });
    person.Frames(1);
    // The renderer: the child's words drawn below the middle of the screen, nothing of the parent's above.
    int below = 0, above = 0;
    for (const auto& d : Frame().draws) {
        if (d.color.a <= 0.01f) continue;
        const float y = d.rect.y + d.rect.height / 2;
        (y < 240 ? below : above) += 1;
    }
    ASSERT_GT(below, 0) << "the child panel's words are drawn";
    ASSERT_EQ(above, 0) << "the faded panel's words are not";
    EXPECT_TRUE(person.Shows("Shown")) << person.ScreenDump();
    EXPECT_FALSE(person.Shows("Faded")) << person.ScreenDump();
}

}  // namespace
}  // namespace uitest
