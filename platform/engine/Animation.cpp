/*
 * Keeps a list of named clip states and, on each Update, advances the time of the enabled ones by
 * the frame time multiplied by their speed. Playing a clip enables its state and disables the
 * others, which keep their time, while Stop also rewinds them.
 */
#include "platform/engine/Animation.h"

#include <cmath>

#include "platform/engine/Time.h"

namespace engine {

void Animation::SetClip(std::shared_ptr<AnimationClip> clip) {
    clip_ = clip;
    if (clip && !GetState(clip->name())) AddClip(clip, clip->name());
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, std::string name) {
    if (!clip) return;
    if (AnimationState* existing = GetState(name)) {
        // The state keeps its time, speed and enabled flag; only the clip is exchanged.
        existing->clip = std::move(clip);
        return;
    }
    // Growing the vector can move its elements, so a pointer from GetState must not be kept past
    // this.
    states_.push_back(AnimationState{std::move(name), std::move(clip)});
}

AnimationState* Animation::GetState(std::string_view name) {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animation::Play(std::string_view name) {
    AnimationState* chosen = GetState(name);
    if (!chosen) return false;
    for (auto& s : states_) s.enabled = false;
    chosen->enabled = true;
    chosen->time = 0.0f;
    return true;
}

bool Animation::Play() { return clip_ && Play(clip_->name()); }

void Animation::Stop() {
    for (auto& s : states_) {
        s.enabled = false;
        s.time = 0.0f;
    }
}

bool Animation::isPlaying() const {
    for (const auto& s : states_)
        if (s.enabled) return true;
    return false;
}

bool Animation::IsPlaying(std::string_view name) const {
    for (const auto& s : states_)
        if (s.name == name) return s.enabled;
    return false;
}

void Animation::Update() {
    const float dt = Time::deltaTime();
    for (auto& s : states_) {
        if (!s.enabled) continue;
        s.time += dt * s.speed;
        const float length = s.clip ? s.clip->length() : 0.0f;
        // Wraps the time for looping: with length 2, a time of 2.25 becomes 0.25. A length of 0
        // would make fmod return NaN, so such states just count on.
        if (length > 0.0f && std::isfinite(s.time)) s.time = std::fmod(s.time, length);
    }
}

}  // namespace engine
