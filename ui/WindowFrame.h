#pragma once
// The one shared frame of every full-size window: the window-opening steps write its nine layout values
// and show it; closing the current window hides it.
#include <string>

#include "platform/base/Hook.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class MainUiManager;
class SpriteFrameBuilder;

class WindowFrame : public engine::MonoBehaviour {
public:
    static constexpr std::string_view DefaultHeaderSprite = "header";
    static constexpr std::string_view DefaultTitleSprite = "titles";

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

    void Show(bool hideInner, bool hideOrnament, bool hideClose);
    void SetHeaderSprite(const std::string& spriteName);
    void SetTitleSprite(const std::string& spriteName);
    void SetTitleBarY(float y);
    void Hide();
    // Kept for windows that call them; they do nothing.
    void Refresh() {}
    void Reset() {}
};
