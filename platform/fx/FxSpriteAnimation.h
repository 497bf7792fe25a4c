#pragma once
// An animation effect: the frames of a sheet (columns by rows, read left to right, top to bottom)
// shown one after another on a quad of the object, once or looping.
#include <memory>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"

namespace engine {
class QuadRenderer;
class Texture;
}  // namespace engine

class FxSpriteAnimation : public engine::MonoBehaviour {
public:
    std::shared_ptr<engine::Texture> sheet;
    int columns = 1;
    int rows = 1;
    int frameCount = 1;
    float fps = 12;
    bool loop = false;
    bool playOnAwake = true;
    // Destroys the object when a single play ends.
    bool destroyWhenDone = false;
    engine::Vector2 size{64, 64};

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    bool IsAlive() const { return playing_; }
    int currentFrame() const { return frame_; }
    static void DescribeMessages(engine::MessageTable& table);

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowFrame(int frame);

    engine::Ref<engine::QuadRenderer> quad_;
    bool playing_ = false;
    float time_ = 0;
    int frame_ = 0;
};
