/*
 * Draws one list row from the values handed to Set and keeps them, so that the list window can
 * call Set again with a single value changed. A title wider than its space runs in a cycle while
 * the row is selected: ScrollTitle starts a tween, the tween's end calls OnTitleScrolled, and that
 * schedules ScrollTitle again.
 */
#include "windows/pops/TimedEventListItem.h"

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "tween/TweenEngine.h"

void TimedEventListItem::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("ScrollTitle", &TimedEventListItem::ScrollTitle);
    table.Add("OnTitleScrolled", &TimedEventListItem::OnTitleScrolled);
}

void TimedEventListItem::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<TimedEventListItem>("TimedEventListItem")
        .Field("title", &TimedEventListItem::TitleLabel)
        .Field("mark", &TimedEventListItem::MarkObject)
        .Field("backgrounds", &TimedEventListItem::Backgrounds);
}

void TimedEventListItem::Set(int32_t sortKey, const std::string& title, int32_t eventId, int32_t mark, int32_t state, bool selected) {
    Title = title;
    SortKey = sortKey;
    EventId = eventId;
    State = state;
    Mark = mark;
    if (TitleLabel) TitleLabel->SetText(title);
    // State 2 hides the mark even when mark is 1. A shown mark takes room from the title, which
    // then has 430 units instead of 484.
    const bool marked = mark == 1 && state != 2;
    if (MarkObject) MarkObject->SetActive(marked);
    TitleWidth = marked ? 430 : 484;
    for (size_t i = 0; i < Backgrounds.size() && i < 3; ++i) {
        if (!Backgrounds[i]) continue;
        if (state == 0)
            Backgrounds[i]->SetSpriteName(std::string(i < 2 ? NewSpriteA : NewSpriteB));
        else
            Backgrounds[i]->SetSpriteName(std::string(i < 2 ? SeenSpriteA : SeenSpriteB));
    }
    if (!selected || TitleWidth <= 0) {
        if (TitleLabel) {
            TweenEngine::Stop(engine::Ref<engine::GameObject>(TitleLabel->gameObject()));
            TitleLabel->transform()->SetLocalPosition({0, 0, 0});
        }
    } else if (!Selected) {
        // Selected still holds the value from the previous call, so a repeated Set on a selected
        // row leaves a running scroll alone. This is why the field is updated last.
        ScrollTitle();
    }
    Selected = selected;
}

void TimedEventListItem::ScrollTitle() {
    if (!TitleLabel) return;
    std::shared_ptr<UIFont> font = TitleLabel->font();
    if (!font) font = engine::Resources::Load<UIFont>(FontPath);
    if (!font) return;
    // The printed size is multiplied by 32 to compare it with TitleWidth; a title that fits stays
    // still.
    const int w = static_cast<int>(font->CalculatePrintedSize(Title, false).x * 32);
    if (w <= TitleWidth) return;
    TitleLabel->transform()->SetLocalPosition({0, 0, 0});
    // The title moves 32 units further than its excess, at 20 units a second. A title 600 wide in
    // 484 moves 148 units in 7.4 seconds.
    const float overflow = static_cast<float>(w - TitleWidth + 32);
    TweenEngine::MoveTo(engine::Ref<engine::GameObject>(TitleLabel->gameObject()),
                        TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), engine::Vector3{-overflow, 0, 0},
                                                std::string(TweenKeys::DurationKey), overflow / 20.0f,
                                                std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21),
                                                std::string(TweenKeys::InLocalSpaceKey), true,
                                                std::string(TweenKeys::OnFinishKey), std::string("OnTitleScrolled"),
                                                std::string(TweenKeys::OnFinishKey) + std::string(TweenKeys::ReceiverSuffix),
                                                TweenObjectRef(gameObject())}));
}

void TimedEventListItem::OnTitleScrolled() {
    // Cancelling first leaves one pending call at most. The title rests at its end for three
    // seconds before it starts over.
    CancelInvoke("ScrollTitle");
    Invoke("ScrollTitle", 3.0f);
}
