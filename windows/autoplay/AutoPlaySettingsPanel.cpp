/*
 * Carries the automatic play settings between the page's controls and the AutoPlayPanel, which it
 * finds by object name. Fill and SyncChecks bring the values to the page; Save gathers the check
 * marks and texts and hands them to the panel for storing. Until then an edited rule lives only in
 * whether its mark is active, because ToggleCheck touches nothing else. The numbers depend on one
 * pair order, shared by the labels here, the panel's values and the preference keys.
 */
#include "windows/autoplay/AutoPlaySettingsPanel.h"

#include <string>

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"
#include "windows/autoplay/AutoPlayPanel.h"
#include "windows/autoplay/AutoPlayTexts.h"

namespace {

// A field's label and the text field around it show the same text.
void ShowText(UILabel* label, const std::string& text) {
    if (!label) return;
    // The label may stand without a text field, so it is set by itself as well, and last.
    if (auto input = label->GetComponentInParent<UIInput>()) input->SetText(text);
    label->SetText(text);
}

}  // namespace

void AutoPlaySettingsPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Fill", &AutoPlaySettingsPanel::Fill);
    table.Add("SyncChecks", &AutoPlaySettingsPanel::SyncChecks);
    table.Add("Save", &AutoPlaySettingsPanel::Save);
    table.Add("CancelAndClose", &AutoPlaySettingsPanel::CancelAndClose);
    table.Add("Close", &AutoPlaySettingsPanel::Close);
    table.Add("ToggleCheck", &AutoPlaySettingsPanel::ToggleCheck);
    table.Add("PostOwnObject", &AutoPlaySettingsPanel::PostOwnObject);
    table.Add("PlayClick", &AutoPlaySettingsPanel::PlayClick);
}

void AutoPlaySettingsPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<AutoPlaySettingsPanel>("AutoPlaySettingsPanel")
        .Field("hpHighText", &AutoPlaySettingsPanel::HpHighText)
        .Field("mpHighText", &AutoPlaySettingsPanel::MpHighText)
        .Field("hpHighPauseText", &AutoPlaySettingsPanel::HpHighPauseText)
        .Field("mpHighPauseText", &AutoPlaySettingsPanel::MpHighPauseText)
        .Field("hpLowText", &AutoPlaySettingsPanel::HpLowText)
        .Field("mpLowText", &AutoPlaySettingsPanel::MpLowText)
        .Field("hpLowPauseText", &AutoPlaySettingsPanel::HpLowPauseText)
        .Field("mpLowPauseText", &AutoPlaySettingsPanel::MpLowPauseText)
        .Field("sparePercentText", &AutoPlaySettingsPanel::SparePercentText)
        .Field("spareValueAText", &AutoPlaySettingsPanel::SpareValueAText)
        .Field("emergencyText", &AutoPlaySettingsPanel::EmergencyText)
        .Field("spareValueBText", &AutoPlaySettingsPanel::SpareValueBText)
        .Field("checkMarks", &AutoPlaySettingsPanel::CheckMarks);
}

void AutoPlaySettingsPanel::Start() {
    Fill();
    // Runs after Fill so that the panel's rules have the last word on the marks; without a panel,
    // the marks Fill read from the preferences stay.
    SyncChecks();
}

AutoPlayPanel* AutoPlaySettingsPanel::Panel() {
    // The search is repeated on each call until it succeeds, and the result is then kept. Callers
    // must expect null, since the object or its component may not be there.
    if (!AutoPanel) {
        if (auto holder = engine::GameObject::Find(PanelObjectName)) AutoPanel = holder->GetComponent<AutoPlayPanel>();
    }
    return AutoPanel.get();
}

std::vector<UILabel*> AutoPlaySettingsPanel::PairLabels() const {
    // Unset labels stay in the list as null, which keeps each later label at its index.
    return {HpHighText.get(),   HpHighPauseText.get(),  MpHighText.get(),    MpHighPauseText.get(),
            HpLowText.get(),    HpLowPauseText.get(),   MpLowText.get(),     MpLowPauseText.get(),
            SparePercentText.get(), SpareValueAText.get(), EmergencyText.get(), SpareValueBText.get()};
}

void AutoPlaySettingsPanel::Fill() {
    if (auto* panel = Panel()) {
        const std::vector<int32_t*> values = panel->PairValues();
        const std::vector<UILabel*> labels = PairLabels();
        // Both lists are matched by index, so label 1 (HpHighPauseText) shows value 1
        // (HpHighPause).
        for (size_t i = 0; i < labels.size() && i < values.size(); ++i) ShowText(labels[i], std::to_string(*values[i]));
    }
    // The marks come straight from the preferences, so they are filled even when no panel was
    // found.
    for (size_t i = 0; i < CheckMarks.size(); ++i) {
        const std::string key = std::string(autoplay_texts::RuleKeyPrefix) + std::to_string(i);
        if (CheckMarks[i]) CheckMarks[i]->SetActive(engine::PlayerPrefs::GetInt(key) != 0);
    }
}

void AutoPlaySettingsPanel::SyncChecks() {
    auto* panel = Panel();
    if (!panel) return;
    for (size_t i = 0; i < panel->Rules.size() && i < CheckMarks.size(); ++i)
        if (CheckMarks[i]) CheckMarks[i]->SetActive(panel->Rules[i] != 0);
}

void AutoPlaySettingsPanel::Save() {
    auto* panel = Panel();
    if (!panel) return;
    // Gives each rule a place before the marks are copied. A rule without a check mark entry keeps
    // its value: with ten entries, rules 10 to 12 are left as they were.
    panel->Rules.resize(AutoPlayPanel::RuleCount, 0);
    for (size_t i = 0; i < CheckMarks.size() && i < panel->Rules.size(); ++i)
        panel->Rules[i] = CheckMarks[i] && CheckMarks[i]->activeSelf() ? 1 : 0;
    std::vector<std::string> texts;
    // An unset label still adds an empty text; leaving it out would shift the later texts to the
    // wrong keys.
    for (UILabel* label : PairLabels()) texts.push_back(label ? label->text() : std::string());
    // Must come after the rules are copied, because SaveSettings stores them from the panel and
    // then reloads.
    panel->SaveSettings(texts);
}

void AutoPlaySettingsPanel::CancelAndClose() {
    // The page's edits are not passed on: the panel reloads its stored values and sends the
    // closing message.
    if (auto* panel = Panel()) panel->ApplyAndClose();
}

void AutoPlaySettingsPanel::Close() {
    // The reload has to come before SyncChecks, which then puts unsaved marks back to the stored
    // rules. Unlike CancelAndClose, this sends no message.
    if (auto* panel = Panel()) panel->LoadSettings();
    SyncChecks();
}

void AutoPlaySettingsPanel::ToggleCheck(engine::GameObject* clicked) {
    if (!clicked) return;
    auto mark = clicked->transform()->Find(CheckMarkName);
    // Flips the mark's own active flag, the same one Save reads, so a hidden parent does not
    // affect the result.
    if (mark) mark->gameObject()->SetActive(!mark->gameObject()->activeSelf());
}

void AutoPlaySettingsPanel::PostOwnObject() {
    // The message carries a shared reference to this page's own game object.
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(0x3000, EnvelopeData(std::make_shared<engine::Ref<engine::GameObject>>(gameObject()))));
}

void AutoPlaySettingsPanel::PlayClick() { GameGlobals::PlayClickSound(); }
