#include "tween/TweenSmallComponents.h"

#include "platform/engine/GameObject.h"
#include "platform/native/OpenAddress.h"
#include "tween/TweenEngine.h"

// Keys in their own letter case: cleaning lower-cases them.
void StartupDrift::Start() {
    TweenEngine::MoveRelative(
        gameObject(), TweenEngine::BuildArgs(
                          {"x", 2, "Easing", "SineInOut", "RepeatMode", "BackAndForth", "startDelay", 0.1}));
}

void StartupTurn::Start() {
    TweenEngine::RotateRelative(
        gameObject(), TweenEngine::BuildArgs({"x", 0.25, "Easing", "BackInOut", "RepeatMode", "BackAndForth",
                                              "startDelay", 0.4}));
}

void WebLinkPanel::OnGUI(WebLinkLayout& layout) {
    layout.Label(IntroText);
    layout.BeginHorizontal();
    layout.Label(LinkText);
    if (layout.Button(Address)) Open();
    layout.EndHorizontal();
}

bool WebLinkPanel::Open() {
    return native::OpenAddress(Address);
}
