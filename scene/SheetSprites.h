#pragma once
// Frame-sheet sprites shown outside the entity actions: the area marker (one animated sprite per cell
// of a diamond around a centre cell), the looping sheet sprite (sprites 1 to 6 of a named sheet), a
// small matrix holder, the nine-frame effect over a dead monster, and the counter base of stepped
// actions. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "platform/engine/Matrix4x4.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "scene/SceneShared.h"

class ActorObject;
class FrameSheet;
class FrameSheetCache;
class FrameSheetHandle;
class MapUni2D;
class tk2dBaseSprite;
namespace engine {
class Component;
class Prefab;
}  // namespace engine

class AreaMarker : public engine::MonoBehaviour {
public:
    static constexpr int32_t FrameCount = 10;
    // The marked cell's key: (x << 16) + y.
    static int32_t CellKey(int32_t x, int32_t y) { return static_cast<int32_t>((static_cast<uint32_t>(x) << 16) + y); }

    std::map<int32_t, engine::Ref<MapUni2D>> CellSprites;
    std::shared_ptr<engine::Prefab> CellPrefab;
    std::shared_ptr<FrameSheet> Sheet;  // the area mark sheet of the map; nothing shows without it
    int32_t Frame = 0;
    int32_t Radius = 0;
    int32_t CentreX = 0;
    int32_t CentreY = 0;

    void Show(int32_t radius, int32_t x, int32_t y);
    // Advances every cell one frame and places the cells whose |dx| + |dy| is below the radius.
    void Refresh();

private:
    void PlaceCell(int32_t cx, int32_t cy);
};

class LoopingSheetSprite : public engine::MonoBehaviour {
public:
    static constexpr std::string_view LoopSheetName = "fxloop";
    static constexpr int32_t FirstSprite = 1;
    static constexpr int32_t LastSprite = 6;

    std::shared_ptr<FrameSheetCache> Sheets;
    engine::Ref<tk2dBaseSprite> Sprite;
    std::shared_ptr<FrameSheetHandle> Sheet;
    int32_t SpriteId = FirstSprite;
    float Elapsed = 0;
    float NextAt = 0;
    float FrameSeconds = 0.14f;

    void Start() override;
    void Update() override;
};

class MatrixHolder : public engine::MonoBehaviour {
public:
    engine::Matrix4x4 Matrix{};
    engine::Ref<engine::Component> ReferenceA;
    engine::Ref<engine::Component> ReferenceB;
    void Clear() {
        ReferenceA = nullptr;
        ReferenceB = nullptr;
    }
};

// The nine-frame effect over a monster that went down; it ends after frame 9 or as soon as the
// actor is gone, hidden or no longer down.
class ActorFrameEffect : public engine::MonoBehaviour {
public:
    static constexpr std::string_view EffectSheetName = "fxdead";
    static constexpr int32_t LastFrame = 9;
    // The shared handle of the effect sheet, made by the first effect.
    static inline auto& SharedSheet = SceneShared.DeadEffectSheet;

    engine::Ref<ActorObject> Actor;
    engine::Ref<tk2dBaseSprite> Sprite;
    std::shared_ptr<FrameSheetCache> SheetCache;
    std::shared_ptr<FrameSheetHandle> Sheet;
    engine::Vector3 StartPosition{0, 0, 0};
    int32_t Frame = 1;
    float Elapsed = 0;
    float NextTime = 0;
    float Interval = 0.14f;

    void Start() override;
    void Update() override { Tick(); }
    void Tick();
    void EnsureSheet();
    void Finish();
    // The effect's scale by the body sheet's and its own sheet's first header values.
    static float ScaleFor(int32_t bodyValue, int32_t effectValue);
};

// The counter base of stepped actions: an owner, a completion callback, a busy flag and a counter
// raised in whole steps.
class ActionStepBase {
public:
    virtual ~ActionStepBase() = default;
    void* Owner = nullptr;
    std::function<void()> Callback;
    bool Busy = false;
    int32_t Counter = 0;
    int32_t Step = 40;

    void SetOwner(void* owner) { Owner = owner; }
    // The first call sets the counter; later calls raise it by whole steps up to the target.
    void StepCounter(int32_t target);
    // Ends an action: the fallback texture on the component's renderer, then the callback.
    void ApplyTexture(engine::Component* component);
    virtual void Reset() {
        Busy = false;
        Owner = nullptr;
    }
    virtual void Run() {}
    virtual void Advance() {}
    virtual void Nothing() {}
};
