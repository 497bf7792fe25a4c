/*
 * Plays a clip by turning elapsed time into a frame number. Play copies the clip and shows frame
 * 0, Update works out the frame for the clip's wrap mode, and ShowFrame puts it on the sprite and
 * raises its event.
 */
#include "platform/sprite2d/tk2dSpriteAnimator.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/sprite2d/tk2dBaseSprite.h"
#include "platform/sprite2d/tk2dSpriteCollection.h"

const tk2dSpriteAnimationClip* tk2dSpriteAnimation::GetClipByName(std::string_view name) const {
    for (const auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

bool tk2dSpriteAnimator::Play(std::string_view clipName) {
    const tk2dSpriteAnimationClip* clip = library ? library->GetClipByName(clipName) : nullptr;
    if (!clip) return false;
    Play(*clip);
    return true;
}

void tk2dSpriteAnimator::Play(const tk2dSpriteAnimationClip& clip) {
    clip_ = clip;
    time_ = 0;
    // No frame has index -1, so ShowFrame(0) isn't taken for a repeat, and replaying a clip raises
    // frame 0's event again.
    frame_ = -1;
    playing_ = !clip_.frames.empty();
    if (playing_) ShowFrame(0);
}

void tk2dSpriteAnimator::Stop() { playing_ = false; }

void tk2dSpriteAnimator::ShowFrame(int frame) {
    // Update asks for the same frame many times; only a change gets past here, so an event fires
    // once per change.
    if (frame == frame_ || frame < 0 || frame >= static_cast<int>(clip_.frames.size())) return;
    frame_ = frame;
    const tk2dSpriteAnimationFrame& f = clip_.frames[static_cast<size_t>(frame)];
    if (auto sprite = GetComponent<tk2dBaseSprite>()) {
        if (f.collection) sprite->SetCollection(f.collection.get());
        sprite->SetSpriteById(f.spriteId);
    }
    if (f.triggerEvent && animationEventTriggered) {
        try {
            animationEventTriggered(*this, clip_, frame);
        } catch (...) {
            engine::Debug::LogException("sprite clip event", std::current_exception());
        }
    }
}

void tk2dSpriteAnimator::Update() {
    if (!playing_ || clip_.fps <= 0) return;
    time_ += engine::Time::deltaTime();
    const int count = static_cast<int>(clip_.frames.size());
    // Half a second at 30 fps is step 15. A long tick can jump over frames, and those are neither
    // shown nor raise events.
    const int step = static_cast<int>(time_ * clip_.fps);
    int frame = 0;
    bool done = false;
    switch (clip_.wrapMode) {
        case tk2dSpriteAnimationClip::WrapMode::Loop: frame = step % count; break;
        case tk2dSpriteAnimationClip::WrapMode::LoopSection: {
            const int start = clip_.loopStart < count ? clip_.loopStart : 0;
            // With 5 frames and loopStart 2 the order is 0 1 2 3 4 2 3 4. A loopStart past the end
            // becomes 0, which keeps the divisor above zero.
            frame = step < count ? step : start + (step - start) % (count - start);
            break;
        }
        case tk2dSpriteAnimationClip::WrapMode::PingPong: {
            // 4 frames give period 6: 0 1 2 3 2 1, the ends not doubled. One frame would give
            // period 0, hence the 1.
            const int period = count > 1 ? 2 * count - 2 : 1;
            const int at = step % period;
            frame = at < count ? at : period - at;
            break;
        }
        case tk2dSpriteAnimationClip::WrapMode::Once:
            frame = step < count ? step : count - 1;
            done = step >= count;
            break;
        case tk2dSpriteAnimationClip::WrapMode::Single:
            frame = 0;
            done = true;
            break;
    }
    ShowFrame(frame);
    if (done) {
        // Cleared before the handler runs, so a Play inside the handler stays in effect.
        playing_ = false;
        if (animationCompleted) {
            try {
                animationCompleted(*this, clip_);
            } catch (...) {
                engine::Debug::LogException("sprite clip completed", std::current_exception());
            }
        }
    }
}
