/*
 * Gives the ranking list a fixed-thumb scroll bar that can be sent back to its start.
 */
#include "windows/pages/ScrollPresetStub.h"

#include "platform/engine/MessageTable.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/layout/UILayout.h"

void RankingScrollPresetStub::DescribeMessages(engine::MessageTable& table) {
    ScrollThumb::DescribeMessages(table);
    table.Add("ResetScroll", &RankingScrollPresetStub::ResetScroll);
}

void RankingScrollPresetStub::RegisterIfMissing() {
    if (!UILayoutRegistry::FindBehaviour(PresetName)) UILayoutRegistry::AddBehaviour<RankingScrollPresetStub>(std::string(PresetName));
}

// Called by name from RankingListWindow::ShowTab; 0 is the list's start, far from the 0.99 at
// which the next page is requested.
void RankingScrollPresetStub::ResetScroll() {
    if (ScrollBar) ScrollBar->SetValue(0);
}
