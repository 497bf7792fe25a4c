#pragma once
// Named clips on an object and their playing states. A clip here carries only its name and length: the
// state's time runs at its speed while it plays (looping over the length), for the code that reads it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/MonoBehaviour.h"

namespace engine {

class AnimationClip : public Asset {
public:
    explicit AnimationClip(std::string name, float length = 1.0f) : Asset(std::move(name)), length_(length) {}
    float length() const { return length_; }

private:
    float length_;
};

struct AnimationState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1.0f;
    float time = 0.0f;
    bool enabled = false;  // playing
};

class Animation : public MonoBehaviour {
public:
    // The default clip (also added under its own name).
    const std::shared_ptr<AnimationClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AnimationClip> clip);
    void AddClip(std::shared_ptr<AnimationClip> clip, std::string name);
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    // The state of that name, or null.
    AnimationState* GetState(std::string_view name);
    // Plays the named clip from its start and stops the others; false when there is no such clip.
    bool Play(std::string_view name);
    bool Play();
    void Stop();
    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;

protected:
    void Update() override;

private:
    std::shared_ptr<AnimationClip> clip_;
    std::vector<AnimationState> states_;
};

}  // namespace engine
