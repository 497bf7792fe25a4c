#pragma once
// Fades one widget from opaque to transparent over a set time, then destroys its own object. Placed on
// prefabs whose object removes itself after a while.
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UIWidget;

class FadeOutWidget : public engine::MonoBehaviour {
public:
    static void RegisterLayout();

    void Start() override;
    void Update() override;

    engine::Ref<UIWidget> Widget;
    float Duration = 5.0f;  // seconds from opaque to transparent
    float Step = 0.1f;      // the time unit the fade is counted in
    float Elapsed = 0;
    float Factor = 0;       // alpha lost per step
};
