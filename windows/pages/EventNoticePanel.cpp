/*
 * Announces a world event by number and can take the player to it. Show looks the number up in a
 * fixed table, fills the panel, remembers the event's map and cell, and grows the panel into view.
 * GoToEvent uses that remembered place, so it needs an earlier successful Show. Both it and
 * Dismiss close the panel through Fold, which also leaves the small scale from which the next Show
 * grows.
 */
#include "windows/pages/EventNoticePanel.h"

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/media/engine/AudioSource.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "scene/PlayerActor.h"
#include "tween/TweenEngine.h"
#include "ui/MainUiManager.h"
#include "windows/widgets/ServerText.h"
#include "core/SoundCues.h"

// Each entry holds the number, picture, caption, map and the cell's x and y. The numbers have gaps
// and do not always match the picture names, as 16 uses icon_8, so entries are found by number and
// not by position.
const std::array<EventNoticePanel::Event, 9>& EventNoticePanel::Events() {
    static constexpr std::string_view A = "town", B = "forest", C = "harbour", D = "canyon", E = "citadel";
    static const std::array<Event, 9> events{{
        {1, "icon_1", "The caravan has arrived", A, 96, 85},
        {3, "icon_3", "Bandits at the old mill", B, 122, 128},
        {5, "icon_5", "The market fair opens", A, 66, 105},
        {6, "icon_6", "Ships sighted at the harbour", C, 66, 23},
        {7, "icon_7", "The arena gates open", A, 77, 133},
        {16, "icon_8", "A storm over the canyon", D, 28, 50},
        {17, "icon_9", "The hunt begins in the forest", B, 122, 128},
        {18, "icon_0", "The citadel is under siege", E, 38, 52},
        {19, "icon_2", "Fireworks over the square", A, 110, 100},
    }};
    return events;
}

void EventNoticePanel::DescribeMessages(engine::MessageTable& table) {
    AuxInfoPanelBase::DescribeMessages(table);
    table.Add("Hide", &EventNoticePanel::Hide);
    table.Add("Show", &EventNoticePanel::Show);
    table.Add("GoToEvent", &EventNoticePanel::GoToEvent);
    table.Add("Dismiss", &EventNoticePanel::Dismiss);
}

void EventNoticePanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<EventNoticePanel>("EventNoticePanel")
        .Field("picture", &EventNoticePanel::Picture)
        .Field("caption", &EventNoticePanel::Caption)
        .Field("soundPlayer", &EventNoticePanel::SoundPlayer);
}

void EventNoticePanel::LoadInto(MainUiManager& manager) {
    engine::Ref<MainUiManager> owner(&manager);
    manager.LoadWindow(std::string(LayoutName), [owner](const std::shared_ptr<engine::Asset>& asset, const EnvelopeData&) {
        auto prefab = std::dynamic_pointer_cast<engine::Prefab>(asset);
        if (!owner || !prefab) return;
        auto panel = engine::Object::Instantiate(*prefab);
        if (!panel) return;
        engine::Transform* parent = owner->UpperWindowRoot ? owner->UpperWindowRoot->transform() : owner->transform();
        // Parented without keeping the world position; the position set next is relative to the
        // chosen root.
        panel->transform()->SetParent(parent, false);
        panel->transform()->SetLocalPosition({0, 40, -160});
        owner->AuxPanel = panel;
    }, EnvelopeData{});
}

void EventNoticePanel::Hide() { gameObject()->SetActive(false); }

void EventNoticePanel::Show(std::shared_ptr<KeyedTable> table) {
    if (!table) return;
    const int32_t number = server_text::ToInt(table->GetText(PayloadKey::Text));
    const Event* event = nullptr;
    for (const Event& e : Events())
        if (e.number == number) event = &e;
    // An unknown number changes nothing: the previous event's picture and target stay.
    if (!event) return;
    if (Picture) Picture->SetSpriteName(std::string(event->picture));
    if (Caption) Caption->SetText(std::string(event->caption));
    MapName = std::string(event->map);
    CellX = event->x;
    CellY = event->y;
    if (Picture) Picture->MakePixelPerfect();
    // Without one of its own the panel uses the game screen's scene sound player.
    if (!SoundPlayer) SoundPlayer = sound_cues::Find(sound_cues::ScenePlayer);
    if (SoundPlayer) {
        if (auto source = SoundPlayer->GetComponent<engine::AudioSource>()) source->SetVolume(0.5f);
        SoundPlayer->SendMessage("Play", NoticeSound);
    }
    // The growth starts from the current scale: tiny after Fold, but already full if the panel is
    // still open, where a new event just replaces the old one.
    gameObject()->SetActive(true);
    TweenEngine::ScaleTo(engine::Ref<engine::GameObject>(gameObject()),
                         TweenEngine::BuildArgs({std::string(TweenKeys::ScaleKey), engine::Vector3{1, 1, 1}, std::string(TweenKeys::DurationKey),
                                                 0.3f, std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21),
                                                 std::string(TweenKeys::InLocalSpaceKey), true}));
}

void EventNoticePanel::Fold() {
    // A growth still running would go on writing the scale over the one set below.
    TweenEngine::Stop(engine::Ref<engine::GameObject>(gameObject()));
    transform()->SetLocalScale({0.001f, 0.001f, 1});
    gameObject()->SetActive(false);
    GameGlobals::PlayClickSound();
}

void EventNoticePanel::GoToEvent() {
    Fold();
    // Ends what the hero was doing on its own, or the automatic modes would compete with the trip.
    // The flags are cleared even when the hero is not a PlayerActor.
    if (WorldState::Hero) {
        if (auto* hero = dynamic_cast<PlayerActor*>(WorldState::Hero.get())) hero->CancelActions();
        WorldState::AutoTaskPending = false;
        WorldState::TaskAutoRun = false;
        WorldState::AutoFlagC = false;
        WorldState::AutoPlayMode = 0;
    }
    // While the countdown is above zero the trip is asked of the server as a task request; event 7
    // would ask for town at 77, 133. Without a session nothing is sent, and the local travel below
    // is skipped either way.
    if (MainUiManager::CountdownValue > 0) {
        if (auto session = GameGlobals::Session.Get()) session->SendTaskRequest(MapName, CellX, CellY, 1, "", 0);
        return;
    }
    // The target is also left in WorldState ahead of the call, with the last target's name cleared
    // so that no earlier one remains.
    WorldState::TravelMapName = MapName;
    WorldState::AutoWalkX = CellX;
    WorldState::AutoWalkY = CellY;
    WorldState::LastTargetName.clear();
    WorldState::TravelValue = 1;
    WorldState::TravelTo(MapName, CellX, CellY, std::nullopt, 1);
}

void EventNoticePanel::Dismiss() { Fold(); }
