/*
 * Turns a cell's click, press or release into one message to its target, with Mode picking the
 * event. OnClick and OnPress both end in Send, while Update separately steps the loading mark from
 * the icon's state and the frame time.
 */
#include "windows/panels/IconRelayCell.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "windows/widgets/LoadingMarkRule.h"

void IconRelayCell::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnClick", &IconRelayCell::OnClick);
    table.Add("OnPress", &IconRelayCell::OnPress);
}

void IconRelayCell::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<IconRelayCell>("IconRelayCell")
        .Field("icon", &IconRelayCell::Icon)
        .Field("label", &IconRelayCell::Label)
        .Field("loadingMark", &IconRelayCell::LoadingMark)
        .Field("mode", &IconRelayCell::Mode)
        .Field("target", &IconRelayCell::Target)
        .Field("method", &IconRelayCell::MethodName)
        .Field("data", &IconRelayCell::Data);
}

void IconRelayCell::OnClick() {
    if (Mode == 0) Send();
}

// Mode 2 answers the press going down and Mode 1 the press coming up; Mode 0 matches neither, so a
// tap on such a cell sends once, through OnClick.
void IconRelayCell::OnPress(bool pressed) {
    if ((Mode == 2 && pressed) || (Mode == 1 && !pressed)) Send();
}

// Without a target or method name the event is dropped silently.
void IconRelayCell::Send() {
    if (!Target || MethodName.empty()) return;
    if (Data.empty())
        Target->SendMessage(MethodName);
    else
        Target->SendMessage(MethodName, Data);
}

void IconRelayCell::Update() { options::StepLoadingMark(Icon.get(), LoadingMark.get(), SpinTimer, engine::Time::deltaTime()); }
