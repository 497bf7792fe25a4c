#pragma once

namespace engine {

struct ScreenState {
    int width = 960;
    int height = 640;
    float dpi = 326.0f;
    int sleepTimeout = -2;  // system setting
};

// The screen (window or offscreen surface); the renderer sets its size.
struct Screen {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    static int width();
    static int height();
    static float dpi();
    static void SetResolution(int width, int height);
    static int sleepTimeout();
    static void SetSleepTimeout(int value);
};

}  // namespace engine
