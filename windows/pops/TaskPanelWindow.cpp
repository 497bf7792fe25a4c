#include "windows/pops/TaskPanelWindow.h"

#include "platform/engine/MessageTable.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"
#include "ui/MainUiManager.h"
#include "windows/widgets/PopSeams.h"
#include "windows/widgets/PopupCommon.h"

void TaskPanelWindow::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Show", &TaskPanelWindow::Show);
    table.Add("Close", &TaskPanelWindow::Close);
}

void TaskPanelWindow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<TaskPanelWindow>("TaskPanelWindow").Field("words", &TaskPanelWindow::WordsLabel);
}

std::string TaskPanelWindow::Words(const std::string& dialogueText) {
    std::string words = PopSeams::PlainText(dialogueText);
    const std::string marker(MainUiManager::GiftMarker);
    for (size_t at = words.find(marker); at != std::string::npos; at = words.find(marker, at)) words.erase(at, marker.size());
    const size_t first = words.find_first_not_of(" \n");
    if (first == std::string::npos) return {};
    return words.substr(first, words.find_last_not_of(" \n") - first + 1);
}

void TaskPanelWindow::Show() {
    auto& talk = PopSeams::Talk();
    if (PopSeams::PullTalk) PopSeams::PullTalk(talk);
    if (WordsLabel) WordsLabel->SetText(Words(talk.DialogueText));
}

// The window has no close of its own in the frame: local event 0x3101 closes the current window.
void TaskPanelWindow::Close() { pops::PostLocalEvent(0x3101); }
