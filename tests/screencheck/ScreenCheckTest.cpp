// The screen check: the map screen with its heads-up display, and every window opened over it by its
// own road with the demo world's data, walked widget by widget for what a person would see as wrong.
// Each window's picture goes to <build>/gallery/<Layout>.png. A finding that is not in
// known_findings.txt fails the suite, and so does a listed one that no longer shows (mend the list).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <set>

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "scene/PlayerActor.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "tasks/GuidePointer.h"
#include "tasks/HudFunctionButton.h"
#include "tasks/HudOverlayPanel.h"
#include "tests/screencheck/MapScreenFixture.h"
#include "tests/screencheck/ScreenCheck.h"
#include "tests/support/protocol/builders/ValueBuilders.h"
#include "ui/WindowFrame.h"
#include "ui/WindowTable.h"
#include "windows/countdown/SlideInPanel.h"

namespace screencheck {
namespace {

// The list's lines: "<part> <finding's key>"; a line that starts with "~ " names one that shows only
// at times (it hangs on where wandering figures stand).
struct Known {
    std::set<std::string> always, sometimes;
};
Known KnownFindings(const std::string& part) {
    Known known;
    std::ifstream in(fs::path(CELLREALM_SOURCE_DIR) / "tests/screencheck/known_findings.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const bool sometimes = line.rfind("~ ", 0) == 0;
        if (sometimes) line = line.substr(2);
        if (line.rfind(part + " ", 0) == 0) (sometimes ? known.sometimes : known.always).insert(line.substr(part.size() + 1));
    }
    return known;
}

// Fails on each finding the list does not name and on each listed one that did not show; writes them
// all beside the pictures.
void Judge(const std::string& part, const std::vector<Finding>& findings) {
    const Known known = KnownFindings(part);
    std::set<std::string> seen;
    fs::create_directories(SCREENCHECK_REPORT_DIR);
    std::ofstream report(fs::path(SCREENCHECK_REPORT_DIR) / (part + ".txt"));
    int unknown = 0;
    for (const Finding& f : findings) {
        report << f.Text() << "\n";
        // Labels of the map hang on where wandering figures stand: reported, not judged.
        if (f.window.size() > 4 && f.window.compare(f.window.size() - 4, 4, " map") == 0) {
            std::cout << "map label: " << f.Text() << "\n";
            continue;
        }
        // So do the message lines of timed pushes, rising over whatever lies above where they came:
        // what they overlap is reported, not judged (their text is judged as any other).
        if (f.what == "overlap" && f.path.find("Popups/MessagePanel/Lines/") != std::string::npos) {
            std::cout << "message line: " << f.Text() << "\n";
            continue;
        }
        seen.insert(f.Key());
        if (!known.always.count(f.Key()) && !known.sometimes.count(f.Key())) {
            ++unknown;
            ADD_FAILURE() << f.Text();
        }
    }
    for (const std::string& k : known.always)
        if (!seen.count(k)) ADD_FAILURE() << "no longer found, take it off the list: " << part << " " << k;
    std::cout << part << ": " << findings.size() << " findings (" << unknown << " not on the list)\n";
}

class ScreenCheck : public MapScreenTest {
protected:
    // The demo world's new-function guide darkens the screen and holds its pointer over it for about two
    // seconds; the pictures are of the screen a person plays on, so they wait for it to pass.
    void GuidePassed() { EXPECT_TRUE(RunUntil([] { return !HudOverlayPanel::GuideActive; })) << "the guide"; }
    std::vector<Finding> CheckHud(const std::string& name) {
        auto findings = CheckPiece(*UiCamera(), name, *scene.uiRoot, false);
        if (GameGlobals::WorldRoot && engine::Camera::main()) {
            auto plates = CheckWorldLabels(*engine::Camera::main(), name + " map", *GameGlobals::WorldRoot, scene.uiRoot.get(), UiCamera());
            findings.insert(findings.end(), plates.begin(), plates.end());
        }
        return findings;
    }
};

TEST_F(ScreenCheck, TheMapScreenWithItsHud) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    GuidePassed();
    Shoot(fs::path(SCREENCHECK_REPORT_DIR) / "map.png");
    auto findings = CheckHud("HUD");

    // A walk two cells to the right (or, where the demo world's timed lines lie over that cell by now,
    // to another side), pressed where the map shows the cell and nothing of the interface lies near.
    auto* hero = dynamic_cast<PlayerActor*>(WorldState::Hero.get());
    ASSERT_NE(hero, nullptr);
    std::optional<engine::Vector2> at;
    for (auto [dx, dy] : {std::pair{2, 0}, std::pair{-2, 0}, std::pair{0, 2}, std::pair{0, -2}}) {
        const engine::Vector3 cell{static_cast<float>((hero->CellX + dx) * 48 + 20), -static_cast<float>((hero->CellY + dy) * 32 + 10), 0};
        const engine::Vector3 p =
            engine::Camera::main()->WorldToScreenPoint(GameGlobals::WorldRoot->transform()->TransformPoint(cell));
        bool clear = true;
        for (float ox : {-30.f, 0.f, 30.f})
            for (float oy : {-20.f, 0.f, 20.f}) clear = clear && !UICamera::IsOverInterface({p.x + ox, p.y + oy});
        if (clear) {
            at = engine::Vector2{p.x, p.y};
            break;
        }
    }
    ASSERT_TRUE(at) << "a cell two steps away that the interface leaves free";
    press = *at;
    Step();
    Step();
    release = true;
    ASSERT_TRUE(RunUntil([&] { return game.CountRequests(0x34C5) > 0; })) << "a step of the walk";
    RunUntil([&] { return !hero->Moving && !hero->IsStepping(); });
    LiveFrames(10);
    GuidePassed();
    Shoot(fs::path(SCREENCHECK_REPORT_DIR) / "map_walked.png");
    auto walked = CheckHud("HUD walked");
    findings.insert(findings.end(), walked.begin(), walked.end());
    Judge("map", findings);
}

// The function bar unfolded by its button: its row takes the bottom of the screen, and what lives there
// (the player bar, the shortcut bar's slot) makes way; a window opened from it covers it.
TEST_F(ScreenCheck, TheFunctionBarUnfoldedOverTheMap) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    auto* bar = dynamic_cast<HudOverlayPanel*>(scene.manager->OverlayPanel.get());
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->HitArea);
    ASSERT_EQ(HudOverlayPanel::BarState, 0);
    Tap(*bar->HitArea->gameObject());
    ASSERT_TRUE(RunUntil([&] { return HudOverlayPanel::BarState == 1; })) << "the unfold button";
    // It slides up in 0.6 s and its backgrounds follow; what makes way moves in 0.5 s.
    RunUntil([&] { return bar->BackgroundA && bar->BackgroundA->relativeOffset.y >= HudOverlayPanel::BackgroundATop; });
    LiveFrames(30);
    GuidePassed();
    Shoot(fs::path(SCREENCHECK_REPORT_DIR) / "bar_unfolded.png");
    auto findings = CheckHud("HUD bar unfolded");
    // A window over the unfolded bar: the skill window, by the bar's skill button's event.
    scene.manager->OnMessage(0x0500, EnvelopeData(), -1);
    ASSERT_TRUE(RunUntil([&] { return scene.manager->WindowExists(5); })) << "the skill window";
    LiveFrames(20);
    Shoot(fs::path(SCREENCHECK_REPORT_DIR) / "bar_unfolded_window.png");
    ASSERT_TRUE(scene.manager->Frame);
    auto window = CheckPiece(*UiCamera(), "SkillPanel over the bar", *scene.manager->Frame->gameObject(), true);
    findings.insert(findings.end(), window.begin(), window.end());
    Judge("bar", findings);
}

// A press on the Elder: his dialogue's heading and words lie inside the dialogue, whole.
TEST_F(ScreenCheck, TheElderSpeaksInsideHisDialogue) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    GuidePassed();
    const engine::Vector3 cell{12 * 48 + 20, -(5 * 32 + 10), 0};
    const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(GameGlobals::WorldRoot->transform()->TransformPoint(cell));
    press = engine::Vector2{p.x, p.y};
    Step();
    Step();
    release = true;
    ASSERT_TRUE(GameRequest(0x3400)) << "the talk request";
    MainUiManager& m = *scene.manager;
    ASSERT_TRUE(RunUntil([&] { return m.NpcDialogObject && m.NpcDialogObject->activeInHierarchy(); })) << "the NPC dialogue";
    LiveFrames(30);
    Shoot(fs::path(SCREENCHECK_REPORT_DIR) / "npc_dialogue.png");
    Judge("npc", CheckPiece(*UiCamera(), "NpcDialogWindow", *m.NpcDialogObject, true));
}

// The demo world's guide to the mount button: all the while its caption shows, the words lie on their
// bar, and not over the button the guide leads to (beside the bar's end once the function bar unfolds).
TEST_F(ScreenCheck, TheGuidesCaptionLiesOnItsBar) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    auto* hud = dynamic_cast<HudOverlayPanel*>(scene.manager->OverlayPanel.get());
    ASSERT_NE(hud, nullptr);
    auto drawn = [&](UIWidget* widget) { return widget ? DrawnBox(*UiCamera(), *widget) : std::nullopt; };
    ASSERT_TRUE(game.Release("9000 ms")) << "the guide, held";
    ASSERT_TRUE(RunUntil([&] { return HudOverlayPanel::GuideActive && hud->Pointer && drawn(hud->Pointer->CaptionText.get()); }))
        << "the guide's caption";
    ASSERT_TRUE(hud->CurrentTarget);
    auto button = [&] {
        std::optional<Box> box;
        for (auto& w : hud->CurrentTarget->gameObject()->GetComponentsInChildren<UIWidget>())
            if (auto b = drawn(w.get()))
                box = !box ? *b : Box{std::min(box->left, b->left), std::min(box->top, b->top), std::max(box->right, b->right),
                                      std::max(box->bottom, b->bottom)};
        return box;
    };
    // The first frame that shows each fault.
    std::string offBar, overButton;
    const float slack = 2;
    bool shot = false;
    int frames = 0;
    while (HudOverlayPanel::GuideActive && hud->Pointer->gameObject()->activeInHierarchy() && ++frames < 300) {
        const auto text = drawn(hud->Pointer->CaptionText.get()), bar = drawn(hud->Pointer->CaptionBar.get());
        ASSERT_TRUE(text && bar) << "frame " << frames;
        const std::string at = "frame " + std::to_string(frames) + ": the words " + text->Text();
        if (offBar.empty() && (text->left < bar->left - slack || text->right > bar->right + slack || text->top < bar->top - slack ||
                               text->bottom > bar->bottom + slack))
            offBar = at + " run off their bar " + bar->Text();
        const auto target = button();
        if (overButton.empty() && target && text->right > target->left && text->left < target->right && text->bottom > target->top &&
            text->top < target->bottom)
            overButton = at + " lie over the button " + target->Text();
        if (!shot && HudOverlayPanel::BarState == 1 && !hud->Mask->activeSelf()) {
            Shoot(fs::path(SCREENCHECK_REPORT_DIR) / "guide.png");
            shot = true;
        }
        LiveFrames(1);
    }
    EXPECT_EQ(offBar, "");
    EXPECT_EQ(overButton, "");
    EXPECT_TRUE(shot) << "the caption over the unfolded bar";
}

// How a window is asked for on the map: the local event the heads-up display posts, with what it carries.
struct Road {
    int window;
    int32_t kind;
    int32_t param = -1;
    const char* text = nullptr;
};
const Road kRoads[] = {
    {1, 0x0300}, {2, 0x0200}, {3, 0x0100}, {4, 0x0400}, {5, 0x0500}, {6, 0x0700, 0}, {7, 0x0E00},
    {11, 0x0A00}, {12, 0x0C00}, {13, 0x1702}, {19, 0x1014}, {20, 0x1008}, {21, 0x1012}, {22, 0x1010},
    {23, 0x1018}, {24, 0x1016}, {25, 0x1020}, {38, 0x1041}, {39, 0x1022}, {40, 0x1024}, {42, 0x1028},
    {43, 0x1900}, {45, 0x3900}, {47, 0x1700}, {51, 0x3521}, {59, 0x2101}, {61, 0x3502}, {67, 0x1045},
    {68, 0x0F03, 1, "Aldo"}, {69, 0x1047}, {70, 0x3510}, {71, 0x3513}, {72, 0x3515}, {74, 0x3517}, {76, 0x3519},
    {window_ids::SlideIn, 0x1201}, {window_ids::PlainOverlay, 0x1A00},
};

// Sample payloads of the windows that open on a payload rather than a request of their own.
Value SamplePayload(int id) {
    switch (id) {
        case 26: case 27: case 29: case 30: case window_ids::SplitLabel:
        case window_ids::SlideIn: case window_ids::PlainOverlay:
            return Value::Text("The gate opens at dusk");
        case 79: return Value::Text("900");
        default: return Value::Table(std::make_shared<KeyedTable>());
    }
}

TEST_F(ScreenCheck, EveryWindowOverTheMap) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    std::vector<Finding> findings;
    const fs::path gallery = CELLREALM_GALLERY_DIR;
    for (int id = 1; id < window_ids::SlotCount; ++id) {
        const WindowInfo& info = Window(id);
        // Skipped: no window; the bag's other modes share its layout; the parts of window 11; the
        // start-up dialogs belong to the login screen.
        if (info.id == 0 || id == 15 || id == 46 || id == 66) continue;
        if (id == window_ids::SystemMenuPart1 || id == window_ids::SystemMenuPart2 || id == window_ids::SystemMenuPart3) continue;
        const Road* road = nullptr;
        for (const Road& r : kRoads)
            if (r.window == id) road = &r;
        if (id == 64) {
            // The exchange window opens when the server says a partner has joined: Aldo, with one
            // offered goods and both sides' amounts.
            game.Push(testsupport::ItemRecordMessage(0x3F38, 100).Key(7).GoodsId(2003));
            game.Push(testsupport::Message3F37(12, 0, 0, "Aldo", 500, 20, 150, 0));
        } else if (road) {
            // The demo world's banner asks for its own slide-in six seconds before its end; that one may
            // be counting out during the look: it goes by its own removal and a fresh one is asked for.
            if (id == window_ids::SlideIn) m.OnMessage(countdown::SlideInPanel::RemoveKind, EnvelopeData());
            EnvelopeData data = road->text ? EnvelopeData(Value::Text(road->text)) : EnvelopeData();
            m.OnMessage(road->kind, data, road->param);
        } else if (id == window_ids::ScrollingBanner) {
            // The countdown banner comes with a limit from the server's queue. The demo world's own
            // 45-second limit may be running out meanwhile: this one outlasts the look.
            auto limit = std::make_shared<KeyedTable>();
            limit->Set(PayloadKey::Notice3FAC, Value::Int32(600));
            limit->Set(PayloadKey::Text, Value::Text("The gate opens at dusk"));
            m.EnqueueMessage(std::make_shared<MessageEnvelope>(0x8006, EnvelopeData(Value::Table(limit))));
        } else if (id == 30) {
            m.OnMessage(0x1308, Value::Text("The gate opens at dusk"));
        } else {
            m.LoadWindow(std::string(info.name), m.OpenerFor(id), SamplePayload(id));
        }
        // The return dialog gives way to the login screen's banner half a second on; it is looked at
        // alone.
        if (id == window_ids::ReturnDialog && RunUntil([&] { return m.WindowExists(id); })) m.CancelInvoke("RequestReturnBanner");
        // The peer's replies fill the window; one that slides or fades in gets up to two more seconds.
        LiveFrames(20);
        auto find = [&]() -> engine::GameObject* {
            if (auto object = m.WindowObject(id)) return object.get();
            for (auto& t : engine::GameObject::FindObjectsOfType<engine::Transform>())
                if (t->gameObject()->name().rfind(std::string(info.name), 0) == 0 && t->gameObject()->activeInHierarchy())
                    return t->gameObject();
            return nullptr;
        };
        auto checkWindow = [&](engine::GameObject& window) {
            engine::GameObject* checked = &window;
            if (m.Frame && m.Frame->gameObject()->activeInHierarchy())
                for (auto t = window.transform()->parent(); t; t = t->parent())
                    if (t->gameObject() == m.Frame->gameObject()) checked = m.Frame->gameObject();
            return CheckPiece(*UiCamera(), std::string(info.name), *checked, true);
        };
        std::vector<Finding> found;
        int waited = 0;
        RunUntil([&] {
            engine::GameObject* window = find();
            found = window ? checkWindow(*window) : std::vector<Finding>{{std::string(info.name), ".", "did not open", {}}};
            const bool drawn = window && std::none_of(found.begin(), found.end(), [](const Finding& f) {
                return f.what == "draws no text and no picture";
            });
            return drawn || ++waited > 60;
        });
        Shoot(gallery / (std::string(info.name) + ".png"));
        findings.insert(findings.end(), found.begin(), found.end());
        if (id == 64) game.Push(testsupport::Message3F37(0, 0, 0, "", 0, 0, 0, 0));  // the exchange ends
        if (id == window_ids::ReturnDialog) m.DestroyWindow(37, false);
        m.CloseCurrentWindow(true);
        m.DestroyWindow(id, false);
        if (m.WindowExists(id)) engine::Object::Destroy(m.WindowObject(id));
        for (auto& toast : m.StackEntries) engine::Object::Destroy(toast);
        m.StackEntries.clear();
        m.StackEntryPositions.clear();
        UiCamera()->SetOrthographicSize(1);  // the display settings page zooms the interface camera
        LiveFrames(2);
    }
    // The map screen again, once every window has come and gone.
    GuidePassed();
    auto after = CheckHud("HUD after the windows");
    findings.insert(findings.end(), after.begin(), after.end());
    Judge("windows", findings);
}

}  // namespace
}  // namespace screencheck
