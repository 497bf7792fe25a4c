#pragma once
// Scales the interface so that its reference height fills the screen's height: with the interface
// camera's orthographic size at 1, one unit under the root is one pixel of a screen that tall.
#include "platform/engine/MonoBehaviour.h"

class UIRoot : public engine::MonoBehaviour {
public:
    // With automatic on, the screen's own height is the reference (pixel-perfect).
    bool automatic() const { return automatic_; }
    void SetAutomatic(bool on) { automatic_ = on; }
    int manualHeight() const { return manualHeight_; }
    void SetManualHeight(int height) { manualHeight_ = height > 0 ? height : 1; }
    int activeHeight() const;
    // Pixels of the reference height per screen pixel.
    float pixelSizeAdjustment() const;

    void Rescale();
    static void DescribeMessages(engine::MessageTable&) {}

protected:
    void Awake() override { Rescale(); }
    void Update() override { Rescale(); }

private:
    bool automatic_ = false;
    int manualHeight_ = 480;
};
