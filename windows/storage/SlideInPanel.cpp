/*
 * Starts a tween that moves the panel sideways from where the layout put it, and hands its shared
 * object to the children.
 */
#include "windows/storage/SlideInPanel.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/layout/UILayout.h"
#include "tween/TweenEngine.h"

void SlideInPanel::DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }

void SlideInPanel::RegisterLayout() {
    // This name differs from the class name, and layouts must use this one.
    UILayoutRegistry::AddBehaviour<SlideInPanel>("SlideInGlidePanel")
        .Field("sharedReference", &SlideInPanel::SharedReference)
        .Field("children", &SlideInPanel::Children);
}

void SlideInPanel::Start() {
    cached_ = engine::Ref<engine::Transform>(transform());
    const auto p = cached_->localPosition();
    // The target is counted from the local position at start, so the local-space flag must stay: x
    // = -900 ends at -300. Depth goes to 0 whatever it was.
    TweenEngine::MoveTo(engine::Ref<engine::GameObject>(gameObject()),
                        TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), engine::Vector3{p.x + SlideDistance, p.y, 0},
                                                std::string(TweenKeys::DurationKey), SlideSeconds, std::string(TweenKeys::EasingKey),
                                                static_cast<TweenEase>(21), std::string(TweenKeys::InLocalSpaceKey), true}));
    for (auto& child : Children)
        if (child) child->SendMessage(ShareMessage, SharedReference);
}
