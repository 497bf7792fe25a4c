#pragma once
// Puts a tip, a menu or a marker away with the touch after the one that brought it up: the release of
// the opening tap arms it, the next touch puts it away. One per shown thing; the owner asks `Due` each
// frame while the thing shows and puts it away (calling `Disarm`) when it answers true. An owner that
// keeps the thing up once (a tap on its own body) leaves it armed, so the next touch puts it away.
//
// A guarded one stands over the map and the heads-up display: while it is armed and shown, a press
// outside it goes to nothing behind it (no button, no walk) and only puts it away.
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}

class TapAway {
public:
    TapAway() = default;
    ~TapAway();
    TapAway(const TapAway&) = delete;
    TapAway& operator=(const TapAway&) = delete;

    // Whether this frame's touch puts the thing away: `closes` is the touch that does (a release, or a
    // press for a thing that goes on the press), `arms` the one that arms it (a release).
    bool Due(bool closes, bool arms) {
        if (closes && armed_) return true;
        if (!armed_) armed_ = arms;
        return false;
    }
    bool Due(bool released) { return Due(released, released); }
    // For a tip whose body marks a press on it (`bodyPressed`, cleared here) and may ask to go
    // (`goRequested`, its own close): the release of a press on the body keeps it up.
    bool DueUnlessHeld(bool released, bool& bodyPressed, bool goRequested) {
        if (released && !bodyPressed) return Due(true);
        if (goRequested) return true;
        bodyPressed = false;
        return false;
    }

    void Arm() { armed_ = true; }
    void Disarm() { armed_ = false; }
    explicit operator bool() const { return armed_; }

    // Guards what lies behind `shown` while armed and `shown` is active: a press on anything but
    // `inside` (`shown` itself when none) is spent.
    void Guard(engine::GameObject* shown, engine::GameObject* inside = nullptr);

    // Whether a press on `under` (nothing: the map) is spent on putting a guarded thing away.
    static bool SpendsPress(const engine::GameObject* under);

private:
    bool armed_ = false;
    engine::Ref<engine::GameObject> shown_, inside_;
    static std::vector<TapAway*>& Guarded();
};
