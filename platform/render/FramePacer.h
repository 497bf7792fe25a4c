#pragma once
// Frame timing of the client loop: the delta each frame steps the engine by (a long frame, such as one
// that loaded a map, counts as at most maxDelta, so nothing tries to catch up), and how long to wait
// to hold the target frame rate.
namespace engine {

class FramePacer {
public:
    explicit FramePacer(double maxDeltaSeconds = 0.1) : maxDelta_(maxDeltaSeconds) {}

    // The delta for the frame starting at now (seconds of a monotonic clock). The first frame gets 0.
    double BeginFrame(double now);
    // The frames a second to hold: the target the game set (<= 0: none), never above the cap (the
    // display's rate; an offscreen surface or a window without vsync has nothing else to hold it).
    static int FrameRate(int targetFps, int capFps) { return targetFps > 0 && targetFps < capFps ? targetFps : capFps; }
    // Seconds to wait after a frame that began at frameStart to hold targetFps (<= 0: no limit). When
    // the loop has fallen behind it does not wait, and the schedule restarts from now.
    double WaitAfterFrame(double now, int targetFps);

private:
    double maxDelta_;
    double last_ = -1;
    double next_ = -1;
};

}  // namespace engine
