#pragma once
// The combat strip of the game screen: eleven slots (0-8 on three pages of a turning wheel, 9 the item
// slot, 10 the large main slot), the rules that send a slot's skill or goods to the server, the
// per-character layout file, the edit mode through which the skill panel places a skill, and the fly-in
// of a newly learned skill. The interface manager holds it as its ShortcutBarRef. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Hook.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "ui/HudSeams.h"
#include "windows/shortcut/ShortcutLayoutFile.h"

class InterStatRecord;
class MainUiManager;
class ShortcutSlot;
class UIAnchor;
class UISprite;
class UITexture;
namespace engine {
class Transform;
}

class ShortcutBar : public ShortcutBarBase {
public:
    static constexpr size_t SlotCount = shortcut_layout::SlotCount;
    static constexpr int32_t ItemSlot = 9;
    static constexpr int32_t MainSlot = 10;
    static constexpr int32_t ReservedGoodsId = 10040;
    static constexpr int32_t MainSkillId = 100;
    static constexpr int32_t PickUpSkillId = 800;
    static constexpr int32_t BagPlaces = 49;
    static constexpr int32_t IconRequester = 3330;
    static constexpr int32_t FlyInIconRequester = 1282;

    // ---- Literal texts
    static constexpr std::string_view PreviousPage = "previous";
    static constexpr std::string_view NextPage = "next";
    static constexpr std::string_view ActiveDotSprite = "claim_on";
    static constexpr std::string_view InactiveDotSprite = "claim_off";
    static constexpr std::string_view CooldownNotice = "Wait!";
    static constexpr std::string_view ManaNotice = "Not enough mana for this skill.";
    static constexpr std::string_view BagFullNotice = "Your bag is full.";
    static constexpr std::string_view RefusedNotice = "That skill cannot be used right now.";
    static constexpr std::string_view ShowPageGroupName = "ShowPageGroup";
    static constexpr std::string_view FlyCompleteName = "OnFlyComplete";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    // ---- Statics
    static inline bool Selecting = false;       // a point skill waits for a map touch

    // ---- Layout fields
    std::vector<engine::Ref<ShortcutSlot>> Slots;
    engine::Ref<engine::GameObject> SelectionMark;
    engine::Ref<engine::GameObject> EffectTemplate;  // the active-skill effect given to every slot
    engine::Ref<engine::GameObject> FlyerTemplate;
    engine::Ref<engine::GameObject> FlyerParent;
    std::vector<engine::Ref<engine::Transform>> PageGroups;  // A (slots 0-2), B (3-5), C (6-8)
    std::vector<engine::Ref<UISprite>> PageDots;
    std::vector<engine::Ref<engine::GameObject>> MovedParts;
    engine::Ref<UIAnchor> Anchor;
    engine::Ref<UITexture> PreviewIcon;

    // ---- Set by the scene
    static constexpr const char* HookOwner = "ShortcutBar";
    CELLREALM_HOOK(Manager, engine::Ref<MainUiManager>);

    // ---- Pages, edit mode, the point skill
    int32_t Page = 1;
    float WheelAngle = 0;
    int32_t CurrentPointSkill = 0;
    std::vector<engine::Ref<engine::GameObject>> EditMarks;
    engine::Ref<ShortcutSlot> TappedSlot;
    int32_t EditValue = 0;
    // In edit mode the bar draws (and takes presses) over the skill window that asks for a slot and
    // the backdrop it lays over itself; its own depth comes back when the mode ends.
    static constexpr int EditPanelDepth = 13;
    std::optional<int> DepthBeforeEdit;

    // Map names on which skill 409 keeps its queue mode 1 (only the keys are consulted).
    static const std::map<std::string, std::string, std::less<>>& MapKeyTable();
    static std::string SkillIconKey(int32_t skillId);
    static std::string GoodsIconKey(int32_t iconId);

    // ---- The manager's seam
    void StartCooldown(int32_t skillId, float seconds) override;
    void StartRoutine(int32_t slotIndex, int32_t skillId, engine::Vector3 position) override;
    int32_t SlotEntryId(int32_t slot) const override;
    void SetSlotEntry(int32_t slot, int32_t id, int32_t kind, int32_t position, int32_t iconId) override;
    void BuildLayoutXml() override;

    // ---- Use and placement
    bool CastSkillAt(float x, float y, float z, int32_t id, int32_t kind, int32_t position) override;
    void UseSkillEntry(int32_t id, int32_t keepIndex);
    void CastCurrentSkillAt(int32_t cellX, int32_t cellY);
    void RefreshSkillSlot(int32_t skillId) override;
    // Sends a skill at the place of the queue mode (1 target, 2 hero, 0 target by map rule), or queues it.
    void SendSkill(int32_t skillId, int32_t x, int32_t y, uint32_t targetId, int32_t queueMode);
    // The toggle skills' direct cast at the hero (placed while inactive, removed while active).
    void CastToggle(int32_t skillId, bool whenActive);
    void HideSelectionMark();

    // ---- Pages and arrangement
    void RotatePages(std::string direction);
    void AlignPageGroups(std::string_view direction);
    void ShowPageGroup();
    static float WrapAngle(float a, float b);
    void ToggleHandedness() override;
    std::vector<engine::GameObject*> SlotObjects() const override;

    // ---- Layout file
    void ResetSelectionMark();
    void OnIconReady();
    void ApplyDefaultLayout();
    void AssignReservedItem(int32_t goodsId, int32_t position);
    shortcut_layout::Entries CurrentEntries() const;

    // ---- Edit mode and fly-in
    void CreateSlotObjects(int32_t skillId);
    void PickEditSlot(ShortcutSlot* slot);
    void ClearSlotObjects();
    // The first empty slot of the current page, -1 when there is none (kept in ModeValue too).
    int32_t FirstEmptyPageSlot() const;
    void UpdateModeValue() { ModeValue = FirstEmptyPageSlot(); }
    void FlyIconToSlot(float x, float y, float z, int32_t slotIndex, int32_t skillId);
    void OnFlyComplete(float flight);  // tween payloads arrive as numbers

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ItemSlotStep();
    engine::Coroutine ReservedItemRetry(int32_t goodsId, int32_t position);
    engine::Coroutine ResetRoutine();
    engine::Coroutine FlyInRoutine(int32_t slotIndex, int32_t skillId, engine::Vector3 position);
    void SetEditMark(engine::GameObject& mark, ShortcutSlot& slot);

    struct Flight {
        int32_t skillId = 0;
        int32_t slotIndex = 0;
        engine::Ref<engine::GameObject> flyer;
    };
    std::map<int32_t, Flight> flights_;
    static inline ShortcutBar* seamOwner_ = nullptr;  // the bar the skill and task panels' hooks reach
    bool hidden_ = false;  // deactivated since it was last shown
    int32_t nextFlight_ = 1;
};
