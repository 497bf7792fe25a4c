/*
 * Runs timed work on a map object and the search for the next one. SelectFromWorldState picks a
 * target by WorldState::CollectName, then either starts the bar through ShowOnTarget or walks the
 * hero closer. Update advances the bar, sends the request when it is full and, while
 * LinkWalkActive is set, repeats the search. Running, Duration and Elapsed describe the current
 * run; the wanted name and target id live in WorldState, shared with other code.
 */
#include "windows/target/TargetMarker.h"

#include <cmath>
#include <mutex>
#include <vector>

#include "core/DirectionUtil.h"
#include "core/GameGlobals.h"
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterMapInfo.h"
#include "scene/PlayerActor.h"
#include "scene/WorldLookup.h"
#include "windows/target/ViewedValues.h"

namespace {

// Straight-line distance in cells: a side neighbour is 1 away, a diagonal one about 1.41.
float CellDistance(int32_t ax, int32_t ay, int32_t bx, int32_t by) {
    const float dx = static_cast<float>(ax - bx);
    const float dy = static_cast<float>(ay - by);
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

void TargetMarker::DescribeMessages(engine::MessageTable& table) {
    // The message form drops the bool that ShowOnTarget returns.
    table.Add("ShowOnTarget", &TargetMarker::ShowOnTargetByMessage);
    table.Add("Hide", &TargetMarker::Hide);
    table.Add("SelectFromWorldState", &TargetMarker::SelectFromWorldState);
}

void TargetMarker::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<TargetMarker>("TargetMarker")
        .Field("bar", &TargetMarker::Bar)
        .Field("barFill", &TargetMarker::BarFill)
        .Field("percentLabel", &TargetMarker::PercentLabel);
}

void TargetMarker::Awake() {
    // The first marker to wake keeps the slot; a second one does not replace it.
    if (!WorldState::TargetMarker) WorldState::TargetMarker = engine::Ref<TargetMarker>(this);
    if (Bar) Bar->SetActive(false);
}

void TargetMarker::OnDestroy() {
    // Only the marker holding the slot may empty it, or destroying a duplicate would unregister
    // the live one.
    if (WorldState::TargetMarker.get() == this) WorldState::TargetMarker = {};
}

void TargetMarker::StopKept() {
    if (TargetMarker* marker = WorldState::TargetMarker.get(); marker && marker->Running) marker->Hide();
    // Cleared even when no marker runs; otherwise Update would soon select an object again.
    WorldState::LinkWalkActive = false;
}

bool TargetMarker::KeptRunning() {
    TargetMarker* marker = WorldState::TargetMarker.get();
    return marker && marker->Running;
}

void TargetMarker::Update() {
    if (!WorldState::AutoTaskPending) WorldState::LinkWalkActive = false;
    PlayerActor* hero = Hero();
    if (WorldState::LinkWalkActive && hero && !hero->SelectedTarget) {
        if (RetryTimer >= RetrySeconds) {
            RetryTimer = 0;
            SelectFromWorldState();
        } else {
            RetryTimer += engine::Time::deltaTime();
        }
    }
    // Without a selected target the progress stands still but is not reset. The Duration check
    // also protects the division below.
    if (!Running || !hero || !hero->SelectedTarget || Duration <= 0) return;
    // Tested before time is added, so a full bar is shown for one frame and the request goes out
    // on the next Update.
    if (Elapsed >= Duration) {
        Running = false;
        Duration = 0;
        Elapsed = 0;
        if (Bar) Bar->SetActive(false);
        if (auto session = session_view::Session())
            session->SendMapObjectRequest(static_cast<uint32_t>(WorldState::CollectTargetId));
        // The id is zeroed only after the request above has read it.
        WorldState::CollectName.clear();
        WorldState::CollectTargetId = 0;
        hero->SelectedTarget = {};
        return;
    }
    if (IsTargetUnavailable()) {
        Hide();
        return;
    }
    Elapsed += engine::Time::deltaTime();
    int32_t percent = static_cast<int32_t>(Elapsed * 100 / Duration);
    if (percent > 100) percent = 100;
    if (PercentLabel) PercentLabel->SetText(std::to_string(percent) + std::string(PercentSuffix));
    if (BarFill) {
        engine::Vector3 scale = BarFill->transform()->localScale();
        // The whole percentage sets the width: 50 gives 91.5 of 183.
        scale.x = FullWidth * static_cast<float>(percent) / 100;
        BarFill->transform()->SetLocalScale(scale);
    }
}

// Returns false and changes nothing without a hero or a selected target. The hero's queue, its
// body and the server all get the same direction.
bool TargetMarker::ShowOnTarget(float duration) {
    PlayerActor* hero = Hero();
    if (!hero || !hero->SelectedTarget) return false;
    DisplayPixesObject* target = hero->SelectedTarget.get();
    const int32_t direction =
        DirectionUtil::Toward(hero->CellX, hero->CellY, target->CellX, target->CellY, hero->Body.GetDirection());
    hero->QueueFace(direction);
    hero->Body.SetDirection(direction);
    if (auto session = session_view::Session()) session->SendEntityRequest(direction);
    if (Bar) Bar->SetActive(true);
    const engine::Vector3 at = target->transform()->position();
    transform()->SetPosition({at.x, at.y, transform()->position().z});
    // Read again after the world move, because the offset of 20 and 70 is in the parent's local
    // units.
    engine::Vector3 local = transform()->localPosition();
    transform()->SetLocalPosition({local.x + AnchorOffsetX, local.y + AnchorOffsetY, local.z});
    Running = true;
    Duration = duration;
    return true;
}

void TargetMarker::Hide() {
    Running = false;
    Duration = 0;
    Elapsed = 0;
    if (Bar) Bar->SetActive(false);
}

void TargetMarker::SelectFromWorldState() {
    PlayerActor* hero = Hero();
    if (!hero) return;
    auto record = FindNearestByName(WorldState::CollectName);
    if (!record) return;
    const uint32_t id = record->Id;
    DisplayPixesObject* entity = WorldState::Registry ? WorldState::Registry->FindById(id) : nullptr;
    // With no entity for the id this reference is empty: ShowOnTarget then refuses, and Update can
    // retry.
    hero->SelectedTarget = engine::Ref<DisplayPixesObject>(entity);
    WorldState::CollectTargetId = static_cast<int32_t>(id);
    const int32_t x = record->CellX;
    const int32_t y = record->CellY;
    // True for the hero's own cell and the four side neighbours; a diagonal object makes the hero
    // walk first.
    if (CellDistance(x, y, hero->CellX, hero->CellY) <= 1) {
        ShowOnTarget(1.0f);
        return;
    }
    const engine::Vector2 cell = WorldState::ApproachCell(x, y);
    // Update does not retry while a target is selected, so work starts when this method is called
    // again, as the arrival hook does.
    hero->WalkTo(static_cast<int32_t>(cell.x), static_cast<int32_t>(cell.y));
}

std::shared_ptr<InterCharacter> TargetMarker::FindNearestByName(const std::string& name) const {
    auto map = session_view::CurrentMap();
    PlayerActor* hero = Hero();
    if (!map || !hero) return nullptr;
    std::vector<std::shared_ptr<InterCharacter>> candidates;
    {
        // The lock covers only the collecting; the shared pointers keep the records alive for the
        // comparison afterwards.
        std::lock_guard lock(map->Monitor());
        for (const auto& [key, record] : map->CharactersByKey)
            if (record && record->Name.Get() == name && viewed_values::ObjectState(*record) != 1) candidates.push_back(record);
    }
    if (candidates.empty()) return nullptr;
    std::shared_ptr<InterCharacter> best = candidates.front();
    float bestDistance = CellDistance(best->CellX, best->CellY, hero->CellX, hero->CellY);
    for (size_t i = 1; i < candidates.size(); ++i) {
        const float d = CellDistance(candidates[i]->CellX, candidates[i]->CellY, hero->CellX, hero->CellY);
        if (d < bestDistance) {
            best = candidates[i];
            bestDistance = d;
        }
    }
    return best;
}

// Only a record in state 1 counts as unavailable; a missing map or record gives false, and the bar
// goes on.
bool TargetMarker::IsTargetUnavailable() const {
    auto map = session_view::CurrentMap();
    if (!map) return false;
    std::lock_guard lock(map->Monitor());
    for (const auto& [key, record] : map->CharactersByKey)
        if (record && static_cast<int32_t>(record->Id.Get()) == WorldState::CollectTargetId)
            return viewed_values::ObjectState(*record) == 1;
    return false;
}
