/*
 * Runs a notice line on two timers set at start: one places it, the other starts a coroutine that
 * lowers the label's alpha frame by frame and then destroys the object.
 */
#include "windows/countdown/FadingNoticeItem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"

// Start invokes both steps by these names, so a name changed here must change there too.
void FadingNoticeItem::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("PlaceBelowReference", &FadingNoticeItem::PlaceBelowReference);
    table.Add("StartFade", &FadingNoticeItem::StartFade);
}

void FadingNoticeItem::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<FadingNoticeItem>("FadingNoticeItem")
        .Field("referenceTransform", &FadingNoticeItem::ReferenceTransform)
        .Field("noticeLabel", &FadingNoticeItem::NoticeLabel)
        .Field("placeDelay", &FadingNoticeItem::PlaceDelay)
        .Field("fadeDelay", &FadingNoticeItem::FadeDelay);
}

void FadingNoticeItem::Start() {
    // Reached by name after the layout's delays, as the item's own timed steps.
    Invoke("PlaceBelowReference", PlaceDelay);
    Invoke("StartFade", FadeDelay);
}

// With the reference at y = 50 the item lands at -150; without one, at -200. Both are local
// positions, so the drop is true only under a common parent.
void FadingNoticeItem::PlaceBelowReference() {
    const float y = ReferenceTransform ? ReferenceTransform->localPosition().y : 0;
    transform()->SetLocalPosition({0, y - Drop, 0});
}

void FadingNoticeItem::StartFade() { StartCoroutine(FadeOut()); }

engine::Coroutine FadingNoticeItem::FadeOut() {
    while (true) {
        // Without a label there is nothing to fade: the item goes at once.
        const float alpha = NoticeLabel ? NoticeLabel->alpha() - FadeStep : 0;
        if (NoticeLabel) NoticeLabel->SetAlpha(alpha);
        // From alpha 0.9 the passes give 0.7, 0.5, 0.3 and 0.1, and the fourth destroys the item.
        if (alpha <= FadeStep) {
            engine::Object::Destroy(engine::Ref<engine::GameObject>(gameObject()));
            co_return;
        }
        co_await engine::NextFrame{};
    }
}
