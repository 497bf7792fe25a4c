/*
 * Holds the data of a clip library and the playback state of one animator. An animator looks clips
 * up in its library by name, or takes one directly, and plays its own copy.
 */
#pragma once
// Clips of sprite frames and the component that plays them on a sprite of the same object.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class tk2dBaseSprite;
class tk2dSpriteCollection;

struct tk2dSpriteAnimationFrame {
    engine::Ref<tk2dSpriteCollection> collection;  // null: the sprite's own
    int spriteId = 0;
    bool triggerEvent = false;
    // Reaches the event handler through the clip it is given, as the entry at the frame's index.
    std::string eventInfo;
};

struct tk2dSpriteAnimationClip {
    enum class WrapMode { Loop, LoopSection, Once, PingPong, Single };
    std::string name;
    std::vector<tk2dSpriteAnimationFrame> frames;
    // At zero or below, playback holds the first frame and never completes.
    float fps = 30;
    // First frame of the repeated part; read for LoopSection alone.
    int loopStart = 0;
    WrapMode wrapMode = WrapMode::Loop;
};

class tk2dSpriteAnimation {
public:
    std::vector<tk2dSpriteAnimationClip> clips;
    // Points into `clips`, so changing that vector can leave the pointer dangling.
    const tk2dSpriteAnimationClip* GetClipByName(std::string_view name) const;
};

class tk2dSpriteAnimator : public engine::MonoBehaviour {
public:
    std::shared_ptr<tk2dSpriteAnimation> library;
    std::function<void(tk2dSpriteAnimator&, const tk2dSpriteAnimationClip&, int frame)> animationEventTriggered;
    std::function<void(tk2dSpriteAnimator&, const tk2dSpriteAnimationClip&)> animationCompleted;

    // False when the library has no such clip.
    bool Play(std::string_view clipName);
    void Play(const tk2dSpriteAnimationClip& clip);
    // Leaves the current frame showing; there is no resume, as Play starts from frame 0.
    void Stop();
    bool isPlaying() const { return playing_; }
    // Still gives the last clip after it ended; null before the first Play and after playing a
    // clip without frames.
    const tk2dSpriteAnimationClip* currentClip() const { return playing_ || clip_.frames.size() ? &clip_ : nullptr; }
    int currentFrame() const { return frame_; }

    static void DescribeMessages(engine::MessageTable&) {}

protected:
    void Update() override;

private:
    void ShowFrame(int frame);

    // A copy, so later edits to the library don't reach a clip already playing.
    tk2dSpriteAnimationClip clip_;
    bool playing_ = false;
    float time_ = 0;
    int frame_ = -1;
};
