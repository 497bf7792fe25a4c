/*
 * Steps the loading mark once per frame by handing the icon, the mark, this component's own spin
 * timer and the frame time to the rule in options::StepLoadingMark.
 */
#include "windows/options/IconLoadingMark.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "windows/widgets/LoadingMarkRule.h"

void IconLoadingMark::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<IconLoadingMark>("IconLoadingMark")
        .Field("icon", &IconLoadingMark::Icon)
        .Field("loadingMark", &IconLoadingMark::LoadingMark);
}

void IconLoadingMark::Update() {
    options::StepLoadingMark(Icon.get(), LoadingMark.get(), SpinTimer, engine::Time::deltaTime());
}
