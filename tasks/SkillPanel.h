#pragma once
// The window of the player's skills (window 5): every skill of the player's profession, learned or not,
// in a two-column grid; an entry puts its skill on the shortcut bar or uses it when it is there.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Hook.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

class MainUiManager;
class SkillListItem;
namespace engine {
class Shader;
}

// What the skill panel asks of the shortcut bar, which lives elsewhere; empty hooks do nothing.
struct SkillShortcutSeams {
    static constexpr const char* HookOwner = "SkillShortcutSeams";
    CELLREALM_HOOK(CreateSlotObjects, std::function<void(int32_t skillId)>);
    CELLREALM_HOOK(UseSkillEntry, std::function<void(int32_t skillId, int32_t slot)>);
    CELLREALM_HOOK(ClearSlotObjects, std::function<void()>);
    CELLREALM_HOOK(SlotIds, std::function<std::vector<int32_t>()>);
};

class SkillPanel : public engine::MonoBehaviour {
public:
    static constexpr int32_t IconRequester = 1282;
    static constexpr std::string_view IconPrefix = "skill_icons/";
    static constexpr std::string_view IconSuffix = ".png";
    static constexpr std::string_view EntryPrefix = "Sk__";
    static constexpr std::string_view Separator = "[br]";
    static constexpr std::string_view LockedNote = " (not yet known)";
    static constexpr float ColumnX = -265.6f;
    static constexpr float RowStep = 150;

    static inline SkillShortcutSeams Shortcuts;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    static std::string IconFileName(int32_t skillId);
    static std::string EntryName(int32_t skillId);
    // The share of the way to the next stage; -1 without a definition for the skill.
    static float StageProgress(int32_t id, int32_t stage, int32_t progress);
    static std::string Describe(int32_t id);
    static std::string CleanText(const std::string& text);
    // Local position of the n-th entry (counted from 1) of the grid.
    static engine::Vector3 EntryPosition(int n);

    void Rebuild();
    void AddItem(int32_t id, int32_t stage, int32_t progress, bool learned, int32_t second, int32_t derived);
    void OnIconReady(std::string fileName);
    void BeginAssign(int32_t id);
    void UseSkill(int32_t id);
    void ResetSlots();
    void RefreshMarks();

    static constexpr const char* HookOwner = "SkillPanel";
    CELLREALM_HOOK(Manager, engine::Ref<MainUiManager>);
    engine::Ref<engine::GameObject> Grid;
    engine::Ref<engine::GameObject> EntryTemplate;
    std::shared_ptr<engine::Shader> IconShader;
    engine::Ref<engine::GameObject> Marker;
    engine::Ref<engine::GameObject> Backdrop;
    std::vector<engine::Ref<SkillListItem>> Entries;
    std::vector<engine::Ref<engine::GameObject>> Pool;

protected:
    void Start() override;

private:
    void ApplyIcon(SkillListItem& item, const std::vector<uint8_t>& bytes, float size);
};
