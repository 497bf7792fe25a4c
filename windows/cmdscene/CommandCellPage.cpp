#include "windows/cmdscene/CommandCellPage.h"

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "ui/MainUiManager.h"
#include "ui/WindowFrame.h"
#include "ui/WindowTable.h"
#include "windows/widgets/CornerMapShared.h"
#include "windows/widgets/ServerText.h"
#include "windows/widgets/SpinnerIconCell.h"
#include "windows/widgets/Templates.h"

std::string_view CommandCellPage::CellPageChannel() { return NoticeCommand(WindowId); }

void CommandCellPage::DescribeMessages(engine::MessageTable& table) {
    SpinnerCellHost::DescribeMessages(table);
    table.Add("BuildRows", &CommandCellPage::BuildRows);
    table.Add("SetSeconds", &CommandCellPage::SetSeconds);
    table.Add("SendCommand", &CommandCellPage::SendCommand);
}

void CommandCellPage::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<CommandCellPage>("CommandCellPage")
        .Field("cellPrefab", &CommandCellPage::CellPrefab)
        .Field("minutesLabel", &CommandCellPage::MinutesLabel)
        .Field("secondsLabel", &CommandCellPage::SecondsLabel)
        .Field("textLabelA", &CommandCellPage::TextLabelA)
        .Field("textLabelB", &CommandCellPage::TextLabelB);
}

void CommandCellPage::Awake() {
    if (!Manager && GameGlobals::UiRoot) Manager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
}

void CommandCellPage::Start() {
    // The page stands alone in the middle of the screen, smaller than the screen: the display behind it
    // would show cut around it and take the presses beside it.
    if (Manager && Manager->Frame) Manager->Frame->CoverScreen();
}

void CommandCellPage::BuildRows(std::string text) {
    const std::string head = server_text::Head(text, '?');
    if (head.empty()) return;
    const auto f = server_text::Split(head, '_');
    // The labels are set from the back of the text, so a short text sets none of them and builds nothing.
    if (f.size() < 5) return;
    if (TextLabelA) TextLabelA->SetText(f[4]);
    if (TextLabelB) TextLabelB->SetText(f[3]);
    // A second text replaces the cell of the first instead of stacking another on it.
    if (cell_) engine::Object::DestroyImmediate(cell_);
    cell_ = templates::Place(CellPrefab, transform(), {-150, -40, -1});
    if (!cell_) return;
    cell_->SetName(f[0]);
    auto cell = cell_->GetComponent<SpinnerIconCell>();
    if (!cell) return;
    cell->ClickTarget = engine::Ref<engine::GameObject>(gameObject());
    if (cell->Label) cell->Label->SetText(f[1]);
    // The cell stands for its goods before the server has described them: a tap then asks for the
    // tip, which shows once the description comes.
    cell->ItemId = server_text::ToInt(f[0]);
    FillCell(cell, cell->ItemId);
}

void CommandCellPage::SendCommand() {
    GameGlobals::PlayClickSound();
    if (auto session = GameGlobals::Session.Get()) session->SendTextCommand(CellPageChannel(), "", CellPageCommand);
}

int32_t CommandCellPage::CornerCountdown() const {
    if (!Manager) return Seconds;
    if (Manager->MinimapObject)
        if (auto map = Manager->MinimapObject->GetComponent<CornerMapShared>()) return map->CountdownB;
    return Manager->CornerRetry.value;
}

void CommandCellPage::Update() { Tick(); }

void CommandCellPage::Tick() {
    Seconds = CornerCountdown();
    if (Seconds > 0) {
        const int32_t m = Seconds / 60;
        const int32_t s = Seconds - 60 * m;
        const auto padded = [](int32_t v) { return v > 9 ? std::to_string(v) : std::string(CellPagePad) + std::to_string(v); };
        if (MinutesLabel) MinutesLabel->SetText(Seconds < 60 ? std::string(CellPageZeroMinutes) : padded(m));
        if (SecondsLabel) SecondsLabel->SetText(padded(s));
        return;
    }
    if (Manager) Manager->OnMessage(CloseKind);
}
