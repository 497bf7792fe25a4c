// Values that say what they are: windows opened over the map by their roads with the demo world's data,
// each number they draw read with the word a person reads it by (its caption before it on its row, just
// above or just under it, or the heading of its column); the range names the status descriptions use;
// and each window's title its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ui/UILabel.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterTextTables.h"
#include "protocol/records/StaticTextTable.h"
#include "protocol/records/StatNames.h"
#include "protocol/records/InterPlayer.h"
#include "core/GameGlobals.h"
#include "scene/StatusEffects.h"
#include "tests/screencheck/MapScreenFixture.h"
#include "tests/screencheck/ScreenCheck.h"
#include "ui/MainUiManager.h"
#include "ui/WindowTable.h"

namespace screencheck {
namespace {

using Drawn = DrawnText;

// A number as a person sees one: digits with the separators of counts, pairs, ranges and times.
bool IsNumber(const std::string& t) {
    return std::any_of(t.begin(), t.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) &&
           std::all_of(t.begin(), t.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) || c == '/' || c == ':' || c == '%' || c == ' ' || c == '~' || c == '-';
           });
}

// The word a value is read by: the nearest word just before it on its row; else the nearest just above
// it or just under it; else the heading of its column (a word above it with only numbers between them).
// Empty when none is.
std::string CaptionOf(const std::vector<Drawn>& all, const Box& n) {
    const float mid = (n.left + n.right) / 2, row = (n.top + n.bottom) / 2;
    std::string caption;
    float nearest = 1e9f;
    auto take = [&](const Drawn& w, float distance) {
        if (distance < nearest) nearest = distance, caption = w.text;
    };
    for (const Drawn& w : all)
        if (!IsNumber(w.text) && w.at.right <= n.left + 2 && n.left - w.at.right < 120 && w.at.top <= row && row <= w.at.bottom)
            take(w, n.left - w.at.right);
    if (!caption.empty()) return caption;
    for (const Drawn& w : all) {
        if (IsNumber(w.text) || mid < w.at.left - 40 || mid > w.at.right + 40) continue;
        if (w.at.bottom <= n.top + 2 && n.top - w.at.bottom < 50) take(w, n.top - w.at.bottom);
        if (n.bottom <= w.at.top + 2 && w.at.top - n.bottom < 12) take(w, w.at.top - n.bottom);
    }
    if (!caption.empty()) return caption;
    for (const Drawn& w : all) {
        if (IsNumber(w.text) || w.at.bottom > n.top + 2 || mid < w.at.left - 10 || mid > w.at.right + 10) continue;
        const bool between = std::any_of(all.begin(), all.end(), [&](const Drawn& o) {
            return !IsNumber(o.text) && &o != &w && o.at.top >= w.at.bottom - 1 && o.at.bottom <= n.top + 1 && o.at.left <= mid && mid <= o.at.right;
        });
        if (!between) take(w, n.top - w.at.bottom);
    }
    return caption;
}

// The numbers under the object that no word names, with where they are. `headings`: a column's heading
// names the numbers under it; without, each number needs its own word, as the rows far down a list
// (the heading scrolled out of sight, or a long way up) do.
std::vector<std::string> Uncaptioned(const engine::Camera& camera, engine::GameObject& root, bool headings = true) {
    const std::vector<Drawn> all = DrawnLabels(camera, root);
    std::vector<std::string> unnamed;
    for (const Drawn& d : all) {
        if (!IsNumber(d.text)) continue;
        const std::string caption = CaptionOf(all, d.at);
        // A word read only as the heading of its column: nothing before it on its row and nothing close
        // over or under it.
        bool near = !caption.empty();
        if (near && !headings) {
            const float mid = (d.at.left + d.at.right) / 2, row = (d.at.top + d.at.bottom) / 2;
            near = std::any_of(all.begin(), all.end(), [&](const Drawn& w) {
                if (IsNumber(w.text)) return false;
                const bool before = w.at.right <= d.at.left + 2 && d.at.left - w.at.right < 120 && w.at.top <= row && row <= w.at.bottom;
                const bool over = w.at.bottom <= d.at.top + 2 && d.at.top - w.at.bottom < 50 && mid >= w.at.left - 40 && mid <= w.at.right + 40;
                const bool under = d.at.bottom <= w.at.top + 2 && w.at.top - d.at.bottom < 12 && mid >= w.at.left - 40 && mid <= w.at.right + 40;
                return before || over || under;
            });
        }
        if (!near) unnamed.push_back("\"" + d.text + "\" at " + d.at.Text());
    }
    return unnamed;
}

using T = StaticText;
std::string Name(T text) { return std::string(StaticTextTable::Text(text)); }

// How a window is opened over the map, what it shows once the peer has filled it, and the caption of
// each of its values named here; `whole`: every number it draws has one.
struct Case {
    int window;
    int32_t road = 0;              // the local event that asks for it; else its opener with `payload`
    const char* payload = nullptr;  // the text its opener is handed (with `road`: the event's text)
    const char* shows = nullptr;    // a text of the demo world's data it shows once filled
    std::vector<std::pair<const char*, std::string>> captions;
    bool whole = true;
    // Its rows read each number by a word of its own, not only by its column's heading.
    bool rows = false;
    int32_t param = -1;  // the local event's parameter
    // Texts it shows where a bare number would say nothing.
    std::vector<std::pair<const char*, std::string>> texts = {};
};

// The range the demo hero's profession fights with.
std::string HeroRange() {
    auto player = session_view::Player();
    const int32_t p = player ? static_cast<int32_t>(player->PlayerClassCode) - 100 : -1;
    return p >= 0 && p < 3 ? std::string(stat_names::ProfessionRanges[static_cast<size_t>(p)]) : std::string("?");
}

std::vector<Case> Cases() {
    return {
        // The character window: its fifth value, the rank goods' ranges and the next rank's values. Its two
        // pools are read along their bars.
        {1, 0x0300, nullptr, "Total power",
         {{"Content/PageB/PoolALabel", Name(T::SingleLabel1)},
          {"Content/PageB/PoolBLabel", Name(T::SingleLabel2)},
          // Its rates go by the names the item tips give them.
          {"Content/PageB/Stat0", Name(T::PlainLabel1)},
          {"Content/PageB/Stat1", Name(T::TenthLabel1)},
          {"Content/PageB/Stat2", Name(T::RatioLabel)},
          {"Content/PageB/ValueE", "Merit"},
          {"Content/PageB/ItemStat0", Name(T::RangeLabel1)},
          {"Content/PageB/ItemStat1", Name(T::RangeLabel2)},
          {"Content/PageB/ItemStat2", Name(T::RangeLabel3)},
          {"Content/PageB/ItemStat3", Name(T::SingleLabel1)},
          {"Content/PageB/Rank/RankStats/Value0", Name(T::RangeLabel3)},
          {"Content/PageB/Rank/RankStats/Value1", Name(T::RangeLabel4)},
          {"Content/PageB/Rank/RankStats/Value2", Name(T::RangeLabel5)},
          {"Content/PageB/Rank/RankStats/Value3", Name(T::SingleLabel1)}},
         false},
        // The progress choice as the Elder's fifth talk opens it.
        {78, 0, "1800#120;40#100;North,+5 attack,70,100,1#South,+3 speed,20,100,0", "North",
         {{"Content/First/Count", "Bars filled"}, {"Content/Second/Count", "Bars filled"}}},
        // The mount window's open notice brings the ridden mount.
        // Its values each by a stat's name, the profession's range by the one the hero fights with.
        {79, 0, "900", "40 / 100",
         {{"Content/Experience/Label", "Experience"},
          {"Content/Current/Values/First/Value", std::string(stat_names::Health)},
          {"Content/Current/Values/Second/Value", std::string(stat_names::Defence)},
          {"Content/Current/Values/Third/Value", std::string(stat_names::Resistance)},
          {"Content/Current/Values/Profession/Value", HeroRange()},
          {"Content/Current/Values/Fourth/Value", std::string(stat_names::Speed)},
          {"Content/Compare/Values/Profession/Value", HeroRange()},
          {"Content/Compare/Values/Fifth/Value", std::string(stat_names::Luck)}}},
        {60, 0, nullptr, "Gather herbs", {{"Content/Points", "Points"}}},
        // The Elder's third talk.
        {39, 0, "Elder_training_30_Attack grows with every lesson", "Attack grows with every lesson", {{"Value", "of 50"}}},
        // The group list's and the ranking's rows, each number read by a word of its own down the list.
        {10, 0, nullptr, "Larkspur", {}, true, true},
        {8, 0, nullptr, "Corin", {{"Content/MyRank/Value", "My place"}}, true, true},
        // Aldo inspected from his name: his total power and no title grade, said as a word.
        {68, 0x0F03, "Aldo", "Aldo", {{"Content/Number", "Total power"}}, true, false, 1, {{"Content/RankLabel", "None"}}},
        {38, 0x1041, nullptr, "Draw records", {}},
        {13, 0x1702, nullptr, "20000", {}},
        {62, 0, nullptr, "Seven-day rewards", {}},
        // The bag's and the shop's balances go by the names the top left of the screen and the shop's
        // prices give their currencies.
        {4, 0x0400, nullptr, "Coupons",
         {{"Content/Balance0/Value", "Gold"},
          {"Content/Balance1/Value", "Bound gold"},
          {"Content/Balance2/Value", "Coupons"},
          {"Content/Balance3/Value", "Bound coupons"}}},
        {9, 0, nullptr, "Coupons",
         {{"Content/Balance0/Label", "Coupons"},
          {"Content/Balance1/Label", "Bound coupons"},
          {"Content/Balance2/Label", "Gold"},
          {"Content/Balance3/Label", "Bound gold"}}},
        // The role window's levels, the hero's and the warden's.
        {32, 0, nullptr, "30", {{"Slots/Slot0/Row/Level", "Level"}, {"Slots/Slot1/Row/Level", "Level"}}},
        // The event window's reward counts read as counts ("x5").
        {73, 0, nullptr, "Hunter", {}},
    };
}

class CaptionedValues : public MapScreenTest {};

TEST_F(CaptionedValues, EveryValueSaysWhatItIs) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    const fs::path gallery = CELLREALM_GALLERY_DIR;
    for (const Case& c : Cases()) {
        const WindowInfo& info = Window(c.window);
        SCOPED_TRACE(info.name);
        if (c.road) {
            m.OnMessage(c.road, c.payload ? EnvelopeData(Value::Text(c.payload)) : EnvelopeData(), c.param);
        } else {
            auto table = std::make_shared<KeyedTable>();
            if (c.payload) table->Set(PayloadKey::Text, Value::Text(c.payload));
            m.LoadWindow(std::string(info.name), m.OpenerFor(c.window), c.window == 79 ? EnvelopeData(Value::Text(c.payload)) : EnvelopeData(Value::Table(table)));
        }
        auto words = [&] {
            auto object = m.WindowObject(c.window);
            std::string all;
            if (object)
                for (const Drawn& d : DrawnLabels(*UiCamera(), *object)) all += d.text + "\n";
            return all;
        };
        EXPECT_TRUE(RunUntil([&] { return words().find(c.shows) != std::string::npos; })) << "it shows \"" << c.shows << "\":\n" << words();
        LiveFrames(20);
        auto object = m.WindowObject(c.window);
        ASSERT_TRUE(object) << "the window";
        Shoot(gallery / (std::string(info.name) + "_captions.png"));
        const std::vector<Drawn> all = DrawnLabels(*UiCamera(), *object);
        for (const auto& [path, caption] : c.captions) {
            auto found = object->transform()->Find(path);
            if (!found && object->transform()->childCount() == 1) found = object->transform()->children()[0]->Find(path);
            ASSERT_TRUE(found) << path;
            auto label = found->gameObject()->GetComponent<UILabel>();
            ASSERT_TRUE(label) << path;
            const std::optional<Box> at = DrawnBox(*UiCamera(), *label);
            ASSERT_TRUE(at) << path << " is not drawn";
            EXPECT_EQ(CaptionOf(all, *at), caption) << path << " (" << label->text() << ") is read by its caption; the window shows:\n" << words();
        }
        for (const auto& [path, text] : c.texts) {
            auto found = object->transform()->Find(path);
            if (!found && object->transform()->childCount() == 1) found = object->transform()->children()[0]->Find(path);
            ASSERT_TRUE(found) << path;
            auto label = found->gameObject()->GetComponent<UILabel>();
            ASSERT_TRUE(label && DrawnBox(*UiCamera(), *label)) << path << " is drawn";
            EXPECT_EQ(label->text(), text) << path << "; the window shows:\n" << words();
        }
        if (c.whole)
            for (const std::string& value : Uncaptioned(*UiCamera(), *object, !c.rows)) ADD_FAILURE() << "a value without a caption: " << value;
        m.CloseCurrentWindow(true);
        m.DestroyWindow(c.window, false);
        if (m.WindowExists(c.window)) engine::Object::Destroy(m.WindowObject(c.window));
        LiveFrames(2);
    }
}

// The status descriptions' ranges go by the names the character window and the item tips give them.
TEST(StatusRangeNames, AreTheNamesOfTheCharacterWindowsRanges) {
    const T ranges[] = {T::RangeLabel1, T::RangeLabel2, T::RangeLabel3, T::RangeLabel4, T::RangeLabel5};
    for (int k = 1; k <= inter_text_tables::AttributeCount; ++k)
        EXPECT_EQ(inter_text_tables::AttributeName(k), StaticTextTable::Text(ranges[k - 1])) << "range " << k;
    const std::string text = status_effects::Describe({.Type = 21, .Seconds = 60, .Value = 2});
    for (const T range : ranges) EXPECT_NE(text.find(StaticTextTable::Text(range)), std::string::npos) << text;
}

// No two windows share a title: the title each layout draws at its top names that window alone.
TEST(WindowTitles, NoTwoWindowsShareOne) {
    std::map<std::string, std::vector<std::string>> byTitle;
    for (const auto& entry : fs::directory_iterator(fs::path(CELLREALM_SOURCE_DIR) / "assets/layouts")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const nlohmann::json layout = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(layout.is_discarded()) << entry.path();
        auto child = [](const nlohmann::json& node, const std::string& name) -> const nlohmann::json* {
            if (node.contains("children"))
                for (const auto& c : node["children"])
                    if (c.value("name", "") == name) return &c;
            return nullptr;
        };
        const nlohmann::json* title = child(layout, "Title");
        if (!title)
            if (const nlohmann::json* content = child(layout, "Content")) title = child(*content, "Title");
        if (!title || !title->contains("components")) continue;
        for (const auto& component : (*title)["components"])
            if (component.value("kind", "") == "label" && !component.value("text", "").empty())
                byTitle[component.value("text", "")].push_back(entry.path().stem().string());
    }
    EXPECT_GT(byTitle.size(), 20u) << "the layouts' titles";
    for (const auto& [title, windows] : byTitle)
        if (windows.size() > 1) {
            std::string names;
            for (const std::string& w : windows) names += " " + w;
            ADD_FAILURE() << "\"" << title << "\" is the title of" << names;
        }
}

}  // namespace
}  // namespace screencheck
