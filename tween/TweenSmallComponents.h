#pragma once

#include <string_view>

#include "platform/engine/MonoBehaviour.h"

// Starts a repeating relative move of its own object by two units along its x axis.
class StartupDrift : public engine::MonoBehaviour {
protected:
    void Start() override;
};

// Starts a repeating quarter turn of its own object about x.
class StartupTurn : public engine::MonoBehaviour {
protected:
    void Start() override;
};

// The automatic-layout calls of an immediate-mode interface, as WebLinkPanel draws through them.
class WebLinkLayout {
public:
    virtual ~WebLinkLayout() = default;
    virtual void Label(std::string_view text) = 0;
    virtual void BeginHorizontal() = 0;
    // True when the button was pressed in this pass.
    virtual bool Button(std::string_view caption) = 0;
    virtual void EndHorizontal() = 0;
};

// Two lines of text and a button showing a web address; pressing it opens the address in the browser.
class WebLinkPanel : public engine::MonoBehaviour {
public:
    static constexpr std::string_view IntroText =
        "Everything moving in this scene is driven by tweens: a few lines of code set an object drifting, "
        "turning, fading or playing a sound, and the engine does the rest frame by frame.";
    static constexpr std::string_view LinkText = "Read more about the tween engine:";
    static constexpr std::string_view Address = "https://cellrealm.example.org/tweens";

    // One interface drawing pass.
    void OnGUI(WebLinkLayout& layout);
    // Opens the address; false when the system could not.
    bool Open();
};
