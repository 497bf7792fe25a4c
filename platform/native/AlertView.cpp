/*
 * Builds the alert box from interface parts and passes its button presses on to PressAlertButton,
 * which closes the box and calls the delegate. The box is found again by its object name, so no
 * pointer to it is kept between calls.
 */
#include "platform/native/AlertView.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "platform/native/Device.h"
#include "platform/native/ViewParts.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"

namespace native {

void AlertView::DescribeMessages(engine::MessageTable& table) {
    engine::MonoBehaviour::DescribeMessages(table);
    // These names must match the strings given to AddButton in Show, or a press finds no handler.
    table.Add("OnCancel", &AlertView::OnCancel);
    table.Add("OnOther", &AlertView::OnOther);
}

engine::Ref<AlertView> AlertView::Show(const Alert& alert) {
    // Runs before the root is looked up, so an old box goes even when no new one can be built.
    Close();
    auto root = engine::GameObject::FindObjectOfType<UIRoot>();
    if (!root) return {};
    auto object = engine::GameObject::Create(std::string(ObjectName));
    object->transform()->SetParent(root->transform(), false);
    // In front of every window and dialog of the interface.
    object->transform()->SetLocalPosition({0, 0, -900});
    object->AddComponent<UIPanel>()->SetDepth(100);
    // The box takes the presses that miss its buttons: what lies behind waits for the answer.
    auto backdrop = view::Child(*object, "Backdrop", {0, 0, 1});
    // At z 1 it lies behind the frame at 0.8 and the buttons at 0, so those get their presses
    // first.
    backdrop->AddComponent<engine::BoxCollider>()->SetSize({4000, 4000, 0});
    view::AddBox(*object, "Frame", {0, 0, 0.8f}, {380, 190}, {0.09f, 0.10f, 0.14f, 0.97f}, 0);
    view::AddLabel(*view::Child(*object, "Title", {0, 64, 0}), alert.title, 3);
    auto message = view::AddLabel(*view::Child(*object, "Message", {0, 18, 0}), alert.message, 3);
    message->SetLineWidth(340);
    const bool two = !alert.otherButton.empty();
    // A lone button sits in the middle. Two are centred 180 apart and 150 wide, which leaves 30
    // between them.
    view::AddButton(*object, "Cancel", {two ? -90.0f : 0.0f, -55, 0}, {150, 40}, alert.cancelButton, *object, "OnCancel");
    if (two) view::AddButton(*object, "Other", {90, -55, 0}, {150, 40}, alert.otherButton, *object, "OnOther");
    return object->AddComponent<AlertView>();
}

void AlertView::Close() {
    if (auto shown = engine::GameObject::Find(std::string(ObjectName))) engine::Object::Destroy(shown);
}

void AlertView::OnCancel() { PressAlertButton(0); }
void AlertView::OnOther() { PressAlertButton(1); }

}  // namespace native
