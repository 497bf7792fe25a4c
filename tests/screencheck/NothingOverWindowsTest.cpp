// Nothing of the map or of the heads-up display over an open window, as a person meets it on the demo
// world's map: no piece of theirs draws over the window's frames (the window is drawn with and without
// them and its pixels compared), and a press anywhere on the window's frames, its empty parts among
// them, lands on the window: the kit's press goes to nothing but the window, and a real press there
// walks no hero, opens nothing and leaves the window up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <set>

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/engine/Physics.h"
#include "tasks/HudOverlayPanel.h"
#include "platform/render/Camera.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "protocol/KeyedTable.h"
#include "scene/PlayerActor.h"
#include "tests/screencheck/MapScreenFixture.h"
#include "tests/screencheck/ScreenCheck.h"
#include "ui/MainUiManager.h"
#include "ui/WindowFrame.h"
#include "ui/WindowTable.h"
#include "windows/hud/TargetActionPanel.h"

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
    // Its area: the frames it draws (framed pictures: its backdrops, bars, bubbles and button faces), on the screen.
    std::vector<Box> Frames(engine::GameObject& piece, bool opaqueOnly = false) {
        std::vector<Box> out;
        for (auto& sprite : piece.GetComponentsInChildren<UISprite>()) {
            if (sprite->type() != UISprite::Type::Sliced && sprite->type() != UISprite::Type::Tiled) continue;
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
    std::set<std::string> PressesOff(engine::GameObject& piece) {
        std::set<std::string> off;
        for (const Box& f : Frames(piece))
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
        std::vector<std::pair<UIWidget*, float>> hidden;
        for (auto& w : engine::GameObject::FindObjectsOfType<UIWidget>())
            if (w->gameObject()->activeInHierarchy() && !Under(*w->gameObject(), piece) && !AToast(PathOf(*w->gameObject()))) {
                hidden.emplace_back(w.get(), w->alpha());
                w->SetAlpha(0);
            }
        Step(0);
        const std::vector<render::Color32> without = capture->Read();
        for (auto& [w, alpha] : hidden) w->SetAlpha(alpha);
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
    static std::string Lines(const std::set<std::string>& lines) {
        std::string all;
        for (const std::string& l : lines) all += "  " + l + "\n";
        return all;
    }
    // The touch areas of the rest of the screen that lie under the window's frames: where a person's
    // press on the window would land on them if the window let it through, one point each.
    std::vector<std::pair<std::string, engine::Vector2>> ControlsUnder(engine::GameObject& piece) {
        std::vector<std::pair<std::string, engine::Vector2>> out;
        const std::vector<Box> frames = Frames(piece);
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
};

// The Elder's dialogue, opened by a press on him: its kind mark and its bouncing pointer are its own;
// nothing of the heads-up display draws over it, and a press on it over the controls it covers (the
// direction stick, the status button, the side buttons, the corner map's, the shortcut slots, the task
// panel's fold) stays on the dialogue.
TEST_F(NothingOverWindows, TheEldersDialogueKeepsItsPressesAndItsPixels) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(RunUntil([] { return !HudOverlayPanel::GuideActive; })) << "the guide";
    const auto elder = CellInSight(12, 5);
    ASSERT_TRUE(elder) << "the Elder in sight";
    PressAt(*elder);
    ASSERT_TRUE(GameRequest(0x3400)) << "the talk request";
    MainUiManager& m = *scene.manager;
    ASSERT_TRUE(RunUntil([&] { return m.NpcDialogObject && m.NpcDialogObject->activeInHierarchy(); })) << "the NPC dialogue";
    auto* hero = dynamic_cast<PlayerActor*>(WorldState::Hero.get());
    ASSERT_NE(hero, nullptr);
    RunUntil([&] { return !hero->Moving && !hero->IsStepping(); });
    LiveFrames(20);
    engine::GameObject& dialogue = *m.NpcDialogObject;
    Shoot(fs::path(SCREENCHECK_REPORT_DIR) / "npc_dialogue_over_the_hud.png");

    // The green diamond and the orange ring of the picture are the dialogue's kind mark and its pointer.
    for (const char* own : {"Content/Kind/Icon", "Content/Arrow"}) {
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
        m.LoadWindow(std::string(info.name), m.OpenerFor(id), Value::Table(std::make_shared<KeyedTable>()));
        LiveFrames(30);
        engine::GameObject* window = m.WindowObject(id).get();
        if (!window || !window->activeInHierarchy() || Frames(PieceOf(*window)).empty()) {
            missing += " " + std::string(info.name);
        } else {
            SCOPED_TRACE(info.name);
            engine::GameObject& piece = PieceOf(*window);
            ++looked;
            EXPECT_EQ(Lines(DrawnOver(piece)), "") << "drawn over " << info.name;
            EXPECT_EQ(Lines(PressesOff(piece)), "") << "where a press on " << info.name << " goes instead";
            EXPECT_EQ(PixelsChangedByTheRest(piece), 0u) << "pixels of " << info.name << " that something else draws";
        }
        m.CloseCurrentWindow(true);
        m.DestroyWindow(id, false);
        if (m.WindowExists(id)) engine::Object::Destroy(m.WindowObject(id));
        UiCamera()->SetOrthographicSize(1);  // the display settings page zooms the interface camera
        LiveFrames(2);
    }
    std::cout << "looked at " << looked << " windows; not opened by a sample payload:" << missing << "\n";
    EXPECT_GE(looked, 50);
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
