#pragma once
// One slot of the shortcut bar: its entry (a skill or a kind of bag goods), its icon and cooldown
// overlay, its use rules, and the finger on it (tap, hold and drag, diagonal swipe, edit-mode tap).
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Coroutine.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "windows/shortcut/ShortcutLayoutFile.h"

class ShortcutBar;
class UISlider;
class UITexture;
namespace engine {
class Material;
}

class ShortcutSlot : public engine::MonoBehaviour {
public:
    static constexpr int32_t GoodsKind = 1027;
    static constexpr int32_t SkillKind = 1283;
    static constexpr float HoldSeconds = 1.0f;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    // ---- Layout fields
    engine::Ref<UITexture> Icon;        // the icon object: moves while dragged
    engine::Ref<UISlider> Cooldown;     // 1 just started, 0 ready
    bool NormalSize = true;             // false: the large main slot
    bool Small = false;

    // ---- Given by the bar at its start
    engine::Ref<ShortcutBar> Bar;
    engine::Ref<engine::GameObject> EffectTemplate;
    engine::Ref<engine::GameObject> EffectInstance;
    std::shared_ptr<engine::Material> IconMaterial;

    // ---- Entry
    int32_t Kind = 0;
    int32_t Id = 0;
    int32_t Position = 0;
    int32_t IconId = 0;

    // ---- Touch and cooldown state
    float PressStartX = 0;
    float PressStartY = 0;
    float SwipeHalfX = 128;
    float SwipeHalfY = 128;
    float HoldTime = 0;
    bool Dragging = false;
    bool Holding = false;
    bool Pressed = false;
    bool Cooling = false;
    float CooldownDuration = 10;
    float CooldownElapsed = 0;
    bool EditMode = false;

    ShortcutEntry Entry() const { return {Id, Kind, Position, IconId}; }
    engine::GameObject* IconObject() const;

    void Activate();
    void SetEntry(int32_t id, int32_t kind, int32_t position, int32_t iconId);
    bool IsPointSkill() const { return IsPointSkillId(Id); }
    static bool IsPointSkillId(int32_t id);
    bool MapAllowsTargetMode() const;

    void OnPress(bool pressed);
    void OnClick();
    void FollowFinger();
    void RefreshActiveEffect();
    // The icon's scale and the scale of marks laid over the slot, by its size flags.
    float IconScale() const { return NormalSize ? (Small ? 78.0f : 104.0f) : 147.0f; }
    static constexpr std::string_view EmptyFrame = "skill_slot_empty";
    float MarkScale() const { return NormalSize ? (Small ? 89.0f : 101.0f) : 166.7f; }

protected:
    void Start() override;
    void Update() override;

private:
    // An empty slot shows only its rim: the map and the name plates under it read through its middle.
    void ShowRim(bool empty);
    std::string frameSprite_;
    int frameType_ = -1;
    // The cost check: false (with the notice) when the hero has too little mana for the skill.
    bool CostAllows();
    void UseGoods();
    void UseSkill();
    engine::Coroutine DelayedRefresh();
};
