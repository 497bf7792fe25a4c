#pragma once
// A response curve over 0..1: output values at key inputs, joined by straight lines and held flat
// outside the first and last key. The curve colour correction samples it into ramp textures.
#include <utility>
#include <vector>

class ResponseCurve {
public:
    ResponseCurve() = default;
    // Keys as (input, output) pairs, in any order.
    explicit ResponseCurve(std::vector<std::pair<float, float>> keys);
    static ResponseCurve Linear(float startValue, float endValue) { return ResponseCurve({{0, startValue}, {1, endValue}}); }

    void AddKey(float input, float output);
    // 0 for a curve without keys.
    float Evaluate(float input) const;
    std::size_t length() const { return keys_.size(); }

private:
    std::vector<std::pair<float, float>> keys_;  // sorted by input
};
