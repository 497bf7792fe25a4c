/*
 * Shows one mount as an icon and a label, and passes a click on to the window given in Set with
 * the mount's number.
 */
#include "windows/mount/MountListCell.h"

#include <string>

#include "platform/engine/MessageTable.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "windows/mount/MountWindow.h"

void MountListCell::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnClick", &MountListCell::OnClick);
}

void MountListCell::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<MountListCell>("MountListCell").Field("icon", &MountListCell::Icon).Field("label", &MountListCell::Label);
}

void MountListCell::Set(const engine::Ref<MountWindow>& window, int32_t number, const std::string& name) {
    Window = window;
    Number = number;
    // The sprite name is the bare number, so mount 12 uses sprite "12"; with an empty name its
    // label reads "Mount 12".
    if (Icon) Icon->SetSpriteName(std::to_string(number));
    if (Label) Label->SetText(name.empty() ? std::string(LabelPrefix) + std::to_string(number) : name);
}

void MountListCell::OnClick() {
    // Clicks before Set has supplied a window do nothing.
    if (Window) Window->SelectMount(Number);
}
