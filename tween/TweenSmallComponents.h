#pragma once

#include <string_view>

#include "platform/engine/MessageArg.h"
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

// Two lines of text and a button showing a web address; pressing the button opens the address in the
// browser. Its widgets are built under its object when it starts, so it shows under an interface root.
class WebLinkPanel : public engine::MonoBehaviour {
public:
    static constexpr std::string_view IntroText =
        "Everything moving in this scene is driven by tweens: a few lines of code set an object drifting, "
        "turning, fading or playing a sound, and the engine does the rest frame by frame.";
    static constexpr std::string_view LinkText = "Read more about the tween engine:";
    static constexpr std::string_view Address = "https://cellrealm.example.org/tweens";
    static constexpr int FontSize = 18;
    static constexpr int LineWidth = 560;  // pixels

    static void DescribeMessages(engine::MessageTable& table);
    // Opens the address; false when the system could not.
    bool Open();

protected:
    void Start() override;

private:
    void OnLinkPressed(engine::MessageArg);
};
