#pragma once
// The one shared frame of every full-size window: the window-opening steps write its nine layout values
// and show it; closing the current window hides it. A frame as wide as the screen is a full-screen
// window's: its backdrop then covers the screen edge to edge, under the window and over the heads-up
// display and the map, and takes the presses there, so that nothing behind the window shows or is
// reached beside it.
#include <string>

#include "platform/base/Hook.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

class MainUiManager;
class SpriteFrameBuilder;
class UISprite;

class WindowFrame : public engine::MonoBehaviour {
public:
    static constexpr std::string_view DefaultHeaderSprite = "header";
    static constexpr std::string_view DefaultTitleSprite = "titles";

    // Interface units per unit of the layout values: the windows draw their contents at this scale.
    static constexpr float LayoutScale = 0.7f;
    // A frame that reaches this close to both sides of an 800 x 480 screen is a full-screen window's.
    static constexpr float FullScreenMargin = 16;
    static constexpr int LogicalWidth = 800;
    // Under the windows (made before any of them, at their depth) and over the display's panels.
    static constexpr int BackdropDepth = 10;
    // The windows' face with no border: a border would show as a second frame around the window's (its
    // rounded corners in the screen's corners).
    static constexpr std::string_view BackdropSprite = "backdrop";

    static void DescribeMessages(engine::MessageTable& table);

    engine::Ref<SpriteFrameBuilder> Builder;
    engine::Ref<engine::GameObject> TitleBar;
    static constexpr const char* HookOwner = "WindowFrame";
    CELLREALM_HOOK(Manager, engine::Ref<MainUiManager>);
    float CentreX = 0;
    float CentreY = 0;
    int Width = 1000;
    int Height = 500;
    int InnerTopOffset = 0;
    float InnerPanelLeft = 0;
    float InnerPanelTop = 0;
    int InnerPanelWidth = 0;
    int InnerPanelHeight = 0;

    struct Layout {
        float centreX, centreY;
        int width, height, innerTopOffset;
        float innerLeft, innerTop;
        int innerWidth, innerHeight;
    };
    // Writes the nine layout values.
    void SetLayout(const Layout& layout);
    // Whether the layout values are a full-screen window's frame.
    static bool FullScreen(const Layout& layout);
    bool FullScreen() const;

    // The screen-wide backdrop, shown with a full-screen frame.
    engine::Ref<UISprite> Backdrop;

    void Show(bool hideInner, bool hideOrnament, bool hideClose);
    // The backdrop under a window whose frame is smaller than the screen: a page that stands alone over
    // the map, with nothing of the display showing cut around it. Hidden with the frame.
    void CoverScreen();
    void SetHeaderSprite(const std::string& spriteName);
    void SetTitleSprite(const std::string& spriteName);
    void SetTitleBarY(float y);
    void Hide();
    // Kept for windows that call them; they do nothing.
    void Refresh() {}
    void Reset() {}

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    // Sizes the backdrop to the screen as the interface camera sees it.
    void PlaceBackdrop();
    // The close at the frame's top right corner, inside it; a full-screen frame's where it was made, in
    // the screen's corner.
    void PlaceClose();
    bool closeHomeKnown_ = false;
    engine::Vector3 closeHome_{0, 0, 0};
};
