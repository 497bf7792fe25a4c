/*
 * Lowers a widget's alpha in a straight line with elapsed time and destroys the object once the
 * alpha reaches zero.
 */
#include "windows/target/FadeOutWidget.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/UIWidget.h"
#include "platform/ui/layout/UILayout.h"

void FadeOutWidget::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<FadeOutWidget>("FadeOutWidget")
        .Field("widget", &FadeOutWidget::Widget)
        .Field("duration", &FadeOutWidget::Duration)
        .Field("step", &FadeOutWidget::Step);
}

void FadeOutWidget::Start() {
    // A duration of 0 gives an infinite factor: the object goes on its first frame.
    Factor = static_cast<float>(100.0 / (static_cast<double>(Duration) / Step) / 100.0);
}

void FadeOutWidget::Update() {
    Elapsed += engine::Time::deltaTime();
    if (!Widget) return;
    // Step cancels out: 5 seconds and 0.1 give a Factor of 0.02, so after 2.5 seconds alpha is 1 -
    // 25 * 0.02 = 0.5.
    Widget->SetAlpha(1 - (Elapsed / Step) * Factor);
    if (Widget->alpha() <= 0) engine::Object::Destroy(gameObject());
}
