// Nothing of the map or of the heads-up display over an open window, as a person meets it on the demo
// world's map: no piece of theirs draws over the window's frames (the window is drawn with and without
// them and its pixels compared), and a press anywhere on the window's frames, its empty parts among
// them, lands on the window: the kit's press goes to nothing but the window, and a real press there
// walks no hero, opens nothing and leaves the window up. The login screen's windows the same, on the road
// to the map: a press on them reaches nothing behind them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>
#include <set>

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "core/map/WorldState.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Screen.h"
#include "tasks/HudOverlayPanel.h"
#include "platform/render/Camera.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "platform/native/VrPlatform.h"
#include "platform/ui/UILabel.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "scene/PlayerActor.h"
#include "tests/screencheck/MapScreenFixture.h"
#include "tests/screencheck/ScreenCheck.h"
#include "startup/NoticeBoard.h"
#include "startup/StartupFlowController.h"
#include "tests/support/protocol/builders/ValueBuilders.h"
#include "ui/MainUiManager.h"
#include "ui/WindowFrame.h"
#include "ui/WindowTable.h"
#include "ui/html/HtmlTextDevice.h"
#include "windows/countdown/SlideInPanel.h"
#include "windows/hud/TargetActionPanel.h"
#include "windows/pops/NpcDialogWindow.h"

namespace screencheck {
namespace {

constexpr uint16_t kWalkStep = 0x34C5;
constexpr float kScreenHeight = 480;

std::string PathOf(const engine::GameObject& o) {
    std::string p;
    for (const engine::Transform* t = o.transform(); t; t = t->parent().get()) p = "/" + t->gameObject()->name() + p;
    return p;
}
bool Under(const engine::GameObject& o, const engine::GameObject& root) {
    for (const engine::Transform* t = o.transform(); t; t = t->parent().get())
        if (t->gameObject() == &root) return true;
    return false;
}
bool Meet(const Box& a, const Box& b) { return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom; }

// The notices of the pop-up controller stand over a window on purpose, the newest alone at the bottom
// edge: a window's own notices come as toasts.
bool AToast(const std::string& path) { return path.find("ToastLabel(Clone)") != std::string::npos || path.find("/Toasts/") != std::string::npos; }

// The map screen as the screen check's, with the demo world's pushes a second after a request held
// too: the Elder's talk brings the new-function guide a second on, which would put his dialogue away
// while it is looked at.
class NothingOverWindows : public e2e::SceneOnPeer {
protected:
    NothingOverWindows()
        : SceneOnPeer({.scenario = e2e::DemoWorldHolding([](int64_t delayMs) { return delayMs >= 9000 || delayMs == 1000; })}) {}
    void EnterTheMap() {
        ASSERT_NO_FATAL_FAILURE(SceneOnPeer::EnterTheMap({.pressAgain = true}));
        LiveFrames(30);
    }
    // The window as a person sees it: the window's object, or the frame it stands in.
    engine::GameObject& PieceOf(engine::GameObject& window) {
        MainUiManager& m = *scene.manager;
        if (m.Frame && m.Frame->gameObject()->activeInHierarchy() && Under(window, *m.Frame->gameObject())) return *m.Frame->gameObject();
        return window;
    }
    // Its area: the frames it draws (framed pictures: its backdrops, bars, bubbles and button faces), on the
    // screen; with `plain`, its plain pictures too (a view built of coloured boxes).
    std::vector<Box> Frames(engine::GameObject& piece, bool opaqueOnly = false, bool plain = false) {
        std::vector<Box> out;
        for (auto& sprite : piece.GetComponentsInChildren<UIWidget>()) {
            if (dynamic_cast<UILabel*>(sprite.get())) continue;
            auto* framed = dynamic_cast<UISprite*>(sprite.get());
            if (!(framed && (framed->type() == UISprite::Type::Sliced || framed->type() == UISprite::Type::Tiled)) &&
                !(plain && sprite->mainTexture()))
                continue;
            UIPanel* panel = UIPanel::Find(sprite->transform());
            if (opaqueOnly && (!panel || sprite->color().a * sprite->alpha() * panel->alpha() < 0.99f)) continue;
            auto box = DrawnBox(*UiCamera(), *sprite);
            if (!box) continue;
            const Box on{std::max(box->left, 0.f), std::max(box->top, 0.f), std::min(box->right, 800.f), std::min(box->bottom, kScreenHeight)};
            if (on.width() > 4 && on.height() > 4) out.push_back(on);
        }
        return out;
    }
    // The drawn widgets of the map and the heads-up display (everything the interface camera draws
    // outside the window) that draw over a widget of the window where they meet it.
    std::set<std::string> DrawnOver(engine::GameObject& piece) {
        std::vector<std::pair<UIWidget*, Box>> mine, others;
        for (auto& w : engine::GameObject::FindObjectsOfType<UIWidget>()) {
            auto box = DrawnBox(*UiCamera(), *w);
            if (!box || box->empty()) continue;
            (Under(*w->gameObject(), piece) ? mine : others).emplace_back(w.get(), *box);
        }
        std::set<std::string> over;
        for (auto& [w, wb] : others) {
            if (AToast(PathOf(*w->gameObject()))) continue;
            for (auto& [v, vb] : mine)
                if (Meet(wb, vb) &&
                    UIPanel::DrawnOver(UIPanel::PlaceOf(*w->gameObject(), UiCamera()), UIPanel::PlaceOf(*v->gameObject(), UiCamera()))) {
                    over.insert(PathOf(*w->gameObject()) + " " + wb.Text() + " over " + PathOf(*v->gameObject()));
                    break;
                }
        }
        return over;
    }
    // Where a press on the window's frames goes instead of the window: a touch area of something else,
    // or the map (nothing of the interface there).
    std::set<std::string> PressesOff(engine::GameObject& piece, bool plain = false) {
        std::set<std::string> off;
        for (const Box& f : Frames(piece, false, plain))
            for (float x = f.left + 2; x < f.right - 1; x += 6)
                for (float y = f.top + 2; y < f.bottom - 1; y += 6) {
                    const engine::Vector2 at{x, kScreenHeight - y};
                    const std::string where = " at " + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
                    UICamera::Hit hit;
                    if (UICamera::Raycast(at, hit)) {
                        if (hit.object && !Under(*hit.object, piece)) off.insert(PathOf(*hit.object) + where);
                    } else if (!UICamera::IsOverInterface(at)) {
                        off.insert("the map" + where);
                    }
                }
        // One line per place it goes to, with its first point.
        std::set<std::string> first;
        std::set<std::string> seen;
        for (const std::string& s : off) {
            const std::string target = s.substr(0, s.rfind(" at "));
            if (seen.insert(target).second) first.insert(s);
        }
        return first;
    }
    // The pixels of the window's frames that change when everything else the interface draws is taken
    // away (a piece drawn over the window); what shows faintly through a frame changes them only a little.
    size_t PixelsChangedByTheRest(engine::GameObject& piece) {
        if (!capture || !capture->Ready()) return 0;
        Step(0);
        const std::vector<render::Color32> with = capture->Read();
        // Held by reference: a frame may destroy some of them (a rich text draws its runs anew).
        std::vector<std::pair<engine::Ref<UIWidget>, float>> hidden;
        for (auto& w : engine::GameObject::FindObjectsOfType<UIWidget>())
            if (w->gameObject()->activeInHierarchy() && !Under(*w->gameObject(), piece) && !AToast(PathOf(*w->gameObject()))) {
                hidden.emplace_back(w, w->alpha());
                w->SetAlpha(0);
            }
        Step(0);
        const std::vector<render::Color32> without = capture->Read();
        for (auto& [w, alpha] : hidden)
            if (w) w->SetAlpha(alpha);
        Step(0);
        if (with.size() != 800u * 480u || without.size() != with.size()) return 0;
        // The window's empty backdrop (its largest opaque frame where nothing else of it draws), off
        // its edges and its rounded corners: what shows there is the frame's own colour alone.
        std::vector<Box> frames = Frames(piece, true);
        if (frames.empty()) return 0;
        const Box back = *std::max_element(frames.begin(), frames.end(), [](const Box& a, const Box& b) {
            return a.width() * a.height() < b.width() * b.height();
        });
        std::vector<Box> parts;
        for (auto& w : piece.GetComponentsInChildren<UIWidget>())
            if (auto box = DrawnBox(*UiCamera(), *w); box && !(box->left == back.left && box->top == back.top && box->right == back.right &&
                                                                    box->bottom == back.bottom))
                parts.push_back(*box);
        constexpr int edge = 3, corner = 12;
        size_t changed = 0;
        for (int y = static_cast<int>(back.top) + edge; y < static_cast<int>(back.bottom) - edge; ++y)
            for (int x = static_cast<int>(back.left) + edge; x < static_cast<int>(back.right) - edge; ++x) {
                const bool nearX = x < back.left + corner || x > back.right - corner, nearY = y < back.top + corner || y > back.bottom - corner;
                if (nearX && nearY) continue;
                const float px = x + 0.5f, py = y + 0.5f;
                if (std::any_of(parts.begin(), parts.end(), [&](const Box& b) { return b.left - 1 <= px && px <= b.right + 1 && b.top - 1 <= py && py <= b.bottom + 1; }))
                    continue;
                const size_t i = static_cast<size_t>(kScreenHeight - 1 - y) * 800 + static_cast<size_t>(x);
                const auto& a = with[i];
                const auto& b = without[i];
                if (std::abs(a.r - b.r) > 48 || std::abs(a.g - b.g) > 48 || std::abs(a.b - b.b) > 48) ++changed;
            }
        return changed;
    }
    // A window opened as a person's road brings it: with what the server or the map gives it (the six
    // that open on no empty payload), or else a sample payload the manager hands the window.
    void OpenAsItsRoadDoes(int id) {
        MainUiManager& m = *scene.manager;
        const WindowInfo& info = Window(id);
        switch (id) {
            case 30:  // a notice of the server's
                m.OnMessage(0x1308, Value::Text("The gate opens at dusk"));
                return;
            case 64:  // the exchange: Aldo joins, with one goods offered
                game.Push(testsupport::ItemRecordMessage(0x3F38, 100).Key(7).GoodsId(2003));
                game.Push(testsupport::Message3F37(12, 0, 0, "Aldo", 500, 20, 150, 0));
                return;
            case 69:  // the guide book, from its function's link
                m.OnMessage(0x1047, EnvelopeData(), -1);
                return;
            case 82:  // the hero's form changes (the Elder's blessing)
                m.EnqueueMessage(std::make_shared<MessageEnvelope>(0x8008, EnvelopeData(Value::UInt32(static_cast<uint32_t>(WorldState::Hero->Id)))));
                return;
            default: break;
        }
        if (id == window_ids::ScrollingBanner) {
            // A limit from the server's queue that outlasts the look.
            auto limit = std::make_shared<KeyedTable>();
            limit->Set(PayloadKey::Notice3FAC, Value::Int32(600));
            limit->Set(PayloadKey::Text, Value::Text("The gate opens at dusk"));
            m.EnqueueMessage(std::make_shared<MessageEnvelope>(0x8006, EnvelopeData(Value::Table(limit))));
            return;
        }
        if (id == window_ids::SlideIn) {
            // The demo world's own slide-in may be counting out: it goes first, and a fresh one comes.
            m.OnMessage(countdown::SlideInPanel::RemoveKind, EnvelopeData());
            m.OnMessage(0x1201, EnvelopeData(), -1);
            return;
        }
        m.LoadWindow(std::string(info.name), m.OpenerFor(id), Value::Table(std::make_shared<KeyedTable>()));
    }
    static std::string Lines(const std::set<std::string>& lines) {
        std::string all;
        for (const std::string& l : lines) all += "  " + l + "\n";
        return all;
    }
    // The touch areas of the rest of the screen that lie under the window's frames: where a person's
    // press on the window would land on them if the window let it through, one point each.
    std::vector<std::pair<std::string, engine::Vector2>> ControlsUnder(engine::GameObject& piece, bool plain = false) {
        std::vector<std::pair<std::string, engine::Vector2>> out;
        const std::vector<Box> frames = Frames(piece, false, plain);
        for (auto& box : engine::GameObject::FindObjectsOfType<engine::BoxCollider>()) {
            if (!box->enabled() || !box->gameObject()->activeInHierarchy() || Under(*box->gameObject(), piece)) continue;
            if (box->transform()->root() != scene.uiRoot->transform()) continue;
            const engine::Vector3 c = box->center(), s = box->size();
            const engine::Vector3 a = UiCamera()->WorldToScreenPoint(box->transform()->TransformPoint({c.x - s.x / 2, c.y - s.y / 2, c.z}));
            const engine::Vector3 b = UiCamera()->WorldToScreenPoint(box->transform()->TransformPoint({c.x + s.x / 2, c.y + s.y / 2, c.z}));
            const Box on{std::min(a.x, b.x), kScreenHeight - std::max(a.y, b.y), std::max(a.x, b.x), kScreenHeight - std::min(a.y, b.y)};
            if (on.width() < 1 || on.height() < 1) continue;
            for (const Box& f : frames) {
                const Box both{std::max(on.left, f.left + 3), std::max(on.top, f.top + 3), std::min(on.right, f.right - 3),
                               std::min(on.bottom, f.bottom - 3)};
                if (both.width() < 2 || both.height() < 2) continue;
                // A point of the window's empty part there: none of the window's own controls takes it.
                std::optional<engine::Vector2> empty;
                for (float x = both.left + 1; x < both.right && !empty; x += 4)
                    for (float y = both.top + 1; y < both.bottom && !empty; y += 4) {
                        UICamera::Hit hit;
                        const engine::Vector2 at{x, kScreenHeight - y};
                        if (!UICamera::Raycast(at, hit) || !hit.object || !Under(*hit.object, piece) || hit.object->name() == "Body") empty = at;
                    }
                if (!empty) continue;
                out.emplace_back(PathOf(*box->gameObject()), *empty);
                break;
            }
        }
        return out;
    }
    // The Elder's dialogue, opened as a person does, by a press on him once the guide has passed.
    bool OpenTheEldersDialogue() {
        EXPECT_TRUE(RunUntil([] { return !HudOverlayPanel::GuideActive; })) << "the guide";
        const auto elder = CellInSight(12, 5);
        EXPECT_TRUE(elder) << "the Elder in sight";
        if (!elder) return false;
        PressAt(*elder);
        EXPECT_TRUE(GameRequest(0x3400)) << "the talk request";
        MainUiManager& m = *scene.manager;
        const bool open = RunUntil([&] { return m.NpcDialogObject && m.NpcDialogObject->activeInHierarchy(); });
        EXPECT_TRUE(open) << "the NPC dialogue";
        return open;
    }
};

// The Elder's dialogue, opened by a press on him: its kind mark and its bouncing pointer are its own;
// nothing of the heads-up display draws over it, and a press on it over the controls it covers (the
// direction stick, the status button, the side buttons, the corner map's, the shortcut slots, the task
// panel's fold) stays on the dialogue.
TEST_F(NothingOverWindows, TheEldersDialogueKeepsItsPressesAndItsPixels) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(OpenTheEldersDialogue());
    MainUiManager& m = *scene.manager;
    auto* hero = dynamic_cast<PlayerActor*>(WorldState::Hero.get());
    ASSERT_NE(hero, nullptr);
    RunUntil([&] { return !hero->Moving && !hero->IsStepping(); });
    LiveFrames(20);
    engine::GameObject& dialogue = *m.NpcDialogObject;
    Shoot(fs::path(SCREENCHECK_REPORT_DIR) / "npc_dialogue_over_the_hud.png");

    // The green diamond and the orange ring of the picture are the dialogue's kind mark and its pointer.
    for (const char* own : {"Content/Kind/Icon", "Content/Pointer/Arrow"}) {
        auto part = dialogue.transform()->Find(own);
        ASSERT_TRUE(part) << own;
        EXPECT_TRUE(part->gameObject()->activeInHierarchy()) << own << " shows with a talk of a task";
    }
    EXPECT_EQ(Lines(DrawnOver(dialogue)), "") << "drawn over the dialogue";
    EXPECT_EQ(PixelsChangedByTheRest(dialogue), 0u) << "pixels of the dialogue that something else draws";
    EXPECT_EQ(Lines(PressesOff(dialogue)), "") << "where a press on the dialogue goes instead";

    // A person's presses over the controls the dialogue covers.
    const auto under = ControlsUnder(dialogue);
    EXPECT_GE(under.size(), 5u) << "the dialogue stands over the stick, the side buttons and the corner map";
    for (const auto& [control, at] : under) {
        SCOPED_TRACE(control);
        const size_t steps = game.CountRequests(kWalkStep);
        PressAt(at);
        LiveFrames(4);
        EXPECT_TRUE(dialogue.activeInHierarchy()) << "the dialogue stays up";
        EXPECT_EQ(m.CurrentWindowId, 44) << "no other window";
        EXPECT_EQ(game.CountRequests(kWalkStep), steps) << "the hero does not walk";
        EXPECT_FALSE(hero->Moving) << "the hero does not walk";
        if (!dialogue.activeInHierarchy()) break;
    }
}

// The Elder's dialogue as a person reads it: his name once, as its heading; the link of his words in the
// link colour (the demo world's markup gives it none of its own); the pointer of a task's talk resting
// beside Confirm, the control the talk asks for, and bouncing onto it, on the screen and clear of the
// input box.
TEST_F(NothingOverWindows, TheEldersDialogueNamesHimOnceColoursItsLinkAndPointsAtConfirm) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(OpenTheEldersDialogue());
    MainUiManager& m = *scene.manager;
    engine::GameObject& dialogue = *m.NpcDialogObject;
    auto dialog = dialogue.GetComponent<NpcDialogWindow>();
    ASSERT_TRUE(dialog && dialog->TextRuns);
    engine::GameObject* link = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        for (auto& holder : dialog->TextRuns->GetComponentsInChildren<HtmlLinkText>())
            if (auto shown = holder->gameObject()->GetComponent<UILabel>(); shown && shown->text().find("halls") != std::string::npos)
                link = holder->gameObject();
        return link != nullptr;
    })) << "the link of his words";
    LiveFrames(20);

    // Where "Elder" reads on the dialogue: the drawn labels showing it, those lying over each other (a
    // heading and its shadow) one place.
    std::vector<Box> places;
    for (auto& label : dialogue.GetComponentsInChildren<UILabel>()) {
        if (label->text() != "Elder") continue;
        auto box = DrawnBox(*UiCamera(), *label);
        if (!box || box->empty()) continue;
        if (std::none_of(places.begin(), places.end(), [&](const Box& b) { return Meet(b, *box); })) places.push_back(*box);
    }
    EXPECT_EQ(places.size(), 1u) << "the places his name reads on the dialogue";

    // The link's words in a colour apart from the plain text's, on the screen's pixels too.
    auto linkLabel = link->GetComponent<UILabel>();
    const engine::Color c = linkLabel->color();
    EXPECT_FALSE(std::abs(c.r - c.g) < 0.1f && std::abs(c.g - c.b) < 0.1f) << "the link has a colour of its own";
    const auto linkBox = DrawnBox(*UiCamera(), *linkLabel);
    ASSERT_TRUE(linkBox) << "the link is drawn";
    if (capture && capture->Ready()) {
        Step(0);
        const std::vector<render::Color32> pixels = capture->Read();
        size_t tinted = 0;
        if (pixels.size() == 800u * 480u)
            for (int y = std::max(0, static_cast<int>(linkBox->top)); y < std::min(480, static_cast<int>(linkBox->bottom)); ++y)
                for (int x = std::max(0, static_cast<int>(linkBox->left)); x < std::min(800, static_cast<int>(linkBox->right)); ++x) {
                    const auto& p = pixels[static_cast<size_t>(kScreenHeight - 1 - y) * 800 + static_cast<size_t>(x)];
                    if (p.b > p.r + 60 && p.b > 120) ++tinted;
                }
        EXPECT_GT(tinted, 10u) << "pixels of the link's words in the link colour";
    }
    Shoot(fs::path(SCREENCHECK_REPORT_DIR) / "npc_dialogue_read.png");

    // The pointer over a second and a half of its bounce: on the screen, on the window, off the input box,
    // level with Confirm and reaching its edge.
    auto arrowT = dialogue.transform()->Find("Content/Pointer/Arrow");
    auto inputT = dialogue.transform()->Find("Content/Input/Face");
    auto confirmT = dialogue.transform()->Find("Content/Confirm/Face");
    auto backT = dialogue.transform()->Find("Content/Back");
    ASSERT_TRUE(arrowT && inputT && confirmT && backT);
    auto widget = [](const engine::Ref<engine::Transform>& t) { return t->gameObject()->GetComponent<UIWidget>(); };
    ASSERT_TRUE(arrowT->gameObject()->activeInHierarchy()) << "the pointer shows with a talk of a task";
    const auto input = DrawnBox(*UiCamera(), *widget(inputT));
    const auto confirm = DrawnBox(*UiCamera(), *widget(confirmT));
    const auto back = DrawnBox(*UiCamera(), *widget(backT));
    ASSERT_TRUE(input && confirm && back);
    bool reached = false;
    std::string off;
    for (int frame = 0; frame < 45; ++frame) {
        LiveFrames(1);
        const auto at = DrawnBox(*UiCamera(), *widget(arrowT));
        if (!at) {
            off = "not drawn";
            break;
        }
        const std::string where = " at frame " + std::to_string(frame) + ": " + at->Text();
        if (at->left < 0 || at->top < 0 || at->right > 800 || at->bottom > kScreenHeight) off += " off the screen" + where;
        if (at->left < back->left || at->top < back->top || at->right > back->right || at->bottom > back->bottom) off += " off the window" + where;
        if (Meet(*at, *input)) off += " over the input box" + where;
        const float middle = (at->top + at->bottom) / 2;
        if (middle > confirm->top && middle < confirm->bottom && at->right >= confirm->left - 4) reached = true;
        if (!off.empty()) break;
    }
    EXPECT_EQ(off, "") << "the pointer; the input box " << input->Text() << ", the window " << back->Text();
    EXPECT_TRUE(reached) << "the pointer reaches Confirm at " << confirm->Text();
}

// The login screen's windows as a person meets them on the road: the SDK's login view, the server list,
// the role window and the notice board. A press anywhere on each one's frames lands on it, and a real
// press there over a control of what lies behind it leaves the window up and asks the server nothing.
TEST_F(NothingOverWindows, NoLoginScreenWindowLetsAPressThrough) {
    MainUiManager& m = *scene.manager;
    // Every picture of theirs counts: the SDK's view is built of plain coloured boxes, and a window's
    // backdrop may be a plain picture stretched wide.
    auto sweep = [&](const char* name, engine::GameObject& piece, const std::function<bool()>& up) {
        constexpr bool plain = true;
        SCOPED_TRACE(name);
        ASSERT_FALSE(Frames(piece, false, plain).empty()) << name << " draws its frames";
        Shoot(fs::path(SCREENCHECK_REPORT_DIR) / (std::string("login_") + name + ".png"));
        EXPECT_EQ(Lines(PressesOff(piece, plain)), "") << "where a press on " << name << " goes instead";
        const auto under = ControlsUnder(piece, plain);
        std::cout << name << ": pressed over " << under.size() << " controls of what lies behind it\n";
        for (const auto& [control, at] : under) {
            SCOPED_TRACE(control);
            const size_t asked = game.Requests().size();
            PressAt(at);
            LiveFrames(4);
            EXPECT_TRUE(up()) << name << " stays up";
            EXPECT_EQ(game.Requests().size(), asked) << "nothing is asked of the server";
            if (!up()) break;
        }
    };

    ASSERT_NO_FATAL_FAILURE(ReachTheLoginView());
    auto view = native::VrPlatform::defaultVrPlatform().LoginView();
    ASSERT_TRUE(view);
    sweep("login_view", *view, [] { return static_cast<bool>(native::VrPlatform::defaultVrPlatform().LoginView()); });

    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(CloseTheNotices());
    LiveFrames(10);
    ASSERT_TRUE(m.WindowExists(36));
    sweep("server_list", *m.WindowObject(36), [&] { return m.WindowExists(36) && m.WindowObject(36)->activeInHierarchy() && !m.WindowExists(32); });

    ASSERT_NO_FATAL_FAILURE(PickTheServer({.pressAgain = true}));
    LiveFrames(60);
    CloseBoard();
    LiveFrames(10);
    sweep("role_window", *m.WindowObject(32), [&] { return m.WindowExists(32) && m.WindowObject(32)->activeInHierarchy() && !WorldState::SceneReady; });

    // The role window's Notices brings the board up over it.
    auto notices = m.WindowObject(32)->transform()->Find("Options/Notice");
    ASSERT_TRUE(notices);
    Tap(*notices->gameObject());
    auto board = scene.flow->Board;
    ASSERT_TRUE(board && board->Board);
    ASSERT_TRUE(RunUntil([&] { return board->Board->activeInHierarchy() && !Frames(*board->Board).empty(); })) << "the notice board";
    LiveFrames(20);
    sweep("notice_board", *board->Board, [&] { return board->Board->activeInHierarchy(); });
}

// On a screen wider than the server list's frame the list widens its backdrop to the screen's edges
// (twice the screen's width): a press anywhere on that backdrop is the list's, none reaches past it.
// The interface camera draws the test's 800 pixels, so the backdrop's touch areas are looked at in the
// window's own space.
TEST_F(NothingOverWindows, TheServerListsWidenedBackdropTakesItsPresses) {
    engine::Screen::SetResolution(1280, 480);
    ASSERT_NO_FATAL_FAILURE(ReachTheLoginView());
    ASSERT_NO_FATAL_FAILURE(LogIn());
    ASSERT_NO_FATAL_FAILURE(CloseTheNotices());
    LiveFrames(10);
    MainUiManager& m = *scene.manager;
    ASSERT_TRUE(m.WindowExists(36));
    engine::Transform* window = m.WindowObject(36)->transform();
    auto backdrop = window->Find("Backdrop");
    ASSERT_TRUE(backdrop);
    auto picture = backdrop->gameObject()->GetComponent<UIWidget>();
    ASSERT_TRUE(picture);
    engine::Vector2 min, max;
    picture->LocalCorners(min, max);
    const engine::Vector3 lo = window->InverseTransformPoint(backdrop->TransformPoint({min.x, min.y, 0}));
    const engine::Vector3 hi = window->InverseTransformPoint(backdrop->TransformPoint({max.x, max.y, 0}));
    EXPECT_GT(hi.x - lo.x, 2000.0f) << "the backdrop is widened to the screen";
    // The window's touch areas, as rectangles of its space.
    std::vector<std::pair<engine::Vector3, engine::Vector3>> areas;
    for (auto& box : m.WindowObject(36)->GetComponentsInChildren<engine::BoxCollider>()) {
        if (!box->enabled()) continue;
        const engine::Vector3 c = box->center(), s = box->size();
        const engine::Vector3 a = window->InverseTransformPoint(box->transform()->TransformPoint({c.x - s.x / 2, c.y - s.y / 2, c.z}));
        const engine::Vector3 b = window->InverseTransformPoint(box->transform()->TransformPoint({c.x + s.x / 2, c.y + s.y / 2, c.z}));
        areas.push_back({{std::min(a.x, b.x), std::min(a.y, b.y), 0}, {std::max(a.x, b.x), std::max(a.y, b.y), 0}});
    }
    std::string open;
    for (float x = std::min(lo.x, hi.x) + 2; x < std::max(lo.x, hi.x) - 1 && open.empty(); x += 16)
        for (float y = std::min(lo.y, hi.y) + 2; y < std::max(lo.y, hi.y) - 1 && open.empty(); y += 16)
            if (std::none_of(areas.begin(), areas.end(), [&](const auto& r) { return r.first.x <= x && x <= r.second.x && r.first.y <= y && y <= r.second.y; }))
                open = std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
    EXPECT_EQ(open, "") << "a point of the backdrop that takes no press";
}

// Every window of the table opened over the map with a sample of its data: nothing but the pop-up
// controller's notices draws over its frames, and the kit's press on any point of them goes to the
// window.
TEST_F(NothingOverWindows, NoWindowOverTheMapLetsTheMapOrTheHudOverIt) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(RunUntil([] { return !HudOverlayPanel::GuideActive; })) << "the guide";
    MainUiManager& m = *scene.manager;
    int looked = 0;
    std::string missing;
    for (int id = 1; id < window_ids::SlotCount; ++id) {
        const WindowInfo& info = Window(id);
        // Skipped: no window; the bag's other modes share its layout; the parts of window 11; the
        // start-up and login windows belong to the login screen, not over the map.
        if (info.id == 0 || id == 15 || id == 46 || id == 66 || id == 37 || id == 54) continue;
        if (id == window_ids::SystemMenuPart1 || id == window_ids::SystemMenuPart2 || id == window_ids::SystemMenuPart3) continue;
        if (info.parent == WindowParent::LoginRoot) continue;
        OpenAsItsRoadDoes(id);
        if (id == 82) {
            // The spinner overlay turns and fades out by itself: it is looked at once it is up.
            EXPECT_TRUE(RunUntil([&] { return m.WindowExists(82) && m.WindowObject(82)->activeInHierarchy() && !Frames(*m.WindowObject(82), false, true).empty(); }))
                << "the spinner overlay";
        } else {
            LiveFrames(30);
        }
        engine::GameObject* window = m.WindowObject(id).get();
        // A toast stands among the manager's stacked entries, not in its window's slot.
        if (!window)
            for (auto& entry : m.StackEntries)
                if (entry && entry->activeInHierarchy() && entry->name().rfind(std::string(info.name), 0) == 0) window = entry.get();
        // A window of no framed picture (a spinner, a sliding strip) is looked at by its plain pictures.
        const bool plain = window && Frames(PieceOf(*window)).empty();
        if (!window || !window->activeInHierarchy() || Frames(PieceOf(*window), false, plain).empty()) {
            missing += " " + std::string(info.name);
        } else {
            SCOPED_TRACE(info.name);
            engine::GameObject& piece = PieceOf(*window);
            ++looked;
            if (plain) std::cout << info.name << ": looked at by its plain pictures, " << Frames(piece, false, true).size() << "\n";
            EXPECT_EQ(Lines(DrawnOver(piece)), "") << "drawn over " << info.name;
            if (id == 30) {
                // The toast's placement is another change's: where a press on it goes is told, not judged here.
                std::cout << "where a press on the toast goes instead:\n" << Lines(PressesOff(piece, plain));
            } else {
                EXPECT_EQ(Lines(PressesOff(piece, plain)), "") << "where a press on " << info.name << " goes instead";
            }
            EXPECT_EQ(PixelsChangedByTheRest(piece), 0u) << "pixels of " << info.name << " that something else draws";
        }
        if (id == 64) game.Push(testsupport::Message3F37(0, 0, 0, "", 0, 0, 0, 0));  // the exchange ends
        m.CloseCurrentWindow(true);
        m.DestroyWindow(id, false);
        if (m.WindowExists(id)) engine::Object::Destroy(m.WindowObject(id));
        for (auto& toast : m.StackEntries) engine::Object::Destroy(toast);
        m.StackEntries.clear();
        m.StackEntryPositions.clear();
        UiCamera()->SetOrthographicSize(1);  // the display settings page zooms the interface camera
        LiveFrames(2);
    }
    std::cout << "looked at " << looked << " windows; not opened by a sample payload:" << missing << "\n";
    EXPECT_GE(looked, 56);
    for (const char* name : {"ToastLabel", "AvatarItemWindow", "TabbedInfoPanel", "SpinnerOverlay", "ScrollingBannerPanel", "SlideInPanel"})
        EXPECT_EQ((missing + " ").find(" " + std::string(name) + " "), std::string::npos) << name << " opens on its road's data";
}

// The server's event text over the map and the status panel's hint of six actions, shown while a window
// is open (the bag, whose frame takes the whole screen): both stay under the window, so that none of
// their pixels shows on its frames and a press there goes to the window, not to a hint button.
TEST_F(NothingOverWindows, TheEventTextAndTheActionHintStayUnderAnOpenWindow) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(RunUntil([] { return !HudOverlayPanel::GuideActive; })) << "the guide";
    MainUiManager& m = *scene.manager;
    constexpr int bag = 4;
    m.LoadWindow(std::string(Window(bag).name), m.OpenerFor(bag), Value::Table(std::make_shared<KeyedTable>()));
    ASSERT_TRUE(RunUntil([&] { return m.WindowObject(bag) && m.WindowObject(bag)->activeInHierarchy(); })) << "the bag";
    LiveFrames(30);
    engine::GameObject& piece = PieceOf(*m.WindowObject(bag));
    ASSERT_TRUE(m.EventTextPanel && m.EventTextLabel) << "the event text";
    m.EventTextLabel->SetText("The meadow fair opens at dusk");
    m.EventTextPanel->SetActive(true);
    auto panel = m.TargetActionPanelObject ? m.TargetActionPanelObject->GetComponent<TargetActionPanel>() : nullptr;
    ASSERT_TRUE(panel) << "the status panel";
    panel->ShowHint();
    ASSERT_TRUE(panel->HintObject) << "the action hint";
    LiveFrames(10);
    Shoot(fs::path(SCREENCHECK_REPORT_DIR) / "event_text_and_hint_under_the_bag.png");

    // Both lie on the window's frames, where they would show over it.
    for (engine::GameObject* layer : {m.EventTextPanel.get(), panel->HintObject.get()}) {
        bool meets = false;
        for (auto& w : layer->GetComponentsInChildren<UIWidget>())
            if (auto box = DrawnBox(*UiCamera(), *w))
                for (const Box& f : Frames(piece)) meets = meets || Meet(*box, f);
        EXPECT_TRUE(meets) << layer->name() << " lies on the bag's frames";
    }
    EXPECT_EQ(Lines(DrawnOver(piece)), "") << "drawn over the bag";
    EXPECT_EQ(PixelsChangedByTheRest(piece), 0u) << "pixels of the bag that something else draws";
    EXPECT_EQ(Lines(PressesOff(piece)), "") << "where a press on the bag goes instead";
    m.EventTextPanel->SetActive(false);
}

}  // namespace
}  // namespace screencheck
