#include "platform/render/FramePacer.h"

#include <algorithm>

namespace engine {

double FramePacer::BeginFrame(double now) {
    double delta = last_ < 0 ? 0.0 : now - last_;
    last_ = now;
    return std::clamp(delta, 0.0, maxDelta_);
}

double FramePacer::WaitAfterFrame(double now, int targetFps) {
    if (targetFps <= 0) {
        next_ = -1;
        return 0.0;
    }
    const double period = 1.0 / targetFps;
    if (next_ < 0) next_ = (last_ < 0 ? now : last_) + period;
    double wait = next_ - now;
    if (wait < -period) {
        // Far behind (a long frame): start the schedule again rather than rushing frames out.
        next_ = now + period;
        return 0.0;
    }
    next_ += period;
    return std::max(wait, 0.0);
}

}  // namespace engine
