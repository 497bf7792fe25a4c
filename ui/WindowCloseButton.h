#pragma once
// The close button of the shared window frame. Its mode chooses what a press does: 6 (the default, and
// after every close) closes the current window; the openers of windows with their own close handling
// set theirs, and a press then posts that window's closing event to the interface root.
#include <cstdint>

#include "platform/base/Hook.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class MainUiManager;

class WindowCloseButton : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);

    int32_t Mode = 6;
    static constexpr const char* HookOwner = "WindowCloseButton";
    CELLREALM_HOOK(Owner, engine::Ref<MainUiManager>);

    // The local event a mode posts; -1 for none (modes 1, 6 and 22 and above).
    static int32_t KindForMode(int32_t mode);
    void OnClick();
};
