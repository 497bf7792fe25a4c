#pragma once
// What the corner map shares with windows of other families: its countdown colours, the claim countdown
// (A) and the second countdown (B) with its state, and the hooks it reads. The corner map is one of these,
// so that a window reaches it through the manager's corner map object without knowing the corner map.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/base/Hook.h"
#include "platform/engine/Color.h"
#include "platform/engine/MonoBehaviour.h"

class CornerMapShared : public engine::MonoBehaviour {
public:
    static constexpr const char* HookOwner = "LittleMap";
    // The seven colours a countdown cycles through, one a second: the corner map's and the activity
    // entry's. The blue and the red are light ones, (110, 140, 255) and (255, 90, 90): the deep (12, 0, 255)
    // and the pure red did not read on their dark bars.
    static constexpr std::array<engine::Color, 7> CountdownColours{{{1, 90 / 255.0f, 90 / 255.0f, 1},
                                                                    {1, 102 / 255.0f, 0, 1},
                                                                    {110 / 255.0f, 140 / 255.0f, 1, 1},
                                                                    {1, 0, 240 / 255.0f, 1},
                                                                    {252 / 255.0f, 1, 0, 1},
                                                                    {0, 1, 0, 1},
                                                                    {0, 1, 222 / 255.0f, 1}}};

    static inline int32_t CountdownA = 0;
    // What other subsystems decide: whether the extra icon may show (the target panel is hidden and the
    // menu bar is not in state 2), and the shortcut bar's count of pending timed events. Unset: shown, "".
    static inline CELLREALM_HOOK(ExtraIconAllowed, std::function<bool()>);
    static inline CELLREALM_HOOK(ShortcutCountText, std::function<std::string()>);

    int32_t CountdownState = 0;
    int32_t CountdownB = 0;
};
