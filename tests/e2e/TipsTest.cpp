// What a person meets with goods tips and picture windows opened from the activity list: a tap on
// another cell while a tip shows brings that cell's tip, a tip is as tall as what it holds and stands
// beside its cell, clear of the window's close, and goes with a tap just beside it; a cell tapped
// before the server has described its goods shows its tip once the description comes; the bag's
// comparison pair is sized to what it holds and goes by its close, a tap outside or Escape; the
// halls window says what it is; the item offer's gem tips describe the gems; and the storage's goods
// tip stands whole on the screen beside its cell.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/e2e/RoadSteps.h"
#include "tools/devserver/Scenario.h"

namespace {

constexpr float ScreenWidth = 800, ScreenHeight = 480;

bool Under(const std::string& path, std::string_view part) { return path.find(part) != std::string::npos; }

// The item offer's three goods, cell by cell.
struct OfferCell {
    const char* path;
    const char* goods;
};
constexpr OfferCell kOfferCells[] = {{"Rows/0-a", "Ruby"}, {"Rows/1-b", "Jade"}, {"Rows/2-c", "Amethyst"}};

class TipsTest : public e2e::RoadSteps {
protected:
    TipsTest() : RoadSteps(HoldLaterPushes()) {}

    void OpenActivity(const char* entry, const char* caption) {
        Press("Panel/Activities");
        // The server's list of running activities comes two seconds after the entry.
        ASSERT_TRUE(UntilShown(caption)) << "the activity window\n" << person.ScreenDump();
        ASSERT_NO_FATAL_FAILURE(PressWhenStill(std::string("Grids/") + entry));
        ASSERT_TRUE(RunUntil([&] { return !person.Shows("Tap an activity to open it. New ones are marked."); }))
            << "the entry opens its window\n" << person.ScreenDump();
    }
    // The activity list's item offer, its goods described by the server.
    void OpenTheItemOffer() {
        ASSERT_NO_FATAL_FAILURE(OpenActivity("Features/E126", "Item Offer"));
        ASSERT_TRUE(UntilShown("Item offer")) << person.ScreenDump();
        // The cells know their goods once the server has described them.
        UntilDoneOrQuiet([] { return false; }, 90);
    }
    // A tap on the cell shows the tip of its goods; a look once the tip has stood still a second (the
    // release of the tap that asked for it is no tap outside it, and put it away at once).
    void ShowTheTipOf(const OfferCell& c) {
        ASSERT_NO_FATAL_FAILURE(PressWhenStill(c.path));
        ASSERT_TRUE(RunUntil([&] { return TipWords().find(c.goods) != std::string::npos; }))
            << "the tap on " << c.path << " shows the tip of " << c.goods << "\n" << person.ScreenDump();
        UntilStill([&] { return TipWords() + DrawnPlace("ItemInfoPopup(Clone)"); }, 30, 300);
        ASSERT_NE(TipWords().find(c.goods), std::string::npos) << "the tip of " << c.goods << " went at once\n" << person.ScreenDump();
    }
    // The words the goods tip shows now, empty when no tip shows.
    std::string TipWords() const {
        std::string words;
        for (const auto& t : person.VisibleTexts())
            if (t.path.find("ItemInfoPopup") != std::string::npos) words += t.text + "\n";
        return words;
    }
    // The lowest edge of what a tip holds: its texts and its controls.
    float LowestOf(std::string_view part) const {
        float lowest = 0;
        for (const auto& t : person.VisibleTexts())
            if (Under(t.path, part)) lowest = std::max(lowest, t.centre.y + t.height / 2);
        return lowest;
    }
    // The box is on the screen, as tall as what it holds (a margin under its lowest text or control),
    // and in front of no close control of the windows under it.
    void ExpectSizedAndClear(const e2e::ScreenBox& box, std::string_view part) const {
        EXPECT_GE(box.left, -1);
        EXPECT_GE(box.top, -1);
        EXPECT_LE(box.right, ScreenWidth + 1);
        EXPECT_LE(box.bottom, ScreenHeight + 1);
        const float lowest = LowestOf(part);
        EXPECT_LE(box.bottom, lowest + 80) << "the tip runs " << box.bottom - lowest << " px below what it holds\n" << person.ScreenDump();
        EXPECT_LT(box.bottom - box.top, ScreenHeight - 40) << "the tip is as tall as the screen";
        for (const auto& area : person.TouchAreas()) {
            const bool close = area.path.size() >= 6 && area.path.compare(area.path.size() - 6, 6, "/Close") == 0;
            if (!close || Under(area.path, part)) continue;
            EXPECT_FALSE(box.Holds(area.centre)) << "the tip lies over " << area.path << "\n" << person.WidgetDump();
        }
    }
    // A point just beside the box (15 px off one of its edges), on the screen and away from every
    // control: a tap there is a tap outside the tip and nothing else.
    std::optional<e2e::ScreenPoint> BesideBox(const e2e::ScreenBox& box, std::string_view part) const {
        const float midX = (box.left + box.right) / 2, midY = (box.top + box.bottom) / 2;
        // The controls a person can press there: those no window or tip lies over.
        std::vector<e2e::TouchArea> areas;
        for (const auto& a : person.TouchAreas())
            if (!Under(a.path, part) && person.AreaCoveredBy(a).empty()) areas.push_back(a);
        for (float off : {15.f, 12.f, 18.f})
            for (const e2e::ScreenPoint p : {e2e::ScreenPoint{box.right + off, midY}, e2e::ScreenPoint{box.left - off, midY},
                                             e2e::ScreenPoint{midX, box.bottom + off}, e2e::ScreenPoint{midX, box.top - off},
                                             e2e::ScreenPoint{box.right + off, box.top + 30}, e2e::ScreenPoint{box.left - off, box.top + 30},
                                             e2e::ScreenPoint{box.right + off, box.bottom - 30}, e2e::ScreenPoint{box.left - off, box.bottom - 30}}) {
                if (p.x < 4 || p.y < 4 || p.x > ScreenWidth - 4 || p.y > ScreenHeight - 4) continue;
                const bool nearControl = std::any_of(areas.begin(), areas.end(), [&](const e2e::TouchArea& a) {
                    return std::fabs(a.centre.x - p.x) < 50 && std::fabs(a.centre.y - p.y) < 40 && a.path.find("Body") == std::string::npos;
                });
                if (!nearControl) return p;
            }
        return std::nullopt;
    }
};

// The item offer's three goods: each cell's tap shows its own tip, and the tip stays (the release of
// the tap that asked for it put it away at once, every second cell).
TEST_F(TipsTest, EachCellsTapShowsItsTipAndItStays) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(OpenTheItemOffer());
    // Each cell, then the first again.
    const OfferCell taps[] = {kOfferCells[0], kOfferCells[1], kOfferCells[2], kOfferCells[0]};
    for (const OfferCell& c : taps) {
        SCOPED_TRACE(c.path);
        ASSERT_NO_FATAL_FAILURE(ShowTheTipOf(c));
        Screenshot(std::string("tips_") + c.goods);
        // The tip stands over the other cells: Escape puts it away, and the window stays.
        person.PressKey(SDLK_ESCAPE);
        ASSERT_TRUE(RunUntil([&] { return TipWords().empty(); })) << "Escape puts the tip away\n" << person.ScreenDump();
        ASSERT_TRUE(person.Shows("Item offer")) << person.ScreenDump();
    }
}

// The item offer's goods tip holds a name, a picture and a few lines: it is as tall as they are, stands
// beside the tapped cell inside the screen, clear of the window's close (it was a 400 x 480 pane over
// the left half, close and all), and a tap just beside its edge puts it away (its touch area reached
// past what it draws, and that tap kept it up).
TEST_F(TipsTest, TheGoodsTipIsAsTallAsWhatItHoldsBesideItsCellAndATapBesideItPutsItAway) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(OpenTheItemOffer());
    for (const OfferCell& c : kOfferCells) {
        SCOPED_TRACE(c.path);
        const auto cell = person.WidgetCentre(c.path);
        ASSERT_TRUE(cell) << person.WidgetDump();
        ASSERT_NO_FATAL_FAILURE(ShowTheTipOf(c));
        Screenshot(std::string("tips_sized_") + c.goods);
        const auto box = person.DrawnUnder("ItemInfoPopup(Clone)");
        ASSERT_TRUE(box) << person.ScreenDump();
        ExpectSizedAndClear(*box, "ItemInfoPopup(Clone)");
        EXPECT_EQ(person.DrawnAt(*cell).find("ItemInfoPopup"), std::string::npos) << "the tip covers its cell\n" << person.ScreenDump();
        const auto beside = BesideBox(*box, "ItemInfoPopup(Clone)");
        ASSERT_TRUE(beside) << "no free point beside the tip\n" << person.WidgetDump();
        person.Click(*beside);
        EXPECT_TRUE(RunUntil([&] { return TipWords().empty(); }))
            << "a tap at (" << beside->x << ", " << beside->y << ") just beside the tip puts it away\n" << person.ScreenDump();
        ASSERT_TRUE(person.Shows("Item offer")) << person.ScreenDump();
    }
}

// The bag's second goods is compared with what the hero wears: the pair is as tall as what it holds,
// stands inside the screen off the bag's close, and goes by Escape (the bag staying), by a tap outside
// it and by its own close (it covered the whole bag, the bag's close with it).
TEST_F(TipsTest, TheBagsComparisonPairIsSizedToWhatItHoldsAndGoesByCloseTapOrEscape) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    UnfoldTheBar();
    Press("Bar/RideButtonNo");
    ASSERT_TRUE(UntilShown("Tidy")) << "the bag window\n" << person.ScreenDump();
    ASSERT_TRUE(RunUntil([&] { return person.WidgetCentre("Grid/Cell2").has_value(); })) << person.WidgetDump();
    Wait(20);
    const auto pairShown = [&] {
        for (const auto& t : person.VisibleTexts())
            if (Under(t.path, "BagWindow(Clone)/Tip/")) return true;
        return false;
    };
    const auto openPair = [&] {
        Press("Grid/Cell1");
        ASSERT_TRUE(RunUntil([&] { return person.Shows("Worn now") && pairShown(); })) << "the pair\n" << person.ScreenDump();
        Wait(30);
    };
    const char* const pair = "BagWindow(Clone)/Tip";
    ASSERT_NO_FATAL_FAILURE(openPair());
    Screenshot("tips_bag_pair");
    const auto box = person.DrawnUnder(pair);
    ASSERT_TRUE(box) << person.ScreenDump();
    ExpectSizedAndClear(*box, pair);
    // Its own close, in sight.
    std::optional<e2e::TouchArea> close;
    for (const auto& area : person.TouchAreas())
        if (Under(area.path, "BagWindow(Clone)/Tip/Main/Close")) close = area;
    ASSERT_TRUE(close) << "the pair's close\n" << person.WidgetDump();
    EXPECT_EQ(person.AreaCoveredBy(*close), "");

    person.PressKey(SDLK_ESCAPE);
    EXPECT_TRUE(RunUntil([&] { return !pairShown(); })) << "Escape puts the pair away\n" << person.ScreenDump();
    Wait(10);
    EXPECT_TRUE(person.Shows("Tidy")) << "the bag stays\n" << person.ScreenDump();

    ASSERT_NO_FATAL_FAILURE(openPair());
    const auto again = person.DrawnUnder(pair);
    ASSERT_TRUE(again);
    const auto beside = BesideBox(*again, pair);
    ASSERT_TRUE(beside) << "no free point beside the pair\n" << person.WidgetDump();
    const size_t requests = game().Requests().size();
    person.Click(*beside);
    EXPECT_TRUE(RunUntil([&] { return !pairShown(); })) << "a tap outside puts the pair away\n" << person.ScreenDump();
    Wait(10);
    EXPECT_TRUE(person.Shows("Tidy")) << person.ScreenDump();
    EXPECT_FALSE(pairShown()) << "the tap beside the pair opened another tip\n" << person.ScreenDump();
    const auto sent = game().Requests();
    for (size_t i = requests; i < sent.size(); ++i)
        if (sent[i].opcode != 0x3B10 && sent[i].opcode != 0x3280)  // the heartbeat and the timed scan
            ADD_FAILURE() << "the tap beside the pair sent " << std::hex << sent[i].opcode;

    ASSERT_NO_FATAL_FAILURE(openPair());
    Press("Tip/Main/Close");
    EXPECT_TRUE(RunUntil([&] { return !pairShown(); })) << "its close puts the pair away\n" << person.ScreenDump();
    Wait(10);
    EXPECT_TRUE(person.Shows("Tidy")) << person.ScreenDump();
}

// The goods of the gate's page are described by the server only later: a tap on its cell before that
// shows the tip once the description comes (it showed nothing, then or later).
class TipsBeforeTheGoodsTest : public e2e::RoadSteps {
protected:
    static constexpr int32_t PageGoods = 1001;  // the Ruby on the page the corner countdown opens
    static constexpr const char* Described = "the_rubys_description";
    TipsBeforeTheGoodsTest()
        : RoadSteps({.world = [](devserver::Scenario& world) {
              e2e::HoldTimedPushes(world, [](int64_t delayMs) { return delayMs >= 9000; });
              // The server answers the Ruby's description request only when the test lets it.
              auto found = world.goods.find(PageGoods);
              if (found == world.goods.end()) {
                  ADD_FAILURE() << "the demo world describes no goods " << PageGoods;
                  return;
              }
              devserver::Scenario::Push push;
              push.release = Described;
              push.body.AppendMessage(found->second);
              world.pushes.push_back(std::move(push));
              world.goods.erase(found);
          }}) {}
    std::string TipWords() const {
        std::string words;
        for (const auto& t : person.VisibleTexts())
            if (Under(t.path, "ItemInfoPopup")) words += t.text + "\n";
        return words;
    }
};

TEST_F(TipsBeforeTheGoodsTest, ACellTappedBeforeItsGoodsAreDescribedShowsTheTipWhenTheyAre) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    // The corner map's countdown opens the page of the gate.
    Press("LittleMap(Clone)/Panel/CountdownB");
    ASSERT_TRUE(UntilShown("The northern gate")) << "the gate's page\n" << person.ScreenDump();
    const char* const cell = "CommandCellPage(Clone)/1001";
    ASSERT_TRUE(RunUntil([&] { return person.WidgetCentre(cell).has_value(); })) << person.WidgetDump();
    Wait(20);
    Press(cell);
    Wait(20);
    EXPECT_EQ(TipWords(), "") << "a tip before the goods are known\n" << person.ScreenDump();
    ASSERT_TRUE(game().Release(Described));
    ASSERT_TRUE(RunUntil([&] { return TipWords().find("Ruby") != std::string::npos; }))
        << "the tip shows once the goods are described\n" << person.ScreenDump();
    Wait(30);
    Screenshot("tips_gate_ruby");
    EXPECT_NE(TipWords().find("Ruby"), std::string::npos) << "the tip stays\n" << person.ScreenDump();
    const auto box = person.DrawnUnder("ItemInfoPopup(Clone)");
    ASSERT_TRUE(box);
    EXPECT_LT(box->bottom - box->top, ScreenHeight - 40) << person.ScreenDump();
    // And a later tap on the cell shows it again.
    person.PressKey(SDLK_ESCAPE);
    ASSERT_TRUE(RunUntil([&] { return TipWords().empty(); })) << person.ScreenDump();
    EXPECT_TRUE(person.Shows("The northern gate")) << "the page stays\n" << person.ScreenDump();
    Wait(10);
    Press(cell);
    EXPECT_TRUE(RunUntil([&] { return TipWords().find("Ruby") != std::string::npos; })) << person.ScreenDump();
}

// The halls window says what it is: its title reads whole above the halls' pictures, in front of
// nothing that hides it, and the window goes with Escape.
TEST_F(TipsTest, TheHallsWindowSaysWhatItIs) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(OpenActivity("Features/E140", "Halls"));
    const auto title = [&]() -> std::optional<e2e::ScreenText> {
        for (const auto& t : person.VisibleTexts())
            if (t.path.find("CommandSceneWindow(Clone)") != std::string::npos && t.text == "Halls") return t;
        return std::nullopt;
    };
    ASSERT_TRUE(RunUntil([&] { return title().has_value(); })) << "the window's title\n" << person.ScreenDump();
    // The halls' strip and the first hall's rooms come from the server.
    ASSERT_TRUE(RunUntil([&] { return person.WidgetCentre("Strip/strip0") && person.WidgetCentre("List/list0"); }))
        << person.WidgetDump();
    Wait(30);
    Screenshot("tips_halls");
    const auto shown = title();
    ASSERT_TRUE(shown.has_value()) << person.ScreenDump();
    EXPECT_EQ(person.CoveredBy(*shown), "") << "the title is hidden\n" << person.ScreenDump();
    for (const std::string& fault : person.ScreenFaults())
        if (fault.find("CommandSceneWindow(Clone)/Content/Title") != std::string::npos) ADD_FAILURE() << fault;
    // It stands above the strip of halls.
    const auto strip = person.WidgetCentre("Strip/strip0");
    ASSERT_TRUE(strip.has_value());
    EXPECT_LT(shown->centre.y + shown->height / 2, strip->y) << "the title stands above the halls\n" << person.ScreenDump();
    person.PressKey(SDLK_ESCAPE);
    EXPECT_TRUE(RunUntil([&] { return !title().has_value(); })) << "Escape puts the window away\n" << person.ScreenDump();
}

// The item offer's goods tips say what the goods are in the world's own words, beside their names: the
// gems' tips (Ruby's first) stood empty but for the buttons.
TEST_F(TipsTest, TheItemOffersTipsNameAndDescribeTheirGoods) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(OpenTheItemOffer());
    const char* const described[] = {"A deep red gem", "A green gem", "A violet gem"};
    for (size_t i = 0; i < std::size(kOfferCells); ++i) {
        const OfferCell& c = kOfferCells[i];
        SCOPED_TRACE(c.path);
        ASSERT_NO_FATAL_FAILURE(ShowTheTipOf(c));
        if (i == 0) Screenshot("tips_described_ruby");
        EXPECT_NE(TipWords().find(described[i]), std::string::npos) << "the tip of " << c.goods << " reads\n" << TipWords();
        person.PressKey(SDLK_ESCAPE);
        ASSERT_TRUE(RunUntil([&] { return TipWords().empty(); })) << "Escape puts the tip away\n" << person.ScreenDump();
    }
}

// A goods in the storage: its tip is as tall as what it holds and stands whole on the screen off its
// edges, beside the cell pressed (its frame started at the screen's top edge, a full screen tall).
TEST_F(TipsTest, TheStoragesGoodsTipStandsWholeBesideItsCell) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    // A bow put in the storage's first place.
    // The bag's first bow record (47 values), at the storage's first place.
    std::string fields = R"({"i32": 1000}, {"i32": 12003}, {"i32": 0}, {"i32": 34000}, {"i32": 30000}, {"i32": 1})";
    for (int i = 0; i < 40; ++i) fields += R"(, {"i32": 0})";
    fields += R"(, {"i32": 60})";
    const auto stored = devserver::Scenario::FromJsonText(R"({"replies": {"0x0001": [{"opcode": "0x3F06", "fields": [)" + fields + "]}]}}");
    ASSERT_TRUE(game().Push(stored.replies.at(0x0001)));
    UnfoldTheBar();
    Press("Bar/RideButtonNo");
    ASSERT_TRUE(UntilShown("Tidy")) << "the bag window\n" << person.ScreenDump();
    // The function bar may still stand over the bag's foot: a person waits until the storage's button shows.
    ASSERT_TRUE(RunUntil([&] { return person.WidgetCentre("Content/Bottom/Storage") && person.CoveredBy("Storage").empty(); }))
        << "the storage's button\n" << person.WidgetDump();
    ASSERT_NO_FATAL_FAILURE(PressWhenStill("Content/Bottom/Storage"));
    ASSERT_TRUE(UntilShown("Take out")) << "the storage\n" << person.ScreenDump();
    const std::string cellPath = "StorageWindow/Content/Area/Scroll/Items/Item0";
    ASSERT_TRUE(RunUntil([&] { return person.DrawnUnder(cellPath).has_value(); })) << "the stored bow\n" << person.WidgetDump();
    const auto storageWords = [&] {
        std::string words;
        for (const auto& t : person.VisibleTexts())
            if (t.path.find("StorageWindow/Detail") != std::string::npos) words += t.text + "\n";
        return words;
    };
    for (int round = 0; round < 3 && storageWords().find("Ranger Bow") == std::string::npos; ++round) {
        ASSERT_NO_FATAL_FAILURE(PressWhenStill(cellPath));
        RunUntil([&] { return storageWords().find("Ranger Bow") != std::string::npos; });
    }
    ASSERT_NE(storageWords().find("Ranger Bow"), std::string::npos) << "the bow's tip\n" << person.ScreenDump();
    std::string root;
    for (const auto& t : person.VisibleTexts())
        if (auto at = t.path.find("StorageWindow/Detail"); at != std::string::npos) root = t.path.substr(0, at) + "StorageWindow/Detail";
    ASSERT_TRUE(UntilStill([&] {
        const auto box = person.DrawnBox(root);
        return box ? std::to_string(box->left) + "," + std::to_string(box->top) + "," + std::to_string(box->bottom) : std::string();
    }, 20, 300));
    Screenshot("tips_storage");
    const auto box = person.DrawnBox(root);
    const auto cell = person.DrawnUnder(cellPath);
    ASSERT_TRUE(box && cell) << person.WidgetDump();
    constexpr float margin = 4;
    EXPECT_GE(box->top, margin) << "the tip's top at " << box->top;
    EXPECT_GE(box->left, margin);
    EXPECT_LE(box->right, ScreenWidth - margin);
    EXPECT_LE(box->bottom, ScreenHeight - margin);
    const float lowest = LowestOf("StorageWindow/Detail");
    EXPECT_LE(box->bottom, lowest + 60) << "the tip runs " << box->bottom - lowest << " px below its words";
    // Beside or over the cell: the two meet, or stand no more than a cell apart.
    const float dx = std::max({0.f, box->left - cell->right, cell->left - box->right});
    const float dy = std::max({0.f, box->top - cell->bottom, cell->top - box->bottom});
    EXPECT_LE(std::max(dx, dy), 60) << "the tip stands away from its cell";
}

}  // namespace
