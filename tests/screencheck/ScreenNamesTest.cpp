// One thing, one name, as a person reads the screens against the demo world: each currency is called
// the same in the balances, the gain notices and the prices; a status's detail reads its text and its
// time apart; a skill of no stage shows no stray mark; the Elder's talk does not repeat his name under
// his title, and what his lessons raise is named as the character window names it; a claim row shows
// its number once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameGlobals.h"
#include "platform/ui/UISprite.h"
#include "protocol/records/StaticTextTable.h"
#include "protocol/records/StatNames.h"
#include "protocol/records/InterPlayer.h"
#include "tests/screencheck/MapScreenFixture.h"
#include "tests/screencheck/ScreenCheck.h"
#include "tests/support/e2e/RoadSteps.h"
#include "ui/MainUiManager.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/records/CurrencyNames.h"
#include "windows/cmdscene/NpcFunctionMenu.h"
#include "windows/littlemap/ItemSlotListPanel.h"
#include "windows/options/OptionGridPanel.h"
#include "windows/party/ItemPreviewWindow.h"
#include "windows/pops/MultiValuePanel.h"

namespace screen_names {
namespace {

using e2e::ScreenBox;
using e2e::ScreenText;

bool AllDigits(std::string_view s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos; }
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The stat names of the client: the ranges, pools and rates its character window and item tips give.
std::set<std::string> StatNames() {
    using T = StaticText;
    std::set<std::string> names;
    for (T t : {T::RangeLabel1, T::RangeLabel2, T::RangeLabel3, T::RangeLabel4, T::RangeLabel5, T::NetPlusLabel, T::NetMinusLabel,
                T::SingleLabel1, T::SingleLabel2, T::TenthLabel1, T::TenthLabel2, T::TenthLabel3, T::TenthLabel4, T::PlainLabel1,
                T::PlainLabel2})
        names.insert(Lower(std::string(StaticTextTable::Text(t))));
    return names;
}

// A change of each currency alone (the first to the fourth, by 11 to 14), each held until released by
// its name; the balances then stand at 1250, 30, 40 and 50.
constexpr const char* GainName[4] = {"gain_first", "gain_second", "gain_third", "gain_fourth"};
void AddHeldGains(devserver::Scenario& world) {
    for (int k = 0; k < 4; ++k) {
        std::string fields = R"({"i32": 1250}, {"i32": 30}, {"i32": 40}, {"i32": 50}, {"i32": 0}, {"i32": 0})";
        for (int v = 0; v < 6; ++v) fields += R"(, {"i32": )" + std::to_string(v == k ? 11 + k : 0) + "}";
        auto gain = devserver::Scenario::FromJsonText(R"({"pushes": [{"messages": [{"opcode": "0x3F10", "fields": [)" + fields + "]}]}]}");
        auto push = gain.pushes.at(0);
        push.release = GainName[k];
        world.pushes.push_back(push);
    }
}

class ScreenNames : public e2e::RoadSteps {
protected:
    ScreenNames()
        : RoadSteps({.world = [](devserver::Scenario& world) {
              e2e::HoldTimedPushes(world, [](int64_t delayMs) { return delayMs >= 9000; });
              AddHeldGains(world);
          }}) {}

    std::vector<ScreenText> TextsIn(const ScreenBox& box) const {
        std::vector<ScreenText> in;
        for (const auto& t : person.VisibleTexts())
            if (box.Holds(t.centre)) in.push_back(t);
        return in;
    }
    std::vector<ScreenText> TextsUnder(std::string_view object) const {
        std::vector<ScreenText> in;
        for (const auto& t : person.VisibleTexts())
            if (t.path.find("/" + std::string(object) + "/") != std::string::npos) in.push_back(t);
        return in;
    }
};

// Each currency reads by one name: the balance beside the hero's name, the notice of its change and
// the price words of the item tips (bound goods sell for the second) name it alike, and no two
// currencies share a name.
TEST_F(ScreenNames, EachCurrencyHasOneNameOnEveryScreen) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    // The notices of the four changes, one after the other: "<name> +<amount>".
    std::string noticed[4];
    for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(game().Release(GainName[k])) << GainName[k];
        const std::string amount = " +" + std::to_string(11 + k);
        ASSERT_TRUE(RunUntil([&] {
            for (const auto& t : person.VisibleTexts())
                if (t.text.size() > amount.size() && t.text.compare(t.text.size() - amount.size(), amount.size(), amount) == 0) {
                    noticed[k] = t.text.substr(0, t.text.size() - amount.size());
                    return true;
                }
            return false;
        })) << "the notice of the change of currency " << k + 1 << "\n" << person.ScreenDump();
    }
    Screenshot("names_1_gain_notices");
    // The two balances at the top left, each read by the caption before it on its row: the first
    // currency's 1250 and the third's 40 (they follow the record every five seconds).
    const ScreenBox panel{0, 0, 240, 90}, portrait{0, 0, 76, 90};
    std::map<std::string, std::string> captionOf;
    ASSERT_TRUE(RunUntil([&] {
        captionOf.clear();
        const auto texts = TextsIn(panel);
        for (const auto& value : texts) {
            if (!AllDigits(value.text) || portrait.Holds(value.centre)) continue;
            float nearest = 1e9f;
            for (const auto& t : texts)
                if (std::fabs(t.centre.y - value.centre.y) < 6 && t.centre.x < value.centre.x && !AllDigits(t.text) &&
                    value.centre.x - t.centre.x < nearest) {
                    nearest = value.centre.x - t.centre.x;
                    captionOf[value.text] = t.text;
                }
        }
        return captionOf.count("1250") && captionOf.count("40");
    })) << person.ScreenDump();
    Screenshot("names_2_balances");
    EXPECT_EQ(noticed[0], captionOf["1250"]) << "the first currency: its notice and its balance";
    EXPECT_EQ(noticed[2], captionOf["40"]) << "the third currency: its notice and its balance";
    // The price words of the item tips and the cost lines, by the same currency.
    using T = StaticText;
    const T units[4] = {T::CurrencyAUnit, T::CurrencyBUnit, T::CurrencyCUnit, T::CurrencyDUnit};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(" " + Lower(noticed[k]), StaticTextTable::Text(units[k])) << "currency " << k + 1 << ": its notice and its price word";
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) EXPECT_NE(noticed[a], noticed[b]) << "currencies " << a + 1 << " and " << b + 1 << " share a name";
}

// A status's detail box reads its description and the time left apart: the time on a row of its own,
// not run onto the words ("Defence raised:17s"); a lasting status (the demo world's second) shows none.
TEST_F(ScreenNames, TheStatusDetailReadsItsTextAndItsTimeApart) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    // The world's first pushes in (its announcement is the last before those held): on a busy machine
    // they land while the list is pressed.
    ASSERT_TRUE(UntilShown("The meadow fair opens at dusk")) << person.ScreenDump();
    const std::string button = "StatusIconBar(Clone)/Button";
    ASSERT_TRUE(RunUntil([&] { return person.WidgetCentre(button).has_value(); })) << "the status button\n" << person.WidgetDump();
    const std::string list = "StatusIconBar(Clone)/List";
    // The list's icons, each a touch area of it, opening the list by its button when it is not open.
    const auto openIcons = [&] {
        std::vector<e2e::TouchArea> icons;
        const auto listed = [&] {
            icons.clear();
            for (const auto& area : person.TouchAreas())
                if (area.path.find(list + "/") != std::string::npos) icons.push_back(area);
            return !icons.empty();
        };
        if (!listed() && person.ClickWidget(button)) RunUntil(listed);
        Wait(5);
        listed();
        return icons;
    };
    const std::regex time(R"(^(\d+d)?(\d+h ?)?(\d+m ?)?\d+s$)");
    const std::regex runOn(R"([A-Za-z][:]?\d+[dhms]\b)");
    const size_t count = openIcons().size();
    ASSERT_GT(count, 0u) << "the list's icons\n" << person.WidgetDump();
    int timed = 0;
    for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE("icon " + std::to_string(i));
        const auto icons = openIcons();
        ASSERT_EQ(icons.size(), count) << person.WidgetDump();
        person.Click(icons[i].centre);
        std::vector<ScreenText> texts;
        ASSERT_TRUE(RunUntil([&] {
            texts = TextsUnder("StatusIconBar(Clone)/DetailSpace/Detail");
            return !texts.empty();
        })) << "the detail box\n" << person.WidgetDump();
        Wait(5);
        texts = TextsUnder("StatusIconBar(Clone)/DetailSpace/Detail");
        Screenshot("names_3_status_detail_" + std::to_string(i));
        for (const auto& t : texts)
            for (const std::string& line : Lines(t.text)) {
                timed += std::regex_match(line, time) ? 1 : 0;
                EXPECT_FALSE(std::regex_search(line, runOn)) << "the time runs onto the words: \"" << line << "\"";
            }
        // The next press closes the box.
        person.Click({700, 300});
        ASSERT_TRUE(RunUntil([&] { return TextsUnder("StatusIconBar(Clone)/DetailSpace/Detail").empty(); })) << person.ScreenDump();
        Wait(5);
    }
    EXPECT_GT(timed, 0) << "the time left of the counting status, on a row of its own";
}

// The skill window's level reads a stage number with its mark; a skill of no stage shows no lone mark.
TEST_F(ScreenNames, ASkillOfNoStageShowsNoLoneMark) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(UnfoldTheBar());
    Press("Bar/SkillButtonNo1");
    ASSERT_TRUE(UntilShown("Skills")) << person.ScreenDump();
    ASSERT_TRUE(RunUntil([&] { return TextsUnder("SkillPanel(Clone)").size() > 4; })) << person.ScreenDump();
    UntilAnswered(20);
    Screenshot("names_4_skills");
    for (const auto& t : TextsUnder("SkillPanel(Clone)"))
        EXPECT_NE(t.text.find_first_not_of("* "), std::string::npos) << "a lone mark at " << t.path << "\n" << person.ScreenDump();
}

// The Elder's words come under his title with a heading of what they are about, not his name again;
// what his lessons and his sides raise is named as the character window and the tips name it.
TEST_F(ScreenNames, TheEldersTalksNameHimOnceAndHisLessonsByTheClientsNames) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    const std::set<std::string> stats = StatNames();
    ASSERT_NO_FATAL_FAILURE(TalkAndClose(1, "Welcome, traveller", "names_5_elder", "NpcDialogWindow(Clone)/Content/Close", "Welcome, traveller", [&] {
        const auto texts = TextsUnder("NpcDialogWindow(Clone)");
        // The title once (its shadow lies under it, where it reads as one).
        std::vector<ScreenText> titles;
        for (const auto& t : texts)
            if (t.text == "Elder" && std::none_of(titles.begin(), titles.end(), [&](const ScreenText& o) {
                    return std::fabs(o.centre.x - t.centre.x) < 6 && std::fabs(o.centre.y - t.centre.y) < 6;
                }))
                titles.push_back(t);
        EXPECT_EQ(titles.size(), 1u) << "the title once\n" << person.ScreenDump();
        for (const auto& t : texts)
            EXPECT_TRUE(t.text != "The Elder" && t.text != "Elder:") << "the name again under the title: " << t.text << "\n" << person.ScreenDump();
    }));
    ASSERT_TRUE(UntilShown("Skip guide")) << person.ScreenDump();
    Wait(10);
    ASSERT_TRUE(person.ClickText("Skip guide"));
    ASSERT_TRUE(RunUntil([&] { return !person.Shows("New-player guide"); })) << person.ScreenDump();
    // The second: his function menu, titled by his name with no picture of a digit beside it (one read
    // as the title "7"), its countdown's seconds after their caption.
    ASSERT_NO_FATAL_FAILURE(TalkAndClose(2, "Services of the village", "names_6_function_menu", "NpcFunctionMenu(Clone)/Content/Close", "Services of the village", [&] {
        const auto texts = TextsUnder("NpcFunctionMenu(Clone)");
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const ScreenText& t) { return t.text == "Elder"; })) << person.ScreenDump();
        for (auto& menu : engine::GameObject::FindObjectsOfType<NpcFunctionMenu>())
            for (auto& sprite : menu->gameObject()->GetComponentsInChildren<UISprite>())
                EXPECT_FALSE(sprite->gameObject()->activeInHierarchy() && sprite->spriteName().rfind("digit_", 0) == 0)
                    << "a digit picture by the title: " << sprite->spriteName();
        int counts = 0;
        for (const auto& value : texts) {
            if (!AllDigits(value.text)) continue;
            ++counts;
            std::string caption;
            float nearest = 1e9f;
            for (const auto& t : texts)
                if (!AllDigits(t.text) && std::fabs(t.centre.y - value.centre.y) < 6 && t.centre.x < value.centre.x && value.centre.x - t.centre.x < nearest)
                    nearest = value.centre.x - t.centre.x, caption = t.text;
            EXPECT_EQ(caption, "Seconds left") << value.text << "\n" << person.ScreenDump();
        }
        EXPECT_EQ(counts, 1) << "the countdown\n" << person.ScreenDump();
    }));
    // The third: his reading of what a lesson raises.
    ASSERT_NO_FATAL_FAILURE(TalkAndClose(3, "grows with every lesson", "names_7_lesson", "ParameterTextPanel(Clone)/Close", "Star Reading", [&] {
        const auto lesson = person.FindText("grows with every lesson");
        ASSERT_TRUE(lesson);
        const std::string stat = Lower(lesson->text.substr(0, lesson->text.find(' ')));
        EXPECT_TRUE(stats.count(stat)) << "the lesson raises \"" << stat << "\", a name the character window does not give";
    }));
    ASSERT_NO_FATAL_FAILURE(TalkAndClose(4, "Rewards", "names_8_rewards", "RewardPreviewWindow(Clone)/Close", "Rewards"));
    // The fifth: his choice of sides, each with what it gives ("[+5 attack]").
    ASSERT_NO_FATAL_FAILURE(TalkAndClose(5, "Choose your side", "names_9_sides", "Frame/Builder/Close", "Choose your side", [&] {
        const std::regex gives(R"(\[\+\d+ ([A-Za-z]+)\])");
        int read = 0;
        ASSERT_TRUE(RunUntil([&] {
            for (const auto& t : person.VisibleTexts())
                if (std::regex_search(t.text, gives)) return true;
            return false;
        })) << person.ScreenDump();
        for (const auto& t : person.VisibleTexts())
            for (std::sregex_iterator m(t.text.begin(), t.text.end(), gives), end; m != end; ++m, ++read)
                EXPECT_TRUE(stats.count(Lower((*m)[1]))) << "a side gives \"" << (*m)[1] << "\", a name the character window does not give";
        EXPECT_EQ(read, 2) << person.ScreenDump();
    }));
}

}  // namespace
}  // namespace screen_names

namespace screencheck {
namespace {

class RowNumbers : public MapScreenTest {};
class PanelWords : public MapScreenTest {};

// The first word of a name, lower case ("Attack II" → "attack").
std::string FirstWord(const std::string& name) { return screen_names::Lower(name.substr(0, name.find(' '))); }

// The forge's options (the improvement window's first tab, pressed as a person does) go by what they
// raise, in the names the character window gives the stats; so does the value the chosen one shows.
TEST_F(PanelWords, TheForgesOptionsGoByTheCharacterWindowsStatNames) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    // The words the character window shows, its stats' names among them.
    std::set<std::string> stats;
    m.OnMessage(0x0300, EnvelopeData(), -1);
    ASSERT_TRUE(RunUntil([&] {
        stats.clear();
        if (auto sheet = m.WindowObject(1))
            for (auto& label : sheet->GetComponentsInChildren<UILabel>())
                if (DrawnBox(*UiCamera(), *label)) stats.insert(screen_names::Lower(label->text()));
        return stats.count("total power") > 0;
    })) << "the character window";
    CloseWindow(1);
    ASSERT_NO_FATAL_FAILURE(OpenTheImprovementTab("Options"));
    engine::Ref<OptionGridPanel> forge;
    ASSERT_TRUE(RunUntil([&] {
        auto panels = engine::GameObject::FindObjectsOfType<OptionGridPanel>();
        forge = panels.empty() ? engine::Ref<OptionGridPanel>() : panels[0];
        return forge && forge->DetailLabels.size() > 2 && forge->DetailLabels[2] && !forge->DetailLabels[2]->text().empty();
    })) << "the forge with its first option's terms";
    LiveFrames(10);
    Shoot(fs::path(CELLREALM_GALLERY_DIR) / "Forge.png");
    ASSERT_EQ(forge->OptionNames.size(), 12u);
    std::set<std::string> names;
    for (auto& name : forge->OptionNames) {
        ASSERT_TRUE(name && DrawnBox(*UiCamera(), *name)) << "an option's name is drawn";
        EXPECT_TRUE(stats.count(FirstWord(name->text()))) << "the option \"" << name->text() << "\" names a stat the character window does not give";
        EXPECT_TRUE(names.insert(name->text()).second) << "two options called \"" << name->text() << "\"";
    }
    const std::string shown = forge->DetailLabels[2]->text();
    EXPECT_TRUE(stats.count(FirstWord(shown))) << "the chosen option raises \"" << shown << "\"";
    EXPECT_EQ(FirstWord(forge->DetailLabels[0]->text()), FirstWord(shown)) << "the option is called by what it raises";
}

// Each stat goes by one name in every window: the character window's rows, the item preview's values,
// choices and totals, the mount window's rows and the allotment's kinds and values are called by the
// names of the one stat table, and where a value is one the item tips write, by the tips' very word
// (the character window's pool was "Life", its rates "Hit" and "Crit", the mount's "Guard" and
// "Skill", the preview's "Might", "Vigour", "Focus", the allotment's "Grace", "Wit", "Ward", "Value A").
TEST_F(PanelWords, EachStatGoesByOneNameInEveryWindow) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    using T = StaticText;
    const auto tip = [](T t) { return std::string(StaticTextTable::Text(t)); };
    auto player = session_view::Player();
    ASSERT_TRUE(player);
    const int32_t p = static_cast<int32_t>(player->PlayerClassCode) - 100;
    ASSERT_TRUE(p >= 0 && p < 3) << "the demo hero's profession " << player->PlayerClassCode;
    const std::string heroRange(stat_names::ProfessionRanges[static_cast<size_t>(p)]);
    struct Row {
        std::string path, name;
    };
    // Reads the rows off a window as drawn: each caption drawn, with its name, and that name the table's.
    std::set<std::string> characterWords;
    const auto read = [&](engine::GameObject& window, const std::vector<Row>& rows, const std::string& what) {
        SCOPED_TRACE(what);
        for (const Row& row : rows) {
            auto found = window.transform()->Find(row.path);
            ASSERT_TRUE(found) << row.path;
            auto label = found->gameObject()->GetComponent<UILabel>();
            ASSERT_TRUE(label && DrawnBox(*UiCamera(), *label)) << row.path << " is drawn";
            EXPECT_EQ(label->text(), row.name) << row.path;
            EXPECT_TRUE(stat_names::IsStatName(label->text())) << row.path << ": \"" << label->text() << "\" is no stat's name";
        }
    };
    const auto close = [&](int id) {
        m.CloseCurrentWindow(true);
        m.DestroyWindow(id, false);
        if (m.WindowExists(id)) engine::Object::Destroy(m.WindowObject(id));
        LiveFrames(2);
    };

    // The character window, by the names the tips give its pools, ranges (C, D, E, A, B), rates and
    // the rank's values.
    m.OnMessage(0x0300, EnvelopeData(), -1);
    ASSERT_TRUE(RunUntil([&] {
        auto sheet = m.WindowObject(1);
        if (!sheet) return false;
        characterWords.clear();
        for (auto& label : sheet->GetComponentsInChildren<UILabel>())
            if (DrawnBox(*UiCamera(), *label)) characterWords.insert(label->text());
        return characterWords.count("Total power") > 0;
    })) << "the character window";
    read(*m.WindowObject(1)->transform()->Find("Content/PageB")->gameObject(),
         {{"PoolAText", tip(T::SingleLabel1)}, {"PoolBText", tip(T::SingleLabel2)}, {"RangeText0", tip(T::RangeLabel3)},
          {"RangeText1", tip(T::RangeLabel4)}, {"RangeText2", tip(T::RangeLabel5)}, {"RangeText3", tip(T::RangeLabel1)},
          {"RangeText4", tip(T::RangeLabel2)}, {"StatText0", tip(T::PlainLabel1)}, {"StatText1", tip(T::TenthLabel1)},
          {"StatText2", tip(T::RatioLabel)}, {"ItemStatText0", tip(T::RangeLabel1)}, {"ItemStatText1", tip(T::RangeLabel2)},
          {"ItemStatText2", tip(T::RangeLabel3)}, {"ItemStatText3", tip(T::SingleLabel1)},
          {"Rank/RankStatTexts/Text0", tip(T::RangeLabel3)}, {"Rank/RankStatTexts/Text1", tip(T::RangeLabel4)},
          {"Rank/RankStatTexts/Text2", tip(T::RangeLabel5)}, {"Rank/RankStatTexts/Text3", tip(T::SingleLabel1)}},
         "the character window");
    close(1);

    // The item preview: its five values and choices by the stat each raises (the fifth the hero's own
    // range), its equipment totals by the tips' names of the ranges and the value they sum.
    m.OnMessage(0x0E00, EnvelopeData(), -1);
    ASSERT_TRUE(RunUntil([&] { return m.WindowExists(7) && m.WindowObject(7)->GetComponent<ItemPreviewWindow>(); })) << "the item preview";
    LiveFrames(10);
    auto preview = m.WindowObject(7)->GetComponent<ItemPreviewWindow>();
    auto& previewObject = *m.WindowObject(7)->transform()->Find("Content")->gameObject();
    Shoot(fs::path(CELLREALM_GALLERY_DIR) / "ItemPreviewWindow_names.png");
    read(previewObject,
         {{"Attribute/Value1/Caption", tip(T::RatioLabel)}, {"Attribute/Value2/Caption", tip(T::RangeLabel3)},
          {"Attribute/Value3/Caption", tip(T::PlainLabel1)}, {"Attribute/Value4/Caption", tip(T::SingleLabel1)},
          {"Attribute/Value5/Caption", heroRange}, {"Attribute/Choice3/Label", tip(T::SingleLabel1)},
          {"Attribute/Choice4/Label", tip(T::RangeLabel3)}, {"Attribute/Choice5/Label", tip(T::RatioLabel)},
          {"Attribute/Choice6/Label", tip(T::PlainLabel1)}, {"Attribute/Choice7/Label", heroRange}},
         "the item preview's values");
    preview->ShowItemView();
    LiveFrames(10);
    read(previewObject,
         {{"Items/Total1/Caption", tip(T::RangeLabel3)}, {"Items/Total2/Caption", tip(T::RangeLabel4)},
          {"Items/Total3/Caption", tip(T::RangeLabel5)}, {"Items/Total4/Caption", tip(T::RangeLabel1)},
          {"Items/Total5/Caption", tip(T::RangeLabel2)}, {"Items/Total6/Caption", tip(T::PlainLabel1)}},
         "the item preview's totals");
    close(7);

    // The mount window (its open notice brings the ridden mount): both columns alike.
    m.LoadWindow("MountWindow", m.OpenerFor(79), EnvelopeData(Value::Text("900")));
    ASSERT_TRUE(RunUntil([&] { return m.WindowExists(79); })) << "the mount window";
    LiveFrames(20);
    std::vector<Row> mountRows;
    for (const char* column : {"Content/Current/Values/", "Content/Compare/Values/"})
        for (const auto& [row, name] : std::vector<std::pair<std::string, std::string>>{{"First", tip(T::SingleLabel1)},
                                                                                        {"Second", tip(T::RangeLabel3)},
                                                                                        {"Third", tip(T::RangeLabel4)},
                                                                                        {"Profession", heroRange},
                                                                                        {"Fourth", tip(T::NetPlusLabel)}})
            mountRows.push_back({column + row + "/Title", name});
    mountRows.push_back({"Content/Compare/Values/Fifth/Title", std::string(stat_names::Luck)});
    read(*m.WindowObject(79), mountRows, "the mount window");
    close(79);

    // The allotment panel (no road of the demo world opens it: it is put over the map): its nine kinds
    // and its three values by names the character window gives.
    std::ifstream in(fs::path(CELLREALM_SOURCE_DIR) / "assets/layouts/MultiValuePanel.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto layout = UILayout::Parse(text, "MultiValuePanel", &error);
    ASSERT_TRUE(layout) << error;
    engine::Ref<engine::GameObject> panel = engine::Object::Instantiate(*layout);
    ASSERT_TRUE(panel && m.WindowRoot);
    panel->transform()->SetParent(m.WindowRoot->transform(), false);
    LiveFrames(3);
    std::vector<Row> allotRows;
    for (int k = 0; k < 9; ++k) {
        auto name = panel->transform()->Find("Kinds/Kind" + std::to_string(k) + "/Name");
        ASSERT_TRUE(name);
        const std::string kind = name->gameObject()->GetComponent<UILabel>()->text();
        EXPECT_TRUE(characterWords.count(kind)) << "kind " << k << " \"" << kind << "\": a name the character window does not give";
        allotRows.push_back({"Kinds/Kind" + std::to_string(k) + "/Name", kind});
    }
    for (const char* caption : {"Side/ValueACaption", "Side/ValueBCaption", "Side/ValueCCaption"}) {
        auto found = panel->transform()->Find(caption);
        ASSERT_TRUE(found) << caption;
        const std::string word = found->gameObject()->GetComponent<UILabel>()->text();
        EXPECT_TRUE(characterWords.count(word)) << caption << " \"" << word << "\": a name the character window does not give";
        allotRows.push_back({caption, word});
    }
    read(*panel, allotRows, "the allotment panel");
    std::set<std::string> kinds;
    for (const Row& row : allotRows) EXPECT_TRUE(kinds.insert(row.name).second) << "two of the allotment's rows are called " << row.name;
    engine::Object::Destroy(panel);
    LiveFrames(2);
}

// The allotment panel's paid reset and raise say what their 999 is: the currency they are paid in, by
// the name the balances give it. (No road of the demo world opens the panel: it is put over the map.)
TEST_F(PanelWords, TheAllotmentsPaidPromptsSayWhatTheyCostIn) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    std::ifstream in(fs::path(CELLREALM_SOURCE_DIR) / "assets/layouts/MultiValuePanel.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto layout = UILayout::Parse(text, "MultiValuePanel", &error);
    ASSERT_TRUE(layout) << error;
    engine::Ref<engine::GameObject> object = engine::Object::Instantiate(*layout);
    ASSERT_TRUE(object && m.WindowRoot);
    object->transform()->SetParent(m.WindowRoot->transform(), false);
    auto panel = object->GetComponent<MultiValuePanel>();
    ASSERT_TRUE(panel);
    LiveFrames(2);
    const std::string paid = "999 " + std::string(currency_names::BoundGold);
    for (const bool reset : {true, false}) {
        SCOPED_TRACE(reset ? "the reset" : "the raise");
        reset ? panel->ShowReset() : panel->ShowRaise();
        LiveFrames(3);
        Shoot(fs::path(CELLREALM_GALLERY_DIR) / (reset ? "MultiValuePanel_reset.png" : "MultiValuePanel_raise.png"));
        std::string prompt;
        for (auto& label : object->GetComponentsInChildren<UILabel>())
            if (label->text().find("999") != std::string::npos && DrawnBox(*UiCamera(), *label)) prompt = label->text();
        std::replace(prompt.begin(), prompt.end(), '\n', ' ');
        EXPECT_NE(prompt.find(paid), std::string::npos) << "the prompt: \"" << prompt << "\"";
        for (const Finding& f : CheckPiece(*UiCamera(), "the prompt", *(reset ? panel->ResetPanel : panel->RaisePanel), true))
            if (f.what.find("text") != std::string::npos) ADD_FAILURE() << f.Text();
        reset ? panel->HideReset() : panel->HideRaise();
    }
    engine::Object::Destroy(object);
    LiveFrames(2);
}

// The claim window's rows, as the activity entry opens it (local event 0x3D00) and the peer fills it:
// each row's number shows once, its two number pictures drawn as one (the second its shadow).
TEST_F(RowNumbers, EachClaimRowShowsItsNumberOnce) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    m.OnMessage(0x3D00, EnvelopeData(), -1);
    std::vector<engine::Ref<ItemSlotListPanel>> rows;
    ASSERT_TRUE(RunUntil([&] {
        rows.clear();
        if (auto object = m.WindowObject(80))
            for (auto& row : object->GetComponentsInChildren<ItemSlotListPanel>()) rows.push_back(row);
        return rows.size() >= 2;
    })) << "the claim window's rows";
    LiveFrames(10);
    Shoot(fs::path(SCREENCHECK_REPORT_DIR) / "claim_rows.png");
    for (auto& row : rows) {
        SCOPED_TRACE("row " + std::to_string(row->RowIndex));
        ASSERT_TRUE(row->NumberSpriteA && row->NumberSpriteB);
        const auto a = DrawnBox(*UiCamera(), *row->NumberSpriteA), b = DrawnBox(*UiCamera(), *row->NumberSpriteB);
        ASSERT_TRUE(a || b) << "the row shows no number";
        if (!a || !b) continue;  // one number drawn
        const float w = std::min(a->right, b->right) - std::max(a->left, b->left);
        const float h = std::min(a->bottom, b->bottom) - std::max(a->top, b->top);
        const float shared = std::max(0.f, w) * std::max(0.f, h);
        const float smaller = std::min(a->width() * a->height(), b->width() * b->height());
        EXPECT_GT(shared, 0.8f * smaller) << "two numbers apart: " << a->Text() << " and " << b->Text();
    }
}

}  // namespace
}  // namespace screencheck
