#include "windows/littlemap/PressNameTip.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"

void PressNameTip::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnPress", &PressNameTip::OnPress);
    table.Add("OnHover", &PressNameTip::OnHover);
}

void PressNameTip::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<PressNameTip>("PressNameTip")
        .Field("tip", &PressNameTip::Tip)
        .Field("label", &PressNameTip::TipLabel)
        .Field("name", &PressNameTip::Name);
}

void PressNameTip::OnPress(bool pressed) {
    pressed_ = pressed;
    // The press's end puts the name away: the button has done what it says.
    if (!pressed) {
        over_ = false;
        releasedIn_ = engine::Time::frameCount();
    }
    Show(pressed_ || over_);
}

void PressNameTip::OnHover(bool over) {
    // The hover that follows a lifted finger onto the button is no pointer resting there.
    if (over && engine::Time::frameCount() == releasedIn_) return;
    over_ = over;
    Show(pressed_ || over_);
}

// A button hidden while held would otherwise leave its name standing.
void PressNameTip::OnDisable() {
    pressed_ = over_ = false;
    if (showing_) Show(false);
}

void PressNameTip::Show(bool shown) {
    // The tip is shared: a button that does not show it leaves another's name standing.
    if (!shown && !showing_) return;
    showing_ = shown;
    if (shown && TipLabel) TipLabel->SetText(Name);
    if (Tip && Tip->activeSelf() != shown) Tip->SetActive(shown);
}
