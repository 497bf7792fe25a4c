/*
 * Leads the player over three interface elements with a flying pointer and a ring to press.
 * SkipIntro removes the intro and calls ShowFirstTarget; FlyTo then moves the pointer, and its
 * arrival message brings OnPointerArrived, which places the ring. OnRingClick hides the ring,
 * schedules the next target and raises StageIndex, the state that tells the later arrivals apart.
 * Several steps are reached by method name, so those names must stay in the message table.
 */
#include "windows/guide/PointerGuidePanel.h"

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"
#include "tasks/HudOverlayPanel.h"
#include "tasks/TaskManager.h"
#include "tween/TweenEngine.h"
#include "windows/guide/GuideParts.h"
#include "windows/widgets/PackagedPrefabs.h"

void PointerGuidePanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("SkipIntro", &PointerGuidePanel::SkipIntro);
    table.Add("ShowFirstTarget", &PointerGuidePanel::ShowFirstTarget);
    table.Add("OnRingClick", &PointerGuidePanel::OnRingClick);
    table.Add("ShowSecondTarget", &PointerGuidePanel::ShowSecondTarget);
    table.Add("ShowThirdTarget", &PointerGuidePanel::ShowThirdTarget);
    // Registered under the same constant that FlyTo hands to the tween, so the two cannot drift
    // apart.
    table.Add(ArrivedMethod, &PointerGuidePanel::OnPointerArrived);
    table.Add("Finish", &PointerGuidePanel::Finish);
    table.Add("Close", &PointerGuidePanel::Close);
}

void PointerGuidePanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<PointerGuidePanel>("PointerGuidePanel")
        .Field("introLines", &PointerGuidePanel::IntroLines)
        .Field("pointer", &PointerGuidePanel::Pointer)
        .Field("introDecor", &PointerGuidePanel::IntroDecor)
        .Field("companion", &PointerGuidePanel::CompanionWidget)
        .Field("buttonParent", &PointerGuidePanel::ButtonParent);
}

void PointerGuidePanel::Start() {
    guide_parts::PostTwice(0x1039, 3);
    Tasks = engine::GameObject::FindObjectOfType<TaskManager>();
    IntroButton = guide_parts::MakeIntroButton(ButtonParent ? ButtonParent.get() : transform(), gameObject());
    if (auto prefab = packaged_prefabs::Load(RingPrefab)) {
        if (engine::Ref<engine::GameObject> ring = engine::Object::Instantiate(prefab)) {
            ring->transform()->SetParent(transform(), false);
            ring->transform()->SetLocalPosition({0, 0, 0});
            ring->transform()->SetLocalScale({1, 1, 1});
            guide_parts::Retarget(*ring, gameObject());
            // Kept inactive until the pointer first arrives; if the prefab does not load, Ring
            // stays null and the other methods skip it.
            ring->SetActive(false);
            Ring = ring;
        }
    }
    if (!IntroLines.empty() && IntroLines[0]) IntroLines[0]->SetText(guide_parts::HeroName());
    IntroRunning = true;
    if (Pointer) {
        const float z = Pointer->transform()->localPosition().z;
        Pointer->transform()->SetLocalPosition({76, -53, z});
        guide_parts::MoveTo(Pointer, {126, -83, z}, 0.5f, true, true);
    }
    // The first and third targets are looked up once here, the second only when its turn comes.
    FirstTargetRoot = engine::GameObject::Find(guide_parts::FirstTargetRoot);
    ThirdTarget = engine::GameObject::Find(ThirdTargetObject);
}

void PointerGuidePanel::Update() {
    if (!IntroRunning || !guide_parts::StepClock(IntroTimer, IntroIndex, engine::Time::deltaTime(), 0.5f)) return;
    if (IntroIndex < static_cast<int>(IntroLines.size()))
        StartCoroutine(guide_parts::FadeIn(engine::Ref<UIWidget>(IntroLines[static_cast<size_t>(IntroIndex)].get()), 0.12f,
                                           {{std::string(CompanionLine), CompanionWidget}}));
    else
        IntroRunning = false;
}

void PointerGuidePanel::SkipIntro() {
    for (auto& line : IntroLines)
        if (line) engine::Object::Destroy(line->gameObject());
    if (IntroButton) engine::Object::Destroy(IntroButton);
    if (IntroDecor) engine::Object::Destroy(IntroDecor);
    ShowFirstTarget();
}

void PointerGuidePanel::FlyTo(engine::Vector3 world, float seconds) {
    if (!Pointer) return;
    world.z = -1;
    // The pointer is usually in an endless swing at this point; it is stopped first so that two
    // tweens do not pull at the same position.
    TweenEngine::Stop(Pointer);
    guide_parts::MoveToThen(Pointer, world, seconds, gameObject(), ArrivedMethod);
}

void PointerGuidePanel::ShowFirstTarget() {
    // With its collider off, the intro button cannot be pressed again to restart the flight.
    if (IntroButton)
        if (auto collider = IntroButton->GetComponent<engine::Collider>()) collider->SetEnabled(false);
    if (!FirstTargetRoot) return;
    for (engine::Transform* child : FirstTargetRoot->transform()->children())
        if (child && child->gameObject()->name() == guide_parts::FirstTargetName) FlyTo(child->position(), 1.5f);
}

void PointerGuidePanel::OnPointerArrived(engine::Vector3 position) {
    if (Ring) {
        // The ring lies at z -0.5, apart from the pointer's flight depth of -1.
        Ring->transform()->SetPosition({position.x, position.y, -0.5f});
        // StageIndex is 0 only for the first target, whose ring is lowered by 18 in local units
        // after the world position is set.
        if (StageIndex == 0) {
            engine::Vector3 local = Ring->transform()->localPosition();
            local.y -= 18;
            Ring->transform()->SetLocalPosition(local);
        }
        Ring->SetActive(true);
    }
    if (!Pointer) return;
    TweenEngine::Stop(Pointer);
    // Read after the stop, so the swing starts from where the pointer rests. From (100, 40) it
    // goes to (160, -20), or to (160, 40) at the second target, where it moves sideways only.
    const engine::Vector3 at = Pointer->transform()->localPosition();
    guide_parts::MoveTo(Pointer, {at.x + 60, StageIndex == 1 ? at.y : at.y - 60, at.z}, 0.5f, true, true);
}

void PointerGuidePanel::OnRingClick() {
    if (Ring) Ring->SetActive(false);
    if (StageIndex == 0) {
        // Posted half a second before ShowSecondTarget looks up its object.
        if (HudOverlayPanel::BarState == 0) guide_parts::Post(1, 0);
        Invoke("ShowSecondTarget", 0.5f);
    } else if (StageIndex == 1) {
        Invoke("ShowThirdTarget", 0.5f);
    }
    // Raised after the branches, which test the stage just pressed, and before the delayed flight,
    // so the second arrival sees 1 and the third sees 2. A press at stage 2 only hides the ring.
    ++StageIndex;
}

void PointerGuidePanel::ShowSecondTarget() {
    auto object = engine::GameObject::Find(guide_parts::SecondTargetObject);
    // A missing object or child leaves the pointer swinging where it is, with the ring hidden.
    if (!object) return;
    if (engine::Transform* child = guide_parts::Child(object->transform(), guide_parts::SecondTargetChild)) FlyTo(child->position(), 1.0f);
}

void PointerGuidePanel::ShowThirdTarget() {
    if (ThirdTarget) FlyTo(ThirdTarget->transform()->position(), 1.5f);
}

void PointerGuidePanel::Close() {
    guide_parts::Post(0x3305);
    if (WorldState::TaskAutoRun && Tasks) Tasks->FollowTrackedTask();
}

void PointerGuidePanel::Finish() {
    // Cleared before Close, which would otherwise resume the tracked task.
    WorldState::TaskAutoRun = false;
    Close();
    guide_parts::Post(0x0E00);
}
