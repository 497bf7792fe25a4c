/*
 * Shows the current talk as plain words in a frame sized to them. Show reads the shared talk,
 * passes its text through Words and ends with Fit, which measures the label and so has to run
 * after the text is set. The close button's part is a local event, not a direct call on a window
 * manager.
 */
#include "windows/pops/TaskPanelWindow.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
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
    UILayoutRegistry::AddBehaviour<TaskPanelWindow>("TaskPanelWindow")
        .Field("words", &TaskPanelWindow::WordsLabel)
        .Field("body", &TaskPanelWindow::Body)
        .Field("title", &TaskPanelWindow::TitleObject)
        .Field("close", &TaskPanelWindow::CloseObject);
}

std::string TaskPanelWindow::Words(const std::string& dialogueText) {
    std::string words = PopSeams::PlainText(dialogueText);
    const std::string marker(MainUiManager::GiftMarker);
    // The search resumes at the place of the erased marker, because the text after it has moved
    // there; a second marker directly behind the first is found too.
    for (size_t at = words.find(marker); at != std::string::npos; at = words.find(marker, at)) words.erase(at, marker.size());
    const size_t first = words.find_first_not_of(" \n");
    // Text of nothing but spaces and line breaks gives an empty string.
    if (first == std::string::npos) return {};
    return words.substr(first, words.find_last_not_of(" \n") - first + 1);
}

void TaskPanelWindow::Show() {
    auto& talk = PopSeams::Talk();
    if (PopSeams::PullTalk) PopSeams::PullTalk(talk);
    if (WordsLabel) WordsLabel->SetText(Words(talk.DialogueText));
    Fit();
}

// The frame is laid out around its centre, so heights run from top down to -top. With words 100
// high, the height is 56 + 100 + 24 + 44 + 18 = 242 and top is 121: the words start at 65 and the
// close button's centre is at -81.
void TaskPanelWindow::Fit() {
    if (!Body || !WordsLabel) return;
    constexpr float Width = 600, TitleBand = 56, Gap = 24, CloseHeight = 44, Bottom = 18, Least = 150;
    const float words = std::max(WordsLabel->printedSize().y, 18.0f);
    const float height = std::max(TitleBand + words + Gap + CloseHeight + Bottom, Least);
    const float top = height / 2;
    Body->transform()->SetLocalScale({Width, height, 1});
    if (TitleObject) {
        const auto at = TitleObject->transform()->localPosition();
        TitleObject->transform()->SetLocalPosition({at.x, top - 14, at.z});
    }
    const auto at = WordsLabel->transform()->localPosition();
    WordsLabel->transform()->SetLocalPosition({at.x, top - TitleBand, at.z});
    if (CloseObject) {
        const auto was = CloseObject->transform()->localPosition();
        CloseObject->transform()->SetLocalPosition({was.x, top - TitleBand - words - Gap - CloseHeight / 2, was.z});
    }
}

// The window has no close of its own in the frame: local event 0x3101 closes the current window.
void TaskPanelWindow::Close() { pops::PostLocalEvent(0x3101); }
