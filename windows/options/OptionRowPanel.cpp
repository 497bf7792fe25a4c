/*
 * Fills the rows from a snapshot of the player's goods and records, for each kind shown, its row
 * and its equipment position. Selecting a row sets CurrentKind, which the detail display and the
 * send handlers use to look up those two arrays. Build ends by sending one row button's own
 * message, so the panel can open with a selection. The mode of the last request decides how the
 * next reply is displayed.
 */
#include "windows/options/OptionRowPanel.h"

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "windows/widgets/PopupCommon.h"
#include "core/loading/CachedIcon.h"

// Buttons and other senders reach these handlers by string, so a renamed method must keep its
// string here or the senders must change with it.
void OptionRowPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("SelectKind", &OptionRowPanel::SelectKind);
    table.Add("SendMode0", &OptionRowPanel::SendMode0);
    table.Add("SendMode1", &OptionRowPanel::SendMode1);
    table.Add("SendMode2", &OptionRowPanel::SendMode2);
    table.Add("ToggleHelp", &OptionRowPanel::ToggleHelp);
    table.Add("CloseHelp", &OptionRowPanel::CloseHelp);
    table.Add("ShowReply", &OptionRowPanel::ShowReply);
    table.Add("OnSideReply", &OptionRowPanel::OnSideReply);
    table.Add("OnIconReady", &OptionRowPanel::OnIconReady);
}

void OptionRowPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<OptionRowPanel>("OptionRowPanel")
        .Field("rowButtons", &OptionRowPanel::RowButtons)
        .Field("rowIcons", &OptionRowPanel::RowIcons)
        .Field("rowNames", &OptionRowPanel::RowNames)
        .Field("helpObject", &OptionRowPanel::HelpObject)
        .Field("detailLabels", &OptionRowPanel::DetailLabels)
        .Field("detailIcon", &OptionRowPanel::DetailIcon)
        .Field("selectionMarker", &OptionRowPanel::SelectionMarker);
}

int OptionRowPanel::KindOfPosition(int32_t position) { return options::KindOfPosition(position); }

void OptionRowPanel::AimAtKind(UIButtonMessage& button, int kind) { options::AimAtKind(button, kind); }

// The shader has to be found before Build, which passes it on for each icon. The marker is hidden
// first because the selection made at the end of Build can show it again.
void OptionRowPanel::Start() {
    if (!IconShader) IconShader = engine::Shader::Find("Sprites/Default");
    UpgradeReply = false;
    options::SetShown(SelectionMarker, false);
    Build();
}

void OptionRowPanel::Build() {
    RowCount = 0;
    IconsByPosition.clear();
    ShownEntries.clear();
    if (DetailIcon) {
        DetailIcon->SetMainTexture(nullptr);
        DetailIcon->SetMaterial(nullptr);
    }
    const size_t rows = RowIcons.size();
    for (size_t i = 0; i < rows; ++i) {
        if (i < RowNames.size() && RowNames[i]) {
            // An earlier Build may have hidden this row, so every named row is switched on before
            // the new entries are placed.
            if (auto row = RowNames[i]->transform()->parent()) row->gameObject()->SetActive(true);
            RowNames[i]->SetText("");
        }
        if (RowIcons[i]) {
            RowIcons[i]->SetMainTexture(nullptr);
            RowIcons[i]->SetMaterial(nullptr);
        }
    }
    // Passing false takes every entry instead of positions 0..99 only; the equipment positions
    // tested below, such as -4 and -6, lie outside that range.
    for (const auto& entry : options::BagSnapshot(false)) {
        const int kind = KindOfPosition(entry.Position);
        if (kind < 0) continue;
        // Entries without a kind use up no row: if the first and third entries have kinds and the
        // second has none, they land in rows 0 and 1.
        const size_t r = static_cast<size_t>(RowCount);
        if (r >= rows) break;  // every row is taken
        auto goods = options::FindTemplate(entry.GoodsId);
        std::string name = goods ? goods->Name.Get() : std::string();
        if (entry.Position == -4 || entry.Position == -6) pops::ReplaceAll(name, NameFixFrom, NameFixTo);
        if (r < RowNames.size() && RowNames[r]) RowNames[r]->SetText(name);
        if (r < RowButtons.size() && RowButtons[r]) AimAtKind(*RowButtons[r], kind);
        // Links the kind to its row and position: an entry of kind 5 placed third gives
        // RowOfKind[5] = 2. SelectKind, ShowSelected and SendMode depend on both arrays.
        RowOfKind[static_cast<size_t>(kind)] = RowCount;
        PositionOfKind[static_cast<size_t>(kind)] = entry.Position;
        ++RowCount;
        if (RowIcons[r]) {
            if (goods) {
                bool loaded = false;
                auto material = cached_icon::Material(IconShader, options::IconKey(goods->IconId), IconRequester, &loaded);
                // An icon that is not loaded yet leaves the row without a material; OnIconReady
                // sets it once the key arrives.
                if (loaded) RowIcons[r]->SetMaterial(material);
            }
            RowIcons[r]->gameObject()->SetActive(true);
            IconsByPosition[entry.Position] = RowIcons[r];
        }
        ShownEntries.push_back(entry);
    }
    // An empty name marks an unused row. An entry whose definition was not found also has an empty
    // name, so its row is hidden too.
    for (const auto& label : RowNames)
        if (label && label->text().empty())
            if (auto row = label->transform()->parent()) row->gameObject()->SetActive(false);
    // Acts as if the first button with a function name had been pressed, then stops. A button
    // without a target sends to its own object.
    for (const auto& button : RowButtons) {
        if (!button || button->functionName.empty()) continue;
        engine::GameObject* to = button->target ? button->target.get() : button->gameObject();
        to->SendMessage(button->functionName, button->argument ? engine::MessageArg(*button->argument) : engine::MessageArg());
        break;
    }
}

void OptionRowPanel::SelectKind(int k) {
    if (k < 0 || k >= KindCount) return;
    CurrentKind = k;
    const size_t row = static_cast<size_t>(RowOfKind[static_cast<size_t>(k)]);
    if (SelectionMarker && row < RowNames.size() && RowNames[row]) {
        // The label sits inside its row, so the height comes from the parent; only y varies
        // between rows.
        const auto parent = RowNames[row]->transform()->parent();
        SelectionMarker->SetActive(true);
        SelectionMarker->transform()->SetLocalPosition({0, parent ? parent->localPosition().y : 0.0f, -2});
    }
    ShowSelected();
}

void OptionRowPanel::SetDetail(size_t index, const std::string& text) {
    if (index < DetailLabels.size() && DetailLabels[index]) DetailLabels[index]->SetText(text);
}

// All labels are blanked first, including 1 and 2 from an earlier reply, so nothing from the
// previous item stays visible.
void OptionRowPanel::ShowSelected() {
    for (size_t i = 0; i < DetailLabels.size(); ++i) SetDetail(i, "");
    if (CurrentKind < 0) return;
    const size_t row = static_cast<size_t>(RowOfKind[static_cast<size_t>(CurrentKind)]);
    if (DetailIcon && row < RowIcons.size() && RowIcons[row]) {
        DetailIcon->SetMaterial(RowIcons[row]->material());
        DetailIcon->SetMainTexture(RowIcons[row]->mainTexture());
    }
    const int32_t position = PositionOfKind[static_cast<size_t>(CurrentKind)];
    // Takes a new snapshot instead of ShownEntries, so an add-on level changed since Build is
    // displayed.
    for (const auto& entry : options::BagSnapshot(false)) {
        if (entry.Position != position || entry.AddOnLevel <= 0) continue;
        // Keeps the index inside both add-on arrays: kinds 0 to 10 are shown, while 11 leaves the
        // labels blank.
        if (entry.AddOnKind < 0 || entry.AddOnKind >= static_cast<int32_t>(AddOnNames.size())) continue;
        SetDetail(0, std::string(AddOnNames[static_cast<size_t>(entry.AddOnKind)]));
        SetDetail(3, std::string(AddOnDescriptions[static_cast<size_t>(entry.AddOnKind)]));
        SetDetail(4, std::to_string(entry.AddOnLevel));
    }
}

// Callers must rule out CurrentKind -1 first, as it is used as an array index. UpgradeReply is set
// before sending so that ShowReply knows which request it answers: false for mode 0, true for 1
// and 2.
void OptionRowPanel::SendMode(int32_t mode) {
    UpgradeReply = mode != 0;
    if (auto session = GameGlobals::Session.Get())
        session->SendEquipWindowSlotRequest2(PositionOfKind[static_cast<size_t>(CurrentKind)], mode);
}

void OptionRowPanel::SendMode0() {
    GameGlobals::PlayClickSound();
    if (CurrentKind == -1) {
        pops::PostLocalEvent(0x1308, Value::Text(std::string(NoticeChooseFirst)));
        return;
    }
    SendMode(0);
}

void OptionRowPanel::SendMode1() {
    GameGlobals::PlayClickSound();
    if (CurrentKind == -1) {
        pops::PostLocalEvent(0x1308, Value::Text(std::string(NoticeChooseFirst)));
        return;
    }
    const int32_t position = PositionOfKind[static_cast<size_t>(CurrentKind)];
    for (const auto& entry : options::BagSnapshot(false)) {
        // An add-on level of 0 stops here with a notice and sends nothing; level 1 goes on to the
        // request.
        if (entry.Position == position && entry.AddOnLevel <= 0) {
            pops::PostLocalEvent(0x1308, Value::Text(std::string(NoticeNoAddOn)));
            return;
        }
    }
    SendMode(1);
}

void OptionRowPanel::SendMode2() {
    GameGlobals::PlayClickSound();
    if (CurrentKind == -1) return;
    SendMode(2);
}

// After mode 1 or 2 the details are read again from the goods; after mode 0 the reply's text and
// value go into labels 1 and 2. The flag keeps its value until the next send or Start.
void OptionRowPanel::ShowReply(std::shared_ptr<KeyedTable> table) {
    if (!table) return;
    if (UpgradeReply) {
        ShowSelected();
        return;
    }
    SetDetail(1, table->GetText(PayloadKey::Equip34BAText));
    SetDetail(2, std::to_string(table->GetInt32(PayloadKey::Equip34BAValue)));
}

void OptionRowPanel::OnSideReply(int32_t) {}

// The loop does not stop at a match, because two shown items can share an icon id and both rows
// need the material.
void OptionRowPanel::OnIconReady(std::string key) {
    for (const auto& entry : ShownEntries) {
        auto goods = options::FindTemplate(entry.GoodsId);
        if (!goods || options::IconKey(goods->IconId) != key) continue;
        bool loaded = false;
        auto material = cached_icon::Material(IconShader, key, IconRequester, &loaded);
        auto found = IconsByPosition.find(entry.Position);
        if (loaded && found != IconsByPosition.end() && found->second) found->second->SetMaterial(material);
    }
}

void OptionRowPanel::ToggleHelp() {
    GameGlobals::PlayClickSound();
    HelpShown = !HelpShown;
    options::SetShown(HelpObject, HelpShown);
}

// Clears the flag as well as hiding the object, so the next ToggleHelp opens the help again.
void OptionRowPanel::CloseHelp() {
    HelpShown = false;
    options::SetShown(HelpObject, false);
}
