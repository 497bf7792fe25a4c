/*
 * Keeps the keys sorted so that Evaluate can find the two neighbours of an input by binary search
 * and interpolate between them.
 */
#include "effects/screen/ResponseCurve.h"

#include <algorithm>

ResponseCurve::ResponseCurve(std::vector<std::pair<float, float>> keys) : keys_(std::move(keys)) {
    std::sort(keys_.begin(), keys_.end());
}

void ResponseCurve::AddKey(float input, float output) {
    // Keys with equal inputs are both kept, ordered by output, which makes a step: with (0.5, 0.2)
    // and (0.5, 0.8) between outer keys, Evaluate(0.5) gives 0.8.
    keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), std::pair{input, output}), {input, output});
}

float ResponseCurve::Evaluate(float input) const {
    if (keys_.empty()) return 0.0f;
    if (input <= keys_.front().first) return keys_.front().second;
    if (input >= keys_.back().first) return keys_.back().second;
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), input, [](float t, const auto& k) { return t < k.first; });
    auto lo = hi - 1;
    const float span = hi->first - lo->first;
    if (span <= 0) return hi->second;
    return lo->second + (hi->second - lo->second) * (input - lo->first) / span;
}
