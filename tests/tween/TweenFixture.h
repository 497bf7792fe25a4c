/*
 * Provides test doubles for the tween code and the fixture its tests share. The recorder logs
 * messages as a real component on an object, while the plain fakes implement the colour, audio and
 * body interfaces and keep what is written to them in public fields for a test to read back.
 * Running tweens and the TweenTargets hooks are reached through static calls and so outlive a test
 * object, which is why the fixture clears the tweens on both sides of a test and the hooks after
 * it.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "tests/support/engine/EngineFixture.h"
#include "tween/TweenDamp.h"
#include "tween/TweenEngine.h"
#include "tween/TweenTargets.h"

// Records the callbacks it receives, with the object's position at that moment.
class CallbackRecorder : public engine::MonoBehaviour {
public:
    struct Call {
        std::string name;
        engine::MessageArg arg;
        Vector3 position;
    };
    // The string is what a message is matched by, so a new handler needs its own entry here. The
    // base class adds its messages first.
    static void DescribeMessages(engine::MessageTable& table) {
        MonoBehaviour::DescribeMessages(table);
        table.Add("Began", &CallbackRecorder::Began);
        table.Add("Stepped", &CallbackRecorder::Stepped);
        table.Add("Finished", &CallbackRecorder::Finished);
    }
    void Began(engine::MessageArg arg) { Record("Began", arg); }
    void Stepped(engine::MessageArg arg) { Record("Stepped", arg); }
    void Finished(engine::MessageArg arg) { Record("Finished", arg); }
    // Compares names exactly, and gives 0 for a name that was not recorded.
    int CountOf(std::string_view name) const {
        int n = 0;
        for (const auto& c : calls) n += c.name == name ? 1 : 0;
        return n;
    }

    std::vector<Call> calls;
    std::function<void(const Call&)> onCall;

private:
    // Stores the call before running the hook, so the hook already finds it in calls. The
    // reference it gets points into the vector and holds until another call is recorded.
    void Record(const char* name, const engine::MessageArg& arg) {
        calls.push_back({name, arg, transform()->position()});
        if (onCall) onCall(calls.back());
    }
};

class FakeColourTarget : public TweenColourTarget {
public:
    TweenColourKind ColourKind() const override { return kind; }
    int ColourCount() const override { return static_cast<int>(colours.size()); }
    // The property is ignored: there is one colour per index, whichever property is asked for. The
    // index must lie below ColourCount(), as the access is unchecked.
    Color GetColour(int index, TweenNamedColour) const override {
        return colours[static_cast<size_t>(index)];
    }
    void SetColour(int index, TweenNamedColour property, Color colour) override {
        colours[static_cast<size_t>(index)] = colour;
        lastProperty = property;
        ++writes;
    }
    TweenColourKind kind = TweenColourKind::Renderer;
    // The size of this vector is the reported colour count, so a test adds entries to imitate a
    // target with several colours.
    std::vector<Color> colours{Color(1, 1, 1, 1)};
    TweenNamedColour lastProperty = TweenNamedColour::Colour;
    int writes = 0;
};

class FakeClip : public TweenAudioClip {
public:
    explicit FakeClip(float length) : length_(length) {}
    float Length() const override { return length_; }

private:
    float length_;
};

class FakeAudioSource : public TweenAudioTarget {
public:
    float Volume() const override { return volume; }
    void SetVolume(float v) override { volume = v; }
    float Pitch() const override { return pitch; }
    void SetPitch(float p) override { pitch = p; }
    std::shared_ptr<TweenAudioClip> Clip() const override { return clip; }
    void SetClip(std::shared_ptr<TweenAudioClip> c) override { clip = std::move(c); }
    void SetPlayOnAwake(bool play) override { playOnAwake = play; }
    // Leaves clip alone and appends, so playing one clip twice gives two entries in order.
    void PlayOneShot(const std::shared_ptr<TweenAudioClip>& c) override { played.push_back(c); }
    float volume = 1.0f, pitch = 1.0f;
    bool playOnAwake = true;
    std::shared_ptr<TweenAudioClip> clip;
    std::vector<std::shared_ptr<TweenAudioClip>> played;
};

// Logs the requested moves without touching a transform, so a test checks these lists and not the
// object's position.
class FakeBody : public TweenRigidBody {
public:
    void MovePosition(Vector3 p) override { positions.push_back(p); }
    void MoveRotation(Quaternion q) override { rotations.push_back(q); }
    std::vector<Vector3> positions;
    std::vector<Quaternion> rotations;
};

class TweenFixture : public engine::testing::EngineTest {
protected:
    void SetUp() override { TweenEngine::Running().clear(); }
    void TearDown() override {
        TweenEngine::Running().clear();
        // Empty values drop what a test installed, so its factory and sink do not reach the next
        // test.
        TweenTargets::SetAudioSourceFactory({});
        TweenTargets::SetLineSink({});
    }
    size_t Errors() const { return log.errorCount(); }
    engine::Ref<engine::GameObject> Make(const char* name, Vector3 position = {}) {
        auto object = engine::GameObject::Create(name);
        object->transform()->SetPosition(position);
        return object;
    }
    static Vector3 Position(const engine::Ref<engine::GameObject>& o) { return o->transform()->position(); }
};

inline void ExpectVectorNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// Euler angles compared the short way round, so 359.99 and -0.01 both count as 0.
inline void ExpectAnglesNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-2f) {
    // The check is on the difference, so the actual angle is streamed by hand to appear in a
    // failure.
    EXPECT_NEAR(TweenDamp::DeltaAngle(expected.x, actual.x), 0.0f, tolerance) << "x " << actual.x;
    EXPECT_NEAR(TweenDamp::DeltaAngle(expected.y, actual.y), 0.0f, tolerance) << "y " << actual.y;
    EXPECT_NEAR(TweenDamp::DeltaAngle(expected.z, actual.z), 0.0f, tolerance) << "z " << actual.z;
}
