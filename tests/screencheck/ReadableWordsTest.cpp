// Words and marks a person can read, against the demo world: the party prompt's sentence names who
// asks (or says "a player" when the server names nobody, never two spaces in a row); the timed action
// window's clock says what it waits for; the mount's number picture has its word; the Arena entry's
// countdown reads on its bar in every colour of its cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "tests/screencheck/MapScreenFixture.h"
#include "tests/screencheck/ScreenCheck.h"
#include "ui/MainUiManager.h"
#include "ui/WindowTable.h"
#include "windows/activity/ActivityCountdown.h"
#include "windows/activity/ActivityWindow.h"
#include "windows/party/PartyPrompts.h"
#include "windows/party/TimedActionWindow.h"

namespace screencheck {
namespace {

using ReadableWords = MapScreenTest;

// The party prompt as the server's join request opens it: the sentence carries the asker's name, and
// a request that names nobody reads as one from "a player"; no two spaces run together.
TEST_F(ReadableWords, ThePartyPromptNamesWhoAsks) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    engine::PlayerPrefs::SetInt(std::string(MainUiManager::PromptModePrefKey), 1);
    struct Case {
        const char* name;
        std::string reads;
    };
    const Case cases[] = {
        {"Brina", "Party: Brina asks to join your party. Accept?"},
        {"", "Party: a player asks to join your party. Accept?"},
        {"   ", "Party: a player asks to join your party. Accept?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("name \"") + c.name + "\"");
        auto table = std::make_shared<KeyedTable>();
        table->Set(ValuePromptPanel::NameKey, Value::Text(c.name));
        table->Set(ValuePromptPanel::ValueKey, Value::Int32(3));
        m.EnqueueMessage(std::make_shared<MessageEnvelope>(0x0103, EnvelopeData(Value::Table(table))));
        std::string words;
        ASSERT_TRUE(RunUntil([&] {
            auto prompt = m.WindowObject(window_ids::ValuePrompt);
            words = prompt ? DrawnTexts(*prompt) : "";
            return words.find("Accept?") != std::string::npos;
        })) << "the prompt:\n" << words;
        LiveFrames(5);
        Shoot(fs::path(CELLREALM_GALLERY_DIR) / (std::string("ValuePromptPanel_") + (*c.name && *c.name != ' ' ? c.name : "unnamed") + ".png"));
        EXPECT_NE(words.find(c.reads), std::string::npos) << words;
        EXPECT_EQ(words.find("  "), std::string::npos) << "two spaces run together: " << words;
        m.OnMessage(ValuePromptPanel::RemoveKind, EnvelopeData(), -1);
        ASSERT_TRUE(RunUntil([&] { return !m.WindowExists(window_ids::ValuePrompt); })) << "the prompt goes";
    }
}

// The timed action window as other windows open it (local event 0x1700): the clock carries a caption
// just under it saying what is under way while the time counts down; once the time is over the ready
// mark speaks for itself.
TEST_F(ReadableWords, TheTimedActionsClockSaysWhatItWaitsFor) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    const int64_t asked = m.LastServerTime;
    m.OnMessage(0x1700, EnvelopeData(), -1);
    ASSERT_TRUE(RunUntil([&] { return m.WindowExists(47) && m.WindowObject(47)->GetComponent<MountActionPanel>(); })) << "the window";
    auto window = m.WindowObject(47);
    auto panel = window->GetComponent<MountActionPanel>();
    // The server's answer to the window's question first, so it does not overwrite the cases' times.
    ASSERT_TRUE(RunUntil([&] { return m.LastServerTime != asked; })) << "the answer for the time left";
    auto clockAt = window->transform()->Find("Clock");
    ASSERT_TRUE(clockAt);
    auto clock = clockAt->gameObject()->GetComponent<UISprite>();
    ASSERT_TRUE(clock);
    struct Case {
        int32_t seconds;
        std::string caption;  // under the clock; empty: none drawn
        std::string countdown;
    };
    const Case cases[] = {
        {90061, std::string(MountActionPanel::CountingCaption), "Time left: 1d 1h 1m "},
        {59, std::string(MountActionPanel::CountingCaption), "Time left: 5"},
        {0, "", "Ready"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s");
        panel->SetRemainingTime(c.seconds);
        ASSERT_TRUE(RunUntil([&] { return DrawnTexts(*window).find(c.countdown) != std::string::npos; })) << DrawnTexts(*window);
        Shoot(fs::path(CELLREALM_GALLERY_DIR) / ("MountActionPanel_" + std::to_string(c.seconds) + ".png"));
        const auto clockBox = DrawnBox(*UiCamera(), *clock);
        ASSERT_TRUE(clockBox) << "the clock is drawn";
        // The text right under the clock, over the middle of it.
        std::string under;
        for (auto& label : window->GetComponentsInChildren<UILabel>()) {
            const auto at = DrawnBox(*UiCamera(), *label);
            if (!at || label->text().empty()) continue;
            const float mid = (at->left + at->right) / 2;
            if (at->top >= clockBox->bottom - 2 && at->top - clockBox->bottom < 24 && std::fabs(mid - (clockBox->left + clockBox->right) / 2) < 20)
                under = label->text();
        }
        if (c.caption.empty()) {
            EXPECT_EQ(under.find("under way"), std::string::npos) << "a waiting caption once ready: " << under;
        } else {
            EXPECT_EQ(under, c.caption) << "the clock's caption; the window shows:\n" << DrawnTexts(*window);
        }
    }
    m.CloseCurrentWindow(true);
}

// The mount window's picture of the selected mount's number (a digit) is read after its word, as the
// list's rows read "Mount 2": it stood alone, a bare "2" by the mount's title picture.
TEST_F(ReadableWords, TheMountsNumberPictureReadsAfterItsWord) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    m.LoadWindow("MountWindow", m.OpenerFor(79), EnvelopeData(Value::Text("900")));
    ASSERT_TRUE(RunUntil([&] { return m.WindowExists(79) && DrawnTexts(*m.WindowObject(79)).find("40 / 100") != std::string::npos; }))
        << "the mount window with the ridden mount";
    LiveFrames(20);
    auto window = m.WindowObject(79);
    auto nameAt = window->transform()->Find("Content/Picture/Name");
    ASSERT_TRUE(nameAt);
    auto name = nameAt->gameObject()->GetComponent<UISprite>();
    ASSERT_TRUE(name);
    const auto digit = DrawnBox(*UiCamera(), *name);
    ASSERT_TRUE(digit) << "the number picture is drawn";
    const float row = (digit->top + digit->bottom) / 2;
    std::string before;
    float nearest = 1e9f;
    for (auto& label : window->GetComponentsInChildren<UILabel>()) {
        const auto at = DrawnBox(*UiCamera(), *label);
        if (!at || label->text().empty() || at->right > digit->left + 2 || at->top > row || at->bottom < row) continue;
        if (digit->left - at->right < 30 && digit->left - at->right < nearest) nearest = digit->left - at->right, before = label->text();
    }
    EXPECT_EQ(before, "Mount") << "the word before the number picture; the window shows:\n" << DrawnTexts(*window);
    m.CloseCurrentWindow(true);
    m.DestroyWindow(79, false);
}

// The Arena entry's countdown in the activities list: every colour it takes in its seven-second cycle
// stands out from the bar under it as large text must (3 to 1), read off the screen's pixels.
TEST_F(ReadableWords, TheArenaCountdownReadsOnItsBarInEveryColour) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    if (!capture || !capture->Ready()) GTEST_SKIP() << "no picture";
    MainUiManager& m = *scene.manager;
    m.OnMessage(0x1045, EnvelopeData(), -1);
    engine::Ref<ActivityWindow> activities;
    ASSERT_TRUE(RunUntil([&] {
        auto object = m.WindowObject(67);
        activities = object ? object->GetComponent<ActivityWindow>() : engine::Ref<ActivityWindow>();
        return activities && activities->Countdown;
    })) << "the activity window";
    auto countdown = activities->Countdown;
    ASSERT_TRUE(countdown->TimeLabel && countdown->ShownObject);
    auto entry = countdown->ShownObject->transform()->parent();
    ASSERT_TRUE(entry);
    ASSERT_TRUE(RunUntil([&] { return entry->gameObject()->activeInHierarchy(); })) << "the Arena entry is offered";
    auto barAt = countdown->ShownObject->transform()->Find("Bg");
    ASSERT_TRUE(barAt);
    auto bar = barAt->gameObject()->GetComponent<UISprite>();
    ASSERT_TRUE(bar);
    countdown->Setup(600, 112, activities);
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE("colour " + std::to_string(k));
        // The next half-second tick falls in second k of the count.
        countdown->Elapsed = static_cast<float>(k) + 0.1f;
        countdown->TickTimer = ActivityCountdown::TickSeconds;
        std::optional<Box> text, back;
        ASSERT_TRUE(RunUntil([&] {
            text = DrawnBox(*UiCamera(), *countdown->TimeLabel);
            back = DrawnBox(*UiCamera(), *bar);
            return text && back && countdown->TimeLabel->color() == ActivityCountdown::Colours[static_cast<size_t>(k)];
        })) << "the countdown in its colour and its bar are drawn";
        LiveFrames(2);
        Shoot(fs::path(CELLREALM_GALLERY_DIR) / ("ActivityWindow_countdown_" + std::to_string(k) + ".png"));
        const std::vector<render::Color32> pixels = capture->Read();
        ASSERT_EQ(pixels.size(), 800u * 480u);
        // The bar where no letter lies: a few pixels in from its left edge, at the text's middle row.
        const int x = static_cast<int>(back->left) + 4, y = static_cast<int>((text->top + text->bottom) / 2);
        ASSERT_TRUE(x >= 0 && x < 800 && y >= 0 && y < 480 && x + 2 < text->left);
        const render::Color32 under = pixels[static_cast<size_t>(479 - y) * 800 + static_cast<size_t>(x)];
        const engine::Color ink = countdown->TimeLabel->color();
        const double ratio = Contrast(Luminance(ink.r, ink.g, ink.b), Luminance(under.r / 255.0, under.g / 255.0, under.b / 255.0));
        EXPECT_GE(ratio, 3.0) << "ink (" << ink.r * 255 << ", " << ink.g * 255 << ", " << ink.b * 255 << ") on the bar's ("
                              << int(under.r) << ", " << int(under.g) << ", " << int(under.b) << ")";
    }
    m.CloseCurrentWindow(true);
}

}  // namespace
}  // namespace screencheck
