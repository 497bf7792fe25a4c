// The trader's shop as a person meets it over the map with the demo world's data: its frame stands
// whole on the screen in each of its looks, every balance it shows reads after its name, each goods of
// the player's own list says how many are left (or that none are) instead of a lone number, and the buy
// dialog names its price and its total; a goods' tip stands whole on the screen, clear of the words of
// the heads-up display round the shop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "platform/engine/GameObject.h"
#include "protocol/GameSession.h"
#include "tests/screencheck/ScreenCheck.h"
#include "tests/support/e2e/SceneOnPeer.h"
#include "tools/devserver/Scenario.h"
#include "ui/MainUiManager.h"
#include "windows/trade/CostActionWindow.h"
#include "windows/trade/GoodsEntryCell.h"
#include "windows/trade/TradeCommon.h"
#include "platform/ui/UIAtlas.h"
#include "protocol/records/InterGoodsTemplate.h"

namespace screencheck::tradershop {
namespace {

namespace fs = std::filesystem;

bool HasLetter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}
bool IsNumber(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == ' '; });
}

class TraderShop : public e2e::SceneOnPeer {
protected:
    explicit TraderShop(devserver::Scenario world = e2e::TraderWorldHolding()) : SceneOnPeer({.scenario = std::move(world)}) {}

    struct Drawn {
        std::string text, path;
        Box at;
    };
    static std::string PathUnder(engine::GameObject& root, engine::Transform* t) {
        std::string path;
        for (; t && t != root.transform(); t = t->parent().get()) path = t->gameObject()->name() + (path.empty() ? "" : "/" + path);
        return path;
    }
    // The drawn labels under root whose path (from root) holds `where`.
    std::vector<Drawn> Labels(engine::GameObject& root, const std::string& where = "") {
        std::vector<Drawn> out;
        for (auto& label : root.GetComponentsInChildren<UILabel>()) {
            if (label->text().empty()) continue;
            const std::string path = PathUnder(root, label->transform());
            if (path.find(where) == std::string::npos) continue;
            if (auto at = DrawnBox(*UiCamera(), *label)) out.push_back({label->text(), path, *at});
        }
        return out;
    }
    // Every drawn widget under root (labels and pictures), by path.
    std::vector<Drawn> Widgets(engine::GameObject& root, const std::string& where = "") {
        std::vector<Drawn> out;
        for (auto& widget : root.GetComponentsInChildren<UIWidget>()) {
            const std::string path = PathUnder(root, widget->transform());
            if (path.find(where) == std::string::npos) continue;
            if (auto at = DrawnBox(*UiCamera(), *widget)) out.push_back({"", path, *at});
        }
        return out;
    }
    std::optional<Box> DrawnAt(engine::GameObject& root, const std::string& path) {
        for (const Drawn& d : Widgets(root, path))
            if (d.path == path) return d.at;
        return std::nullopt;
    }
    std::string Words(engine::GameObject& root) {
        std::string all;
        for (const Drawn& d : Labels(root)) all += "\"" + d.text + "\" " + d.path + " at " + d.at.Text() + "\n";
        return all;
    }
    // The word drawn just before the box on its row (a caption), "" when none is.
    std::string WordBefore(engine::GameObject& root, const Box& value) {
        std::string caption;
        float nearest = 1e9f;
        const float row = (value.top + value.bottom) / 2;
        for (const Drawn& d : Labels(root)) {
            if (!HasLetter(d.text) || row < d.at.top || row > d.at.bottom) continue;
            const float gap = value.left - d.at.right;
            if (gap < -2 || gap > 60) continue;
            if (gap < nearest) nearest = gap, caption = d.text;
        }
        return caption;
    }
    void Shot(const std::string& name) { Shoot(fs::path(SCREENCHECK_REPORT_DIR) / (name + ".png")); }

    // The shop in mode 1 (the trader's goods, as the function bar's shop asks for them) or 2 (the
    // player's own goods), its cells built and named.
    engine::GameObject* OpenTheShop(int mode) {
        auto session = GameGlobals::Session.Get();
        if (!session) return nullptr;
        if (mode == 0 || mode == 1) session->SendViewCharacterRequest(0, 0);
        if (mode == 2) session->SendEquipmentPanelQuery2();
        MainUiManager& m = *scene.manager;
        const bool open = RunUntil([&] {
            auto window = m.WindowObject(9);
            if (WorldState::CostWindowMode != mode || !window) return false;
            auto shop = window->GetComponent<CostActionWindow>();
            if (!shop || shop->Cells.empty()) return false;
            for (auto& cell : shop->Cells)
                if (!cell || !cell->NameLabel || !DrawnBox(*UiCamera(), *cell->NameLabel) || cell->NameLabel->text().empty()) return false;
            return true;
        });
        return open ? m.WindowObject(9).get() : nullptr;
    }
    // Frames until every cell's picture has come (the spinner put away): the pictures' arrival fills the
    // cells again.
    bool PicturesCome(engine::GameObject& window) {
        auto shop = window.GetComponent<CostActionWindow>();
        return RunUntil([&] {
            for (auto& cell : shop->Cells)
                if (!cell || (cell->Spinner && cell->Spinner->activeInHierarchy())) return false;
            return true;
        });
    }
    // On the map, the trader's goods opened (mode 1) and settled.
    void OpenTheTradersGoods(engine::Ref<CostActionWindow>& shop) {
        ASSERT_NO_FATAL_FAILURE(EnterTheMap({.pressAgain = true}));
        LiveFrames(30);
        engine::GameObject* window = OpenTheShop(1);
        ASSERT_TRUE(window) << "the trader's goods";
        shop = window->GetComponent<CostActionWindow>();
        LiveFrames(20);
    }
    void FrameStandsOnTheScreen(std::initializer_list<int> modes);
    void BarOnlyWhereTheListScrolls(std::initializer_list<std::pair<int, bool>> modes);
    void ExpectTheBarScrollsTheList(CostActionWindow& shop);
    void CloseTheShop() {
        MainUiManager& m = *scene.manager;
        m.CloseCurrentWindow(true);
        ASSERT_TRUE(RunUntil([&] { return !m.WindowObject(9); }));
    }
};

// The shop of the demo world as it is, whose view answer names the character first: the tabbed list in
// the wide frame.
class TabbedShop : public TraderShop {
protected:
    TabbedShop() : TraderShop(e2e::DemoWorldHolding([](int64_t delayMs) { return delayMs >= 9000; })) {}
};

// Each part of the frame round the goods (its face, edges, corners and ornaments) and everything else the
// window draws stands on the 800 x 480 screen; the face ran about 35 px past the screen's top.
void TraderShop::FrameStandsOnTheScreen(std::initializer_list<int> modes) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap({.pressAgain = true}));
    LiveFrames(30);
    const Box screen{0, 0, 800, 480};
    for (int mode : modes) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        engine::GameObject* window = OpenTheShop(mode);
        ASSERT_TRUE(window) << "the shop";
        LiveFrames(10);
        Shot("trader_frame_mode" + std::to_string(mode));
        const auto frame = Widgets(*window, "Content/FrameB/");
        EXPECT_EQ(frame.size(), 12u) << "the frame's twelve parts are drawn";
        bool face = false;
        for (const Drawn& d : frame) {
            face = face || d.path == "Content/FrameB/B8";
            EXPECT_TRUE(Inside(d.at, screen)) << d.path << " at " << d.at.Text() << " on the screen";
        }
        EXPECT_TRUE(face) << "the frame's face is drawn";
        for (const Drawn& d : Widgets(*window))
            EXPECT_TRUE(Inside(d.at, screen, 1)) << d.path << " at " << d.at.Text() << " on the screen";
        ASSERT_NO_FATAL_FAILURE(CloseTheShop());
    }
}

// In both looks a trader's shop takes (the narrow frame).
TEST_F(TraderShop, TheWholeFrameStandsOnTheScreen) { FrameStandsOnTheScreen({1, 2}); }

// And in the wide frame of the tabbed list.
TEST_F(TabbedShop, TheWholeFrameStandsOnTheScreen) { FrameStandsOnTheScreen({0}); }

// Every balance the shop shows reads after its name, in both looks: the player's own goods showed a
// second line's balance with no name at all.
TEST_F(TraderShop, EveryBalanceReadsAfterItsName) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap({.pressAgain = true}));
    LiveFrames(30);
    for (int mode : {1, 2}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        engine::GameObject* window = OpenTheShop(mode);
        ASSERT_TRUE(window) << "the shop";
        LiveFrames(10);
        Shot("trader_balances_mode" + std::to_string(mode));
        // The numbers outside the goods' cells: the foot's four balances, each once, and the header's
        // extra one in the second look (the header repeated the coupons' two).
        int balances = 0;
        for (const Drawn& d : Labels(*window, "Content/")) {
            if (!IsNumber(d.text) || d.path.find("/List") != std::string::npos) continue;
            ++balances;
            EXPECT_NE(WordBefore(*window, d.at), "") << "\"" << d.text << "\" " << d.path << " at " << d.at.Text() << " has no name\n"
                                                     << Words(*window);
        }
        EXPECT_EQ(balances, mode == 1 ? 4 : 5) << Words(*window);
        if (mode == 2) {
            const auto extra = Labels(*window, "Content/Mode2/Extra");
            ASSERT_FALSE(extra.empty()) << Words(*window);
            // Named for its coin's currency, as the list's prices beside the same coin are paid in it.
            EXPECT_EQ(WordBefore(*window, extra.back().at), "Tokens") << Words(*window);
        }
        ASSERT_NO_FATAL_FAILURE(CloseTheShop());
    }
}

// A list longer than its view: the bar stands beside it with its thumb at the top, a press at the bar's
// foot brings the list's last goods whole into the view and the thumb follows to the foot.
void TraderShop::ExpectTheBarScrollsTheList(CostActionWindow& shop) {
    engine::GameObject& window = *shop.gameObject();
    const auto bar = DrawnAt(window, "Content/ScrollBar/Bg"), thumb = DrawnAt(window, "Content/ScrollBar/Thumb");
    ASSERT_TRUE(bar && thumb) << "the bar and its thumb beside a list that scrolls";
    EXPECT_LT(thumb->height(), bar->height() - 10) << "the thumb's share: the view's of the list";
    EXPECT_NEAR(thumb->top, bar->top, 2) << "the list at its top";
    engine::GameObject& last = *shop.Cells.back()->gameObject();
    const auto whole = [&] {
        const auto back = DrawnAt(last, "Back");
        return back && std::fabs(back->height() - 160 * back->width() / 400) < 2;
    };
    EXPECT_FALSE(whole()) << "the last goods reach past the view";
    // A press at the bar's foot, as a person presses it (points from the bottom left).
    PressAt({(bar->left + bar->right) / 2, 480 - (bar->bottom - 3)});
    LiveFrames(20);
    Shot("trader_bar_scrolls_" + std::to_string(shop.Cells.size()));
    const auto thumbAfter = DrawnAt(window, "Content/ScrollBar/Thumb");
    ASSERT_TRUE(thumbAfter);
    EXPECT_NEAR(thumbAfter->bottom, bar->bottom, 2) << "the thumb at the foot";
    EXPECT_TRUE(whole()) << "the last goods whole in the view";
}

// The shop's scroll bar stands beside its list only while the list is taller than its view, and then
// moves with it and scrolls it: a bare bar with no thumb stood beside every list, and the six goods of
// the trader's list stood with their third row cut at the view's foot, out of reach.
void TraderShop::BarOnlyWhereTheListScrolls(std::initializer_list<std::pair<int, bool>> modes) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap({.pressAgain = true}));
    LiveFrames(30);
    for (const auto& [mode, scrolls] : modes) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        engine::GameObject* window = OpenTheShop(mode);
        ASSERT_TRUE(window) << "the shop";
        ASSERT_TRUE(PicturesCome(*window));
        LiveFrames(30);
        Shot("trader_bar_mode" + std::to_string(mode));
        if (scrolls) {
            ASSERT_NO_FATAL_FAILURE(ExpectTheBarScrollsTheList(*window->GetComponent<CostActionWindow>()));
        } else {
            for (const Drawn& d : Widgets(*window, "Content/ScrollBar")) ADD_FAILURE() << d.path << " drawn at " << d.at.Text() << " beside a list that fits";
        }
        ASSERT_NO_FATAL_FAILURE(CloseTheShop());
    }
}
// The trader's six goods in three rows, the player's own three in two.
TEST_F(TraderShop, TheScrollBarStandsOnlyWhereTheListScrolls) { BarOnlyWhereTheListScrolls({{1, true}, {2, false}}); }
TEST_F(TabbedShop, TheScrollBarStandsOnlyWhereTheListScrolls) { BarOnlyWhereTheListScrolls({{0, true}}); }

// A trader of eight goods, more than the list's view holds (the demo world's trader has six).
devserver::Scenario EightGoodsWorld() {
    devserver::Scenario world = e2e::TraderWorldHolding();
    std::string fields = R"({"u32": 900}, {"text": ""}, {"i32": 7}, {"i32": 8})";
    const int goods[] = {1001, 1002, 1003, 1004, 12001, 12002, 1005, 1006};
    for (int i = 0; i < 8; ++i)
        for (int v : {i, i + 1, goods[i], 0, 100 + 10 * i, 0, 0}) fields += R"(, {"i32": )" + std::to_string(v) + "}";
    world.replies[0x3390] =
        devserver::Scenario::FromJsonText(R"({"replies": {"0x3390": [{"opcode": "0x3411", "fields": [)" + fields + "]}]}}").replies.at(0x3390);
    return world;
}
class ScrollingShop : public TraderShop {
protected:
    ScrollingShop() : TraderShop(EightGoodsWorld()) {}
};

TEST_F(ScrollingShop, TheScrollBarMovesWithTheListAndScrollsIt) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap({.pressAgain = true}));
    LiveFrames(30);
    auto session = GameGlobals::Session.Get();
    ASSERT_TRUE(session);
    session->SendViewCharacterRequest(0, 0);
    MainUiManager& m = *scene.manager;
    engine::Ref<CostActionWindow> shop;
    ASSERT_TRUE(RunUntil([&] {
        auto window = m.WindowObject(9);
        shop = window ? window->GetComponent<CostActionWindow>() : engine::Ref<CostActionWindow>();
        return shop && shop->Cells.size() == 8u && shop->Cells[0]->NameLabel && DrawnBox(*UiCamera(), *shop->Cells[0]->NameLabel);
    })) << "the trader's eight goods";
    ASSERT_TRUE(PicturesCome(*shop->gameObject()));
    LiveFrames(30);
    ExpectTheBarScrollsTheList(*shop);
}

// The player's own goods (the demo world lists 5, none and 12 of them): each cell says how many are left
// in words a person reads, also once the goods' pictures have come, and says so when none are; a lone
// "0" stood in every cell.
TEST_F(TraderShop, TheOwnGoodsSayHowManyAreLeft) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap({.pressAgain = true}));
    LiveFrames(30);
    engine::GameObject* window = OpenTheShop(2);
    ASSERT_TRUE(window) << "the player's own goods";
    ASSERT_TRUE(PicturesCome(*window)) << "the goods' pictures";
    LiveFrames(10);
    Shot("trader_own_goods_left");
    auto shop = window->GetComponent<CostActionWindow>();
    ASSERT_EQ(shop->Cells.size(), 3u);
    const char* expected[] = {"5 left", "Sold out", "12 left"};
    for (size_t i = 0; i < shop->Cells.size(); ++i) {
        SCOPED_TRACE("cell " + std::to_string(i));
        engine::GameObject& cell = *shop->Cells[i]->gameObject();
        std::string said;
        for (const Drawn& d : Labels(cell, "Number")) said += (said.empty() ? "" : " ") + d.text;
        EXPECT_EQ(said, expected[i]) << Words(cell);
        // Whatever it says stands inside the cell, clear of the goods' name and price.
        const auto back = DrawnAt(cell, "Back");
        ASSERT_TRUE(back);
        for (const Drawn& d : Labels(cell, "Number")) {
            EXPECT_TRUE(Inside(d.at, *back)) << "\"" << d.text << "\" at " << d.at.Text() << " inside the cell " << back->Text();
            for (const Drawn& other : Labels(cell)) {
                if (other.path.find("Number") != std::string::npos) continue;
                EXPECT_FALSE(d.at.left < other.at.right && other.at.left < d.at.right && d.at.top < other.at.bottom && other.at.top < d.at.bottom)
                        << "\"" << d.text << "\" " << d.at.Text() << " over \"" << other.text << "\" " << other.at.Text();
            }
        }
    }
}

// The buy dialog of the trader's goods names the unit price and the total after their words, and
// stands whole inside its own frame on the screen; the two numbers stood alone.
TEST_F(TraderShop, TheBuyDialogNamesItsPriceAndTotal) {
    engine::Ref<CostActionWindow> shop;
    ASSERT_NO_FATAL_FAILURE(OpenTheTradersGoods(shop));
    ASSERT_TRUE(shop->Cells[0] && shop->Cells[0]->ButtonHolder);
    auto buy = shop->Cells[0]->ButtonHolder->transform()->Find("Buy");
    ASSERT_TRUE(buy);
    Tap(*buy->gameObject());
    ASSERT_GE(shop->DialogLabels.size(), 4u);
    ASSERT_TRUE(RunUntil([&] { return shop->DialogLabels[0] && DrawnBox(*UiCamera(), *shop->DialogLabels[0]); })) << "the buy dialog";
    LiveFrames(5);
    Shot("trader_buy_dialog");
    engine::GameObject& dialog = *shop->DialogLabels[0]->transform()->parent()->gameObject();
    EXPECT_EQ(shop->DialogLabels[0]->text(), "Ruby");
    struct Named {
        size_t label;
        const char* caption;
    };
    for (const Named n : {Named{3, "Price"}, Named{2, "Total"}}) {
        const auto at = DrawnBox(*UiCamera(), *shop->DialogLabels[n.label]);
        ASSERT_TRUE(at) << n.caption;
        EXPECT_EQ(shop->DialogLabels[n.label]->text(), "120");
        EXPECT_EQ(WordBefore(dialog, *at), n.caption) << Words(dialog);
    }
    const auto back = DrawnAt(dialog, "Back");
    ASSERT_TRUE(back);
    for (const Drawn& d : Widgets(dialog))
        EXPECT_TRUE(Inside(d.at, *back, 1) && Inside(d.at, Box{0, 0, 800, 480})) << d.path << " at " << d.at.Text() << " inside " << back->Text();
    for (const Finding& f : CheckPiece(*UiCamera(), "the buy dialog", dialog, true)) ADD_FAILURE() << f.Text();
}

// A goods' tip, as a tap on the trader's helm opens it: every part of it stands on the screen
// (its top ran past the screen's top, its picture cut), and the words of the heads-up display beside
// the shop lie either clear of it or wholly under it (the task panel's "Tasks" stood half out from under
// its left edge).
TEST_F(TraderShop, TheGoodsTipStandsWholeOnTheScreen) {
    engine::Ref<CostActionWindow> shop;
    ASSERT_NO_FATAL_FAILURE(OpenTheTradersGoods(shop));
    ASSERT_GE(shop->Cells.size(), 5u);
    ASSERT_EQ(shop->Cells[4]->GoodsName, "Iron Helm");
    Tap(*shop->Cells[4]->gameObject());
    ASSERT_TRUE(RunUntil([&] { return shop->TipInstance && DrawnAt(*shop->TipInstance, "Centre") && !Labels(*shop->TipInstance, "Description").empty(); }))
        << "the tip";
    LiveFrames(5);
    Shot("trader_goods_tip");
    engine::GameObject& tip = *shop->TipInstance;
    const auto back = DrawnAt(tip, "Centre");
    ASSERT_TRUE(back);
    EXPECT_TRUE(Inside(*back, Box{0, 0, 800, 480})) << "the tip " << back->Text();
    for (const Drawn& d : Widgets(tip)) EXPECT_TRUE(Inside(d.at, Box{0, 0, 800, 480}, 1)) << d.path << " at " << d.at.Text();
    // It says what the goods are.
    const auto words = Labels(tip, "Description");
    ASSERT_EQ(words.size(), 1u) << Words(tip);
    EXPECT_NE(words[0].text.find("Iron Helm"), std::string::npos) << words[0].text;
    EXPECT_TRUE(Inside(words[0].at, *back, 1)) << "the description at " << words[0].at.Text() << " inside the tip " << back->Text();
    ASSERT_TRUE(GameGlobals::UiRoot);
    int hud = 0;
    for (const Drawn& d : Labels(*GameGlobals::UiRoot)) {
        if (d.path.find("CostActionWindow") != std::string::npos) continue;
        ++hud;
        const Box& a = d.at;
        const bool meets = a.left < back->right && back->left < a.right && a.top < back->bottom && back->top < a.bottom;
        EXPECT_TRUE(!meets || Inside(a, *back)) << "\"" << d.text << "\" " << d.path << " at " << a.Text() << " half under the tip " << back->Text();
    }
    EXPECT_GT(hud, 0) << "the heads-up display's words";
}

}  // namespace
// Each price stands beside the picture of the coin it is paid in, the picture drawn beside that coin's
// balance in the shop: the trader's goods by their currency (gold, coupons, bound or not), the player's
// own list by the shop's extra balance, whose coin now stands beside it; the list's prices stood beside
// an empty box, and its buy dialog beside gold.
TEST_F(TraderShop, EachPriceStandsBesideThePictureOfItsCoin) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap({.pressAgain = true}));
    LiveFrames(30);
    // The balance, by currency kind, that a price of the trader's goods is paid from.
    const char* const balanceOfKind[] = {"Content/Balance2/Icon", "Content/Balance0/Icon", "Content/Balance1/Icon", "Content/Balance3/Icon"};
    std::vector<std::string> listCoins;
    for (int mode : {1, 2}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        engine::GameObject* window = OpenTheShop(mode);
        ASSERT_TRUE(window) << "the shop";
        auto shop = window->GetComponent<CostActionWindow>();
        ASSERT_TRUE(PicturesCome(*window));
        LiveFrames(10);
        Shot("trader_coins_mode" + std::to_string(mode));
        for (auto& cell : shop->Cells) {
            ASSERT_TRUE(cell && cell->CurrencySprite && cell->PriceLabel);
            SCOPED_TRACE(cell->GoodsName);
            const auto coin = DrawnBox(*UiCamera(), *cell->CurrencySprite);
            const auto price = DrawnBox(*UiCamera(), *cell->PriceLabel);
            ASSERT_TRUE(coin && price) << Words(*window);
            EXPECT_LT(std::fabs((coin->top + coin->bottom) / 2 - (price->top + price->bottom) / 2), 8) << "the coin beside the price";
            EXPECT_LT(price->left - coin->right, 30) << coin->Text() << " " << price->Text();
            // The coin drawn beside the balance it is paid from.
            const std::string balance = mode == 2 ? "Content/Mode2/ExtraCoin" : balanceOfKind[std::clamp(cell->CurrencyKind, 0, 3)];
            auto drawnCoin = window->transform()->Find(balance);
            ASSERT_TRUE(drawnCoin && DrawnAt(*window, balance)) << "no coin beside the balance " << balance;
            auto beside = drawnCoin->gameObject()->GetComponent<UISprite>();
            ASSERT_TRUE(beside);
            EXPECT_EQ(cell->CurrencySprite->spriteName(), beside->spriteName()) << "the price's coin is not the one of " << balance;
            EXPECT_TRUE(cell->CurrencySprite->atlas() && cell->CurrencySprite->atlas()->GetSprite(cell->CurrencySprite->spriteName()))
                << cell->CurrencySprite->spriteName() << " draws nothing";
            if (mode == 2) listCoins.push_back(cell->CurrencySprite->spriteName());
        }
        if (mode == 2) {
            // One picture a currency: the list's coin is neither gold's nor the coupons'.
            for (const char* other : balanceOfKind) {
                auto sprite = window->transform()->Find(other)->gameObject()->GetComponent<UISprite>();
                for (const std::string& coin : listCoins) EXPECT_NE(coin, sprite->spriteName()) << other;
            }
            // The buy dialog names the same coin beside the price.
            auto buy = shop->Cells[0]->ButtonHolder->transform()->Find("Buy");
            ASSERT_TRUE(buy);
            Tap(*buy->gameObject());
            ASSERT_TRUE(RunUntil([&] { return shop->CurrencyIcon && DrawnBox(*UiCamera(), *shop->CurrencyIcon); })) << "the buy dialog";
            LiveFrames(5);
            Shot("trader_coins_dialog");
            EXPECT_EQ(shop->CurrencyIcon->spriteName(), shop->Cells[0]->CurrencySprite->spriteName());
        }
        ASSERT_NO_FATAL_FAILURE(CloseTheShop());
    }
}

// Every goods' tip the shop shows names the goods and says what they are, in the words the world gives
// them: the gems' tips (Ruby's first) stood empty.
TEST_F(TraderShop, EveryGoodsTipNamesAndDescribesItsGoods) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap({.pressAgain = true}));
    LiveFrames(30);
    auto session = GameGlobals::Session.Get();
    ASSERT_TRUE(session);
    for (int mode : {1, 2}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        engine::GameObject* window = OpenTheShop(mode);
        ASSERT_TRUE(window) << "the shop";
        auto shop = window->GetComponent<CostActionWindow>();
        LiveFrames(20);
        const size_t count = shop->Cells.size();
        for (size_t i = 0; i < count; ++i) {
            auto cell = shop->Cells[i];
            ASSERT_TRUE(cell);
            const std::string name = cell->GoodsName;
            SCOPED_TRACE(name);
            // A cell scrolled out of the list's view is out of a person's reach: the first rows only.
            const auto at = DrawnBox(*UiCamera(), *cell->NameLabel);
            if (!at || at->bottom > 300) continue;
            auto goods = trade::TemplateNamed(session.get(), name);
            ASSERT_TRUE(goods);
            const std::string own = goods->Text.Get();
            ASSERT_FALSE(own.empty()) << "the world says nothing of " << name;
            Tap(*cell->gameObject());
            std::string words;
            const bool shown = RunUntil([&] {
                if (!shop->TipInstance || !DrawnAt(*shop->TipInstance, "Centre")) return false;
                const auto labels = Labels(*shop->TipInstance, "Description");
                words = labels.empty() ? "" : labels[0].text;
                return !words.empty();
            });
            ASSERT_TRUE(shown) << "no tip of " << name;
            LiveFrames(3);
            if (i == 0) Shot("trader_tip_" + std::to_string(mode));
            EXPECT_NE(words.find(name), std::string::npos) << "the tip of " << name << " reads \"" << words << "\"";
            EXPECT_NE(words.find(own), std::string::npos) << "the tip of " << name << " reads \"" << words << "\"";
            // Put away by its close, as a person does before the next.
            auto close = shop->TipInstance->transform()->Find("Close");
            ASSERT_TRUE(close);
            Tap(*close->gameObject());
            ASSERT_TRUE(RunUntil([&] { return !shop->TipInstance; })) << "the tip's close";
        }
        ASSERT_NO_FATAL_FAILURE(CloseTheShop());
    }
}

}  // namespace screencheck::tradershop
