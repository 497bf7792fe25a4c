/*
 * Turns an actor's picture ids, action, direction and step into sprites on its four parts. Setters
 * change this state, HandleFor finds and caches a sheet handle per layer and action, and Draw
 * tints the parts and then places one frame per layer. The body's sheet sets the pace: its step
 * count decides when AdvanceStep finishes, and the other layers are drawn at the same step. Bind
 * has to supply a sheet cache before any new handle can be made. Until the body's sheet can be
 * drawn, Draw may show a placeholder or shadow instead.
 */
#include "scene/ActorSprite.h"

#include <cmath>
#include <exception>

#include "core/loading/FrameSheets.h"
#include "core/map/WorldState.h"
#include "data/FrameSheet.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/sprite2d/tk2dBaseSprite.h"
#include "platform/sprite2d/tk2dSpriteCollection.h"
#include "scene/SheetCollections.h"

namespace {

bool IsRiding(int32_t action) { return action == 8 || action == 9; }

// An index outside the range becomes 0 rather than the nearest end: 7 with size 4 gives 0.
int32_t Clamp(int32_t value, int32_t size) { return value >= 0 && value < size ? value : 0; }

}  // namespace

int32_t ActorSprite::DrawOrder(int32_t action, int32_t direction, int32_t k) {
    // Facing away from the viewer (up, up-right, up-left) the weapon is drawn behind the body; the
    // mount always first, the third layer over the body.
    static constexpr std::array<int32_t, 4> Front{MountLayer, BodyLayer, ThirdLayer, WeaponLayer};
    static constexpr std::array<int32_t, 4> Back{MountLayer, WeaponLayer, BodyLayer, ThirdLayer};
    (void)action;
    // For direction 0, step 1 draws the weapon and step 2 the body; for direction 4, step 1 draws
    // the body and the weapon comes last.
    const bool away = direction == 0 || direction == 1 || direction == 7;
    return (away ? Back : Front)[static_cast<size_t>(Clamp(k, 4))];
}

std::string ActorSprite::SheetName(int32_t layer, int32_t action) const {
    const int32_t id = LayerIds[static_cast<size_t>(Clamp(layer, LayerCount))];
    // While riding there is no weapon sheet, and the mount has one only then; the empty name tells
    // HandleFor to make no handle. The layer has to be 0 to 3.
    const bool riding = IsRiding(action);
    if (layer == WeaponLayer && riding) return {};
    if (layer == MountLayer && !riding) return {};
    std::string name = std::string(LayerPrefixes[static_cast<size_t>(layer)]) + std::to_string(id) +
                       std::string(Separator) + std::to_string(action);
    // Body and third layer have separate riding sheets per mount. Body 120 in action 3 is
    // "1/120/3", but in action 8 on mount 55 it is "1/120/8/55".
    if ((layer == BodyLayer || layer == ThirdLayer) && riding) {
        name += std::string(Separator) + std::to_string(LayerIds[MountLayer]);
    }
    return name;
}

void ActorSprite::Bind(std::shared_ptr<FrameSheetCache> sheets) {
    Sheets = std::move(sheets);
    // Cached handles came from the previous cache, so they are dropped and fetched again from the
    // new one on demand.
    DropHandles();
}

void ActorSprite::DropHandles() {
    for (auto& row : Layers) row.Clear();
    FallbackBody.reset();
}

void ActorSprite::SetLayerId(int32_t layer, int32_t id) {
    if (layer < 0 || layer >= LayerCount) return;
    LayerIds[static_cast<size_t>(layer)] = id;
    // Clears all rows, not just this layer's, because riding names of the body and third layer
    // contain the mount id. Otherwise a new mount would leave them on the old mount's sheets. The
    // placeholder's name uses none of these ids, so it stays.
    for (auto& row : Layers) row.Clear();
}

int32_t ActorSprite::GetLayerId(int32_t layer) const {
    return layer >= 0 && layer < LayerCount ? LayerIds[static_cast<size_t>(layer)] : 0;
}

void ActorSprite::SetDirection(int32_t direction) { Direction = direction >= 0 && direction <= 7 ? direction : 0; }

// Restarts the animation even when the action is unchanged. Handles are kept per action, so going
// back to an earlier action reuses its sheet.
void ActorSprite::SetAction(int32_t action) {
    Action = action >= 0 && action < ActionCount ? action : 0;
    Step = 0;
    Finished = false;
}

void ActorSprite::ResetAnimation() {
    Step = 0;
    Finished = false;
}

std::shared_ptr<FrameSheetHandle> ActorSprite::HandleFor(int32_t layer) {
    // A reference into the cache, so assigning it below stores the handle for later calls. A slot
    // without a sheet name stays empty and is tried again next time.
    std::shared_ptr<FrameSheetHandle>& slot = Layers[static_cast<size_t>(layer)][static_cast<size_t>(Action)];
    if (!slot && Sheets) {
        const std::string name = SheetName(layer, Action);
        if (!name.empty()) {
            slot = Sheets->GetOrCreate(name, false);
            // Copied when the slot is filled; changing EagerLoad later does not reach handles
            // already cached here.
            if (slot) slot->LoadEagerly = EagerLoad;
        }
    }
    return slot;
}

std::shared_ptr<FrameSheetHandle> ActorSprite::BodyHandle() {
    if (LayerIds[BodyLayer] <= 0) return nullptr;
    return HandleFor(BodyLayer);
}

std::shared_ptr<FrameSheetHandle> ActorSprite::PlaceholderHandle() {
    std::shared_ptr<FrameSheetHandle>& slot = FallbackBody;
    if (!slot && Sheets) {
        // Builds the name "1/4000/0" directly, so the placeholder does not depend on the current
        // action.
        slot = Sheets->GetOrCreate(std::string(LayerPrefixes[BodyLayer]) + std::to_string(PlaceholderId) +
                                       std::string(PlaceholderSuffix),
                                   false);
        if (slot) slot->LoadEagerly = EagerLoad;
    }
    return slot;
}

void ActorSprite::AdvanceStep() {
    if (Finished) return;
    std::shared_ptr<FrameSheetHandle> body = BodyHandle();
    // Without a body or a step count the animation stays put and is not marked finished.
    if (!body || body->StepCount < 1) return;
    ++Step;
    // Finished comes one call after the last step is reached. With four steps, three calls lead
    // from 0 to 3, and the fourth stays at 3 and sets the flag.
    if (Step >= body->StepCount) {
        Step = body->StepCount - 1;
        Finished = true;
    }
}

int32_t ActorSprite::GetBaseOffset() {
    std::shared_ptr<FrameSheetHandle> body = BodyHandle();
    // -1 stands for a body that is absent or not loaded yet.
    return body && body->IsLoaded() ? body->GetBaseOffset() : -1;
}

bool ActorSprite::HitFrame(int32_t point) {
    std::shared_ptr<FrameSheetHandle> handle = BodyHandle();
    int32_t direction = Direction;
    // Falls back to the placeholder as Draw does, facing direction 0 because the placeholder is
    // drawn that way.
    if (!handle || !handle->IsLoaded()) {
        handle = PlaceholderHandle();
        direction = 0;
    }
    if (!handle) return false;
    return handle->GetFrameIndex(direction, Step, point, 0);
}

void ActorSprite::Release() {
    Sheets.reset();
    // With all ids at 0, Draw finds no layer to draw and no body to replace.
    LayerIds.fill(0);
    DropHandles();
}

void ActorSprite::ApplyRenderMode(int32_t mode, const Parts& parts) const {
    static constexpr engine::Color White{1, 1, 1, 1};
    static constexpr engine::Color Green{0, 1, 0, 1};
    static constexpr engine::Color Blue{0, 0.415f, 0.984f, 1};
    float alpha = -1;  // unchanged
    const engine::Color* tint = nullptr;
    bool secondPartsOnly = false;  // green tints parts 1 and 2 only
    // Modes 5 and 15 change only opacity and mode 2 only the tint, so whatever an earlier mode set
    // in the other remains. Modes 0 and 12 bring back white. An unlisted mode keeps the colours.
    switch (mode) {
        case 0: alpha = 1.0f; tint = &White; break;
        case 2: tint = &Green; secondPartsOnly = true; break;
        case 5: alpha = 0.5f; break;
        case 6: tint = &Blue; break;
        case 12: alpha = 0.5f; tint = &White; break;
        case 15: alpha = 0.5f; break;
        case 16: alpha = 0.5f; tint = &Blue; break;
        default: break;
    }
    // Without a tint target the colours stay, but the opacity of the mode still applies.
    if (!TintTarget) tint = nullptr;
    for (size_t i = 0; i < parts.size(); ++i) {
        tk2dBaseSprite* part = parts[i].get();
        if (!part) continue;
        engine::Color colour = part->color();
        // Part 2 keeps its own colour in all modes, and part 3 is left out for green. The part's
        // alpha is carried over so that a tint alone does not change opacity.
        if (tint && (i == 0 || i == 1 || (i == 3 && !secondPartsOnly))) {
            const float a = colour.a;
            colour = *tint;
            colour.a = a;
        }
        if (alpha >= 0) colour.a = alpha;
        part->SetColor(colour);
    }
}

bool ActorSprite::DrawLayer(FrameSheetHandle& handle, int32_t layer, tk2dBaseSprite* part, bool placeholder,
                            int32_t direction) {
    if (!part) return false;
    const int32_t frame = placeholder ? 0 : handle.FrameFor(direction, Step);
    // Leaves the part untouched when there is no frame or the sheet is not loaded; for the body,
    // Draw then turns to the fallback.
    if (frame < 0 || !handle.IsLoaded()) return false;
    handle.GetImage();
    tk2dSpriteCollection* collection = SheetCollections::For(handle.Sheet);
    if (!collection) return false;
    const int32_t ox = handle.Sheet->GetOffsetX(frame);
    const int32_t oy = handle.Sheet->GetOffsetY(frame);
    const bool mirrored = direction >= 5;
    // Scales the frame's offset from (24, 16) by 0.8, truncating toward zero. An x offset of 4
    // gives 20 * 0.8 = 16, so the part sits at x 8, or at 40 when mirrored. A y offset of 1 gives
    // 12 and thus y 4.
    const int32_t dx = static_cast<int32_t>(std::trunc(static_cast<double>(24 - ox) * 0.8));
    const int32_t dy = static_cast<int32_t>(std::trunc(static_cast<double>(16 - oy) * 0.8));
    // In directions 3 to 5 the third layer lies between mount and body in depth, otherwise beyond
    // the weapon.
    float z = -0.003f;
    if (layer == WeaponLayer) z = -0.004f;
    if (layer == ThirdLayer) z = (direction >= 3 && direction <= 5) ? -0.002f : -0.005f;
    if (layer == MountLayer) z = -0.001f;
    engine::Transform* t = part->transform();
    t->SetLocalPosition({static_cast<float>(mirrored ? 24 + dx : 24 - dx), static_cast<float>(16 - dy), z});
    t->SetLocalRotation(engine::Quaternion::Euler(0, mirrored ? 180.0f : 0.0f, 0));
    // The collection must be switched before the frame is selected, because names are looked up in
    // the current one.
    if (part->Collection() != collection) part->SetCollection(collection);
    try {
        if (collection->IsValidSpriteId(frame)) part->SetSpriteByName(std::to_string(frame));
    } catch (...) {
        engine::Debug::LogError("actor sprite: frame " + std::to_string(frame) + " could not be selected");
        // The error goes on to the caller after logging, which ends this Draw.
        throw;
    }
    // The placeholder picture is shown at 160, also when an actor has 4000 as its real body id.
    const bool big = layer == BodyLayer && LayerIds[BodyLayer] == PlaceholderId;
    t->SetLocalScale(big || placeholder ? engine::Vector3{160, 160, 1} : engine::Vector3{100, 100, 1});
    if (!part->gameObject()->activeSelf()) part->gameObject()->SetActive(true);
    return true;
}

void ActorSprite::Draw(int32_t renderMode, const Parts& parts, int32_t kindCode) {
    // Runs before the skip test, so colour and opacity are updated even when no frame is drawn.
    ApplyRenderMode(renderMode, parts);
    if (SkipDraw && SkipDraw()) return;
    // Frames exist for directions 0-4; 5-7 use 3-1 mirrored.
    const int32_t direction = Direction;
    bool bodyDrawn = false;
    for (int32_t k = 0; k < 4; ++k) {
        const int32_t t = DrawOrder(Action, direction, k);
        // A layer without an id or handle is passed over, and its part keeps what it showed.
        if (LayerIds[static_cast<size_t>(t)] <= 0) continue;
        std::shared_ptr<FrameSheetHandle> handle = HandleFor(t);
        if (!handle) continue;
        const bool drawn = DrawLayer(*handle, t, parts[static_cast<size_t>(t)].get(), false, direction);
        if (t == BodyLayer) bodyDrawn = drawn;
    }
    if (LayerIds[BodyLayer] <= 0 || bodyDrawn || !ShowFallbackBody) return;
    tk2dBaseSprite* body = parts[BodyLayer].get();
    if (!body) return;
    // Kind 507 shows the shared shadow sprite instead of the placeholder figure, or nothing new
    // when the shared collection is absent.
    if (kindCode == 507) {
        engine::GameObject* holder = WorldState::ActorShared.get();
        tk2dSpriteCollection* shared = holder ? holder->GetComponent<tk2dSpriteCollection>().get() : nullptr;
        if (!shared) return;
        body->SetCollection(shared);
        body->SetSpriteByName(ShadowSprite);
        return;
    }
    if (std::shared_ptr<FrameSheetHandle> placeholder = PlaceholderHandle()) {
        DrawLayer(*placeholder, BodyLayer, body, true, 0);
    }
}
