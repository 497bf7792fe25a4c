/*
 * Gives the item windows one shared look for claiming: a done mark that drops into place, and a
 * button whose sprite and collider change together. Both functions accept an empty handle and then
 * do nothing.
 */
#include "windows/littlemap/ClaimLooks.h"

#include <string>

#include "platform/engine/Physics.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UISprite.h"
#include "tween/TweenEngine.h"

namespace claim_looks {

void Stamp(const engine::Ref<engine::GameObject>& mark, engine::Vector3 to, float seconds,
           const engine::Ref<engine::GameObject>& receiver, std::string_view onFinish) {
    if (!mark) return;
    // Only width and height are enlarged: the default mark starts at 1580 by 990 with depth 1. The
    // scale is set before the mark is activated, so it does not appear at its old size first.
    mark->transform()->SetLocalScale({to.x * 10, to.y * 10, to.z});
    mark->SetActive(true);
    // The finish keys go in only when a method is named; the receiver travels under the finish key
    // with "subject" added.
    auto args = onFinish.empty()
                    ? TweenEngine::BuildArgs({std::string(TweenKeys::ScaleKey), to, std::string(TweenKeys::DurationKey), seconds,
                                              std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21),
                                              std::string(TweenKeys::InLocalSpaceKey), true})
                    : TweenEngine::BuildArgs({std::string(TweenKeys::ScaleKey), to, std::string(TweenKeys::DurationKey), seconds,
                                              std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21),
                                              std::string(TweenKeys::InLocalSpaceKey), true, std::string(TweenKeys::OnFinishKey),
                                              std::string(onFinish), std::string(TweenKeys::OnFinishKey) + "subject", receiver});
    if (args) TweenEngine::ScaleTo(mark, std::move(*args));
}

void SetClaimButton(const engine::Ref<engine::GameObject>& button, bool claimable) {
    if (!button) return;
    // The true includes inactive children, since the button may still be hidden here and is shown
    // last.
    if (auto sprite = button->GetComponentInChildren<UISprite>(true)) sprite->SetSpriteName(std::string(claimable ? Claimable : NotClaimable));
    if (auto collider = button->GetComponent<engine::Collider>()) collider->SetEnabled(claimable);
    button->SetActive(true);
}

}  // namespace claim_looks
