#include "windows/littlemap/PressNameTip.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"

void PressNameTip::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnPress", &PressNameTip::OnPress);
}

void PressNameTip::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<PressNameTip>("PressNameTip")
        .Field("tip", &PressNameTip::Tip)
        .Field("label", &PressNameTip::TipLabel)
        .Field("name", &PressNameTip::Name);
}

void PressNameTip::OnPress(bool pressed) { Show(pressed); }

// A button hidden while held would otherwise leave its name standing.
void PressNameTip::OnDisable() {
    if (showing_) Show(false);
}

void PressNameTip::Show(bool shown) {
    showing_ = shown;
    if (shown && TipLabel) TipLabel->SetText(Name);
    if (Tip && Tip->activeSelf() != shown) Tip->SetActive(shown);
}
