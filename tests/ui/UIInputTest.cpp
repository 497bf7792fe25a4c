/*
 * Drives one text field with clicks, typed text and key presses, and checks the field's text, what
 * its label shows and what it submits. The fixture puts the field on an object with a box
 * collider, which a click can hit, and hangs the label below it. Input given to the engine takes
 * effect in a Step, so the helpers step before a test looks.
 */
#include "platform/ui/UIInput.h"

#include "platform/engine/Physics.h"
#include "platform/ui/UILabel.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

class UIInputTest : public UiTest {
protected:
    // The closing Step runs a frame, as the first test expects the hint in the label before it
    // steps itself.
    UIInputTest() {
        auto object = engine::GameObject::Create("field");
        object->AddComponent<engine::BoxCollider>()->SetSize({200, 40, 0});
        auto labelObject = engine::GameObject::Create("text");
        labelObject->transform()->SetParent(object->transform(), false);
        label = labelObject->AddComponent<UILabel>().get();
        label->SetFont(Font());
        input = object->AddComponent<UIInput>().get();
        input->label = label;
        input->defaultText = "Type here";
        input->onSubmit = [this](const std::string& text) { submitted.push_back(text); };
        Step();
    }
    void Type(const char* text) {
        engine.input().TypeText(text);
        Step();
    }
    // Held for one frame and released in the next, so that the same key pressed twice counts
    // twice.
    void Key(int key) {
        engine.input().PressKey(key);
        Step();
        engine.input().ReleaseKey(key);
        Step();
    }

    UILabel* label = nullptr;
    UIInput* input = nullptr;
    std::vector<std::string> submitted;
};

TEST_F(UIInputTest, ClickFocusesThenTypingShowsInTheLabelAndReturnSubmits) {
    EXPECT_EQ(label->text(), "Type here");
    Type("ignored");
    EXPECT_EQ(input->text(), "");
    Click(0, 0);
    EXPECT_TRUE(input->selected());
    Type("héllo");
    EXPECT_EQ(input->text(), "héllo");
    EXPECT_EQ(label->text(), "héllo|");
    Key(8);
    EXPECT_EQ(input->text(), "héll");
    Key(13);
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_EQ(submitted[0], "héll");
    // Clicking elsewhere takes the focus away.
    Click(300, 200);
    EXPECT_FALSE(input->selected());
    EXPECT_EQ(label->text(), "héll");
}

// A password field shows its hint as it stands while empty and idle; only typed text is masked, and
// the caret stays a caret.
TEST_F(UIInputTest, APasswordFieldMasksOnlyTypedText) {
    label->SetPassword(true);
    input->SetText("");
    EXPECT_EQ(label->shownText(), "Type here");
    Click(0, 0);
    Type("sé");
    EXPECT_EQ(input->text(), "sé");
    EXPECT_EQ(label->shownText(), "**|");
    Click(300, 200);
    EXPECT_EQ(label->shownText(), "**");
    input->SetText("");
    EXPECT_EQ(label->shownText(), "Type here");
}

TEST_F(UIInputTest, CharacterLimitCountsCharacters) {
    input->maxChars = 3;
    input->SetSelected(true);
    Type("ab");
    // After "ab" there is room for one more character: 汉 fits, 字 and x are dropped. Counted in
    // bytes, 汉 alone would take three.
    Type("汉字x");
    EXPECT_EQ(input->text(), "ab汉");
    input->SetText("abcdef");
    EXPECT_EQ(input->text(), "abc");
}

TEST_F(UIInputTest, BackspaceRemovesAWholeCharacter) {
    input->SetSelected(true);
    Type("a汉");
    Key(8);
    EXPECT_EQ(input->text(), "a");
    Key(8);
    // This press finds the field empty and must leave it so.
    Key(8);
    EXPECT_EQ(input->text(), "");
}

}  // namespace
}  // namespace uitest
