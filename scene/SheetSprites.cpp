/*
 * Puts frame-sheet images on sprites in the scene. The marker and the two timed components get
 * their image through SheetCollections and stay at their current frame while it is missing. The
 * timed ones add the frame time to Elapsed and work off whole steps until the next one is not yet
 * due; the marker has no clock and moves one frame on with each Refresh. Start must run before the
 * first tick, as it fetches the sheet handle.
 */
#include "scene/SheetSprites.h"

#include <cstdlib>
#include <string>

#include "core/GameGlobals.h"
#include "core/loading/FrameSheets.h"
#include "core/map/WorldState.h"
#include "data/FrameSheet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/sprite2d/tk2dBaseSprite.h"
#include "platform/sprite2d/tk2dSpriteCollection.h"
#include "platform/ui/UILabel.h"
#include "scene/ActorObject.h"
#include "scene/MapTextureUnits.h"
#include "scene/SheetCollections.h"

namespace {

tk2dSpriteCollection* ImageOf(FrameSheetHandle& handle) {
    if (!handle.Sheet) handle.GetImage();  // starts the load
    return SheetCollections::For(handle.Sheet);
}

void ShowSprite(tk2dBaseSprite& sprite, tk2dSpriteCollection* image, int32_t id) {
    if (sprite.Collection() != image) sprite.SetCollection(image);
    sprite.SetSpriteByName(std::to_string(id));
}

}  // namespace

// ---- AreaMarker

void AreaMarker::Show(int32_t radius, int32_t x, int32_t y) {
    Radius = radius;
    CentreX = x;
    CentreY = y;
    Refresh();
}

void AreaMarker::Refresh() {
    if (Radius <= 0 || !Sheet || !SheetCollections::For(Sheet)) return;
    Frame = (Frame + 1) % FrameCount;
    // Walks the columns and places the cells exactly r steps from the centre. Radius 3 gives r = 2
    // and eight cells: one in each outer column, two in each of the three between. The span test
    // keeps an outer cell from being placed twice.
    const int32_t r = Radius - 1;
    for (int32_t i = -r; i <= r; ++i) {
        const int32_t span = r - std::abs(i);
        PlaceCell(CentreX + i, CentreY + span);
        if (span != 0) PlaceCell(CentreX + i, CentreY - span);
    }
}

void AreaMarker::PlaceCell(int32_t cx, int32_t cy) {
    // Cells are 48 by 32 pixels. With zero sheet offsets, cell (10, 5) gives px 469 and py 84,
    // hence the position (469, -84, -0.84): y is negated and z falls row by row.
    const int32_t px = cx * 48 - 11 + Sheet->GetOffsetX(Frame);
    const int32_t py = cy * 32 - 76 + Sheet->GetOffsetY(Frame);
    // The lookup adds an empty entry for a new cell; if no sprite can be made it stays empty and
    // the next Refresh tries again.
    engine::Ref<MapUni2D>& unit = CellSprites[CellKey(cx, cy)];
    if (!unit) {
        if (!CellPrefab) return;
        engine::Ref<engine::GameObject> object = engine::Object::Instantiate(*CellPrefab, transform());
        unit = object ? object->GetComponent<MapUni2D>() : nullptr;
        if (!unit) return;
    }
    unit->SetSprite(SheetCollections::For(Sheet), Frame);
    unit->transform()->SetLocalPosition(
        {static_cast<float>(px), static_cast<float>(-py), static_cast<float>(-py) / 100.0f});
    unit->transform()->SetLocalScale({100, 100, 1});
}

// ---- LoopingSheetSprite

void LoopingSheetSprite::Start() {
    Sheets = WorldState::SheetCache;
    if (Sheets) Sheet = Sheets->GetOrCreate(std::string(LoopSheetName), false);
}

void LoopingSheetSprite::Update() {
    Elapsed += engine::Time::deltaTime();
    if (FrameSeconds <= 0) return;
    // Catches up after a slow frame: Elapsed 0.30 with NextAt 0 takes the steps at 0, 0.14 and
    // 0.28. NextAt also moves on while the image is missing, so loading leaves no backlog of
    // steps.
    while (NextAt < Elapsed) {
        tk2dBaseSprite* sprite = Sprite.get();
        if (tk2dSpriteCollection* image = Sheet ? ImageOf(*Sheet) : nullptr; image && sprite) {
            ShowSprite(*sprite, image, SpriteId);
            SpriteId = SpriteId >= LastSprite ? FirstSprite : SpriteId + 1;
        }
        NextAt += FrameSeconds;
    }
}

// ---- ActorFrameEffect

void ActorFrameEffect::Start() {
    SheetCache = WorldState::SheetCache;
    Sheet = SharedSheet;
    // Kept before the first tick, because Tick overwrites the local position and still works out
    // its height from this one.
    StartPosition = transform()->localPosition();
    EnsureSheet();
}

void ActorFrameEffect::EnsureSheet() {
    if (Sheet || !SheetCache) return;
    Sheet = SheetCache->GetOrCreate(std::string(EffectSheetName), false);
    SharedSheet = Sheet;
}

float ActorFrameEffect::ScaleFor(int32_t bodyValue, int32_t effectValue) {
    // An effect sheet without a size keeps the plain scale rather than dividing by it.
    if (effectValue <= 0) return 1.0f;
    // Body 100 and effect 60 give b = 80, then 80 / 60 = 1.33, less 0.2 because it is above 1:
    // 1.13. Body 50 and effect 80 give 0.5, which stays.
    const int32_t b = static_cast<int32_t>(0.8f * static_cast<float>(bodyValue));
    float s = static_cast<float>(b - effectValue) / static_cast<float>(effectValue) + 1.0f;
    if (s > 1.0f) s -= 0.2f;
    return s;
}

void ActorFrameEffect::Tick() {
    Elapsed += engine::Time::deltaTime();
    while (NextTime < Elapsed) {
        tk2dSpriteCollection* image = Sheet ? ImageOf(*Sheet) : nullptr;
        tk2dBaseSprite* sprite = Sprite.get();
        if (image && sprite) {
            ShowSprite(*sprite, image, Frame);
            const FrameSheet* sheet = Sheet->Sheet.get();
            const int32_t offX = sheet ? sheet->GetOffsetX(Frame) : 0;
            const int32_t offY = sheet ? sheet->GetOffsetY(Frame) : 0;
            // Pulls the offset a fifth of the way towards (24, 16), half a cell: offX 0 gives 24 -
            // 19 = 5 and offY 0 gives 16 - 12 = 4.
            const int32_t dx = 24 - static_cast<int32_t>(static_cast<float>(24 - offX) * 0.8f);
            const int32_t dy = 16 - static_cast<int32_t>(static_cast<float>(16 - offY) * 0.8f);
            ActorObject* actor = Actor.get();
            tk2dBaseSprite* body = actor ? actor->Parts[1].get() : nullptr;
            engine::Transform* t = transform();
            if (actor && body) {
                float s = 1.0f;
                // Hiding the body leaves its object in place, so later frames still read its
                // position.
                if (Frame == 3) {
                    if (UILabel* label = actor->NameLabel.get()) label->SetText("");
                    body->gameObject()->SetActive(false);
                }
                if (std::shared_ptr<FrameSheetHandle> bodySheet = actor->Body.BodyHandle();
                    bodySheet && bodySheet->Sheet && bodySheet->Sheet->IsLoaded && sheet) {
                    s = ScaleFor(bodySheet->Sheet->HeaderA, sheet->HeaderA);
                    t->SetLocalScale({100 * s, 100 * s, 1});
                }
                t->SetLocalEulerAngles(actor->Body.GetDirection() <= 4 ? engine::Vector3{0, 0, 0}
                                                                       : engine::Vector3{0, 180, 0});
                const engine::Vector3 at = actor->transform()->localPosition();
                t->SetLocalPosition({at.x + body->transform()->localPosition().x,
                                     StartPosition.y - static_cast<float>(dy) * s, at.z - 1});
            } else {
                t->SetLocalPosition({StartPosition.x + static_cast<float>(dx), StartPosition.y - static_cast<float>(dy), -9});
            }
            ++Frame;
            if (Frame > LastFrame) {
                Finish();
                return;
            }
        }
        NextTime += Interval;
    }
    ActorObject* actor = Actor.get();
    if (!actor || !actor->gameObject()->activeSelf() || actor->ActionState != ActorObject::Dead) Finish();
}

void ActorFrameEffect::Finish() { engine::Object::Destroy(gameObject()); }

// ---- ActionStepBase

void ActionStepBase::StepCounter(int32_t target) {
    // Zero counts as not started. Later, 100 with target 170 and step 40 goes to 140 and then 180,
    // so the result may pass the target.
    if (Counter == 0) Counter = target;
    if (Step <= 0) return;
    while (Counter < target) Counter += Step;
}

void ActionStepBase::ApplyTexture(engine::Component* component) {
    Busy = false;
    std::shared_ptr<engine::Texture2D> texture = GameGlobals::GetFallbackTexture();
    if (texture && component) {
        if (auto renderer = component->gameObject()->GetComponent<engine::Renderer>()) {
            if (std::shared_ptr<engine::Material> material = renderer->material()) material->SetMainTexture(texture);
        }
    }
    // Calls a copy, so the callback may replace or clear Callback while it runs.
    if (std::function<void()> callback = Callback) callback();
}
