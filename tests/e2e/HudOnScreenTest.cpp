// The heads-up display of the assembled client against the local peer, as a player meets it: on entering
// the game the function bar is rebuilt (its later buttons locked, the pointer guide there); a status the
// server puts on the hero shows the status bar; a press on the Elder opens the NPC dialogue with a
// coloured, clickable link, and a press on the link follows it. Screenshots go to the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <cmath>
#include <tuple>

#include "core/GameGlobals.h"
#include "core/loading/DisplayOffsets.h"
#include "core/map/WorldState.h"
#include "effects/image/ConeBlurEffects.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/demo/PlaceholderArt.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "platform/sprite2d/tk2dBaseSprite.h"
#include "platform/sprite2d/tk2dSpriteCollection.h"
#include "scene/ActorObject.h"
#include "scene/DisplayPixesObject.h"
#include "tasks/HudFunctionButton.h"
#include "tasks/HudOverlayPanel.h"
#include "tests/support/e2e/SceneOnPeer.h"
#include "tests/support/protocol/SessionHarness.h"
#include "tests/support/protocol/builders/SocialBuilders.h"
#include "ui/MainUiManager.h"
#include "ui/StatusIconBar.h"
#include "tasks/TaskManager.h"
#include "platform/ui/UIPanel.h"
#include "windows/hud/DirectionStick.h"
#include "windows/widgets/PlayerBarPanel.h"
#include "windows/shortcut/ShortcutSlot.h"
#include "ui/WindowTable.h"
#include "ui/html/HtmlTextDevice.h"
#include "windows/pops/HudPopupController.h"
#include "windows/pops/NoticeToast.h"
#include "windows/pops/NpcDialogWindow.h"
#include "windows/widgets/PopSeams.h"
#include "windows/pops/ChatMarkup.h"
#include "platform/engine/Physics.h"
#include "windows/pops/ToastLabel.h"
#include "windows/widgets/PopupCommon.h"

// Whether an object lies under another (or is it).
bool Under(const engine::Transform* t, const engine::Transform* root) {
    for (; t; t = t->parent().get())
        if (t == root) return true;
    return false;
}

namespace {

// The demo world, the Elder speaking this test's line, whose link is coloured. The demo world's unlock
// of the later functions and its status on the hero are left out: this test looks at the locked bar and
// puts its own status on the hero.
constexpr int64_t AnnouncementDelayMs = 8000, BannerDelayMs = 15000;
devserver::Scenario HudWorld() {
    devserver::Scenario world = devserver::Scenario::FromFile(DEMO_WORLD_SCENARIO);
    std::erase_if(world.pushes, [](const auto& push) { return push.after == 0x3400 && push.delayMs == 0; });
    const auto left = devserver::Scenario::FromJsonText(R"({"pushes": [
        {"messages": [{"opcode": "0x3FD9", "fields": [{"i32": 2}, {"text": "arts"}, {"text": ""}, {"text": ""}]},
                      {"opcode": "0x3FD9", "fields": [{"i32": 2}, {"text": "pals"}, {"text": ""}, {"text": ""}]},
                      {"opcode": "0x3FD9", "fields": [{"i32": 2}, {"text": "rank"}, {"text": ""}, {"text": ""}]}]},
        {"messages": [{"opcode": "0x3F42", "fields": [{"u32": 1}, {"i32": 3}, {"i32": 60}, {"i32": 0}]}]}]})");
    for (const auto& gone : left.pushes) {
        const size_t before = world.pushes.size();
        std::erase_if(world.pushes, [&](const auto& push) { return push.body == gone.body; });
        if (world.pushes.size() == before) ADD_FAILURE() << "the demo world no longer sends a push this test leaves out";
    }
    // The function bar's unlocks a second after entry wait: the bar is looked at as the rebuild left it.
    for (auto& push : world.pushes)
        if (push.after == 0x3040 && push.delayMs == 1000) push.release = "the unlocks";
    // The hero starts without the demo world's statuses: the test puts one on it.
    std::erase_if(world.pushes, [](const auto& push) { return push.body.size() >= 2 && testsupport::OpcodeOf(push.body) == 0x3F42; });
    // The server notice and the new-function banner come over the Elder for a while: the test presses him.
    // What comes by the clock after the announcement (the new-function guide with its mask and the bar it
    // unfolds, the gains' toasts, the level, the countdown banner) would land in the middle of a look at
    // the bars and toasts, at a different look on a quick machine than on a busy one: it waits, and the
    // banner's tests release the banner.
    for (auto& push : world.pushes)
        if (push.release.empty() && push.after == 0x3040 && (push.delayMs == 2500 || push.delayMs == 5000 || push.delayMs > AnnouncementDelayMs))
            push.release = std::to_string(push.delayMs) + " ms";
    for (auto& push : devserver::Scenario::FromFile(HUD_SCENARIO).pushes) world.pushes.push_back(push);
    return world;
}

class HudOnScreenTest : public e2e::SceneOnPeer {
protected:
    // The pointer gets there first, so that what it is over is known when it presses.
    HudOnScreenTest() : SceneOnPeer({.scenario = HudWorld(), .touch = {.hoverFirst = true, .heldFrames = 2}}) {}

    // A press on a map cell, where the map camera shows it. The lines over the map take a press on what
    // they draw: as a person would, it waits until no line's words lie on the cell.
    void TapCell(int x, int y) {
        const engine::Vector3 map{static_cast<float>(x * 48 + 20), -static_cast<float>(y * 32 + 10), 0};
        const engine::Vector3 at =
            engine::Camera::main()->WorldToScreenPoint(GameGlobals::WorldRoot->transform()->TransformPoint(map));
        EXPECT_TRUE(RunUntil([&] { return !OverTheLines({at.x, at.y}); })) << "the lines stay over the cell " << x << "," << y;
        PressAt({at.x, at.y});
    }
    bool OverTheLines(engine::Vector2 at) {
        auto hud = scene.manager->HudPopupsObject ? scene.manager->HudPopupsObject->GetComponent<HudPopupController>() : nullptr;
        if (!hud) return false;
        for (auto& line : hud->MessageLines)
            if (line && line->activeInHierarchy())
                for (auto& w : line->GetComponentsInChildren<UIWidget>(false)) {
                    if (!w || w->gameObject() == line.get()) continue;
                    const Rect r = OnScreen(*w);
                    if (r.left <= at.x && at.x <= r.right && r.bottom <= at.y && at.y <= r.top) return true;
                }
        return false;
    }

    // The newest message line when it shows the words and stands stacked (a new line first draws at
    // the line area's start and is stacked once its rows are laid out); null otherwise.
    engine::GameObject* NewestLine(HudPopupController& hud, const std::string& words) {
        if (hud.MessageLines.empty() || !hud.MessageLines.back()) return nullptr;
        engine::GameObject* line = hud.MessageLines.back().get();
        if (!line->activeInHierarchy() || line->transform()->localPosition().y == HudPopupController::NewLineY) return nullptr;
        for (auto& [text, at] : TextsUnder(*line))
            if (text.find(words) != std::string::npos) return line;
        return nullptr;
    }
    // Where a widget draws on the screen, in pixels.
    struct Rect {
        float left, bottom, right, top;
        bool Meets(const Rect& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
        bool Holds(const Rect& o) const { return left <= o.left && o.right <= right && bottom <= o.bottom && o.top <= top; }
    };
    Rect OnScreen(const engine::BoxCollider& box) {
        const engine::Vector3 c = box.center(), size = box.size();
        const engine::Vector3 a = UiCamera()->WorldToScreenPoint(box.transform()->TransformPoint({c.x - size.x / 2, c.y - size.y / 2, 0}));
        const engine::Vector3 b = UiCamera()->WorldToScreenPoint(box.transform()->TransformPoint({c.x + size.x / 2, c.y + size.y / 2, 0}));
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    Rect OnScreen(const UIWidget& w) {
        engine::Vector2 min, max;
        w.LocalCorners(min, max);
        const engine::Vector3 a = UiCamera()->WorldToScreenPoint(w.transform()->TransformPoint({min.x, min.y, 0}));
        const engine::Vector3 b = UiCamera()->WorldToScreenPoint(w.transform()->TransformPoint({max.x, max.y, 0}));
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
    // The buttons of the screen's upper half (narrower than 400), those of the notices under `toasts`
    // and of the map under `world` left out; each named `prefix` and its object's name.
    std::vector<std::pair<std::string, Rect>> UpperButtons(const engine::Transform* toasts, const engine::Transform* world,
                                                           const std::string& prefix) {
        std::vector<std::pair<std::string, Rect>> out;
        for (auto& box : engine::GameObject::FindObjectsOfType<engine::BoxCollider>()) {
            if (!box || !box->enabled() || !box->gameObject()->activeInHierarchy() || Under(box->transform(), toasts) ||
                Under(box->transform(), world))
                continue;
            const Rect r = OnScreen(*box);
            if (r.top > 240 && r.right - r.left < 400) out.emplace_back(prefix + box->gameObject()->name(), r);
        }
        return out;
    }
    // The drawn widgets under an object, by name, where they stand on the screen (slivers left out).
    std::vector<std::pair<std::string, Rect>> DrawnBoxes(const engine::GameObject& object) {
        std::vector<std::pair<std::string, Rect>> out;
        for (auto& w : object.GetComponentsInChildren<UIWidget>(false))
            if (w && w->alpha() > 0) {
                const Rect r = OnScreen(*w);
                if (r.right - r.left > 1 && r.top - r.bottom > 1) out.emplace_back(w->gameObject()->name(), r);
            }
        return out;
    }
    // Where the backdrop's bands behind the message lines draw, one a row of the lines.
    std::vector<Rect> Bands(const HudPopupController& hud) {
        std::vector<Rect> out;
        if (hud.LineBackdrop && hud.LineBackdrop->gameObject()->activeInHierarchy()) out.push_back(OnScreen(*hud.LineBackdrop));
        for (const auto& band : hud.RowBackdrops)
            if (band && band->gameObject()->activeInHierarchy()) out.push_back(OnScreen(*band));
        return out;
    }
    // The drawn texts under an object.
    std::vector<std::pair<std::string, Rect>> TextsUnder(const engine::GameObject& object) {
        std::vector<std::pair<std::string, Rect>> out;
        for (auto& label : object.GetComponentsInChildren<UILabel>(false))
            if (label && !label->text().empty() && label->alpha() > 0) out.emplace_back(label->text(), OnScreen(*label));
        return out;
    }
};

TEST_F(HudOnScreenTest, TheFunctionBarTheStatusIconsAndTheNpcsLinks) {
    // The parts the interface manager reads are there from the start.
    EXPECT_TRUE(scene.manager->EventTextPanel && scene.manager->EventTextLabel) << "the event text";
    EXPECT_TRUE(scene.manager->Spinner1 && scene.manager->Spinner2) << "the spinners";
    EXPECT_TRUE(scene.manager->NoticeBarHolder && scene.manager->NoticeAreaObject) << "the notice bar's places";
    EXPECT_TRUE(scene.manager->SecondaryHud) << "the secondary display";
    EXPECT_TRUE(scene.manager->MapMusic) << "the map's music";
    EXPECT_TRUE(scene.manager->MainCamera->GetComponent<ConeBlurEffect>()) << "the map camera's blur";
    EXPECT_FALSE(engine::GameObject::FindObjectsOfType<DisplayOffsets>().empty()) << "the display offsets";
    Step();
    EXPECT_GT(DisplayOffsets::TextReplacements.size(), 0u) << "their texts";

    ASSERT_NO_FATAL_FAILURE(EnterTheMap()) << "the map is entered";
    Frames(20);
    // The function bar was rebuilt: the later functions locked, the guide's pointer made.
    auto* overlay = dynamic_cast<HudOverlayPanel*>(scene.manager->OverlayPanel.get());
    ASSERT_NE(overlay, nullptr) << "the function bar";
    EXPECT_TRUE(overlay->Pointer) << "the pointer guide";
    bool skillLocked = false;
    for (const auto& button : overlay->Buttons)
        if (button && button->gameObject()->name() == "SkillButtonNo1") skillLocked = button->Locked();
    EXPECT_TRUE(skillLocked) << "the skill button waits for the server";
    Screenshot("hud_1_entered");

    // The server puts a status on the hero: the status bar's button shows.
    auto bars = engine::GameObject::FindObjectsOfType<StatusIconBar>();
    ASSERT_EQ(bars.size(), 1u) << "the status icon bar";
    ASSERT_TRUE(bars[0]->BarButton);
    EXPECT_FALSE(bars[0]->BarButton->activeSelf());
    ASSERT_TRUE(game.Push(testsupport::social::Notification(0x3F42, {WorldState::Hero->Id, int32_t{3}, int32_t{60}, int32_t{0}})));
    ASSERT_TRUE(RunUntil([&] { return bars[0]->BarButton->activeInHierarchy(); })) << "the status bar shows";
    EXPECT_EQ(bars[0]->ActiveIcons.size(), 1u);
    Tap(*bars[0]->BarButton);
    Frames(5);
    EXPECT_TRUE(bars[0]->ListPanel->activeSelf()) << "its list opens on a press";
    // A press on the effect's icon: its tip says what the effect does, not a stand-in.
    ASSERT_EQ(bars[0]->ActiveIcons.size(), 1u);
    Tap(*bars[0]->ActiveIcons[0]->gameObject());
    Frames(5);
    ASSERT_TRUE(bars[0]->DetailLabel && bars[0]->DetailPanel && bars[0]->DetailPanel->activeInHierarchy()) << "the effect's tip";
    EXPECT_EQ(bars[0]->DetailLabel->text().rfind("Defence raised", 0), 0u) << bars[0]->DetailLabel->text();
    Screenshot("hud_2_status");

    // A press on the Elder: the dialogue opens with its link drawn in its colour and clickable.
    Tap(*bars[0]->BarButton);  // the status list closes again
    Frames(5);
    TapCell(12, 5);
    ASSERT_TRUE(GameRequest(0x3400)) << "the talk request";
    ASSERT_TRUE(RunUntil([&] { return scene.manager->NpcDialogObject && scene.manager->NpcDialogObject->activeSelf(); }))
        << "the NPC dialogue";
    auto dialog = scene.manager->NpcDialogObject->GetComponent<NpcDialogWindow>();
    ASSERT_TRUE(dialog && dialog->TextRuns);
    engine::GameObject* link = nullptr;
    RunUntil([&] {
        for (auto& holder : dialog->TextRuns->GetComponentsInChildren<HtmlLinkText>())
            if (holder && holder->Link.find("reward") != std::string::npos) {
                auto shown = holder->gameObject()->GetComponent<UILabel>();
                if (shown && shown->text() == "old halls") link = holder->gameObject();
            }
        return link != nullptr;
    });
    ASSERT_NE(link, nullptr) << "the link is a part of its own";
    auto label = link->GetComponent<UILabel>();
    ASSERT_TRUE(label);
    const engine::Color c = label->color();
    EXPECT_FALSE(c.r == c.g && c.g == c.b) << "the link has a colour of its own";
    Frames(5);
    Screenshot("hud_3_npc_dialogue");
    // The name in the corner reads whole, clear of the close button and inside the window's back.
    ASSERT_TRUE(dialog->NameLabel && !dialog->NameLabel->text().empty()) << "the name in the corner";
    auto closeFace = scene.manager->NpcDialogObject->transform()->Find("Content/Close/Face");
    auto back = scene.manager->NpcDialogObject->transform()->Find("Content/Back");
    ASSERT_TRUE(closeFace && back);
    const Rect name = OnScreen(*dialog->NameLabel);
    const Rect button = OnScreen(*closeFace->gameObject()->GetComponent<UIWidget>());
    EXPECT_FALSE(name.Meets(button)) << "the name " << name.left << ".." << name.right << " runs under the close button at "
                                     << button.left << ".." << button.right;
    EXPECT_TRUE(OnScreen(*back->gameObject()->GetComponent<UIWidget>()).Holds(name)) << "the name off the window";
    Tap(*link);
    Frames(3);
    EXPECT_EQ(dialog->LastLink.find("reward") != std::string::npos, true) << "the press followed the link";
}


// The lines of chat and announcements over the map sit on a backdrop of their own, and no toast (the
// notices of gains, the announcements' marquee at the bottom edge) lies over them.
TEST_F(HudOnScreenTest, TheMessageLinesReadOnABackdropClearOfTheToasts) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    auto hud = scene.manager->HudPopupsObject->GetComponent<HudPopupController>();
    ASSERT_TRUE(hud);
    // One announcement more just after the demo world's: two marquees at once, the older pushed up.
    ASSERT_TRUE(RunUntil([&] { return !engine::GameObject::FindObjectsOfType<ToastLabel>().empty(); })) << "the demo world's marquee";
    ASSERT_TRUE(game.Push(testsupport::social::Notice3F21(11, 0, "The well is mended")));
    // And a gain, as the demo world's (whose notice may have come and gone before its marquee).
    ASSERT_TRUE(game.Push(testsupport::social::Notification(
        0x3F10, {int32_t{1250}, int32_t{30}, int32_t{0}, int32_t{0}, int32_t{0}, int32_t{0}, int32_t{250}, int32_t{0}, int32_t{0},
                 int32_t{0}, int32_t{0}, int32_t{0}})));
    bool sawToastWithLines = false, sawNotice = false, sawMarquee = false;
    std::string overlap, bare;
    // Fourteen seconds at least, and until both kinds came while lines showed.
    for (int frame = 0; (frame < 420 || !(sawNotice && sawMarquee && sawToastWithLines)) && frame < 1800 && overlap.empty() && bare.empty();
         ++frame) {
        Frames(1);
        std::vector<std::pair<std::string, Rect>> lines;
        for (auto& line : hud->MessageLines)
            if (line && line->activeInHierarchy())
                for (auto& text : TextsUnder(*line)) lines.push_back(text);
        if (lines.empty()) continue;
        std::vector<std::pair<std::string, Rect>> toasts;
        for (auto& toast : engine::GameObject::FindObjectsOfType<NoticeToast>())
            if (toast && toast->gameObject()->activeInHierarchy())
                for (auto& text : TextsUnder(*toast->gameObject())) toasts.push_back(text), sawNotice = true;
        for (auto& toast : engine::GameObject::FindObjectsOfType<ToastLabel>())
            if (toast && toast->gameObject()->activeInHierarchy())
                for (auto& text : TextsUnder(*toast->gameObject())) toasts.push_back(text), sawMarquee = true;
        if (!toasts.empty() && !sawToastWithLines && frame > 60) {
            sawToastWithLines = true;
            Screenshot("hud_4_lines_and_toasts");
        }
        for (auto& [text, at] : lines)
            for (auto& [toast, where] : toasts)
                if (at.Meets(where)) overlap = "the line \"" + text + "\" under the toast \"" + toast + "\"";
        // Every text of the lines lies on a band of the backdrop once they are laid out.
        if (frame % 30 == 29) {
            const std::vector<Rect> bands = Bands(*hud);
            if (bands.empty()) {
                bare = "no backdrop";
                continue;
            }
            for (auto& [text, at] : lines)
                if (std::none_of(bands.begin(), bands.end(), [&](const Rect& band) { return band.Holds(at); }))
                    bare = "\"" + text + "\" off the backdrop";
        }
    }
    EXPECT_EQ(overlap, "");
    EXPECT_EQ(bare, "");
    EXPECT_TRUE(sawToastWithLines) << "toasts came while the lines showed";
    EXPECT_TRUE(sawNotice && sawMarquee) << "both kinds of toast came";
}

// The lines over the map stand clear of the direction stick and the shortcut wheel's slots, folded and
// unfolded: no word of theirs lies on the stick or a slot, and each reads whole on its backdrop, in sight.
// The toasts of the bottom edge (an announcement's marquee) stand clear of the hero's bars, their values
// and the experience strip, of the unfolded bar's captions, and of the lines.
TEST_F(HudOnScreenTest, TheLinesAndTheToastsStandClearOfTheControlsAndTheBarsFoldedAndUnfolded) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    MainUiManager& m = *scene.manager;
    auto hud = m.HudPopupsObject->GetComponent<HudPopupController>();
    auto sticks = engine::GameObject::FindObjectsOfType<DirectionStick>();
    auto bars = engine::GameObject::FindObjectsOfType<PlayerBarPanel>();
    auto* overlay = dynamic_cast<HudOverlayPanel*>(m.OverlayPanel.get());
    ASSERT_TRUE(hud && sticks.size() == 1u && sticks[0]->Base && bars.size() == 1u && overlay);
    auto expand = overlay->transform()->Find("Expand");
    ASSERT_TRUE(expand);
    auto controls = [&] {
        std::vector<std::pair<std::string, Rect>> out;
        for (auto& [name, at] : DrawnBoxes(*sticks[0]->Base)) out.emplace_back("the stick's " + name, at);
        for (auto& slot : engine::GameObject::FindObjectsOfType<ShortcutSlot>())
            if (slot && slot->gameObject()->activeInHierarchy())
                for (auto& [name, at] : DrawnBoxes(*slot->gameObject())) out.emplace_back("the slot " + slot->gameObject()->name() + "/" + name, at);
        return out;
    };
    auto lineWords = [&] {
        std::vector<std::pair<std::string, Rect>> out;
        for (auto& line : hud->MessageLines)
            if (line && line->activeInHierarchy())
                for (auto& text : TextsUnder(*line)) out.push_back(text);
        return out;
    };
    auto linesShow = [&](const std::string& words) {
        for (auto& [text, at] : lineWords())
            if (text.find(words) != std::string::npos) return true;
        return false;
    };
    // The marquee toasts alive, once each stands where it rests for the bar's state (in rows, its foot
    // there).
    auto settledToasts = [&]() -> std::optional<std::vector<engine::GameObject*>> {
        std::vector<engine::GameObject*> out;
        const float rest = HudOverlayPanel::BarState == 1 ? ToastLabel::UnfoldedRise : ToastLabel::FoldedRise;
        for (auto& toast : engine::GameObject::FindObjectsOfType<ToastLabel>()) {
            if (!toast || !toast->gameObject()->activeInHierarchy()) continue;
            if (!toast->Content || toast->RiseNow() != rest) return std::nullopt;
            out.push_back(toast->gameObject());
        }
        return out;
    };
    const Rect screen{0, 0, 800, 480};
    // The demo world's lines first: coming after Aldo's, they would take the room before his shows.
    ASSERT_TRUE(RunUntil([&] { return NewestLine(*hud, "meadow fair opens") != nullptr; })) << "the demo world's lines";
    for (const int state : {0, 1}) {
        SCOPED_TRACE(state == 0 ? "the bar folded" : "the bar unfolded");
        if (HudOverlayPanel::BarState != state) Tap(*expand->gameObject());
        ASSERT_TRUE(RunUntil([&] { return HudOverlayPanel::BarState == state; })) << "the bar's state";
        Frames(40);
        // Aldo's long line, the newest, with his name's link and a place's.
        ASSERT_TRUE(game.Push(testsupport::social::Notification(
            0x3F35, {int32_t{0}, std::string("Aldo"),
                     "the wolves are near the old well, all come quick and bring a torch " + chat_markup::PositionLink("meadow", 12, 10)})));
        ASSERT_TRUE(RunUntil([&] { return hud->LinePanel && hud->LinePanel->alpha() >= 1 && linesShow("bring a torch"); }))
            << "Aldo's line";
        // Every frame of two seconds, lines coming meanwhile; whole and on the backdrop once stacked again.
        std::string found;
        for (int frame = 0; frame < 60 && found.empty(); ++frame) {
            Frames(1);
            const auto words = lineWords();
            for (auto& [text, at] : words)
                for (auto& [control, where] : controls())
                    if (at.Meets(where)) found += "\"" + text + "\" over " + control + "; ";
            if (frame % 10 != 9) continue;
            const std::vector<Rect> bands = Bands(*hud);
            for (auto& [text, at] : words) {
                if (!screen.Holds(at)) found += "\"" + text + "\" off the screen; ";
                if (std::none_of(bands.begin(), bands.end(), [&](const Rect& band) { return band.Holds(at); }))
                    found += "\"" + text + "\" off the backdrop; ";
            }
        }
        Screenshot(state == 0 ? "hud_6_lines_clear_of_the_stick" : "hud_6_lines_clear_of_the_stick_unfolded");
        EXPECT_EQ(found, "");

        // An announcement: its marquee toast comes at the bottom edge, over the one before it.
        ASSERT_TRUE(game.Push(testsupport::social::Notice3F21(11, 0, "The well is mended")));
        std::vector<engine::GameObject*> toasts;
        ASSERT_TRUE(RunUntil([&] {
            const auto settled = settledToasts();
            if (!settled) return false;
            for (engine::GameObject* toast : *settled)
                for (auto& [text, at] : TextsUnder(*toast))
                    if (text == "The well is mended") {
                        toasts = *settled;
                        return true;
                    }
            return false;
        })) << "the marquee toast";
        Frames(2);
        Screenshot(state == 0 ? "hud_6b_toasts_over_the_bars" : "hud_6b_toasts_over_the_unfolded_bars");
        std::vector<std::pair<std::string, Rect>> others;
        for (auto& [name, at] : DrawnBoxes(*bars[0]->gameObject())) others.emplace_back("the bars' " + name, at);
        for (auto& [text, at] : TextsUnder(*overlay->gameObject())) others.emplace_back("the caption \"" + text + "\"", at);
        for (auto& [text, at] : lineWords()) others.emplace_back("the line \"" + text + "\"", at);
        std::string under;
        for (engine::GameObject* toast : toasts)
            for (auto& [name, at] : DrawnBoxes(*toast))
                for (auto& [other, where] : others)
                    if (at.Meets(where)) under += "the toast's " + name + " over " + other + "; ";
        EXPECT_EQ(under, "");
    }
}

// While a window stands over the map, the toasts do not lie over its middle: the newest stands alone at
// the bottom edge, in sight (a window's own notices come as toasts), and the older ones wait hidden.
TEST_F(HudOnScreenTest, OverAWindowTheNewestToastStandsAloneAtTheBottomEdge) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    MainUiManager& m = *scene.manager;
    // The exchange window, from the top row's button.
    std::optional<Rect> button;
    ASSERT_TRUE(RunUntil([&] {
        for (auto& label : engine::GameObject::FindObjectsOfType<UILabel>())
            if (label && label->gameObject()->activeInHierarchy() && label->text() == "Exchange") button = OnScreen(*label);
        return button.has_value();
    })) << "the Exchange button";
    PressAt({(button->left + button->right) / 2, (button->bottom + button->top) / 2});
    ASSERT_TRUE(RunUntil([&] { return m.CurrentWindowId != 0 && m.WindowExists(m.CurrentWindowId); })) << "the exchange window";
    // Two toasts of the window's own, as its controls post them, the older pushed up.
    pops::PostLocalEvent(0x1308, Value::Text("The well is mended"));
    Frames(2);
    pops::PostLocalEvent(0x1308, Value::Text("The gate is shut"));
    auto toastTexts = [&] {
        std::vector<std::pair<std::string, Rect>> out;
        for (auto& toast : engine::GameObject::FindObjectsOfType<ToastLabel>())
            if (toast && toast->gameObject()->activeInHierarchy())
                for (auto& w : toast->gameObject()->GetComponentsInChildren<UIWidget>(false))
                    if (w && w->alpha() > 0) {
                        auto label = w->gameObject()->GetComponent<UILabel>();
                        out.emplace_back(label ? label->text() : w->gameObject()->name(), OnScreen(*w));
                    }
        return out;
    };
    ASSERT_TRUE(RunUntil([&] {
        for (auto& [text, at] : toastTexts())
            if (text == "The gate is shut") return true;
        return false;
    })) << "the newest toast";
    ASSERT_TRUE(m.CurrentWindowId != 0 && m.WindowExists(m.CurrentWindowId)) << "the window stays";
    // Every frame of a second, while the older toasts are alive.
    std::string found;
    for (int frame = 0; frame < 30 && found.empty(); ++frame) {
        for (auto& [text, at] : toastTexts()) {
            if (text == "The well is mended") found += "the older toast shows; ";
            if (at.top > 48) found += "the toast's " + text + " reaches " + std::to_string(480 - at.top) + " px from the top; ";
        }
        if (frame == 0) Screenshot("hud_11_toast_over_a_window");
        Frames(1);
    }
    EXPECT_EQ(found, "");
}

// The Elder has a task for the hero: a gold mark stands over his name plate on the map.
TEST_F(HudOnScreenTest, TheElderShowsHisTaskToTakeOverHisName) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    if (!capture || !capture->Ready()) GTEST_SKIP() << "no OpenGL ES 3 context";
    ActorObject* elder = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        for (auto& actor : engine::GameObject::FindObjectsOfType<ActorObject>())
            if (actor && actor->NameLabel && actor->NameLabel->text() == "Elder") elder = actor.get();
        return elder && elder->Parts[0] && elder->Parts[0]->gameObject()->activeInHierarchy();
    })) << "the Elder's mark";
    const tk2dSpriteDefinition* mark = elder->Parts[0]->CurrentSprite();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->name, "task_offered");
    Frames(2);
    Screenshot("hud_7_task_mark");
    // The middle of the mark's bar, 16 map pixels above its foot, on the screen (rows from the bottom).
    const engine::Vector3 at = engine::Camera::main()->WorldToScreenPoint(elder->transform()->TransformPoint({24, 116, 0}));
    const std::vector<render::Color32> pixels = capture->Read();
    ASSERT_EQ(pixels.size(), 800u * 480u);
    int gold = 0;
    for (int y = static_cast<int>(at.y) - 3; y <= static_cast<int>(at.y) + 3; ++y)
        for (int x = static_cast<int>(at.x) - 1; x <= static_cast<int>(at.x) + 1; ++x) {
            if (x < 0 || y < 0 || x >= 800 || y >= 480) continue;
            const render::Color32 c = pixels[static_cast<size_t>(y) * 800u + static_cast<size_t>(x)];
            if (c.r > 200 && c.g > 150 && c.b < 120) ++gold;
        }
    EXPECT_GT(gold, 10) << "the mark drawn at " << at.x << "," << at.y;
}

// The direction stick reads as a stick, not as an empty panel with a button on it: its pad and its knob
// are round, the corners of their squares showing the map through.
TEST_F(HudOnScreenTest, TheDirectionStickIsARoundPadWithARoundKnob) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    auto sticks = engine::GameObject::FindObjectsOfType<DirectionStick>();
    ASSERT_EQ(sticks.size(), 1u);
    ASSERT_TRUE(sticks[0]->Base && sticks[0]->Knob);
    // The art the client draws with, with its pixels.
    UIImage pixels;
    auto art = ui::demo::BuildPlaceholderAtlas(nullptr, &pixels);
    ASSERT_TRUE(art);
    for (engine::GameObject* part : {sticks[0]->Base.get(), sticks[0]->Knob->gameObject()}) {
        SCOPED_TRACE(part->name());
        auto sprite = part->GetComponent<UISprite>();
        ASSERT_TRUE(sprite);
        const UIAtlas::Sprite* entry = art->GetSprite(sprite->spriteName());
        ASSERT_NE(entry, nullptr) << sprite->spriteName();
        // The atlas lists sprites from the top; the pixels run from the bottom row.
        auto alphaAt = [&](float fx, float fy) {
            const int x = entry->x + static_cast<int>(fx * static_cast<float>(entry->width));
            const int y = entry->y + static_cast<int>(fy * static_cast<float>(entry->height));
            return pixels.at(x, pixels.height - 1 - y).a;
        };
        EXPECT_GT(alphaAt(0.5f, 0.5f), 25) << "the middle is drawn";
        for (auto [fx, fy] : {std::pair{0.12f, 0.12f}, {0.88f, 0.12f}, {0.12f, 0.88f}, {0.88f, 0.88f}})
            EXPECT_LT(alphaAt(fx, fy), 13) << "a corner of the square at " << fx << "," << fy;
    }
    Screenshot("hud_5_stick");
}

// The demo world's lines with an emoticon, as its server sends them: Aldo's with a place link, Brina's
// ending in her emoticon, whose words fill a row.
const std::string AldosEmoticonLine =
    "Meet me by the well <a href=\"pos:event_walk_meadow_12_10\"><font color=\"#40e0ff\">[meadow 12,10]</font></a> <img src=\"#emo_3\" />";
const std::string BrinasEmoticonLine = "Anyone for the fair tonight? <img src=\"#emo_7\" />";

// An emoticon in a line over the map stands in its row, just after the words before it (its middle at
// the height of theirs, no wider a gap than two spaces), and no other line's words lie on it. Each line
// is judged while it is the newest, once it is stacked: the demo world's own lines come two at once,
// and the older of them soon waits in the history, so the test's server sends the same lines one by one
// after them.
TEST_F(HudOnScreenTest, AnEmoticonStandsInItsLineAfterItsWords) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    auto hud = scene.manager->HudPopupsObject->GetComponent<HudPopupController>();
    ASSERT_TRUE(hud);
    ASSERT_TRUE(RunUntil([&] { return NewestLine(*hud, "meadow fair opens") != nullptr; })) << "the demo world's lines";
    struct Case {
        const char* who;
        testsupport::Bytes message;
        const char* words;
    };
    const Case cases[] = {
        {"Aldo", testsupport::social::Notification(0x3152, {uint32_t{2}, std::string("Aldo"), AldosEmoticonLine}), "Meet me by"},
        {"Brina", testsupport::social::Notification(0x3F34, {std::string("Brina"), BrinasEmoticonLine}), "Anyone for"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        ASSERT_TRUE(game.Push(c.message));
        engine::GameObject* line = nullptr;
        ASSERT_TRUE(RunUntil([&] { return hud->LinePanel && hud->LinePanel->alpha() >= 1 && (line = NewestLine(*hud, c.words)); }))
            << "the line, stacked";
        Frames(2);
        ASSERT_EQ(NewestLine(*hud, c.words), line) << "no other line came meanwhile";
        Screenshot(std::string("hud_9_emoticon_") + c.who);
        const auto texts = TextsUnder(*line);
        std::vector<std::string> seen, apart;
        for (auto& sprite : line->GetComponentsInChildren<UISprite>(false)) {
            if (!sprite || sprite->spriteName().rfind("emo_", 0) != 0) continue;
            const Rect face = OnScreen(*sprite);
            const float middle = (face.bottom + face.top) / 2;
            // The words of its row: the nearest text on its left whose height holds its middle.
            const std::pair<std::string, Rect>* before = nullptr;
            for (auto& text : texts)
                if (text.second.bottom <= middle && middle <= text.second.top && text.second.right <= face.left + 1 &&
                    (!before || text.second.right > before->second.right))
                    before = &text;
            seen.push_back(sprite->spriteName());
            // No other line's words lie on it.
            for (auto& other : hud->MessageLines)
                if (other && other.get() != line && other->activeInHierarchy())
                    for (auto& [text, at] : TextsUnder(*other))
                        if (at.Meets(face)) apart.push_back(sprite->spriteName() + " under \"" + text + "\" of another line");
            if (!before) {
                apart.push_back(sprite->spriteName() + " has no words beside it");
                continue;
            }
            const float gap = face.left - before->second.right;
            const float off = middle - (before->second.bottom + before->second.top) / 2;
            if (gap > 16 || std::abs(off) > 6)
                apart.push_back(sprite->spriteName() + " " + std::to_string(gap) + " px after \"" + before->first + "\", " +
                                std::to_string(off) + " px off its middle");
        }
        EXPECT_EQ(seen.size(), 1u) << "its emoticon shows";
        EXPECT_TRUE(apart.empty()) << ::testing::PrintToString(apart);
    }
}

// A place link reads whole: where Aldo's line runs out of its row, "[meadow 12,10]" moves to the next row
// as one piece rather than leaving "[meadow" at the end of one row and "12,10]" at the start of the next.
// The line is read while it is the newest, stacked (see above).
TEST_F(HudOnScreenTest, APlaceLinkReadsWholeOnOneRow) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    auto hud = scene.manager->HudPopupsObject->GetComponent<HudPopupController>();
    ASSERT_TRUE(hud);
    ASSERT_TRUE(RunUntil([&] { return NewestLine(*hud, "meadow fair opens") != nullptr; })) << "the demo world's lines";
    ASSERT_TRUE(game.Push(testsupport::social::Notification(0x3152, {uint32_t{2}, std::string("Aldo"), AldosEmoticonLine})));
    engine::GameObject* line = nullptr;
    ASSERT_TRUE(RunUntil([&] { return hud->LinePanel && hud->LinePanel->alpha() >= 1 && (line = NewestLine(*hud, "Meet me by")); }))
        << "Aldo's line with the place, stacked";
    std::vector<std::string> pieces;
    for (auto& [text, at] : TextsUnder(*line))
        if (text.find("meadow") != std::string::npos || text.find("12,10") != std::string::npos) pieces.push_back(text);
    Screenshot("hud_10_place_link");
    EXPECT_EQ(pieces, std::vector<std::string>{"[meadow 12,10]"});
}

// A line another player says on the map channel reads that channel's tag and the speaker's name before
// the words ("[Map]: Aldo: Meet me by ..."), not the system's tag.
TEST_F(HudOnScreenTest, AMapLineSaysItsChannelAndItsSpeaker) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    auto hud = scene.manager->HudPopupsObject->GetComponent<HudPopupController>();
    ASSERT_TRUE(hud);
    ASSERT_TRUE(RunUntil([&] { return NewestLine(*hud, "meadow fair opens") != nullptr; })) << "the demo world's lines";
    ASSERT_TRUE(game.Push(testsupport::social::Notification(0x3152, {uint32_t{2}, std::string("Aldo"), std::string("Meet me by the well")})));
    engine::GameObject* line = nullptr;
    ASSERT_TRUE(RunUntil([&] { return hud->LinePanel && hud->LinePanel->alpha() >= 1 && (line = NewestLine(*hud, "Meet me by")); }))
        << "Aldo's line, stacked";
    std::string read;
    for (auto& [text, at] : TextsUnder(*line)) read += text;
    Screenshot("hud_10b_map_line");
    EXPECT_EQ(read.rfind("[Map]", 0), 0u) << read;
    EXPECT_NE(read.find("Aldo"), std::string::npos) << read;
    EXPECT_EQ(read.find("[System]"), std::string::npos) << read;
}

// The automatic fighting countdown (the demo world's, 15 s after the entry) reads its count from its first
// frame and lies clear of the hero's bars, the stick and the skill slots, with the function bar folded and
// unfolded (the bars rise with it).
TEST_F(HudOnScreenTest, TheCountdownBannerLiesClearOfTheBarsFoldedAndUnfolded) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    ASSERT_TRUE(game.Release(std::to_string(BannerDelayMs) + " ms")) << "the countdown banner, held";
    MainUiManager& m = *scene.manager;
    auto banner = [&]() -> engine::GameObject* {
        return m.WindowExists(window_ids::ScrollingBanner) ? m.WindowObject(window_ids::ScrollingBanner).get() : nullptr;
    };
    // From the first frame it shows, the banner reads the count (the demo world gives 45 seconds).
    ASSERT_TRUE(RunUntil([&] { return banner() != nullptr; })) << "the countdown";
    std::vector<std::string> first;
    for (auto& [text, at] : TextsUnder(*banner())) first.push_back(text);
    EXPECT_TRUE(std::find(first.begin(), first.end(), "00:45") != first.end()) << ::testing::PrintToString(first);
    ASSERT_TRUE(RunUntil([&] {
        auto* b = banner();
        if (!b) return false;
        for (auto& [text, at] : TextsUnder(*b))
            if (text.find("ends soon") != std::string::npos) return true;
        return false;
    })) << "the countdown with its message";
    auto bars = engine::GameObject::FindObjectsOfType<PlayerBarPanel>();
    auto sticks = engine::GameObject::FindObjectsOfType<DirectionStick>();
    auto slots = engine::GameObject::FindObjectsOfType<ShortcutSlot>();
    ASSERT_TRUE(bars.size() == 1u && sticks.size() == 1u && sticks[0]->Base && !slots.empty());
    auto crossing = [&] {
        std::vector<std::pair<std::string, Rect>> others;
        for (auto& [name, at] : DrawnBoxes(*bars[0]->gameObject())) others.emplace_back("bars/" + name, at);
        for (auto& [name, at] : DrawnBoxes(*sticks[0]->Base)) others.emplace_back("stick/" + name, at);
        for (auto& slot : slots)
            if (slot && slot->gameObject()->activeInHierarchy())
                for (auto& [name, at] : DrawnBoxes(*slot->gameObject())) others.emplace_back(slot->gameObject()->name() + "/" + name, at);
        std::string found;
        for (auto& [name, at] : DrawnBoxes(*banner()))
            for (auto& [other, where] : others)
                if (at.Meets(where)) found += "the banner's " + name + " over " + other + "; ";
        return found;
    };
    // Folded, then unfolded (the bars rise with it); the guide may have unfolded it already.
    auto* overlay = dynamic_cast<HudOverlayPanel*>(m.OverlayPanel.get());
    ASSERT_NE(overlay, nullptr);
    auto expand = overlay->transform()->Find("Expand");
    ASSERT_TRUE(expand);
    for (const int state : {0, 1}) {
        SCOPED_TRACE(state == 0 ? "the bar folded" : "the bar unfolded");
        if (HudOverlayPanel::BarState != state) Tap(*expand->gameObject());
        ASSERT_TRUE(RunUntil([&] { return HudOverlayPanel::BarState == state; })) << "the bar's state";
        Frames(40);
        ASSERT_TRUE(banner()) << "the countdown still counts";
        Screenshot(state == 0 ? "hud_8_countdown_folded" : "hud_8_countdown_unfolded");
        EXPECT_EQ(crossing(), "");
    }
}

// The task panel's tab says what a press on it does: it carries an arrow towards the side the panel
// folds to; once folded the tab stays on the screen with its arrow pointing back, and a press on it
// unfolds the panel again.
TEST_F(HudOnScreenTest, TheTaskPanelsTabShowsWhichWayItFolds) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    auto tasks = engine::GameObject::FindObjectsOfType<TaskManager>();
    ASSERT_EQ(tasks.size(), 1u);
    ASSERT_TRUE(tasks[0]->arrow && tasks[0]->panel);
    UIImage pixels;
    auto art = ui::demo::BuildPlaceholderAtlas(nullptr, &pixels);
    ASSERT_TRUE(art);
    // A mark drawn on the tab whose art is heavier on its right, the broad end of an arrow pointing left.
    UISprite* mark = nullptr;
    for (auto& sprite : tasks[0]->arrow->GetComponentsInChildren<UISprite>(false)) {
        const UIAtlas::Sprite* entry = art->GetSprite(sprite->spriteName());
        if (!entry) continue;
        long left = 0, right = 0;
        for (int y = 0; y < entry->height; ++y)
            for (int x = 0; x < entry->width; ++x)
                (x < entry->width / 2 ? left : right) += pixels.at(entry->x + x, pixels.height - 1 - entry->y - y).a;
        if (right > 2 * left) mark = sprite.get();
    }
    ASSERT_NE(mark, nullptr) << "an arrow on the tab";
    auto pointsLeft = [&] {
        const engine::Vector3 a = UiCamera()->WorldToScreenPoint(mark->transform()->TransformPoint({-0.5f, 0, 0}));
        const engine::Vector3 b = UiCamera()->WorldToScreenPoint(mark->transform()->TransformPoint({0.5f, 0, 0}));
        return a.x < b.x;
    };
    EXPECT_TRUE(pointsLeft()) << "the open panel folds to the left";
    Frames(30);
    Screenshot("hud_6a_task_panel");
    const float before = UiCamera()->WorldToScreenPoint(tasks[0]->panel->transform()->position()).x;
    Tap(*tasks[0]->arrow);
    Frames(40);
    EXPECT_LT(UiCamera()->WorldToScreenPoint(tasks[0]->panel->transform()->position()).x, before - 100) << "the panel folded";
    EXPECT_FALSE(pointsLeft()) << "the folded panel's arrow points back";
    Screenshot("hud_6_task_panel_folded");
    // The tab stays on the screen, so that a press brings the panel back.
    const Rect tab = OnScreen(*mark);
    EXPECT_TRUE((Rect{0, 0, 800, 480}.Holds(tab))) << "the tab at " << tab.left << ".." << tab.right;
    Tap(*tasks[0]->arrow);
    Frames(40);
    EXPECT_NEAR(UiCamera()->WorldToScreenPoint(tasks[0]->panel->transform()->position()).x, before, 1) << "the panel unfolded";
    EXPECT_TRUE(pointsLeft());
}

}  // namespace

// The gain notices stand in a band of their own under the top row: from the frame a notice comes until
// the last has gone, at every frame of their rise and while they are pushed on, no part of a notice lies
// on a button of the top half of the screen (the status list's button among them, shown by a status on
// the hero) nor on a caption there, with the function bar folded and unfolded.
TEST_F(HudOnScreenTest, TheGainNoticesRiseClearOfTheTopButtonsAndCaptionsFoldedAndUnfolded) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    MainUiManager& m = *scene.manager;
    auto hud = m.HudPopupsObject->GetComponent<HudPopupController>();
    auto* overlay = dynamic_cast<HudOverlayPanel*>(m.OverlayPanel.get());
    auto statusBars = engine::GameObject::FindObjectsOfType<StatusIconBar>();
    ASSERT_TRUE(hud && hud->ToastParent && overlay && statusBars.size() == 1u && statusBars[0]->BarButton);
    auto expand = overlay->transform()->Find("Expand");
    ASSERT_TRUE(expand);
    ASSERT_TRUE(game.Push(testsupport::social::Notification(0x3F42, {WorldState::Hero->Id, int32_t{3}, int32_t{600}, int32_t{0}})));
    ASSERT_TRUE(RunUntil([&] { return statusBars[0]->BarButton->activeInHierarchy(); })) << "the status list's button";
    const engine::Transform* toasts = hud->ToastParent->transform();
    const engine::Transform* world = GameGlobals::WorldRoot ? GameGlobals::WorldRoot->transform() : nullptr;
    // The buttons and captions of the upper half of the screen, the notices and the map left out.
    auto others = [&] {
        std::vector<std::pair<std::string, Rect>> out = UpperButtons(toasts, world, "the button ");
        for (auto& label : engine::GameObject::FindObjectsOfType<UILabel>()) {
            if (!label || !label->gameObject()->activeInHierarchy() || label->text().empty() || label->alpha() <= 0 ||
                Under(label->transform(), toasts) || Under(label->transform(), world))
                continue;
            const Rect r = OnScreen(*label);
            if (r.top > 240) out.emplace_back("the caption \"" + label->text() + "\"", r);
        }
        return out;
    };
    auto gain = [&](int32_t gold) {
        return game.Push(testsupport::social::Notification(
            0x3F10, {int32_t{1250}, int32_t{30}, int32_t{0}, int32_t{0}, int32_t{0}, int32_t{0}, gold, int32_t{0}, int32_t{0},
                     int32_t{0}, int32_t{0}, int32_t{0}}));
    };
    auto liveNotices = [&] {
        std::vector<engine::GameObject*> out;
        for (auto& toast : engine::GameObject::FindObjectsOfType<NoticeToast>())
            if (toast && toast->gameObject()->activeInHierarchy()) out.push_back(toast->gameObject());
        return out;
    };
    for (const int state : {0, 1}) {
        SCOPED_TRACE(state == 0 ? "the bar folded" : "the bar unfolded");
        if (HudOverlayPanel::BarState != state) Tap(*expand->gameObject());
        ASSERT_TRUE(RunUntil([&] { return HudOverlayPanel::BarState == state && liveNotices().empty(); })) << "the bar's state";
        Frames(40);
        // Three gains one after the other: each new notice pushes the ones before it on.
        ASSERT_TRUE(gain(250) && gain(300) && gain(350));
        ASSERT_TRUE(RunUntil([&] { return !liveNotices().empty(); })) << "the first notice";
        std::string found;
        bool shot = false;
        int frames = 0, drawnFrames = 0;
        std::vector<std::string> seen;
        for (; frames < 30 * 20 && !liveNotices().empty(); ++frames) {
            const auto around = others();
            size_t drawn = 0;
            for (engine::GameObject* notice : liveNotices()) {
                for (auto& [text, at] : TextsUnder(*notice)) {
                    if (std::find(seen.begin(), seen.end(), text) == seen.end()) seen.push_back(text);
                    if (at.top > 480 || at.bottom < 240) found += "the notice \"" + text + "\" out of the top band; ";
                }
                for (auto& [name, at] : DrawnBoxes(*notice)) {
                    ++drawn;
                    for (auto& [other, where] : around)
                        if (at.Meets(where) && found.size() < 2000) found += "the notice's " + name + " over " + other + "; ";
                }
            }
            drawnFrames += drawn > 0 ? 1 : 0;
            size_t whole = 0;
            for (auto& toast : hud->LiveToasts)
                whole += toast && toast->Label && toast->Label->gameObject()->activeInHierarchy() && toast->Label->alpha() >= 1 ? 1 : 0;
            if (whole >= 2 && !hud->NoticesMoving && !shot) {
                shot = true;
                Screenshot(state == 0 ? "hud_12_gain_notices" : "hud_12_gain_notices_unfolded");
            }
            Frames(1);
        }
        EXPECT_EQ(found, "");
        EXPECT_TRUE(liveNotices().empty()) << "the notices go";
        EXPECT_TRUE(shot) << "two notices stood in the band together";
        EXPECT_GT(drawnFrames, 30 * 4) << "the notices were in sight";
        EXPECT_EQ(seen.size(), 3u) << ::testing::PrintToString(seen);
    }
}

// Lines that come together can each be read: two chat lines the server sends at once, the newer one too
// tall to stand with the older in the lines' room, each stay whole in sight, stacked, for seconds on
// end (the newer waits its turn while the older is read).
TEST_F(HudOnScreenTest, TwoLinesComingTogetherEachStayInSightLongEnoughToRead) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    auto hud = scene.manager->HudPopupsObject->GetComponent<HudPopupController>();
    ASSERT_TRUE(hud);
    ASSERT_TRUE(RunUntil([&] { return NewestLine(*hud, "meadow fair opens") != nullptr; })) << "the demo world's lines";
    // Aldo's runs over two rows; Brina's row holds her emoticon.
    ASSERT_TRUE(game.Push(testsupport::social::Notification(
        0x3F35, {int32_t{0}, std::string("Aldo"), std::string("the wolves are near the old well, all come quick and bring a torch")})));
    ASSERT_TRUE(game.Push(testsupport::social::Notification(0x3F34, {std::string("Brina"), BrinasEmoticonLine})));
    const Rect screen{0, 0, 800, 480};
    struct Seen {
        const char* words;
        int run = 0, longest = 0;
    };
    Seen seen[] = {{"bring a torch"}, {"Anyone for"}};
    // In sight: its line stands stacked in the lines' area, shown, its words whole on the screen.
    auto inSight = [&](const char* words) {
        for (auto& line : hud->MessageLines) {
            if (!line || !line->activeInHierarchy() || line->transform()->localPosition().y == HudPopupController::NewLineY) continue;
            for (auto& [text, at] : TextsUnder(*line))
                if (text.find(words) != std::string::npos) return screen.Holds(at);
        }
        return false;
    };
    bool shot = false;
    for (int frame = 0; frame < 30 * 14; ++frame) {
        Frames(1);
        for (Seen& s : seen) {
            s.run = inSight(s.words) && hud->LinePanel->alpha() > 0.5f ? s.run + 1 : 0;
            s.longest = std::max(s.longest, s.run);
        }
        if (!shot && seen[0].run == 30) {
            shot = true;
            Screenshot("hud_13_the_older_line_read");
        }
    }
    for (const Seen& s : seen) EXPECT_GE(s.longest, 30 * 2) << "\"" << s.words << "\" in sight " << s.longest << " frames on end";
}

// Over the chat window, a toast (a notice of the window's own) lies on none of its buttons and not on
// its input field, at every frame of its life.
TEST_F(HudOnScreenTest, OverTheChatWindowAToastLeavesItsInputAndButtonsFree) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    MainUiManager& m = *scene.manager;
    auto* overlay = dynamic_cast<HudOverlayPanel*>(m.OverlayPanel.get());
    ASSERT_NE(overlay, nullptr);
    auto expand = overlay->transform()->Find("Expand");
    ASSERT_TRUE(expand);
    // The demo world's lines first: the chat shows them, with their links.
    auto hud = m.HudPopupsObject->GetComponent<HudPopupController>();
    ASSERT_TRUE(hud);
    ASSERT_TRUE(RunUntil([&] {
        return std::any_of(hud->HistoryTexts.begin(), hud->HistoryTexts.end(),
                           [](const std::string& text) { return text.find("meadow fair opens") != std::string::npos; });
    })) << "the demo world's lines";
    // The chat window, from the unfolded bar's Chat button.
    if (HudOverlayPanel::BarState != 1) Tap(*expand->gameObject());
    ASSERT_TRUE(RunUntil([&] { return HudOverlayPanel::BarState == 1; })) << "the bar unfolds";
    auto chatButton = overlay->transform()->Find("BarPanel/Bar/TaskButton");
    ASSERT_TRUE(chatButton) << "the Chat button";
    Frames(30);
    Tap(*chatButton->gameObject());
    engine::Ref<engine::GameObject> chat;
    ASSERT_TRUE(RunUntil([&] {
        if (m.CurrentWindowId == 0 || !m.WindowExists(m.CurrentWindowId)) return false;
        chat = m.WindowObject(m.CurrentWindowId);
        for (auto& label : chat->GetComponentsInChildren<UILabel>(false))
            if (label && label->text() == "Send") return true;
        return false;
    })) << "the chat window";
    Frames(20);
    pops::PostLocalEvent(0x1308, Value::Text("The gate is shut"));
    auto toastBoxes = [&] {
        std::vector<std::pair<std::string, Rect>> out;
        for (auto& toast : engine::GameObject::FindObjectsOfType<ToastLabel>())
            if (toast && toast->gameObject()->activeInHierarchy())
                for (auto& [name, at] : DrawnBoxes(*toast->gameObject())) out.emplace_back(name, at);
        return out;
    };
    ASSERT_TRUE(RunUntil([&] { return !toastBoxes().empty(); })) << "the toast";
    std::string found;
    int frames = 0;
    // Four seconds: the toast's three in sight, and whatever toast comes meanwhile.
    for (int frame = 0; frame < 30 * 4; ++frame) {
        frames += toastBoxes().empty() ? 0 : 1;
        ASSERT_TRUE(chat && chat->activeInHierarchy()) << "the chat window stays";
        std::vector<std::pair<std::string, Rect>> controls;
        for (auto& box : chat->GetComponentsInChildren<engine::BoxCollider>(false)) {
            if (!box || !box->enabled()) continue;
            const Rect r = OnScreen(*box);
            // The window's back takes the presses that miss its controls.
            if (r.top - r.bottom < 240) controls.emplace_back(box->gameObject()->name(), r);
        }
        if (frame == 0 && controls.empty()) found += "the chat window has no controls; ";
        for (auto& [name, at] : toastBoxes()) {
            if ((at.bottom < -1 || at.top > 481) && found.size() < 2000) found += "the toast's " + name + " off the screen; ";
            for (auto& [control, where] : controls)
                if (at.Meets(where) && found.size() < 2000) found += "the toast's " + name + " over " + control + "; ";
        }
        if (frame == 15) Screenshot("hud_14_toast_over_the_chat_window");
        Frames(1);
    }
    EXPECT_GT(frames, 30 * 2) << "the toast shows for its while";
    EXPECT_EQ(found, "");
}

// A notice of any length reads whole in its band under the top row: a long one shrinks, and wraps in
// rows, rather than reach over the More button, the status list's button or the top row; its words stay
// on its background and large enough to read.
TEST_F(HudOnScreenTest, ANoticeOfAnyLengthReadsWholeBetweenTheMoreAndTheStatusButtons) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    MainUiManager& m = *scene.manager;
    auto hud = m.HudPopupsObject->GetComponent<HudPopupController>();
    auto statusBars = engine::GameObject::FindObjectsOfType<StatusIconBar>();
    ASSERT_TRUE(hud && hud->ToastParent && statusBars.size() == 1u && statusBars[0]->BarButton);
    ASSERT_TRUE(game.Push(testsupport::social::Notification(0x3F42, {WorldState::Hero->Id, int32_t{3}, int32_t{600}, int32_t{0}})));
    ASSERT_TRUE(RunUntil([&] { return statusBars[0]->BarButton->activeInHierarchy(); })) << "the status list's button";
    const engine::Transform* toasts = hud->ToastParent->transform();
    const engine::Transform* world = GameGlobals::WorldRoot ? GameGlobals::WorldRoot->transform() : nullptr;
    auto buttons = [&] { return UpperButtons(toasts, world, ""); };
    auto liveNotices = [&] {
        std::vector<NoticeToast*> out;
        for (auto& toast : engine::GameObject::FindObjectsOfType<NoticeToast>())
            if (toast && toast->gameObject()->activeInHierarchy()) out.push_back(toast.get());
        return out;
    };
    const char* notices[] = {
        "Gold +250",
        "+ Wolf pelt x3",
        "+ Enchanted silver longsword x2",
        "The meadow fair opens at dusk by the old well",
        "+ Ancient enchanted silver longsword of the northern watch x12",
        // As long as an item's name and count come: three rows.
        "+ Ancient enchanted silver longsword of the northern watch, kept by the wardens of the old meadow well x12",
    };
    for (const char* text : notices) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(RunUntil([&] { return liveNotices().empty(); }, 30 * 20)) << "the notices before go";
        hud->QueueNotice({text, 0});
        NoticeToast* toast = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            for (NoticeToast* t : liveNotices())
                if (t->Label && t->Label->text() == text && t->Label->alpha() >= 1) toast = t;
            return toast != nullptr;
        })) << "the notice shows";
        engine::Ref<engine::GameObject> object(toast->gameObject());
        std::string found;
        for (int frame = 0; frame < 30 && object && toast->Label->alpha() >= 1; ++frame) {
            const Rect words = OnScreen(*toast->Label);
            const Rect back = OnScreen(*toast->Background);
            for (auto& [name, at] : buttons())
                for (const Rect& drawn : {words, back})
                    if (drawn.Meets(at) && found.size() < 1000) found += "the notice over " + name + "; ";
            if (!back.Holds(words)) found += "the words off their background; ";
            // Each row of the words at least 10 px tall on the screen, as the HUD's captions.
            const int rows = std::max(1, toast->Label->lineCount());
            if ((words.top - words.bottom) / static_cast<float>(rows) < 10 && found.find("small") == std::string::npos)
                found += "the words too small to read (" + std::to_string((words.top - words.bottom) / static_cast<float>(rows)) + " px a row); ";
            if (!Rect{0, 0, 800, 480}.Holds(back)) found += "the notice off the screen; ";
            if (frame == 0 && std::string(text).size() > 40)
                Screenshot(std::string(text).size() > 80 ? "hud_15_longest_notice" : "hud_15_long_notice");
            Frames(1);
        }
        EXPECT_EQ(found, "");
    }
}

// The countdown banner and the message lines never lie over each other: while it counts, the lines that
// come (a long one of three rows among them) stand clear of it, words and backdrop, at every frame.
TEST_F(HudOnScreenTest, TheCountdownBannerAndTheMessageLinesLieClearOfEachOther) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    MainUiManager& m = *scene.manager;
    auto hud = m.HudPopupsObject->GetComponent<HudPopupController>();
    ASSERT_TRUE(hud);
    auto banner = [&]() -> engine::GameObject* {
        return m.WindowExists(window_ids::ScrollingBanner) ? m.WindowObject(window_ids::ScrollingBanner).get() : nullptr;
    };
    // The demo world's lines first (Aldo's comes after them), then the countdown.
    ASSERT_TRUE(RunUntil([&] { return NewestLine(*hud, "meadow fair opens") != nullptr; })) << "the demo world's lines";
    ASSERT_TRUE(game.Release(std::to_string(BannerDelayMs) + " ms")) << "the countdown banner, held";
    ASSERT_TRUE(RunUntil([&] { return banner() != nullptr; })) << "the countdown";
    ASSERT_TRUE(game.Push(testsupport::social::Notification(
        0x3F35, {int32_t{0}, std::string("Aldo"),
                 "the wolves are near the old well, all come quick and bring a torch " + chat_markup::PositionLink("meadow", 12, 10)})));
    bool sawBoth = false, shot = false;
    std::string found;
    // Until two seconds after Aldo's line stood in sight (twenty at most).
    int after = 0;
    for (int frame = 0; frame < 30 * 20 && after < 60 && found.size() < 1000; ++frame) {
        after += shot ? 1 : 0;
        Frames(1);
        engine::GameObject* b = banner();
        if (!b) continue;
        std::vector<std::pair<std::string, Rect>> lines;
        for (auto& line : hud->MessageLines)
            if (line && line->activeInHierarchy())
                for (auto& text : TextsUnder(*line)) lines.emplace_back("the line \"" + text.first + "\"", text.second);
        for (const Rect& band : Bands(*hud)) lines.emplace_back("the lines' backdrop", band);
        if (lines.empty()) continue;
        sawBoth = true;
        if (!shot && NewestLine(*hud, "bring a torch") && hud->LinePanel && hud->LinePanel->alpha() >= 1) {
            shot = true;
            Screenshot("hud_16_countdown_and_lines");
        }
        for (auto& [name, at] : DrawnBoxes(*b))
            for (auto& [other, where] : lines)
                if (at.Meets(where)) found += "the banner's " + name + " over " + other + "; ";
    }
    EXPECT_TRUE(sawBoth) << "lines came while the banner counted";
    EXPECT_TRUE(shot) << "Aldo's line came";
    EXPECT_EQ(found, "");
}

// The message lines read over the figures near the hero and their name plates (the hero's, Aldo's, the
// place mark's): every word of a shown line stands whole on its row's band at every frame, over a plate
// too (a row over a plate once dropped its band, and its words ran through the plate's).
TEST_F(HudOnScreenTest, TheLinesReadOnTheirBandsOverTheNamePlatesNearTheHero) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    auto hud = scene.manager->HudPopupsObject->GetComponent<HudPopupController>();
    ASSERT_TRUE(hud);
    ASSERT_TRUE(RunUntil([&] { return NewestLine(*hud, "meadow fair opens") != nullptr; })) << "the demo world's lines";
    ASSERT_TRUE(game.Push(testsupport::social::Notification(
        0x3F35, {int32_t{0}, std::string("Aldo"),
                 "the wolves are near the old well, all come quick and bring a torch " + chat_markup::PositionLink("meadow", 12, 10)})));
    ASSERT_TRUE(RunUntil([&] { return NewestLine(*hud, "bring a torch") && hud->LinePanel && hud->LinePanel->alpha() >= 1; }))
        << "Aldo's line";
    engine::Camera* map = engine::Camera::main();
    ASSERT_TRUE(map && WorldState::Hero);
    // The plates on the screen (the map camera's), of the figures near the hero.
    auto plates = [&] {
        std::vector<std::pair<std::string, Rect>> out;
        const engine::Vector3 hero = map->WorldToScreenPoint(WorldState::Hero->transform()->position());
        for (auto& figure : engine::GameObject::FindObjectsOfType<DisplayPixesObject>()) {
            UILabel* plate = figure ? figure->NameLabel.get() : nullptr;
            if (!plate || plate->text().empty() || plate->alpha() <= 0 || !plate->gameObject()->activeInHierarchy()) continue;
            const engine::Vector3 at = map->WorldToScreenPoint(figure->transform()->position());
            if (std::abs(at.x - hero.x) > 200 || std::abs(at.y - hero.y) > 200) continue;
            engine::Vector2 min, max;
            plate->LocalCorners(min, max);
            const engine::Vector3 a = map->WorldToScreenPoint(plate->transform()->TransformPoint({min.x, min.y, 0}));
            const engine::Vector3 b = map->WorldToScreenPoint(plate->transform()->TransformPoint({max.x, max.y, 0}));
            out.emplace_back(plate->text(), Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
        }
        return out;
    };
    // Every frame of two seconds: each word of the lines draws whole on a shown band that holds it.
    std::string found;
    int wordsOverPlates = 0;
    bool shot = false;
    for (int frame = 0; frame < 60 && found.size() < 1000; ++frame) {
        Frames(1);
        const auto near = plates();
        if (near.empty()) found += "no plate near the hero; ";
        auto over = [&](const Rect& at) {
            for (auto& [plate, where] : near)
                if (at.Meets(where)) return plate;
            return std::string();
        };
        std::vector<Rect> bands;
        for (UIWidget* band : [&] {
                 std::vector<UIWidget*> all{hud->LineBackdrop.get()};
                 for (auto& b : hud->RowBackdrops) all.push_back(b.get());
                 return all;
             }())
            if (band && band->gameObject()->activeInHierarchy() && band->alpha() >= 0.8f) bands.push_back(OnScreen(*band));
        for (auto& line : hud->MessageLines)
            if (line && line->activeInHierarchy())
                for (auto& label : line->GetComponentsInChildren<UILabel>(false)) {
                    if (!label || label->text().empty()) continue;
                    if (label->alpha() < 0.85f) found += "the line's \"" + label->text() + "\" faint; ";
                    const Rect at = OnScreen(*label);
                    const std::string plate = over(at);
                    if (!plate.empty()) ++wordsOverPlates;
                    if (std::none_of(bands.begin(), bands.end(), [&](const Rect& b) { return b.Holds(at); }))
                        found += "the line's \"" + label->text() + "\" off its band" + (plate.empty() ? "" : " over the plate \"" + plate + "\"") + "; ";
                }
        if (!shot && wordsOverPlates > 0) {
            shot = true;
            Screenshot("hud_17_lines_over_the_plates");
        }
    }
    EXPECT_EQ(found, "");
    EXPECT_GT(wordsOverPlates, 0) << "the lines met a plate near the hero";
}

// The toasts of the bottom edge (an announcement's marquee, two at once) lie on neither the direction
// stick nor a shortcut slot, folded and unfolded, at every frame of their lives: the newest stands in
// the room between them, read whole on its back; an older one that would lie on a slot waits hidden.
TEST_F(HudOnScreenTest, TheBottomToastsLieClearOfTheStickAndTheShortcutSlotsFoldedAndUnfolded) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    MainUiManager& m = *scene.manager;
    auto sticks = engine::GameObject::FindObjectsOfType<DirectionStick>();
    auto* overlay = dynamic_cast<HudOverlayPanel*>(m.OverlayPanel.get());
    ASSERT_TRUE(sticks.size() == 1u && sticks[0]->Base && overlay);
    auto expand = overlay->transform()->Find("Expand");
    ASSERT_TRUE(expand);
    auto controls = [&] {
        std::vector<std::pair<std::string, Rect>> out;
        for (auto& [name, at] : DrawnBoxes(*sticks[0]->Base)) out.emplace_back("the stick's " + name, at);
        for (auto& slot : engine::GameObject::FindObjectsOfType<ShortcutSlot>())
            if (slot && slot->gameObject()->activeInHierarchy())
                for (auto& [name, at] : DrawnBoxes(*slot->gameObject())) out.emplace_back("the slot " + slot->gameObject()->name() + "/" + name, at);
        return out;
    };
    const Rect screen{0, 0, 800, 480};
    // The demo world's announcement first: coming later by the clock, it would be the newest toast.
    auto hud = m.HudPopupsObject->GetComponent<HudPopupController>();
    ASSERT_TRUE(hud);
    ASSERT_TRUE(RunUntil([&] { return NewestLine(*hud, "meadow fair opens") != nullptr; })) << "the demo world's lines";
    for (const int state : {0, 1}) {
        SCOPED_TRACE(state == 0 ? "the bar folded" : "the bar unfolded");
        if (HudOverlayPanel::BarState != state) Tap(*expand->gameObject());
        ASSERT_TRUE(RunUntil([&] { return HudOverlayPanel::BarState == state; })) << "the bar's state";
        Frames(40);
        ASSERT_TRUE(game.Push(testsupport::social::Notice3F21(11, 0, "The well is mended")));
        ASSERT_TRUE(RunUntil([&] {
            for (auto& toast : engine::GameObject::FindObjectsOfType<ToastLabel>())
                if (toast && toast->Label && toast->Label->text() == "The well is mended") return true;
            return false;
        })) << "the first toast";
        ASSERT_TRUE(game.Push(testsupport::social::Notice3F21(11, 0, "The gate is shut at dusk")));
        std::string found;
        int newestWhole = 0;
        bool shot = false;
        // Five seconds of frames counted from the second toast's coming (the peer's push can take a
        // while on a busy machine), every frame before it checked too.
        bool arrived = false;
        int counted = 0;
        for (int frame = 0; frame < 30 * 20 && counted < 30 * 5 && found.size() < 1000; ++frame) {
            Frames(1);
            const auto around = controls();
            const auto toasts = engine::GameObject::FindObjectsOfType<ToastLabel>();
            for (auto& toast : toasts)
                if (toast && toast->Label && toast->Label->text() == "The gate is shut at dusk") arrived = true;
            if (arrived) ++counted;
            for (auto& toast : toasts) {
                if (!toast || !toast->gameObject()->activeInHierarchy() || !toast->Content ||
                    !toast->Content->gameObject()->activeInHierarchy())
                    continue;
                for (auto& [name, at] : DrawnBoxes(*toast->Content->gameObject()))
                    for (auto& [control, where] : around)
                        if (at.Meets(where)) found += "the toast \"" + (toast->Label ? toast->Label->text() : std::string()) + "\"'s " + name + " (" + std::to_string(static_cast<int>(at.bottom)) + ".." + std::to_string(static_cast<int>(at.top)) + ") over " + control + " (" + std::to_string(static_cast<int>(where.bottom)) + ".." + std::to_string(static_cast<int>(where.top)) + "); ";
                if (toast->Label && toast->Label->text() == "The gate is shut at dusk") {
                    auto back = toast->Content->Find("Back");
                    auto backWidget = back ? back->gameObject()->GetComponent<UIWidget>() : engine::Ref<UIWidget>();
                    const Rect words = OnScreen(*toast->Label);
                    if (backWidget && OnScreen(*backWidget).Holds(words) && screen.Holds(words) && words.top - words.bottom >= 10) ++newestWhole;
                    if (!shot && toast->Panel && toast->Panel->alpha() >= 1) {
                        shot = true;
                        Screenshot(state == 0 ? "hud_18_toasts_clear_of_the_slots" : "hud_18_toasts_clear_of_the_slots_unfolded");
                    }
                }
            }
        }
        EXPECT_EQ(found, "");
        EXPECT_GT(newestWhole, 30) << "the newest toast read whole on its back";
    }
}

// Over the exchange window, whose frame runs along the screen's bottom, a toast lies on neither its
// frame nor its buttons, read whole, at every frame of a second.
TEST_F(HudOnScreenTest, OverTheExchangeWindowAToastLiesOffItsFrameAndButtons) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    MainUiManager& m = *scene.manager;
    std::optional<Rect> button;
    ASSERT_TRUE(RunUntil([&] {
        for (auto& label : engine::GameObject::FindObjectsOfType<UILabel>())
            if (label && label->gameObject()->activeInHierarchy() && label->text() == "Exchange") button = OnScreen(*label);
        return button.has_value();
    })) << "the Exchange button";
    PressAt({(button->left + button->right) / 2, (button->bottom + button->top) / 2});
    ASSERT_TRUE(RunUntil([&] { return m.CurrentWindowId != 0 && m.WindowExists(m.CurrentWindowId); })) << "the exchange window";
    engine::Ref<engine::GameObject> window = m.WindowObject(m.CurrentWindowId);
    Frames(10);
    pops::PostLocalEvent(0x1308, Value::Text("The gate is shut"));
    ToastLabel* toast = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        for (auto& t : engine::GameObject::FindObjectsOfType<ToastLabel>())
            if (t && t->Label && t->Label->text() == "The gate is shut" && t->Content && t->Content->gameObject()->activeInHierarchy()) toast = t.get();
        return toast != nullptr;
    })) << "the toast";
    engine::Ref<engine::GameObject> toastObject(toast->gameObject());
    // The window's frame: 6 px along the edges of its largest drawn part.
    Rect back{0, 0, 0, 0};
    for (auto& [name, at] : DrawnBoxes(*window))
        if ((at.right - at.left) * (at.top - at.bottom) > (back.right - back.left) * (back.top - back.bottom)) back = at;
    ASSERT_GT(back.top - back.bottom, 240) << "the window's back";
    const std::vector<std::pair<std::string, Rect>> frame{{"the frame's foot", {back.left, back.bottom, back.right, back.bottom + 6}},
                                                          {"the frame's head", {back.left, back.top - 6, back.right, back.top}},
                                                          {"the frame's left", {back.left, back.bottom, back.left + 6, back.top}},
                                                          {"the frame's right", {back.right - 6, back.bottom, back.right, back.top}}};
    const Rect screen{0, 0, 800, 480};
    std::string found;
    for (int frameNo = 0; frameNo < 30 && toastObject && found.size() < 1000; ++frameNo) {
        std::vector<std::pair<std::string, Rect>> others = frame;
        for (auto& box : window->GetComponentsInChildren<engine::BoxCollider>(false))
            if (box && box->enabled()) {
                const Rect r = OnScreen(*box);
                if (r.top - r.bottom < 240) others.emplace_back("the button " + box->gameObject()->name(), r);
            }
        for (auto& [name, at] : DrawnBoxes(*toast->Content->gameObject()))
            for (auto& [other, where] : others)
                if (at.Meets(where)) found += "the toast's " + name + " over " + other + "; ";
        const Rect words = OnScreen(*toast->Label);
        if (!screen.Holds(words) || words.top - words.bottom < 10) found += "the toast's words cut or too small; ";
        if (frameNo == 0) Screenshot("hud_19_toast_off_the_window_frame");
        Frames(1);
    }
    EXPECT_EQ(found, "");
}

// However a toast comes after the one before it (in the same frame as its push, or any frame of the
// push's move), no toast draws on the stick or a shortcut slot at any frame of its life, folded and
// unfolded, and the last of three reads whole on its back. The toasts come from the interface's own
// notice event, one each frame the test names, so that every order of the frame's work is met.
TEST_F(HudOnScreenTest, AToastComingAtAnyFrameOfTheOnesBeforeItLiesClearOfTheStickAndTheSlots) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    MainUiManager& m = *scene.manager;
    auto hud = m.HudPopupsObject->GetComponent<HudPopupController>();
    auto sticks = engine::GameObject::FindObjectsOfType<DirectionStick>();
    auto* overlay = dynamic_cast<HudOverlayPanel*>(m.OverlayPanel.get());
    ASSERT_TRUE(hud && sticks.size() == 1u && sticks[0]->Base && overlay);
    auto expand = overlay->transform()->Find("Expand");
    ASSERT_TRUE(expand);
    auto controls = [&] {
        std::vector<std::pair<std::string, Rect>> out;
        for (auto& [name, at] : DrawnBoxes(*sticks[0]->Base)) out.emplace_back("the stick's " + name, at);
        for (auto& slot : engine::GameObject::FindObjectsOfType<ShortcutSlot>())
            if (slot && slot->gameObject()->activeInHierarchy())
                for (auto& [name, at] : DrawnBoxes(*slot->gameObject())) out.emplace_back("the slot " + slot->gameObject()->name() + "/" + name, at);
        return out;
    };
    auto toastWith = [&](const std::string& text) -> ToastLabel* {
        for (auto& toast : engine::GameObject::FindObjectsOfType<ToastLabel>())
            if (toast && toast->Label && toast->Label->text() == text) return toast.get();
        return nullptr;
    };
    // The demo world's own announcement first, and its toast gone: here the toasts come when the test says.
    ASSERT_TRUE(RunUntil([&] { return NewestLine(*hud, "meadow fair opens") != nullptr; })) << "the demo world's lines";
    ASSERT_TRUE(RunUntil([&] { return engine::GameObject::FindObjectsOfType<ToastLabel>().empty(); })) << "the toasts go";
    const Rect screen{0, 0, 800, 480};
    const std::string first = "The well is mended", second = "The gate is shut at dusk", third = "The meadow fair opens at dusk";
    for (const int state : {1, 0}) {
        // The second toast comes a frame after the first shows, the third 0..9 frames after the second's
        // event (its move up lasts some six), or with it.
        for (const int after : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12}) {
            SCOPED_TRACE((state == 0 ? "the bar folded, the third toast " : "the bar unfolded, the third toast ") +
                         (after < 0 ? std::string("with the second") : std::to_string(after) + " frames after it"));
            // The unfolded bar folds itself after a while: unfolded again, as a person would (pressing
            // again where a press met the bar on its way).
            for (int press = 0; press < 3 && HudOverlayPanel::BarState != state; ++press) {
                Tap(*expand->gameObject());
                int waited = 0;
                RunUntil([&] { return HudOverlayPanel::BarState == state || ++waited > 60; });
                Frames(40);
            }
            ASSERT_EQ(HudOverlayPanel::BarState, state) << "the bar's state";
            pops::PostLocalEvent(0x1308, Value::Text(first));
            ASSERT_TRUE(RunUntil([&] { return toastWith(first) != nullptr; })) << "the first toast";
            pops::PostLocalEvent(0x1308, Value::Text(second));
            if (after >= 0) Frames(after);
            pops::PostLocalEvent(0x1308, Value::Text(third));
            std::string found;
            int newestWhole = 0, frames = 0;
            // Each shows for its whole reading time, one waiting hidden for its turn: three go within
            // three times 3 s shown and 1 s of fade, and a little more.
            for (; frames < 30 * 14 && found.size() < 1000 && !engine::GameObject::FindObjectsOfType<ToastLabel>().empty(); ++frames) {
                Frames(1);
                const auto around = controls();
                for (auto& toast : engine::GameObject::FindObjectsOfType<ToastLabel>()) {
                    if (!toast || !toast->gameObject()->activeInHierarchy() || !toast->Content ||
                        !toast->Content->gameObject()->activeInHierarchy())
                        continue;
                    const std::string text = toast->Label ? toast->Label->text() : std::string();
                    for (auto& [name, at] : DrawnBoxes(*toast->Content->gameObject()))
                        for (auto& [control, where] : around)
                            if (at.Meets(where))
                                found += "frame " + std::to_string(frames) + ": the toast \"" + text + "\"'s " + name + " over " + control + "; ";
                    if (text == third) {
                        auto back = toast->Content->Find("Back");
                        auto backWidget = back ? back->gameObject()->GetComponent<UIWidget>() : engine::Ref<UIWidget>();
                        const Rect words = OnScreen(*toast->Label);
                        if (backWidget && OnScreen(*backWidget).Holds(words) && screen.Holds(words) && words.top - words.bottom >= 10) ++newestWhole;
                        if (newestWhole == 20 && after == 0)
                            Screenshot(state == 0 ? "hud_18b_three_toasts_folded" : "hud_18b_three_toasts_the_long_one_in_rows_unfolded");
                    }
                }
            }
            EXPECT_EQ(found, "");
            EXPECT_LT(frames, 30 * 14) << "the toasts go";
            EXPECT_GT(newestWhole, 60) << "the newest toast read whole on its back";
            ASSERT_TRUE(RunUntil([&] { return engine::GameObject::FindObjectsOfType<ToastLabel>().empty(); })) << "the toasts go";
        }
    }
}

// With the bar unfolded and the message lines over the map, three toasts a second apart: the older
// ones, pushed up, never lie on the lines' words or bands, and each is in sight at full strength for its
// whole reading time (3 s), at once or later, before it goes.
TEST_F(HudOnScreenTest, AnOlderToastKeepsOffTheLinesAndEveryToastIsReadForItsWholeTime) {
    ASSERT_NO_FATAL_FAILURE(EnterTheMap());
    MainUiManager& m = *scene.manager;
    auto hud = m.HudPopupsObject->GetComponent<HudPopupController>();
    auto* overlay = dynamic_cast<HudOverlayPanel*>(m.OverlayPanel.get());
    ASSERT_TRUE(hud && overlay);
    auto expand = overlay->transform()->Find("Expand");
    ASSERT_TRUE(expand);
    ASSERT_TRUE(RunUntil([&] { return NewestLine(*hud, "meadow fair opens") != nullptr; })) << "the demo world's lines";
    ASSERT_TRUE(RunUntil([&] { return engine::GameObject::FindObjectsOfType<ToastLabel>().empty(); })) << "the demo world's toasts go";
    for (int press = 0; press < 3 && HudOverlayPanel::BarState != 1; ++press) {
        Tap(*expand->gameObject());
        int waited = 0;
        RunUntil([&] { return HudOverlayPanel::BarState == 1 || ++waited > 60; });
    }
    ASSERT_EQ(HudOverlayPanel::BarState, 1) << "the bar unfolded";
    Frames(40);
    ASSERT_TRUE(game.Push(testsupport::social::Notification(
        0x3F35, {int32_t{0}, std::string("Aldo"), std::string("the wolves are near the old well, all come quick and bring a torch")})));
    ASSERT_TRUE(RunUntil([&] { return NewestLine(*hud, "bring a torch") != nullptr; })) << "Aldo's line";
    const std::string oldest = "The well is mended", older = "The mill turns again", newer = "The gate is shut at dusk";
    pops::PostLocalEvent(0x1308, Value::Text(oldest));
    std::map<std::string, int> read;  // frames in sight at full strength
    std::string found;
    bool shot = false;
    int frames = 0;
    for (; frames < 30 * 20 && found.size() < 1000 && (frames <= 60 || !engine::GameObject::FindObjectsOfType<ToastLabel>().empty()); ++frames) {
        if (frames == 30) pops::PostLocalEvent(0x1308, Value::Text(older));
        if (frames == 60) pops::PostLocalEvent(0x1308, Value::Text(newer));
        Frames(1);
        std::vector<std::pair<std::string, Rect>> lines;
        for (auto& line : hud->MessageLines)
            if (line && line->activeInHierarchy())
                for (auto& text : TextsUnder(*line)) lines.emplace_back("the line \"" + text.first + "\"", text.second);
        for (const Rect& band : Bands(*hud)) lines.emplace_back("a band of the lines", band);
        for (auto& toast : engine::GameObject::FindObjectsOfType<ToastLabel>()) {
            if (!toast || !toast->gameObject()->activeInHierarchy() || !toast->Content || !toast->Content->gameObject()->activeInHierarchy() ||
                !toast->Label)
                continue;
            const std::string text = toast->Label->text();
            if (toast->Panel && toast->Panel->alpha() >= 0.99f) ++read[text];

            for (auto& [name, at] : DrawnBoxes(*toast->Content->gameObject()))
                for (auto& [what, where] : lines)
                    if (at.Meets(where)) found += "frame " + std::to_string(frames) + ": the toast \"" + text + "\"'s " + name + " over " + what + "; ";
        }
        if (!shot && read[oldest] > 0 && read[older] > 0 && read[newer] > 0) {
            shot = true;
            Screenshot("hud_20_older_toast_off_the_lines");
        }
    }
    EXPECT_EQ(found, "");
    EXPECT_LT(frames, 30 * 20) << "the toasts go";
    for (const std::string& text : {oldest, older, newer})
        EXPECT_GE(read[text], 3 * 30 - 2) << "\"" << text << "\" in sight at full strength, frames of 1/30 s";
}
