#include "platform/engine/Random.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <random>

#include "platform/engine/Engine.h"

namespace engine {

namespace {

// Random numbers are cheap to lock, and a timer thread may ask for one.
std::mutex g_mutex;

std::mt19937& Source() {
    static std::mt19937 none{5489u};
    Engine* e = Engine::TryCurrent();
    return e ? e->randomEngine() : none;
}

}  // namespace

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::lock_guard lock(g_mutex);
    return std::uniform_int_distribution<int>(min, max - 1)(Source());
}

float Random::Range(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max)) return 0.0f;
    if (max <= min) return min;
    float v = min + (max - min) * value();
    return v > max ? max : v;
}

float Random::Between(float a, float b) {
    if (!std::isfinite(a) || !std::isfinite(b)) return 0.0f;
    const float v = a + (b - a) * value();
    return std::clamp(v, std::min(a, b), std::max(a, b));
}

float Random::value() {
    // 24 random bits: every value in [0, 1] is reachable, both ends included
    std::lock_guard lock(g_mutex);
    return static_cast<float>(Source()() >> 8) / static_cast<float>((1u << 24) - 1);
}

Quaternion Random::rotation() {
    // Shoemake's method: three uniform draws give an evenly spread unit quaternion.
    constexpr float kTwoPi = 6.28318530718f;
    const float u1 = value(), u2 = value(), u3 = value();
    const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return {a * std::sin(kTwoPi * u2), a * std::cos(kTwoPi * u2), b * std::sin(kTwoPi * u3), b * std::cos(kTwoPi * u3)};
}

void Random::InitState(uint32_t seed) {
    std::lock_guard lock(g_mutex);
    Source().seed(seed);
}

}  // namespace engine
