/*
 * Steps a cell's loading mark once per frame, with the elapsed time kept by the caller between
 * calls.
 */
#include "windows/widgets/LoadingMarkRule.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UITexture.h"

namespace options {

void StepLoadingMark(const UITexture* icon, engine::GameObject* mark, float& timer, float deltaTime) {
    if (!mark) return;
    if (icon && icon->mainTexture()) {
        if (mark->activeSelf()) mark->SetActive(false);
        return;
    }
    timer += deltaTime;
    if (timer < LoadingMarkStep) return;
    if (!mark->activeSelf()) mark->SetActive(true);
    // Restarting from zero drops the excess, so a 0.1 s frame still gives one turn of 25 degrees.
    timer = 0;
    mark->transform()->Rotate({0, 0, LoadingMarkDegrees}, engine::Space::Self);
}

}  // namespace options
