/*
 * Showing a text replaces the last one and starts a single countdown, whose end posts the close
 * event through PostDone.
 */
#include "windows/pops/TimedNoticeLabel.h"

#include "platform/engine/MessageTable.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"
#include "windows/widgets/PopupCommon.h"

void TimedNoticeLabel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Show", &TimedNoticeLabel::Show);
    table.Add("PostDone", &TimedNoticeLabel::PostDone);
    // Show schedules and cancels this step by the same name, so the strings must stay alike.
    table.Add("Expire", &TimedNoticeLabel::Expire);
}

void TimedNoticeLabel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<TimedNoticeLabel>("TimedNoticeLabel").Field("label", &TimedNoticeLabel::Label);
}

void TimedNoticeLabel::Show(std::string text) {
    if (Label) Label->SetText(std::move(text));
    // A second text at 20 s would otherwise go at 30 s, by the first one's countdown, after only
    // 10 s.
    CancelInvoke("Expire");
    Invoke("Expire", 30.0f);
}

void TimedNoticeLabel::PostDone(bool unload) { pops::PostLocalEvent(0x1307, Value::Bool(unload)); }
