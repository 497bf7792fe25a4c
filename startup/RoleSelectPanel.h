#pragma once
// The role selection window (dialog window 32): up to four roles of the account in slots, a new-role
// slot after the last one, entering the game, removal after a confirmation (request 0x3030, confirmed
// by OnRoleRemoved), and the notice board.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Hook.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace engine {
class BoxCollider;
}
class MainUiManager;
class StartupFlowController;
class UIFont;
class UILabel;
class UISprite;

// One role of the list (reply 0x3011).
struct InterRoleEntry {
    std::string Name;          // full name: prefix, server tag, separator, bare name
    int32_t PackedLevel = 0;   // low 16 bits the level, high 16 bits a second count
    int32_t Profession = 0;    // 100, 101 or 102
    int32_t Gender = 0;        // 200: the first portrait set
    int32_t Extra = 0;
};

class RoleSelectPanel : public engine::MonoBehaviour {
public:
    static constexpr size_t SlotCount = 4;
    static constexpr std::string_view NormalSlotSprite = "row";
    static constexpr std::string_view SelectedSlotSprite = "row_selected";
    static constexpr std::string_view NewRoleSprite = "button";
    static constexpr std::string_view SelectPortraitSuffix = "_b";
    static constexpr std::string_view NameDisplayPattern = R"(^S.*?\._)";
    static constexpr std::string_view SecondCountOpen = "(";
    static constexpr std::string_view SecondCountClose = ")";
    static constexpr std::string_view SelectedFontPath = "Fonts/default";
    static constexpr std::string_view NormalFontPath = "Fonts/default";
    // Selected names per profession 100, 101, 102; the dimmed ones add the dim marker.
    static constexpr std::array<std::string_view, 3> ProfessionIconSprites{"icon_1", "icon_2", "icon_3"};
    static constexpr std::array<std::string_view, 3> PortraitSpritesFirst{"icon_4", "icon_5", "icon_6"};
    static constexpr std::array<std::string_view, 3> PortraitSpritesSecond{"icon_7", "icon_8", "icon_9"};

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    // A sprite name's selected (dim false) or dimmed variant.
    static std::string SpriteVariant(const std::string& name, bool dim);
    static std::string DisplayName(const InterRoleEntry& role);
    static std::string LevelText(int32_t packedLevel);

    // The opener's call: the session's role list, copied under its lock.
    void ShowSessionRoles();
    void ShowRoles(const std::vector<InterRoleEntry>& roles);
    void SelectSlot(int slot);
    void EnterGame();
    void AskRemove();
    void CancelRemove();
    void RemoveSelected();
    void OnRoleRemoved();
    void Back();
    void ShowNotices();
    void EnableNoticeButton();
    void ShowPortrait();
    void ReleaseFonts();
    void PlayClick();

    engine::Ref<engine::GameObject> FlowObject;
    engine::Ref<engine::GameObject> RemoveConfirm;
    engine::Ref<UILabel> NameLabel;
    engine::Ref<UISprite> PortraitSprite;
    std::vector<engine::Ref<engine::GameObject>> OptionObjects;
    engine::Ref<StartupFlowController> Flow;
    std::string SelectedName;
    std::vector<engine::Ref<UILabel>> LevelLabels;
    std::vector<engine::Ref<engine::GameObject>> LevelCaptions;  // the word before each level, shown with it
    std::vector<engine::Ref<UISprite>> ProfessionIcons;
    std::vector<engine::Ref<UISprite>> SlotPortraits;
    std::vector<engine::Ref<UISprite>> SlotFrames;
    std::vector<engine::Ref<engine::GameObject>> NewRoleMarks;
    std::vector<engine::Ref<engine::GameObject>> SlotRoots;
    std::vector<engine::Ref<UISprite>> SlotBackgrounds;
    std::vector<InterRoleEntry> Roles;
    engine::Ref<engine::BoxCollider> NoticeButtonCollider;
    std::shared_ptr<UIFont> SelectedFont;
    std::shared_ptr<UIFont> NormalFont;
    static constexpr const char* HookOwner = "RoleSelectPanel";
    CELLREALM_HOOK(Manager, engine::Ref<MainUiManager>);
    int Selected = 0;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool Complete() const;
    bool IsNewRoleSlot(size_t slot) const;
    void SelectLook(size_t slot);
    void DimLook(size_t slot);
    void ShowPortraitOf(size_t slot);
    void MakeNewRoleSlot(size_t slot);
    void SelectRole(size_t slot);
    void SetRowCollider(engine::GameObject* inner, bool enabled);
    void ResetSlots();
    void ShowLevel(size_t slot, bool shown);
    void LoadFonts();
    void FindManager();
    void HidePortrait();
    static void Post(int32_t kind);
};
