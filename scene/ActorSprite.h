#pragma once
// The layered, eight-direction body picture of an actor: up to four layers (body, weapon, a third
// layer, the mount), each drawn from the frame sheet of its picture id and the current action onto one
// of the actor's four sprite parts, in a per-action, per-direction order. Directions 5 to 7 are drawn
// as 3 to 1 mirrored. A plain object owned by its actor; main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Ref.h"

class FrameSheetCache;
class FrameSheetHandle;
class tk2dBaseSprite;

class ActorSprite {
public:
    static constexpr int32_t LayerCount = 4;
    static constexpr int32_t ActionCount = 11;
    static constexpr int32_t BodyLayer = 0;
    static constexpr int32_t WeaponLayer = 1;
    static constexpr int32_t ThirdLayer = 2;
    static constexpr int32_t MountLayer = 3;
    static constexpr int32_t PlaceholderId = 4000;
    // Sheet names are "<set>/<picture id>/<action>": the set names the layer.
    static constexpr std::array<std::string_view, 4> LayerPrefixes{"1/", "2/", "3/", "4/"};
    static constexpr std::string_view Separator = "/";
    static constexpr std::string_view PlaceholderSuffix = "/0";
    // What a kind-507 creature shows while its sheet is missing.
    static constexpr std::string_view ShadowSprite = "shadow";

    using Parts = std::array<engine::Ref<tk2dBaseSprite>, 4>;
    // A layer's sheet handles by action, its slots made on first use: most figures draw one layer of
    // the four, and every figure carries all four rows.
    class HandleRow {
    public:
        HandleRow() = default;
        HandleRow(const HandleRow& other) : slots_(other.slots_ ? std::make_unique<Slots>(*other.slots_) : nullptr) {}
        HandleRow& operator=(const HandleRow& other) {
            if (this != &other) slots_ = other.slots_ ? std::make_unique<Slots>(*other.slots_) : nullptr;
            return *this;
        }
        HandleRow(HandleRow&&) noexcept = default;
        HandleRow& operator=(HandleRow&&) noexcept = default;

        std::shared_ptr<FrameSheetHandle>& operator[](size_t action) {
            if (!slots_) slots_ = std::make_unique<Slots>();
            return (*slots_)[action];
        }
        static constexpr size_t size() { return ActionCount; }
        void Clear() { slots_.reset(); }

    private:
        using Slots = std::array<std::shared_ptr<FrameSheetHandle>, ActionCount>;
        std::unique_ptr<Slots> slots_;
    };

    std::array<int32_t, LayerCount> LayerIds{};
    std::array<HandleRow, LayerCount> Layers{};
    std::shared_ptr<FrameSheetHandle> FallbackBody;  // the placeholder body
    std::shared_ptr<FrameSheetCache> Sheets;
    const void* TintTarget = nullptr;     // set by the actor; no tint while none
    std::function<bool()> SkipDraw;       // nothing is drawn while it answers true
    bool EagerLoad = false;
    int32_t Step = 0;
    int32_t Direction = 0;
    int32_t Action = 0;
    bool Finished = false;
    bool ShowFallbackBody = true;

    // Layer index drawn at draw step k for an action and a direction.
    static int32_t DrawOrder(int32_t action, int32_t direction, int32_t k);
    // prefix(layer) + id + separator + action, with the mount id for riding; empty when the layer has no
    // sheet for the action.
    std::string SheetName(int32_t layer, int32_t action) const;

    void Bind(std::shared_ptr<FrameSheetCache> sheets);
    void SetLayerId(int32_t layer, int32_t id);
    int32_t GetLayerId(int32_t layer) const;
    void SetDirection(int32_t direction);
    void SetAction(int32_t action);
    void ResetAnimation();
    void AdvanceStep();
    int32_t GetBaseOffset();
    void Draw(int32_t renderMode, const Parts& parts, int32_t kindCode);
    bool HitFrame(int32_t point);
    void Release();

    int32_t GetDirection() const { return Direction; }
    int32_t GetAction() const { return Action; }
    int32_t GetStep() const { return Step; }
    // The body handle of the current action (made on demand); none without a body id or sheet cache.
    std::shared_ptr<FrameSheetHandle> BodyHandle();

private:
    std::shared_ptr<FrameSheetHandle> HandleFor(int32_t layer);
    std::shared_ptr<FrameSheetHandle> PlaceholderHandle();
    void DropHandles();
    void ApplyRenderMode(int32_t renderMode, const Parts& parts) const;
    // Draws the frame of the handle on the part of the layer; false when nothing could be shown.
    bool DrawLayer(FrameSheetHandle& handle, int32_t layer, tk2dBaseSprite* part, bool placeholder, int32_t direction);
};
