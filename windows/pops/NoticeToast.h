#pragma once
// One notice line of the HUD: fades in step by step, stays 3 s, fades out and destroys itself; sent away
// (state 3) it slides up to (0, 130, 0) and destroys itself when the move ends. The HUD pop-up
// controller creates it, sets its text and fade-in step, and sends the oldest away.
#include <string_view>

#include "platform/engine/Coroutine.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UILabel;
class UIWidget;

class NoticeToast : public engine::MonoBehaviour {
public:
    enum : int { Created = 0, Shown = 1, FadingOut = 2, SentAway = 3, Finished = 4 };
    static constexpr float ShowSeconds = 3.0f;
    static constexpr float FadeOutStep = 0.008f;
    static constexpr std::string_view FitMethod = "FitBackground";
    static constexpr std::string_view MovedMethod = "OnSentAway";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void Advance();
    void FitBackground();
    // Shrinks the text, and wraps it in rows where one row would be too small to read, so that the
    // notice with its background is at most width wide and, where it can, height tall (both in the
    // toast's parent's units); where it cannot it takes more rows, growing downwards: a long notice reads
    // whole in its band.
    void FitWithin(float width, float height);
    void OnSentAway();

    engine::Ref<UILabel> Label;
    engine::Ref<UIWidget> Background;
    int State = Created;
    float Timer = 0;
    float StepInterval = 0.01f;
    // The text's size against the prefab's (FitWithin), and the font pixels its rows wrap at (0: one row).
    float Fit = 1;
    float WrapAt = 0;
    // A notice shrinks to this in one row before it wraps, and never goes smaller: its words stand about
    // 10.5 px tall on the 480-high screen (the label's 20 under the notices' 0.66), as the HUD's captions.
    static constexpr float MinFit = 0.8f;
    static constexpr float BackMargin = 10;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Coroutine FadeIn();
    engine::Coroutine FadeOut();
};
