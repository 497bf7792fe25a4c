/*
 * Switches an entry's marks, turns the spin mark while it is active and forwards a touch as a
 * message to the target object. Target, method name and id are filled from the layout fields
 * registered here, and the window drives the marks through SetMarks.
 */
#include "windows/activity/ActivityItem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/layout/UILayout.h"

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void ActivityItem::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnClick", &ActivityItem::OnClick);
    table.Add("HideMarks", &ActivityItem::HideMarks);
    table.Add("SetMarks", &ActivityItem::SetMarks);
}

void ActivityItem::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<ActivityItem>("ActivityItem")
        .Field("markA", &ActivityItem::MarkA)
        .Field("markB", &ActivityItem::MarkB)
        .Field("spinMark", &ActivityItem::SpinMark)
        .Field("target", &ActivityItem::Target)
        .Field("methodName", &ActivityItem::MethodName)
        .Field("activityId", &ActivityItem::ActivityId);
}

void ActivityItem::HideMarks() { SetMarks(false); }

void ActivityItem::SetMarks(bool show) {
    SetShown(MarkA, show);
    SetShown(MarkB, show);
    SetShown(SpinMark, show);
}

void ActivityItem::OnClick() {
    if (!Target || MethodName.empty()) return;
    // The id travels as the message's argument, so the named method must take one exactly when the
    // entry's id is not 0.
    if (ActivityId != 0)
        Target->SendMessage(MethodName, ActivityId);
    else
        Target->SendMessage(MethodName);
}

void ActivityItem::Update() {
    if (!SpinMark || !SpinMark->activeSelf()) return;
    // Real-time pace: the mark keeps turning while the game's time is slowed or stopped.
    SpinTimer += engine::Time::unscaledDeltaTime();
    // One step a frame at most: a frame of 0.2 seconds still turns the mark by 25 degrees, not by
    // 125.
    if (SpinTimer < SpinInterval) return;
    SpinTimer = 0;
    SpinMark->transform()->Rotate({0, 0, SpinStep}, engine::Space::Self);
}
