// Words and colours a person can trust, against the demo world: the forge's draw tab reads its ranges
// low to high and its speed as one value (it showed "Speed 2 - 1"); the item preview has no fifth value
// called "Special" for a profession without a range of its own; the corner map's countdown reads on its
// bar in every colour of the cycle it shares with the activity countdown; the halls window names its
// halls, and the frame's close keeps apart from the strip of five.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/StatNames.h"
#include "tasks/HudOverlayPanel.h"
#include "tests/screencheck/MapScreenFixture.h"
#include "tests/screencheck/ScreenCheck.h"
#include "ui/MainUiManager.h"
#include "ui/SpriteFrameBuilder.h"
#include "ui/WindowFrame.h"
#include "windows/activity/ActivityCountdown.h"
#include "windows/cmdscene/CommandSceneCell.h"
#include "windows/cmdscene/CommandSceneWindow.h"
#include "windows/littlemap/LittleMap.h"
#include "windows/panels/CommandListItem.h"
#include "windows/panels/CommandListPanel.h"
#include "windows/party/ItemPreviewWindow.h"

namespace screencheck {
namespace trusted_words {
namespace {

class TrustedWords : public MapScreenTest {
protected:
    // The drawn text of the label at path under root; empty when it is not drawn.
    std::string DrawnAt(engine::GameObject& root, const std::string& path) {
        auto found = root.transform()->Find(path);
        auto label = found ? found->gameObject()->GetComponent<UILabel>() : engine::Ref<UILabel>();
        return label && DrawnBox(*UiCamera(), *label) ? label->text() : std::string();
    }
};

// The forge's draw tab (the improvement window's Commands tab, pressed as a person does) shows the
// chosen goods' four ranges low to high, and its speed and slowness as the goods' tip does: one value,
// under Speed or, when the slowness is the greater, under Slowness. The demo world's Ruby read
// "Speed 2 - 1"; a goods whose range came reversed read "9 - 2".
TEST_F(TrustedWords, TheForgesDrawTabReadsRangesLowToHighAndSpeedAsOneValue) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(OpenTheImprovementTab("Commands"));
    engine::Ref<CommandListPanel> draw;
    ASSERT_TRUE(RunUntil([&] {
        auto panels = engine::GameObject::FindObjectsOfType<CommandListPanel>();
        draw = panels.empty() ? engine::Ref<CommandListPanel>() : panels[0];
        return draw && draw->EntryNameLabel && draw->EntryNameLabel->text() == "Ruby draw" && draw->StatLabels.size() == 5u &&
               draw->StatLabels[0] && draw->StatLabels[0]->text() != "0 - 0";
    })) << "the draw tab with the Ruby's values";
    LiveFrames(10);
    Shoot(fs::path(CELLREALM_GALLERY_DIR) / "CommandListPanel_values.png");
    engine::GameObject& detail = *draw->transform()->Find("Detail")->gameObject();
    // Every value pair drawn reads low to high.
    const auto pairsInOrder = [&] {
        static const std::regex pair("(-?[0-9]+) - (-?[0-9]+)");
        std::string wrong;
        for (auto& label : detail.GetComponentsInChildren<UILabel>()) {
            std::smatch found;
            const std::string text = label->text();
            if (DrawnBox(*UiCamera(), *label) && std::regex_search(text, found, pair) && std::stoi(found[1]) > std::stoi(found[2]))
                wrong += text + "\n";
        }
        return wrong;
    };
    EXPECT_EQ(pairsInOrder(), "") << "a range drawn high to low; the tab shows:\n" << DrawnTexts(detail);
    // The Ruby's speed 2 and slowness 1.
    EXPECT_EQ(DrawnAt(detail, "StatName4"), stat_names::Speed) << DrawnTexts(detail);
    EXPECT_EQ(DrawnAt(detail, "Stat4"), "1") << DrawnTexts(detail);

    // The Ruby's definition as the server might send it again: (template integer, value) set over the
    // demo world's, and the rows that then read.
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> integers;
        std::string row, caption, value;
    };
    const Case cases[] = {
        {"a reversed defence range", {{16, 9}, {17, 2}}, "1", std::string(stat_names::Defence), "2 - 9"},
        {"more slowness than speed", {{22, 1}, {23, 3}}, "4", std::string(stat_names::Slowness), "2"},
        {"no speed at all", {{22, 0}, {23, 0}}, "4", std::string(stat_names::Speed), "0"},
    };
    auto session = GameGlobals::Session.Get();
    ASSERT_TRUE(session);
    auto table = session->GetGoodsTemplates();
    ASSERT_TRUE(table);
    engine::Ref<CommandListItem> ruby;
    for (auto& item : draw->gameObject()->GetComponentsInChildren<CommandListItem>())
        if (item->DefinitionName == "Ruby") ruby = item;
    ASSERT_TRUE(ruby);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            std::lock_guard lock(table->Monitor());
            for (const auto& [id, goods] : *table)
                if (goods && goods->Name.Get() == "Ruby")
                    for (const auto& [number, value] : c.integers) goods->Integer(number)->Set(value);
        }
        // The definition arrives: the entry reads it again and the shown values refresh.
        ruby->LoadDefinition();
        ASSERT_TRUE(RunUntil([&] { return DrawnAt(detail, "Stat" + c.row) == c.value; })) << DrawnTexts(detail);
        EXPECT_EQ(DrawnAt(detail, "StatName" + c.row), c.caption) << DrawnTexts(detail);
        EXPECT_EQ(pairsInOrder(), "") << DrawnTexts(detail);
    }
    CloseWindow(6);
}

// The forge's pool entry, whose draw is a surprise, wears its mark: a question mark on a gold disc in
// its corner, turning with it (a bare green square stood there, the claim button's face).
TEST_F(TrustedWords, TheForgesPoolEntryWearsAQuestionMark) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(OpenTheImprovementTab("Commands"));
    engine::Ref<CommandListItem> pool;
    std::optional<Box> mark;
    ASSERT_TRUE(RunUntil([&] {
        for (auto& item : engine::GameObject::FindObjectsOfType<CommandListItem>())
            if (item && item->Sprite && item->Sprite->spriteName() == CommandListPanel::SpecialSprite && item->SpecialMark &&
                item->SpecialMark->activeInHierarchy())
                pool = item;
        auto widget = pool ? pool->SpecialMark->GetComponent<UIWidget>() : engine::Ref<UIWidget>();
        mark = widget ? DrawnBox(*UiCamera(), *widget) : std::nullopt;
        return mark && !mark->empty();
    })) << "the pool entry with its mark";
    LiveFrames(5);
    ASSERT_TRUE(capture && capture->Ready());
    const std::vector<render::Color32> pixels = capture->Read();
    ASSERT_EQ(pixels.size(), 800u * 480u);
    int gold = 0, dark = 0, green = 0, all = 0;
    for (int y = static_cast<int>(mark->top) + 1; y < static_cast<int>(mark->bottom) - 1; ++y)
        for (int x = static_cast<int>(mark->left) + 1; x < static_cast<int>(mark->right) - 1; ++x) {
            if (x < 0 || y < 0 || x >= 800 || y >= 480) continue;
            const render::Color32 c = pixels[static_cast<size_t>((479 - y) * 800 + x)];
            ++all;
            gold += c.r > 180 && c.g > 120 && c.b < 130 ? 1 : 0;
            dark += c.r + c.g + c.b < 240 && c.r >= c.b ? 1 : 0;
            green += c.g > c.r + 40 && c.g > c.b + 20 ? 1 : 0;
        }
    Shoot(fs::path(CELLREALM_GALLERY_DIR) / "CommandListPanel_pool.png");
    EXPECT_GT(gold, all / 4) << "the gold disc, at " << mark->Text();
    EXPECT_GT(dark, all / 20) << "the question mark on it";
    EXPECT_LT(green, all / 20) << "a green square";
}

// The item preview's fifth value and choice go by the range of the hero's profession; a profession
// that has none shows no fifth value or choice, where both read "Special".
TEST_F(TrustedWords, TheItemPreviewsFifthValueNamesTheProfessionsRangeOrIsNotShown) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    auto player = session_view::Player();
    ASSERT_TRUE(player);
    const int32_t own = static_cast<int32_t>(player->PlayerClassCode);
    struct Case {
        int32_t profession;
        std::string fifth;  // the fifth value's caption and choice; empty: neither is drawn
    };
    const Case cases[] = {
        {100, std::string(stat_names::ProfessionRanges[0])},
        {101, std::string(stat_names::ProfessionRanges[1])},
        {102, std::string(stat_names::ProfessionRanges[2])},
        {103, ""},
        {0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("profession " + std::to_string(c.profession));
        player->PlayerClassCode = c.profession;
        m.OnMessage(0x0E00, EnvelopeData(), -1);
        engine::Ref<ItemPreviewWindow> preview;
        ASSERT_TRUE(RunUntil([&] {
            auto object = m.WindowObject(7);
            preview = object ? object->GetComponent<ItemPreviewWindow>() : engine::Ref<ItemPreviewWindow>();
            return preview && preview->viewMode == 1 && DrawnAt(*preview->gameObject(), "Content/Attribute/Value4/Caption") != "";
        })) << "the item preview's values";
        LiveFrames(5);
        engine::GameObject& window = *preview->gameObject();
        Shoot(fs::path(CELLREALM_GALLERY_DIR) / ("ItemPreviewWindow_profession_" + std::to_string(c.profession) + ".png"));
        const std::string shown = DrawnTexts(window);
        EXPECT_EQ(shown.find("Special"), std::string::npos) << shown;
        EXPECT_EQ(DrawnAt(window, "Content/Attribute/Value5/Caption"), c.fifth) << shown;
        EXPECT_EQ(DrawnAt(window, "Content/Attribute/Choice7/Label"), c.fifth) << shown;
        // No value drawn without its caption: the fifth value goes with its name.
        EXPECT_EQ(DrawnAt(window, "Content/Attribute/Value5/Label").empty(), c.fifth.empty()) << shown;
        CloseWindow(7);
    }
    player->PlayerClassCode = own;
}

// The corner map's second countdown (the demo world's ten minutes) reads on its bar in every colour of
// its cycle (3 to 1, as large text must), read off the screen's pixels; the activity entry's countdown
// cycles through the very same colours. The corner map kept a deep blue (12, 0, 255) that did not.
TEST_F(TrustedWords, TheCornerMapsCountdownReadsOnItsBarInEveryColourOfTheSharedCycle) {
    EXPECT_EQ(&ActivityCountdown::Colours, &CornerMapShared::CountdownColours) << "one table of colours for both countdowns";
    EnterTheMap();
    if (HasFatalFailure()) return;
    if (!capture || !capture->Ready()) GTEST_SKIP() << "no picture";
    const engine::Ref<LittleMap> corner = CornerCountdown();
    ASSERT_TRUE(corner) << "the corner map's second countdown";
    auto barAt = corner->CountdownBadgeB->transform()->Find("Bg");
    ASSERT_TRUE(barAt);
    auto bar = barAt->gameObject()->GetComponent<UISprite>();
    ASSERT_TRUE(bar);
    std::optional<Box> text, back;
    ASSERT_TRUE(RunUntil([&] {
        text = DrawnBox(*UiCamera(), *corner->CountdownLabelB);
        back = DrawnBox(*UiCamera(), *bar);
        return text && back;
    })) << "the countdown and its bar are drawn";
    LiveFrames(2);
    Shoot(fs::path(CELLREALM_GALLERY_DIR) / "LittleMap_countdown.png");
    const std::vector<render::Color32> pixels = capture->Read();
    ASSERT_EQ(pixels.size(), 800u * 480u);
    // The bar where no letter lies: a few pixels in from its left edge, at the text's middle row.
    const int x = static_cast<int>(back->left) + 3, y = static_cast<int>((text->top + text->bottom) / 2);
    ASSERT_TRUE(x >= 0 && x < 800 && y >= 0 && y < 480 && x + 1 < text->left) << "bar " << back->Text() << ", text " << text->Text();
    const render::Color32 under = pixels[static_cast<size_t>(479 - y) * 800 + static_cast<size_t>(x)];
    const double barLight = Luminance(under.r / 255.0, under.g / 255.0, under.b / 255.0);
    // Every colour the label takes in its cycle, as it draws each second.
    for (size_t k = 0; k < CornerMapShared::CountdownColours.size(); ++k) {
        const engine::Color ink = CornerMapShared::CountdownColours[k];
        const double ratio = Contrast(Luminance(ink.r, ink.g, ink.b), barLight);
        EXPECT_GE(ratio, 3.0) << "colour " << k << ": ink (" << ink.r * 255 << ", " << ink.g * 255 << ", " << ink.b * 255
                              << ") on the bar's (" << int(under.r) << ", " << int(under.g) << ", " << int(under.b) << ")";
    }
    // The label does take its colours from that cycle.
    const engine::Color drawn = corner->CountdownLabelB->color();
    EXPECT_NE(std::find(CornerMapShared::CountdownColours.begin(), CornerMapShared::CountdownColours.end(), drawn),
              CornerMapShared::CountdownColours.end());
}

// The halls window (Activities, then "Halls", as a person opens it): each of the demo world's five halls
// shows its name, whole, over its own picture; the frame's close keeps clear of the strip's last hall.
TEST_F(TrustedWords, TheHallsWindowNamesEachHallAndItsCloseKeepsApartFromTheStrip) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    // The new-function guide of the first seconds takes presses while it runs: a person waits for it.
    ASSERT_TRUE(RunUntil([] { return !HudOverlayPanel::GuideActive; })) << "the guide";
    // The display's Activities button, pressed where it is drawn.
    engine::Ref<UISprite> button;
    for (auto& t : scene.uiRoot->GetComponentsInChildren<engine::Transform>())
        if (t->gameObject()->name() == "Activities" && t->parent() && t->parent()->gameObject()->name() == "Panel")
            if (auto bg = t->Find("Bg")) button = bg->gameObject()->GetComponent<UISprite>();
    ASSERT_TRUE(button) << "the display's Activities button";
    const auto at = DrawnBox(*UiCamera(), *button);
    ASSERT_TRUE(at) << "the Activities button is drawn";
    PressAt({(at->left + at->right) / 2, 480 - (at->top + at->bottom) / 2});
    LiveFrames(5);
    // The server's list of running activities comes a little after the press.
    std::optional<Box> entry;
    ASSERT_TRUE(RunUntil([&] {
        auto activities = m.WindowObject(67);
        if (!activities) return false;
        for (auto& label : activities->GetComponentsInChildren<UILabel>())
            if (label->text() == "Halls" && DrawnBox(*UiCamera(), *label))
                if (auto bg = label->transform()->parent()->Find("Bg"))
                    entry = DrawnBox(*UiCamera(), *bg->gameObject()->GetComponent<UISprite>());
        return entry.has_value();
    })) << "the activities' Halls entry";
    LiveFrames(10);
    // A press in the middle of the entry as drawn (the screen's y counts from the bottom).
    PressAt({(entry->left + entry->right) / 2, 480 - (entry->top + entry->bottom) / 2});
    const std::vector<std::string> names = {"North Hall", "East Hall", "South Hall", "West Hall", "High Hall"};
    engine::Ref<CommandSceneWindow> halls;
    std::vector<engine::Ref<CommandSceneCell>> strip;
    LiveFrames(5);
    Shoot(fs::path(CELLREALM_GALLERY_DIR) / "CommandSceneWindow_opening.png");
    ASSERT_TRUE(RunUntil([&] {
        auto found = engine::GameObject::FindObjectsOfType<CommandSceneWindow>();
        halls = found.empty() ? engine::Ref<CommandSceneWindow>() : found[0];
        if (!halls || !halls->StripRoot) return false;
        strip.clear();
        for (auto& cell : halls->StripRoot->gameObject()->GetComponentsInChildren<CommandSceneCell>())
            if (cell->SetKey == CommandSceneWindow::StripKey) strip.push_back(cell);
        return strip.size() == names.size() &&
               std::all_of(strip.begin(), strip.end(), [](const auto& c) { return c->Picture && c->Picture->mainTexture(); });
    })) << "the strip of five halls with their pictures: " << strip.size() << " cells, window " << static_cast<bool>(halls);
    LiveFrames(20);
    Shoot(fs::path(CELLREALM_GALLERY_DIR) / "CommandSceneWindow_halls.png");
    std::sort(strip.begin(), strip.end(), [](const auto& a, const auto& b) { return a->Index < b->Index; });
    for (size_t i = 0; i < strip.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const auto picture = DrawnBox(*UiCamera(), *strip[i]->Picture);
        ASSERT_TRUE(picture) << "the hall's picture is drawn";
        ASSERT_TRUE(strip[i]->Caption);
        const auto name = DrawnBox(*UiCamera(), *strip[i]->Caption);
        ASSERT_TRUE(name) << "the hall's name is drawn";
        EXPECT_EQ(strip[i]->Caption->text(), names[i]);
        EXPECT_TRUE(name->left >= picture->left && name->right <= picture->right && name->top >= picture->top && name->bottom <= picture->bottom)
            << "the name " << name->Text() << " within its picture " << picture->Text();
        for (const Finding& f : CheckPiece(*UiCamera(), "CommandSceneWindow", *strip[i]->gameObject(), true))
            if (f.what.find("text") != std::string::npos) ADD_FAILURE() << f.Text();
    }
    // The frame's close and the strip's end: apart by a few pixels at least.
    ASSERT_TRUE(m.Frame && m.Frame->Builder);
    auto closeAt = m.Frame->Builder->transform()->Find("Close");
    ASSERT_TRUE(closeAt);
    auto close = closeAt->gameObject()->GetComponent<UISprite>();
    ASSERT_TRUE(close);
    const auto closeBox = DrawnBox(*UiCamera(), *close);
    ASSERT_TRUE(closeBox) << "the close is drawn";
    auto stripBgAt = halls->transform()->Find("Content/StripBg");
    ASSERT_TRUE(stripBgAt);
    std::vector<Box> stripParts = {DrawnBox(*UiCamera(), *stripBgAt->gameObject()->GetComponent<UISprite>()).value_or(Box{})};
    for (const auto& cell : strip) stripParts.push_back(DrawnBox(*UiCamera(), *cell->Picture).value_or(Box{}));
    for (const Box& part : stripParts) {
        ASSERT_FALSE(part.empty());
        const float apartX = std::max(closeBox->left - part.right, part.left - closeBox->right);
        const float apartY = std::max(closeBox->top - part.bottom, part.top - closeBox->bottom);
        EXPECT_GE(std::max(apartX, apartY), 6.0f) << "the close " << closeBox->Text() << " and the strip's " << part.Text();
    }
    CloseWindow(CommandSceneWindow::WindowId);
}

}  // namespace
}  // namespace trusted_words
}  // namespace screencheck
