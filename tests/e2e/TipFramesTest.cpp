// What a person sees of the goods tips' frames: the goods tip's and the bag tip's picture and the
// square around it stand inside the frame with a margin (the square sat across the frame's top-left
// corner, the picture on its edge), and the bag's tip off the screen's edge; the bag's tip shows as one, its buttons with the rest (they stood alone a fifth of a
// second first); and the tip of the goods on another player's inspect sheet stands beside its cell,
// inside the screen and clear of the sheet's close (the sheet put it over its cell, close and all); the
// character window's tips stand beside their cells and go by their close or Escape before the window;
// the goods tip's words wrap short of its close.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"
#include "tests/support/e2e/RoadSteps.h"
#include "tools/devserver/Scenario.h"

namespace {

constexpr float ScreenWidth = 800, ScreenHeight = 480;

bool Under(const std::string& path, std::string_view part) { return path.find(part) != std::string::npos; }
bool EndsWith(const std::string& path, std::string_view tail) {
    return path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
}
std::string Box(const e2e::ScreenBox& b) {
    return "(" + std::to_string(b.left) + ", " + std::to_string(b.top) + ") to (" + std::to_string(b.right) + ", " +
           std::to_string(b.bottom) + ")";
}
std::string Where(const std::optional<e2e::ScreenBox>& b) { return b ? Box(*b) : "none"; }
bool Near(const std::optional<e2e::ScreenPoint>& p, e2e::ScreenPoint q) { return p && std::fabs(p->x - q.x) < 1 && std::fabs(p->y - q.y) < 1; }

// Where the control at the end of `path` stands now, shown or not: while the bag's tip waits hidden
// for its reveal the screen shows nothing of it, so the place it is laid out at is read off the tree.
std::optional<e2e::ScreenPoint> LaidOutAt(std::string_view path) {
    engine::Camera* camera = UICamera::MainCamera();
    if (!camera) return std::nullopt;
    for (const auto& box : engine::GameObject::FindObjectsOfType<engine::BoxCollider>()) {
        if (!box || !box->gameObject()->activeInHierarchy()) continue;
        std::string whole;
        for (const engine::Transform* t = box->transform(); t; t = t->parentPointer()) whole = "/" + t->gameObject()->name() + whole;
        if (whole.size() < path.size() + 1 || whole.compare(whole.size() - path.size(), path.size(), path) != 0 ||
            whole[whole.size() - path.size() - 1] != '/')
            continue;
        const engine::Vector3 p = camera->WorldToScreenPoint(box->transform()->TransformPoint(box->center()));
        return e2e::ScreenPoint{p.x, ScreenHeight - p.y};
    }
    return std::nullopt;
}
// Where the picture at the end of `path` stands now, drawn or not (see LaidOutAt).
std::optional<e2e::ScreenPoint> PictureLaidOutAt(std::string_view path) {
    engine::Camera* camera = UICamera::MainCamera();
    if (!camera) return std::nullopt;
    for (const auto& widget : engine::GameObject::FindObjectsOfType<UIWidget>()) {
        if (!widget || !widget->gameObject()->activeInHierarchy()) continue;
        std::string whole;
        for (const engine::Transform* t = widget->transform(); t; t = t->parentPointer()) whole = "/" + t->gameObject()->name() + whole;
        if (whole.size() < path.size() + 1 || whole.compare(whole.size() - path.size(), path.size(), path) != 0 ||
            whole[whole.size() - path.size() - 1] != '/')
            continue;
        const engine::Vector3 p = camera->WorldToScreenPoint(widget->transform()->position());
        return e2e::ScreenPoint{p.x, ScreenHeight - p.y};
    }
    return std::nullopt;
}
// How strongly the renderer draws the widget at the end of `path`: its own alpha by that of the panel
// drawing it (a panel's alpha reaches no panel under it); none while it is not active.
std::optional<float> RenderedAlpha(std::string_view path) {
    for (const auto& widget : engine::GameObject::FindObjectsOfType<UIWidget>()) {
        if (!widget || !widget->gameObject()->activeInHierarchy()) continue;
        std::string whole;
        for (const engine::Transform* t = widget->transform(); t; t = t->parentPointer()) whole = "/" + t->gameObject()->name() + whole;
        if (!EndsWith(whole, path) || whole.size() == path.size() || whole[whole.size() - path.size() - 1] != '/') continue;
        const UIPanel* panel = UIPanel::Find(widget->transform());
        return widget->alpha() * (panel ? panel->alpha() : 1.0f);
    }
    return std::nullopt;
}
std::string Where(const std::optional<e2e::ScreenPoint>& p) {
    return p ? std::to_string(p->x) + "," + std::to_string(p->y) : "none";
}

class TipFramesTest : public e2e::RoadSteps {
protected:
    // The texts drawn under the object at `root`, one a line.
    std::string WordsUnder(const std::string& root) {
        std::string out;
        for (const auto& t : person.VisibleTexts())
            if (Under(t.path, root + "/")) out += t.text + "\n";
        return out;
    }
    TipFramesTest() : RoadSteps(HoldLaterPushes()) {}
    explicit TipFramesTest(e2e::ClientOptions options) : RoadSteps(std::move(options)) {}

    // The object path up to `name`, from a text shown under it; empty while it shows none.
    std::string RootOf(std::string_view name) const {
        for (const auto& t : person.VisibleTexts())
            if (const size_t at = t.path.find(name); at != std::string::npos) return t.path.substr(0, at + name.size());
        return {};
    }
    // The goods tip's own object path, from a text it shows; empty while it shows none.
    std::string PopupRoot() const { return RootOf("/ItemInfoPopup(Clone)"); }

    // A tip's pane (its Frame with Centre and Picture; `squares`, under the pane, drawn around the
    // picture, each shown only when the goods have one), once it stands still: the picture and its
    // squares stand inside the frame, clear of its edge by a margin on every side, and none of the
    // pane's words runs under them. The picture is written as `shot`.
    void ExpectPictureInsideTheFrame(const std::string& pane, const std::vector<std::string>& squareParts, const std::string& shot) {
        // The picture comes when the image cache has it.
        const auto frameBox = [&] { return person.DrawnBox(pane + "/Frame/Centre"); };
        const auto pictureBox = [&] { return person.DrawnBox(pane + "/Frame/Picture"); };
        const auto squares = [&] {
            std::vector<std::pair<std::string, e2e::ScreenBox>> out;
            for (const std::string& part : squareParts)
                if (auto box = person.DrawnBox(pane + part)) out.emplace_back(part, *box);
            return out;
        };
        const auto squareWhere = [&] {
            std::string out;
            for (const auto& [part, box] : squares()) out += part + " " + Box(box) + " ";
            return out;
        };
        ASSERT_TRUE(RunUntil([&] { return frameBox() && pictureBox(); }))
            << "the tip's frame " << Where(frameBox()) << " and picture " << Where(pictureBox()) << "\n" << person.WidgetDump();
        // Where it stands and how tall it is are settled when it shows.
        ASSERT_TRUE(UntilStill([&] { return Where(frameBox()) + Where(pictureBox()) + squareWhere(); }, 5, 300));
        Screenshot(shot);
        const e2e::ScreenBox frame = *frameBox();
        std::vector<std::pair<std::string, e2e::ScreenBox>> drawn = squares();
        drawn.emplace_back("the picture", *pictureBox());
        // The frame's drawn edge is 14 of its 400 units; a clear margin is 6 more.
        const float unit = (frame.right - frame.left) / 400;
        const float margin = 20 * unit;
        for (const auto& [what, box] : drawn) {
            SCOPED_TRACE(what);
            EXPECT_GE(box.left, frame.left + margin) << Box(box) << " in the frame " << Box(frame);
            EXPECT_GE(box.top, frame.top + margin) << Box(box) << " in the frame " << Box(frame);
            EXPECT_LE(box.right, frame.right - margin) << Box(box) << " in the frame " << Box(frame);
            EXPECT_LE(box.bottom, frame.bottom - margin) << Box(box) << " in the frame " << Box(frame);
        }
        // The words stand beside the picture and its squares, not under them.
        for (const auto& [what, square] : drawn)
            for (const auto& t : person.VisibleTexts()) {
                if (!Under(t.path, pane + "/")) continue;
                const e2e::ScreenBox words{t.centre.x - t.width / 2, t.centre.y - t.height / 2, t.centre.x + t.width / 2,
                                           t.centre.y + t.height / 2};
                const bool crosses = words.left < square.right && square.left < words.right && words.top < square.bottom &&
                                     square.top < words.bottom;
                EXPECT_FALSE(crosses) << "'" << t.text << "' " << Box(words) << " runs under " << what << " " << Box(square);
            }
    }
    std::string TipWords() const {
        std::string words;
        for (const auto& t : person.VisibleTexts())
            if (Under(t.path, "ItemInfoPopup(Clone)")) words += t.text + "\n";
        return words;
    }
    // The activity list's entry, pressed once the list stands still (it slides in, and the server's
    // list of running activities comes a little after it), until its window shows its title.
    void OpenActivity(const char* entry, const char* caption, const char* title) {
        Press("Panel/Activities");
        ASSERT_TRUE(UntilShown(caption)) << "the activity window\n" << person.ScreenDump();
        const std::string path = std::string("Grids/") + entry;
        ASSERT_TRUE(UntilStill([&] { return Where(person.WidgetCentre(path)); }, 5, 300)) << person.WidgetDump();
        UntilDoneOrQuiet([] { return false; }, 30);
        bool shown = false;
        for (int attempt = 0; attempt < 3 && !shown; ++attempt) {
            if (person.WidgetCentre(path)) {
                ASSERT_TRUE(person.ClickWidget(path));
            }
            shown = UntilDoneOrQuiet([&] { return person.Shows(title); }, 60);
        }
        ASSERT_TRUE(shown) << "the entry opens its window\n" << person.ScreenDump();
    }
    // A tip opened by a tap on the control `from` lies over the control `under` once it shows (`tip` is
    // what it draws, `frame` a picture of it laid out with it, `words` what it shows, `putAway` puts it
    // away as a person does). Tapped while the tip is laid out where it shows but not shown yet, `under`
    // takes the tap, as the screen shows it there: its own tip comes. Tapped once the tip shows, the tip
    // takes it: `under`'s tip does not come.
    void ExpectTheOpeningTipLetsTapsThrough(const std::string& from, const std::string& under, const std::string& tip,
                                            const std::string& frame, const std::function<std::string()>& words,
                                            const std::function<void()>& putAway, const std::string& shot) {
        ASSERT_TRUE(RunUntil([&] { return person.WidgetCentre(from) && person.WidgetCentre(under); })) << person.WidgetDump();
        const e2e::ScreenPoint underAt = *person.WidgetCentre(under);
        // What each tip says, once what it says stands still.
        const auto open = [&](const std::string& cell, const std::string& other) {
            Press(cell);
            EXPECT_TRUE(RunUntil([&] { return !words().empty() && words() != other; })) << cell << "'s tip\n" << person.ScreenDump();
            EXPECT_TRUE(UntilStill([&] { return words() + Where(person.DrawnUnder(tip)) + Where(PictureLaidOutAt(frame)); }, 5, 300));
            return words();
        };
        const std::string underWords = open(under, "");
        putAway();
        ASSERT_TRUE(RunUntil([&] { return words().empty(); })) << "the tip put away\n" << person.ScreenDump();
        const std::string fromWords = open(from, underWords);
        ASSERT_NE(fromWords, underWords);
        const auto box = person.DrawnUnder(tip);
        const auto frameAt = PictureLaidOutAt(frame);
        ASSERT_TRUE(box && frameAt) << person.WidgetDump();
        ASSERT_TRUE(box->Holds(underAt)) << "the tip " << Box(*box) << " lies beside " << under << " " << Where(underAt);
        putAway();
        ASSERT_TRUE(RunUntil([&] { return words().empty(); })) << "the tip put away\n" << person.ScreenDump();
        const std::string bare = person.DrawnAt(underAt);

        // Again: laid out where it shows, not shown yet, a tap on what the screen shows under it.
        ASSERT_TRUE(person.ClickWidget(from));
        bool pressed = false;
        ASSERT_TRUE(RunUntil([&] {
            if (!words().empty()) return true;
            if (!Near(PictureLaidOutAt(frame), *frameAt)) return false;
            EXPECT_EQ(person.DrawnAt(underAt), bare) << "the screen shows the tip before its words";
            person.Click(underAt);
            pressed = true;
            return true;
        })) << "the tip again\n" << person.ScreenDump();
        ASSERT_TRUE(pressed) << "the tip showed at once: no frame came to tap it hidden";
        EXPECT_TRUE(UntilDoneOrQuiet([&] { return words() == underWords; }, 120))
            << "a tap on " << under << " under the hidden tip did not reach it: the tip says\n" << words() << "\nnot\n" << underWords << "\n"
            << person.ScreenDump();
        Screenshot(shot + "_hidden_tap");

        // Shown, the tip takes the same tap.
        putAway();
        ASSERT_TRUE(RunUntil([&] { return words().empty(); })) << "the tip put away\n" << person.ScreenDump();
        ASSERT_EQ(open(from, underWords), fromWords);
        ASSERT_TRUE(person.DrawnUnder(tip) && person.DrawnUnder(tip)->Holds(underAt)) << person.WidgetDump();
        person.Click(underAt);
        UntilAnswered(30);
        Screenshot(shot + "_shown_tap");
        EXPECT_NE(words(), underWords) << "a tap on the shown tip reached " << under << " under it\n" << person.ScreenDump();
    }

    // Aldo pressed on the map (his figure stands under his name plate), then Inspect on the target
    // panel's menu: his sheet. A person presses what is drawn on top; the server's notice may come up
    // over the menu just as they press (the press puts the notice away, and the menu goes with it): they
    // open the menu again.
    void InspectAldo() {
        const auto pressAldo = [&] {
            const auto plate = person.FindPlate("Aldo");
            if (plate) person.Click({plate->centre.x, plate->centre.y + 30});
            return plate.has_value() && person.WidgetCentre("Root/MenuButton").has_value();
        };
        ASSERT_TRUE(RunUntil(pressAldo)) << "the target panel\n" << person.ScreenDump() << person.WidgetDump();
        const auto onThePanel = [&](const std::optional<e2e::ScreenPoint>& at) {
            return at && person.DrawnAt(*at).find("/TargetPanel(Clone)/") != std::string::npos;
        };
        const auto inspectAt = [&]() -> std::optional<e2e::ScreenPoint> {
            const auto text = person.FindText("Inspect");
            if (!text) return std::nullopt;
            return text->centre;
        };
        const auto sheet = [&] { return person.Shows("Equipment"); };
        // What reached the game peer since `from`, by opcode.
        const auto asked = [&](size_t from) {
            std::string out;
            const auto all = game().Requests();
            for (size_t i = from; i < all.size(); ++i) {
                char code[8];
                std::snprintf(code, sizeof code, "0x%04X", all[i].opcode);
                out += std::string(code) + " ";
            }
            return out.empty() ? std::string("none") : out;
        };
        bool shown = false;
        std::string seen;
        for (int attempt = 0; attempt < 3 && !shown; ++attempt) {
            const std::string tried = "try " + std::to_string(attempt + 1) + ": ";
            if (!inspectAt()) {
                // The notice may lie over the panel for a while: a person presses once it has gone.
                ASSERT_TRUE(RunUntil([&] { return sheet() || onThePanel(person.WidgetCentre("Root/MenuButton")); }))
                    << "the panel's Actions in sight\n" << seen << person.ScreenDump();
                if ((shown = sheet())) break;
                Press("Root/MenuButton");
                if (!UntilDoneOrQuiet([&] { return inspectAt().has_value(); }, 60)) {
                    seen += tried + "Actions opened no menu\n";
                    continue;
                }
            }
            if (!UntilDoneOrQuiet([&] { return onThePanel(inspectAt()); }, 120)) {
                seen += tried + "Inspect lies under " + (inspectAt() ? person.DrawnAt(*inspectAt()) : std::string("nothing")) + "\n";
                continue;
            }
            const size_t marked = game().Requests().size();
            person.Click(*inspectAt());
            shown = UntilDoneOrQuiet(sheet, 120);
            if (!shown)
                seen += tried + "no sheet after the press on Inspect; the game peer was asked " + asked(marked) + "; the screen showed\n" +
                        person.ScreenDump();
        }
        ASSERT_TRUE(shown) << "the inspect window\n" << seen << person.ScreenDump();
    }
    // The map entered and the bag opened by the unfolded bar's button, its third cell laid out.
    void OpenTheBag() {
        ASSERT_NO_FATAL_FAILURE(EnterTheMap());
        UnfoldTheBar();
        Press("Bar/RideButtonNo");
        ASSERT_TRUE(UntilShown("Tidy")) << "the bag window\n" << person.ScreenDump();
        ASSERT_TRUE(RunUntil([&] { return person.WidgetCentre("Grid/Cell2").has_value(); })) << person.WidgetDump();
    }
    // Some words of the bag tip's main part are on the screen.
    bool BagTipWordsShown() {
        for (const auto& t : person.VisibleTexts())
            if (Under(t.path, "BagWindow(Clone)/Tip/Main/")) return true;
        return false;
    }
};

// The item offer's goods tips: the picture and its square stand inside the frame, clear of its edge
// by a margin on the left and on the top, and none of the tip's words runs under them.
TEST_F(TipFramesTest, TheGoodsTipsPictureAndItsSquareStandInsideTheFrame) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(OpenActivity("Features/E126", "Item Offer", "Item offer"));
    // The cells know their goods once the server has described them.
    UntilDoneOrQuiet([] { return false; }, 90);
    struct Cell {
        const char* path;
        const char* goods;
    };
    for (const Cell& c : {Cell{"Rows/0-a", "Ruby"}, Cell{"Rows/1-b", "Jade"}}) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(RunUntil([&] { return person.WidgetCentre(c.path).has_value(); })) << person.WidgetDump();
        Press(c.path);
        ASSERT_TRUE(RunUntil([&] { return TipWords().find(c.goods) != std::string::npos; })) << person.ScreenDump();
        const std::string root = PopupRoot();
        ASSERT_FALSE(root.empty());
        // The squares drawn around the picture (its border, its quality mark), wherever the layout
        // hangs them.
        ASSERT_NO_FATAL_FAILURE(
            ExpectPictureInsideTheFrame(root + "/Pane0", {"/Ring/Border", "/Border", "/Mark"}, std::string("tipframes_") + c.goods));
        person.PressKey(SDLK_ESCAPE);
        ASSERT_TRUE(RunUntil([&] { return TipWords().empty(); })) << "Escape puts the tip away\n" << person.ScreenDump();
        ASSERT_TRUE(person.Shows("Item offer")) << person.ScreenDump();
    }
}

// The goods tip's words wrap short of its close: none of the lines beside the picture runs under the
// close's "X" in the frame's top right corner, and the close stays in sight.
TEST_F(TipFramesTest, TheGoodsTipsWordsWrapShortOfItsClose) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(OpenActivity("Features/E126", "Item Offer", "Item offer"));
    UntilDoneOrQuiet([] { return false; }, 90);
    Press("Rows/0-a");
    ASSERT_TRUE(RunUntil([&] { return TipWords().find("Ruby") != std::string::npos; })) << person.ScreenDump();
    const std::string root = PopupRoot();
    ASSERT_FALSE(root.empty());
    ASSERT_TRUE(UntilStill([&] { return TipWords() + Where(person.DrawnBox(root)) + Where(person.DrawnBox(root + "/Pane0/Close")); }, 5, 300));
    Screenshot("tipframes_goods_wrap");
    const auto close = person.DrawnBox(root + "/Pane0/Close");
    ASSERT_TRUE(close) << "the tip's close\n" << person.WidgetDump();
    int beside = 0;
    for (const auto& t : person.VisibleTexts()) {
        if (!Under(t.path, root + "/Pane0/") || Under(t.path, "/Close/")) continue;
        const e2e::ScreenBox words{t.centre.x - t.width / 2, t.centre.y - t.height / 2, t.centre.x + t.width / 2, t.centre.y + t.height / 2};
        if (words.top < close->bottom + 40) ++beside;
        const bool under = words.left < close->right && close->left < words.right && words.top < close->bottom && close->top < words.bottom;
        EXPECT_FALSE(under) << "'" << t.text << "' " << Box(words) << " runs under the close " << Box(*close);
    }
    EXPECT_GT(beside, 0) << "no words stand level with the close\n" << person.ScreenDump();
    for (const auto& area : person.TouchAreas())
        if (Under(area.path, root + "/Pane0/Close")) {
            EXPECT_EQ(person.AreaCoveredBy(area), "") << "the close is out of sight";
        }
}

// The bag's tips: the picture and its quality frame stand inside each shown part's frame, clear of its
// edge by a margin, its words beside them, not under them; the whole tip stands inside the screen, off
// its edge (its top ran to the screen's top edge).
TEST_F(TipFramesTest, TheBagTipsPictureAndItsFrameStandInsideTheFrame) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    UnfoldTheBar();
    Press("Bar/RideButtonNo");
    ASSERT_TRUE(UntilShown("Tidy")) << "the bag window\n" << person.ScreenDump();
    const auto tipRoot = [&] { return RootOf("BagWindow(Clone)/Tip"); };
    const auto shows = [&](const std::string& pane) {
        for (const auto& t : person.VisibleTexts())
            if (Under(t.path, pane + "/")) return true;
        return false;
    };
    // Goods with a picture of their own: alone, and beside the worn goods they are compared with.
    for (const char* cell : {"Grid/Cell2", "Grid/Cell1"}) {
        SCOPED_TRACE(cell);
        ASSERT_TRUE(RunUntil([&] { return person.WidgetCentre(cell).has_value(); })) << person.WidgetDump();
        Press(cell);
        ASSERT_TRUE(RunUntil([&] { return !tipRoot().empty() && shows(tipRoot() + "/Main"); })) << "the tip\n" << person.ScreenDump();
        // The worn goods' part comes with the goods' own.
        if (std::string_view(cell) == "Grid/Cell1") {
            ASSERT_TRUE(RunUntil([&] { return shows(tipRoot() + "/FirstCompare"); })) << "the pair\n" << person.ScreenDump();
        }
        const std::string root = tipRoot();
        ASSERT_TRUE(UntilStill([&] { return Where(person.DrawnUnder("BagWindow(Clone)/Tip")); }, 5, 300));
        const std::string name = std::string(cell).substr(5);
        for (const char* part : {"/Main", "/FirstCompare", "/SecondCompare"}) {
            if (!shows(root + part)) continue;
            SCOPED_TRACE(part);
            ASSERT_NO_FATAL_FAILURE(ExpectPictureInsideTheFrame(root + part, {"/Frame/Ring/QualityFrame", "/Frame/Overlay", "/Kind"},
                                                                "tipframes_bag_" + name + std::string(part).replace(0, 1, "_")));
        }
        // Its buttons stand inside its frame, every one of them.
        const auto mainFrame = person.DrawnBox(root + "/Main/Frame/Centre");
        ASSERT_TRUE(mainFrame.has_value()) << person.WidgetDump();
        int buttons = 0;
        for (const auto& area : person.TouchAreas()) {
            if (!Under(area.path, root + "/Main/Actions/")) continue;
            ++buttons;
            const auto drawn = person.DrawnBox(area.path);
            ASSERT_TRUE(drawn.has_value()) << area.path;
            EXPECT_TRUE(drawn->left >= mainFrame->left && drawn->right <= mainFrame->right && drawn->top >= mainFrame->top &&
                        drawn->bottom <= mainFrame->bottom)
                << area.path << " " << Box(*drawn) << " outside the tip's frame " << Box(*mainFrame);
        }
        EXPECT_GE(buttons, 4) << "the tip's buttons\n" << person.WidgetDump();
        // Inside the screen, off its edge.
        const auto tip = person.DrawnUnder("BagWindow(Clone)/Tip");
        ASSERT_TRUE(tip.has_value()) << person.WidgetDump();
        constexpr float edge = 4;
        EXPECT_GE(tip->left, edge) << Box(*tip);
        EXPECT_GE(tip->top, edge) << Box(*tip);
        EXPECT_LE(tip->right, ScreenWidth - edge) << Box(*tip);
        EXPECT_LE(tip->bottom, ScreenHeight - edge) << Box(*tip);
        person.PressKey(SDLK_ESCAPE);
        ASSERT_TRUE(RunUntil([&] { return !shows(root + "/Main"); })) << "Escape puts the tip away\n" << person.ScreenDump();
        ASSERT_TRUE(person.Shows("Tidy")) << "the bag stays\n" << person.ScreenDump();
    }
}

// The bag's tip comes as one: while its words are not shown yet, its buttons are not drawn either (the
// screen shows the bag where they will stand). Read off the drawn frame, row by row.
TEST_F(TipFramesTest, TheBagsTipShowsItsButtonsWithTheRest) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    UnfoldTheBar();
    Press("Bar/RideButtonNo");
    ASSERT_TRUE(UntilShown("Tidy")) << "the bag window\n" << person.ScreenDump();
    ASSERT_TRUE(RunUntil([&] { return person.WidgetCentre("Grid/Cell2").has_value(); })) << person.WidgetDump();
    if (RowColours(0, 0, 0).empty()) GTEST_SKIP() << "no GL context: the drawn frame cannot be read here";
    const auto tipWordsShown = [&] {
        for (const auto& t : person.VisibleTexts())
            if (Under(t.path, "BagWindow(Clone)/Tip/Main/")) return true;
        return false;
    };
    const char* const use = "Tip/Main/Actions/Use";
    // Once: the tip as it stands when shown whole, and the button's row then.
    Press("Grid/Cell2");
    ASSERT_TRUE(RunUntil(tipWordsShown)) << "the tip\n" << person.ScreenDump();
    ASSERT_TRUE(RunUntil([&] { return person.WidgetCentre(use).has_value(); })) << person.WidgetDump();
    ASSERT_TRUE(UntilStill([&] { return Where(person.DrawnUnder("BagWindow(Clone)/Tip")) + Where(person.WidgetCentre(use)); }, 5, 300));
    const auto at = *person.WidgetCentre(use);
    const int y = static_cast<int>(at.y), x0 = static_cast<int>(at.x) - 40, x1 = static_cast<int>(at.x) + 40;
    const std::vector<uint32_t> withButton = RowColours(y, x0, x1);
    Screenshot("tipframes_bag_tip");
    person.PressKey(SDLK_ESCAPE);
    ASSERT_TRUE(RunUntil([&] { return !tipWordsShown() && !person.WidgetCentre(use); })) << "Escape puts the tip away\n" << person.ScreenDump();
    ASSERT_TRUE(person.Shows("Tidy")) << "the bag stays\n" << person.ScreenDump();
    ASSERT_TRUE(UntilStill([&] {
        std::string row;
        for (uint32_t c : RowColours(y, x0, x1)) row += std::to_string(c) + ",";
        return row;
    }, 3, 300));
    const std::vector<uint32_t> bare = RowColours(y, x0, x1);
    const auto same = [](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        size_t n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] == b[i] ? 1 : 0;
        return n;
    };
    ASSERT_LT(same(withButton, bare), withButton.size() / 2) << "the button looks like the bag behind it";

    // Again, frame by frame until its words show: the button's row is the bag's, not the button's.
    ASSERT_TRUE(person.ClickWidget("Grid/Cell2"));
    int early = 0;
    ASSERT_TRUE(RunUntil([&] {
        // The frame is read first (the read lets a frame or two pass), then what it held.
        const auto row = RowColours(y, x0, x1);
        if (tipWordsShown()) return true;
        if (Near(LaidOutAt(use), at)) {
            ++early;
            EXPECT_LE(same(row, withButton), same(row, bare)) << "the tip's buttons show before its words\n" << person.ScreenDump();
        }
        return false;
    })) << "the tip again\n" << person.ScreenDump();
    // The tip is laid out at once and shown a little later: frames pass between, which the row read.
    EXPECT_GT(early, 0) << "no frame came between the tip's layout and its showing";
}

// The bag's tip's close stands on the tip's top right corner in every frame it is drawn: while the tip
// opens beside one cell's goods after standing beside another's, and while it goes.
TEST_F(TipFramesTest, TheBagsTipCloseStandsOnItsCornerInEveryFrame) {
    ASSERT_NO_FATAL_FAILURE(OpenTheBag());
    int frames = 0;
    std::string off;
    // Every frame: where the close is drawn it stands on the corner of the tip's frame, drawn with it;
    // and it is never drawn while the frame is not (read off the panels the renderer draws them by).
    const auto check = [&] {
        const auto closeAlpha = RenderedAlpha("Tip/Main/Close/Bg");
        const auto frameAlpha = RenderedAlpha("Tip/Main/Frame/Centre");
        if (!closeAlpha || *closeAlpha < 0.01f) return;
        ++frames;
        if ((!frameAlpha || *frameAlpha < 0.01f) && off.empty())
            off = "the close is drawn alone at " + Where(LaidOutAt("Tip/Main/Close")) + ": the tip's frame is not\n" + person.ScreenDump();
        const auto close = person.DrawnUnder("BagWindow(Clone)/Tip/Main/Close/Bg");
        const auto frame = person.DrawnUnder("BagWindow(Clone)/Tip/Main/Frame/Centre");
        if (!close || !frame) return;
        const bool onCorner = close->left >= frame->left && close->right <= frame->right + 1 && close->top >= frame->top - 1 &&
                              frame->right - close->right < 30 && close->top - frame->top < 30;
        if (!onCorner && off.empty()) off = "the close " + Box(*close) + " off the tip's corner, the frame " + Box(*frame) + "\n" + person.ScreenDump();
    };
    for (const char* cell : {"Grid/Cell2", "Grid/Cell1", "Grid/Cell2"}) {
        SCOPED_TRACE(cell);
        ASSERT_TRUE(person.ClickWidget(cell));
        // Frame by frame until the tip stands still with its words.
        int still = 0;
        std::string last;
        ASSERT_TRUE(RunUntil([&] {
            check();
            const std::string now = Where(person.DrawnUnder("BagWindow(Clone)/Tip")) + (BagTipWordsShown() ? "w" : "");
            still = now == last && BagTipWordsShown() ? still + 1 : 0;
            last = now;
            return still >= 10;
        })) << person.ScreenDump();
        Screenshot(std::string("tipframes_bag_close_") + std::string(cell).substr(5));
        person.PressKey(SDLK_ESCAPE);
        ASSERT_TRUE(RunUntil([&] {
            check();
            return !BagTipWordsShown();
        })) << "Escape puts the tip away\n" << person.ScreenDump();
        ASSERT_TRUE(person.Shows("Tidy")) << "the bag stays\n" << person.ScreenDump();
    }
    EXPECT_GT(frames, 0) << "the close was never drawn";
    EXPECT_TRUE(off.empty()) << off;
}

// The bag's tip takes presses only once it shows: a press where its Use button will stand, made while
// the tip waits hidden for its reveal, uses nothing and reaches what the screen shows there instead;
// once the tip shows, the same press uses the goods.
TEST_F(TipFramesTest, TheBagsTipTakesPressesOnlyOnceItShows) {
    ASSERT_NO_FATAL_FAILURE(OpenTheBag());
    const auto tipWordsShown = [&] { return BagTipWordsShown(); };
    const char* const use = "Tip/Main/Actions/Use";
    constexpr uint16_t UseRequest = 0x3600;
    // Where the button stands once the tip shows.
    Press("Grid/Cell2");
    ASSERT_TRUE(RunUntil([&] { return tipWordsShown() && person.WidgetCentre(use).has_value(); })) << "the tip\n" << person.ScreenDump();
    ASSERT_TRUE(UntilStill([&] { return Where(person.DrawnUnder("BagWindow(Clone)/Tip")) + Where(person.WidgetCentre(use)); }, 5, 300));
    const e2e::ScreenPoint at = *person.WidgetCentre(use);
    person.PressKey(SDLK_ESCAPE);
    ASSERT_TRUE(RunUntil([&] { return !tipWordsShown() && !person.WidgetCentre(use); })) << "Escape puts the tip away\n" << person.ScreenDump();
    // What the screen shows there without the tip.
    const std::string under = person.DrawnAt(at);
    const size_t used = game().CountRequests(UseRequest);

    // Again: once it is laid out where it shows, and before it shows, a press there.
    ASSERT_TRUE(person.ClickWidget("Grid/Cell2"));
    bool pressed = false;
    ASSERT_TRUE(RunUntil([&] {
        if (tipWordsShown()) return true;
        if (!Near(LaidOutAt(use), at)) return false;
        EXPECT_EQ(person.DrawnAt(at), under) << "the screen shows the tip's button before its words";
        person.Click(at);
        pressed = true;
        return true;
    })) << "the tip again\n" << person.ScreenDump();
    ASSERT_TRUE(pressed) << "the tip showed at once: no frame came to press it hidden";
    UntilDoneOrQuiet([] { return false; }, 30);
    Screenshot("tipframes_bag_hidden_press");
    EXPECT_EQ(game().CountRequests(UseRequest), used) << "a press on the hidden tip's Use used the goods";
    // What the screen showed there took it, as a tap on the bag beside a tip does: the tip went unseen.
    EXPECT_FALSE(tipWordsShown()) << "the press on the hidden tip left it standing\n" << person.ScreenDump();
    EXPECT_TRUE(person.Shows("Tidy")) << "the bag stays\n" << person.ScreenDump();
    // Shown: the press uses the goods.
    if (!tipWordsShown()) Press("Grid/Cell2");
    ASSERT_TRUE(RunUntil([&] { return tipWordsShown() && Near(person.WidgetCentre(use), at); })) << "the tip\n" << person.ScreenDump();
    ASSERT_TRUE(UntilStill([&] { return Where(person.DrawnUnder("BagWindow(Clone)/Tip")) + Where(person.WidgetCentre(use)); }, 5, 300));
    person.Click(at);
    EXPECT_TRUE(GameRequest(UseRequest, used + 1)) << "Use, pressed once the tip shows, uses nothing\n" << person.ScreenDump();
}

// The goods tip of the item offer's first goods lies over the next goods' cell: tapped while the tip
// fades in, the cell takes the tap and shows its own goods' tip; tapped once the tip shows, the tip
// keeps it.
TEST_F(TipFramesTest, TheGoodsTipTakesTapsOnlyOnceItShows) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(OpenActivity("Features/E126", "Item Offer", "Item offer"));
    // The cells know their goods once the server has described them.
    UntilDoneOrQuiet([] { return false; }, 90);
    ASSERT_NO_FATAL_FAILURE(ExpectTheOpeningTipLetsTapsThrough(
        "Rows/0-a", "Rows/1-b", "ItemInfoPopup(Clone)", "ItemInfoPopup(Clone)/Pane0/Frame/Centre", [&] { return TipWords(); },
        [&] { person.PressKey(SDLK_ESCAPE); }, "tipframes_goods"));
    EXPECT_TRUE(person.Shows("Item offer")) << person.ScreenDump();
}

// The character window's tip of the first goods of the bottom row stands beside its cell, over the
// cell of the goods worn in the right column: tapped while the tip fades in, that cell takes the tap
// and shows its goods' tip; tapped once the tip shows, the tip takes it (and goes, as a tap on it does).
TEST_F(TipFramesTest, TheCharacterWindowsTipTakesTapsOnlyOnceItShows) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(OpenByTheBar("Bar/RoleButton", "CharacterWindow(Clone)"));
    const std::string tip = "CharacterWindow(Clone)/Content/Preview";
    const auto words = [&] { return WordsUnder(tip); };
    ASSERT_NO_FATAL_FAILURE(ExpectTheOpeningTipLetsTapsThrough(
        "Cells/CellA/Cell", "Cells/Slot6/Cell", tip, tip + "/Main/Frame/Centre", words,
        [&] {
            const auto box = person.DrawnUnder(tip);
            if (box) person.Click({(box->left + box->right) / 2, (box->top + box->bottom) / 2});
        },
        "tipframes_character"));
    EXPECT_TRUE(person.Shows("Equipment")) << person.ScreenDump();
}

// The character window's goods tip is put away before the window: Escape with the tip up puts the tip
// away and the window stays (the window went with it), and so does a press on the tip's own close.
TEST_F(TipFramesTest, TheCharacterWindowsTipIsPutAwayBeforeTheWindow) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(OpenByTheBar("Bar/RoleButton", "CharacterWindow(Clone)"));
    const std::string tip = "CharacterWindow(Clone)/Content/Preview";
    const auto words = [&] { return WordsUnder(tip); };
    const auto open = [&] {
        Press("Cells/Slot0/Cell");
        ASSERT_TRUE(RunUntil([&] { return !words().empty(); })) << "the tip\n" << person.ScreenDump();
        ASSERT_TRUE(UntilStill([&] { return words() + Where(person.DrawnUnder(tip)); }, 5, 300));
    };
    ASSERT_NO_FATAL_FAILURE(open());
    Screenshot("tipframes_character_close");
    person.PressKey(SDLK_ESCAPE);
    ASSERT_TRUE(RunUntil([&] { return words().empty(); })) << "Escape puts the tip away\n" << person.ScreenDump();
    UntilAnswered(30);
    ASSERT_TRUE(person.Shows("Equipment")) << "Escape with the tip up closed the window\n" << person.ScreenDump();

    // Its close: the "X" it shows in its frame.
    ASSERT_NO_FATAL_FAILURE(open());
    std::optional<e2e::ScreenText> close;
    for (const auto& t : person.VisibleTexts())
        if (t.text == "X" && Under(t.path, tip + "/")) close = t;
    ASSERT_TRUE(close) << "the tip has no close\n" << person.ScreenDump();
    const auto box = person.DrawnBox("/UI Root/WindowRoot/" + tip + "/Main/Frame/Centre");
    ASSERT_TRUE(box) << person.WidgetDump();
    EXPECT_TRUE(box->Holds(close->centre)) << "the close " << Where(std::optional<e2e::ScreenPoint>(close->centre)) << " stands off the tip "
                                           << Box(*box);
    EXPECT_NE(person.DrawnAt(close->centre).find("/Preview/"), std::string::npos) << "the close lies under " << person.DrawnAt(close->centre);
    person.Click(close->centre);
    ASSERT_TRUE(RunUntil([&] { return words().empty(); })) << "its close puts the tip away\n" << person.ScreenDump();
    UntilAnswered(30);
    EXPECT_TRUE(person.Shows("Equipment")) << "the press on the tip's close closed the window\n" << person.ScreenDump();
}

// The character window's goods tip is as tall as what it shows: its frame ends a margin under its
// lowest words or its picture (it stood the screen's height, empty under three lines).
TEST_F(TipFramesTest, TheCharacterWindowsTipIsAsTallAsWhatItShows) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(OpenByTheBar("Bar/RoleButton", "CharacterWindow(Clone)"));
    const std::string tip = "CharacterWindow(Clone)/Content/Preview";
    const auto words = [&] { return WordsUnder(tip); };
    const std::string frame = "/UI Root/WindowRoot/" + tip + "/Main/Frame/Centre";
    for (const char* cell : {"Cells/Slot0/Cell", "Cells/CellA/Cell"}) {
        SCOPED_TRACE(cell);
        Press(cell);
        ASSERT_TRUE(RunUntil([&] { return !words().empty(); })) << "the tip\n" << person.ScreenDump();
        ASSERT_TRUE(UntilStill([&] { return words() + Where(person.DrawnBox(frame)) + Where(person.DrawnBox(tip + "/Main/Frame/Picture")); }, 5, 300));
        Screenshot(std::string("tipframes_character_height_") + (std::string_view(cell) == "Cells/Slot0/Cell" ? "slot0" : "cellA"));
        const auto box = person.DrawnBox(frame);
        ASSERT_TRUE(box) << person.WidgetDump();
        float lowest = box->top;
        for (const auto& t : person.VisibleTexts())
            if (Under(t.path, tip + "/Main/") && t.text != "X") lowest = std::max(lowest, t.centre.y + t.height / 2);
        if (const auto picture = person.DrawnBox(tip + "/Main/Frame/Picture")) lowest = std::max(lowest, picture->bottom);
        EXPECT_GT(lowest, box->top + 40) << "the tip shows too little to try\n" << person.ScreenDump();
        EXPECT_LE(lowest, box->bottom) << "the tip's words run out of its frame " << Box(*box);
        EXPECT_LE(box->bottom - lowest, 40) << "the tip's frame " << Box(*box) << " reaches " << box->bottom - lowest
                                            << " pixels under its lowest words\n" << person.ScreenDump();
        person.PressKey(SDLK_ESCAPE);
        ASSERT_TRUE(RunUntil([&] { return words().empty(); })) << "Escape puts the tip away\n" << person.ScreenDump();
    }
}

// Each worn goods' tip in the character window stands beside its cell: over none of the cell, whole on
// the screen and off the window's close (the tips of the left column's cells lay over the cell).
TEST_F(TipFramesTest, TheCharacterWindowsTipsStandBesideTheirCells) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(OpenByTheBar("Bar/RoleButton", "CharacterWindow(Clone)"));
    const std::string window = "/UI Root/WindowRoot/CharacterWindow(Clone)";
    const std::string tip = "CharacterWindow(Clone)/Content/Preview";
    const auto words = [&] { return WordsUnder(tip); };
    UntilAnswered(30);
    std::vector<std::string> cells;
    for (const auto& area : person.TouchAreas())
        if (Under(area.path, window + "/Content/") && Under(area.path, "/Cells/") && EndsWith(area.path, "/Cell"))
            cells.push_back(area.path.substr(window.size() + 1));
    ASSERT_FALSE(cells.empty()) << person.WidgetDump();
    int tips = 0;
    bool slot2 = false;
    for (const std::string& cell : cells) {
        SCOPED_TRACE(cell);
        const auto at = person.WidgetCentre(cell);
        const auto drawn = person.DrawnBox(window + "/" + cell);
        if (!at || !drawn) continue;
        std::vector<e2e::TouchArea> closes;
        for (const auto& area : person.TouchAreas())
            if (EndsWith(area.path, "/Close") && !Under(area.path, "/Preview/") && person.AreaCoveredBy(area).empty()) closes.push_back(area);
        person.Click(*at);
        // A cell without goods opens no tip.
        if (!UntilDoneOrQuiet([&] { return !words().empty(); }, 40)) continue;
        ASSERT_TRUE(UntilStill([&] { return words() + Where(person.DrawnUnder(tip)); }, 5, 300));
        ++tips;
        slot2 = slot2 || Under(cell, "Slot2/");
        Screenshot("tipframes_character_beside_" + std::to_string(tips));
        const auto box = person.DrawnBox("/UI Root/WindowRoot/" + tip + "/Main/Frame/Centre");
        ASSERT_TRUE(box) << person.WidgetDump();
        const bool over = box->left < drawn->right && drawn->left < box->right && box->top < drawn->bottom && drawn->top < box->bottom;
        EXPECT_FALSE(over) << "the tip " << Box(*box) << " lies over its cell " << Box(*drawn);
        EXPECT_TRUE(box->left >= -1 && box->top >= -1 && box->right <= ScreenWidth + 1 && box->bottom <= ScreenHeight + 1)
            << "the tip runs off the screen: " << Box(*box);
        for (const auto& close : closes) EXPECT_FALSE(box->Holds(close.centre)) << "the tip " << Box(*box) << " lies over " << close.path;
        person.PressKey(SDLK_ESCAPE);
        ASSERT_TRUE(RunUntil([&] { return words().empty(); })) << "Escape puts the tip away\n" << person.ScreenDump();
        ASSERT_TRUE(person.Shows("Equipment")) << person.ScreenDump();
    }
    EXPECT_GE(tips, 2) << "the demo hero wears too little to try";
    EXPECT_TRUE(slot2) << "the goods of the left column's third cell opened no tip";
}

// Escape pressed right after a tap opens the bag's tip, while the tip waits hidden for its reveal, puts
// the tip away, never the bag under it (the hidden tip's close let the key through to the bag's).
TEST_F(TipFramesTest, EscapeWhileTheBagsTipOpensLeavesTheBagOpen) {
    ASSERT_NO_FATAL_FAILURE(OpenTheBag());
    const auto tipWordsShown = [&] { return BagTipWordsShown(); };
    const char* const use = "Tip/Main/Actions/Use";
    ASSERT_TRUE(person.ClickWidget("Grid/Cell2"));
    bool pressed = false;
    ASSERT_TRUE(RunUntil([&] {
        if (tipWordsShown()) return true;
        if (!LaidOutAt(use)) return false;
        person.PressKey(SDLK_ESCAPE);
        pressed = true;
        return true;
    })) << "the tip\n" << person.ScreenDump();
    ASSERT_TRUE(pressed) << "the tip showed at once: no frame came to press Escape while it opened";
    // The tip goes: nothing of it stays laid out to show later.
    EXPECT_TRUE(RunUntil([&] { return !LaidOutAt(use); })) << "Escape left the opening tip standing\n" << person.WidgetDump();
    UntilAnswered(30);
    Screenshot("tipframes_bag_escape_opening");
    ASSERT_TRUE(person.Shows("Tidy")) << "Escape while the tip opened closed the bag\n" << person.ScreenDump();
    EXPECT_FALSE(tipWordsShown()) << "the tip showed after Escape\n" << person.ScreenDump();
    // The bag still takes its taps: the tip opens again and Escape puts it away once shown.
    Press("Grid/Cell2");
    ASSERT_TRUE(RunUntil(tipWordsShown)) << "the tip again\n" << person.ScreenDump();
    person.PressKey(SDLK_ESCAPE);
    ASSERT_TRUE(RunUntil([&] { return !tipWordsShown(); })) << person.ScreenDump();
    EXPECT_TRUE(person.Shows("Tidy")) << person.ScreenDump();
}

// Aldo wears a second helm in the sheet's right column (a copy of the demo world's first worn goods
// of his, put there): its cell stands near the middle of the screen, and a tip put across from it
// reaches the top right corner, where the sheet's close is.
class TipFramesInspectTest : public TipFramesTest {
protected:
    static constexpr int32_t RightColumnPosition = -14;
    TipFramesInspectTest()
        : TipFramesTest({.world = [](devserver::Scenario& world) {
              e2e::HoldTimedPushes(world, [](int64_t delayMs) { return delayMs >= 9000; });
              std::ifstream file(DEMO_WORLD_SCENARIO);
              std::stringstream text;
              text << file.rdbuf();
              const std::string all = text.str();
              // The world's answer about Aldo, by his name.
              const size_t named = all.find("\"named_replies\"");
              const size_t reply = named == std::string::npos ? named : all.find("\"Aldo\": [", named);
              const size_t from = reply == std::string::npos ? reply : all.find('{', reply);
              if (from == std::string::npos) {
                  ADD_FAILURE() << "the demo world answers no inspect request";
                  return;
              }
              size_t to = from;
              for (int depth = 0; to < all.size(); ++to) {
                  depth += all[to] == '{' ? 1 : all[to] == '}' ? -1 : 0;
                  if (depth == 0) break;
              }
              std::string worn = all.substr(from, to + 1 - from);
              const std::string place = "{\"i32\": -10}";
              const size_t at = worn.find(place);
              if (at == std::string::npos) {
                  ADD_FAILURE() << "Aldo's first worn goods lies elsewhere: " << worn.substr(0, 120);
                  return;
              }
              worn.replace(at, place.size(), "{\"i32\": " + std::to_string(RightColumnPosition) + "}");
              const auto moved = devserver::Scenario::FromJsonText(R"({"replies": {"0x3290": [)" + worn + "]}}");
              devserver::FrameBody& answer = world.namedReplies[0x3290]["Aldo"];
              devserver::FrameBody body;
              body.AppendMessage(moved.replies.at(0x3290));
              size_t start = 0;
              for (size_t end : answer.messageEnds) {
                  body.AppendMessage(devserver::Bytes(answer.begin() + static_cast<std::ptrdiff_t>(start),
                                                      answer.begin() + static_cast<std::ptrdiff_t>(end)));
                  start = end;
              }
              answer = body;
              answer.messageEnds = body.messageEnds;
          }}) {}
};

// Aldo's sheet: each worn goods' tip stands beside its cell, inside the screen, and clear of the
// sheet's close, which stays in sight; Escape puts the tip away and the sheet stays.
TEST_F(TipFramesInspectTest, TheInspectSheetsTipsStandBesideTheirCellsClearOfTheClose) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_NO_FATAL_FAILURE(InspectAldo());
    const std::string sheet = "/UI Root/WindowRoot/PlayerInspectWindow(Clone)/Content/";
    struct Cell {
        const char* path;
        const char* goods;
    };
    // Each cell twice: the first tap may come before the server has described the goods.
    const Cell cells[] = {{"Page1/Cell7", "Iron Helm"},      {"Page1/Cell7", "Iron Helm"}, {"Page1/Cell1", "Iron Helm"},
                          {"Page1/LargeCell2", "Wolf Cloak"}, {"Page1/LargeCell2", "Wolf Cloak"}, {"Page1/Cell2", ""}, {"Page1/Cell2", ""}};
    int tap = 0;
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.path);
        ASSERT_TRUE(RunUntil([&] { return person.DrawnBox(sheet + c.path + "/Icon").has_value(); })) << person.WidgetDump();
        // The closes a person can press now.
        std::vector<e2e::TouchArea> closes;
        for (const auto& area : person.TouchAreas())
            if (EndsWith(area.path, "/Close") && person.AreaCoveredBy(area).empty()) closes.push_back(area);
        ASSERT_FALSE(closes.empty()) << "the sheet's close\n" << person.WidgetDump();
        const auto cell = person.WidgetCentre(c.path);
        ASSERT_TRUE(cell) << person.WidgetDump();
        ASSERT_TRUE(person.ClickWidget(c.path));
        ASSERT_TRUE(RunUntil([&] { return !TipWords().empty() && (!*c.goods || TipWords().find(c.goods) != std::string::npos); }))
            << "the tip\n" << person.ScreenDump();
        const std::string root = PopupRoot();
        ASSERT_FALSE(root.empty());
        ASSERT_TRUE(UntilStill([&] { return TipWords() + Where(person.DrawnBox(root)); }, 5, 300));
        Screenshot("tipframes_inspect_" + std::to_string(++tap) + "_" + (c.path + 6));
        const auto tip = person.DrawnBox(root);
        ASSERT_TRUE(tip) << person.ScreenDump();
        EXPECT_TRUE(tip->left >= -1 && tip->top >= -1 && tip->right <= ScreenWidth + 1 && tip->bottom <= ScreenHeight + 1)
            << "the tip runs off the screen: " << Box(*tip);
        EXPECT_EQ(person.DrawnAt(*cell).find("ItemInfoPopup"), std::string::npos) << "the tip covers its cell\n" << person.ScreenDump();
        for (const auto& close : closes) {
            if (Under(close.path, "ItemInfoPopup")) continue;
            EXPECT_FALSE(tip->Holds(close.centre)) << "the tip " << Box(*tip) << " lies over " << close.path;
            EXPECT_EQ(person.AreaCoveredBy(close), "") << close.path << " is out of sight";
        }
        person.PressKey(SDLK_ESCAPE);
        ASSERT_TRUE(RunUntil([&] { return TipWords().empty(); })) << "Escape puts the tip away\n" << person.ScreenDump();
        ASSERT_TRUE(person.Shows("Equipment")) << "the sheet stays\n" << person.ScreenDump();
    }
}


// Every goods in the bag shows a picture in its cell, whatever its icon: the rank mark in the second cell
// showed a flat pale square that read as an empty cell.
TEST_F(TipFramesTest, EveryGoodsInTheBagShowsAPictureInItsCell) {
    ASSERT_NO_FATAL_FAILURE(OpenTheBag());
    UntilAnswered(30);
    for (const char* cell : {"Grid/Cell0", "Grid/Cell1", "Grid/Cell2"}) {
        SCOPED_TRACE(cell);
        std::string path;
        for (const auto& area : person.TouchAreas())
            if (area.path.size() >= std::strlen(cell) && area.path.compare(area.path.size() - std::strlen(cell), std::string::npos, cell) == 0) path = area.path;
        ASSERT_FALSE(path.empty()) << person.WidgetDump();
        std::optional<e2e::ScreenBox> icon;
        ASSERT_TRUE(RunUntil([&] { return (icon = person.DrawnBox(path + "/Icon")).has_value(); })) << person.WidgetDump();
        // Across the picture's middle three rows: a picture's colours spread, a flat square's do not.
        const auto at = [&](float share) { return static_cast<int>(icon->top + (icon->bottom - icon->top) * share); };
        EXPECT_TRUE(RunUntil([&] {
            return RowsShowingAPicture({at(0.3f), at(0.5f), at(0.7f)}, static_cast<int>(icon->left) + 3, static_cast<int>(icon->right) - 3) >= 2;
        })) << "the cell's picture";
    }
    Screenshot("tipframes_bag_pictures");
}

}  // namespace
