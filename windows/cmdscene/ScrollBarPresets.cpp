/*
 * Registers the four presets under their class names and gives ScrollBarPresetG the start step and
 * message its base lacks.
 */
#include "windows/cmdscene/ScrollBarPresets.h"

#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UIWidget.h"
#include "platform/ui/layout/UILayout.h"

void ScrollBarPresetG::DescribeMessages(engine::MessageTable& table) {
    ScrollThumb::DescribeMessages(table);
    table.Add("NoAction", &ScrollBarPresetG::NoAction);
}

// Fixes the thumb, then sizes the background where the bar has one. The numbers belong together:
// 82 times the BarSize of 0.244 is about 20, the thumb's height.
void ScrollBarPresetG::Start() {
    FixThumb();
    if (ScrollBar && ScrollBar->background) ScrollBar->background->transform()->SetLocalScale({5, 82, 1});
}

void RegisterScrollBarPresets() {
    UILayoutRegistry::AddBehaviour<ScrollBarPresetD>("ScrollBarPresetD");
    UILayoutRegistry::AddBehaviour<ScrollBarPresetE>("ScrollBarPresetE");
    UILayoutRegistry::AddBehaviour<ScrollBarPresetF>("ScrollBarPresetF");
    UILayoutRegistry::AddBehaviour<ScrollBarPresetG>("ScrollBarPresetG");
}
