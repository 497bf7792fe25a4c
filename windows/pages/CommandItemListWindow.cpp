/*
 * Builds rows from one server text and answers a row's button with the command that text gave it.
 * BuildRows shows either the button or the done mark of a row and stores its command; SendCommand
 * sends the stored command by row number, and ShowFromText looks for the same command to turn the
 * button into a done mark. Commands ties the three together: its index is the row number.
 */
#include "windows/pages/CommandItemListWindow.h"

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "tween/TweenEngine.h"
#include "ui/WindowTable.h"
#include "windows/widgets/ServerText.h"
#include "windows/widgets/Templates.h"

namespace {

// A layout list may be shorter than the row count; a missing entry becomes an empty reference
// instead of an out-of-range read.
template <class T>
T At(const std::vector<T>& list, size_t i) {
    return i < list.size() ? list[i] : T{};
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

std::string_view CommandItemListWindow::Channel() { return NoticeCommand(WindowId); }

void CommandItemListWindow::DescribeMessages(engine::MessageTable& table) {
    CommandItemHost::DescribeMessages(table);
    table.Add("HidePanels", &CommandItemListWindow::HidePanels);
    table.Add("BuildRows", &CommandItemListWindow::BuildRows);
    table.Add("ShowFromText", &CommandItemListWindow::ShowFromText);
    table.Add("SendCommand", &CommandItemListWindow::SendCommand);
}

void CommandItemListWindow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<CommandItemListWindow>("CommandItemListWindow")
        .Field("rowTitles", &CommandItemListWindow::RowTitles)
        .Field("buttons", &CommandItemListWindow::Buttons)
        .Field("doneMarkers", &CommandItemListWindow::DoneMarkers)
        .Field("buttonSprites", &CommandItemListWindow::ButtonSprites)
        .Field("rowParents", &CommandItemListWindow::RowParents)
        .Field("cellPrefab", &CommandItemListWindow::CellPrefab);
}

void CommandItemListWindow::Awake() { HidePanels(); }

void CommandItemListWindow::HidePanels() {
    for (size_t i = 0; i < RowCount; ++i) {
        SetActive(At(Buttons, i), false);
        SetActive(At(DoneMarkers, i), false);
    }
}

void CommandItemListWindow::BuildRows(std::string text) {
    text = command_items::Normalise(std::move(text));
    const auto sections = server_text::Split(server_text::Head(text, '?'), ':');
    // A second build text replaces the first one's rows and commands, so the buttons send what is shown.
    Commands.clear();
    for (const auto& parent : RowParents)
        if (parent) templates::DestroyChildren(parent.get());
    HidePanels();
    for (size_t s = 0; s < sections.size(); ++s) {
        std::string section = sections[s];
        // An empty section ends the build, so the buttons and marks after it stay hidden even if
        // later sections have text.
        if (section.empty()) return;
        if (s >= RowCount) return;  // a fourth row is outside the window
        const auto tokens = command_items::ExtractTokens(section);
        const auto fields = server_text::Split(section, '_');
        // Field 1 is the title, 2 the command and 3 the state: in "a_Daily_cmd7_s" the title is
        // Daily and the command cmd7. A shorter section ends the build before its command is
        // stored.
        if (fields.size() < 4) return;
        if (auto title = At(RowTitles, s)) title->SetText(fields[1]);
        // Stored for finished rows as well, so that Commands[s] stays the command of row s. A
        // section that cannot be used ends the loop, which leaves no gaps.
        Commands.push_back(fields[2]);
        auto button = At(Buttons, s);
        const std::string& state = fields[3];
        // Both codes show the button and differ only in whether it can be pressed and which sprite
        // it wears; any other state counts as done.
        if (state == command_items::CodeOff || state == command_items::CodeOn) {
            const bool open = state == command_items::CodeOn;
            SetActive(At(DoneMarkers, s), false);
            if (button) {
                if (auto collider = button->GetComponent<engine::Collider>()) collider->SetEnabled(open);
                button->SetActive(true);
            }
            if (auto sprite = At(ButtonSprites, s)) sprite->SetSpriteName(std::string(open ? OpenSprite : LockedSprite));
        } else {
            SetActive(button, false);
            SetActive(At(DoneMarkers, s), true);
        }
        auto parent = At(RowParents, s);
        for (size_t j = 0; j < tokens.size(); ++j)
            if (!PlaceRow(CellPrefab, parent.get(), tokens[j], j, CellSpacing, false)) return;
    }
}

void CommandItemListWindow::ShowFromText(std::string text) {
    const std::string head = server_text::Head(text, '?');
    for (size_t i = 0; i < RowCount && i < Commands.size(); ++i) {
        if (head != Commands[i]) continue;
        SetActive(At(Buttons, i), false);
        auto marker = At(DoneMarkers, i);
        if (!marker) continue;
        // The mark starts at ten times its final size, 1580 by 990 against 158 by 99, and shrinks
        // onto the row in 0.4 seconds. The start scale is set before it becomes active so that it
        // does not appear at its old size first.
        marker->transform()->SetLocalScale({1580, 990, 1});
        marker->SetActive(true);
        TweenEngine::ScaleTo(marker, TweenEngine::BuildArgs({std::string(TweenKeys::ScaleKey), engine::Vector3{158, 99, 1},
                                                             std::string(TweenKeys::DurationKey), 0.4f, std::string(TweenKeys::EasingKey),
                                                             static_cast<TweenEase>(21), std::string(TweenKeys::InLocalSpaceKey), true}));
    }
}

void CommandItemListWindow::SendCommand(int32_t row) {
    PlayClick();
    // Until a text is built, or for a row it did not name, there is no command to send and only
    // the click sounds.
    if (row < 0 || static_cast<size_t>(row) >= Commands.size()) return;
    if (auto session = GameGlobals::Session.Get()) session->SendTextCommand(Channel(), "", Commands[static_cast<size_t>(row)]);
}
