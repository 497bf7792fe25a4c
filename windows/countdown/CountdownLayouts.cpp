/*
 * Declares the two overlay windows, then registers the four behaviour classes with the layout
 * loader.
 */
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
        {.id = window_ids::ScrollingBanner, .name = "ScrollingBannerPanel", .behaviour = "ScrollingBannerPanel", .load = L::FlagOnly, .parent = P::Minimap, .position = {-187, -162, 0}, .opener = O::Overlay},
        {.id = window_ids::SlideIn, .name = "SlideInPanel", .behaviour = "SlideInPanel", .load = L::FlagOnly, .parent = P::UpperRoot, .opener = O::Overlay},
    });
    // This one name stands for all four classes: once it is known, none of them is registered
    // again. The window declarations come before the test, so they run on every call.
    if (UILayoutRegistry::FindBehaviour("ScrollingBannerPanel")) return;
    ScrollingBannerPanel::RegisterLayout();
    countdown::SlideInPanel::RegisterLayout();
    FadingNoticeItem::RegisterLayout();
    PlatformBridgeButton::RegisterLayout();
}
