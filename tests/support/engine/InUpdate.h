#pragma once

#include <functional>
#include <utility>

#include "platform/engine/MonoBehaviour.h"

namespace engine::testing {

// Runs what it is given in its next Update, once: a test's way of acting inside a frame, before that
// frame's render.
class InUpdate : public MonoBehaviour {
public:
    void Then(std::function<void()> action) { action_ = std::move(action); }

protected:
    void Update() override {
        if (auto action = std::exchange(action_, nullptr)) action();
    }

private:
    std::function<void()> action_;
};

}  // namespace engine::testing
