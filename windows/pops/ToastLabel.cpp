#include "windows/pops/ToastLabel.h"

#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/layout/UILayout.h"
#include "windows/pops/HudPopupController.h"
#include "windows/widgets/PopupCommon.h"

void ToastLabel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Show", &ToastLabel::Show);
    table.Add("StartFade", &ToastLabel::StartFade);
    table.Add("PostDone", &ToastLabel::PostDone);
}

void ToastLabel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<ToastLabel>("ToastLabel").Field("label", &ToastLabel::Label).Field("panel", &ToastLabel::Panel);
}

void ToastLabel::Show(std::string text) {
    if (Label) Label->SetText(HudPopupController::FilterText(text));
    FadeDelay = ShownSeconds;
}

void ToastLabel::Update() {
    if (FadeDelay > 0) {
        FadeDelay -= engine::Time::deltaTime();
        if (FadeDelay <= 0) StartFade();
    }
    if (!Fading) return;
    if (!Panel || Panel->alpha() <= 0) {
        Fading = false;
        PostDone(true);
        return;
    }
    Panel->SetAlpha(Panel->alpha() - engine::Time::deltaTime());
}

void ToastLabel::PostDone(bool unload) { pops::PostLocalEvent(0x1309, Value::Bool(unload)); }
