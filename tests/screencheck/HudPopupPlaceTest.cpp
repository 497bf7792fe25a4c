// The effect text's bar over the map screen: it stands clear of the heads-up display's top row, so
// that its More and Status buttons stay in sight and take their presses while the bar shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/UILabel.h"
#include "tests/screencheck/MapScreenFixture.h"
#include "ui/MainUiManager.h"

namespace {


using screencheck::DrawnWidget;

bool BoxesMeet(const screencheck::Box& a, const screencheck::Box& b) { return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom; }

class HudPopupPlaceTest : public screencheck::MapScreenTest {
protected:
    // The drawn box of the widget whose path ends with `tail`.
    static std::optional<screencheck::Box> BoxOf(const std::vector<DrawnWidget>& all, const std::string& tail) {
        for (const DrawnWidget& d : all)
            if (d.path.ends_with(tail)) return d.box;
        return std::nullopt;
    }
};

TEST_F(HudPopupPlaceTest, TheEffectTextsBarLeavesTheMoreAndStatusButtonsInSightAndPressable) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    // The status button comes with the hero's statuses.
    ASSERT_TRUE(RunUntil([&] {
        for (const DrawnWidget& d : AllDrawn())
            if (d.path.find("/StatusIconBar(Clone)/Button") != std::string::npos) return true;
        return false;
    })) << "the status button";
    // Four lines of text on the bar.
    const std::string words = "The lanterns of the old harbour are lit again tonight, and the fishing boats come home before dark.";
    m.OnMessage(0x1302, Value::Text(words));
    engine::Ref<UILabel> text;
    ASSERT_TRUE(RunUntil([&] {
        auto window = m.WindowObject(26);
        if (!window) return false;
        for (auto& label : window->GetComponentsInChildren<UILabel>())
            if (label->text() == words && screencheck::DrawnBox(*UiCamera(), *label)) text = label;
        return static_cast<bool>(text);
    })) << "the effect text's bar";
    LiveFrames(3);
    Screenshot("hud_popup_effect_bar");
    const auto all = AllDrawn();
    const auto bar = BoxOf(all, "/EffectPrefabPopup(Clone)/Frame/Middle");
    ASSERT_TRUE(bar);
    const auto drawnWords = screencheck::DrawnBox(*UiCamera(), *text);
    ASSERT_TRUE(drawnWords);
    EXPECT_TRUE(screencheck::Inside(*drawnWords, *bar, 2)) << "the words " << drawnWords->Text() << " on the bar " << bar->Text();
    for (const std::string button : {"/TargetActionPanel/Root/Side/Overlay/Back", "/StatusIconBar(Clone)/Button"}) {
        std::optional<screencheck::Box> at;
        for (const DrawnWidget& d : all)
            if (d.path.find(button) != std::string::npos) at = at ? *at : d.box;
        ASSERT_TRUE(at) << button;
        EXPECT_FALSE(BoxesMeet(*bar, *at)) << "the bar " << bar->Text() << " over " << button << " " << at->Text();
        const float x = (at->left + at->right) / 2, y = (at->top + at->bottom) / 2;
        EXPECT_EQ(TopAt(all, x, y).find("EffectPrefabPopup"), std::string::npos) << button << " under " << TopAt(all, x, y);
    }
    // The status button takes its press: its list opens.
    for (const DrawnWidget& d : all)
        if (d.path.find("/StatusIconBar(Clone)/Button") != std::string::npos) {
            PressAt({(d.box.left + d.box.right) / 2, 480 - (d.box.top + d.box.bottom) / 2});
            break;
        }
    EXPECT_TRUE(RunUntil([&] {
        for (const DrawnWidget& d : AllDrawn())
            if (d.path.find("/StatusIconBar(Clone)/List") != std::string::npos) return true;
        return false;
    })) << "the status list opens";
}

}  // namespace
