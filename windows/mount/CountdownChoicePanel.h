#pragma once
// A modal panel with two answers and a countdown in whole seconds. Each button sends its answer as
// request 0x3270; when the countdown runs out the panel shows 0, ignores its buttons and, a second
// later, sends the default answer by itself, so that the server always hears one.
#include <cstdint>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UILabel;

class CountdownChoicePanel : public engine::MonoBehaviour {
public:
    static constexpr int32_t ChoiceFirst = 101, ChoiceSecond = 100;
    static constexpr int32_t DefaultFirst = 100, DefaultSecond = 0;
    static constexpr float TimeoutDelay = 1.0f;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<engine::GameObject> Backdrop;
    engine::Ref<UILabel> Label;
    int32_t CountdownLength = 10;
    float Elapsed = 0;
    bool Active = true;

    void OnChoiceClick();
    void OnDefaultClick();
    void PlayClick();

protected:
    void Start() override;
    void Update() override;

private:
    engine::Coroutine CountdownTimeoutRoutine();
};
