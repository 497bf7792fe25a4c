#pragma once
// The HUD's function bar: a row of function buttons that slides up when expanded and down when
// collapsed, the locking and unlocking of buttons, and the new-player guide that leads the player to a
// button (mask, pointer, a flying copy of the button, the unlock and a flash).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Hook.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "tasks/TaskShared.h"
#include "ui/HudSeams.h"

class FunctionMenuBar;
class GuidePointer;
class HudFunctionButton;
class KeyedTable;
class MainUiManager;
class UIAnchor;
namespace engine {
class BoxCollider;
class Transform;
}  // namespace engine

class HudOverlayPanel : public HudOverlayBase {
public:
    static constexpr engine::Vector3 ExpandedBar{0, 0, 0};
    static constexpr engine::Vector3 CollapsedBar{0, -178, 0};
    static constexpr float BackgroundStep = 0.017f;
    static constexpr float BackgroundATop = 0.13f;
    static constexpr float BackgroundBTop = 0.11f;
    static constexpr std::string_view PointerPrefabPath = "Layouts/GuidePointer";
    // Children of the cloned button that the pointer's three highlight parts show.
    static constexpr std::array<std::string_view, 3> HighlightParts{"Part1", "Part2", "Part3"};
    // The buttons a rebuild locks until the server or the guide unlocks them.
    static constexpr std::array<std::string_view, 5> LockableNames{"SkillButtonNo1", "RideButtonNo", "FriendsButtonNo", "ForgeButtonsNo",
                                                                   "RankButtonsNo1"};
    static constexpr int PointerLevelLimit = 38;
    static constexpr int32_t TalkCloseEvent = 0x1905;
    static constexpr int32_t GuideLostEvent = 0x1700;
    static constexpr int32_t GuideCollapsedEvent = 0x3300;

    // 0 collapsed, 1 expanded; read by the windows that keep clear of the bar.
    static inline auto& BarState = TaskShared.BarState;
    static inline auto& GuideActive = TaskShared.GuideActive;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void ToggleBar(bool close);
    // The manager's local event 1: false toggles the function bar, true closes it.
    void CancelPending(bool run) override { ToggleBar(run); }
    void ToggleBarByFlag(int32_t close) { ToggleBar(close != 0); }
    // The expand button.
    void OnExpandClick() { ToggleBar(false); }
    void Expand();
    void Collapse();
    void ExpandNow();
    void LayoutButtons();
    void Rebuild() override;
    void HandleCommand(const std::string& key);
    // The teardowns' reset: the banner slides out.
    void ResetMenuState();
    void SetMenuState(const std::string& name, const std::string& second = {}, const std::string& third = {});
    // The server's function command (mode 0 banner, 1 guide, 2 unlock) as the interface queue carries it.
    void ApplyServerCommand(std::shared_ptr<KeyedTable> table);

    void ShowGuide(const std::string& key);
    void GuideMaskShrink();
    void GuideMoveHighlight();
    void GuideFinish(bool hadTarget);
    void HideFlash();

    engine::Coroutine AutoCollapse();
    engine::Coroutine BackgroundAUp();
    engine::Coroutine BackgroundBUp();
    engine::Coroutine BackgroundADown();
    engine::Coroutine BackgroundBDown();
    engine::Coroutine FlipIconOpen();
    engine::Coroutine FlipIconClosed();

    static constexpr const char* HookOwner = "HudOverlayPanel";
    CELLREALM_HOOK(Manager, engine::Ref<MainUiManager>);
    engine::Ref<engine::GameObject> BarPanel;
    engine::Ref<engine::GameObject> Bar;
    engine::Ref<UIAnchor> BackgroundA;
    engine::Ref<UIAnchor> BackgroundB;
    engine::Ref<engine::BoxCollider> HitArea;
    std::vector<engine::Ref<HudFunctionButton>> Buttons;
    std::vector<engine::Ref<HudFunctionButton>> Targets;  // T1..T6
    engine::Ref<engine::Transform> ExpandIcon;
    // The guide.
    engine::Ref<HudFunctionButton> CurrentTarget;
    engine::Ref<FunctionMenuBar> Banner;
    engine::Ref<GuidePointer> Pointer;
    engine::Ref<engine::GameObject> Mask;
    engine::Ref<engine::GameObject> Highlight;
    engine::Ref<engine::GameObject> Flash;
    // Where the copy flies when the step has no target, and the windows whose activity closes the talk.
    engine::Ref<engine::GameObject> FallbackTarget;
    std::vector<engine::Ref<engine::GameObject>> TalkWindows;
    bool CollapseAfter = false;

protected:
    void Start() override;
    void OnDisable() override;

private:
    // The folded bar's backgrounds and expand icon, at rest.
    void RestFolded();
    void EnsurePointer();
    void Post(int32_t kind, bool withTrue = false);
};
