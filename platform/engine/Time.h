#pragma once

namespace engine {

// The frame clock. Everything comes from the engine's one clock, which moves only in Engine::Step.
struct TimeState {
    double time = 0.0;                  // scaled seconds since start
    double unscaledTime = 0.0;
    double realtimeSinceStartup = 0.0;  // real seconds, whatever the scale
    double fixedTime = 0.0;
    double levelLoadTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // fixed steps stop catching up beyond this per frame
    int frameCount = 0;
    bool inFixedTimeStep = false;
};

// Read access in the engine's usual names; reads 0 when no engine exists.
struct Time {
    // Scaled seconds of this frame (the fixed step inside FixedUpdate); 0 while the scale is 0.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float timeScale();
    // 0 stops scaled time (and WaitForSeconds, Invoke, FixedUpdate); negative values count as 0.
    static void SetTimeScale(float scale);
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeSinceLevelLoad();
    static float fixedTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static int frameCount();
    static bool inFixedTimeStep();
};

}  // namespace engine
