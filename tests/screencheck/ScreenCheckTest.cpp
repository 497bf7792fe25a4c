// The screen check: the map screen with its heads-up display, and every window opened over it by its
// own road with the demo world's data, walked widget by widget for what a person would see as wrong.
// Each window's picture goes to <build>/gallery/<Layout>.png. A finding that is not in
// known_findings.txt fails the suite, and so does a listed one that no longer shows (mend the list).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <span>

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "core/map/EntityRegistry.h"
#include "platform/engine/Resources.h"
#include "platform/render/Texture2D.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "scene/PlayerActor.h"
#include "scene/SheetSprites.h"
#include "platform/sprite2d/tk2dBaseSprite.h"
#include "tests/support/protocol/builders/WorldBuilders.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "windows/littlemap/LittleMap.h"
#include "windows/party/ItemPreviewWindow.h"
#include "tasks/GuidePointer.h"
#include "tasks/HudFunctionButton.h"
#include "tasks/HudOverlayPanel.h"
#include "tasks/SkillListItem.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskRewardWindow.h"
#include "ui/StatusIconBar.h"
#include "windows/bag/BagWindow.h"
#include "windows/character/CharacterWindow.h"
#include "windows/trade/CostActionWindow.h"
#include "windows/trade/GoodsEntryCell.h"
#include "windows/widgets/EquipSpr.h"
#include "windows/widgets/AvatarPreview.h"
#include "protocol/records/InterStatRecord.h"
#include "tests/screencheck/MapScreenFixture.h"
#include "tests/screencheck/ScreenCheck.h"
#include "tests/support/protocol/builders/ValueBuilders.h"
#include "ui/SpriteFrameBuilder.h"
#include "ui/WindowFrame.h"
#include "ui/WindowTable.h"
#include "windows/countdown/SlideInPanel.h"
#include "windows/pops/ToastLabel.h"
#include "windows/widgets/SpinnerIconCell.h"
#include "windows/cmdscene/CommandSceneCell.h"
#include "ui/GoodsShowcasePage.h"
#include "windows/guide/AudioStagePanel.h"
#include "windows/guide/IntroLinesPanel.h"
#include "windows/guide/PointerGuidePanel.h"
#include "protocol/records/StaticTextTable.h"
#include "ui/html/HtmlTextLabel.h"
#include "windows/panels/CommandItemWindow.h"

namespace screencheck {
namespace {

// The list's lines: "<part> <finding's key> | because <why>"; a line that starts with "~ " names one
// that shows only at times (it hangs on where wandering figures stand). A line without its reason is
// not taken, and goes to `refused`.
struct Known {
    std::set<std::string> always, sometimes;
};
Known KnownFindings(const std::string& part, std::vector<std::string>* refused = nullptr) {
    static const std::regex reason(R"( \| because \S.*$)");
    Known known;
    std::ifstream in(fs::path(CELLREALM_SOURCE_DIR) / "tests/screencheck/known_findings.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::smatch why;
        if (!std::regex_search(line, why, reason)) {
            if (refused) refused->push_back(line);
            continue;
        }
        line = line.substr(0, static_cast<size_t>(why.position(0)));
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

// Every finding the list lets stay says why.
TEST(ScreenCheckList, EveryListedFindingSaysWhy) {
    std::vector<std::string> refused;
    KnownFindings("", &refused);
    for (const std::string& line : refused) ADD_FAILURE() << "listed without its reason: " << line;
}

std::string CaptionBefore(const engine::Camera& camera, engine::GameObject& root, UILabel& value);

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
    // The window of `id`, opened by the local event `opener` and shown once `ready` holds for it.
    template <class W>
    engine::Ref<W> OpenWindow(int id, int opener, const std::function<bool(W&)>& ready) {
        MainUiManager& m = *scene.manager;
        m.OnMessage(opener, EnvelopeData(), -1);
        engine::Ref<W> window;
        EXPECT_TRUE(RunUntil([&] {
            auto object = m.WindowObject(id);
            window = object ? object->GetComponentInChildren<W>() : engine::Ref<W>();
            return window && ready(*window);
        })) << "window " << id;
        if (window) LiveFrames(10);
        return window && ready(*window) ? window : engine::Ref<W>();
    }
    // The demo world's shop (window 9, the goods of the character at 0,0), shown once `ready` holds for it.
    engine::Ref<CostActionWindow> OpenTheShop(const std::function<bool(CostActionWindow&)>& ready) {
        GuidePassed();
        EXPECT_TRUE(GameGlobals::Session.Get());
        if (!GameGlobals::Session.Get()) return {};
        GameGlobals::Session.Get()->SendViewCharacterRequest(0, 0);
        MainUiManager& m = *scene.manager;
        engine::Ref<CostActionWindow> shop;
        EXPECT_TRUE(RunUntil([&] {
            auto object = m.WindowObject(9);
            shop = object ? object->GetComponentInChildren<CostActionWindow>() : engine::Ref<CostActionWindow>();
            return shop && ready(*shop);
        })) << "the shop";
        return shop && ready(*shop) ? shop : engine::Ref<CostActionWindow>();
    }
    // Each value reads after its caption, the text `names` gives it.
    void ExpectCaptions(engine::GameObject& window, const std::vector<engine::Ref<UILabel>>& values,
                        std::span<const StaticText> names) {
        ASSERT_EQ(values.size(), names.size());
        for (size_t k = 0; k < names.size(); ++k) {
            ASSERT_TRUE(values[k]);
            EXPECT_EQ(CaptionBefore(*UiCamera(), window, *values[k]), StaticTextTable::Text(names[k]))
                << "value " << k << " (" << values[k]->text() << ")";
        }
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
    // A notice of the demo world's first seconds may still lie over all four on a busy machine: a person
    // waits for it to go.
    RunUntil([&] {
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
        return at.has_value();
    });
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
    const auto elder = CellInSight(12, 5);
    ASSERT_TRUE(elder) << "the Elder in sight";
    press = *elder;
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

// The demo world's two statuses on the hero: the bar's button opens the list, each status shows its
// picture there, and a touch on one opens its detail box over the map.
TEST_F(ScreenCheck, TheStatusListShowsTheHerosStatuses) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    GuidePassed();
    auto bars = engine::GameObject::FindObjectsOfType<StatusIconBar>();
    ASSERT_EQ(bars.size(), 1u);
    StatusIconBar& bar = *bars[0];
    ASSERT_TRUE(bar.BarButton && bar.ListPanel && bar.DetailPanel);
    ASSERT_TRUE(RunUntil([&] { return bar.ActiveIcons.size() == 2 && bar.BarButton->activeInHierarchy(); }))
        << "the hero's two statuses and the bar's button";
    Tap(*bar.BarButton);
    ASSERT_TRUE(RunUntil([&] { return bar.ListPanel->activeSelf(); })) << "the list opens";
    LiveFrames(5);
    Shoot(fs::path(CELLREALM_GALLERY_DIR) / "StatusList.png");
    const auto findings = CheckPiece(*UiCamera(), "StatusList", *bar.ListPanel, true);
    for (const Finding& f : findings) ADD_FAILURE() << f.Text();
    for (auto& icon : bar.ActiveIcons) {
        ASSERT_TRUE(icon && icon->Sprite);
        const auto box = DrawnBox(*UiCamera(), *icon->Sprite);
        ASSERT_TRUE(box) << icon->Sprite->spriteName() << " is not drawn";
        EXPECT_GE(box->width(), 20) << icon->Sprite->spriteName();
        EXPECT_NE(icon->Sprite->GetAtlasSprite(), nullptr) << icon->Sprite->spriteName() << " draws nothing";
    }
    Tap(*bar.ActiveIcons[0]->gameObject());
    ASSERT_TRUE(RunUntil([&] { return bar.DetailPanel->activeSelf(); })) << "the detail box";
    LiveFrames(3);
    Shoot(fs::path(CELLREALM_GALLERY_DIR) / "StatusDetail.png");
    ASSERT_TRUE(bar.DetailLabel);
    const auto detail = DrawnBox(*UiCamera(), *bar.DetailLabel);
    EXPECT_TRUE(detail) << "the detail's text is drawn";
    for (const Finding& f : CheckPiece(*UiCamera(), "StatusDetail", *bar.DetailPanel, true)) ADD_FAILURE() << f.Text();
}

// Every file the client asked the content server for is one the generated content holds: a sheet the
// scene or a window names and the content lacks draws nothing where its figure or effect should be.
void ExpectContentHeld(const devserver::ContentServer& content, const std::string& folder) {
    std::set<std::string> missing;
    for (const auto& request : content.Requests())
        if (request.path.rfind(folder, 0) == 0 && !fs::exists(content.Root() / request.path)) missing.insert(request.path);
    for (const std::string& path : missing) ADD_FAILURE() << "asked for and not in the generated content: " << path;
}

// A monster that is down when it comes on the map: its dust puffs up over it, and from the dust's
// third frame its body and name plate are gone.
TEST_F(ScreenCheck, AFallenMonsterIsHiddenUnderItsDust) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    auto* hero = dynamic_cast<PlayerActor*>(WorldState::Hero.get());
    ASSERT_NE(hero, nullptr);
    const uint32_t id = 90;
    game.Push(testsupport::world::CharacterEnters({.id = id, .kind = 502, .name = "Fallen wolf", .cellX = hero->CellX + 2,
                                                  .cellY = hero->CellY, .direction = 6, .barA = 0, .barAMax = 100,
                                                  .looks = {3001, 0, 0, 0}}));
    auto fallen = [&]() -> ActorObject* {
        return WorldState::Registry ? dynamic_cast<ActorObject*>(WorldState::Registry->FindById(id)) : nullptr;
    };
    ASSERT_TRUE(RunUntil([&] { return fallen() != nullptr; })) << "the fallen wolf arrives";
    bool dustDrawn = false, shot = false;
    RunUntil([&] {
        for (auto& effect : engine::GameObject::FindObjectsOfType<ActorFrameEffect>())
            if (effect->Actor.get() == fallen() && effect->Sprite && effect->Sprite->CurrentSprite()) {
                dustDrawn = true;
                if (!shot && effect->Frame >= 4) {
                    Shoot(fs::path(SCREENCHECK_REPORT_DIR) / "fallen.png");
                    shot = true;
                }
            }
        ActorObject* actor = fallen();
        return dustDrawn && actor && actor->Parts[1] && !actor->Parts[1]->gameObject()->activeSelf();
    });
    ActorObject* actor = fallen();
    ASSERT_NE(actor, nullptr);
    EXPECT_TRUE(dustDrawn) << "the dust over the fallen wolf";
    ASSERT_TRUE(actor->Parts[1]);
    EXPECT_FALSE(actor->Parts[1]->gameObject()->activeSelf()) << "its body is hidden";
    ASSERT_TRUE(actor->NameLabel);
    EXPECT_EQ(actor->NameLabel->text(), "") << "its name plate is emptied";
    ExpectContentHeld(content, "sheets/");
}

// The words of every label drawn under the object, one a line.
std::string DrawnWords(const engine::Camera& camera, engine::GameObject& root) {
    std::string words;
    for (auto& label : root.GetComponentsInChildren<UILabel>())
        if (DrawnBox(camera, *label)) words += label->text() + "\n";
    return words;
}

// The drawn numbers under the object that no drawn word names: a value a person reads must have a
// caption just above it, just before it on its row, or close under it.
std::vector<std::string> UnnamedValues(const engine::Camera& camera, engine::GameObject& root) {
    struct Drawn {
        std::string text;
        Box at;
    };
    std::vector<Drawn> numbers, words;
    for (auto& label : root.GetComponentsInChildren<UILabel>()) {
        const std::optional<Box> at = DrawnBox(camera, *label);
        const std::string& t = label->text();
        if (!at || t.empty()) continue;
        const bool number = std::all_of(t.begin(), t.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) || c == '/' || c == ':' || c == '%' || c == ' '; });
        (number ? numbers : words).push_back({t, *at});
    }
    std::vector<std::string> unnamed;
    for (const Drawn& n : numbers) {
        const float mid = (n.at.left + n.at.right) / 2, row = (n.at.top + n.at.bottom) / 2;
        const bool named = std::any_of(words.begin(), words.end(), [&](const Drawn& w) {
            const bool above = w.at.bottom <= n.at.top + 2 && n.at.top - w.at.bottom < 50 && w.at.left - 40 <= mid && mid <= w.at.right + 40;
            const bool before = w.at.right <= n.at.left + 2 && n.at.left - w.at.right < 120 && w.at.top <= row && row <= w.at.bottom;
            const bool below = n.at.bottom <= w.at.top + 2 && w.at.top - n.at.bottom < 12 && w.at.left - 40 <= mid && mid <= w.at.right + 40;
            return above || before || below;
        });
        if (!named) unnamed.push_back(n.text + " at " + n.at.Text());
    }
    return unnamed;
}

// The word drawn just before a label on its row (its caption), or "" when none is.
std::string CaptionBefore(const engine::Camera& camera, engine::GameObject& root, UILabel& value) {
    const std::optional<Box> at = DrawnBox(camera, value);
    if (!at) return "(not drawn)";
    std::string caption;
    float nearest = 1e9f;
    for (auto& label : root.GetComponentsInChildren<UILabel>()) {
        const std::optional<Box> w = DrawnBox(camera, *label);
        const std::string& t = label->text();
        const bool word = std::any_of(t.begin(), t.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
        if (!w || !word || label.get() == &value) continue;
        const float row = (at->top + at->bottom) / 2;
        if (row < w->top || row > w->bottom || w->right > at->left + 1 || at->left - w->right > 100) continue;
        if (at->left - w->right < nearest) {
            nearest = at->left - w->right;
            caption = t;
        }
    }
    return caption;
}

// Where the runs of each formatted text under the object meet on the screen: a run that holds a space
// at the join (the space after a word, before a link) must end where the next begins, so that the
// space is as wide there as between two words of one run. Lists the joins more than a pixel off;
// counts the joins looked at.
std::vector<std::string> RunJoinsOff(const engine::Camera& camera, engine::GameObject& root, int& joins) {
    std::vector<std::string> off;
    for (auto& text : root.GetComponentsInChildren<HtmlTextLabel>()) {
        struct Run {
            std::string text;
            Box at;
        };
        std::vector<Run> runs;
        for (engine::Transform* child : text->transform()->children())
            if (auto label = child->gameObject()->GetComponent<UILabel>())
                if (auto at = DrawnBox(camera, *label)) runs.push_back({label->text(), *at});
        for (const Run& a : runs)
            for (const Run& b : runs) {
                // b follows a on its row.
                if (&a == &b || std::abs(a.at.top - b.at.top) > 1 || b.at.left < a.at.left + 1) continue;
                const bool next = std::none_of(runs.begin(), runs.end(), [&](const Run& c) {
                    return &c != &b && std::abs(c.at.top - a.at.top) <= 1 && c.at.left > a.at.left + 1 && c.at.left < b.at.left;
                });
                if (!next || (a.text.back() != ' ' && b.text.front() != ' ')) continue;
                ++joins;
                if (std::abs(b.at.left - a.at.right) > 1)
                    off.push_back("\"" + a.text + "\" " + a.at.Text() + " then \"" + b.text + "\" " + b.at.Text());
            }
    }
    return off;
}

// A link in a chat line: the spaces before and after it are as wide as those between its words.
TEST_F(ScreenCheck, TheSpaceBesideALinkIsAsWideAsAnyOther) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    GuidePassed();
    MainUiManager& m = *scene.manager;
    m.OnMessage(0x0C00, EnvelopeData(), -1);  // the chat button
    ASSERT_TRUE(RunUntil([&] {
        return m.WindowExists(12) && DrawnWords(*UiCamera(), *m.WindowObject(12)).find("Lucky charm") != std::string::npos;
    })) << "the chat with Aldo's line and its link";
    LiveFrames(10);
    Shoot(fs::path(SCREENCHECK_REPORT_DIR) / "chat_links.png");
    int joins = 0;
    const std::vector<std::string> off = RunJoinsOff(*UiCamera(), *m.WindowObject(12), joins);
    EXPECT_GE(joins, 4) << "the joins beside \"Lucky charm\" and \"[meadow 12,10]\"";
    for (const std::string& o : off) ADD_FAILURE() << "a space narrower or wider than a space: " << o;
}

// The repair box of the shop says what its number is, and the number is what the demo world's worn-down
// goods cost to mend: the helm (23 of 29), the bow worn and in the bag (30 of 34 each), the cloak (20
// of 24).
TEST_F(ScreenCheck, TheShopsRepairBoxSaysWhatItCosts) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    engine::Ref<CostActionWindow> shop = OpenTheShop([](CostActionWindow& w) { return w.Cells.size() == 6u; });
    ASSERT_TRUE(shop);
    LiveFrames(10);
    // What its repair button asks for (the button shows in the shop of a trading character's own goods).
    shop->ShowRepairCost();
    ASSERT_TRUE(shop->RepairBox && shop->CostLabel);
    ASSERT_TRUE(RunUntil([&] { return shop->RepairBox->activeInHierarchy(); })) << "the repair box";
    LiveFrames(5);
    Shoot(fs::path(CELLREALM_GALLERY_DIR) / "Shop_repair.png");
    // 21 for the helm, 16 for each bow, 10 for the cloak.
    EXPECT_EQ(shop->CostLabel->text(), "63") << DrawnWords(*UiCamera(), *shop->RepairBox);
    EXPECT_EQ(CaptionBefore(*UiCamera(), *shop->RepairBox, *shop->CostLabel), "Cost in gold") << DrawnWords(*UiCamera(), *shop->RepairBox);
    for (const Finding& f : CheckPiece(*UiCamera(), "the repair box", *shop->RepairBox, true)) ADD_FAILURE() << f.Text();
}

// The command item window (window 59) names each of the shown tier's six values, by the names the item
// tips give them.
TEST_F(ScreenCheck, TheCommandItemWindowNamesItsValues) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    GuidePassed();
    // The menu panel's entry.
    const auto window = OpenWindow<CommandItemWindow>(59, 0x2101, [](CommandItemWindow& w) {
        return w.StatLabels.size() == 6u && w.TierNameLabel && !w.TierNameLabel->text().empty();
    });
    ASSERT_TRUE(window) << "the window with its tier";
    using T = StaticText;
    const T names[] = {T::RangeLabel4, T::RangeLabel5, T::NetPlusLabel, T::PlainLabel2, T::RangeLabel2, T::RangeLabel3};
    ExpectCaptions(*window->gameObject(), window->StatLabels, names);
    const std::vector<std::string> unnamed = UnnamedValues(*UiCamera(), *window->gameObject());
    for (const std::string& u : unnamed) ADD_FAILURE() << "value without a caption: " << u;
    for (const Finding& f : CheckPiece(*UiCamera(), "CommandItemWindow", *window->gameObject(), true))
        if (f.what.find("text") != std::string::npos || f.what == "run together") ADD_FAILURE() << f.Text();
}

// The character window names its five ranges as the item tips do: it shows the pairs C, D, E, A and B,
// the goods' ranges 3, 4, 5, 1 and 2.
TEST_F(ScreenCheck, TheCharacterWindowNamesItsRangesAsTheTipsDo) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    GuidePassed();
    // The character window's button.
    const auto window = OpenWindow<CharacterWindow>(1, 0x0300, [](CharacterWindow& w) {
        return w.RangeLabels.size() == 5u && w.RangeLabels[0] && !w.RangeLabels[0]->text().empty();
    });
    ASSERT_TRUE(window) << "the character window with its ranges";
    using T = StaticText;
    const T names[] = {T::RangeLabel3, T::RangeLabel4, T::RangeLabel5, T::RangeLabel1, T::RangeLabel2};
    ExpectCaptions(*window->gameObject(), window->RangeLabels, names);
    // The hero's power is not named like a range.
    ASSERT_TRUE(window->PowerLabel);
    const std::string power = CaptionBefore(*UiCamera(), *window->gameObject(), *window->PowerLabel);
    EXPECT_FALSE(power.empty());
    for (const T range : names) EXPECT_NE(power, StaticTextTable::Text(range)) << "the power and a range share a name";
    Shoot(fs::path(CELLREALM_GALLERY_DIR) / "CharacterWindow_ranges.png");
    for (const Finding& f : CheckPiece(*UiCamera(), "CharacterWindow", *window->gameObject(), true))
        if (f.what == "run together" || (f.what == "overlap" && f.path.find("Range") != std::string::npos)) ADD_FAILURE() << f.Text();
}

// Values that say what they are, in one visit to the map. The corner map's second countdown (the demo
// world's ten minutes) carries its caption; a press opens the page it belongs to, and at its end the page
// closes and the countdown goes. The gear window (the function bar's Gear button) shows the demo world's
// five values, each under the name of the choice it belongs to.
TEST_F(ScreenCheck, TheCountdownAndTheGearWindowSayWhatTheirValuesAre) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    GuidePassed();
    MainUiManager& m = *scene.manager;
    auto listed = [](const std::vector<std::string>& unnamed) {
        std::string all;
        for (const std::string& u : unnamed) all += u + "\n";
        return all;
    };
    const engine::Ref<LittleMap> corner = CornerCountdown();
    ASSERT_TRUE(corner) << "the demo world's countdown on the corner map";
    engine::GameObject& badge = *corner->CountdownBadgeB;
    EXPECT_NE(corner->CountdownLabelB->text().find(':'), std::string::npos) << corner->CountdownLabelB->text();
    const std::vector<std::string> unnamedTime = UnnamedValues(*UiCamera(), badge);
    EXPECT_TRUE(unnamedTime.empty()) << listed(unnamedTime) << DrawnWords(*UiCamera(), badge);
    Shoot(fs::path(CELLREALM_GALLERY_DIR) / "CornerCountdown.png");
    Tap(badge);
    ASSERT_TRUE(RunUntil([&] { return m.WindowExists(52) && DrawnWords(*UiCamera(), *m.WindowObject(52)).find("northern gate") != std::string::npos; }))
        << "the page the countdown belongs to";
    // Two seconds before its end: the page closes with it and the badge goes.
    corner->SetCountdownB(2);
    EXPECT_TRUE(RunUntil([&] { return !m.WindowExists(52) && !badge.activeInHierarchy(); })) << "the end closes the page and the badge";

    m.OnMessage(0x0E00, EnvelopeData(), -1);  // what the Gear button posts
    engine::Ref<ItemPreviewWindow> gear;
    ASSERT_TRUE(RunUntil([&] {
        auto found = engine::GameObject::FindObjectsOfType<ItemPreviewWindow>();
        gear = found.empty() ? engine::Ref<ItemPreviewWindow>() : found[0];
        return gear && gear->field24Label && gear->field24Label->text() != "0" && gear->attributeViewRoot &&
               gear->attributeViewRoot->activeInHierarchy();
    })) << "the gear window with the demo world's record";
    LiveFrames(10);
    Shoot(fs::path(CELLREALM_GALLERY_DIR) / "Gear_values.png");
    const std::vector<std::string> unnamedGear = UnnamedValues(*UiCamera(), *gear->attributeViewRoot);
    EXPECT_TRUE(unnamedGear.empty()) << listed(unnamedGear) << DrawnWords(*UiCamera(), *gear->attributeViewRoot);
}

// The automatic fighting countdown (the demo world's fifteenth second) stands over the lower left of the
// map: it lies over no part of the heads-up display, so the hero's bars and their values stay in sight.
TEST_F(ScreenCheck, TheFightingCountdownLeavesTheHudInSight) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    GuidePassed();
    MainUiManager& m = *scene.manager;
    ASSERT_TRUE(game.Release("15000 ms")) << "the countdown, held";
    ASSERT_TRUE(RunUntil([&] {
        return m.WindowExists(window_ids::ScrollingBanner) &&
               DrawnWords(*UiCamera(), *m.WindowObject(window_ids::ScrollingBanner)).find("ends soon") != std::string::npos;
    })) << "the countdown with its message";
    LiveFrames(10);
    Shoot(fs::path(SCREENCHECK_REPORT_DIR) / "countdown.png");
    for (const Finding& f : CheckPiece(*UiCamera(), "HUD countdown", *scene.uiRoot, false))
        if (f.path.find("ScrollingBannerPanel") != std::string::npos && f.path.find("Popups/MessagePanel/Lines/") == std::string::npos) {
            ADD_FAILURE() << f.Text();
        }
}

// The bag's item tips over the demo world's goods: a tap on each cell opens a tip that names its goods and
// lies on the screen with its picture inside its frame; the comparison with what is worn names the worn
// goods; the next tap elsewhere closes it.
TEST_F(ScreenCheck, TheBagsItemTipsNameTheirGoods) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    GuidePassed();
    MainUiManager& m = *scene.manager;
    m.OnMessage(0x0400, EnvelopeData(), -1);  // the bag's button
    engine::Ref<BagWindow> bag;
    auto cellAt = [&](int position) -> EquipSpr* {
        for (auto& cell : bag->LiveCells)
            if (cell && cell->Record && cell->Record->Position.Get() == position) return cell.get();
        return nullptr;
    };
    ASSERT_TRUE(RunUntil([&] {
        auto bags = engine::GameObject::FindObjectsOfType<BagWindow>();
        bag = bags.empty() ? engine::Ref<BagWindow>() : bags[0];
        return bag && cellAt(0) && cellAt(1) && cellAt(2);
    })) << "the bag with the demo world's three goods" << [&] {
        std::string seen = bag ? "cells:" : "no bag";
        if (bag)
            for (auto& cell : bag->LiveCells) seen += " " + (cell && cell->Record ? std::to_string(cell->Record->Position.Get()) : "-");
        return seen;
    }();
    LiveFrames(10);
    struct Case {
        int position;
        const char* name;
        const char* worn;  // the goods worn in its slot, when the tip compares
        const char* says;  // a value the tip gives, with its word
    };
    const Case cases[] = {{0, "Ranger Bow", nullptr, "Level 8"}, {1, "Rank 2", "Rank 2", "Durability 10/10"}, {2, "Oak Shield", nullptr, "Level 3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(cellAt(c.position));
        Tap(*cellAt(c.position)->gameObject());
        ASSERT_TRUE(bag->Tip);
        ASSERT_TRUE(RunUntil([&] { return bag->Tip->gameObject()->activeInHierarchy(); })) << "the tip opens";
        LiveFrames(15);
        Shoot(fs::path(CELLREALM_GALLERY_DIR) / ("BagTip_" + std::to_string(c.position) + ".png"));
        engine::GameObject& tip = *bag->Tip->gameObject();
        // Every piece on the screen; pieces lie over each other only on a frame's backdrop.
        for (const Finding& f : CheckPiece(*UiCamera(), "BagTip", tip, true))
            if (f.what != "overlap" || f.path.find("/Backdrop") == std::string::npos) ADD_FAILURE() << f.Text();
        ASSERT_TRUE(bag->Tip->MainHolder);
        // The goods' picture and its ring inside the frame; the words clear of the action buttons.
        engine::Transform* main = bag->Tip->MainHolder->transform();
        auto drawn = [&](const char* path) -> std::optional<Box> {
            engine::Transform* t = main->Find(path).get();
            UIWidget* w = t ? t->gameObject()->GetComponent<UIWidget>().get() : nullptr;
            return w && t->gameObject()->activeInHierarchy() ? DrawnBox(*UiCamera(), *w) : std::nullopt;
        };
        const std::optional<Box> frame = drawn("Frame/Centre"), ring = drawn("Frame/Ring/QualityFrame");
        ASSERT_TRUE(frame && ring) << "the frame and the picture's ring";
        EXPECT_TRUE(ring->left >= frame->left && ring->top >= frame->top && ring->right <= frame->right)
            << "the ring " << ring->Text() << " crosses the frame " << frame->Text();
        ASSERT_TRUE(bag->Tip->MainLabel);
        const std::optional<Box> words = DrawnBox(*UiCamera(), *bag->Tip->MainLabel);
        ASSERT_TRUE(words) << "the words";
        for (auto& button : main->Find("Actions")->gameObject()->GetComponentsInChildren<UISprite>(false)) {
            const std::optional<Box> at = DrawnBox(*UiCamera(), *button);
            if (!at) continue;
            EXPECT_TRUE(at->right <= words->left || words->right <= at->left || at->bottom <= words->top || words->bottom <= at->top)
                << "the words " << words->Text() << " run under " << button->gameObject()->transform()->parent()->gameObject()->name()
                << " " << at->Text();
        }
        // A close button a person can see on the tip.
        const std::optional<Box> close = drawn("Close/Label");
        ASSERT_TRUE(close) << "the tip's close button";
        ASSERT_NE(DrawnWords(*UiCamera(), *main->Find("Close")->gameObject()).find("X"), std::string::npos);
        EXPECT_NE(DrawnWords(*UiCamera(), *bag->Tip->MainHolder).find(c.name), std::string::npos)
            << "the tip names its goods:\n" << DrawnWords(*UiCamera(), tip);
        EXPECT_NE(DrawnWords(*UiCamera(), *bag->Tip->MainHolder).find(c.says), std::string::npos) << DrawnWords(*UiCamera(), tip);
        EXPECT_EQ(DrawnWords(*UiCamera(), tip).find("Broken"), std::string::npos) << DrawnWords(*UiCamera(), tip);
        ASSERT_TRUE(bag->Tip->FirstCompareHolder);
        EXPECT_EQ(bag->Tip->FirstCompareHolder->activeInHierarchy(), c.worn != nullptr);
        if (c.worn) {
            EXPECT_NE(DrawnWords(*UiCamera(), *bag->Tip->FirstCompareHolder).find(c.worn), std::string::npos)
                << "the comparison names the worn goods:\n" << DrawnWords(*UiCamera(), tip);
        }
        // The next tap closes it: on the bag's title for the first goods, on the tip's close button after.
        ASSERT_TRUE(bag->TitleLabel);
        Tap(c.position == 0 ? *bag->TitleLabel->gameObject() : *main->Find("Close")->gameObject());
        ASSERT_TRUE(bag) << "the bag stays open";
        EXPECT_TRUE(RunUntil([&] { return !bag->Tip->gameObject()->activeInHierarchy(); })) << "the tip closes";
    }
    ExpectContentHeld(content, "icons/");
}

// The character window: its title grade has its caption and reads as the title's name; a tap on the
// worn Iron Helm opens its tip, which names it, says the level it asks for and what it is.
TEST_F(ScreenCheck, TheWornHelmsTipSaysWhatItGives) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    GuidePassed();
    MainUiManager& m = *scene.manager;
    m.OnMessage(0x0300, EnvelopeData(), -1);  // the character window's button
    engine::Ref<CharacterWindow> window;
    ASSERT_TRUE(RunUntil([&] {
        auto object = m.WindowObject(1);
        window = object ? object->GetComponentInChildren<CharacterWindow>() : engine::Ref<CharacterWindow>();
        return window && window->SlotWidgets.count(-10) && window->SlotWidgets[-10] &&
               std::any_of(window->ShownRecords.begin(), window->ShownRecords.end(), [](auto& r) { return r->Position == -10; });
    })) << "the character window with the worn helm";
    LiveFrames(10);
    // The title grade says what it is.
    ASSERT_TRUE(window->TitleGradeLabel);
    const std::optional<Box> grade = DrawnBox(*UiCamera(), *window->TitleGradeLabel);
    ASSERT_TRUE(grade) << "the title grade";
    std::string caption;
    for (auto& label : window->gameObject()->GetComponentsInChildren<UILabel>()) {
        const std::optional<Box> at = DrawnBox(*UiCamera(), *label);
        const std::string& t = label->text();
        const bool word = std::any_of(t.begin(), t.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
        if (at && word && std::abs((at->top + at->bottom) / 2 - (grade->top + grade->bottom) / 2) < grade->height() / 2 &&
            at->right <= grade->left && grade->left - at->right < 80)
            caption = t;
    }
    EXPECT_EQ(caption, "Title") << "the title grade " << grade->Text() << " has its word before it on its row";
    // The hero holds no title: the row says so in a word, as the inspect sheet does, not as a grade "0".
    EXPECT_EQ(window->TitleGradeLabel->text(), "None");
    Tap(*window->SlotWidgets[-10]->gameObject());
    ASSERT_TRUE(window->Preview && window->Preview->MainLabel);
    ASSERT_TRUE(RunUntil([&] { return window->Preview->gameObject()->activeInHierarchy() && DrawnBox(*UiCamera(), *window->Preview->MainLabel); }))
        << "the helm's tip";
    LiveFrames(10);
    Shoot(fs::path(CELLREALM_GALLERY_DIR) / "CharacterWindow_helm.png");
    const std::string words = DrawnWords(*UiCamera(), *window->Preview->gameObject());
    for (const char* word : {"Iron Helm", "Level 5", "A plain iron cap"})
        EXPECT_NE(words.find(word), std::string::npos) << "the tip shows \"" << word << "\":\n" << words;
    EXPECT_EQ(words.find("Broken"), std::string::npos) << words;
}

// The demo world's shop (the list a talk's shop link asks for): each row names its goods and its price,
// and the buy dialog of the first row shows that row's name and price.
TEST_F(ScreenCheck, TheShopsRowsNameTheirGoodsAndPrices) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    struct Row {
        const char* name;
        const char* price;
    };
    // Goods, currency kind and price of the demo world's list (the currency's word follows the number).
    const Row rows[] = {{"Ruby", "120"}, {"Sapphire", "80"}, {"Jade", "40"}, {"Amber", "15"}, {"Iron Helm", "300"}, {"Oak Shield", "260"}};
    engine::Ref<CostActionWindow> shop = OpenTheShop([&](CostActionWindow& w) {
        if (w.Cells.size() != std::size(rows)) return false;
        for (auto& cell : w.Cells)
            if (!cell || !cell->NameLabel || cell->NameLabel->text().empty()) return false;
        return true;
    });
    ASSERT_TRUE(shop) << "the shop's six rows, named";
    LiveFrames(20);
    Shoot(fs::path(CELLREALM_GALLERY_DIR) / "Shop.png");
    for (size_t i = 0; i < std::size(rows); ++i) {
        GoodsEntryCell& cell = *shop->Cells[i];
        EXPECT_EQ(cell.NameLabel->text(), rows[i].name) << i;
        ASSERT_TRUE(cell.PriceLabel);
        EXPECT_EQ(cell.PriceLabel->text().rfind(rows[i].price, 0), 0u) << i << ": " << cell.PriceLabel->text();
        EXPECT_TRUE(DrawnBox(*UiCamera(), *cell.NameLabel)) << rows[i].name << " is shown";
    }
    ASSERT_TRUE(shop->Cells[0]->ButtonHolder);
    auto buy = shop->Cells[0]->ButtonHolder->transform()->Find("Buy");
    ASSERT_TRUE(buy);
    Tap(*buy->gameObject());
    ASSERT_GE(shop->DialogLabels.size(), 3u);
    ASSERT_TRUE(RunUntil([&] { return shop->DialogLabels[0] && shop->DialogLabels[0]->gameObject()->activeInHierarchy(); }))
        << "the buy dialog";
    LiveFrames(5);
    Shoot(fs::path(CELLREALM_GALLERY_DIR) / "Shop_buy.png");
    EXPECT_EQ(shop->DialogLabels[0]->text(), "Ruby");
    // The dialog's picture, price, currency and buttons lie apart, each whole.
    {
        auto dialog = shop->DialogLabels[0]->transform()->parent();
        ASSERT_TRUE(dialog);
        for (const Finding& f : CheckPiece(*UiCamera(), "the buy dialog", *dialog->gameObject(), true)) ADD_FAILURE() << f.Text();
        ASSERT_TRUE(shop->DialogIcon && shop->CurrencyIcon);
        const auto icon = DrawnBox(*UiCamera(), *shop->DialogIcon), currency = DrawnBox(*UiCamera(), *shop->CurrencyIcon);
        ASSERT_TRUE(icon && currency);
        EXPECT_FALSE(icon->left < currency->right && currency->left < icon->right && icon->top < currency->bottom && currency->top < icon->bottom)
            << "the currency " << currency->Text() << " crosses the goods' picture " << icon->Text();
    }
    EXPECT_NE(DrawnWords(*UiCamera(), *shop->gameObject()).find("120"), std::string::npos)
        << "the dialog shows the price:\n" << DrawnWords(*UiCamera(), *shop->gameObject());

    // One picture a currency: the shop's gold and coupons show the pictures the bag's show beside them.
    auto drawnPicture = [&](engine::GameObject& window, const char* balance) {
        auto at = window.transform()->Find(balance);
        if (!at) return std::string("(no ") + balance + ")";
        for (engine::Transform* child : at->children())
            if (auto sprite = child->gameObject()->GetComponent<UISprite>();
                sprite && child->gameObject()->name() != "Bound" && DrawnBox(*UiCamera(), *sprite))
                return sprite->spriteName();
        return std::string("(nothing drawn beside ") + balance + ")";
    };
    const std::string shopGold = drawnPicture(*shop->gameObject(), "Content/Balance2");
    const std::string shopCoupons = drawnPicture(*shop->gameObject(), "Content/Balance0");
    MainUiManager& m = *scene.manager;
    m.CloseCurrentWindow(true);
    m.OnMessage(0x0400, EnvelopeData());
    ASSERT_TRUE(RunUntil([&] { return m.WindowExists(4); })) << "the bag";
    LiveFrames(10);
    EXPECT_EQ(drawnPicture(*m.WindowObject(4), "Content/Balance0"), shopGold) << "gold";
    EXPECT_EQ(drawnPicture(*m.WindowObject(4), "Content/Balance2"), shopCoupons) << "coupons";
    EXPECT_NE(shopGold, shopCoupons);
    m.CloseCurrentWindow(true);

    // The task flow's offer to unlock a paid link keeps its words inside its box.
    TaskManager* tasks = scene.tasks.get();
    ASSERT_TRUE(tasks);
    tasks->ShowHintPrefab(0);
    ASSERT_TRUE(RunUntil([&] { return tasks->hintPanel && tasks->hintPanel->activeInHierarchy(); })) << "the unlock offer";
    LiveFrames(5);
    Shoot(fs::path(CELLREALM_GALLERY_DIR) / "LinkHint.png");
    const std::string words = DrawnWords(*UiCamera(), *tasks->hintPanel);
    EXPECT_NE(words.find("4000"), std::string::npos) << words;
    for (const Finding& f : CheckPiece(*UiCamera(), "LinkHintPanel", *tasks->hintPanel, true))
        if (f.what.find("text") != std::string::npos || f.what == "outside the screen") ADD_FAILURE() << f.Text();
}

// How a window is asked for on the map: the local event the heads-up display posts, with what it carries.
struct Road {
    int window;
    int32_t kind;
    int32_t param = -1;
    const char* text = nullptr;
    int32_t seconds = -1;  // >= 0: the countdown the request carries
};
const Road kRoads[] = {
    {1, 0x0300}, {2, 0x0200}, {3, 0x0100}, {4, 0x0400}, {5, 0x0500}, {6, 0x0700, 0}, {7, 0x0E00},
    {11, 0x0A00}, {12, 0x0C00}, {13, 0x1702}, {18, 0x3508}, {19, 0x1014}, {20, 0x1008}, {21, 0x1012}, {22, 0x1010},
    {23, 0x1018}, {24, 0x1016}, {25, 0x1020}, {38, 0x1041}, {39, 0x1022}, {40, 0x1024}, {42, 0x1028},
    {43, 0x1900}, {45, 0x3900}, {47, 0x1700}, {51, 0x3521}, {52, 0x3523, -1, nullptr, 754}, {59, 0x2101}, {61, 0x3502},
    {62, 0x3504, 0}, {67, 0x1045}, {68, 0x0F03, 1, "Aldo"}, {69, 0x1047}, {70, 0x3510}, {71, 0x3513}, {72, 0x3515},
    {74, 0x3517}, {76, 0x3519}, {80, 0x3D00},
    {window_ids::SlideIn, 0x1201}, {window_ids::PlainOverlay, 0x1A00},
};
// The windows the server's window commands open, by their command code: the frame comes with them.
const std::pair<int, int32_t> kCommandWindows[] = {{77, 40}, {78, 41}};

// Sample payloads of the windows that open on a payload rather than a request of their own.
Value SamplePayload(int id) {
    switch (id) {
        // The picture of a skill the hero learns, and goods of the demo world that beat what he wears.
        case 27: return Value::Int32(402);
        case 28: return Value::Int32(12001);
        case 26: case 29: case 30: case window_ids::SplitLabel:
        case window_ids::SlideIn: case window_ids::PlainOverlay:
            return Value::Text("The gate opens at dusk");
        case 79: return Value::Text("900");
        // A party request, with who asks.
        case window_ids::TextPrompt: return Value::Text("Brina");
        case window_ids::ValuePrompt: {
            auto ask = std::make_shared<KeyedTable>();
            ask->Set(PayloadKey::Notice3F32Text, Value::Text("Brina"));
            ask->Set(PayloadKey::ExtraValue, Value::Int32(3));
            return Value::Table(ask);
        }
        // The progress choice as the Elder's fifth talk opens it.
        case 78: return Value::Text("1800#120;40#100;North,+5 attack,70,100,1#South,+3 speed,20,100,0");
        case 77: {
            // The item command list as the server's list text opens it: its title and two entries.
            auto list = std::make_shared<KeyedTable>();
            list->Set(PayloadKey::NoticeB, Value::Int32(0));
            list->Set(PayloadKey::Text, Value::Text("Daily rewards$Monday|1#Tuesday|2"));
            return Value::Table(list);
        }
        default: return Value::Table(std::make_shared<KeyedTable>());
    }
}

// Opens the window as the client asks for it: by its local event or its window command, so that it
// stands in the frame the others get (with its close); true when the window has such a road.
bool OpenByItsRoad(MainUiManager& m, int id) {
    for (const auto& [window, code] : kCommandWindows)
        if (window == id) {
            m.OpenCommandWindow(code, SamplePayload(id));
            return true;
        }
    for (const Road& r : kRoads) {
        if (r.window != id) continue;
        EnvelopeData data = r.text ? EnvelopeData(Value::Text(r.text)) : r.seconds >= 0 ? EnvelopeData(Value::Int32(r.seconds)) : EnvelopeData();
        m.OnMessage(r.kind, data, r.param);
        return true;
    }
    return false;
}

// The frame's close, where it is drawn (none while the frame or its close is hidden).
engine::GameObject* FrameClose(MainUiManager& m, const engine::Camera& camera) {
    if (!m.Frame || !m.Frame->Builder || !m.Frame->gameObject()->activeInHierarchy()) return nullptr;
    auto found = m.Frame->Builder->transform()->Find("Close");
    if (!found || !found->gameObject()->activeInHierarchy()) return nullptr;
    for (auto& widget : found->gameObject()->GetComponentsInChildren<UIWidget>())
        if (DrawnBox(camera, *widget)) return found->gameObject();
    return nullptr;
}
// The windows that came without the frame's close before they were opened by their roads.
constexpr int kFramedByTheirRoads[] = {18, 52, 62, 77, 78, 80};

// What some windows must show with the demo world's data: words, and a picture (not one flat colour)
// over the screen's middle, where nothing but the window draws.
struct Shows {
    int window;
    std::vector<std::string> words;
    bool picture = false;
};
const char kGiftWords[] = "Take this pouch, traveller: bread for the road and a little coin.";
const char kRewardWords[] =
    "[value]1,25000,3,5,1,2[/value][item]1_40001[/item][remarktext1]Bring two wolf pelts to the Elder.[/remarktext1]";
const Shows kShows[] = {
    // Aldo and Brina in the friends list at the level and profession the party and the map give them.
    {2, {"Aldo\nWarrior\n9\n", "Brina\nArcher\n15"}},
    // The hero's row of the ranking names the profession the role window and the map give him.
    {8, {"Hero\nMage\n"}},
    {37, {}, true},
    {54, {"Cellrealm"}, true},
    // The two windows whose content is their own layout: the notices and the rewards preview.
    {25, {"Meadow fair", "The fair opens at dusk", "Maintenance", "The realm rests tonight"}},
    {42, {"What the Elder's tasks bring", "20000 gold", "A ruby for the forge", "A sapphire for the forge"}},
    // The shop's rows: goods, price and its button.
    {9, {"Ruby", "120", "Sapphire", "80", "Buy"}},
    // The gift talk's panel and the task list say which each is.
    {65, {"Gift", kGiftWords, "Close"}},
    {43, {"Task list", "Speak to the Elder"}},
    {73, {"Time left"}},
    {77, {"Daily rewards", "Monday", "Tuesday", "First gift"}},
    // The new-player guide, the greeting and the pointer guide, their lines faded in.
    {55, {"Welcome to Cellrealm.", "A short walk will show you around.", "Listen, or tap Start to begin."}},
    {56, {"Welcome to Cellrealm!", "Guide Mira waits in Eastgate.", "Find her, or look at your hero first."}},
    {57, {"Let us look around.", "Tap Start, then tap each ring."}},
    // The mount window's open notice brings the ridden mount: its experience and its values.
    {79, {"40 / 100", "Health", "20"}},
    // The skill picture names the skill, the new item pop-up the goods it offers.
    {27, {"Frost"}},
    {28, {"Iron Helm"}},
    {78, {"North", "South", "Bars filled"}},
    // The task reward: the gold (as the interface counts: "20k", not "2×10k"), the kills and items asked
    // with their counts.
    {81, {"Gold", "20k", "Kills", "3[-] / [ffffff]5", "Items", "1[-] / [ffffff]2"}},
};

// The colours of the frame's pixels in the screen's middle (x 100 to 700, y 120 to 300 from the top).
size_t MiddleColours(std::vector<render::Color32> pixels) {
    std::set<uint32_t> colours;
    if (pixels.size() != 800u * 480u) return 0;
    for (int y = 480 - 300; y < 480 - 120; ++y)
        for (int x = 100; x < 700; ++x) {
            const render::Color32 c = pixels[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)];
            colours.insert(static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b);
        }
    return colours.size();
}

// Every goods cell of the window shows its icon: none is left on its loading ring.
bool IconsShown(engine::GameObject* window) {
    if (!window) return true;
    for (auto& cell : window->GetComponentsInChildren<SpinnerIconCell>())
        if (cell->gameObject()->activeInHierarchy() && cell->Icon && !cell->Icon->material()) return false;
    // The skill icons arrive from the server after the window opens; the last rows' may take some seconds more.
    for (auto& item : window->GetComponentsInChildren<SkillListItem>())
        if (item->gameObject()->activeInHierarchy() && item->Icon && !item->Icon->material()) return false;
    return true;
}

// The toast the look opens, among those the demo world's notices bring meanwhile.
const char kToastWords[] = "The gate opens at dusk";
engine::GameObject* ToastWith(const std::string& words) {
    for (auto& toast : engine::GameObject::FindObjectsOfType<ToastLabel>())
        if (toast->Label && toast->Label->text() == words) return toast->gameObject();
    return nullptr;
}

// The slide-in countdown in the screen's middle, its digit shrunk to near its own size (each second's
// digit shrinks from ten times it).
bool SlideInAtRest(engine::GameObject* window) {
    if (!window) return false;
    auto panel = window->GetComponentInChildren<countdown::SlideInPanel>();
    return panel && panel->Running && panel->Remaining > 0 && panel->Remaining <= 5 && panel->transform()->localScale().x <= 3;
}

// The window draws every word the list of what windows show holds it to.
bool WordsShown(const engine::Camera& camera, int id, engine::GameObject* window) {
    if (!window) return true;
    const std::string words = DrawnWords(camera, *window);
    for (const Shows& shows : kShows)
        if (shows.window == id)
            for (const std::string& word : shows.words)
                if (words.find(word) == std::string::npos) return false;
    return true;
}

// Every goods a task reward names shows its icon.
bool RewardIconsShown(engine::GameObject* window) {
    if (!window) return true;
    for (auto& reward : window->GetComponentsInChildren<TaskRewardWindow>())
        for (auto& [id, icon] : reward->ItemIcons)
            if (!icon || !icon->material()) return false;
    return true;
}

// Every hall and room of the command scene shows its picture (those the demo world ships with the
// package).
bool ScenePicturesShown(engine::GameObject* window) {
    if (!window) return true;
    size_t cells = 0;
    for (auto& cell : window->GetComponentsInChildren<CommandSceneCell>()) {
        if (!cell->gameObject()->activeInHierarchy() || !cell->Picture) continue;
        ++cells;
        if (!cell->Picture->mainTexture()) return false;
    }
    return cells > 0;
}

// Every slot of a goods showcase page shows the icon of the goods the server names for it.
bool ShowcaseSlotsShown(engine::GameObject* window) {
    if (!window) return true;
    for (auto& page : window->GetComponentsInChildren<GoodsShowcasePage>()) {
        if (page->Slots.empty()) return false;
        for (auto& slot : page->Slots)
            if (!slot || !slot->mainTexture()) return false;
    }
    return true;
}

// The guides' lines have all faded in, as a person sees them once they have read them (they come one by
// one over some seconds).
bool GuideLinesShown(engine::GameObject* window) {
    if (!window) return true;
    auto shown = [](const auto& lines) {
        return std::all_of(lines.begin(), lines.end(), [](const auto& line) { return !line || line->alpha() >= 1; });
    };
    for (auto& panel : window->GetComponentsInChildren<IntroLinesPanel>())
        if (panel->IntroRunning || !shown(panel->IntroLines)) return false;
    for (auto& panel : window->GetComponentsInChildren<PointerGuidePanel>())
        if (panel->IntroRunning || !shown(panel->IntroLines)) return false;
    // The new-player guide goes on to its first target once its voice has spoken the lines.
    for (auto& panel : window->GetComponentsInChildren<AudioStagePanel>())
        if (!shown(panel->IntroLines)) return false;
    return true;
}

// The pictures the windows load from the client's own resources ("Textures/..."), asked for and not
// found while it is held: a doll without its body, a frame without its picture.
class MissedTextures {
public:
    MissedTextures() { Watch(true); }
    ~MissedTextures() { Watch(false); }
    const std::set<std::string>& paths() const { return paths_; }

private:
    void Watch(bool on) {
        engine::Resources::RegisterKind<engine::Texture>("texture", [this, on](std::string_view path) -> std::shared_ptr<engine::Texture> {
            auto texture = engine::Resources::Load<engine::Texture2D>(path);
            if (on && !texture && path.starts_with("Textures/")) paths_.insert(std::string(path));
            return texture;
        });
    }
    std::set<std::string> paths_;
};

TEST_F(ScreenCheck, EveryWindowOverTheMap) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    const MissedTextures missedTextures;
    MainUiManager& m = *scene.manager;
    std::vector<Finding> findings;
    std::map<std::string, std::string> titles;
    const fs::path gallery = CELLREALM_GALLERY_DIR;
    for (int id = 1; id < window_ids::SlotCount; ++id) {
        const WindowInfo& info = Window(id);
        // Skipped: no window; the bag's other modes share its layout; the parts of window 11; the
        // start-up dialogs belong to the login screen.
        if (info.id == 0 || id == 15 || id == 46 || id == 66) continue;
        if (id == window_ids::SystemMenuPart1 || id == window_ids::SystemMenuPart2 || id == window_ids::SystemMenuPart3) continue;
        const bool hasRoad = std::any_of(std::begin(kRoads), std::end(kRoads), [&](const Road& r) { return r.window == id; }) ||
                             std::any_of(std::begin(kCommandWindows), std::end(kCommandWindows), [&](const auto& c) { return c.first == id; });
        if (id == 64) {
            // The exchange window opens when the server says a partner has joined: Aldo, with one
            // offered goods and both sides' amounts.
            game.Push(testsupport::ItemRecordMessage(0x3F38, 100).Key(7).GoodsId(2003));
            game.Push(testsupport::Message3F37(12, 0, 0, "Aldo", 500, 20, 150, 0));
        } else if (hasRoad) {
            // The demo world's banner asks for its own slide-in six seconds before its end; that one may
            // be counting out during the look: it goes by its own removal and a fresh one is asked for.
            if (id == window_ids::SlideIn) m.OnMessage(countdown::SlideInPanel::RemoveKind, EnvelopeData());
            OpenByItsRoad(m, id);
        } else if (id == window_ids::ScrollingBanner) {
            // The countdown banner comes with a limit from the server's queue. The demo world's own
            // 45-second limit may be running out meanwhile: this one outlasts the look.
            auto limit = std::make_shared<KeyedTable>();
            limit->Set(PayloadKey::Notice3FAC, Value::Int32(600));
            limit->Set(PayloadKey::Text, Value::Text("The gate opens at dusk"));
            m.EnqueueMessage(std::make_shared<MessageEnvelope>(0x8006, EnvelopeData(Value::Table(limit))));
        } else if (id == 30) {
            m.OnMessage(0x1308, Value::Text(kToastWords));
        } else if (id == 9) {
            // The shop: the list the demo world answers a shop link's request with.
            ASSERT_TRUE(GameGlobals::Session.Get());
            GameGlobals::Session.Get()->SendViewCharacterRequest(0, 0);
        } else if (id == 81) {
            // The Elder's eighth talk: what his task pays, under the reward code.
            ASSERT_TRUE(m.Tasks);
            m.Tasks->DialogueText = kRewardWords;
            m.Tasks->TalkCode = std::string(MainUiManager::RewardCode);
            m.OnMessage(0x1904, EnvelopeData(), -1);
        } else if (id == 65) {
            // A talk whose words carry the gift marker, under the gift's code, opens the task panel.
            ASSERT_TRUE(m.Tasks);
            m.Tasks->DialogueText = std::string(kGiftWords) + " " + std::string(MainUiManager::GiftMarker);
            m.Tasks->TalkCode = std::string(MainUiManager::GiftCode);
            m.OnMessage(0x1904, EnvelopeData(), -1);
        } else {
            // The login base window shows itself where the entry window asks for it (mode 3).
            if (id == 54) m.LoginWindowMode = 3;
            m.LoadWindow(std::string(info.name), m.OpenerFor(id), SamplePayload(id));
        }
        // The return dialog gives way to the login screen's banner half a second on; it is looked at
        // alone.
        if (id == window_ids::ReturnDialog && RunUntil([&] { return m.WindowExists(id); })) m.CancelInvoke("RequestReturnBanner");
        // The peer's replies fill the window; one that slides or fades in gets up to two more seconds.
        LiveFrames(20);
        auto find = [&]() -> engine::GameObject* {
            if (id == 30) return ToastWith(kToastWords);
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
            // Goods the client has not met yet are asked for, then their icons: the shot waits for them
            // (the draw board looks for an answer every three seconds).
            const bool icons = IconsShown(window) && ShowcaseSlotsShown(window) && RewardIconsShown(window);
            const bool faded = GuideLinesShown(window);
            // The toast's bundle comes over the network, in more frames than any count on a busy machine;
            // its reading time starts only once it shows, so the look waits for its words.
            if (id == 30) return drawn;
            // The slide-in is looked at once it has jumped to the middle and its digit has shrunk back.
            if (id == window_ids::SlideIn && !SlideInAtRest(window) && waited++ < 600) return false;
            // What the peer's answers fill in (words the list below holds the window to) may take some
            // frames more on a busy machine.
            const bool filled = WordsShown(*UiCamera(), id, window);
            return (drawn && icons && faded && filled && (id != 70 || ScenePicturesShown(window))) ||
                   ++waited > (drawn && !icons ? 400 : drawn && (!faded || !filled) ? 600 : 60);
        });
        Shoot(gallery / (std::string(info.name) + ".png"));
        if (std::find(std::begin(kFramedByTheirRoads), std::end(kFramedByTheirRoads), id) != std::end(kFramedByTheirRoads)) {
            EXPECT_TRUE(FrameClose(m, *UiCamera())) << info.name << "'s picture shows the frame's close";
        }
        findings.insert(findings.end(), found.begin(), found.end());
        if (id == 70) {
            EXPECT_TRUE(ScenePicturesShown(find())) << "the command scene's halls and rooms show their pictures";
        }
        if (id == window_ids::SlideIn) {
            EXPECT_TRUE(m.WindowExists(window_ids::ScrollingBanner) &&
                        DrawnWords(*UiCamera(), *m.WindowObject(window_ids::ScrollingBanner)).find("The gate opens at dusk") != std::string::npos)
                << "the slide-in comes over the countdown banner it counts out";
        }
        EXPECT_TRUE(IconsShown(find())) << info.name << ": a goods cell still shows its loading ring";
        EXPECT_TRUE(ShowcaseSlotsShown(find())) << info.name << ": a showcase slot shows no goods";
        EXPECT_TRUE(RewardIconsShown(find())) << info.name << ": a reward's goods shows no icon";
        for (const Shows& shows : kShows) {
            if (shows.window != id) continue;
            engine::GameObject* window = find();
            const std::string words = window ? DrawnWords(*UiCamera(), *window) : "";
            for (const std::string& word : shows.words) {
                EXPECT_NE(words.find(word), std::string::npos) << info.name << " shows \"" << word << "\"; it shows:\n" << words;
            }
            if (shows.picture && capture && capture->Ready()) {
                EXPECT_GT(MiddleColours(capture->Read()), 200u) << info.name << " shows a picture, not one colour";
            }
        }
        // So are the windows' titles, where two windows share one.
        if (engine::GameObject* window = find())
            for (const char* at : {"Title", "Content/Title"})
                if (auto title = window->transform()->Find(at))
                    if (auto label = title->gameObject()->GetComponent<UILabel>(); label && DrawnBox(*UiCamera(), *label)) {
                        auto& named = titles[label->text()];
                        EXPECT_TRUE(named.empty()) << "title of two windows: \"" << label->text() << "\": " << named << " and " << info.name;
                        named += (named.empty() ? "" : ", ") + std::string(info.name);
                    }
        // Values without a caption are listed beside the pictures, for a person to look at.
        if (engine::GameObject* window = find())
            for (const std::string& value : UnnamedValues(*UiCamera(), *window)) std::cout << "value without a caption: " << info.name << ": " << value << "\n";
        if (id == 64) game.Push(testsupport::Message3F37(0, 0, 0, "", 0, 0, 0, 0));  // the exchange ends
        // The progress choice starts the corner map's claim countdown; the windows after it are looked at without.
        if (id == 78 && m.MinimapObject) m.MinimapObject->SendMessage("StopCountdown");
        if (id == window_ids::ReturnDialog) m.DestroyWindow(37, false);
        if (id == 65 && m.WindowObject(65)) {
            // The task panel goes by its own close button.
            auto close = m.WindowObject(65)->transform()->Find("Close");
            ASSERT_TRUE(close);
            Tap(*close->gameObject());
            EXPECT_TRUE(RunUntil([&] { return !m.WindowExists(65); })) << "the task panel's close button puts it away";
        }
        if (id == 54) m.LoginWindowMode = 0;
        if (id == 65 || id == 81) m.Tasks->DialogueText.clear();
        // The countdown banner stays for the slide-in after it, which a person meets only over it (it
        // comes six seconds before the banner's end); both go after the slide-in.
        for (int gone : id == window_ids::ScrollingBanner ? std::vector<int>{}
                        : id == window_ids::SlideIn       ? std::vector<int>{id, window_ids::ScrollingBanner}
                                                          : std::vector<int>{id}) {
            m.CloseCurrentWindow(true);
            m.DestroyWindow(gone, false);
            if (m.WindowExists(gone)) engine::Object::Destroy(m.WindowObject(gone));
        }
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
    ExpectContentHeld(content, "sheets/");
    ExpectContentHeld(content, "icons/");
    for (const std::string& path : missedTextures.paths()) ADD_FAILURE() << "asked for and not in the generated resources: " << path;
}

// The windows the client opens by a request or a window command stand in the frame: each picture shows
// the frame's close, and a press on it puts the window away.
TEST_F(ScreenCheck, TheFramedWindowsShowTheirCloseAndGoByIt) {
    EnterTheMap();
    if (HasFatalFailure()) return;
    MainUiManager& m = *scene.manager;
    ASSERT_TRUE(m.Frame && m.Frame->Builder);
    for (int id : kFramedByTheirRoads) {
        const WindowInfo& info = Window(id);
        SCOPED_TRACE(info.name);
        // The gate's page shows the corner map's countdown and goes when there is none.
        if (id == 52) {
            ASSERT_TRUE(CornerCountdown()) << "the corner map counts down the gate's ten minutes";
        }
        ASSERT_TRUE(OpenByItsRoad(m, id));
        engine::GameObject* close = nullptr;
        const bool shown = RunUntil([&] {
            auto window = m.WindowObject(id);
            if (!window || !window->activeInHierarchy() || DrawnWords(*UiCamera(), *window).empty()) return false;
            close = FrameClose(m, *UiCamera());
            return close != nullptr;
        });
        EXPECT_TRUE(shown) << info.name << " stands in the frame with its close drawn";
        LiveFrames(10);
        EXPECT_TRUE(m.WindowExists(id) && m.WindowObject(id)->activeInHierarchy() && FrameClose(m, *UiCamera()))
            << info.name << " stays in its frame until the close is pressed";
        Shoot(fs::path(CELLREALM_GALLERY_DIR) / (std::string(info.name) + "_close.png"));
        if (!shown) {
            CloseWindow(id);
            continue;
        }
        Tap(*close);
        EXPECT_TRUE(RunUntil([&] { return !m.WindowExists(id) || !m.WindowObject(id)->activeInHierarchy(); })) << "the close puts " << info.name << " away";
        if (id == 78 && m.MinimapObject) m.MinimapObject->SendMessage("StopCountdown");
        CloseWindow(id);
    }
}

}  // namespace
}  // namespace screencheck
