#pragma once
// The map objects that are not actors: a blinking place label, an effect object driven by an entity
// action, and an object lying on the map (goods on the ground) whose clip follows its model id.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "scene/DisplayPixesObject.h"

class EntityAction;
class tk2dSpriteCollection;
namespace engine {
class Texture2D;
}

class MapLabel : public DisplayPixesObject {
public:
    static constexpr std::string_view TextSuffix = "";
    static constexpr int32_t BlinkMilliseconds = 120;

    engine::Ref<UILabel> LabelText;
    engine::Ref<tk2dBaseSprite> BlinkSprite;
    tk2dSpriteCollection* BlinkCollection = nullptr;
    engine::Ref<engine::Transform> CachedTransform;
    int32_t BlinkFrame = 0;
    int32_t LabelCellX = 0;
    int32_t LabelCellY = 0;
    int32_t BlinkElapsed = 0;

    void SetText(const std::string& text, int32_t x, int32_t y);
    // One frame of the blink after frameMilliseconds.
    void Blink(int32_t frameMilliseconds);

protected:
    void Start() override;
    void Update() override;

private:
    void PlaceAtCell();
};

// A registered display object at a cell whose driving action is stepped by the registry's ticks and
// shown at its position updates.
class EffectDisplayObject : public DisplayPixesObject {
public:
    std::shared_ptr<EntityAction> DrivingAction;

    bool StepIfDue(int32_t now) override;
    void UpdatePosition() override;
    void Release(bool destroy) override;
};

class AnimatedMapObject : public DisplayPixesObject {
public:
    static constexpr std::string_view DefaultName = "goods";
    static constexpr std::string_view NameSuffix = "";
    static constexpr std::string_view DefaultClip = "bundle";
    static constexpr std::string_view ClipA = "chest";
    static constexpr std::string_view ClipB = "crate";
    static constexpr std::string_view EmptyClip = "empty";
    static constexpr std::string_view EmptyFrame = "empty";
    static constexpr std::string_view IconPrefix = "icons/";
    static constexpr std::string_view IconExtension = ".png";
    static constexpr int32_t FrameMilliseconds = 120;
    // Clips by model id / 10000 for the quotients 2-11 (8 keeps the earlier choice).
    static constexpr std::array<std::string_view, 12> QuotientClips{
        "", "", "weapon", "armour", "helmet", "boots", "ring", "amulet", "", "potion", "scroll", "gem"};

    std::shared_ptr<void> SheetReference;
    engine::Ref<tk2dBaseSprite> ClipSprite;
    engine::Ref<tk2dBaseSprite> FrameSprite;
    std::string DisplayName;
    int32_t ModelId = 0;
    int32_t FrameCounter = 0;
    uint32_t LastFrameTime = 0;
    std::array<float, 4> Reserved{};
    float PlaceScale = 1.0f;

    void Place(int32_t x, int32_t y, int32_t modelId, float scale);
    void SetSheetReference(std::shared_ptr<void> reference) { SheetReference = std::move(reference); }
    void RefreshIfVisible();
    static std::shared_ptr<engine::Texture2D> LoadIconTexture(int32_t id);
    static std::string GetClipName(int32_t modelId);
    void SetClip();

    void RefreshLabelBounds(int32_t value) override;
    void UpdatePosition() override;
    bool HitTest(int32_t, int32_t) override { return false; }
    void Release(bool destroy) override;
    void Setup(const std::string& name, int32_t rgb, int32_t a, int32_t b, bool mark) override;
};
