#include "windows/countdown/CountdownLayouts.h"

#include "platform/ui/layout/UILayout.h"
#include "windows/countdown/FadingNoticeItem.h"
#include "windows/countdown/PlatformBridgeButton.h"
#include "windows/countdown/ScrollingBannerPanel.h"
#include "windows/countdown/SlideInPanel.h"
#include "ui/WindowTable.h"

void RegisterCountdownLayouts() {
    using namespace window_table;
    DeclareWindows("countdown", {
        {window_ids::ScrollingBanner, "ScrollingBannerPanel", "ScrollingBannerPanel", L::FlagOnly, P::Minimap, {-187, -162, 0}},
        {window_ids::SlideIn, "SlideInPanel", "SlideInPanel", L::FlagOnly, P::UpperRoot, {}},
    });
    if (UILayoutRegistry::FindBehaviour("ScrollingBannerPanel")) return;
    ScrollingBannerPanel::RegisterLayout();
    countdown::SlideInPanel::RegisterLayout();
    FadingNoticeItem::RegisterLayout();
    PlatformBridgeButton::RegisterLayout();
}
