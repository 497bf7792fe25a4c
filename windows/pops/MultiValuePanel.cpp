/*
 * Shows values of the player record and turns the player's entries into requests. Adding units
 * goes through OpenAllot, which picks a kind and works out its maximum, then ConfirmAllot, which
 * adds to PendingCounts, and finally SendAllot, which sends all nine counts together. Reset, raise
 * and advance are separate requests, each checked against a newly read record first. Arrays taken
 * from the record are in record order while labels and PendingCounts are in kind order, so
 * RecordIndex has to stand between them.
 */
#include "windows/pops/MultiValuePanel.h"

#include <charconv>
#include <optional>
#include <string>

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterPlayer.h"
#include "windows/widgets/PopupCommon.h"

namespace {

// Accepts only text that is a whole int32_t. \"12\" gives 12 and \"-3\" gives -3, while an empty
// text, \"12a\", a leading space or an overflowing number gives nullopt. Callers must therefore
// handle negative values themselves.
std::optional<int32_t> Number(const engine::Ref<UILabel>& label) {
    if (!label) return std::nullopt;
    const std::string& text = label->text();
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void Show(const engine::Ref<UILabel>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

void MultiValuePanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Refresh", &MultiValuePanel::Refresh);
    table.Add("OpenAllot", &MultiValuePanel::OpenAllot);
    table.Add("OnAddClick", &MultiValuePanel::OnAddClick);
    table.Add("ConfirmAllot", &MultiValuePanel::ConfirmAllot);
    table.Add("CloseAllot", &MultiValuePanel::CloseAllot);
    table.Add("SendAllot", &MultiValuePanel::SendAllot);
    table.Add("ShowReset", &MultiValuePanel::ShowReset);
    table.Add("HideReset", &MultiValuePanel::HideReset);
    table.Add("ConfirmReset", &MultiValuePanel::ConfirmReset);
    table.Add("ShowRaise", &MultiValuePanel::ShowRaise);
    table.Add("HideRaise", &MultiValuePanel::HideRaise);
    table.Add("ConfirmRaise", &MultiValuePanel::ConfirmRaise);
    table.Add("Advance", &MultiValuePanel::Advance);
}

void MultiValuePanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<MultiValuePanel>("MultiValuePanel")
        .Field("valueLabels", &MultiValuePanel::ValueLabels)
        .Field("costLabels", &MultiValuePanel::CostLabels)
        .Field("poolLabel", &MultiValuePanel::PoolLabel)
        .Field("valueALabel", &MultiValuePanel::ValueALabel)
        .Field("advanceLevelLabel", &MultiValuePanel::AdvanceLevelLabel)
        .Field("valueCLabel", &MultiValuePanel::ValueCLabel)
        .Field("valueBLabel", &MultiValuePanel::ValueBLabel)
        .Field("gradeLabels", &MultiValuePanel::GradeLabels)
        .Field("allotPanel", &MultiValuePanel::AllotPanel)
        .Field("allotAmountLabel", &MultiValuePanel::AllotAmountLabel)
        .Field("allotMaxLabel", &MultiValuePanel::AllotMaxLabel)
        .Field("resetPanel", &MultiValuePanel::ResetPanel)
        .Field("raisePanel", &MultiValuePanel::RaisePanel)
        .Field("raiseAmountLabel", &MultiValuePanel::RaiseAmountLabel);
}

// Each call takes a new snapshot, so checks made on a button press use the record as it is then.
// Without a player every value is zero.
MultiValuePanel::Values MultiValuePanel::Read() const {
    auto player = pops::Player();
    if (!player) return {};
    if (ReadValues) return ReadValues(*player);
    return ValuesOf(*player);
}

MultiValuePanel::Values MultiValuePanel::ValuesOf(const InterPlayer& player) {
    Values v;
    v.Level = player.Level.Get();
    v.CurrencyB = player.CurrencyB.Get();
    const auto block = InterPlayer::AllotmentFields(player);
    // The block is read purely by position: the pool, nine values, nine unit costs, four grades,
    // the advance level and three panel values, 27 fields in all. Any change to the order in
    // AllotmentFields must be matched here, or values silently land in the wrong members.
    auto next = block.begin();
    v.AllotPool = (*next++)->Get();
    for (int32_t& value : v.KindValues) value = (*next++)->Get();
    for (int32_t& unit : v.KindUnits) unit = (*next++)->Get();
    for (int32_t& grade : v.GradeValues) grade = (*next++)->Get();
    v.AdvanceLevel = (*next++)->Get();
    for (int32_t* shown : {&v.PanelValueA, &v.PanelValueB, &v.PanelValueC}) *shown = (*next++)->Get();
    return v;
}

void MultiValuePanel::Refresh() {
    const Values v = Read();
    Show(ValueALabel, std::to_string(v.PanelValueA) + std::string(ValueASuffix));
    Show(PoolLabel, std::to_string(v.AllotPool));
    Show(AdvanceLevelLabel, std::to_string(v.AdvanceLevel));
    Show(ValueCLabel, std::string(ValueCPrefix) + std::to_string(v.PanelValueC));
    Show(ValueBLabel, std::to_string(v.PanelValueB));
    // The loops stop at the shorter of labels and values, so a layout may wire fewer labels than
    // there are values.
    for (size_t i = 0; i < GradeLabels.size() && i < v.GradeValues.size(); ++i) Show(GradeLabels[i], std::to_string(v.GradeValues[i]));
    for (size_t k = 0; k < ValueLabels.size() && k < 9; ++k)
        Show(ValueLabels[k], std::to_string(v.KindValues[RecordIndex(static_cast<int32_t>(k))]));
    RefreshCosts();
}

void MultiValuePanel::RefreshCosts() {
    const Values v = Read();
    for (size_t k = 0; k < CostLabels.size() && k < 9; ++k) {
        const int32_t unit = v.KindUnits[RecordIndex(static_cast<int32_t>(k))];
        // PendingCounts is indexed by kind but the unit cost by record position. Three pending
        // units at a cost of 20 show \"60/20\". The product is widened first so that it cannot
        // overflow int32_t.
        const int64_t cost = static_cast<int64_t>(PendingCounts[k]) * unit;
        Show(CostLabels[k], std::to_string(cost) + std::string(CostSeparator) + std::to_string(unit));
    }
}

void MultiValuePanel::AddUnit(int32_t kind) {
    // A kind outside 0 to 8, such as the -1 of no selection, adds nothing, but the costs are still
    // redrawn.
    if (kind >= 0 && kind <= 8) ++PendingCounts[static_cast<size_t>(kind)];
    RefreshCosts();
}

void MultiValuePanel::OpenAllot(int32_t kind) {
    SelectedKind = kind;
    if (AllotPanel) AllotPanel->SetActive(true);
    // The maximum stays 0 for a kind outside the range. Otherwise division rounds down: a pool of
    // 50 at a unit cost of 20 allows 2.
    int32_t most = 0;
    if (kind >= 0 && kind <= 8) {
        const Values v = Read();
        const int32_t unit = v.KindUnits[RecordIndex(kind)];
        // A kind without a unit cost cannot be bought.
        most = unit > 0 ? v.AllotPool / unit : 0;
    }
    Show(AllotMaxLabel, std::to_string(most));
}

void MultiValuePanel::OnAddClick(engine::Ref<engine::GameObject> button) {
    if (!button) return;
    const std::string& name = button->name();
    // from_chars leaves the value alone when the name does not begin with a number, so such a
    // button opens the panel with kind -1 and a maximum of 0.
    int32_t kind = -1;
    std::from_chars(name.data(), name.data() + name.size(), kind);
    OpenAllot(kind);
}

void MultiValuePanel::ConfirmAllot() {
    const auto n = Number(AllotAmountLabel);
    // The limit is read back from the label that OpenAllot filled, so that label has to hold a
    // plain number.
    const auto m = Number(AllotMaxLabel);
    if (!n || !m) return;
    // An entry of 3 against a maximum of 2 shows the notice and leaves the panel open for another
    // try; an entry equal to the maximum is accepted.
    if (*m < *n) {
        GameGlobals::ShowNotice(PoolNotice);
        return;
    }
    for (int32_t i = 0; i < *n; ++i) AddUnit(SelectedKind);
    if (*n <= 0) RefreshCosts();
    // Closing comes after the loop because it clears SelectedKind, which AddUnit needs.
    CloseAllot();
}

// Also serves as the reset for the next opening: both labels return to \"1\" and no kind is
// selected.
void MultiValuePanel::CloseAllot() {
    if (AllotPanel) AllotPanel->SetActive(false);
    Show(AllotMaxLabel, std::string(EntryText));
    Show(AllotAmountLabel, std::string(EntryText));
    SelectedKind = -1;
}

void MultiValuePanel::SendAllot() {
    auto session = pops::Session();
    if (!session) return;
    const auto& c = PendingCounts;
    // The request carries the counts in the record's order.
    session->SendTenValueRequest(101, c[0], c[1], c[2], c[3], c[4], c[6], c[5], c[7], c[8]);
}

void MultiValuePanel::ShowReset() {
    if (ResetPanel) ResetPanel->SetActive(true);
}

void MultiValuePanel::HideReset() {
    if (ResetPanel) ResetPanel->SetActive(false);
}

void MultiValuePanel::ConfirmReset() {
    // A balance of 999 passes and 998 shows the notice. The question is closed in either case.
    if (Read().CurrencyB < ResetPrice) {
        GameGlobals::ShowNotice(CurrencyNotice);
    } else if (auto session = pops::Session()) {
        session->SendTenValueRequest(100, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    }
    HideReset();
}

void MultiValuePanel::ShowRaise() {
    if (RaisePanel) RaisePanel->SetActive(true);
    Show(RaiseAmountLabel, std::string(EntryText));
}

void MultiValuePanel::HideRaise() {
    if (RaisePanel) RaisePanel->SetActive(false);
    Show(RaiseAmountLabel, std::string(EntryText));
}

void MultiValuePanel::ConfirmRaise() {
    const auto a = Number(RaiseAmountLabel);
    if (!a) return;
    const Values v = Read();
    // The product is computed in 64 bits: an entry of 3 needs 2997, but one of 3000000 needs
    // 2997000000, which int32_t cannot hold.
    if (static_cast<int64_t>(v.CurrencyB) < static_cast<int64_t>(*a) * ResetPrice) {
        GameGlobals::ShowNotice(CurrencyNotice);
        return;
    }
    if (auto session = pops::Session()) session->SendPairValueRequest(201, v.GradeValues[1] + 1);
    HideRaise();
}

void MultiValuePanel::Advance() {
    const Values v = Read();
    // A level equal to the required one is enough. The request uses the same number as the raise,
    // with 0 as its second value.
    if (v.Level < v.AdvanceLevel) {
        GameGlobals::ShowNotice(LevelNotice);
        return;
    }
    if (auto session = pops::Session()) session->SendPairValueRequest(201, 0);
}
