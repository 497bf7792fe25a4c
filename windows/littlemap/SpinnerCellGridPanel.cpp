/*
 * Fills the groups of cells from one server text and sends a group's claim command when its button
 * is pressed. BuildGrid reads the text, sets each group's button and done mark, and stores the
 * group's command argument in CommandArgs; SendGroup later sends that stored argument. MarkStep
 * turns a single group to done without rebuilding the cells. The group's index ties the layout's
 * parallel lists together, so they must keep the same order.
 */
#include "windows/littlemap/SpinnerCellGridPanel.h"

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "ui/WindowTable.h"
#include "windows/littlemap/ClaimLooks.h"
#include "windows/widgets/ServerText.h"
#include "windows/widgets/SpinnerIconCell.h"
#include "windows/widgets/Templates.h"

namespace {

// The layout's lists may differ in length. A missing entry comes back as an empty value, which the
// callers test before use.
template <class T>
T At(const std::vector<T>& list, size_t i) {
    return i < list.size() ? list[i] : T{};
}

}  // namespace

std::string_view SpinnerCellGridPanel::CommandText() { return NoticeCommand(WindowId); }

void SpinnerCellGridPanel::DescribeMessages(engine::MessageTable& table) {
    SpinnerCellHost::DescribeMessages(table);
    table.Add("BuildGrid", &SpinnerCellGridPanel::BuildGrid);
    table.Add("MarkStep", &SpinnerCellGridPanel::MarkStep);
    table.Add("SendGroup", &SpinnerCellGridPanel::SendGroup);
}

void SpinnerCellGridPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<SpinnerCellGridPanel>("SpinnerCellGridPanel")
        .Field("commandArgs", &SpinnerCellGridPanel::CommandArgs)
        .Field("cellPrefab", &SpinnerCellGridPanel::CellPrefab)
        .Field("cellParents", &SpinnerCellGridPanel::GroupCellParents)
        .Field("buttons", &SpinnerCellGridPanel::GroupButtons)
        .Field("buttonSprites", &SpinnerCellGridPanel::GroupButtonSprites)
        .Field("doneMarks", &SpinnerCellGridPanel::GroupDoneMarks)
        .Field("statusShown", &SpinnerCellGridPanel::StatusShown);
}

// Also undoes the done state, so a later text can open a group again. A button that is not
// claimable stays visible, but its collider is off.
void SpinnerCellGridPanel::SetButton(size_t group, bool claimable) {
    if (auto sprite = At(GroupButtonSprites, group))
        sprite->SetSpriteName(std::string(claimable ? claim_looks::Claimable : claim_looks::NotClaimable));
    if (auto mark = At(GroupDoneMarks, group)) mark->SetActive(false);
    if (auto button = At(GroupButtons, group)) {
        if (auto collider = button->GetComponent<engine::Collider>()) collider->SetEnabled(claimable);
        button->SetActive(true);
    }
}

// Groups are separated by ';', and in each the cells stand before '#' and the status after it. For
// example, "a_5_x2:b_6_x9#0_7_8" places cell "a" at x 0 with label "x2" and number 5, and cell "b"
// at x 120; its state is "0" and its command argument becomes "7_8".
void SpinnerCellGridPanel::BuildGrid(std::string text) {
    const auto groups = server_text::Split(server_text::Head(text, '?'), ';');
    // The size of CommandArgs sets how many groups are handled, so the layout must give it one
    // entry for each group. Further groups in the text are ignored.
    for (size_t k = 0; k < CommandArgs.size(); ++k) {
        // A second grid text replaces the cells of the first.
        auto parent = At(GroupCellParents, k);
        if (parent) templates::DestroyChildren(parent.get());
        if (auto mark = At(GroupDoneMarks, k)) mark->transform()->SetLocalScale(claim_looks::MarkScale);
        // A group missing from the text has lost its old cells by now, but keeps its button state
        // and command argument.
        if (k >= groups.size()) continue;
        const std::string& group = groups[k];
        const size_t hash = group.find('#');
        const std::string items = group.substr(0, hash);
        const std::string status = hash == std::string::npos ? std::string() : group.substr(hash + 1);
        if (StatusShown) {
            // A state that matches none of the three texts leaves the button and the mark as they
            // were.
            const std::string state = server_text::Field(status, '_', 0);
            if (state == StatusTexts[0]) {
                SetButton(k, true);
            } else if (state == StatusTexts[1]) {
                SetButton(k, false);
            } else if (state == StatusTexts[2]) {
                if (auto button = At(GroupButtons, k)) button->SetActive(false);
                if (auto mark = At(GroupDoneMarks, k)) mark->SetActive(true);
            }
            // Only the first underscore ends the state, so the argument may contain more of them.
            // With no underscore the earlier argument stays.
            const size_t underscore = status.find('_');
            if (underscore != std::string::npos) CommandArgs[k] = status.substr(underscore + 1);
        } else {
            SetButton(k, false);
        }
        // Tested only after the status, so a group without a cell parent still gets its button and
        // argument.
        if (!parent) continue;
        const auto entries = server_text::Split(items, ':');
        for (size_t j = 0; j < entries.size(); ++j) {
            // An empty entry places no cell but still uses up its index, which leaves a gap of 120
            // in the row.
            if (entries[j].empty()) continue;
            const auto fields = server_text::Split(entries[j], '_');
            auto cellObject = templates::Place(CellPrefab, parent.get(), {120.0f * static_cast<float>(j), 0, -1});
            if (!cellObject) return;
            auto cell = cellObject->GetComponent<SpinnerIconCell>();
            if (!cell) continue;
            cell->ClickTarget = engine::Ref<engine::GameObject>(gameObject());
            cellObject->SetName(server_text::Field(fields, 0));
            if (cell->Label) cell->Label->SetText(server_text::Field(fields, 2));
            FillCell(cell, server_text::ToInt(server_text::Field(fields, 1)));
        }
    }
}

void SpinnerCellGridPanel::MarkStep(std::string text) {
    const int32_t n = server_text::ToInt(server_text::Head(text, '?'));
    if (n < 0) return;
    const auto group = static_cast<size_t>(n);
    // Gives up only when both lists lack the group; having either a button or a mark is enough to
    // go on.
    if (group >= GroupButtons.size() && group >= GroupDoneMarks.size()) return;
    if (auto button = At(GroupButtons, group)) button->SetActive(false);
    claim_looks::Stamp(At(GroupDoneMarks, group));
}

void SpinnerCellGridPanel::SendGroup(int32_t group) {
    GameGlobals::PlayClickSound();
    // The number comes from the layout, so it is checked against the list before it is used as an
    // index. The click sound has played by then, even if nothing is sent.
    if (group < 0 || static_cast<size_t>(group) >= CommandArgs.size()) return;
    if (auto session = GameGlobals::Session.Get()) session->SendTextCommand(CommandText(), "", CommandArgs[static_cast<size_t>(group)]);
}
