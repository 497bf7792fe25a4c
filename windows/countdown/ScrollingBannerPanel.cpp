/*
 * Runs a countdown in two phases: Show takes the limit and message from a table and sets Running,
 * then Update adds up unscaled frame time and calls Tick about every half second. Tick works out
 * the whole seconds left and hands them to ShowRemaining, which formats the label and may raise
 * WarnPending for Update to post. The end of the count, or a limit of 0, is reported by a message
 * to the interface. On one particular map Show also drops a notice line under NoticeRoot, which
 * lives until DestroyHolder.
 */
#include "windows/countdown/ScrollingBannerPanel.h"

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "core/map/WorldState.h"
#include "platform/base/Text.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterMapInfo.h"
#include "scene/MapInfoValues.h"
#include "scene/PlayerActor.h"
#include "ui/MainUiManager.h"
#include "windows/countdown/FadingNoticeItem.h"
#include "windows/widgets/Templates.h"

namespace {

void Post(int32_t kind) { GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(kind, EnvelopeData{})); }

using base::ReplaceAll;

}  // namespace

void ScrollingBannerPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Show", &ScrollingBannerPanel::Show);
    table.Add("DestroyHolder", &ScrollingBannerPanel::DestroyHolder);
}

void ScrollingBannerPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<ScrollingBannerPanel>("ScrollingBannerPanel")
        .Field("timeLabel", &ScrollingBannerPanel::TimeLabel)
        .Field("messageLabel", &ScrollingBannerPanel::MessageLabel)
        .Field("noticePrefab", &ScrollingBannerPanel::NoticePrefab);
}

std::string ScrollingBannerPanel::PartText(int32_t value) {
    return value < 10 ? std::string(PadText) + std::to_string(value) : std::to_string(value);
}

void ScrollingBannerPanel::Show(std::shared_ptr<KeyedTable> table) {
    // A missing table reads as a limit of 0, which asks for removal and returns before the table
    // is used again.
    TotalSeconds = table ? table->GetInt32(PayloadKey::Notice3FAC) : 0;
    if (TotalSeconds == 0) {
        Post(RemoveKind);
        return;
    }
    // A negative limit counts as run out: the first tick ends it.
    const std::string message = table->GetText(PayloadKey::Text);
    if (MessageLabel) MessageLabel->SetText(message);
    if (message == WarningMessage) WarnEnabled = true;
    Elapsed = 0;
    TickTimer = 0;
    Running = true;
    // The whole limit shows from the first frame, not the layout's text until the first tick.
    if (TotalSeconds > 0) ShowRemaining(TotalSeconds);
    auto map = session_view::CurrentMap();
    if (!map || map_info_values::SecondName(*map) != PlayerActor::AutoFightMapName) return;
    AddNotice();
}

// Notices go under the manager's upper window root. Without the manager or that root they fall
// back to the UI root, and without a UI root the result is null.
engine::Transform* ScrollingBannerPanel::NoticeLayer() const {
    if (!GameGlobals::UiRoot) return nullptr;
    auto manager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
    return manager && manager->UpperWindowRoot ? manager->UpperWindowRoot->transform() : GameGlobals::UiRoot->transform();
}

void ScrollingBannerPanel::AddNotice() {
    // One root is built for the first notice and shared by later ones until DestroyHolder clears
    // it.
    if (!NoticeRoot) {
        NoticeRoot = engine::GameObject::Create("CountdownNotices");
        if (auto* layer = NoticeLayer()) NoticeRoot->transform()->SetParent(layer, false);
        NoticeRoot->transform()->SetLocalScale({1, 1, 1});
        auto anchor = NoticeRoot->AddComponent<UIAnchor>();
        anchor->uiCamera = UICamera::MainCamera();
        anchor->SetSide(NoticeAnchorSide);
        anchor->relativeOffset = {0, NoticeAnchorOffsetY};
    }
    // The text is read back from the label, so Show has to set the message before it calls here.
    std::string text = MessageLabel ? MessageLabel->text() : std::string();
    if (!text.empty()) {
        ReplaceAll(text, BreakEscaped, BreakSpace);
        ReplaceAll(text, Break, BreakSpaceToo);
    }
    // The line starts one full screen width to the left of the root, at x = -1280 on a screen 1280
    // wide.
    auto item = templates::Place(NoticePrefab, NoticeRoot->transform(), {-static_cast<float>(engine::Screen::width()), 0, 0},
                                 {NoticeScale, NoticeScale, 1});
    if (!item) return;
    if (auto notice = item->GetComponent<FadingNoticeItem>()) {
        if (notice->NoticeLabel) notice->NoticeLabel->SetText(text);
        notice->ReferenceTransform = engine::Ref<engine::Transform>(NoticeRoot->transform());
    }
}

void ScrollingBannerPanel::DestroyHolder() {
    if (NoticeRoot) engine::Object::Destroy(NoticeRoot);
    NoticeRoot = nullptr;
}

void ScrollingBannerPanel::Update() {
    if (!Running) return;
    // Real seconds whatever the game's time scale (a scale of 0 would stop a scaled count).
    const float dt = engine::Time::unscaledDeltaTime();
    Elapsed += dt;
    TickTimer += dt;
    if (TickTimer >= TickSeconds) Tick();
    if (WarnPending) {
        WarnPending = false;
        Post(WarningKind);
    }
}

void ScrollingBannerPanel::Tick() {
    TickTimer = 0;
    const auto elapsed = static_cast<int32_t>(Elapsed);
    // The fraction is cut off, so a limit of 10 still shows 00:00 while Elapsed is between 10 and
    // 11, and the count ends on the first tick at 11 or later.
    if (TotalSeconds < elapsed) {
        WorldState::AutoPlayMode = 0;
        Running = false;  // the manager removes the panel now; nothing more to count
        Post(RemoveKind);
        return;
    }
    ShowRemaining(TotalSeconds - elapsed);
}

void ScrollingBannerPanel::ShowRemaining(int32_t remaining) {
    Remaining = remaining;
    // 3725 seconds split into 1, 2 and 5 and show as 01:02:05; 65 seconds have no hours and show
    // as 01:05.
    Hours = Remaining / 3600;
    Minutes = Remaining % 3600 / 60;
    Seconds = Remaining % 60;
    HoursText = PartText(Hours);
    MinutesText = PartText(Minutes);
    SecondsText = PartText(Seconds);
    const std::string sep(Separator);
    if (HoursText != NoHoursText) {
        if (TimeLabel) TimeLabel->SetText(HoursText + sep + MinutesText + sep + SecondsText);
        return;
    }
    const std::string shown = MinutesText + sep + SecondsText;
    if (TimeLabel) TimeLabel->SetText(shown);
    // A time with hours has already returned above, so 01:00:06 can't match. The flag waits for
    // Update, which clears it before posting.
    if (WarnEnabled && shown == WarningTimeText) WarnPending = true;
}
