#include "platform/engine/Random.h"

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

float Random::value() {
    // 24 random bits: every value in [0, 1] is reachable, both ends included
    std::lock_guard lock(g_mutex);
    return static_cast<float>(Source()() >> 8) / static_cast<float>((1u << 24) - 1);
}

void Random::InitState(uint32_t seed) {
    std::lock_guard lock(g_mutex);
    Source().seed(seed);
}

}  // namespace engine
