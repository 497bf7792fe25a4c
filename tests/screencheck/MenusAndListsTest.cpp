// Menus and lists as a person reads them over the map with the demo world's data: every mark, switch,
// count and caption says what it is, and stands by what it names, inside its own box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "protocol/records/InterPlayer.h"
#include "tasks/TaskManager.h"
#include "tests/screencheck/MapScreenFixture.h"
#include "tests/screencheck/ScreenCheck.h"
#include "ui/MainUiManager.h"
#include "ui/WindowTable.h"

namespace screencheck::menuslists {
namespace {

class MenusAndLists : public MapScreenTest {
protected:
    std::string Words(engine::GameObject& window) {
        std::string all;
        for (const DrawnText& d : DrawnLabels(*UiCamera(), window)) all += d.text + " at " + d.at.Text() + "\n";
        return all;
    }
    // Waits for window `id`, opened by `open`, to show `shows`; its picture goes to the gallery.
    engine::GameObject* OpenShowing(int id, const std::function<void()>& open, const std::string& shows, const std::string& picture) {
        MainUiManager& m = *scene.manager;
        open();
        const bool shown = RunUntil([&] {
            auto object = m.WindowObject(id);
            return object && object->activeInHierarchy() && Words(*object).find(shows) != std::string::npos;
        });
        auto object = m.WindowObject(id);
        EXPECT_TRUE(shown) << "window " << id << " shows \"" << shows << "\":\n" << (object ? Words(*object) : "(not open)");
        if (!shown) return nullptr;
        LiveFrames(20);
        Shoot(fs::path(CELLREALM_GALLERY_DIR) / (std::string(Window(id).name) + "_" + picture + ".png"));
        return m.WindowObject(id).get();
    }
    std::optional<Box> At(engine::GameObject& root, const std::string& path) {
        auto found = root.transform()->Find(path);
        if (!found || !found->gameObject()->activeInHierarchy()) return std::nullopt;
        auto widget = found->gameObject()->GetComponent<UIWidget>();
        return widget ? DrawnBox(*UiCamera(), *widget) : std::nullopt;
    }
    // The text of the label at path under root (empty where there is none).
    static std::string TextAt(engine::GameObject& root, const std::string& path) {
        auto found = root.transform()->Find(path);
        auto label = found ? found->gameObject()->GetComponent<UILabel>() : nullptr;
        return label ? label->text() : std::string();
    }
    // The event window on its first tab's list, its picture in the gallery.
    engine::GameObject* OpenTheEventWindow() {
        MainUiManager& m = *scene.manager;
        return OpenShowing(
            73, [&] { m.LoadWindow(std::string(Window(73).name), m.OpenerFor(73), Value::Table(std::make_shared<KeyedTable>())); }, "Hunter", "columns");
    }
    static float MiddleY(const Box& b) { return (b.top + b.bottom) / 2; }
    static float MiddleX(const Box& b) { return (b.left + b.right) / 2; }
};

// The Elder's function menu: its switch's caption stands by the switch and names it, the switch says
// its state, and the two turning rings stand one at each side of the title as its ornament (two alike
// rings in a corner read as two buttons that do nothing).
TEST_F(MenusAndLists, TheFunctionMenusSwitchSaysWhatItSetsAndItsRingsFrameTheTitle) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    engine::GameObject* menu = OpenShowing(
        16,
        [&] {
            // The menu stays while the character the hero last talked to (the Elder, 20) stands near.
            auto tasks = m.TaskManagerObject ? m.TaskManagerObject->GetComponent<TaskManager>() : nullptr;
            ASSERT_TRUE(tasks);
            tasks->talkId = 20;
            auto table = std::make_shared<KeyedTable>();
            table->Set(PayloadKey::NoticeA, Value::Int32(3));
            table->Set(PayloadKey::NoticeB, Value::Int32(1));
            table->Set(PayloadKey::Text, Value::Text("Elder_30_Services of the village?400"));
            table->Set(PayloadKey::CharacterId, Value::UInt32(20));
            m.EnqueueMessage(std::make_shared<MessageEnvelope>(0x0D00, EnvelopeData(Value::Table(table))));
        },
        "Services of the village", "words");
    ASSERT_TRUE(menu);
    const auto pill = At(*menu, "Content/Toggle/Bg");
    const auto caption = At(*menu, "Content/Toggle/Caption");
    const auto state = At(*menu, "Content/Toggle/State");
    ASSERT_TRUE(pill && caption) << Words(*menu);
    EXPECT_NE(TextAt(*menu, "Content/Toggle/Caption"), "Auto")
        << "the caption says what the switch sets";
    EXPECT_LE(pill->left - caption->right, 12) << "the caption " << caption->Text() << " stands by its switch " << pill->Text();
    EXPECT_GE(pill->left - caption->right, 2) << "the caption " << caption->Text() << " keeps off its switch " << pill->Text();
    EXPECT_NEAR(MiddleY(*caption), MiddleY(*pill), 4) << "on the switch's line";
    ASSERT_TRUE(state) << "the switch says its state:\n" << Words(*menu);
    EXPECT_EQ(TextAt(*menu, "Content/Toggle/State"), "On")
        << "the demo world's Elder has the switch on (flag 0x400)";
    EXPECT_TRUE(Inside(*state, *pill)) << "the state word " << state->Text() << " inside the switch " << pill->Text();

    const auto title = At(*menu, "Content/Title");
    const auto ringA = At(*menu, "Content/AnimA");
    const auto ringB = At(*menu, "Content/AnimB");
    ASSERT_TRUE(title && ringA && ringB);
    EXPECT_LT(ringA->right, title->left) << "a ring at the title's left";
    EXPECT_GT(ringB->left, title->right) << "a ring at the title's right";
    EXPECT_NEAR(MiddleX(*ringA) + MiddleX(*ringB), 2 * MiddleX(*title), 4) << "the rings stand evenly about the title";
    EXPECT_NEAR(ringA->width(), ringB->width(), 1) << "a pair, not a large and a small one";
    for (const Box* ring : {&*ringA, &*ringB}) EXPECT_NEAR(MiddleY(*ring), MiddleY(*title), 6) << "on the title's line";
    // Rings A and B are two of their own, told apart on the screen: the warmth (red over blue) of each
    // ring's lit pixels (both drew the same pale blue ring).
    if (capture && capture->Ready()) {
        const std::vector<render::Color32> pixels = capture->Read();
        const auto warmth = [&](const Box& ring) {
            long sum = 0, lit = 0;
            for (int y = static_cast<int>(ring.top); y < static_cast<int>(ring.bottom); ++y)
                for (int x = static_cast<int>(ring.left); x < static_cast<int>(ring.right); ++x) {
                    if (x < 0 || y < 0 || x >= 800 || y >= 480 || pixels.size() != 800u * 480u) continue;
                    const render::Color32 c = pixels[static_cast<size_t>((479 - y) * 800 + x)];
                    if (c.r + c.g + c.b < 330) continue;
                    sum += c.r - c.b;
                    ++lit;
                }
            return lit ? sum / lit : 0;
        };
        EXPECT_GT(std::abs(warmth(*ringA) - warmth(*ringB)), 60) << "the two rings look alike";
    }
    CloseWindow(16);
}

// The ranking's class words stand inside their half of the row with a margin from its border, each read
// whole.
TEST_F(MenusAndLists, TheRankingsClassWordsStandInsideTheirHalfOfTheRow) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    const auto hero = session_view::Player();
    ASSERT_TRUE(hero);
    const int32_t level = hero->Level;
    hero->Level = 30;  // the ranking opens for a hero past level 29; the demo hero is 12
    engine::GameObject* window = OpenShowing(8, [&] { m.OnMessage(0x0800, EnvelopeData(), -1); }, "Corin", "classes");
    hero->Level = level;
    ASSERT_TRUE(window);
    auto rows = window->transform()->Find("Content/List/Rows");
    ASSERT_TRUE(rows && rows->childCount() > 0);
    int read = 0;
    for (auto& row : rows->children()) {
        const auto half = At(*row->gameObject(), "BgB");
        const auto kind = At(*row->gameObject(), "Kind");
        if (!half || !kind) continue;
        ++read;
        const std::string word = TextAt(*row->gameObject(), "Kind");
        EXPECT_GE(kind->left - half->left, 6) << word << " at " << kind->Text() << " keeps off the border of " << half->Text();
        EXPECT_GE(half->right - kind->right, 6) << word << " at " << kind->Text() << " inside " << half->Text();
    }
    EXPECT_GE(read, 5) << "the rows in sight show their classes:\n" << Words(*window);
    CloseWindow(8);
}

// The settings' buttons under the pages: each caption has a margin inside its button ("Switch account"
// filled its button to the edges).
TEST_F(MenusAndLists, TheSettingsButtonsCaptionsKeepAMargin) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    engine::GameObject* window = OpenShowing(11, [&] { m.OnMessage(0x0A00, EnvelopeData(), -1); }, "Switch account", "buttons");
    ASSERT_TRUE(window);
    auto buttons = window->transform()->Find("Content/Buttons");
    ASSERT_TRUE(buttons);
    ASSERT_EQ(buttons->childCount(), 4u);
    for (auto& button : buttons->children()) {
        const auto back = At(*button->gameObject(), "Background");
        const auto caption = At(*button->gameObject(), "Caption");
        ASSERT_TRUE(back && caption) << button->gameObject()->name();
        const std::string word = TextAt(*button->gameObject(), "Caption");
        EXPECT_GE(caption->left - back->left, 12) << word << " at " << caption->Text() << " in " << back->Text();
        EXPECT_GE(back->right - caption->right, 12) << word << " at " << caption->Text() << " in " << back->Text();
    }
    const auto body = At(*window, "Body");
    ASSERT_TRUE(body);
    for (auto& button : buttons->children())
        if (const auto back = At(*button->gameObject(), "Background")) {
            EXPECT_TRUE(Inside(*back, *body)) << back->Text() << " in " << body->Text();
        }
    CloseWindow(11);
}

// The event window: one word per tab, none a form of another ("Rank" and "Ranking"), and the two bars
// over the list each name the column they head (they read as two sliders).
TEST_F(MenusAndLists, TheEventWindowsTabsAndColumnBarsSayWhatTheyAre) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    engine::GameObject* window = OpenTheEventWindow();
    ASSERT_TRUE(window);
    std::vector<std::string> tabs;
    for (int i = 0; i < 8; ++i) {
        tabs.push_back(TextAt(*window, "Content/Tabs/Tab" + std::to_string(i) + "/Text"));
        EXPECT_NE(tabs.back(), "") << "tab " << i;
    }
    // The ranking's own list, by what it lists ("List" named nothing), whole on its tab.
    EXPECT_EQ(tabs[3], "Leaders");
    const auto tab3 = At(*window, "Content/Tabs/Tab3/Sprite"), words3 = At(*window, "Content/Tabs/Tab3/Text");
    ASSERT_TRUE(tab3 && words3);
    EXPECT_TRUE(Inside(*words3, *tab3, 0)) << words3->Text() << " inside " << tab3->Text();
    for (size_t i = 0; i < tabs.size(); ++i)
        for (size_t j = 0; j < tabs.size(); ++j)
            if (i != j) {
                EXPECT_FALSE(tabs[j].starts_with(tabs[i])) << "tab \"" << tabs[j] << "\" is a form of tab \"" << tabs[i] << "\"";
            }
    const std::vector<DrawnText> drawn = DrawnLabels(*UiCamera(), *window);
    for (const char* bar : {"Content/HeaderA", "Content/HeaderB"}) {
        const auto box = At(*window, bar);
        ASSERT_TRUE(box) << bar;
        std::string said;
        for (const DrawnText& d : drawn)
            if (Inside(d.at, *box, 1)) said += d.text;
        EXPECT_NE(said, "") << "the bar " << bar << " at " << box->Text() << " names its column:\n" << Words(*window);
    }
    CloseWindow(73);
}

// The event window's "Leaders" tab, pressed as a person presses it, lists the ranking's places with who
// holds them and what each place wins, every row's words whole and apart inside the list (the tab
// stayed empty: the world gave it no answer).
TEST_F(MenusAndLists, TheEventWindowsLeadersTabListsThePlaces) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    engine::GameObject* window = OpenTheEventWindow();
    ASSERT_TRUE(window);
    auto tab = window->transform()->Find("Content/Tabs/Tab3");
    ASSERT_TRUE(tab);
    Tap(*tab->gameObject());
    // The first two places in the list's view; the third shows its top below them, for its scroll bar.
    const struct {
        const char* place;
        const char* who;
    } rows[] = {{"TOP", "Aldric"}, {"2 - 3", "Brenna, Hero"}};
    auto drawn = [&](const std::string& text) -> std::optional<Box> {
        for (const DrawnText& d : DrawnLabels(*UiCamera(), *window))
            if (d.text == text) return d.at;
        return std::nullopt;
    };
    EXPECT_TRUE(RunUntil([&] {
        for (const auto& r : rows)
            if (!drawn(r.place) || !drawn(r.who)) return false;
        return true;
    })) << "the places and their leaders:\n" << Words(*window);
    LiveFrames(20);
    Shoot(fs::path(CELLREALM_GALLERY_DIR) / "CommandTabWindow_leaders.png");
    for (const auto& r : rows) {
        SCOPED_TRACE(r.who);
        const auto place = drawn(r.place), who = drawn(r.who);
        ASSERT_TRUE(place && who) << Words(*window);
        EXPECT_TRUE(place->right <= who->left || who->right <= place->left) << place->Text() << " runs into " << who->Text();
        EXPECT_NEAR(MiddleY(*place), MiddleY(*who), 4) << "on the place's line";
    }
    // Each place in view shows its goods' pictures; the third place is in the list.
    size_t pictures = 0;
    std::vector<std::string> ranges;
    if (auto root = window->transform()->Find("Content/List")) {
        for (auto& texture : root->gameObject()->GetComponentsInChildren<UITexture>())
            if (texture->mainTexture() && DrawnBox(*UiCamera(), *texture)) ++pictures;
        for (auto& label : root->gameObject()->GetComponentsInChildren<UILabel>())
            if (label->gameObject()->name() == "Range") ranges.push_back(label->text());
    }
    EXPECT_EQ(pictures, 4u) << "the goods of the first two places and the top of the third's";
    EXPECT_EQ(ranges, (std::vector<std::string>{"TOP", "2 - 3", "4 - 10"}));
    CloseWindow(73);
}

// The activities: the Arena's countdown says it is the time to its start, the Timed Events' count that
// it counts the events waiting; each word stands by its value on its line, inside the entry.
TEST_F(MenusAndLists, TheActivitiesCountdownAndCountSayWhatTheyAre) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    engine::GameObject* window = OpenShowing(67, [&] { m.OnMessage(0x1045, EnvelopeData(), -1); }, "Timed Events", "values");
    ASSERT_TRUE(window);
    const std::regex time(R"(\d\d:\d\d)");
    ASSERT_TRUE(RunUntil([&] {
        for (const DrawnText& d : DrawnLabels(*UiCamera(), *window))
            if (std::regex_match(d.text, time)) return true;
        return false;
    })) << "the Arena counts down:\n" << Words(*window);
    LiveFrames(10);
    Shoot(fs::path(CELLREALM_GALLERY_DIR) / "ActivityWindow_values.png");
    struct Said {
        const char* entry;
        std::string path;
        const char* word;
    };
    for (const Said& v : {Said{"Content/Grids/Daily/E112", "Timer/Label", "Starts in"}, Said{"Content/Grids/Daily/F3900", "Badge", "Waiting"}}) {
        auto entry = window->transform()->Find(v.entry);
        ASSERT_TRUE(entry) << v.entry;
        const auto back = At(*entry->gameObject(), "Bg");
        const auto value = At(*entry->gameObject(), v.path);
        ASSERT_TRUE(back && value) << v.entry << ":\n" << Words(*entry->gameObject());
        std::optional<Box> word;
        for (const DrawnText& d : DrawnLabels(*UiCamera(), *entry->gameObject()))
            if (d.text == v.word) word = d.at;
        ASSERT_TRUE(word) << v.entry << " says \"" << v.word << "\":\n" << Words(*entry->gameObject());
        EXPECT_LE(value->left - word->right, 20) << v.word << " " << word->Text() << " stands by its value " << value->Text();
        EXPECT_GE(value->left - word->right, 2) << v.word << " " << word->Text() << " keeps off its value " << value->Text();
        EXPECT_NEAR(MiddleY(*word), MiddleY(*value), 4) << "on the value's line";
        EXPECT_TRUE(Inside(*word, *back) && Inside(*value, *back)) << word->Text() << " and " << value->Text() << " in the entry " << back->Text();
    }
    CloseWindow(67);
}

// The category pages: each cell names the goods it gives (the demo world's Ruby, Jade and Amber), not
// one word "Reward" under every cell; each name stands under its own cell.
TEST_F(MenusAndLists, TheCategoryPagesCellsNameTheirGoods) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    for (const auto& [id, kind] : {std::pair{22, 0x1010}, std::pair{21, 0x1012}, std::pair{24, 0x1016}}) {
        SCOPED_TRACE(Window(id).name);
        engine::GameObject* window = OpenShowing(id, [&, kind = kind] { m.OnMessage(kind, EnvelopeData(), -1); }, "Amber", "names");
        ASSERT_TRUE(window);
        auto cells = window->transform()->Find("Content/Cells");
        ASSERT_TRUE(cells && cells->childCount() == 3u);
        const char* names[] = {"Ruby", "Jade", "Amber"};
        size_t i = 0;
        for (auto& cell : cells->children()) {
            const auto back = At(*cell->gameObject(), "Bg");
            const auto caption = At(*cell->gameObject(), "Count");
            ASSERT_TRUE(back && caption);
            EXPECT_EQ(TextAt(*cell->gameObject(), "Count"), names[i++]);
            EXPECT_GE(caption->top, back->bottom - 1) << "under its cell";
            EXPECT_LT(caption->top - back->bottom, 20) << "by its cell";
            EXPECT_NEAR(MiddleX(*caption), MiddleX(*back), 2) << "under its own cell";
        }
        CloseWindow(id);
    }
}

}  // namespace
}  // namespace screencheck::menuslists
