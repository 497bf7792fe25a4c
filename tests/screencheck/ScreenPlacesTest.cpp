// Where windows put their words and what their buttons open, as a person meets them against the demo
// world: the bag's buttons name the window their press opens, every balance of the bag and the shop
// reads after the name of its currency, the role window's levels and the character window's pools read
// after their words, and the status detail box leaves every control of the map screen in reach.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"
#include "tests/screencheck/ScreenCheck.h"
#include "tests/support/e2e/RoadSteps.h"
#include "tests/support/e2e/ScreenBoxes.h"
#include "windows/widgets/ItemSlotCell.h"
#include "tools/devserver/Scenario.h"

namespace screen_places {

using e2e::BoxOf;
using e2e::Meet;
using e2e::ScreenBox;
using e2e::ScreenText;
using e2e::Text;

bool HasDigit(std::string_view s) { return s.find_first_of("0123456789") != std::string_view::npos; }

class ScreenPlaces : public e2e::RoadSteps {
protected:
    explicit ScreenPlaces(e2e::ClientOptions options) : RoadSteps(std::move(options)) {}

    // The word a person reads a value by: the nearest text of its own window without digits just
    // before it on its row (a notice passing over the window is not its caption).
    std::string CaptionBefore(const ScreenText& value) const {
        const auto caption = CaptionTextBefore(value);
        return caption ? caption->text : std::string();
    }
    std::optional<ScreenText> CaptionTextBefore(const ScreenText& value) const {
        std::optional<ScreenText> caption;
        float nearest = 1e9f;
        const float left = value.centre.x - value.width / 2;
        const size_t clone = value.path.find("(Clone)/");
        const std::string window = clone == std::string::npos ? std::string() : value.path.substr(0, clone + 8);
        for (const auto& t : person.VisibleTexts()) {
            if (t.path.rfind(window, 0) != 0) continue;
            if (HasDigit(t.text) || std::fabs(t.centre.y - value.centre.y) > value.height / 2) continue;
            const float gap = left - (t.centre.x + t.width / 2);
            if (gap < -2 || gap > 60) continue;
            if (gap < nearest) nearest = gap, caption = t;
        }
        return caption;
    }
    // Each balance under `window` reads after its currency's name, balance by balance.
    void ExpectBalanceNames(const std::string& window, const std::vector<std::pair<std::string, std::string>>& names) {
        for (const auto& [path, name] : names) {
            SCOPED_TRACE(path);
            const auto value = Label(window + "/" + path);
            ASSERT_TRUE(value) << person.ScreenDump();
            EXPECT_EQ(CaptionBefore(*value), name) << "the balance " << value->text << "\n" << person.ScreenDump();
        }
    }
    // The bag's balances and the shop's, each with the name of its currency.
    const std::vector<std::pair<std::string, std::string>> BagBalances{{"Content/Balance0/Value", "Gold"},
                                                                       {"Content/Balance1/Value", "Bound gold"},
                                                                       {"Content/Balance2/Value", "Coupons"},
                                                                       {"Content/Balance3/Value", "Bound coupons"}};
    const std::vector<std::pair<std::string, std::string>> ShopBalances{{"Content/Balance0/Label", "Coupons"},
                                                                        {"Content/Balance1/Label", "Bound coupons"},
                                                                        {"Content/Balance2/Label", "Gold"},
                                                                        {"Content/Balance3/Label", "Bound gold"}};
    // The bag put away by its close, then the shop opened by the function bar and filled.
    void FromTheBagToTheShop() {
        ASSERT_TRUE(person.ClickText("X")) << person.ScreenDump();
        ASSERT_TRUE(RunUntil([&] { return !person.DrawnUnder("BagWindow(Clone)").has_value(); })) << person.ScreenDump();
        Wait(10);
        ASSERT_NO_FATAL_FAILURE(OpenByTheBar("Bar/LookButton", "CostActionWindow(Clone)"));
        ASSERT_TRUE(UntilShown("Ruby")) << person.ScreenDump();
        UntilAnswered(10);
    }
};

class ScreenPlacesTest : public ScreenPlaces {
protected:
    ScreenPlacesTest() : ScreenPlaces(HoldTheGuideAndBanner()) {}
};

// The bag's button beside its storage button names the window its press opens: that window shows the
// caption as its title (the top row's "Exchange" opens it too), and it is not the function bar's
// "Shop", which opens the goods shop.
TEST_F(ScreenPlacesTest, TheBagsButtonsNameTheWindowsTheyOpen) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(OpenByTheBar("Bar/RideButtonNo", "BagWindow(Clone)"));
    Screenshot("places_bag_buttons");
    const std::string button = "BagWindow(Clone)/Content/Bottom/Shop";
    const auto box = person.DrawnUnder(button);
    ASSERT_TRUE(box) << person.WidgetDump();
    std::string caption;
    for (const auto& t : person.VisibleTexts())
        if (box->Holds(t.centre)) caption = t.text;
    EXPECT_EQ(caption, "Exchange") << person.ScreenDump();
    EXPECT_NE(caption, "Shop") << "the function bar's \"Shop\" opens the goods shop";
    ASSERT_TRUE(person.ClickWidget(button));
    ASSERT_TRUE(RunUntil([&] { return person.DrawnUnder("ItemCommandGridWindow(Clone)").has_value(); })) << person.ScreenDump();
    UntilAnswered(20);
    Screenshot("places_bag_exchange");
    const auto window = person.DrawnUnder("ItemCommandGridWindow(Clone)");
    ASSERT_TRUE(window);
    bool named = false;
    for (const auto& t : person.VisibleTexts())
        named = named || (window->Holds(t.centre) && t.text == caption && t.path.find("ItemCommandGridWindow(Clone)/") != std::string::npos);
    EXPECT_TRUE(named) << "the window the press opens shows \"" << caption << "\"\n" << person.ScreenDump();
}

// The bag's four balances and the shop's four read after their currency's name, the names the top left
// of the screen gives the first and the third ("Gold", "Coupons") and the shop's prices the others;
// the bag's gold is the gold the top left shows.
TEST_F(ScreenPlacesTest, EveryBalanceOfTheBagAndTheShopNamesItsCurrency) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(OpenByTheBar("Bar/RideButtonNo", "BagWindow(Clone)"));
    ASSERT_TRUE(RunUntil([&] {
        const auto gold = Label("BagWindow(Clone)/Content/Balance0/Value");
        return gold && gold->text == "1250";
    })) << "the bag's gold\n" << person.ScreenDump();
    Wait(5);
    Screenshot("places_bag_balances");
    ExpectBalanceNames("BagWindow(Clone)", BagBalances);
    ASSERT_NO_FATAL_FAILURE(FromTheBagToTheShop());
    Screenshot("places_shop_balances");
    ExpectBalanceNames("CostActionWindow(Clone)", ShopBalances);
}

// Balances as large as the player's record holds (the largest 32-bit amount): each of the bag's and the
// shop's reads whole after its currency's name, inside the window and with room before the next words
// of its row, name and amount 13 px high or more; the gold ran into the next caption ("2147483647Bound
// gold"), and the shop's stood 9 px high.
class ScreenPlacesLargeBalancesTest : public ScreenPlaces {
protected:
    explicit ScreenPlacesLargeBalancesTest(e2e::ClientOptions base = HoldTheGuideAndBanner()) : ScreenPlaces(Options(std::move(base))) {}
    static e2e::ClientOptions Options(e2e::ClientOptions options) {
        options.world = [held = options.world](devserver::Scenario& world) {
            held(world);
            // In place of the demo world's own balances, which come ten seconds in.
            e2e::HoldTimedPushes(world, [](int64_t delayMs) { return delayMs == 10000; });
            world.pushes.push_back(devserver::Scenario::FromJsonText(R"({"pushes": [{"after": "0x3040", "delay_ms": 3000, "messages": [
                {"opcode": "0x3F10", "fields": [{"i32": 2147483647}, {"i32": 2147483647}, {"i32": 2147483647}, {"i32": 2147483647},
                {"i32": 0}, {"i32": 0}, {"i32": 0}, {"i32": 0}, {"i32": 0}, {"i32": 0}, {"i32": 0}, {"i32": 0}]}]}]})")
                                       .pushes.at(0));
        };
        return options;
    }
    // Each balance under `window` after its name, within `frame`, with room before what follows it on its row.
    void ExpectWholeBalances(const std::string& window, const std::string& frame, const std::vector<std::pair<std::string, std::string>>& names) {
        ExpectBalanceNames(window, names);
        const auto first = Label(window + "/" + names.front().first);
        ASSERT_TRUE(first) << person.ScreenDump();
        const auto inside = person.DrawnBox(e2e::WindowOf(*first, window) + "/" + frame);
        ASSERT_TRUE(inside) << person.WidgetDump();
        constexpr float kReadable = 13;
        for (const auto& [path, name] : names) {
            SCOPED_TRACE(path);
            const auto value = Label(window + "/" + path);
            ASSERT_TRUE(value);
            EXPECT_EQ(value->text, "2147483647");
            const auto caption = CaptionTextBefore(*value);
            ASSERT_TRUE(caption) << person.ScreenDump();
            for (const ScreenText& words : {*value, *caption}) {
                EXPECT_GE(words.height, kReadable) << "\"" << words.text << "\" stands " << words.height << " px high";
                const ScreenBox at = BoxOf(words);
                EXPECT_TRUE(inside->left <= at.left && at.right <= inside->right && inside->top <= at.top && at.bottom <= inside->bottom)
                    << "\"" << words.text << "\" " << Text(at) << " in " << Text(*inside);
            }
            const ScreenBox box = BoxOf(*value);
            EXPECT_TRUE(person.CoveredBy(*value).empty()) << "it lies under " << person.CoveredBy(*value);
            for (const auto& t : person.VisibleTexts()) {
                if (t.path.find(window + "/") == std::string::npos || t.path == value->path) continue;
                const ScreenBox at = BoxOf(t);
                if (at.bottom < box.top || at.top > box.bottom || at.right <= box.left) continue;
                EXPECT_GE(at.left - box.right, 6) << value->text << " " << Text(box) << " runs into \"" << t.text << "\" " << Text(at);
            }
        }
    }
};

TEST_F(ScreenPlacesLargeBalancesTest, TheBagsAndTheShopsLargestBalancesReadWholeBesideTheirNames) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(OpenByTheBar("Bar/RideButtonNo", "BagWindow(Clone)"));
    ASSERT_TRUE(RunUntil([&] {
        const auto coupons = Label("BagWindow(Clone)/Content/Balance3/Value");
        return coupons && coupons->text == "2147483647";
    })) << "the bag's balances\n" << person.ScreenDump();
    Wait(5);
    Screenshot("places_bag_large_balances");
    ExpectWholeBalances("BagWindow(Clone)", "Content/Back", BagBalances);
    ASSERT_NO_FATAL_FAILURE(FromTheBagToTheShop());
    Screenshot("places_shop_large_balances");
    ExpectWholeBalances("CostActionWindow(Clone)", "Content/FrameB/B8", ShopBalances);
}

// The same in a trader's shop, whose frame is narrower and whose foot holds the repair button.
class ScreenPlacesLargeBalancesTraderTest : public ScreenPlacesLargeBalancesTest {
protected:
    ScreenPlacesLargeBalancesTraderTest() : ScreenPlacesLargeBalancesTest(TraderHoldingTheGuideAndBanner()) {}
};

TEST_F(ScreenPlacesLargeBalancesTraderTest, TheTradersLargestBalancesReadWholeBesideTheirNames) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(OpenTheTradersShop());
    ASSERT_TRUE(RunUntil([&] {
        const auto gold = Label("CostActionWindow(Clone)/Content/Balance3/Label");
        return gold && gold->text == "2147483647";
    })) << "the shop's balances\n" << person.ScreenDump();
    Screenshot("places_trader_large_balances");
    ExpectWholeBalances("CostActionWindow(Clone)", "Content/FrameB/B8", ShopBalances);
    const auto first = Label("CostActionWindow(Clone)/Content/Balance0/Label");
    ASSERT_TRUE(first) << person.ScreenDump();
    const auto repair = person.DrawnBox(e2e::WindowOf(*first, "CostActionWindow(Clone)") + "/Content/Mode1/RepairButton/Back");
    ASSERT_TRUE(repair) << person.WidgetDump();
    for (const auto& [path, name] : ShopBalances)
        for (const auto& words : {Label("CostActionWindow(Clone)/" + path), Label("CostActionWindow(Clone)/" + path.substr(0, path.rfind('/')) + "/Caption")}) {
            ASSERT_TRUE(words) << path;
            EXPECT_FALSE(Meet(BoxOf(*words), *repair)) << "\"" << words->text << "\" " << Text(BoxOf(*words)) << " on the repair button " << Text(*repair);
        }
}

// The role window: each role's level reads after the word "Level" on its slot (12 and 30).
TEST_F(ScreenPlacesTest, TheRoleWindowsLevelsSayTheyAreLevels) {
    ASSERT_NO_FATAL_FAILURE(ToTheRoleWindow());
    Screenshot("places_role_levels");
    int levels = 0;
    for (const auto& t : person.VisibleTexts()) {
        if (t.path.find("RoleSelectPanel") == std::string::npos || !HasDigit(t.text)) continue;
        ++levels;
        EXPECT_EQ(CaptionBefore(t), "Level") << t.text << " at " << t.path << "\n" << person.ScreenDump();
    }
    EXPECT_EQ(levels, 2) << person.ScreenDump();
}

// The character window: each pool's value reads right after its word, not across its bar.
TEST_F(ScreenPlacesTest, TheCharacterWindowsPoolsReadAfterTheirWords) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(OpenByTheBar("Bar/RoleButton", "CharacterWindow(Clone)"));
    ASSERT_TRUE(RunUntil([&] {
        const auto life = Label("Content/PageB/PoolALabel");
        return life && !life->text.empty();
    })) << person.ScreenDump();
    Wait(10);
    Screenshot("places_character_pools");
    for (const auto& [path, word] : std::vector<std::pair<std::string, std::string>>{{"Content/PageB/PoolALabel", "Health"},
                                                                                     {"Content/PageB/PoolBLabel", "Mana"}}) {
        const auto value = Label(path);
        ASSERT_TRUE(value) << path;
        EXPECT_EQ(CaptionBefore(*value), word) << value->text << "\n" << person.ScreenDump();
    }
}

// The event window of the activities' daily entry: each reward cell's count ("x" and its number)
// reads inside the cell's back and off its loading ring, which turns while the goods' picture comes,
// at every frame of two seconds; the screen check finds no count past its frame.
TEST_F(ScreenPlacesTest, TheEventWindowsRewardCountsStandInsideTheirCells) {
    ASSERT_NO_FATAL_FAILURE(OpenTheEventWindow());
    auto shown = [](engine::Transform& cell, const char* name) -> std::optional<ScreenBox> {
        auto part = cell.Find(name);
        auto widget = part ? part->gameObject()->GetComponent<UIWidget>() : engine::Ref<UIWidget>();
        if (!widget || !part->gameObject()->activeInHierarchy() || widget->alpha() <= 0) return std::nullopt;
        if (auto label = part->gameObject()->GetComponent<UILabel>(); label && label->text().empty()) return std::nullopt;
        const auto box = screencheck::DrawnBox(*UICamera::MainCamera(), *widget);
        if (!box) return std::nullopt;
        return ScreenBox{box->left, box->top, box->right, box->bottom};
    };
    // The reward cells of the event window that show.
    auto cells = [&] {
        std::vector<engine::Transform*> out;
        for (auto& cell : engine::GameObject::FindObjectsOfType<ItemSlotCell>()) {
            if (!cell || !cell->gameObject()->activeInHierarchy()) continue;
            bool inWindow = false;
            for (engine::Transform* t = cell->transform(); t && !inWindow; t = t->parent().get())
                inWindow = t->gameObject()->name() == "CommandTabWindow(Clone)";
            if (inWindow && shown(*cell->transform(), "Back") && shown(*cell->transform(), "Count")) out.push_back(cell->transform());
        }
        return out;
    };
    ASSERT_TRUE(RunUntil([&] { return person.Shows("Gatherer") && cells().size() >= 2; })) << "the event window's rows\n" << person.ScreenDump();
    Screenshot("places_event_counts");
    std::string found;
    int looked = 0, ringed = 0;
    for (int frame = 0; frame < 60 && found.size() < 2000; ++frame) {
        for (engine::Transform* cell : cells()) {
            const auto back = shown(*cell, "Back");
            const auto ring = shown(*cell, "Loading");
            ringed += ring ? 1 : 0;
            for (const char* part : {"Times", "Count"}) {
                const auto box = shown(*cell, part);
                if (!box || !back) continue;
                ++looked;
                const std::string at = "frame " + std::to_string(frame) + ": " + part + " " + Text(*box);
                if (box->left < back->left || box->right > back->right || box->top < back->top || box->bottom > back->bottom)
                    found += at + " past its cell's back " + Text(*back) + "\n";
                if (ring && Meet(*box, *ring)) found += at + " over the loading ring " + Text(*ring) + "\n";
            }
        }
        for (const std::string& fault : person.ScreenFaults())
            if (fault.find("CommandTabWindow") != std::string::npos && (fault.find("/Count") != std::string::npos || fault.find("/Times") != std::string::npos))
                found += "frame " + std::to_string(frame) + ": " + fault + "\n";
        Wait(1);
    }
    EXPECT_EQ(found, "");
    EXPECT_GT(looked, 4 * 60) << "counts looked at";
    std::printf("[ places ] %d frames of a cell with its loading ring\n", ringed);
}

// Every reward cell of the event window's rows reads its count from the first frame its row shows, with
// its loading mark while its goods come: the Gatherer's cell, whose goods the window was the first to ask
// for, stood an empty box for half a second.
TEST_F(ScreenPlacesTest, TheEventWindowsRewardCellsShowTheirCountsFromTheFirstFrame) {
    ASSERT_NO_FATAL_FAILURE(OpenTheEventWindow());
    ASSERT_TRUE(RunUntil([&] { return person.Shows("Gatherer") && person.Shows("Hunter"); })) << "the event window's rows\n" << person.ScreenDump();
    Screenshot("places_event_first_frame");
    // Row by row (the name each row shows), the counts its cells show.
    std::map<std::string, std::vector<std::string>> counts;
    for (auto& cell : engine::GameObject::FindObjectsOfType<ItemSlotCell>()) {
        if (!cell || !cell->gameObject()->activeInHierarchy() || !cell->CountLabel) continue;
        auto row = cell->transform()->parent() ? cell->transform()->parent()->parent() : engine::Ref<engine::Transform>();
        auto name = row ? row->Find("Style0/Name") : engine::Ref<engine::Transform>();
        auto label = name ? name->gameObject()->GetComponent<UILabel>() : engine::Ref<UILabel>();
        if (!label || label->text().empty()) continue;
        const bool drawn = screencheck::DrawnBox(*UICamera::MainCamera(), *cell->CountLabel).has_value();
        counts[label->text()].push_back(drawn ? cell->CountLabel->text() : "(none)");
    }
    EXPECT_EQ(counts["Gatherer"], std::vector<std::string>{"2"});
    EXPECT_EQ(counts["Hunter"], (std::vector<std::string>{"1", "5"}));
}

// The event window's column captions ("Goal", "Reward") each follow a gold mark on their bar, not an
// empty box: across the mark's middle row its gold, not a frame's dark face.
TEST_F(ScreenPlacesTest, TheEventWindowsColumnCaptionsFollowTheirMarks) {
    ASSERT_NO_FATAL_FAILURE(OpenTheEventWindow());
    ASSERT_TRUE(RunUntil([&] { return person.Shows("Gatherer") && person.Shows("Goal") && person.Shows("Reward"); }))
        << "the event window's standings\n" << person.ScreenDump();
    Wait(10);
    Screenshot("places_event_columns");
    const std::string columns = "CommandTabWindow(Clone)/Content/Columns/";
    for (const char* column : {"Column1", "Column2"}) {
        SCOPED_TRACE(column);
        const auto mark = person.DrawnBox("/UI Root/Frame/" + columns + column);
        ASSERT_TRUE(mark) << person.WidgetDump();
        const auto caption = person.DrawnBox("/UI Root/Frame/" + columns + "Caption" + std::string(column).substr(6));
        ASSERT_TRUE(caption);
        EXPECT_LT(mark->right, caption->left + 1) << "the mark stands before its caption";
        const int y = static_cast<int>((mark->top + mark->bottom) / 2);
        const int width = static_cast<int>(mark->right - mark->left);
        int gold = 0;
        const std::vector<uint32_t> row = RowColours(y, static_cast<int>(mark->left) + width / 4, static_cast<int>(mark->right) - width / 4);
        for (uint32_t c : row) {
            const int r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
            gold += r > 170 && g > 130 && b < 150 ? 1 : 0;
        }
        EXPECT_GT(gold, static_cast<int>(row.size()) / 2) << "gold pixels across the mark's middle, of " << row.size();
    }
}

// Every later push of the demo world held: on a busy machine they come over the status list.
class ScreenPlacesQuietTest : public ScreenPlaces {
protected:
    ScreenPlacesQuietTest() : ScreenPlaces(HoldLaterPushes()) {}
};

// The status detail box, opened by a press on a status icon, lies on no control of the map screen (the
// task panel's fold tab among them; what comes and goes by the clock, the lines and the banner, lies
// under it); a press on the fold tab while it shows puts it away, and the next one folds the task panel.
TEST_F(ScreenPlacesQuietTest, TheStatusDetailBoxCoversNoControl) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    const std::string button = "StatusIconBar(Clone)/Button";
    ASSERT_TRUE(RunUntil([&] { return person.WidgetCentre(button).has_value(); })) << person.WidgetDump();
    ASSERT_TRUE(person.ClickWidget(button));
    const std::string list = "StatusIconBar(Clone)/List";
    ASSERT_TRUE(RunUntil([&] { return person.DrawnUnder(list).has_value(); })) << person.WidgetDump();
    Wait(5);
    std::optional<e2e::TouchArea> icon;
    for (const auto& area : person.TouchAreas())
        if (area.path.find(list + "/") != std::string::npos && !icon) icon = area;
    ASSERT_TRUE(icon) << person.WidgetDump();
    person.Click(icon->centre);
    const std::string detail = "StatusIconBar(Clone)/DetailSpace/Detail";
    ASSERT_TRUE(RunUntil([&] { return person.DrawnUnder(detail).has_value(); })) << person.WidgetDump();
    Wait(5);
    Screenshot("places_status_detail");
    const ScreenBox box = *person.DrawnUnder(detail);
    std::optional<e2e::TouchArea> tab;
    for (const auto& area : person.TouchAreas()) {
        if (area.path.find("StatusIconBar(Clone)") != std::string::npos) continue;
        if (area.path.find("Fold/Panel/Arrow") != std::string::npos) tab = area;
        if (ComesAndGoes(area.path)) continue;
        const auto at = person.DrawnBox(area.path);
        if (at) {
            EXPECT_FALSE(Meet(box, *at)) << "the detail box " << Text(box) << " over " << area.path << " " << Text(*at);
        }
    }
    ASSERT_TRUE(tab) << "the task panel's fold tab\n" << person.WidgetDump();
    const auto heading = person.FindText("Tasks");
    ASSERT_TRUE(heading) << person.ScreenDump();
    // The first press beside the box puts it away and reaches nothing; the next one folds the panel.
    person.Click(tab->centre);
    ASSERT_TRUE(RunUntil([&] { return !person.DrawnUnder(detail).has_value(); })) << "the box goes\n" << person.WidgetDump();
    Wait(10);
    const auto still = person.FindText("Tasks");
    EXPECT_TRUE(still && std::abs(still->centre.x - heading->centre.x) < 2) << "the press that put the box away folds nothing\n" << person.ScreenDump();
    person.Click(tab->centre);
    Wait(40);
    const auto folded = person.FindText("Tasks");
    EXPECT_TRUE(!folded || folded->centre.x < heading->centre.x - 100) << "the press on the tab folds the task panel\n" << person.ScreenDump();
}

// A trader of the demo world: the function bar's shop button brings a character's goods without
// naming that character first (the peer's view answer without its 0x3391), so the window opens as the
// shop of a trading character, whose foot carries the repair button.
class ScreenPlacesTraderTest : public ScreenPlaces {
protected:
    ScreenPlacesTraderTest() : ScreenPlaces(TraderHoldingTheGuideAndBanner()) {}
};

// The repair, as a person does it: the shop's "Repair" opens the repair box, which reads what mending
// the demo world's worn goods costs after its caption; its "Cancel" puts it away, and its "Repair"
// mends them (a request a goods, to the trader) and puts it away.
TEST_F(ScreenPlacesTraderTest, TheShopsRepairIsPressedAsAPersonPressesIt) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(OpenTheTradersShop());
    const std::string button = "CostActionWindow(Clone)/Content/Mode1/RepairButton";
    // The trader's shop's balances too read after their names.
    ExpectBalanceNames("CostActionWindow(Clone)", ShopBalances);
    // The hero's gold, which the mending takes, as the top left of the screen reads it.
    ASSERT_TRUE(RunUntil([&] {
        const auto gold = Label("TargetActionPanel/Root/BalanceA");
        return gold && gold->text == "1250";
    })) << "the hero's gold\n" << person.ScreenDump();
    const std::string box = "CostActionWindow(Clone)/RepairBox";
    for (const char* leave : {"Cancel", "Repair"}) {
        SCOPED_TRACE(leave);
        ASSERT_TRUE(person.ClickWidget(button));
        ASSERT_TRUE(RunUntil([&] { return person.DrawnUnder(box).has_value(); })) << "the repair box\n" << person.ScreenDump();
        Wait(5);
        Screenshot("places_shop_repair");
        const auto cost = Label(box + "/Cost");
        ASSERT_TRUE(cost) << person.ScreenDump();
        // 21 for the helm, 16 for each bow, 10 for the cloak.
        EXPECT_EQ(cost->text, "63") << person.ScreenDump();
        EXPECT_EQ(CaptionBefore(*cost), "Cost in gold") << person.ScreenDump();
        EXPECT_TRUE(person.CoveredBy(*cost).empty()) << "the cost lies under " << person.CoveredBy(*cost);
        ASSERT_TRUE(person.ClickWidget(box + "/" + leave)) << person.WidgetDump();
        ASSERT_TRUE(RunUntil([&] { return !person.DrawnUnder(box).has_value(); })) << "the box goes\n" << person.ScreenDump();
    }
    EXPECT_TRUE(GameRequest(0x3420)) << "the repair request";
}

// The trader's shop's balances and their names stand inside the window's frame, where no word or
// control of the heads-up display that shows round the window lies under them (the function bar's
// captions run along the screen's foot, under the window's), and each currency is named once: the
// head repeated the coupons' two.
TEST_F(ScreenPlacesTraderTest, TheTradersBalancesStandInsideTheShopsFrameEachOnce) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(OpenTheTradersShop());
    Screenshot("places_trader_balances");
    const auto first = Label("CostActionWindow(Clone)/Content/Balance0/Label");
    ASSERT_TRUE(first) << person.ScreenDump();
    const std::string window = e2e::WindowOf(*first, "CostActionWindow(Clone)");
    const auto frame = person.DrawnBox(window + "/Content/FrameB");
    ASSERT_TRUE(frame) << person.WidgetDump();
    auto hud = [](const std::string& path) { return path.find("/HudPieces/") != std::string::npos || path.find("HudOverlayPanel") != std::string::npos; };
    int seen = 0;
    for (const char* name : {"Balance0/Caption", "Balance0/Label", "Balance1/Caption", "Balance1/Label", "Balance2/Caption", "Balance2/Label",
                             "Balance3/Caption", "Balance3/Label"}) {
        SCOPED_TRACE(name);
        const auto words = Label(std::string("CostActionWindow(Clone)/Content/") + name);
        ASSERT_TRUE(words) << person.ScreenDump();
        ++seen;
        const ScreenBox box = BoxOf(*words);
        EXPECT_TRUE(frame->left <= box.left && box.right <= frame->right && frame->top <= box.top && box.bottom <= frame->bottom)
            << words->text << " at " << Text(box) << ", the frame " << Text(*frame);
        EXPECT_TRUE(box.left >= 0 && box.top >= 0 && box.right <= 800 && box.bottom <= 480) << words->text << " at " << Text(box);
        for (const auto& t : person.VisibleTexts())
            if (hud(t.path) && person.CoveredBy(t).empty()) {
                const ScreenBox at = BoxOf(t);
                EXPECT_FALSE(Meet(box, at)) << words->text << " " << Text(box) << " over the HUD's \"" << t.text << "\" " << t.path << " " << Text(at);
            }
        for (const auto& area : person.TouchAreas()) {
            const auto at = hud(area.path) && person.AreaCoveredBy(area).empty() ? person.DrawnBox(area.path) : std::nullopt;
            if (at) {
                EXPECT_FALSE(Meet(box, *at)) << words->text << " " << Text(box) << " over the HUD's " << area.path << " " << Text(*at);
            }
        }
    }
    EXPECT_EQ(seen, 8);
    for (const auto& [path, name] : ShopBalances) {
        int named = 0;
        for (const auto& t : person.VisibleTexts()) named += t.path.rfind(window + "/", 0) == 0 && t.text == name;
        EXPECT_EQ(named, 1) << "\"" << name << "\" shows " << named << " times\n" << person.ScreenDump();
    }
}

}  // namespace screen_places
