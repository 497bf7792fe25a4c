#include "windows/cmdscene/SplitLabelPanel.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"
#include "platform/ui/layout/UILayout.h"
#include "windows/widgets/ServerText.h"

namespace {

void SetText(const std::vector<engine::Ref<UILabel>>& labels, size_t i, std::string text) {
    if (i < labels.size() && labels[i]) labels[i]->SetText(std::move(text));
}

void SetShown(const std::vector<engine::Ref<UILabel>>& labels, size_t i, bool shown) {
    if (i < labels.size() && labels[i]) labels[i]->gameObject()->SetActive(shown);
}

}  // namespace

void SplitLabelPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Show", &SplitLabelPanel::Show);
    table.Add("Dismiss", &SplitLabelPanel::Dismiss);
}

void SplitLabelPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<SplitLabelPanel>("SplitLabelPanel")
        .Field("textLabels", &SplitLabelPanel::TextLabels)
        .Field("keyLabels", &SplitLabelPanel::KeyLabels)
        .Field("valueLabels", &SplitLabelPanel::ValueLabels)
        .Field("extraSwitch", &SplitLabelPanel::ExtraSwitch)
        .Field("extraObject", &SplitLabelPanel::ExtraObject);
}

// Hidden when the panel is made rather than at its first frame: the manager fills the panel at once,
// and a first notice of four or five rows must keep its extra part.
void SplitLabelPanel::Awake() {
    if (ExtraObject) ExtraObject->SetActive(false);
}

void SplitLabelPanel::Show(std::string text) {
    ShownFor = 0;
    // A text shorter than its count announces reads its missing fields as empty.
    const auto fields = server_text::Split(text, '_');
    for (size_t i = 0; i < 3; ++i) SetText(TextLabels, i, server_text::Field(fields, i + 1));
    const int32_t n = server_text::ToInt(server_text::Field(fields, 0));
    if (n < 3 || n > 13 || n % 2 == 0) return;
    const auto rows = static_cast<size_t>((n - 3) / 2);
    const bool extra = rows >= 4;
    if (ExtraObject) ExtraObject->SetActive(extra);
    if (ExtraSwitch) ExtraSwitch->SetEnabled(extra);
    for (size_t j = 0; j < RowCount; ++j) {
        if (j < rows) {
            SetText(KeyLabels, j, std::string(RowPrefixes[j]) + server_text::Field(fields, 4 + 2 * j));
            SetText(ValueLabels, j, server_text::Field(fields, 5 + 2 * j));
        }
        SetShown(KeyLabels, j, j < rows);
        SetShown(ValueLabels, j, j < rows);
    }
}

void SplitLabelPanel::Dismiss() { engine::Object::Destroy(gameObject()); }

// The notice leaves after a while, as an empty notice takes it down: it lies over the task panel.
// The next notice text makes a new one.
void SplitLabelPanel::Update() {
    ShownFor += engine::Time::deltaTime();
    if (ShownFor >= ShownSeconds) engine::Object::Destroy(gameObject());
}
