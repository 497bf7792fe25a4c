#include "windows/countdown/CountdownLayouts.h"

#include "platform/ui/layout/UILayout.h"
#include "windows/countdown/FadingNoticeItem.h"
#include "windows/countdown/PlatformBridgeButton.h"
#include "windows/countdown/ScrollingBannerPanel.h"
#include "windows/countdown/SlideInPanel.h"

void RegisterCountdownLayouts() {
    if (UILayoutRegistry::FindBehaviour("ScrollingBannerPanel")) return;
    ScrollingBannerPanel::RegisterLayout();
    countdown::SlideInPanel::RegisterLayout();
    FadingNoticeItem::RegisterLayout();
    PlatformBridgeButton::RegisterLayout();
}
