// The goods windows as a person reads them over the map with the demo world's data: the exchange's
// prices say what each gives and what it costs, its claim page shows the goods claimed and every count
// whole on one line; the goods showcases name each goods with its price; the mount list names its
// mounts; the command item window names each tier's row.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UIWidget.h"
#include "core/MessageEnvelope.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "tasks/HudOverlayPanel.h"
#include "tests/screencheck/MapScreenFixture.h"
#include "tests/screencheck/ScreenCheck.h"
#include "ui/MainUiManager.h"
#include "ui/SpriteFrameBuilder.h"
#include "ui/WindowFrame.h"
#include "windows/widgets/SpinnerIconCell.h"

namespace screencheck::goods {
namespace {

class GoodsWindows : public MapScreenTest {
protected:
    void EnterTheMap() {
        MapScreenTest::EnterTheMap();
        if (HasFatalFailure()) return;
        EXPECT_TRUE(RunUntil([] { return !HudOverlayPanel::GuideActive; })) << "the guide";
    }
    void Shot(const std::string& name) { Shoot(fs::path(SCREENCHECK_REPORT_DIR) / (name + ".png")); }
    engine::GameObject* Under(engine::GameObject& root, const std::string& path) {
        auto found = root.transform()->Find(path);
        return found && found->gameObject()->activeInHierarchy() ? found->gameObject() : nullptr;
    }
    // The widget at `path` under root where it draws; none where it does not.
    std::optional<Box> DrawnAt(engine::GameObject& root, const std::string& path) {
        engine::GameObject* at = Under(root, path);
        auto widget = at ? at->GetComponent<UIWidget>() : engine::Ref<UIWidget>();
        return widget ? DrawnBox(*UiCamera(), *widget) : std::nullopt;
    }
    // The words the label at `path` prints; empty where it prints none.
    std::string Printed(engine::GameObject& root, const std::string& path) {
        engine::GameObject* at = Under(root, path);
        auto label = at ? at->GetComponent<UILabel>() : engine::Ref<UILabel>();
        return label && DrawnBox(*UiCamera(), *label) ? label->text() : std::string();
    }
    static bool Meet(const Box& a, const Box& b) { return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom; }
    static bool Inside(const Box& inner, const Box& outer) {
        return inner.left >= outer.left - 1 && inner.right <= outer.right + 1 && inner.top >= outer.top - 1 && inner.bottom <= outer.bottom + 1;
    }
    // The window once `ready` holds for it, opened by the local event its road posts.
    engine::GameObject* Open(int id, int32_t kind, const std::function<bool(engine::GameObject&)>& ready, EnvelopeData data = {}) {
        MainUiManager& m = *scene.manager;
        m.OnMessage(kind, data, -1);
        engine::GameObject* window = nullptr;
        EXPECT_TRUE(RunUntil([&] {
            auto object = m.WindowObject(id);
            window = object && object->activeInHierarchy() ? object.get() : nullptr;
            return window && ready(*window);
        })) << "window " << id << (window ? "\n" + DrawnTexts(*window) : std::string());
        LiveFrames(10);
        return window;
    }
    // The shown button `name` of the group `group` ("Panel", "Mount"), tapped as a person taps it.
    void Press(const std::string& group, const std::string& name) {
        engine::GameObject* button = nullptr;
        for (auto& t : engine::GameObject::FindObjectsOfType<engine::Transform>())
            if (t->gameObject()->name() == name && t->parent() && t->parent()->gameObject()->name() == group && t->gameObject()->activeInHierarchy())
                button = t->gameObject();
        ASSERT_TRUE(button) << group << "/" << name;
        Tap(*button);
    }
    // The seven-day rewards once `ready` holds for them, opened by the heads-up display's "7 Days" as a
    // person presses it; none when they never are.
    engine::GameObject* SevenDayRewards(const std::function<bool(engine::GameObject&)>& ready) {
        Press("Side", "Places");
        if (HasFatalFailure()) return nullptr;
        MainUiManager& m = *scene.manager;
        engine::GameObject* window = nullptr;
        const bool shown = RunUntil([&] {
            auto object = m.WindowObject(62);
            window = object && object->activeInHierarchy() ? object.get() : nullptr;
            return window && ready(*window);
        });
        if (!shown && window) ADD_FAILURE() << DrawnTexts(*window);
        return shown ? window : nullptr;
    }
    // The server's list text of the seven-day rewards with `entries` entries, the third the current one.
    void ListRewards(int entries) {
        std::string text = "Seven-day rewards_2#";
        for (int k = 1; k <= entries; ++k)
            text += (k > 1 ? ":" : "") + std::to_string(k) + "_e" + std::to_string(k) + "_" + std::to_string(1001 + (k - 1) % 7) + "_1_c" +
                    std::to_string(k) + "_" + (k == 3 ? "now" : "miss");
        auto table = std::make_shared<KeyedTable>();
        table->Set(PayloadKey::NoticeA, Value::Int32(43));
        table->Set(PayloadKey::NoticeB, Value::Int32(0));
        table->Set(PayloadKey::Text, Value::Text(text + "?"));
        scene.manager->EnqueueMessage(std::make_shared<MessageEnvelope>(0x0D00, EnvelopeData(Value::Table(table))));
    }
    // Where the window frame's close draws, all its parts; none where it does not.
    std::optional<Box> FrameClose() {
        MainUiManager& m = *scene.manager;
        std::optional<Box> close;
        auto closeObject = m.Frame && m.Frame->Builder ? m.Frame->Builder->transform()->Find("Close") : engine::Ref<engine::Transform>();
        if (closeObject && closeObject->gameObject()->activeInHierarchy())
            for (auto& part : closeObject->gameObject()->GetComponentsInChildren<UIWidget>())
                if (auto at = DrawnBox(*UiCamera(), *part)) close = close ? Box{std::min(close->left, at->left), std::min(close->top, at->top), std::max(close->right, at->right), std::max(close->bottom, at->bottom)} : *at;
        return close;
    }
    // A picture a person sees: the texture shows an image.
    static bool ShowsImage(engine::GameObject* at) {
        auto texture = at ? at->GetComponent<UITexture>() : engine::Ref<UITexture>();
        return texture && texture->material() && texture->mainTexture();
    }
};

// The exchange (its top button's window): every price entry reads what it gives in coupons and what it
// costs, as two texts apart ("100 / x10" read as one); its claim page shows the goods claimed in its
// main cell and each goods' count whole on one line of its cell ("1×100M 2345×10k" ran over two).
TEST_F(GoodsWindows, TheExchangeSaysWhatItsNumbersAreAndItsClaimShowsItsGoods) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    constexpr int kExchange = 13;
    engine::GameObject* window = Open(kExchange, 0x1702, [&](engine::GameObject& w) { return !Printed(w, "Content/Grid/Entry7/Price").empty(); });
    ASSERT_TRUE(window);
    Shot("goods_exchange_prices");
    const std::regex gives("[1-9][0-9]* coupons"), costs("Price [1-9][0-9]*");
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE("Entry" + std::to_string(i));
        const std::string entry = "Content/Grid/Entry" + std::to_string(i);
        const std::string amount = Printed(*window, entry + "/Amount"), price = Printed(*window, entry + "/Price");
        EXPECT_TRUE(std::regex_match(amount, gives)) << "\"" << amount << "\"";
        EXPECT_TRUE(std::regex_match(price, costs)) << "\"" << price << "\"";
        const auto a = DrawnAt(*window, entry + "/Amount"), p = DrawnAt(*window, entry + "/Price"), bg = DrawnAt(*window, entry + "/Bg");
        ASSERT_TRUE(a && p && bg);
        EXPECT_FALSE(Meet(*a, *p)) << "the two read apart";
        EXPECT_TRUE(Inside(*a, *bg) && Inside(*p, *bg)) << "inside their entry";
    }
    EXPECT_EQ(Printed(*window, "Content/Grid/Entry0/Amount"), "100 coupons") << "ten coupons a unit, as the demo world's rate says";
    EXPECT_EQ(Printed(*window, "Content/Grid/Entry0/Price"), "Price 10");
    // Each entry's words stand clear of its picture.
    for (int i = 0; i < 8; ++i) {
        const std::string entry = "Content/Grid/Entry" + std::to_string(i);
        engine::GameObject* at = Under(*window, entry);
        ASSERT_TRUE(at);
        for (auto& picture : at->GetComponentsInChildren<UIWidget>()) {
            const std::string name = picture->gameObject()->name();
            if (picture->gameObject()->GetComponent<UILabel>() || name == "Bg" || picture->transform()->parent()->gameObject()->name() == "Badge")
                continue;
            const auto p = DrawnBox(*UiCamera(), *picture), a = DrawnAt(*window, entry + "/Amount");
            if (p && a) {
                EXPECT_FALSE(Meet(*p, *a)) << entry << ": \"" << Printed(*window, entry + "/Amount") << "\" runs over its picture";
            }
        }
    }

    // The claim tab, pressed as a person presses it.
    engine::GameObject* tab = Under(*window, "Content/TabB");
    ASSERT_TRUE(tab);
    Tap(*tab);
    const std::string cells = "Content/Grid/Detail/ListA/Cells/";
    ASSERT_TRUE(RunUntil([&] {
        engine::GameObject* copy = Under(*window, "Content/Grid/Detail/MainSlot/MainCellCopy/Icon");
        for (const char* cell : {"r1", "r2", "r3"})
            if (!ShowsImage(Under(*window, cells + cell + "/Icon"))) return false;
        return Printed(*window, cells + "r1/Count") == "123.45M" && ShowsImage(copy) &&
               ShowsImage(Under(*window, "Content/Grid/Detail/CellsB/b1/Icon"));
    })) << "the claim page with its counts and its main goods\n" << DrawnTexts(*window);
    LiveFrames(10);
    Shot("goods_exchange_claim");
    const auto one = DrawnAt(*window, cells + "r3/Count");
    ASSERT_TRUE(one);
    EXPECT_EQ(Printed(*window, cells + "r3/Count"), "12");
    struct Count {
        std::string cell, words;
    };
    const Count counts[] = {{cells + "r1", "123.45M"}, {cells + "r2", "40k"}, {cells + "r3", "12"}, {"Content/Grid/Detail/CellsB/b1", "3"}};
    for (const Count& c : counts) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(Printed(*window, c.cell + "/Count"), c.words);
        const auto at = DrawnAt(*window, c.cell + "/Count"), bg = DrawnAt(*window, c.cell + "/Bg");
        ASSERT_TRUE(at && bg);
        EXPECT_LE(at->height(), one->height() + 1) << "on one line";
        EXPECT_TRUE(Inside(*at, *bg)) << "inside its cell";
        EXPECT_TRUE(ShowsImage(Under(*window, c.cell + "/Icon"))) << "the goods' picture";
    }
    const auto main = DrawnAt(*window, "Content/Grid/Detail/MainSlot/MainCellCopy/Icon");
    EXPECT_TRUE(main) << "the main cell shows the goods claimed";
    engine::GameObject* copy = Under(*window, "Content/Grid/Detail/MainSlot/MainCellCopy");
    auto cell = copy ? copy->GetComponent<SpinnerIconCell>() : engine::Ref<SpinnerIconCell>();
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->ItemId, 1004) << "the goods the main-cell text names";
    // One picture of the main goods on the page: the window's own cell stayed at the bottom left.
    int mains = 0;
    for (auto& shown : window->GetComponentsInChildren<SpinnerIconCell>())
        if (shown->ItemId == 1004 && shown->gameObject()->activeInHierarchy() && DrawnAt(*shown->gameObject(), "Icon")) ++mains;
    EXPECT_EQ(mains, 1) << "pictures of the main goods on the claim page";
    // Each amount says what it is, on its list's caption row, inside the page.
    const auto body = DrawnAt(*window, "Content/Body");
    for (const auto& [caption, amount, words] : {std::tuple{"CaptionA", "AmountA", "Worth 600"}, std::tuple{"CaptionB", "AmountB", "Worth 90"}}) {
        SCOPED_TRACE(amount);
        const std::string detail = "Content/Grid/Detail/";
        EXPECT_EQ(Printed(*window, detail + amount), words);
        const auto c = DrawnAt(*window, detail + caption), a = DrawnAt(*window, detail + amount);
        ASSERT_TRUE(c && a && body);
        EXPECT_FALSE(Meet(*c, *a));
        EXPECT_TRUE(Inside(*a, *body));
    }
}

// The two goods showcases of the demo world: each slot shows its goods' name and price under its
// picture, inside the page, and no two of them run into each other.
TEST_F(GoodsWindows, EachShowcaseSlotNamesItsGoodsAndItsPrice) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    struct Case {
        int window;
        int32_t kind;
        std::vector<std::pair<std::string, std::string>> goods;
    };
    const Case cases[] = {
        {19, 0x1014, {{"Lucky charm", "300 gold"}, {"Silver ring", "450 gold"}, {"Healing draught", "60 gold"}, {"Jade pendant", "800 gold"}, {"Mana draught", "60 gold"}}},
        {20, 0x1008, {{"Dragon blade", "2400 gold"}, {"Swift boots", "900 gold"}, {"Spirit gem", "1200 gold"}, {"Mystic robe", "1500 gold"}, {"Phoenix feather", "3000 gold"}}},
    };
    MainUiManager& m = *scene.manager;
    for (const Case& c : cases) {
        SCOPED_TRACE("window " + std::to_string(c.window));
        engine::GameObject* window = Open(c.window, c.kind, [&](engine::GameObject& w) {
            for (size_t i = 0; i < c.goods.size(); ++i)
                if (DrawnTexts(w).find(c.goods[i].second) == std::string::npos) return false;
            // Its goods' pictures come after their names.
            for (auto& icon : w.GetComponentsInChildren<UITexture>())
                if (icon->gameObject()->activeInHierarchy() && icon->transform()->parent()->gameObject()->name().rfind("Slot", 0) == 0 &&
                    !ShowsImage(icon->gameObject()))
                    return false;
            return true;
        });
        ASSERT_TRUE(window);
        Shot("goods_showcase_" + std::to_string(c.window));
        std::vector<Box> boxes;
        for (size_t i = 0; i < c.goods.size(); ++i) {
            const std::string slot = "Slots/Slot" + std::to_string(i);
            engine::GameObject* page = nullptr;
            for (auto& t : window->GetComponentsInChildren<engine::Transform>())
                if (t->gameObject()->name() == "Slot" + std::to_string(i) && t->gameObject()->activeInHierarchy()) page = t->parent()->parent()->gameObject();
            ASSERT_TRUE(page);
            EXPECT_EQ(Printed(*page, slot + "/Name"), c.goods[i].first);
            EXPECT_EQ(Printed(*page, slot + "/Price"), c.goods[i].second);
            const auto body = DrawnAt(*page, "Body");
            for (const char* part : {"/Name", "/Price"}) {
                const auto at = DrawnAt(*page, slot + part);
                ASSERT_TRUE(at && body);
                EXPECT_TRUE(Inside(*at, *body)) << part << " inside the page";
                for (const Box& other : boxes) EXPECT_FALSE(Meet(*at, other)) << part << " runs into another";
                boxes.push_back(*at);
            }
        }
        CloseWindow(c.window);
    }
    (void)m;
}

// The mount window's list names each mount by its template's name, whole inside its row: the ridden
// Pony on top, the Stag and the Drake below.
TEST_F(GoodsWindows, TheMountListNamesItsMounts) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    // The corner map's mount button, pressed as a person presses it.
    ASSERT_NO_FATAL_FAILURE(Press("Panel", "Mount"));
    engine::GameObject* window = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        auto object = m.WindowObject(79);
        window = object.get();
        return window && DrawnTexts(*window).find("Drake") != std::string::npos;
    })) << "the mount window with its list" << (window ? "\n" + DrawnTexts(*window) : std::string());
    LiveFrames(20);
    Shot("goods_mount_list");
    struct Row {
        std::string cell, name;
    };
    const Row rows[] = {{"Content/Current/Cell", "Pony"}, {"Content/List/Grid/Mount2", "Stag"}, {"Content/List/Grid/Mount3", "Drake"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.cell);
        EXPECT_EQ(Printed(*window, r.cell + "/Label"), r.name) << DrawnTexts(*window);
        const auto label = DrawnAt(*window, r.cell + "/Label"), bg = DrawnAt(*window, r.cell + "/Bg");
        ASSERT_TRUE(label && bg);
        EXPECT_TRUE(Inside(*label, *bg)) << "whole inside its row";
    }
}

// The command item window's tier rows each name their goods, as its material rows do.
TEST_F(GoodsWindows, TheCommandItemWindowsTierRowsNameTheirGoods) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    engine::GameObject* window = Open(59, 0x2101, [&](engine::GameObject& w) { return DrawnTexts(w).find("Blade of tier 4") != std::string::npos; });
    ASSERT_TRUE(window);
    auto list = window->transform()->Find("Content/TierPage/TierList");
    ASSERT_TRUE(list);
    // The words of each row the list shows (rows scrolled out of its view are not read).
    auto shownRows = [&] {
        std::vector<std::string> words;
        for (auto* row : list->children()) {
            auto label = row->Find("Label");
            auto bg = row->Find("Bg");
            if (!label || !bg || !row->gameObject()->activeInHierarchy()) continue;
            if (!DrawnBox(*UiCamera(), *bg->gameObject()->GetComponent<UIWidget>())) continue;
            words.push_back(label->gameObject()->GetComponent<UILabel>()->text());
        }
        return words;
    };
    const std::regex tier("Blade of tier [0-9]+");
    // A tier whose goods the client has not met yet is named once their definition comes.
    RunUntil([&] {
        const auto words = shownRows();
        return std::all_of(words.begin(), words.end(), [&](const std::string& w) { return std::regex_match(w, tier); });
    });
    Shot("goods_command_item");
    const auto words = shownRows();
    for (const std::string& w : words) EXPECT_TRUE(std::regex_match(w, tier)) << "a shown row reads \"" << w << "\"";
    const size_t named = words.size();
    EXPECT_GE(named, 3u) << DrawnTexts(*window);
    // The mark of the tier that can be upgraded next sits on its row clear of the row's name.
    ASSERT_TRUE(RunUntil([&] { return DrawnAt(*window, "Content/TierPage/TierList/StateMark").has_value() || Under(*window, "Content/TierPage/TierList/StateMark") == nullptr; }));
    for (auto& mark : window->GetComponentsInChildren<UIWidget>()) {
        if (mark->gameObject()->name() != "StateMark" || !mark->gameObject()->activeInHierarchy()) continue;
        const auto at = DrawnBox(*UiCamera(), *mark);
        if (!at) continue;
        for (auto* row : list->children()) {
            auto label = row->Find("Label");
            const auto words = label ? DrawnBox(*UiCamera(), *label->gameObject()->GetComponent<UIWidget>()) : std::nullopt;
            if (!words) continue;
            EXPECT_FALSE(Meet(*at, *words)) << "the mark lies over \"" << label->gameObject()->GetComponent<UILabel>()->text() << "\"";
        }
    }
}

// The new item pop-up names the goods it offers and says what its number is: the goods' rating, as
// the item tips call it ("+40" stood alone).
TEST_F(GoodsWindows, TheNewItemPopupNamesItsGoodsAndWhatItsNumberIs) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    // Goods of the demo world that beat what the hero wears, as the gain of them opens the pop-up.
    engine::GameObject* popup = Open(28, 0x1304, [&](engine::GameObject& w) { return !Printed(w, "Number").empty(); }, EnvelopeData(Value::Int32(12001)));
    ASSERT_TRUE(popup);
    Shot("goods_new_item");
    EXPECT_EQ(Printed(*popup, "Name"), "Iron Helm");
    EXPECT_EQ(Printed(*popup, "Number"), "Rating +40");
    const auto name = DrawnAt(*popup, "Name"), number = DrawnAt(*popup, "Number"), back = DrawnAt(*popup, "Back");
    ASSERT_TRUE(name && number && back);
    EXPECT_FALSE(Meet(*name, *number));
    EXPECT_TRUE(Inside(*name, *back) && Inside(*number, *back));
}

// The item preview's pointer to the value to raise bounces beside that value, never over a value's
// box, a caption or a button of the page (a bar stood over the lowest value's box).
TEST_F(GoodsWindows, TheItemPreviewsPointerStandsClearOfThePage) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    engine::GameObject* window = Open(7, 0x0E00, [&](engine::GameObject& w) { return !Printed(w, "Content/Attribute/Confirm/Label").empty() || DrawnTexts(w).find("Confirm") != std::string::npos; });
    ASSERT_TRUE(window);
    engine::GameObject* hint = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (hint = Under(*window, "Content/Attribute/Hint")) != nullptr; })) << "the pointer shows";
    Shot("goods_item_preview");
    std::vector<std::pair<std::string, Box>> page;
    for (auto& widget : window->GetComponentsInChildren<UIWidget>()) {
        if (!widget->gameObject()->activeInHierarchy()) continue;
        bool inHint = false;
        for (auto* t = widget->transform(); t; t = t->parent().get()) inHint = inHint || t->gameObject() == hint;
        const std::string name = widget->gameObject()->name(), parent = widget->transform()->parent()->gameObject()->name();
        const bool readable = widget->gameObject()->GetComponent<UILabel>() || (name == "Bg" && (parent.rfind("Value", 0) == 0 || parent.rfind("Choice", 0) == 0 || parent == "Confirm"));
        if (inHint || !readable) continue;
        if (auto at = DrawnBox(*UiCamera(), *widget)) page.push_back({parent + "/" + name, *at});
    }
    ASSERT_FALSE(page.empty());
    // Along its bounce (0.4 s each way).
    for (int frame = 0; frame < 30; ++frame) {
        LiveFrames(1);
        for (auto& part : hint->GetComponentsInChildren<UIWidget>()) {
            const auto at = DrawnBox(*UiCamera(), *part);
            if (!at) continue;
            for (const auto& [what, box] : page) EXPECT_FALSE(Meet(*at, box)) << "the pointer lies over " << what << " at frame " << frame;
        }
        if (HasFailure()) break;
    }
}

// The seven-day rewards (the location step's window) list what the demo world gives: seven goods, each
// with its picture and its count whole inside its cell, the day reached stamped as taken.
TEST_F(GoodsWindows, TheSevenDayRewardsListWhatTheWorldGives) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    engine::GameObject* window = SevenDayRewards([&](engine::GameObject& w) {
        for (int day = 1; day <= 7; ++day)
            if (!ShowsImage(Under(w, "Content/List/e" + std::to_string(day) + "/Icon"))) return false;
        return true;
    });
    ASSERT_TRUE(window) << "the seven-day rewards with their goods";
    LiveFrames(10);
    Shot("goods_seven_days");
    EXPECT_NE(DrawnTexts(*window).find("Seven-day rewards"), std::string::npos) << DrawnTexts(*window);
    const char* counts[] = {"\xC3\x97" "2500", "\xC3\x97" "5000", "\xC3\x97" "10k", "\xC3\x97" "1", "\xC3\x97" "3", "\xC3\x97" "1", "\xC3\x97" "1"};
    for (int day = 1; day <= 7; ++day) {
        const std::string cell = "Content/List/e" + std::to_string(day);
        SCOPED_TRACE(cell);
        EXPECT_EQ(Printed(*window, cell + "/Count"), counts[day - 1]);
        const auto count = DrawnAt(*window, cell + "/Count"), frame = DrawnAt(*window, cell + "/Frame");
        ASSERT_TRUE(count && frame);
        EXPECT_TRUE(Inside(*count, *frame)) << "the count inside its cell";
    }
    // The window is as tall as what it shows, its close on its own corner: the body's border stood far
    // below the one row of goods, and the close outside the border, at the screen's corner.
    const auto body = DrawnAt(*window, "Content/Body"), cell = DrawnAt(*window, "Content/List/e1/Frame");
    ASSERT_TRUE(body && cell);
    EXPECT_LT(body->bottom - cell->bottom, cell->height()) << "empty under the row: body " << body->Text() << ", cell " << cell->Text();
    const std::optional<Box> close = FrameClose();
    ASSERT_TRUE(close) << "the frame's close";
    EXPECT_TRUE(Inside(*close, *body)) << "close " << close->Text() << " inside the border " << body->Text();
    EXPECT_LT(body->right - close->right, 20) << "on the border's right";
    EXPECT_LT(close->top - body->top, 20) << "at its top";
    const auto help = DrawnAt(*window, "Content/HelpButton/Bg"), title = DrawnAt(*window, "Content/Title");
    ASSERT_TRUE(help && title);
    EXPECT_FALSE(Meet(*close, *help) || Meet(*close, *title)) << "the close lies over the window's own";
}

// A longer list wraps onto rows of seven, and the window grows with it: every row the list shows stands
// inside the border (a second week hung below the one-row body).
TEST_F(GoodsWindows, TheSevenDayRewardsHoldEveryRowInsideTheBorder) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    engine::GameObject* window = SevenDayRewards([&](engine::GameObject& w) { return DrawnAt(w, "Content/List/e7/Frame").has_value(); });
    ASSERT_TRUE(window) << "the seven-day rewards";
    for (int entries : {14, 21, 28}) {
        SCOPED_TRACE(std::to_string(entries) + " entries");
        ListRewards(entries);
        const std::string last = "Content/List/e" + std::to_string(entries) + "/Frame";
        ASSERT_TRUE(RunUntil([&] { return DrawnAt(*window, last).has_value(); })) << "the last entry\n" << DrawnTexts(*window);
        LiveFrames(10);
        Shot("goods_seven_days_" + std::to_string(entries));
        const auto body = DrawnAt(*window, "Content/Body");
        ASSERT_TRUE(body);
        for (int k = 1; k <= entries; ++k) {
            const auto cell = DrawnAt(*window, "Content/List/e" + std::to_string(k) + "/Frame");
            ASSERT_TRUE(cell) << "entry " << k;
            EXPECT_TRUE(Inside(*cell, *body)) << "entry " << k << " at " << cell->Text() << " inside the border " << body->Text();
        }
        const auto end = DrawnAt(*window, last);
        EXPECT_LT(body->bottom - end->bottom, end->height()) << "empty under the last row: body " << body->Text() << ", cell " << end->Text();
        EXPECT_TRUE(body->top >= 0 && body->bottom <= 480) << "the border on the screen: " << body->Text();
        const auto close = FrameClose();
        ASSERT_TRUE(close) << "the frame's close";
        EXPECT_TRUE(Inside(*close, *body)) << "close " << close->Text() << " inside the border " << body->Text();
        EXPECT_LT(close->top - body->top, 20) << "at its top";
    }
}

// Five weeks are more rows than the list's clip shows: the bar beside the list says so, and a drag up
// on the list brings the last row into sight inside the border (it stayed hidden, out of reach). Four
// weeks fit, with no bar.
TEST_F(GoodsWindows, TheSevenDayRewardsScrollToTheRowsPastTheClip) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    engine::GameObject* window = SevenDayRewards([&](engine::GameObject& w) { return DrawnAt(w, "Content/List/e7/Frame").has_value(); });
    ASSERT_TRUE(window) << "the seven-day rewards";
    ListRewards(28);
    ASSERT_TRUE(RunUntil([&] { return DrawnAt(*window, "Content/List/e28/Frame").has_value(); })) << DrawnTexts(*window);
    LiveFrames(10);
    EXPECT_FALSE(DrawnAt(*window, "Content/ScrollBar/Thumb")) << "a bar beside rows that all show";
    ListRewards(35);
    ASSERT_TRUE(RunUntil([&] { return Under(*window, "Content/List/e35") != nullptr; })) << DrawnTexts(*window);
    LiveFrames(10);
    EXPECT_FALSE(DrawnAt(*window, "Content/List/e35/Frame")) << "the fifth row past the clip at first";
    EXPECT_TRUE(DrawnAt(*window, "Content/ScrollBar/Thumb")) << "no bar tells of the fifth row";
    Shot("goods_seven_days_35");
    // A drag up from a cell of the second row, as a finger moves.
    engine::GameObject* from = Under(*window, "Content/List/e10");
    ASSERT_TRUE(from);
    const engine::Vector3 start = UiCamera()->WorldToScreenPoint(from->transform()->position());
    press = engine::Vector2{start.x, start.y};
    Step();
    for (int step = 1; step <= 10; ++step) {
        move = engine::Vector2{start.x, start.y + 16.0f * static_cast<float>(step)};
        Step();
    }
    release = true;
    Step();
    ASSERT_TRUE(RunUntil([&] { return DrawnAt(*window, "Content/List/e35/Frame").has_value(); })) << "the fifth row stays out of reach";
    LiveFrames(30);
    Shot("goods_seven_days_35_dragged");
    const auto body = DrawnAt(*window, "Content/Body");
    ASSERT_TRUE(body);
    for (int k = 29; k <= 35; ++k) {
        const auto cell = DrawnAt(*window, "Content/List/e" + std::to_string(k) + "/Frame");
        ASSERT_TRUE(cell) << "entry " << k << " after the drag";
        EXPECT_TRUE(Inside(*cell, *body)) << "entry " << k << " at " << cell->Text() << " inside the border " << body->Text();
    }
}

}  // namespace
}  // namespace screencheck::goods
