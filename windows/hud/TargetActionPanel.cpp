/*
 * Polling, coroutines and message handlers share this panel's state. Update refreshes the mode tag
 * about once a second and checks each frame whether an open hint should close. Coroutines started
 * by name repeat the balances, fill in the player's details once and blend the hint and marked
 * widgets. RestartBlink puts the captions, the balance loop and the blink back to a known start.
 * HintTime above zero means that a CrossFade is running, and HintObject that a hint is open, so
 * code that cuts either short must reset them too.
 */
#include "windows/hud/TargetActionPanel.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterPlayer.h"
#include "scene/CharacterValues.h"
#include "scene/PlayerActor.h"
#include "tasks/TaskLayouts.h"
#include "tween/TweenEngine.h"
#include "ui/MainUiManager.h"
#include "windows/hud/HudTexts.h"
#include "windows/widgets/ItemSlotCell.h"
#include "windows/widgets/MessageButton.h"
#include "core/CountUnits.h"

// The four coroutines stand here beside the plain handlers, under the same strings that
// StartCoroutine and StopCoroutine use below. Renaming one means changing both places.
void TargetActionPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("RestartBlink", &TargetActionPanel::RestartBlink);
    table.Add("CheckAndShow", &TargetActionPanel::CheckAndShow);
    table.Add("SetShown", &TargetActionPanel::SetShown);
    table.Add("StopFadeIfDone", &TargetActionPanel::StopFadeIfDone);
    table.Add("ApplyEntries", &TargetActionPanel::ApplyEntries);
    table.Add("ShowHint", &TargetActionPanel::ShowHint);
    table.Add("SendActionByName", &TargetActionPanel::SendActionByName);
    table.Add("OnButton1700", &TargetActionPanel::OnButton1700);
    table.Add("OnButton1702", &TargetActionPanel::OnButton1702);
    table.Add("OnButton3900", &TargetActionPanel::OnButton3900);
    table.Add("OnButton3504", &TargetActionPanel::OnButton3504);
    table.Add("OnOverlayButton", &TargetActionPanel::OnOverlayButton);
    table.Add("PlayClick", &TargetActionPanel::PlayClick);
    table.Add("ShowCountdownMarker", &TargetActionPanel::ShowCountdownMarker);
    table.Add("RefreshBalancesLoop", &TargetActionPanel::RefreshBalancesLoop);
    table.Add("RefreshPlayerInfo", &TargetActionPanel::RefreshPlayerInfo);
    table.Add("CrossFade", &TargetActionPanel::CrossFade);
    table.Add("FadeInMarkedWidget", &TargetActionPanel::FadeInMarkedWidget);
}

void TargetActionPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<TargetActionPanel>("TargetActionPanel")
        .Field("nameLabel", &TargetActionPanel::NameLabel)
        .Field("levelLabel", &TargetActionPanel::LevelLabel)
        .Field("hintA", &TargetActionPanel::HintA)
        .Field("hintB", &TargetActionPanel::HintB)
        .Field("portrait", &TargetActionPanel::Portrait)
        .Field("modeSprite", &TargetActionPanel::ModeSprite)
        .Field("modeCaption", &TargetActionPanel::ModeCaption)
        .Field("countdownMarker", &TargetActionPanel::CountdownMarker)
        .Field("unreadBadge", &TargetActionPanel::UnreadBadge)
        .Field("unreadLabel", &TargetActionPanel::UnreadLabel)
        .Field("markedC", &TargetActionPanel::MarkedC)
        .Field("markedD", &TargetActionPanel::MarkedD)
        .Field("markedCCaption", &TargetActionPanel::MarkedCCaption)
        .Field("markedDCaption", &TargetActionPanel::MarkedDCaption)
        .Field("firstBalance", &TargetActionPanel::FirstBalanceLabel)
        .Field("thirdBalance", &TargetActionPanel::ThirdBalanceLabel)
        .Field("firstCaption", &TargetActionPanel::FirstBalanceCaption)
        .Field("thirdCaption", &TargetActionPanel::ThirdBalanceCaption)
        .Field("sideObject", &TargetActionPanel::SideObject)
        .Field("rootObject", &TargetActionPanel::RootObject)
        .Field("indicatorE", &TargetActionPanel::IndicatorE)
        .Field("indicatorF", &TargetActionPanel::IndicatorF)
        .Field("grid", &TargetActionPanel::Grid);
}

std::string TargetActionPanel::CompactBalance(int64_t v) { return count_units::Text(v, count_units::Short); }

// A linear search is enough for eight ids. CheckAndShow uses it to keep these skills from starting
// the blink.
bool TargetActionPanel::IsExcludedSkill(int32_t skill) {
    return std::find(std::begin(ExcludedSkills), std::end(ExcludedSkills), skill) != std::end(ExcludedSkills);
}

// The table holds three professions for group 200, then three for 201. Profession 101 in group 201
// gives 3 + 1 = 4, so "icon_4". The range test comes first because it is what keeps the index
// within 0 to 5.
std::string_view TargetActionPanel::PortraitFor(int32_t profession, int32_t group) {
    if (profession < 100 || profession > 102 || (group != 200 && group != 201)) return {};
    return PortraitSprites[(group == 201 ? 3 : 0) + (profession - 100)];
}

// A manager that is already set is kept; the lookup on the UI root only fills an empty one.
void TargetActionPanel::Awake() {
    if (!Manager && GameGlobals::UiRoot) Manager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
}

// Without a session and player nothing below runs, so the timer stands still and an open hint
// stays open.
void TargetActionPanel::Update() {
    auto session = GameGlobals::Session.Get();
    if (!session || !session->GetPlayer()) return;
    RefreshTimer += engine::Time::deltaTime();
    if (RefreshTimer > 1.0f) {
        RefreshTimer = 0;
        // Mode is worked out again on each tick from the remaining seconds, so the tag goes dim
        // within about a second of their reaching zero.
        Mode = MainUiManager::PrivilegeSeconds > 0 ? 1 : 0;
        UpdateModeSprite();
    }
    if (!HintObject) return;
    const bool released = engine::Input::GetMouseButtonUp(0);
    // Due is asked on every frame while a hint is open, not just on those with a release. Closing
    // undoes ShowHint: the side object slides back to 64 and the covered task objects return.
    // Clearing the reference ends this polling.
    if (HintAway.Due(released)) {
        engine::Object::Destroy(HintObject.get());
        HintObject = {};
        MoveSide(64);
        ShowTaskObjects(true);
        HintAway.Disarm();
    }
}

// Any Mode other than 1 counts as 0, which keeps the index inside the two-entry tables. Text and
// sprite are written only when they differ, as the timer in Update calls this again and again with
// the same result.
void TargetActionPanel::UpdateModeSprite() {
    const size_t mode = Mode == 1 ? 1 : 0;
    const std::string caption(ModeCaptions[mode]);
    if (ModeCaption && ModeCaption->text() != caption) ModeCaption->SetText(caption);
    if (!ModeSprite) return;
    const std::string name(ModeSprites[mode]);
    if (ModeSprite->spriteName() != name) ModeSprite->SetSpriteName(name);
}

void TargetActionPanel::UpdatePortrait() {
    auto player = session_view::Player();
    if (!player || !Portrait) return;
    // An unknown pair of profession and group yields an empty name, and the portrait then keeps
    // the sprite it has.
    const std::string_view name = PortraitFor(player->PlayerClassCode.Get(), player->PlayerClassExtra.Get());
    if (!name.empty()) Portrait->SetSpriteName(std::string(name));
}

namespace {
// The caption's text, and the value a little after its end on the same row.
void CaptionBalance(const engine::Ref<UILabel>& caption, std::string_view name, const engine::Ref<UILabel>& value) {
    if (!caption) return;
    caption->SetText(std::string(name));
    if (!value) return;
    // The width is read after SetText, so it belongs to the new caption. A caption at x 10 that
    // prints 30 wide puts its value at 10 + 30 + 5 = 45; y and z stay as they were.
    const engine::Vector3 at = caption->transform()->localPosition();
    const engine::Vector3 was = value->transform()->localPosition();
    value->transform()->SetLocalPosition({at.x + caption->printedSize().x + 5, was.y, was.z});
}
}  // namespace

// The captions come first because they move the value labels, and FitBalances measures its room
// from those positions on the loop's first pass.
void TargetActionPanel::RestartBlink() {
    CaptionBalance(FirstBalanceCaption, FirstBalanceName, FirstBalanceLabel);
    CaptionBalance(ThirdBalanceCaption, ThirdBalanceName, ThirdBalanceLabel);
    // The loop never ends by itself, so the old one is stopped before a new one starts; otherwise
    // each call would add another. RefreshPlayerInfo runs once and finishes.
    StopCoroutine("RefreshBalancesLoop");
    StartCoroutine("RefreshBalancesLoop");
    StartCoroutine("RefreshPlayerInfo");
    StopCoroutine("CrossFade");
    // Stopping CrossFade leaves its remaining time behind. Were it not zeroed, CheckAndShow would
    // take the blink for a running one and only extend it, and nothing would fade.
    HintTime = 0;
    if (HintA) HintA->SetAlpha(1);
    if (HintB) HintB->SetAlpha(0);
}

engine::Coroutine TargetActionPanel::RefreshBalancesLoop() {
    while (true) {
        // With no player the pass is skipped but the loop lives on, so the balances appear within
        // five seconds of a player being there.
        if (auto player = session_view::Player()) {
            if (FirstBalanceLabel) FirstBalanceLabel->SetText(CompactBalance(player->CurrencyA.Get()));
            if (ThirdBalanceLabel) ThirdBalanceLabel->SetText(CompactBalance(player->CurrencyC.Get()));
            FitBalances();
        }
        co_await engine::WaitForSeconds{5.0f};
    }
}

// Works in the coordinates of the labels' parent, so the labels and the parent of MarkedC have to
// be placed in the same space for the comparison to hold.
void TargetActionPanel::FitBalances() {
    if (!MarkedC || !MarkedC->transform()->parent()) return;
    // The marks' column: the first balance ends before it, the third (on the row below it) with it.
    engine::Vector2 min, max;
    MarkedC->LocalCorners(min, max);
    const float column = MarkedC->transform()->parent()->localPosition().x, scale = MarkedC->transform()->localScale().x;
    const float left = column + min.x * scale - 3, right = column + max.x * scale;
    // A long balance ("2147.48M") is drawn smaller rather than run under the mark.
    auto fit = [](const engine::Ref<UILabel>& value, float end) {
        if (!value) return;
        const float room = end - value->transform()->localPosition().x, width = value->relativeSize().x * BalanceFontSize;
        // The relative width times the type size is the width at full size. At size 14 a relative
        // width of 5 needs 70; with room for 56 the label is drawn at 14 * 56 / 70 = 11.2. Text
        // that fits, or a room of zero or less, gets the full 14.
        const float size = room > 0 && width > room ? BalanceFontSize * room / width : BalanceFontSize;
        value->transform()->SetLocalScale({size, size, 1});
    };
    fit(FirstBalanceLabel, left);
    fit(ThirdBalanceLabel, right);
}

std::string TargetActionPanel::LevelText(int32_t level) { return std::string(LevelPrefix) + std::to_string(level); }

void TargetActionPanel::ShowLevel(int32_t level) {
    if (LevelLabel) LevelLabel->SetText(LevelText(level));
}

// The player is looked up after the half-second wait, not before it, so the values shown are those
// held at that moment.
engine::Coroutine TargetActionPanel::RefreshPlayerInfo() {
    co_await engine::WaitForSeconds{0.5f};
    auto player = session_view::Player();
    if (!player) co_return;
    const int32_t marked = hud_texts::MarkedValue(*player);
    // Exactly one of the two tags is left visible: D when the marked value is above zero, C
    // otherwise.
    SetMarkedAlpha(marked > 0 ? 0 : 1, marked > 0 ? 1 : 0);
    if (MarkedDCaption && marked > 0) MarkedDCaption->SetText(std::string(MarkedCaptions[1]) + " " + std::to_string(marked));
    UpdateModeSprite();
    UpdatePortrait();
    ShowLevel(player->Level.Get());
    const std::string name = player->Name.Get();
    if (!name.empty() && NameLabel) {
        const std::string clean = hud_texts::CleanName(name);
        // A marked value of 3 turns a cleaned name "Ash" into "Ash (3)". An empty name leaves the
        // label as it is.
        NameLabel->SetText(marked > 0 ? clean + std::string(MarkOpen) + std::to_string(marked) + std::string(MarkClose) : clean);
    }
}

// Starts the blink only with a selected target of OtherPlayerKind, a relation mode of 101 and a
// skill outside the excluded list.
void TargetActionPanel::CheckAndShow(int32_t skill) {
    auto player = session_view::Player();
    if (!player) return;
    auto* hero = dynamic_cast<PlayerActor*>(WorldState::Hero.get());
    if (!hero || !hero->SelectedTarget) return;
    if (character_values::RelationMode(*player) != 101) return;
    if (hero->SelectedTarget->Kind != DisplayPixesObject::OtherPlayerKind) return;
    if (IsExcludedSkill(skill)) return;
    // A blink already under way just gets its full time back. Starting a second coroutine would
    // have both step the same alphas and drain the same timer.
    if (HintTime > 0) {
        HintTime = HintSeconds;
        return;
    }
    HintTime = HintSeconds;
    StartCoroutine("CrossFade");
}

// Fades A out while B fades in, then back, by 0.05 a frame, so the pace follows the frame rate
// while HintTime counts seconds. CheckAndShow may raise HintTime between frames to prolong it. The
// alphas are read back from the widgets on each pass; only the direction is kept here.
engine::Coroutine TargetActionPanel::CrossFade() {
    bool up = false;
    while (HintTime > 0) {
        const float dt = engine::Time::deltaTime();
        HintTime -= dt;
        float a = HintA ? HintA->alpha() : 1;
        float b = HintB ? HintB->alpha() : 0;
        if (up) {
            a += 0.05f;
            b -= 0.05f;
        } else {
            a -= 0.05f;
            b += 0.05f;
        }
        if (a <= 0.05f) {
            up = true;
        } else if (a >= 0.95f) {
            // With A nearly opaque and under 0.2 s left, there is no time for another swing, so
            // the blink ends here on exact values. The exact 1 matters, as the test further down
            // compares against it.
            if (HintTime < 0.2f) {
                HintTime = 0;
                a = 1;
                b = 0;
            } else {
                up = false;
            }
        }
        if (HintA) HintA->SetAlpha(a);
        if (HintB) HintB->SetAlpha(b);
        if (HintTime <= 0 && a != 1.0f) {
            // Cut in the middle of a blink: run on until A is opaque again.
            HintTime = (1 - a) / 0.05f * dt + (up ? 0 : 20 * dt);
            // The loop runs only while the time is above zero, so a result of zero or less is
            // lifted just enough for one more pass.
            if (HintTime <= 0) HintTime = 0.0001f;
        }
        co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
}

// Slides the side object along x alone, over half a second; its current y and z are passed on as
// the goal. Callers use -64 when the hint opens and 64 when it closes or the panel leaves.
void TargetActionPanel::MoveSide(float x) {
    if (!SideObject) return;
    const engine::Vector3 at = SideObject->transform()->localPosition();
    auto args = TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), engine::Vector3{x, at.y, at.z}, std::string(TweenKeys::DurationKey),
                                        0.5f, std::string(TweenKeys::EasingKey), static_cast<TweenEase>(28),
                                        std::string(TweenKeys::InLocalSpaceKey), true});
    if (args) TweenEngine::MoveTo(SideObject, std::move(*args));
}

void TargetActionPanel::ShowTaskObjects(bool shown) {
    for (auto& object : TaskPanelObjects)
        if (object) object->SetActive(shown);
}

void TargetActionPanel::ShowHint() {
    // A hint that is already open is used again, so repeated calls never stack copies.
    if (!HintObject) {
        std::shared_ptr<engine::Prefab> prefab = engine::Resources::Load<engine::Prefab>(std::string(HintResource));
        if (!prefab) prefab = LoadBundledPrefab(HintPrefab);
        if (prefab) {
            HintObject = engine::Object::Instantiate(*prefab, transform());
            if (HintObject) {
                HintObject->transform()->SetLocalPosition({15, -170, -40});
                HintObject->transform()->SetLocalScale({1, 1, 1});
                if (auto wiring = HintObject->GetComponent<HintButtonWiring>()) {
                    // The panel's object can only be filled in once the copy exists. Target has to
                    // be set before Wire, which hands that very value to the buttons.
                    wiring->Target = engine::Ref<engine::GameObject>(gameObject());
                    wiring->Wire();
                }
            }
        }
    }
    MoveSide(-64);
    ShowTaskObjects(false);
}

// The argument means away, in spite of the method's name: true lifts the root to y 250 in 0.7 s,
// false brings it back to 0 in 0.4 s. Leaving also closes an open hint, and dropping the reference
// keeps Update from polling for it.
void TargetActionPanel::SetShown(bool away) {
    if (!RootObject) return;
    if (away) {
        if (HintObject) {
            engine::Object::Destroy(HintObject.get());
            HintObject = {};
            HintAway.Disarm();
        }
        auto args = TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), engine::Vector3{0, 250, 0}, std::string(TweenKeys::DurationKey),
                                            0.7f, std::string(TweenKeys::EasingKey), static_cast<TweenEase>(27),
                                            std::string(TweenKeys::InLocalSpaceKey), true});
        if (args) TweenEngine::MoveTo(RootObject, std::move(*args));
        MoveSide(64);
        return;
    }
    auto args = TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), engine::Vector3{0, 0, 0}, std::string(TweenKeys::DurationKey), 0.4f,
                                        std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21),
                                        std::string(TweenKeys::InLocalSpaceKey), true});
    if (args) TweenEngine::MoveTo(RootObject, std::move(*args));
}

void TargetActionPanel::SetMarkedAlpha(float c, float d) {
    if (MarkedC) MarkedC->SetAlpha(c);
    if (MarkedD) MarkedD->SetAlpha(d);
    // Two words in one place would read as neither.
    if (MarkedCCaption) MarkedCCaption->SetAlpha(c * (1 - d));
    if (MarkedDCaption) MarkedDCaption->SetAlpha(d);
}

// This starts a fade rather than stopping one. A D tag that is already opaque needs none, and
// nothing happens.
void TargetActionPanel::StopFadeIfDone() {
    if (MarkedD && MarkedD->alpha() < 1) StartCoroutine("FadeInMarkedWidget");
}

engine::Coroutine TargetActionPanel::FadeInMarkedWidget() {
    co_await engine::WaitForSeconds{3.0f};
    while (MarkedD) {
        // Steps of 0.025 a frame take about 40 frames from zero. C keeps its alpha beneath D until
        // the last step, which drops it to 0 and pins D at exactly 1. The loop tests MarkedD on
        // each pass because the widget may go away between frames.
        const float a = MarkedD->alpha() + 0.025f;
        if (a >= 1) {
            SetMarkedAlpha(0, 1);
            co_return;
        }
        SetMarkedAlpha(MarkedC ? MarkedC->alpha() : 0, a);
        co_await engine::NextFrame{};
    }
}

// An indicator whose key is missing from the table keeps its state.
void TargetActionPanel::ApplyEntries(std::shared_ptr<KeyedTable> table) {
    if (table) {
        for (const auto& [key, value] : table->Entries()) {
            const std::string name = key.AsText();
            if (name == FirstIndicatorKey && IndicatorE) IndicatorE->SetActive(value.AsBool());
            if (name == SecondIndicatorKey && IndicatorF) IndicatorF->SetActive(value.AsBool());
        }
    }
    // Runs after the indicators have been switched, so that the grid lays out the new set, and
    // also when no table came.
    if (Grid) Grid->Reposition();
}

void TargetActionPanel::SendActionByName(std::string name) {
    if (name.empty()) return;
    for (size_t i = 0; i < std::size(ActionNames); ++i) {
        // Names and codes are paired by index and the codes are not in order: "ActionCamp" at 1
        // sends 105, "ActionGroup" at 3 sends 103. Both arrays must be edited together. An unknown
        // name sends nothing.
        if (ActionNames[i] != name) continue;
        if (auto session = GameGlobals::Session.Get()) session->SendTargetActionRequest(ActionCodes[i]);
        return;
    }
}

// The kind is the whole message; the data is left empty. Without a UI root the press is dropped.
void TargetActionPanel::Post(int32_t kind) {
    if (GameGlobals::UiRoot) GameGlobals::UiRoot->SendMessage(GameGlobals::LocalEventEntry, std::make_shared<MessageEnvelope>(kind, EnvelopeData()));
}

// The digits in these four names are hexadecimal, so 0x1700 goes out as 5888.
void TargetActionPanel::OnButton1700() { Post(0x1700); }
void TargetActionPanel::OnButton1702() { Post(0x1702); }
void TargetActionPanel::OnButton3900() { Post(0x3900); }
void TargetActionPanel::OnButton3504() { Post(0x3504); }

void TargetActionPanel::OnOverlayButton() {
    // Prefers the manager's own object and falls back to the UI root when Awake found no manager.
    engine::GameObject* to = Manager ? Manager->gameObject() : GameGlobals::UiRoot.get();
    if (to) to->SendMessage(GameGlobals::LocalEventEntry, std::make_shared<MessageEnvelope>(1, EnvelopeData(), 0));
}

void TargetActionPanel::PlayClick() { GameGlobals::PlayClickSound(); }

// ---- The hint's wiring

void HintButtonWiring::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("PlayClick", &HintButtonWiring::PlayClick);
}

void HintButtonWiring::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<HintButtonWiring>("HintButtonWiring")
        .Field("target", &HintButtonWiring::Target)
        .Field("buttons", &HintButtonWiring::Buttons);
}

// Copies Target into each button that has a MessageButton, so changing Target later has no effect
// until this runs again. Empty entries and objects without that component are passed over.
void HintButtonWiring::Wire() {
    for (auto& button : Buttons)
        if (button)
            if (auto message = button->GetComponent<MessageButton>()) message->Target = Target;
}

void HintButtonWiring::PlayClick() { GameGlobals::PlayClickSound(); }

void TargetActionPanel::ShowCountdownMarker(bool shown) {
    if (CountdownMarker) CountdownMarker->SetActive(shown);
}

// The badge needs both the flag and a count above zero; the label is written either way, even
// while hidden.
void TargetActionPanel::ShowUnread(int count, bool shown) {
    if (UnreadLabel) UnreadLabel->SetText(std::to_string(count));
    if (UnreadBadge) UnreadBadge->SetActive(shown && count > 0);
}
