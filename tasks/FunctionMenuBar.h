#pragma once
// The banner that announces a newly opened function at the top right: it slides in from the right
// edge, stays, and slides out to the left after 15 seconds or a tap. It gives way to the target panel,
// which shares the top of the screen.
#include <functional>
#include <string>

#include "platform/base/Hook.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "tasks/TaskShared.h"

class UILabel;
class UISprite;

class FunctionMenuBar : public engine::MonoBehaviour {
public:
    static constexpr const char* HookOwner = "FunctionMenuBar";
    using enum function_menu_bar::States;
    static constexpr engine::Vector3 ParkedPosition{340, -37, 0};
    static constexpr float ShownX = -50;
    static constexpr float GoneX = -400;
    static constexpr float AutoHideSeconds = 15;

    // Read by the target panel, the automatic-play panel, the corner map and the HUD guide.
    static inline auto& State = TaskShared.MenuBarState;
    // The target panel's visibility as it reports it: 1 hidden, 0 shown. Until a target panel reports
    // it, the top of the screen counts as free.
    static inline CELLREALM_HOOK(TargetPanelHidden, std::function<int()>);

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void ShowFeature(const std::string& key, const std::string& second = {}, const std::string& third = {});
    void ShowFeatureKey(std::string key) { ShowFeature(key); }
    void Dismiss();
    void ResetState();

    engine::Coroutine SlideIn();
    engine::Coroutine Slide(int32_t newState);
    engine::Coroutine AutoHide();

    engine::Ref<UISprite> Icon;
    engine::Ref<UILabel> Title;
    engine::Ref<UILabel> CurrentKey;
    engine::Ref<engine::GameObject> Template;  // the button the HUD guide clones
    engine::Ref<engine::GameObject> Slider;
    bool AutoHidePending = false;
    // Sliding out to idle: the state stays shown until the banner is out of view.
    bool SlidingOut = false;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void StartSlide(int32_t newState);
    static int TargetHidden() { return TargetPanelHidden ? TargetPanelHidden() : 1; }
    void Park();
    void EndShowing();
};
