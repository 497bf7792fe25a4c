/*
 * Drives the panel of the selected entity and the small request pop-up it hosts. ShowTarget fills
 * the labels from the map's actor and record, then SetVisible starts a fade that Update carries on
 * frame by frame while refreshing the health bar. TargetId is the shared state: 0 means no target,
 * and hiding resets it at once, before the fade ends. The menu's actions read TargetId, TargetName
 * or the shown name and post to the manager or send through the session. The inspect window and
 * the pop-up are made on demand and held by references that also tell whether they exist.
 */
#include "windows/target/TargetPanel.h"

#include <algorithm>
#include <mutex>

#include "core/GameGlobals.h"
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "platform/engine/Debug.h"
#include "data/ResourceLoader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/messages/CharacterLookup.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "scene/ActorObject.h"
#include "scene/PlayerActor.h"
#include "scene/WorldLookup.h"
#include "tasks/FunctionMenuBar.h"
#include "tween/TweenEngine.h"
#include "ui/MainUiManager.h"
#include "windows/widgets/PopupCommon.h"
#include "windows/target/PlayerInspectWindow.h"
#include "windows/target/ViewedValues.h"

namespace {

// The map's character record of an entity; held under the table's lock for the look-up.
std::shared_ptr<InterCharacter> RecordOf(uint32_t id) { return session_view::FindCharacter(id); }

// An id of 0 stands for no target and gives null, as does an entity that is not an ActorObject,
// since the cast fails for it. Callers must test the result.
ActorObject* ActorOf(uint32_t id) {
    if (!WorldState::Registry || id == 0) return nullptr;
    return dynamic_cast<ActorObject*>(WorldState::Registry->FindById(id));
}

// The inspect window's layout: a registered prefab, else window 68's bundle of the package (kept as a
// prefab once read).
std::shared_ptr<engine::Prefab> InspectWindowPrefab() {
    if (auto prefab = engine::Resources::Load<engine::Prefab>(TargetPanel::InspectPrefab)) return prefab;
    auto prefab = ResourceLoader::ReadPackagedWindow("PlayerInspectWindow").prefab;
    if (prefab) engine::Resources::Register(std::string(TargetPanel::InspectPrefab), prefab);
    return prefab;
}

// Without a manager the message is dropped silently. The default param of -1 goes with the name
// actions; the id action passes 0 instead.
void PostToManager(const engine::Ref<MainUiManager>& manager, int32_t kind, EnvelopeData data, int32_t param = -1) {
    if (!manager) return;
    manager->OnMessage(kind, std::move(data), param);
}

}  // namespace

// ---------------------------------------------------------------- request pop-up

void TargetRequestPopup::DescribeMessages(engine::MessageTable& table) {
    table.Add("SetName", &TargetRequestPopup::SetName);
    table.Add("PlayClick", &TargetRequestPopup::PlayClick);
}

// Owner must be set before this call, because its value is copied into the buttons here.
// OnTargetEvent keeps that order each time it reuses the pop-up.
void TargetRequestPopup::SetName(std::string name) {
    for (auto* button : {AcceptButton.get(), DeclineButton.get()}) {
        if (!button) continue;
        // A button may carry several message components, so each is pointed at the owner; one left
        // out would keep the target it had from the layout.
        for (auto& message : button->GetComponents<UIButtonMessage>()) message->target = Owner;
    }
    if (Label) Label->SetText(std::move(name));
}

void TargetRequestPopup::PlayClick() { GameGlobals::PlayClickSound(); }

// ---------------------------------------------------------------- panel

void TargetPanel::DescribeMessages(engine::MessageTable& table) {
    // These texts are the names messages are sent by, so they must match the senders.
    // SlideFinished, for one, holds "CloseInspectWindow" and is handed to the tween as text;
    // renaming only the entry would leave the window open after its slide.
    table.Add("ShowTarget", &TargetPanel::ShowTarget);
    table.Add("SetVisible", &TargetPanel::SetVisible);
    table.Add("ShowMenu", &TargetPanel::ShowMenu);
    table.Add("OpenMenu", &TargetPanel::OpenMenu);
    table.Add("ClearTarget", &TargetPanel::ClearTarget);
    table.Add("PostTargetIdAction", &TargetPanel::PostTargetIdAction);
    table.Add("PostTargetNameAction", &TargetPanel::PostTargetNameAction);
    table.Add("PostTargetNameAction2", &TargetPanel::PostTargetNameAction2);
    table.Add("SendAffiliationRequest", &TargetPanel::SendAffiliationRequest);
    table.Add("SendNameRequest", &TargetPanel::SendNameRequest);
    table.Add("SendNameRequest2", &TargetPanel::SendNameRequest2);
    table.Add("CloseMenu", &TargetPanel::CloseMenu);
    table.Add("OpenInspectWindow", &TargetPanel::OpenInspectWindow);
    table.Add("SlideInspectWindow", &TargetPanel::SlideInspectWindow);
    table.Add("CloseInspectWindow", &TargetPanel::CloseInspectWindow);
    table.Add("OnTargetEvent", &TargetPanel::OnTargetEvent);
    table.Add("AcceptRequest", &TargetPanel::AcceptRequest);
    table.Add("DeclineRequest", &TargetPanel::DeclineRequest);
    table.Add("OnIconReady", &TargetPanel::OnIconReady);
    table.Add("OnViewedData", &TargetPanel::OnViewedData);
    table.Add("DestroyObjects", &TargetPanel::DestroyObjects);
    table.Add("PlayClick", &TargetPanel::PlayClick);
    table.Add("PostTouched", &TargetPanel::PostTouched);
}

// The object that is shown and hidden is the one carrying the UIPanel, which need not be the one
// carrying this behaviour. Without a Panel the behaviour's own object stands in.
engine::GameObject* TargetPanel::PanelObject() const { return Panel ? Panel->gameObject() : gameObject(); }

std::string TargetPanel::ShownName() const { return NameLabel ? NameLabel->text() : std::string(); }

std::string TargetPanel::DisplayName(const std::string& name, int32_t kind) {
    // A player's name may hold digits that belong to it, and requests are sent by name, so it
    // stays whole. For other kinds "Wolf12" becomes "Wolf". Only the characters 0 to 9 go; bytes
    // of multi-byte letters are kept.
    if (kind == DisplayPixesObject::OtherPlayerKind) return name;
    std::string out;
    std::copy_if(name.begin(), name.end(), std::back_inserter(out), [](char c) { return c < '0' || c > '9'; });
    return out;
}

float TargetPanel::Ratio(int32_t current, int32_t maximum) {
    // Guards the division, so an actor whose maximum is not set yet shows an empty bar. Otherwise
    // 30 of 120 gives 0.25, 150 of 100 is held at 1 and a negative current value at 0.
    if (maximum <= 0) return 0;
    const double r = static_cast<double>(current) / static_cast<double>(maximum);
    return static_cast<float>(std::clamp(r, 0.0, 1.0));
}

// Needs both the actor (level, health, name) and the character record (portrait values). If either
// is missing it returns before changing anything, so the panel keeps the target it had.
void TargetPanel::ShowTarget(uint32_t id) {
    ActorObject* actor = ActorOf(id);
    if (!actor) return;
    auto record = RecordOf(id);
    if (!record) return;
    if (LevelLabel) LevelLabel->SetText(std::string(LevelPrefix) + std::to_string(actor->Level));
    if (ValueBar) ValueBar->SetValue(Ratio(actor->HealthCurrent, actor->HealthMax));
    const bool player = actor->Kind == DisplayPixesObject::OtherPlayerKind;
    if (NameLabel) NameLabel->SetText(DisplayName(actor->Name, actor->Kind));
    // Must follow the level and name texts, because the fitting measures the printed size of both
    // labels.
    FitName();
    SetPortrait(viewed_values::Profession(*record), viewed_values::AppearanceGroup(*record), !player);
    if (PortraitGroup) PortraitGroup->SetActive(player);
    TargetId = id;
    // The raw name is kept here, digits included, while the label holds the stripped one.
    // PostTargetNameAction and PostTargetNameAction2 send this one; SendNameRequest and
    // SendNameRequest2 send the label's text.
    TargetName = actor->Name;
    SetVisible(true);
    if (auto session = session_view::Session()) session->SendCheckedTextRequest(actor->Name);
}

// Works from the places stored by FitName, not from the current ones, so repeated calls do not add
// up and Widen(0) restores the layout. Before FitName has stored them, rightSide_ is empty and the
// collider values are unset.
void TargetPanel::Widen(float extra) {
    for (auto& placed : rightSide_) {
        if (!placed.part) continue;
        // The back and the bar's back keep their left edge; the rest moves with the right side.
        const bool back = placed.part->name() == "Back";
        // A back grown by 40 about its centre would spread 20 to each side; moving it 20 to the
        // right puts the whole growth on the right. The collider below follows the same rule with
        // its centre and size.
        placed.part->SetLocalPosition({placed.place.x + (back ? extra / 2 : extra), placed.place.y, placed.place.z});
        if (back) placed.part->SetLocalScale({placed.scale.x + extra, placed.scale.y, placed.scale.z});
    }
    if (auto* box = dynamic_cast<engine::BoxCollider*>(PanelCollider.get())) {
        box->SetCenter({colliderCentre_.x + extra / 2, colliderCentre_.y, colliderCentre_.z});
        box->SetSize({colliderSize_.x + extra, colliderSize_.y, colliderSize_.z});
    }
}

void TargetPanel::FitName() {
    if (!NameLabel) return;
    engine::Transform* name = NameLabel->transform();
    engine::Transform* bar = ValueBar ? ValueBar->transform() : nullptr;
    // Runs once, while nameSize_ is still 0, and records the layout's own places and sizes. It has
    // to come before anything is moved, since later fits start again from these values.
    if (nameSize_ <= 0) {
        nameSize_ = name->localScale().x;
        namePlace_ = name->localPosition();
        if (LevelLabel) levelPlace_ = LevelLabel->transform()->localPosition();
        if (bar) barPlace_ = bar->localPosition();
        if (auto root = name->parent())
            for (const char* part : {"Back", "CloseButton", "MenuButton", "Menu"})
                if (auto t = root->Find(part)) rightSide_.push_back({t, t->localPosition(), t->localScale()});
        if (auto* box = dynamic_cast<engine::BoxCollider*>(PanelCollider.get())) {
            colliderCentre_ = box->center();
            colliderSize_ = box->size();
        }
    }
    // Undoes the previous target's fit first. Without this a short name after a long one would
    // stay small, wrapped or in a widened panel, and the width measured below would depend on the
    // earlier line width.
    name->SetLocalScale({nameSize_, nameSize_, 1});
    name->SetLocalPosition(namePlace_);
    NameLabel->SetLineWidth(0);
    if (LevelLabel) LevelLabel->transform()->SetLocalPosition(levelPlace_);
    if (bar) bar->SetLocalPosition(barPlace_);
    Widen(0);
    const float width = NameLabel->printedSize().x;
    // Room runs from the name's left edge to the left edge of the level text, less the gap; the
    // subtraction takes the level's place as its right end. With the level at 90 and 40 wide and
    // the name at -50, that is 90 - 40 - 6 + 50 = 94.
    const float room = levelPlace_.x - (LevelLabel ? LevelLabel->printedSize().x : 0) - NameGap - namePlace_.x;
    if (width <= room || width <= 0) return;
    const float rowEnd = LevelLabel ? NameRowEnd : levelPlace_.x;
    // With the name at -50 the row is 144 wide. A name of 200 needs 200 + 6 - 144 = 62 more and
    // gets it; a name of 500 would need 362 and is held at 300. A name that fits the row gives a
    // negative number, raised to 0, so only the level moves.
    const float extra = std::min(std::max(width + NameGap - (rowEnd - namePlace_.x), 0.0f), MaxWiden);
    Widen(extra);
    const engine::Vector3 level{LevelBelow.x + extra, LevelBelow.y, LevelBelow.z};
    if (LevelLabel) LevelLabel->transform()->SetLocalPosition(level);
    const float wide = rowEnd + extra - namePlace_.x;
    // For the name of 200 above, the row is now 206 and one line is enough. For the one of 500 it
    // is 444, so two rows follow.
    if (width <= wide) return;
    // Two rows: the bar goes down to the menu row, left of the level and the menu button.
    if (bar) bar->SetLocalPosition({barPlace_.x, BarBelowY, barPlace_.z});
    name->SetLocalPosition({namePlace_.x, TwoRowsY, namePlace_.z});
    // Past two rows of the widest panel, smaller until it takes two.
    float fit = 1;
    // Scale and line width are both set before the lines are counted, so each count belongs to the
    // size just tried. Every pass takes 5% off; the 0.2 limit ends the loop after 33 passes at
    // most, even for a name that never gets down to two lines.
    for (;;) {
        name->SetLocalScale({nameSize_ * fit, nameSize_ * fit, 1});
        NameLabel->SetLineWidth(static_cast<int>(wide));
        if (NameLabel->lineCount() <= 2 || fit < 0.2f) break;
        fit *= 0.95f;
    }
}

// Only starts the fade; Update finishes it. The fade goes on from the present alpha, so turning
// round halfway does not jump. When hiding, the object stays active until alpha reaches 0, but the
// collider is switched off right away.
void TargetPanel::SetVisible(bool shown) {
    engine::GameObject* object = PanelObject();
    if (shown) {
        pops::PostLocalEvent(0x1035);
        if (object) object->SetActive(true);
        Fading = true;
        FadeTimer = 0;
        FadingIn = true;
        if (PanelCollider) PanelCollider->SetEnabled(true);
        HiddenState = 0;
        // A menu bar that is in neither of these two states is told to give way to the panel. One
        // that is waiting or idle is left alone.
        if (FunctionMenuBar::State != FunctionMenuBar::Waiting && FunctionMenuBar::State != FunctionMenuBar::Idle)
            FunctionMenuBar::State = FunctionMenuBar::GivingWay;
    } else {
        pops::PostLocalEvent(0x1034);
        ShowMenu(false);
        Fading = true;
        FadeTimer = 0;
        FadingIn = false;
        // Cleared at once, so Update stops refreshing the values while the panel fades out.
        // TargetName is left as it was.
        TargetId = 0;
        if (PanelCollider) PanelCollider->SetEnabled(false);
        HiddenState = 1;
    }
    HoldPresses();
}

void TargetPanel::HoldPresses() {
    engine::GameObject* object = PanelObject();
    if (!object) return;
    // True only when the panel is on its way in and the fade has ended. SetVisible calls this at
    // the start of a fade, when it holds the presses, and Update after each step, so the last step
    // gives them back.
    pressHold_.Follow(*object, FadingIn && (!Panel || !Fading) && RevealHold::Drawn({Panel}));
}

void TargetPanel::ShowMenu(bool shown) {
    if (ActionMenu) ActionMenu->SetActive(shown);
}

void TargetPanel::OpenMenu() {
    // Disarms first, so that arming left over from an earlier opening cannot make the release that
    // opens the menu close it again.
    MenuAway.Disarm();
    MenuAway.Guard(ActionMenu.get());
    ShowMenu(true);
}

// The back key puts the open menu away as a press beside it does.
void TargetPanel::CloseMenu() {
    MenuAway.Disarm();
    ShowMenu(false);
}

// The release that put the menu up arms it; the next puts it away, and a press beside it reaches
// nothing behind (the map, the display). Read after the interface has
// handled the frame's touch: a release on one of the menu's items reaches the item before the menu goes,
// whichever of the two behaviours runs first.
void TargetPanel::LateUpdate() {
    // The order of the tests matters: Due is asked only while the menu is open, so releases made
    // with the menu closed do not arm it.
    if (ActionMenu && ActionMenu->activeSelf() && MenuAway.Due(engine::Input::GetMouseButtonUp(0))) {
        ShowMenu(false);
        MenuAway.Disarm();
    }
}

void TargetPanel::Update() {
    engine::GameObject* object = PanelObject();
    PlayerActor* hero = Hero();
    // Hides the panel once the record is gone or the hero has nothing selected. FadingIn limits
    // this to one call: SetVisible clears it, and hiding again every frame would set the fade
    // timer back each time.
    if (object && object->activeSelf() && FadingIn && hero) {
        if (!RecordOf(TargetId) || !hero->SelectedTarget) SetVisible(false);
    }
    // A hide just above has already set TargetId to 0, so this block is skipped in the same frame
    // and the fade below still runs.
    if (TargetId != 0) {
        ActorObject* actor = ActorOf(TargetId);
        if (!actor || !RecordOf(TargetId)) return;
        if (ValueBar) ValueBar->SetValue(Ratio(actor->HealthCurrent, actor->HealthMax));
        if (ValueLabel)
            ValueLabel->SetText(std::to_string(actor->HealthCurrent) + std::string(ValueSeparator) + std::to_string(actor->HealthMax));
    }
    if (!Fading || !Panel) return;
    FadeTimer += engine::Time::deltaTime();
    // One step of 0.12 at most per frame, however long the frame was, since the timer restarts at
    // 0. From 0 to 1 takes nine steps: eight reach 0.96 and the ninth is held at 1.
    if (FadeTimer < FadeInterval) return;
    float alpha = Panel->alpha();
    if (FadingIn) {
        alpha += FadeStep;
        if (alpha >= 1) {
            alpha = 1;
            Fading = false;
        }
    } else {
        alpha -= FadeStep;
        if (alpha <= 0) {
            alpha = 0;
            // The object goes inactive only here, at the end of the fade; doing it in SetVisible
            // would cut the fade off.
            if (object) object->SetActive(false);
            Fading = false;
        }
    }
    Panel->SetAlpha(alpha);
    FadeTimer = 0;
    HoldPresses();
}

void TargetPanel::SetPortrait(int32_t profession, int32_t group, bool skip) {
    if (skip || !Portrait) return;
    // Values outside the known professions and groups leave the sprite as it is, which also keeps
    // the index below inside the table of six.
    if (profession < 100 || profession > 102) return;
    int base = 0;
    if (group == 201)
        base = 3;
    else if (group != 200)
        return;
    // Group 200 uses the first three names and group 201 the last three: profession 102 in group
    // 201 gives 3 + 102 - 100 = 5, "portrait_b3".
    Portrait->SetSpriteName(Portraits[base + profession - 100]);
}

// Drops the selection as well as the panel. SetVisible(false) alone would leave the hero's
// SelectedTarget and the names kept in WorldState in place.
void TargetPanel::ClearTarget() {
    SetVisible(false);
    if (PlayerActor* hero = Hero()) {
        if (auto* target = dynamic_cast<ActorObject*>(hero->SelectedTarget.get())) {
            target->AlwaysShowBars = false;
            target->SetHealth(target->HealthCurrent, target->HealthMax);
        }
        // Outside the cast's block, so a selection that is not an ActorObject is dropped too.
        hero->SelectedTarget = {};
    }
    WorldState::LastTargetName.clear();
    WorldState::PendingTargetText.clear();
    WorldState::AutoPlayMode = 0;
}

// 0x0F03 is the request that TargetRoutes.cpp declares for window 68, the inspect window. This
// action names the target by its id; the two after it use the name.
void TargetPanel::PostTargetIdAction() { PostToManager(Manager, 0x0F03, Value::UInt32(TargetId), 0); }
void TargetPanel::PostTargetNameAction() { PostToManager(Manager, 0x0202, Value::Text(TargetName)); }
void TargetPanel::PostTargetNameAction2() { PostToManager(Manager, 0x0C04, Value::Text(TargetName)); }

// The checks go from the player's own side to the target's, and the first that fails decides the
// notice. An unset permission ends it without a notice, and any value but 1 counts as refused.
// What is sent is the number of the target's group, not its name.
void TargetPanel::SendAffiliationRequest() {
    if (!engine::PlayerPrefs::HasKey(PermissionKey)) return;
    if (engine::PlayerPrefs::GetInt(PermissionKey) != 1) {
        GameGlobals::ShowNotice(RefusedNotice);
        return;
    }
    auto player = session_view::Player();
    if (player && viewed_values::Affiliation(*player) != 0) {
        GameGlobals::ShowNotice(OwnAffiliationNotice);
        return;
    }
    auto record = RecordOf(TargetId);
    if (!record) return;
    const int32_t affiliation = viewed_values::Affiliation(*record);
    if (affiliation == 0) {
        GameGlobals::ShowNotice(NoAffiliationNotice);
        return;
    }
    if (auto session = session_view::Session()) session->SendManagerSelect3(affiliation);
}

void TargetPanel::SendNameRequest() {
    if (auto session = session_view::Session()) session->SendManagerTextRequest(ShownName());
    GameGlobals::ShowNotice(RequestSentNotice);
}

void TargetPanel::SendNameRequest2() {
    // Looser than SendAffiliationRequest: an unset permission lets the request through, and only a
    // stored 0 refuses it.
    if (engine::PlayerPrefs::HasKey(PermissionKey) && engine::PlayerPrefs::GetInt(PermissionKey) == 0) {
        GameGlobals::ShowNotice(RefusedNotice);
        return;
    }
    if (auto session = session_view::Session()) session->SendManagerText3(ShownName());
}

void TargetPanel::OpenInspectWindow(std::string name) {
    // One inspect window at a time. A second call is ignored, even for another name, until
    // CloseInspectWindow or DestroyObjects clears the reference.
    if (InspectObject) return;
    if (auto session = session_view::Session()) session->SendCheckedTextRequest(name);
    auto prefab = InspectWindowPrefab();
    if (!prefab) {
        engine::Debug::LogWarning("target panel: no inspect window prefab");
        return;
    }
    InspectObject = engine::Object::Instantiate(*prefab);
    if (!InspectObject) return;
    InspectObject->transform()->SetParent(transform(), false);
    InspectObject->transform()->SetLocalScale({1, 1, 1});
    const float x = Anchor ? Anchor->transform()->localPosition().x : 0;
    InspectObject->transform()->SetLocalPosition({x - 200, -384, -200});
    InspectWindow = InspectObject->GetComponent<PlayerInspectWindow>();
    if (InspectWindow) {
        // The window is given the name before any answer arrives; OnViewedData passes the answer
        // on later.
        InspectWindow->ViewedName = name;
        if (InspectWindow->NameLabel) InspectWindow->NameLabel->SetText(name);
    }
}

// The slide ends in closing: the tween names SlideFinished as its finish method and this object as
// the subject, so CloseInspectWindow runs after 0.3 seconds. The height is kept from the window's
// present place, and x is taken from the anchor again.
void TargetPanel::SlideInspectWindow() {
    if (!InspectObject) return;
    const float x = Anchor ? Anchor->transform()->localPosition().x : 0;
    const float y = InspectObject->transform()->localPosition().y;
    auto args = TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), engine::Vector3{x - 200, y, 0},
                                        std::string(TweenKeys::DurationKey), 0.3f, std::string(TweenKeys::EasingKey),
                                        static_cast<TweenEase>(21), std::string(TweenKeys::InLocalSpaceKey), true,
                                        std::string(TweenKeys::OnFinishKey), std::string(SlideFinished),
                                        std::string(TweenKeys::OnFinishKey) + "subject",
                                        engine::Ref<engine::GameObject>(gameObject())});
    if (args) TweenEngine::MoveTo(InspectObject, std::move(*args));
}

void TargetPanel::CloseInspectWindow() {
    if (InspectObject) engine::Object::Destroy(InspectObject.get());
    // Both references are cleared together, since the component belongs to the destroyed object.
    // The empty InspectObject is what lets OpenInspectWindow make a new one.
    InspectObject = {};
    InspectWindow = {};
}

void TargetPanel::OnTargetEvent(std::string name) {
    // An open pop-up is used again: a second request replaces the name shown and RequesterName, so
    // an answer goes to the latest requester only.
    if (!RequestPopup) {
        auto prefab = engine::Resources::Load<engine::Prefab>(PopupPrefab);
        if (!prefab) {
            engine::Debug::LogWarning("target panel: no request pop-up prefab");
            return;
        }
        RequestPopup = engine::Object::Instantiate(*prefab);
        if (!RequestPopup) return;
        RequestPopup->transform()->SetParent(transform(), false);
        // In the middle of the screen, wherever the panel stands.
        const engine::Vector3 at = transform()->localPosition();
        // The pop-up is a child of the panel, so its place counts from there. With the panel at
        // (300, 200), the offset (-300, -200) brings it back to the origin of the panel's parent.
        RequestPopup->transform()->SetLocalPosition({-at.x, -at.y, -300});
        RequestPopup->transform()->SetLocalScale({1, 1, 1});
    }
    if (auto popup = RequestPopup->GetComponent<TargetRequestPopup>()) {
        popup->Owner = engine::Ref<engine::GameObject>(gameObject());
        popup->SetName(name);
    }
    // Moved last, because SetName above still needs the text.
    RequesterName = std::move(name);
}

void TargetPanel::AcceptRequest() {
    if (RequestPopup) engine::Object::Destroy(RequestPopup.get());
    RequestPopup = {};
    if (auto session = session_view::Session()) session->SendManagerTextRequest2(RequesterName);
}

// Sends nothing to the server; it only removes the pop-up and forgets the name. AcceptRequest
// sends the name.
void TargetPanel::DeclineRequest() {
    if (RequestPopup) engine::Object::Destroy(RequestPopup.get());
    RequestPopup = {};
    RequesterName.clear();
}

void TargetPanel::OnIconReady(std::string key) {
    if (InspectWindow) InspectWindow->OnIconReady(std::move(key));
}

void TargetPanel::OnViewedData(engine::MessageArg data) {
    if (InspectWindow) InspectWindow->OnViewedData(std::move(data));
}

void TargetPanel::DestroyObjects() {
    // The loop goes over addresses so that the members themselves are emptied, not copies of them.
    for (auto* object : {&RequestPopup, &SpareObject, &InspectObject}) {
        if (*object) engine::Object::Destroy(object->get());
        *object = {};
    }
    InspectWindow = {};
}

void TargetPanel::PlayClick() { GameGlobals::PlayClickSound(); }

void TargetPanel::PostTouched() {
    engine::Ref<engine::GameObject> data = TouchedObject ? TouchedObject : engine::Ref<engine::GameObject>(gameObject());
    // The payload is a shared pointer to a Ref, not the object itself, so a receiver has to ask
    // the envelope for that same type.
    pops::PostLocalEvent(0x3000, EnvelopeData(std::make_shared<engine::Ref<engine::GameObject>>(data)));
}
