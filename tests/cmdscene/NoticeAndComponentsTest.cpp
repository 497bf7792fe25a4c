// The server notice panel as the interface manager creates and refills it (queue kind 0x8007), and the
// small components of window prefabs: scroll bar presets, the command window buttons, the label relay.
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UISprite.h"
#include "tests/cmdscene/CmdSceneFixture.h"
#include "ui/WindowTable.h"
#include "windows/cmdscene/CommandWindowButtons.h"
#include "windows/cmdscene/LabelPairRelay.h"
#include "windows/cmdscene/ScrollBarPresets.h"
#include "windows/cmdscene/SplitLabelPanel.h"

namespace cmdscenetest {
namespace {

class NoticeTest : public CmdSceneTest {
protected:
    // The panel is refilled while its window stays open, so a pointer from an earlier call still
    // shows later notices. The window owns the panel, so the pointer must not be used once an
    // empty notice has removed it. The result is null when no window came up.
    SplitLabelPanel* Notice(const std::string& text) {
        session->SetServerNoticeText(text);
        Queue(0x8007);
        Step();
        OpenWithin(window_ids::SplitLabel, 20);
        auto window = manager->WindowObject(window_ids::SplitLabel);
        return window ? window->GetComponent<SplitLabelPanel>().get() : nullptr;
    }
    // Hidden rows are skipped, so the size of the result is the number of visible rows. The row
    // number is part of the key label's own text, hence entries such as "1. Start=22:00".
    static std::vector<std::string> Rows(const SplitLabelPanel& panel) {
        std::vector<std::string> rows;
        for (size_t j = 0; j < SplitLabelPanel::RowCount; ++j)
            if (panel.KeyLabels[j]->gameObject()->activeSelf()) rows.push_back(panel.KeyLabels[j]->text() + "=" + panel.ValueLabels[j]->text());
        return rows;
    }
};

// The notices run in sequence on one panel, and several steps check what the previous notice left
// behind, so their order matters. With an odd count n of at least 3 the panel shows (n - 3) / 2
// rows.
TEST_F(NoticeTest, TheFirstFieldSaysHowManyRowsFollowTheThreeTexts) {
    auto* panel = Notice("11_Maintenance_Tonight_Be ready_Start_22:00_End_23:00_Reward_Gems_Where_All");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->TextLabels[0]->text(), "Maintenance");
    EXPECT_EQ(Rows(*panel), (std::vector<std::string>{"1. Start=22:00", "2. End=23:00", "3. Reward=Gems", "4. Where=All"}));
    EXPECT_TRUE(panel->ExtraObject->activeSelf()) << "four rows show the extra part, also on the first notice";
    EXPECT_TRUE(panel->ExtraSwitch->enabled());

    // (5 - 3) / 2 gives one row, so the three rows left from the notice before must be hidden and
    // the extra part must go off again.
    Notice("5_A_B_C_Key_Value");
    EXPECT_EQ(Rows(*panel), (std::vector<std::string>{"1. Key=Value"}));
    EXPECT_FALSE(panel->ExtraObject->activeSelf());
    EXPECT_FALSE(panel->ExtraSwitch->enabled());

    // 4 leaves one field after the three texts, which is no whole pair. The row from the previous
    // notice stays, although x and y are there to be read.
    Notice("4_D_E_F_x_y");
    EXPECT_EQ(panel->TextLabels[2]->text(), "F") << "an even count changes the texts only";
    EXPECT_EQ(Rows(*panel), (std::vector<std::string>{"1. Key=Value"}));

    // (3 - 3) / 2 is zero rows: unlike an even count, this one does clear the list.
    Notice("3_G_H_I");
    EXPECT_EQ(panel->TextLabels[1]->text(), "H");
    EXPECT_TRUE(Rows(*panel).empty());
    EXPECT_FALSE(panel->ExtraObject->activeSelf());

    // The count decides and not the text: 13 asks for (13 - 3) / 2 = 5 rows while only two pairs
    // are given, so rows three to five have an empty key and value.
    Notice("13_a_b_c_k1_v1_k2_v2");
    EXPECT_EQ(Rows(*panel).size(), 5u) << "13 shows five rows";
    EXPECT_EQ(Rows(*panel)[4], "5. =") << "fields the text lacks read as empty";

    Notice("x_J_K_L");
    EXPECT_EQ(panel->TextLabels[0]->text(), "J") << "a count that does not parse changes the texts only";
    EXPECT_EQ(Rows(*panel).size(), 5u);

    // The helper is not used here because it waits for the window to open. Two steps pass before
    // the check, so the closing has time to take effect.
    session->SetServerNoticeText("");
    Queue(0x8007);
    Step();
    Step();
    EXPECT_FALSE(manager->WindowExists(window_ids::SplitLabel)) << "an empty notice removes the panel";
}

class ComponentsTest : public CmdSceneTest {};

TEST_F(ComponentsTest, ScrollBarPresetsFixTheirBarAndThumb) {
    struct Case {
        // Returning the common base type lets four different component types share one function
        // signature and one loop.
        std::function<engine::Ref<ScrollThumb>(engine::GameObject&)> add;
        float size;
        engine::Vector3 thumb;
    };
    const Case cases[] = {
        {[](engine::GameObject& o) { return engine::Ref<ScrollThumb>(o.AddComponent<ScrollBarPresetD>().get()); }, 0.1032f, {5, 53, 1}},
        {[](engine::GameObject& o) { return engine::Ref<ScrollThumb>(o.AddComponent<ScrollBarPresetE>().get()); }, 0.1402f, {60, 60, 1}},
        {[](engine::GameObject& o) { return engine::Ref<ScrollThumb>(o.AddComponent<ScrollBarPresetF>().get()); }, 0.1068f, {5, 53, 1}},
        {[](engine::GameObject& o) { return engine::Ref<ScrollThumb>(o.AddComponent<ScrollBarPresetG>().get()); }, 0.244f, {5, 20, 1}},
    };
    for (const Case& c : cases) {
        auto object = engine::GameObject::Create("Bar");
        auto bar = object->AddComponent<UIScrollBar>();
        auto thumb = engine::GameObject::Create("Thumb")->AddComponent<UISprite>();
        auto back = engine::GameObject::Create("Back")->AddComponent<UISprite>();
        bar->foreground = engine::Ref<UIWidget>(thumb.get());
        bar->background = engine::Ref<UIWidget>(back.get());
        // The background starts at a height of 300, so the change to 82 made by G can be told from
        // the starting value.
        back->transform()->SetLocalScale({5, 300, 1});
        c.add(*object);
        Step();
        // The step before this lets the preset act first. Moving the bar and stepping again then
        // shows that size and thumb scale hold after a value change, and gives the reset below a
        // value other than zero to clear.
        bar->SetValue(0.5f);
        Step();
        EXPECT_FLOAT_EQ(bar->barSize(), c.size);
        EXPECT_EQ(thumb->transform()->localScale(), c.thumb);
        // Comparing floats exactly works here because the size is a copy of the same literal and
        // has not been computed.
        if (c.size == 0.244f) {
            EXPECT_EQ(back->transform()->localScale(), engine::Vector3(5, 82, 1)) << "G fixes the background too";
        }
        // The message goes to the whole object by name, so presets without such a handler simply
        // leave the value at 0.5.
        object->SendMessage("ResetScroll");
        EXPECT_FLOAT_EQ(bar->value(), c.size == 0.1032f ? 0.0f : 0.5f) << "only D resets";
    }
}

// Nothing is opened here. The test counts the posted requests, 0x3504 for the first button and
// 0x3521 for the second, and one press must post exactly one.
TEST_F(ComponentsTest, TheCommandButtonsAskForWindows62And51) {
    auto buttons = engine::GameObject::Create("Buttons")->AddComponent<CommandWindowButtons>();
    buttons->OpenFirst();
    buttons->OpenSecond();
    EXPECT_EQ(Posted(0x3504), 1);
    EXPECT_EQ(Posted(0x3521), 1);
}

// Stands in for the relay's target and writes down each call with its text, so one comparison
// checks the order and the arguments together.
class RelayReceiver : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table) {
        // The base class's messages are registered first, so the receiver keeps them beside its
        // own three. Using the relay's own name constants ties both sides together: a renamed
        // message still reaches its handler.
        MonoBehaviour::DescribeMessages(table);
        table.Add(LabelPairRelay::FirstMethod, &RelayReceiver::First);
        table.Add(LabelPairRelay::SecondMethod, &RelayReceiver::Second);
        table.Add(LabelPairRelay::TriggerMethod, &RelayReceiver::Trigger);
    }
    void First(std::string text) { calls.push_back("first:" + text); }
    void Second(std::string text) { calls.push_back("second:" + text); }
    void Trigger() { calls.push_back("trigger"); }
    std::vector<std::string> calls;
};

TEST_F(ComponentsTest, TheRelayPassesBothTextsThenTheTriggerEvenWhenALabelIsEmpty) {
    auto relay = engine::GameObject::Create("Relay")->AddComponent<LabelPairRelay>();
    relay->FirstLabel = engine::GameObject::Create("A")->AddComponent<UILabel>();
    // This label is given no text. The relay must still send an empty string for it, since a
    // skipped call would leave the receiver with two entries instead of three.
    relay->SecondLabel = engine::GameObject::Create("B")->AddComponent<UILabel>();
    relay->FirstLabel->SetText("Ruby");
    auto receiver = engine::GameObject::Create("Target")->AddComponent<RelayReceiver>();
    relay->Target = engine::Ref<engine::GameObject>(receiver->gameObject());
    relay->Relay();
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"first:Ruby", "second:", "trigger"}));
}

}  // namespace
}  // namespace cmdscenetest
