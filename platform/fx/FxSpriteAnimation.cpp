/*
 * Plays the frames of a sprite sheet by moving the texture rectangle of a quad on the same object.
 * Awake finds or adds that quad and may start the play; Update then turns the time since Play into
 * a frame number and calls ShowFrame when the number changes.
 */
#include "platform/fx/FxSpriteAnimation.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/render/QuadRenderer.h"
#include "platform/render/Texture.h"

void FxSpriteAnimation::DescribeMessages(engine::MessageTable& table) {
    table.Add("Play", &FxSpriteAnimation::Play);
    table.Add("Stop", &FxSpriteAnimation::Stop);
}

void FxSpriteAnimation::Awake() {
    quad_ = GetComponent<engine::QuadRenderer>();
    if (!quad_) quad_ = gameObject()->AddComponent<engine::QuadRenderer>();
    if (playOnAwake) Play();
}

void FxSpriteAnimation::Play() {
    playing_ = true;
    time_ = 0;
    if (quad_) quad_->SetEnabled(true);
    ShowFrame(0);
}

void FxSpriteAnimation::Stop() {
    playing_ = false;
    if (quad_) quad_->SetEnabled(false);
}

void FxSpriteAnimation::ShowFrame(int frame) {
    frame_ = frame;
    if (!quad_) return;
    // At least one column and one row, so that neither the remainder nor the divisions meet a
    // zero. With 4 columns and 2 rows, frame 5 is column 1, row 1, and its rectangle starts at
    // (0.25, 0).
    const int cols = std::max(1, columns), rws = std::max(1, rows);
    const int column = frame % cols, row = frame / cols;
    quad_->texture = sheet;
    quad_->size = size;
    const float w = 1.0f / static_cast<float>(cols), h = 1.0f / static_cast<float>(rws);
    // Texture rows count up from the bottom; sheet rows down from the top.
    quad_->uvRect = {column * w, 1.0f - (row + 1) * h, w, h};
}

void FxSpriteAnimation::Update() {
    if (!playing_ || fps <= 0) return;
    time_ += engine::Time::deltaTime();
    const int count = std::max(1, frameCount);
    // The frame comes from the total time, so a slow step skips frames rather than slowing the
    // play: 0.5 s at 12 fps is frame 6, which a loop of 4 shows as frame 2.
    int frame = static_cast<int>(time_ * fps);
    if (frame >= count) {
        if (loop) {
            frame %= count;
        } else {
            Stop();
            if (destroyWhenDone) engine::Object::Destroy(gameObject());
            return;
        }
    }
    if (frame != frame_) ShowFrame(frame);
}
