// Windows as a new user meets them, read off the screen: the cover's title in sight over the start
// screens, a choice not made that still reads as one a person can make, captions and buttons that say
// what they are, and no bar that stands for nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "tests/screencheck/MapScreenFixture.h"
#include "ui/MainUiManager.h"
#include "tasks/HudOverlayPanel.h"
#include "windows/party/TimedActionWindow.h"
#include "tests/support/protocol/builders/ValueBuilders.h"
#include "tests/support/protocol/builders/WorldBuilders.h"

namespace screencheck::sweepone {
namespace {

class SweepOne : public MapScreenTest {
protected:
    // The drawn label under the root whose text is `text`, if any.
    engine::Ref<UILabel> DrawnLabel(engine::GameObject& root, const std::string& text) {
        for (auto& label : root.GetComponentsInChildren<UILabel>())
            if (label->text() == text && DrawnBox(*UiCamera(), *label)) return label;
        return {};
    }
    // The creation screen, by the road a person takes: logged in, a server picked, the role window's
    // "+ New role" pressed.
    engine::GameObject* AtTheCreationScreen() {
        MainUiManager& m = *scene.manager;
        ReachTheLoginView();
        if (HasFatalFailure()) return nullptr;
        LogIn();
        if (HasFatalFailure()) return nullptr;
        CloseTheNotices();
        PickTheServer();
        if (HasFatalFailure()) return nullptr;
        LiveFrames(30);
        CloseBoard();
        engine::Ref<UILabel> add;
        EXPECT_TRUE(RunUntil([&] { return m.WindowObject(32) && (add = DrawnLabel(*m.WindowObject(32), "+ New role")); })) << "the role window's + New role";
        if (!add) return nullptr;
        Tap(*add->gameObject());
        EXPECT_TRUE(RunUntil([&] { return m.WindowObject(33) && DrawnLabel(*m.WindowObject(33), "Create a role"); })) << "the creation screen";
        LiveFrames(30);
        CloseBoard();
        LiveFrames(10);
        return m.WindowObject(33).get();
    }
};

// The creation screen leaves the cover's "Cellrealm" title in sight above its frame, as the role
// window does (the frame's top edge cut through it), and the gender not chosen reads as a choice:
// its caption stands out from its button as text must (4.5 to 1), read off the screen's pixels (it was
// drawn in a dark grey, as if locked).
TEST_F(SweepOne, TheCreationScreenShowsTheTitleAndAGenderNotChosenReadsAsAChoice) {
    engine::GameObject* creation = AtTheCreationScreen();
    ASSERT_TRUE(creation);
    Shoot(fs::path(CELLREALM_GALLERY_DIR) / "CharacterCreatePanel_road.png");

    engine::Ref<UILabel> title;
    for (auto& label : engine::GameObject::FindObjectsOfType<UILabel>())
        if (label->text() == "Cellrealm" && label->gameObject()->activeInHierarchy() && DrawnBox(*UiCamera(), *label)) title = label;
    ASSERT_TRUE(title) << "the cover's title";
    const Box at = *DrawnBox(*UiCamera(), *title);
    const std::vector<DrawnWidget> all = AllDrawn();
    std::string titlePath;
    for (const engine::Transform* t = title->transform(); t; t = t->parent().get()) titlePath = "/" + t->gameObject()->name() + titlePath;
    for (float fx : {0.2f, 0.5f, 0.8f})
        for (float fy : {0.25f, 0.5f, 0.75f}) {
            const float x = at.left + fx * at.width(), y = at.top + fy * at.height();
            EXPECT_EQ(TopAt(all, x, y), titlePath) << "the title at (" << x << ", " << y << ") of " << at.Text();
        }

    if (!capture || !capture->Ready()) GTEST_SKIP() << "no picture";
    auto female = creation->transform()->Find("Genders/Female");
    ASSERT_TRUE(female);
    auto caption = DrawnLabel(*female->gameObject(), "Female");
    auto bg = female->Find("Bg");
    ASSERT_TRUE(caption && bg) << DrawnTexts(*creation);
    auto button = bg->gameObject()->GetComponent<UISprite>();
    ASSERT_TRUE(button);
    const auto text = DrawnBox(*UiCamera(), *caption);
    const auto back = DrawnBox(*UiCamera(), *button);
    ASSERT_TRUE(text && back);
    const std::vector<render::Color32> pixels = capture->Read();
    ASSERT_EQ(pixels.size(), 800u * 480u);
    // The button where nothing lies over it: a few pixels in from its left edge, at the caption's row.
    const int x = static_cast<int>(back->left) + 4, y = static_cast<int>((text->top + text->bottom) / 2);
    ASSERT_TRUE(x >= 0 && x < 800 && y >= 0 && y < 480);
    const render::Color32 under = pixels[static_cast<size_t>(479 - y) * 800 + static_cast<size_t>(x)];
    const engine::Color ink = caption->color();
    const double ratio = Contrast(Luminance(ink.r, ink.g, ink.b), Luminance(under.r / 255.0, under.g / 255.0, under.b / 255.0));
    EXPECT_GE(ratio, 4.5) << "\"Female\" in (" << ink.r * 255 << ", " << ink.g * 255 << ", " << ink.b * 255 << ") on its button's ("
                          << int(under.r) << ", " << int(under.g) << ", " << int(under.b) << ")";
}

// The event window's claim buttons (the window's own and each reward row's) say "Claim" on the
// claimable and the pending sprite; the claimed sprite carries its own word and no second one. They
// were bare green and grey boxes.
TEST_F(SweepOne, TheEventWindowsClaimButtonsSayClaim) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(RunUntil([] { return !HudOverlayPanel::GuideActive; })) << "the guide";
    MainUiManager& m = *scene.manager;
    constexpr int kEvents = 73;
    m.OnMessage(0x3800, EnvelopeData(), -1);
    struct Claim {
        std::string sprite;
        Box at;
    };
    auto claims = [&] {
        std::vector<Claim> out;
        auto window = m.WindowObject(kEvents);
        if (!window) return out;
        for (auto& sprite : window->GetComponentsInChildren<UISprite>())
            if (sprite->spriteName().rfind("claim_", 0) == 0)
                if (auto at = DrawnBox(*UiCamera(), *sprite)) out.push_back({sprite->spriteName(), *at});
        return out;
    };
    auto count = [&](const std::string& name) {
        const auto all = claims();
        return std::count_if(all.begin(), all.end(), [&](const Claim& c) { return c.sprite == name; });
    };
    ASSERT_TRUE(RunUntil([&] { return count("claim_on") > 0 && count("claim_off") > 0 && count("claim_done") > 0; }))
        << "the event window with a claimable, a pending and a claimed button";
    LiveFrames(10);
    Shoot(fs::path(CELLREALM_GALLERY_DIR) / "CommandTabWindow_claims.png");
    const std::vector<DrawnText> words = DrawnLabels(*UiCamera(), *m.WindowObject(kEvents));
    for (const Claim& c : claims()) {
        SCOPED_TRACE(c.sprite + " at " + c.at.Text());
        std::vector<std::string> inside;
        for (const DrawnText& w : words)
            if (Inside(w.at, c.at, 1)) inside.push_back(w.text);
        if (c.sprite == "claim_done") {
            EXPECT_TRUE(inside.empty()) << "a word over the claimed sprite's own: " << (inside.empty() ? "" : inside[0]);
        } else {
            std::string near;
            for (const DrawnText& w : words)
                if (std::abs(w.at.left - c.at.left) < 120 && std::abs(w.at.top - c.at.top) < 60) near += w.text + " at " + w.at.Text() + "\n";
            EXPECT_EQ(inside, std::vector<std::string>{"Claim"}) << "words near it:\n" << near;
        }
    }
}

// The exchange window's caption names the window and whom it is with: it read "Aldo (level 12)"
// alone, the name of no window.
TEST_F(SweepOne, TheExchangeWindowsCaptionNamesTheExchange) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    constexpr int kExchange = 64;
    game.Push(testsupport::ItemRecordMessage(0x3F38, 100).Key(7).GoodsId(2003));
    game.Push(testsupport::Message3F37(12, 0, 0, "Aldo", 500, 20, 150, 0));
    std::string caption;
    EXPECT_TRUE(RunUntil([&] {
        auto window = m.WindowObject(kExchange);
        auto title = window ? window->transform()->Find("Content/Title") : nullptr;
        auto label = title ? title->gameObject()->GetComponent<UILabel>() : engine::Ref<UILabel>();
        caption = label && DrawnBox(*UiCamera(), *label) ? label->text() : "";
        return caption.find("Aldo") != std::string::npos;
    })) << "the exchange window with Aldo";
    LiveFrames(10);
    Shoot(fs::path(CELLREALM_GALLERY_DIR) / "AvatarItemWindow_caption.png");
    EXPECT_EQ(caption, "Exchange with Aldo (level 12)");
    game.Push(testsupport::Message3F37(0, 0, 0, "", 0, 0, 0, 0));  // the exchange ends
}

// The bag's Tidy shows its cooldown bar only while it cools down after a press: a full green bar
// stood under the idle button, a value without a word.
TEST_F(SweepOne, TheBagsTidyShowsItsCooldownOnlyWhileItRuns) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    constexpr int kBag = 4;
    m.OnMessage(0x0400, EnvelopeData(), 0);
    auto drawn = [&](const std::string& path) {
        auto window = m.WindowObject(kBag);
        auto found = window ? window->transform()->Find(path) : nullptr;
        if (!found || !found->gameObject()->activeInHierarchy()) return false;
        auto widget = found->gameObject()->GetComponent<UIWidget>();
        return widget && DrawnBox(*UiCamera(), *widget).has_value();
    };
    ASSERT_TRUE(RunUntil([&] { return drawn("Content/Bottom/Tidy/Label"); })) << "the bag's Tidy";
    LiveFrames(10);
    EXPECT_FALSE(drawn("Content/Bottom/Tidy/Cooldown/Fill")) << "a bar under the idle Tidy";
    Tap(*m.WindowObject(kBag)->transform()->Find("Content/Bottom/Tidy")->gameObject());
    EXPECT_TRUE(RunUntil([&] { return drawn("Content/Bottom/Tidy/Cooldown/Fill"); })) << "the cooldown after a press";
    EXPECT_TRUE(RunUntil([&] { return !drawn("Content/Bottom/Tidy/Cooldown/Fill"); })) << "the bar stays once cooled down";
}

// The timed action's window opened as a person does, by the HUD's "Action" under its green "Ready":
// the demo world answers the window's question for the time left, so the window stops asking and
// shows the ready state the badge promised (it stayed on "Asking for the time left..." for good).
TEST_F(SweepOne, TheTimedActionWindowShowsTheAnswerToItsQuestion) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(RunUntil([] { return !HudOverlayPanel::GuideActive; })) << "the guide";
    MainUiManager& m = *scene.manager;
    constexpr int kTimedAction = 47;
    auto hudLabel = [&](const std::string& text) {
        engine::Ref<UILabel> found;
        for (auto& label : engine::GameObject::FindObjectsOfType<UILabel>())
            if (label->text() == text && label->gameObject()->activeInHierarchy() && DrawnBox(*UiCamera(), *label)) found = label;
        return found;
    };
    engine::Ref<UILabel> action;
    ASSERT_TRUE(RunUntil([&] { return hudLabel("Ready") && (action = hudLabel("Action")); })) << "the HUD's Action with its Ready";
    const int64_t asked = m.LastServerTime;
    Tap(*action->gameObject());
    std::string words;
    ASSERT_TRUE(RunUntil([&] {
        auto window = m.WindowObject(kTimedAction);
        words = window ? DrawnTexts(*window) : "";
        return window && m.LastServerTime != asked && words.find("Ready") != std::string::npos;
    })) << "the window's ready state; it shows:\n" << words;
    LiveFrames(10);
    Shoot(fs::path(CELLREALM_GALLERY_DIR) / "MountActionPanel_road.png");
    words = DrawnTexts(*m.WindowObject(kTimedAction));
    EXPECT_EQ(words.find("Asking"), std::string::npos) << words;
    EXPECT_EQ(words.find("under way"), std::string::npos) << words;
    EXPECT_EQ(words.find("Time left"), std::string::npos) << words;
    // Every word reads whole: none cut by its frame or the screen, none printed over another.
    for (const Finding& f : CheckPiece(*UiCamera(), "MountActionPanel", *m.WindowObject(kTimedAction), true)) ADD_FAILURE() << f.Text();
    for (const DrawnText& w : DrawnLabels(*UiCamera(), *m.WindowObject(kTimedAction))) EXPECT_EQ(TextFault(w.text), "") << w.text;
    m.CloseCurrentWindow(true);
}

}  // namespace
}  // namespace screencheck::sweepone
