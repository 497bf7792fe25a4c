// The task panel's small components: the hint effect's frames, quick-link names, the sprite loop and
// the text row's tint.
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "tasks/TaskPanelComponents.h"
#include "tests/tasks_ui/TasksUiFixture.h"

namespace tasksui {
namespace {

// Runs three small components without their panels and checks the values they leave behind. The
// link builder is a static call fed from a table. The hint effect, sprite loop and text row sit on
// bare objects with just the fields they need, and the test's own time steps drive the two
// animated ones. Results are read back from sprite names, label text and colours, so nothing here
// looks at pixels.
TEST(QuickLinks, AButtonNameBecomesALink) {
    struct Case {
        std::string_view name;
        int32_t mode;
        std::string link;
    };
    // Name and mode together decide the link: b_bagbutton with mode 0 gives a goto, k2_x with mode
    // 1 a teleport. A name with no underscore gives an empty string, not the bare order link.
    const Case cases[] = {
        {"b_bagbutton", 0, ":order_goto_bag"},
        {"k2_x", 1, ":order_teleport_kill_2"},
        {"zz_unknown", 2, ":order"},  // a key outside the table still sends the link, without a suffix
        {"nounderscore", 0, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(QuickLinkPanel::LinkFor(c.name, c.mode), c.link) << c.name;
}

class PanelComponentsTest : public TasksUiTest {};

TEST_F(PanelComponentsTest, TheHintEffectShowsEightFramesAndGoesAtTheNinthStep) {
    auto object = engine::GameObject::Create("Hint");
    auto sprite = object->AddComponent<UISprite>();
    auto effect = object->AddComponent<HintEffect>();
    effect->Sprite = sprite;
    // Set by hand so that the false expected at the end can only come from the effect clearing it.
    WorldState::HintEffectShown = true;
    std::vector<std::string> shown;
    // At most 200 steps of 0.05 s, ten seconds in all, so an effect that never removes its object
    // fails the test instead of hanging it.
    for (int i = 0; i < 200 && object; ++i) {
        Step(0.05);
        // The step may have destroyed the object, so it is tested again before the sprite is read.
        // A name held over several steps is stored once, and empty names are dropped.
        if (object && (shown.empty() || shown.back() != sprite->spriteName()) && !sprite->spriteName().empty())
            shown.push_back(sprite->spriteName());
    }
    EXPECT_FALSE(object);
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_FALSE(WorldState::HintEffectShown);
}

TEST_F(PanelComponentsTest, TheLoopComesBackToItsFirstIndexAndTheTextRowTints) {
    auto object = engine::GameObject::Create("Loop");
    auto sprite = object->AddComponent<UISprite>();
    auto loop = object->AddComponent<SpriteLoopAnimation>();
    loop->Sprite = sprite;
    loop->Prefix = "fx";
    loop->LastIndex = 2;
    loop->Interval = 0.1f;
    std::vector<std::string> names;
    // Each pass takes 3 x 0.04 = 0.12 s, just over one interval of 0.1 s, so the name moves on by
    // one a pass. LastIndex counts as a frame: fx2 is shown before the fourth pass reads fx0
    // again.
    for (int i = 0; i < 4; ++i) {
        Frames(3, 0.04);
        names.push_back(sprite->spriteName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"fx0", "fx1", "fx2", "fx0"}));

    auto rowObject = engine::GameObject::Create("Row");
    auto row = rowObject->AddComponent<TaskPanelTextRow>();
    row->Labels.resize(3);
    // Bound by reference, so each new label lands in the row's own list before Set writes to it.
    for (auto& label : row->Labels) {
        auto child = engine::GameObject::Create("L");
        child->transform()->SetParent(rowObject->transform(), false);
        label = child->AddComponent<UILabel>();
    }
    row->Set("a", "b", "c", 1, TaskPanelTextRow::HighlightCode);
    EXPECT_EQ(row->Labels[2]->color(), (engine::Color{1, 0.6f, 0.1333f, 1}));
    EXPECT_EQ(row->Labels[1]->text(), "b");
}

}  // namespace
}  // namespace tasksui
