/*
 * Fetches notices in a coroutine, keeps those that SelectNotices picks, and lays them out on the
 * board. ShowOrQueue decides between showing kept notices, leaving a running fetch alone and
 * starting one; both the fetch and ShowNotices end in Present. Present opens the board with
 * scrolling held back, and RestoreNoticeScroll, timed one second later, gives it back if the text
 * is longer than the board. Notices, Fetching and PutAway carry the state between calls.
 */
#include "startup/NoticeBoard.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UISpringPanel.h"
#include "platform/ui/layout/UILayout.h"
#include "startup/ServiceSearch.h"
#include "ui/WindowBody.h"

namespace sl = startup_lists;

void NoticeBoard::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("RestoreNoticeScroll", &NoticeBoard::RestoreNoticeScroll);
    table.Add("CloseNotices", &NoticeBoard::CloseNotices);
    table.Add("ShowNotices", &NoticeBoard::ShowNotices);
    table.Add("StopNoticeSpring", &NoticeBoard::StopNoticeSpring);
}

void NoticeBoard::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<NoticeBoard>("NoticeBoard")
        .Field("board", &NoticeBoard::Board)
        .Field("content", &NoticeBoard::Content)
        .Field("contentScroll", &NoticeBoard::ContentScroll)
        .Field("scrollBar", &NoticeBoard::ScrollBar)
        .Field("scrollBarObject", &NoticeBoard::ScrollBarObject)
        .Field("collider", &NoticeBoard::Collider)
        .Field("moreIndicator", &NoticeBoard::MoreIndicator)
        .Field("label", &NoticeBoard::Label);
}

void NoticeBoard::ShowOrQueue(bool onceOnly) {
    if (Board && Board->activeSelf()) return;
    if (!Notices.empty()) {
        // Each start screen asks again as it opens; notices already read and closed stay closed.
        if (onceOnly && PutAway) return;
        ShowNotices();
        return;
    }
    // A call made during a fetch is dropped, so the onceOnly of the call that began the fetch
    // decides which notices are picked.
    if (Fetching) return;
    StartCoroutine(NoticeBoardRoutine(onceOnly));
}

engine::Coroutine NoticeBoard::NoticeBoardRoutine(bool onceOnly) {
    Fetching = true;
    auto last = std::make_shared<std::optional<engine::WWW>>();
    co_await service_search::Post(service_search::ListForm(sl::NoticeActionValue), Endpoints,
                                  service_search::DefaultServiceUrl(), last);
    co_await engine::NextFrame{};
    Fetching = false;
    // A failed request leaves Notices empty and Fetching false, so the next ShowOrQueue tries
    // again.
    if (!*last || !(*last)->error().empty()) co_return;
    // A list that does not parse, or a notice without readable dates, shows no board.
    auto shown = sl::SelectNotices((*last)->text(), onceOnly, sl::LocalNow());
    last->reset();
    if (!shown || shown->empty() || !Notices.empty()) co_return;
    // Stored before the next wait, so that a ShowOrQueue arriving in that frame shows this list
    // and starts no second request.
    Notices = std::move(*shown);
    PutAway = false;
    co_await engine::NextFrame{};
    Present();
}

void NoticeBoard::ShowNotices() {
    if (!Notices.empty()) Present();
}

void NoticeBoard::Start() {
    // A press on the board's frame outside its text stays on the board.
    if (Board) WindowBody::Give(*Board);
    // A drag on the board's touch area moves the text.
    if (Collider && ContentScroll) {
        auto relay = Collider->gameObject()->GetComponent<UIScrollPanelDragRelay>();
        // An existing relay is reused, so the touch area does not get two.
        if (!relay) relay = Collider->gameObject()->AddComponent<UIScrollPanelDragRelay>();
        relay->draggablePanel = ContentScroll;
    }
}

void NoticeBoard::StopNoticeSpring() {
    if (!Content) return;
    if (auto spring = Content->GetComponent<UISpringPanel>()) spring->SetEnabled(false);
}

void NoticeBoard::Present() {
    if (Content) Content->transform()->SetLocalPosition({0, 0, 0});
    if (ContentScroll) ContentScroll->restrictWithinPanel = false;
    // A spring still running from an earlier scroll would pull the content away from the position
    // just set.
    StopNoticeSpring();
    // The centre and size give a clip from x 20 to 770 (395 minus and plus 375) and from y -490 to
    // -10 (-250 minus and plus 240).
    if (Content)
        if (auto clip = Content->GetComponent<UIPanel>()) clip->SetClipRange({ClipX, ClipY, ClipWidth, ClipHeight});
    if (Board) Board->SetActive(true);
    const std::string text = sl::PrepareBoardText(Notices);
    if (!text.empty() && Label) Label->SetText(text);
    // The bar shows only while the text is longer than the board.
    if (ContentScroll && ScrollBarObject) {
        // Asked only now, with the new text and clip in place. RestoreNoticeScroll later reads the
        // bar's active state as the answer.
        ScrollBarObject->SetActive(ContentScroll->ScrollsAlong(false));
        ContentScroll->UpdateScrollbars();
    }
    if (Collider) Collider->SetEnabled(false);
    // Reopening within the second drops the earlier timer, so scrolling comes back a full second
    // after the latest opening.
    CancelInvoke("RestoreNoticeScroll");
    Invoke("RestoreNoticeScroll", 1.0f);
}

void NoticeBoard::RestoreNoticeScroll() {
    if (ContentScroll) ContentScroll->restrictWithinPanel = true;
    const bool longer = ScrollBarObject && ScrollBarObject->activeSelf();
    if (MoreIndicator) MoreIndicator->SetActive(longer);
    if (Collider) Collider->SetEnabled(longer);
}

void NoticeBoard::CloseNotices() {
    // Read before the board is hidden: closing a board that is not open must not hold back the
    // automatic opening.
    if (Board && Board->activeSelf()) PutAway = true;
    if (Board) Board->SetActive(false);
    // The loop runs over a copy of the child list, since destroying children may change the
    // original.
    if (Collider)
        for (engine::Transform* child : std::vector<engine::Transform*>(Collider->transform()->children()))
            engine::Object::Destroy(child->gameObject());
    // Notices are kept: the next ShowOrQueue shows them again without a request.
}

void NoticeBoard::Update() {
    // The indicator goes once the bar is within 0.001 of its end, so a value such as 0.9995 counts
    // as the bottom.
    if (Board && Board->activeSelf() && ScrollBarObject && ScrollBarObject->activeSelf() && ScrollBar && MoreIndicator)
        MoreIndicator->SetActive(ScrollBar->value() < 0.999f);
}
