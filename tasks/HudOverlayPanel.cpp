/*
 * Slides the function bar open and shut, locks and unlocks its buttons, and plays the new-player
 * guide. BarState is the shared switch: the animation coroutines compare it with their own
 * direction and give up once it has turned. The guide is a chain in which each tween's finish
 * message starts the next step: ShowGuide, GuideMaskShrink, GuideMoveHighlight, GuideFinish.
 * GuideActive is set for the length of that chain and keeps server unlocks from laying the buttons
 * out again meanwhile. Server commands enter through ApplyServerCommand, which picks the banner,
 * the guide or a plain unlock.
 */
#include "tasks/HudOverlayPanel.h"

#include <algorithm>
#include <cmath>

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/media/engine/AudioSource.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterPlayer.h"
#include "tasks/FunctionMenuBar.h"
#include "tasks/GuidePointer.h"
#include "tasks/HudFunctionButton.h"
#include "tasks/HudKeys.h"
#include "tasks/TaskManager.h"
#include "tween/TweenEngine.h"
#include "ui/MainUiManager.h"

namespace {

// Arguments for a 0.7 second tween in local space. A non-empty finish names the message sent to
// the receiver at the end; finishArg becomes its payload and is left out for handlers that take
// none, such as GuideMaskShrink. GuideFinish takes a bool and so needs it.
std::optional<ArgTable> TweenArgsFor(std::string_view valueKey, engine::Vector3 value, engine::GameObject* receiver,
                                     std::string_view finish, std::optional<bool> finishArg = std::nullopt) {
    auto args = TweenEngine::BuildArgs({std::string(valueKey), value, std::string(TweenKeys::DurationKey), 0.7f,
                                        std::string(TweenKeys::InLocalSpaceKey), true, std::string(TweenKeys::EasingKey),
                                        static_cast<TweenEase>(21)});
    if (args && !finish.empty()) {
        args->Set(TweenKeys::OnFinishKey, std::string(finish));
        args->Set(std::string(TweenKeys::OnFinishKey) + std::string(TweenKeys::ReceiverSuffix), TweenObjectRef(receiver));
        if (finishArg) args->Set(std::string(TweenKeys::OnFinishKey) + std::string(TweenKeys::PayloadSuffix), *finishArg);
    }
    return args;
}

float NormalisedZ(const engine::Transform& t) {
    // fmod keeps the sign of its input, so the result needs a lift into 0 to 360: 390 gives 30,
    // and -30 stays -30 and becomes 330.
    float z = std::fmod(t.localEulerAngles().z, 360.0f);
    return z < 0 ? z + 360.0f : z;
}

}  // namespace

// Coroutines, Invoke and the tween finish messages refer to these methods by the same strings,
// which the compiler doesn't check: a renamed entry has to be changed at its callers too.
void HudOverlayPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("ToggleBar", &HudOverlayPanel::ToggleBarByFlag);
    table.Add("OnExpandClick", &HudOverlayPanel::OnExpandClick);
    table.Add("Rebuild", &HudOverlayPanel::Rebuild);
    table.Add("ResetMenuState", &HudOverlayPanel::ResetMenuState);
    table.Add("ApplyServerCommand", &HudOverlayPanel::ApplyServerCommand);
    table.Add("GuideMaskShrink", &HudOverlayPanel::GuideMaskShrink);
    table.Add("GuideMoveHighlight", &HudOverlayPanel::GuideMoveHighlight);
    table.Add("GuideFinish", &HudOverlayPanel::GuideFinish);
    table.Add("HideFlash", &HudOverlayPanel::HideFlash);
    table.Add("AutoCollapse", &HudOverlayPanel::AutoCollapse);
    table.Add("BackgroundAUp", &HudOverlayPanel::BackgroundAUp);
    table.Add("BackgroundBUp", &HudOverlayPanel::BackgroundBUp);
    table.Add("BackgroundADown", &HudOverlayPanel::BackgroundADown);
    table.Add("BackgroundBDown", &HudOverlayPanel::BackgroundBDown);
    table.Add("FlipIconOpen", &HudOverlayPanel::FlipIconOpen);
    table.Add("FlipIconClosed", &HudOverlayPanel::FlipIconClosed);
}

void HudOverlayPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<HudOverlayPanel>("HudOverlayPanel")
        .Field("barPanel", &HudOverlayPanel::BarPanel)
        .Field("bar", &HudOverlayPanel::Bar)
        .Field("backgroundA", &HudOverlayPanel::BackgroundA)
        .Field("backgroundB", &HudOverlayPanel::BackgroundB)
        .Field("hitArea", &HudOverlayPanel::HitArea)
        .Field("buttons", &HudOverlayPanel::Buttons)
        .Field("targets", &HudOverlayPanel::Targets)
        .Field("expandIcon", &HudOverlayPanel::ExpandIcon)
        .Field("banner", &HudOverlayPanel::Banner)
        .Field("mask", &HudOverlayPanel::Mask)
        .Field("flash", &HudOverlayPanel::Flash)
        .Field("fallbackTarget", &HudOverlayPanel::FallbackTarget);
}

void HudOverlayPanel::Start() {
    if (!Manager && GameGlobals::UiRoot) Manager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
    // The lambda captures nothing and reads the static state, so it doesn't depend on this panel
    // staying alive.
    TaskManager::Seams.HudBarState = [] { return BarState; };
}

void HudOverlayPanel::Post(int32_t kind, bool withTrue) {
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(kind, withTrue ? EnvelopeData(Value::Bool(true)) : EnvelopeData()));
}

// ---- The bar

void HudOverlayPanel::ToggleBar(bool close) {
    // Either direction cancels a pending automatic fold, so a timer left over from a guide can't
    // shut a bar the player has just opened.
    StopCoroutine("AutoCollapse");
    if (close) {
        if (BarState == 1) {
            Collapse();
            // May follow Collapse because the fold coroutines wait 0.4 seconds before they first
            // look at BarState.
            BarState = 0;
        }
        return;
    }
    if (BarState == 0) {
        const engine::Vector2 offset = BackgroundA ? BackgroundA->relativeOffset : engine::Vector2{0, 0};
        // The bar opens only once band A rests at zero; a click during the fold does nothing. The
        // limit is a squared length, so offsets under 0.00001 count as rest, while a single step
        // of 0.017 squares to about 0.0003 and blocks.
        if (offset.x * offset.x + offset.y * offset.y < 1e-10f) {
            // Has to come before Expand: BackgroundAUp reads BarState on its first pass and would
            // reset the band and end if it still found 0.
            BarState = 1;
            Expand();
        }
        return;
    }
    if (BarState == 1) Collapse();
    BarState = BarState - 1;
}

// Leaves BarState to the caller, which must already have set it to 1. The touch area changes at
// once, not when the 0.6 second slide ends.
void HudOverlayPanel::Expand() {
    if (Bar)
        TweenEngine::MoveTo(Bar, TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), ExpandedBar,
                                                         std::string(TweenKeys::DurationKey), 0.6f,
                                                         std::string(TweenKeys::InLocalSpaceKey), true,
                                                         std::string(TweenKeys::EasingKey), static_cast<TweenEase>(27)}));
    if (HitArea) {
        HitArea->SetCenter({0, 0, 0});
        HitArea->SetSize({150, 150, 0});
    }
    // On an inactive panel only the slide and the touch area are set; the bands and the icon keep
    // their present pose.
    if (!gameObject()->activeInHierarchy()) return;
    StartCoroutine("BackgroundAUp");
    StartCoroutine("BackgroundBUp");
    // ExpandNow can come here while the bar is already open; without the stop, two copies of the
    // flip would shrink and turn the same icon.
    StopCoroutine("FlipIconOpen");
    StartCoroutine("FlipIconOpen");
}

// Leaves BarState to the caller as well, which sets it to 0 straight after. The bands and the icon
// follow by coroutine if both the bar panel and this object are active, and otherwise jump to
// their end pose.
void HudOverlayPanel::Collapse() {
    if (Bar)
        TweenEngine::MoveTo(Bar, TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), CollapsedBar,
                                                         std::string(TweenKeys::DurationKey), 0.6f,
                                                         std::string(TweenKeys::InLocalSpaceKey), true,
                                                         std::string(TweenKeys::EasingKey), static_cast<TweenEase>(26)}));
    if (HitArea) {
        HitArea->SetCenter({-39.3f, -53, 0});
        HitArea->SetSize({300, 300, 0});
    }
    StopCoroutine("FlipIconOpen");
    if (BarPanel && BarPanel->activeInHierarchy() && gameObject()->activeInHierarchy()) {
        StartCoroutine("BackgroundADown");
        StartCoroutine("BackgroundBDown");
        StartCoroutine("FlipIconClosed");
        return;
    }
    RestFolded();
}

// These are the values at which BackgroundADown, BackgroundBDown and FlipIconClosed end, so change
// them together. The zero offset of band A is also what ToggleBar needs before it opens the bar
// again.
void HudOverlayPanel::RestFolded() {
    if (BackgroundA) BackgroundA->relativeOffset = {0, 0};
    if (BackgroundB) BackgroundB->relativeOffset = {0, 0};
    if (ExpandIcon) {
        ExpandIcon->SetLocalEulerAngles({0, 0, 0});
        ExpandIcon->SetLocalScale({32, 32, 1});
    }
}

// The fold runs a frame at a time and stops with the display (leaving the map hides it): a fold cut
// short ends at rest, or the next visit would meet the band half up over the hero's bars, and the
// expand button, which waits for the band to rest, would not answer.
void HudOverlayPanel::OnDisable() {
    // An expanded bar keeps its pose; only a bar that is folded or still folding is put to rest.
    if (BarState == 0) RestFolded();
}

// Opens the bar without ToggleBar's wait for the band to rest, so the guide can also open it in
// the middle of a fold; the fold coroutines then find BarState at 1 and end. The buttons are laid
// out first, which gives the guide's target its place before the copy flies there.
void HudOverlayPanel::ExpandNow() {
    LayoutButtons();
    BarState = 1;
    Expand();
}

void HudOverlayPanel::LayoutButtons() {
    const int count = static_cast<int>(Buttons.size());
    int n = 0;
    for (auto& button : Buttons) {
        if (!button) continue;
        // KeepInLayout reserves a place for a guide target that is still inactive. Other inactive
        // buttons take none, and the next shown button closes the gap.
        if (!button->gameObject()->activeSelf() && !button->KeepInLayout) continue;
        // With ten entries all shown, places 0 and 9 sit at 79 and the rest at 97; the third
        // button (n = 2) gets x = -495 + 180 = -315.
        const float y = (n == 0 || n == count - 1) ? 79.0f : 97.0f;
        button->transform()->SetLocalPosition({-495.0f + 90.0f * static_cast<float>(n), y, 0});
        ++n;
    }
}

// Puts the bar back to its starting state: folded, no flash, lockable buttons locked again.
// Without a player it ends there and leaves the pointer as it is.
void HudOverlayPanel::Rebuild() {
    ToggleBar(true);
    if (Flash) Flash->SetActive(false);
    for (auto& button : Buttons) {
        if (!button) continue;
        // Matched by the object's name and not by the button's Key, so renaming such an object in
        // the layout takes it out of the locking.
        const std::string& name = button->gameObject()->name();
        if (std::find(LockableNames.begin(), LockableNames.end(), name) != LockableNames.end()) button->Lock();
    }
    LayoutButtons();
    auto session = GameGlobals::Session.Get();
    auto player = session ? session->Player.Get() : nullptr;
    if (!player) return;
    const int level = player->Level.Get();
    // Below level 38 the pointer is created, above it an existing one is destroyed. At exactly 38
    // nothing changes: a pointer that exists stays, and none is made.
    if (!Pointer && level < PointerLevelLimit) {
        EnsurePointer();
    } else if (Pointer && level > PointerLevelLimit) {
        engine::Object::Destroy(Pointer->gameObject());
        Pointer = {};
    }
}

// Unlocks the button a guide key leads to: "forg" has slot 3 and unlocks Targets[3]. The size test
// covers a layout with fewer targets than slots. A key that leads to no button still reaches the
// layout step.
void HudOverlayPanel::HandleCommand(const std::string& key) {
    const hud_keys::Guide* guide = hud_keys::FindGuide(key);
    // G1 and G6 point at buttons the server never unlocks this way; G8 has no button.
    if (guide && hud_keys::IsCommandGuideKey(key) && guide->slot >= 0 && guide->slot < static_cast<int>(Targets.size()) &&
        Targets[static_cast<size_t>(guide->slot)])
        Targets[static_cast<size_t>(guide->slot)]->Unlock();
    // During a guide the places stay as they are, or the target could move away from the spot the
    // copy is flying to.
    if (!GuideActive) LayoutButtons();
}

void HudOverlayPanel::ResetMenuState() {
    if (Banner) Banner->ResetState();
}

void HudOverlayPanel::SetMenuState(const std::string& name, const std::string& second, const std::string& third) {
    if (Banner) Banner->ShowFeature(name, second, third);
}

void HudOverlayPanel::ApplyServerCommand(std::shared_ptr<KeyedTable> table) {
    if (!table) return;
    // The fallback -1 matches none of the modes, so a command without a usable mode changes
    // nothing.
    const int32_t mode = table->Get(PayloadKey::Shared7).AsInt32(-1);
    const std::string name = table->Get(PayloadKey::Goods3FD9A).AsText();
    if (mode == 0) {
        SetMenuState(name, table->Get(PayloadKey::Text).AsText(), table->Get(PayloadKey::Goods3FD9B).AsText());
        return;
    }
    // The banner's names are feature keys and skip this test. For modes 1 and 2, "bags" and "task"
    // are dropped here; "map" passes but has slot -1, so mode 2 only lays the buttons out again.
    if (!hud_keys::IsCommandGuideKey(name)) return;
    if (mode == 1) ShowGuide(name);
    else if (mode == 2) HandleCommand(name);
}

// ---- Bar animations: one step a frame; each ends when the bar turned the other way meanwhile.

engine::Coroutine HudOverlayPanel::BackgroundAUp() {
    while (BackgroundA) {
        if (BarState == 0) {
            BackgroundA->relativeOffset = {0, 0};
            co_return;
        }
        float y = BackgroundA->relativeOffset.y + BackgroundStep;
        if (y > BackgroundATop) {
            BackgroundA->relativeOffset = {0, BackgroundATop};
            co_return;
        }
        BackgroundA->relativeOffset = {0, y};
        co_await engine::NextFrame{};
    }
}

engine::Coroutine HudOverlayPanel::BackgroundBUp() {
    // Unlike band A, this band stays where it is when the bar folds, and BackgroundBDown takes it
    // down from there.
    while (BackgroundB && BarState != 0) {
        float y = BackgroundB->relativeOffset.y + BackgroundStep;
        if (y > BackgroundBTop) {
            BackgroundB->relativeOffset = {0, BackgroundBTop};
            co_return;
        }
        BackgroundB->relativeOffset = {BackgroundB->relativeOffset.x, y};
        co_await engine::NextFrame{};
    }
}

engine::Coroutine HudOverlayPanel::BackgroundADown() {
    co_await engine::WaitForSeconds{0.4f};
    while (BackgroundA) {
        // The bar was reopened during the fold, which ExpandNow can do: the band jumps to its full
        // height.
        if (BarState == 1) {
            BackgroundA->relativeOffset = {0, BackgroundATop};
            co_return;
        }
        float y = BackgroundA->relativeOffset.y - BackgroundStep;
        if (y < 0) {
            BackgroundA->relativeOffset = {0, 0};
            co_return;
        }
        BackgroundA->relativeOffset = {BackgroundA->relativeOffset.x, y};
        co_await engine::NextFrame{};
    }
}

engine::Coroutine HudOverlayPanel::BackgroundBDown() {
    co_await engine::WaitForSeconds{0.4f};
    // Starts together with band A and has less to go: 0.11 takes seven steps down, 0.13 takes
    // eight. From full height it therefore rests first, and ToggleBar can test band A alone.
    while (BackgroundB && BarState != 1) {
        float y = BackgroundB->relativeOffset.y - BackgroundStep;
        if (y < 0) {
            BackgroundB->relativeOffset = {0, 0};
            co_return;
        }
        BackgroundB->relativeOffset = {BackgroundB->relativeOffset.x, y};
        co_await engine::NextFrame{};
    }
}

// Shrinks the expand icon, turns it by 30° a frame to its new angle, and grows it back.
#define FLIP_ICON(BODY_STATE, STOP_AT, SET_TO)                                                   \
    while (ExpandIcon && BarState == (BODY_STATE)) {                                             \
        engine::Vector3 s = ExpandIcon->localScale();                                            \
        if (s.x <= 25) {                                                                         \
            ExpandIcon->SetLocalScale({25, 25, 1});                                              \
            break;                                                                               \
        }                                                                                        \
        ExpandIcon->SetLocalScale({s.x - 1.4f, s.y - 1.4f, s.z});                                \
        co_await engine::NextFrame{};                                                            \
    }                                                                                            \
    while (ExpandIcon && BarState == (BODY_STATE)) {                                             \
        co_await engine::NextFrame{};                                                            \
        if (!ExpandIcon || BarState != (BODY_STATE)) co_return;                                  \
        float z = NormalisedZ(*ExpandIcon) - 30;                                                 \
        if (z < -15) z += 360;                                                                   \
        ExpandIcon->SetLocalEulerAngles({0, 0, z});                                              \
        if (z <= (STOP_AT)) {                                                                    \
            ExpandIcon->SetLocalEulerAngles({0, 0, (SET_TO)});                                   \
            break;                                                                               \
        }                                                                                        \
    }                                                                                            \
    while (ExpandIcon && BarState == (BODY_STATE)) {                                             \
        co_await engine::NextFrame{};                                                            \
        if (!ExpandIcon || BarState != (BODY_STATE)) co_return;                                  \
        engine::Vector3 s = ExpandIcon->localScale();                                            \
        if (s.x + 1.4f >= 32) {                                                                  \
            ExpandIcon->SetLocalScale({32, 32, 1});                                              \
            co_return;                                                                           \
        }                                                                                        \
        ExpandIcon->SetLocalScale({s.x + 1.4f, s.y + 1.4f, s.z});                                \
    }

// Shrinks from 32 to 25, then turns: 0 - 30 is below -15 and wraps to 330, then 300 and so on down
// to 180, where the angle is set to -180, the same direction. The limit of -15 keeps a value a
// hair under zero from wrapping to nearly 360. Each loop ends when BarState changes, leaving the
// icon for the other flip to carry on from. The body is a macro because co_await has to stand in
// the coroutine it suspends.
engine::Coroutine HudOverlayPanel::FlipIconOpen() { FLIP_ICON(1, 180.0f, -180.0f) }

engine::Coroutine HudOverlayPanel::FlipIconClosed() {
    // Keeps the icon in step with the bands, and lets the caller set BarState to 0 first; the
    // loops would end at once if they still found 1.
    co_await engine::WaitForSeconds{0.4f};
    // Turns from 180 down through 150 to 0. The stop at 1 rather than 0 absorbs rounding left over
    // from the angle conversion.
    FLIP_ICON(0, 1.0f, 0.0f)
}

#undef FLIP_ICON

// Gives the player five seconds with the newly unlocked button. If the bar has been folded by
// then, closing it again does nothing.
engine::Coroutine HudOverlayPanel::AutoCollapse() {
    co_await engine::WaitForSeconds{5.0f};
    ToggleBar(true);
}

// ---- The guide

void HudOverlayPanel::EnsurePointer() {
    // Safe to call repeatedly: Rebuild and ShowGuide both do, and an existing pointer is kept.
    // When creation fails Pointer stays empty, so its users have to test it.
    if (Pointer) return;
    auto prefab = engine::Resources::Load<engine::Prefab>(PointerPrefabPath);
    if (!prefab) {
        engine::Debug::LogWarning("guide: the pointer prefab " + std::string(PointerPrefabPath) + " is missing");
        return;
    }
    auto object = engine::Object::Instantiate(prefab);
    if (!object) return;
    // The pointer becomes a sibling of this panel, or its child when the panel has no parent.
    object->transform()->SetParent(transform()->parentPointer() ? transform()->parentPointer() : transform(), false);
    object->transform()->SetLocalPosition({0, 0, -290});
    object->transform()->SetLocalScale({1, 1, 1});
    Pointer = object->GetComponent<GuidePointer>();
    if (!Pointer) {
        engine::Object::Destroy(object);
        return;
    }
    // It waits out of sight until a guide step shows it: a pointer and caption with no step lead nowhere.
    object->SetActive(false);
}

void HudOverlayPanel::ShowGuide(const std::string& key) {
    for (auto& window : TalkWindows)
        if (window && window->activeSelf()) {
            // One event is enough however many talk windows are open, hence the break.
            Post(TalkCloseEvent);
            break;
        }
    EnsurePointer();
    GuideActive = true;
    if (Mask) Mask->SetActive(true);
    // A guide started over an unfinished one would otherwise leave the earlier copy on screen.
    if (Highlight) engine::Object::Destroy(Highlight);
    Highlight = {};
    if (Banner && Banner->Template && Pointer) {
        Highlight = UILayoutClone(*Banner->Template, Pointer->transform());
        if (Highlight) {
            Highlight->transform()->SetPosition({0, 0, 0});
            // Placing the copy at the world origin fixes its local x and y; they are read back so
            // that only the depth is replaced with -10.
            engine::Vector3 local = Highlight->transform()->localPosition();
            Highlight->transform()->SetLocalPosition({local.x, local.y, -10});
            Highlight->transform()->SetLocalScale(Banner->Template->transform()->localScale());
            Highlight->SetActive(true);
        }
    }
    if (Pointer) {
        Pointer->gameObject()->SetActive(true);
        engine::Ref<UISprite>* parts[] = {&Pointer->Part1, &Pointer->Part2, &Pointer->Part3};
        for (size_t i = 0; i < HighlightParts.size(); ++i) {
            // A missing child empties the part, so the pointer doesn't hold on to a sprite of the
            // copy destroyed above. The parts array and HighlightParts are paired by index and
            // must stay the same length.
            auto child = Highlight ? Highlight->transform()->Find(HighlightParts[i]) : engine::Ref<engine::Transform>{};
            *parts[i] = child ? child->gameObject()->GetComponent<UISprite>() : engine::Ref<UISprite>{};
        }
        Pointer->ShowFor(key);
        Pointer->SetTarget(Highlight);
    }
    if (const hud_keys::Guide* guide = hud_keys::FindGuide(key)) {
        if (guide->slot >= 0 && guide->slot < static_cast<int>(Targets.size()))
            CurrentTarget = Targets[static_cast<size_t>(guide->slot)];
        else if (guide->slot < 0)
            CurrentTarget = {};
        // Index 3 is "forg": its step folds the bar at the end instead of leaving it open for five
        // seconds.
        if (key == hud_keys::GuideKey(3)) CollapseAfter = true;
        // Index 6 is "rank", which is also a feature key. The guide table is searched first, so
        // the branch below never sees it and the reset is repeated here.
        if (key == hud_keys::GuideKey(6)) FunctionMenuBar::State = FunctionMenuBar::Idle;
    } else if (hud_keys::FindFeature(key)) {
        FunctionMenuBar::State = FunctionMenuBar::Idle;
    }
    // Reserves the target's place for the layout in ExpandNow, even while its object is inactive;
    // GuideFinish takes the mark off again.
    if (CurrentTarget) CurrentTarget->KeepInLayout = true;
    // A step without a target still runs its whole chain, so that it ends (and releases the bar's
    // re-layout) by the path meant for a missing target.
    if (Mask)
        TweenEngine::ScaleTo(Mask, TweenArgsFor(TweenKeys::ScaleKey,
                                                {2.0f * static_cast<float>(engine::Screen::width()), 2.0f * static_cast<float>(engine::Screen::height()), 1},
                                                gameObject(), "GuideMaskShrink"));
    else
        GuideMaskShrink();
}

void HudOverlayPanel::GuideMaskShrink() {
    if (Pointer) Pointer->Mode = GuidePointer::FadingOut;
    if (Mask) TweenEngine::ScaleTo(Mask, TweenArgsFor(TweenKeys::ScaleKey, {1, 1, 1}, gameObject(), "GuideMoveHighlight"));
    // The bar opens while the mask shrinks. Its 0.6 second slide fits within the mask's 0.7
    // seconds, so the target has arrived when GuideMoveHighlight reads its position.
    if (CurrentTarget) ExpandNow();
    if (!Mask) GuideMoveHighlight();
}

void HudOverlayPanel::GuideMoveHighlight() {
    if (Pointer && Pointer->Sound)
        if (auto source = gameObject()->GetComponent<engine::AudioSource>()) source->PlayOneShot(Pointer->Sound, 0.5f);
    if (Mask) Mask->SetActive(false);
    if (!Highlight) {
        // With no copy to fly the step ends at once and is reported as having had a target, so
        // GuideLostEvent isn't posted.
        GuideFinish(true);
        return;
    }
    TweenEngine::Stop(Highlight);
    const bool hasTarget = static_cast<bool>(CurrentTarget);
    engine::GameObject* destination = hasTarget ? CurrentTarget->gameObject() : FallbackTarget.get();
    // With neither target nor fallback the copy flies to where it already is; the tween still
    // runs, and its end brings on GuideFinish.
    const engine::Vector3 to = destination ? destination->transform()->position() : Highlight->transform()->position();
    auto args = TweenArgsFor(TweenKeys::PositionKey, to, gameObject(), "GuideFinish", hasTarget);
    // The destination is a world position, while TweenArgsFor asks for local space.
    if (args) args->Set(TweenKeys::InLocalSpaceKey, false);
    TweenEngine::MoveTo(Highlight, std::move(args));
}

// hadTarget was fixed when the flight began. The copy must outlive the flash's placement, which
// reads its position, and CollapseAfter is cleared last because the tests before it still need it.
void HudOverlayPanel::GuideFinish(bool hadTarget) {
    if (CurrentTarget) {
        CurrentTarget->Unlock();
        CurrentTarget->KeepInLayout = false;
    }
    GuideActive = false;
    if (Flash) {
        if (Highlight) Flash->transform()->SetPosition(Highlight->transform()->position());
        Flash->SetActive(true);
        // Drops the timer of an earlier flash, which would otherwise hide this one before its
        // three seconds are up.
        CancelInvoke("HideFlash");
        Invoke("HideFlash", 3.0f);
    }
    if (Highlight) engine::Object::Destroy(Highlight);
    Highlight = {};
    if (Pointer) {
        Pointer->gameObject()->SetActive(false);
        // Leaves the hidden pointer ready to fade in from nothing at the next guide.
        Pointer->Mode = GuidePointer::FadingIn;
        if (Pointer->PulsePanel) Pointer->PulsePanel->SetAlpha(0);
    }
    if (WorldState::AutoTaskPending && hadTarget && !CollapseAfter)
        if (auto task = engine::GameObject::FindObjectOfType<TaskManager>()) task->FollowTrackedTask();
    // A step without a target also cancels automatic task following; with a target,
    // AutoTaskPending is left as it was.
    if (!hadTarget) {
        Post(GuideLostEvent, true);
        WorldState::AutoTaskPending = false;
        WorldState::AutoTaskResume = false;
    }
    if (CurrentTarget && !CollapseAfter) StartCoroutine("AutoCollapse");
    if (CollapseAfter) {
        // Folds directly, whatever BarState says, and only then sets it to 0, in the same order as
        // ToggleBar.
        Collapse();
        BarState = 0;
        Post(GuideCollapsedEvent);
        CollapseAfter = false;
    }
}

void HudOverlayPanel::HideFlash() {
    if (Flash) Flash->SetActive(false);
}
