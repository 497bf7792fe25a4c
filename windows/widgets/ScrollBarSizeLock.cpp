/*
 * Finds the scroll bar on its own object in Awake and, in Start, sets the thumb's size and locks
 * it. An object without a scroll bar is left alone.
 */
#include "windows/widgets/ScrollBarSizeLock.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/layout/UILayout.h"

void ScrollBarSizeLock::DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }

void ScrollBarSizeLock::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<ScrollBarSizeLock>("ScrollBarSizeLock").Field("fixSize", &ScrollBarSizeLock::FixSize);
}

void ScrollBarSizeLock::Awake() { ScrollBar = gameObject()->GetComponent<UIScrollBar>(); }

void ScrollBarSizeLock::Start() {
    if (!ScrollBar) return;
    if (FixSize) ScrollBar->SetBarSize(FixedSize);
    // Locked even with FixSize off, at whatever size the bar has by then.
    ScrollBar->SetBarSizeLocked(true);
}
