/*
 * Fixes the thumb of the scroll bar on the same object once, at start. The base class does the
 * work in FixThumb and asks the derived class for the bar size and thumb scale, so a new variant
 * needs just those values and a registration below.
 */
#include "windows/widgets/ScrollThumbs.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UIWidget.h"
#include "platform/ui/layout/UILayout.h"

void ScrollThumb::DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }

void ScrollThumb::FixThumb() {
    ScrollBar = gameObject()->GetComponent<UIScrollBar>();
    if (!ScrollBar) return;
    ScrollBar->SetBarSize(BarSize());
    ScrollBar->SetBarSizeLocked(true);
    // A bar without a foreground still keeps its fixed size and lock.
    if (ScrollBar->foreground) ScrollBar->foreground->transform()->SetLocalScale(ThumbScale());
}

void ResettableScrollThumb::DescribeMessages(engine::MessageTable& table) {
    ScrollThumb::DescribeMessages(table);
    // Classes derived from this one inherit the message along with the method.
    table.Add("ResetScroll", &ResettableScrollThumb::ResetScroll);
}

void ResettableScrollThumb::ResetScroll() {
    // FixThumb looks the bar up, so a reset that comes before it has nothing to move.
    if (ScrollBar) ScrollBar->SetValue(0);
}

void RegisterScrollThumbLayouts() {
    UILayoutRegistry::AddBehaviour<ListScrollThumb>("ListScrollThumb");
    UILayoutRegistry::AddBehaviour<GridScrollThumb>("GridScrollThumb");
    UILayoutRegistry::AddBehaviour<WideScrollThumb>("WideScrollThumb");
    UILayoutRegistry::AddBehaviour<ResettableScrollThumb>("ResettableScrollThumb");
    UILayoutRegistry::AddBehaviour<GroupListHelper>("GroupListHelper");
    UILayoutRegistry::AddBehaviour<ScrollBarPresetA>("ScrollBarPresetA");
    UILayoutRegistry::AddBehaviour<ScrollBarPresetB>("ScrollBarPresetB");
    UILayoutRegistry::AddBehaviour<ScrollBarPresetC>("ScrollBarPresetC");
}
