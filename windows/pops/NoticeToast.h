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
    void OnSentAway();

    engine::Ref<UILabel> Label;
    engine::Ref<UIWidget> Background;
    int State = Created;
    float Timer = 0;
    float StepInterval = 0.01f;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Coroutine FadeIn();
    engine::Coroutine FadeOut();
};
