// Copies of a window's templates placed in a list draw at the template's size, whether the picture
// sits on the template's own object or on a child of it.
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "tests/ui/UiFixture.h"
#include "windows/widgets/Templates.h"

namespace littlemaptest {
namespace {

class TemplatesTest : public uitest::UiTest {
protected:
    TemplatesTest() {
        window = engine::GameObject::Create("Window");
        window->AddComponent<UIPanel>();
        folder = engine::GameObject::Create("Templates");
        folder->transform()->SetParent(window->transform(), false);
        folder->SetActive(false);
        list = engine::GameObject::Create("List");
        list->transform()->SetParent(window->transform(), false);
    }
    // A 200 x 4 line: on the template's own object, or on a child of it.
    engine::Ref<engine::GameObject> Template(bool onRoot) {
        auto made = engine::GameObject::Create("Divider");
        made->transform()->SetParent(folder->transform(), false);
        auto holder = made;
        if (!onRoot) {
            holder = engine::GameObject::Create("Line");
            holder->transform()->SetParent(made->transform(), false);
        }
        auto sprite = holder->AddComponent<UISprite>();
        sprite->SetAtlas(Atlas());
        sprite->SetSpriteName("plain");
        holder->transform()->SetLocalScale({200, 4, 1});
        return made;
    }
    engine::Ref<engine::GameObject> window, folder, list;
};

TEST_F(TemplatesTest, APlacedCopyDrawsAtItsTemplatesSize) {
    for (bool onRoot : {true, false}) {
        auto copy = templates::Place(Template(onRoot), list->transform(), {0, -50, 0});
        ASSERT_TRUE(copy);
        Step();
        ASSERT_EQ(Frame().draws.size(), 1u) << (onRoot ? "on the root" : "on a child");
        const auto& drawn = Frame().draws[0].screenRect;
        EXPECT_NEAR(drawn.width, 200, 0.5) << (onRoot ? "on the root" : "on a child");
        EXPECT_NEAR(drawn.height, 4, 0.5) << (onRoot ? "on the root" : "on a child");
        EXPECT_NEAR(drawn.y + drawn.height / 2, 240 - 50, 0.5) << "where it was placed";
        engine::Object::DestroyImmediate(copy);
    }
}

TEST_F(TemplatesTest, AGivenScaleStillSetsTheCopysScale) {
    auto copy = templates::Place(Template(false), list->transform(), {0, 0, 0}, {0.5f, 0.5f, 1});
    ASSERT_TRUE(copy);
    Step();
    ASSERT_EQ(Frame().draws.size(), 1u);
    EXPECT_NEAR(Frame().draws[0].screenRect.width, 100, 0.5);
}

}  // namespace
}  // namespace littlemaptest
