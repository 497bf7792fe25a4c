#pragma once
// The display page of the settings window: two sliders zoom the map camera and the interface camera, a
// two-state option puts the on-screen controls on one side or the other. The three values live in the
// player preferences and are applied every frame while the page exists; the reset fits them to the screen.
#include <vector>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "tasks/TaskShared.h"

namespace engine {
class Camera;
}
class UISlider;
class UISprite;

class ScreenFitController : public engine::MonoBehaviour {
public:
    // Preference keys; the two sizes are the ones the interface manager reads at wake.
    static constexpr std::string_view SidePrefKey = "ctrl_side";
    static constexpr std::string_view InterfaceSizePrefKey = "ui_scale_v1";
    static constexpr std::string_view MapSizePrefKey = "map_zoom_value";
    static constexpr std::string_view SpriteA = "sdl";
    static constexpr std::string_view SpriteB = "sdr";
    // Name of the control layout's object and the message that moves the controls to the other side.
    static constexpr std::string_view ControlLayoutName = "ControlLayoutPanel";
    static constexpr std::string_view ControlLayoutMessage = "SetSideLayout";
    static constexpr float InterfaceSizeBase = 0.8f;
    static constexpr float MapSizeMin = 0.2f;
    static constexpr float MapSizeMax = 0.7f;

    // True corresponds to preference value 0 (option B), the default side.
    static inline auto& SideFlag = TaskShared.SideFlag;
    static inline auto& PanelShown = TaskShared.PanelShown;
    static inline auto& PanelRefresh = TaskShared.PanelRefresh;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    // The interface camera size for a slider value, and back.
    static float InterfaceSizeFor(float slider) { return slider / 2 + InterfaceSizeBase; }
    static float InterfaceSliderFor(float size) { return (size - InterfaceSizeBase) * 2; }
    static float MapSizeFor(float slider) { return slider * 10 * 0.05f + MapSizeMin; }
    static float MapSliderFor(float size) { return (size - MapSizeMin) / 0.05f / 10; }
    // The defaults for a screen: the interface size by aspect ratio (1.2 for 4:3, else 1.0), the map
    // camera size by the screen's height, clamped to 0.3..0.7.
    static float DefaultInterfaceSize(int width, int height);
    static float DefaultMapSize(int height);

    void ToggleSide();
    void ApplyScreenScale();
    void LoadSliders();
    void PlayClick();

    std::vector<engine::Ref<engine::GameObject>> Options;  // 0 shown for preference 1, 1 for 0
    engine::Ref<engine::GameObject> ControlLayout;
    engine::Ref<UISlider> MapSlider;
    engine::Ref<UISlider> InterfaceSlider;
    engine::Ref<UISprite> OptionSprite;
    bool Changed = false;

protected:
    void Start() override;
    void Update() override;

private:
    void ShowSide(bool sideFlag);
    // The map's camera: the interface manager's main camera.
    engine::Camera* MapCamera() const;
};
