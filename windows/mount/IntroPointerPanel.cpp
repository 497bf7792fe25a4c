/*
 * Plays an introduction: captions fade in one after another, then a pointer flies to a button of
 * the button bar and bobs there. Start builds the helper objects and sets Running, and Update
 * steps through the captions and hands over to PointerStartRoutine. PointAtTarget does its work
 * once, whether the routine or Close calls it first, and its tween calls OnPointerArrived at the
 * end. FadeOut is a separate path that fades the panel and then notifies the button bar.
 */
#include "windows/mount/IntroPointerPanel.h"

#include <memory>
#include <string>

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/records/InterPlayer.h"
#include "scene/DisplayPixesObject.h"
#include "tween/TweenEngine.h"
#include "ui/HudSeams.h"
#include "ui/MainUiManager.h"
#include "windows/widgets/PackagedPrefabs.h"

namespace {

void Post(int32_t kind) { GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(kind, EnvelopeData{})); }

std::string HeroName() {
    if (auto player = session_view::Player()) return player->Name.Get();
    return std::string();
}

}  // namespace

// ArrivedMethod and AfterFadeMethod are the same constants that the tween and Invoke use, so the
// registered and the called names cannot drift apart.
void IntroPointerPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("PointAtTarget", &IntroPointerPanel::PointAtTarget);
    table.Add(ArrivedMethod, &IntroPointerPanel::OnPointerArrived);
    table.Add("Close", &IntroPointerPanel::Close);
    table.Add("FadeOut", &IntroPointerPanel::FadeOut);
    table.Add(AfterFadeMethod, &IntroPointerPanel::NotifyButtonBar);
    table.Add("PointerStartRoutine", &IntroPointerPanel::PointerStartRoutine);
}

void IntroPointerPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<IntroPointerPanel>("IntroPointerPanel")
        .Field("captions", &IntroPointerPanel::Captions)
        .Field("pointer", &IntroPointerPanel::Pointer)
        .Field("extra", &IntroPointerPanel::Extra)
        .Field("panel", &IntroPointerPanel::Panel)
        .Requires({"Pointer"});
}

// Looked up anew on each call and possibly empty, so callers have to test the result.
engine::Ref<engine::Transform> IntroPointerPanel::ButtonBar() const {
    engine::GameObject* root = GameGlobals::UiRoot.get();
    auto manager = root ? root->GetComponent<MainUiManager>() : engine::Ref<MainUiManager>();
    if (!manager || !manager->OverlayPanel) return {};
    return manager->OverlayPanel->transform()->Find(ButtonBarPath);
}

void IntroPointerPanel::Start() {
    // One envelope told twice, its kind changed in between.
    auto envelope = std::make_shared<MessageEnvelope>(0x1039, EnvelopeData{});
    GameGlobals::SendToUi(envelope);
    envelope->Kind = 3;
    GameGlobals::SendToUi(envelope);
    // The marker stays hidden until OnPointerArrived places it. If the prefab cannot be loaded or
    // instantiated, Marker stays empty and the rest goes on without it.
    if (auto prefab = packaged_prefabs::Load(MarkerPrefab)) {
        if (auto marker = engine::Object::Instantiate(prefab)) {
            marker->transform()->SetParent(transform(), false);
            marker->transform()->SetLocalPosition({0, 0, 0});
            marker->transform()->SetLocalScale({1, 1, 1});
            marker->SendMessage(OwnerMessage, engine::Ref<engine::GameObject>(gameObject()));
            marker->SetActive(false);
            Marker = marker;
        }
    }
    if (auto prefab = packaged_prefabs::Load(CompanionPrefab)) {
        if (auto companion = engine::Object::Instantiate(prefab)) {
            companion->transform()->SetParent(transform(), false);
            companion->transform()->SetLocalPosition({0, 0, 0});
            companion->SendMessage(SetupMessage);
            companion->SendMessage(OwnerMessage, engine::Ref<engine::GameObject>(gameObject()));
            Companion = companion;
        }
    }
    // The first caption carries the player's name, or an empty text when there is no player.
    if (!Captions.empty() && Captions[0]) Captions[0]->SetText(HeroName());
    Running = true;
    if (Pointer) {
        const engine::Vector3 at = Pointer->transform()->localPosition();
        // The pointer starts at y -92 and bobs to -60 and back, 32 units, keeping the depth given
        // by the layout.
        Pointer->transform()->SetLocalPosition({110, -92, at.z});
        Bob({110, -60, at.z});
    }
}

// Moves the pointer between its current place and the given one in local space, half a second each
// way, until the tween is stopped. A caller has to set the starting place first.
void IntroPointerPanel::Bob(engine::Vector3 to) {
    auto args = TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), to, std::string(TweenKeys::DurationKey), 0.5f,
                                        std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21),
                                        std::string(TweenKeys::RepeatModeKey), TweenLoop::BackAndForth,
                                        std::string(TweenKeys::InLocalSpaceKey), true});
    if (args && Pointer) TweenEngine::MoveTo(Pointer, std::move(*args));
}

void IntroPointerPanel::Update() {
    const float dt = engine::Time::deltaTime();
    // Alpha falls by the frame time, so a full fade from 1 takes one second. This stands before
    // the Running test because a fade can come after the captions are done.
    if (Fading && Panel) {
        Panel->SetAlpha(Panel->alpha() - dt);
        if (Panel->alpha() <= 0) Fading = false;
    }
    if (!Running) return;
    CaptionTimer += dt;
    if (CaptionTimer <= CaptionInterval) return;
    ++CaptionIndex;
    // Set to 0 rather than reduced by the interval, so a long frame brings on one caption and not
    // several.
    CaptionTimer = 0;
    if (CaptionIndex >= 0 && static_cast<size_t>(CaptionIndex) < Captions.size()) {
        StartCoroutine(CaptionFadeInRoutine(Captions[static_cast<size_t>(CaptionIndex)]));
    } else {
        // Reached one interval after the last caption began. Clearing Running keeps the routine
        // from being started again on the next frame.
        Running = false;
        StartCoroutine("PointerStartRoutine");
    }
}

// Adds 0.06 on every fourth frame: from 0 that is 17 additions, or 68 frames. The reference is
// tested on each frame because Close can destroy the caption during its fade.
engine::Coroutine IntroPointerPanel::CaptionFadeInRoutine(engine::Ref<UILabel> caption) {
    int frame = 0;
    while (caption) {
        if (++frame % 4 == 0) caption->SetAlpha(caption->alpha() + 0.06f);
        if (caption->alpha() >= 1) {
            caption->SetAlpha(1);
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

engine::Coroutine IntroPointerPanel::PointerStartRoutine() {
    co_await engine::WaitForSeconds{1.0f};
    PointAtTarget();
}

void IntroPointerPanel::PointAtTarget() {
    if (Pointed) return;
    // Set before the lookups, so a call that finds no bar or no button also uses up the single
    // try.
    Pointed = true;
    auto bar = ButtonBar();
    if (!bar || !Pointer) return;
    engine::Transform* button = nullptr;
    for (engine::Transform* child : bar->children())
        if (child && child->gameObject()->name() == TargetButton) {
            button = child;
            break;
        }
    if (!button) return;
    // A world position, and the tween below is not given the local-space key that Bob uses. The
    // depth is replaced by -1.
    engine::Vector3 to = button->position();
    to.z = -1;
    // Ends the endless bobbing from Start, which would otherwise move the pointer at the same time
    // as the flight.
    TweenEngine::Stop(Pointer);
    // The finish callback names this object as receiver, because OnPointerArrived belongs to this
    // component and not to the pointer. The payload hands it the target position.
    auto args = TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), to, std::string(TweenKeys::DurationKey), 1.5f,
                                        std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21),
                                        std::string(TweenKeys::OnFinishKey), std::string(ArrivedMethod),
                                        std::string(TweenKeys::OnFinishKey) + std::string(TweenKeys::ReceiverSuffix),
                                        engine::Ref<engine::GameObject>(gameObject()),
                                        std::string(TweenKeys::OnFinishKey) + std::string(TweenKeys::PayloadSuffix), to});
    if (args) TweenEngine::MoveTo(Pointer, std::move(*args));
}

// The position is the world position that PointAtTarget aimed at. The marker is put there at depth
// -0.5, while the new bobbing is worked out from the pointer's local position.
void IntroPointerPanel::OnPointerArrived(engine::Vector3 position) {
    if (!Pointer) return;
    if (auto collider = Pointer->GetComponent<engine::Collider>()) collider->SetEnabled(true);
    if (Marker) {
        Marker->transform()->SetPosition({position.x, position.y, -0.5f});
        Marker->SetActive(true);
    }
    TweenEngine::Stop(Pointer);
    const engine::Vector3 at = Pointer->transform()->localPosition();
    // The x is relative and the y absolute: from local (100, 300) the pointer bobs to (160, 360).
    Bob({at.x + 60, 360, at.z});
}

// Removes the captions and extras but neither the panel nor the pointer, which goes on to the
// button at once. The caption sequence may still run to its end; its later call of PointAtTarget
// then finds Pointed set and does nothing.
void IntroPointerPanel::Close() {
    for (auto& caption : Captions)
        if (caption) engine::Object::Destroy(caption->gameObject());
    if (Companion) engine::Object::Destroy(Companion);
    if (Extra) engine::Object::Destroy(Extra);
    PointAtTarget();
}

void IntroPointerPanel::FadeOut() {
    Fading = true;
    // The delay is half a second longer than a full fade, so the panel is gone before the bar is
    // told. It also runs when there is no Panel to fade.
    Invoke(AfterFadeMethod, 1.5f);
}

// The closing message goes out even if the button bar is not found.
void IntroPointerPanel::NotifyButtonBar() {
    if (auto bar = ButtonBar()) bar->gameObject()->SendMessage(ButtonBarMessage);
    Post(0x3103);
}
