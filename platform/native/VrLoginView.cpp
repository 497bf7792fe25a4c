/*
 * Assembles the login form in code and connects its input to VrPlatform. Clicks arrive as messages
 * by name through the table filled in DescribeMessages, while key submits come through callbacks
 * set in Create. Both ways of logging in end in OnLoginClicked, which passes the two texts to
 * SubmitLogin. The answer comes back later through ShowStatus, or the SDK destroys the view.
 */
#include "platform/native/VrLoginView.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "platform/native/ViewParts.h"
#include "platform/native/VrPlatform.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UIKeyBinding.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"

namespace native {

namespace {

using view::AddBox;
using view::AddLabel;
using view::Child;

const engine::Color kFieldColour{0.16f, 0.18f, 0.24f, 1};
constexpr int kViewDepth = 20;

// The collider and the input sit on the field object, and the box and text on children, because
// those two scale their own objects.
engine::Ref<UIInput> AddField(engine::GameObject& view, const std::string& name, float y, const std::string& hint,
                              bool password) {
    auto field = Child(view, name, {0, y, 0});
    field->AddComponent<engine::BoxCollider>()->SetSize({260, 36, 0});
    AddBox(*field, "Box", {0, 0, 0.5f}, {260, 36}, kFieldColour, 1);
    auto text = Child(*field, "Text", {0, 0, 0});
    auto label = AddLabel(*text, "", 2);
    // Masking belongs to the label; OnLoginClicked reads the text from the input.
    label->SetPassword(password);
    auto input = field->AddComponent<UIInput>();
    input->label = label;
    input->defaultText = hint;
    input->maxChars = 64;
    return input;
}

}  // namespace

void VrLoginView::DescribeMessages(engine::MessageTable& table) {
    engine::MonoBehaviour::DescribeMessages(table);
    // These names must equal the function names given to the backdrop and the login button in
    // Create, or the clicks find no handler.
    table.Add("OnLoginClicked", &VrLoginView::OnLoginClicked);
    table.Add("OnBackdropClicked", &VrLoginView::OnBackdropClicked);
}

engine::Ref<VrLoginView> VrLoginView::Create() {
    auto object = engine::GameObject::Create(std::string(ObjectName));
    // Without a UIRoot in the scene the view simply stays unparented.
    if (auto root = engine::GameObject::FindObjectOfType<UIRoot>()) object->transform()->SetParent(root->transform(), false);
    // In front of the start-up dialogs (a message window loaded after it included), under their notices
    // and status box.
    object->AddComponent<UIPanel>()->SetDepth(kViewDepth);
    auto backdrop = Child(*object, "Backdrop", {0, 0, 1});
    // Far larger than the form, to take the clicks beside it.
    backdrop->AddComponent<engine::BoxCollider>()->SetSize({4000, 4000, 0});
    auto backdropButton = backdrop->AddComponent<UIButtonMessage>();
    backdropButton->target = object;
    backdropButton->functionName = "OnBackdropClicked";

    // Centred at y -10 with height 260, the frame reaches from 120 down to -140, which takes in
    // the title at 98 and the status line at -95.
    AddBox(*object, "Frame", {0, -10, 0.8f}, {420, 260}, {0.09f, 0.10f, 0.14f, 0.96f}, 0);
    AddLabel(*Child(*object, "Title", {0, 98, 0}), "Account login", 3);

    // Added to the same object that the backdrop and login button name as their target, so their
    // messages reach this component.
    auto view = object->AddComponent<VrLoginView>();
    // At 36 high, the account field spans y 42 to 78 and the password field -8 to 28, which leaves
    // a gap of 14 between them.
    view->AccountInput = AddField(*object, "Account", 60, "Account", false);
    view->PasswordInput = AddField(*object, "Password", 10, "Password", true);
    auto login = view::AddButton(*object, "Login", {0, -45, 0}, {160, 40}, "Log in", *object, "OnLoginClicked");
    // The keys of a desktop form: Tab goes from field to field, Return in the account field goes on to
    // the password, Return in the password field (or with no field chosen) logs in.
    view->AccountInput->selectOnTab = engine::Ref<engine::GameObject>(view->PasswordInput->gameObject());
    view->PasswordInput->selectOnTab = engine::Ref<engine::GameObject>(view->AccountInput->gameObject());
    // A local copy of the reference, so that the callback captures the password field alone and
    // can test it before use.
    engine::Ref<UIInput> password = view->PasswordInput;
    view->AccountInput->onSubmit = [password](const std::string&) {
        if (password) password->SetSelected(true);
    };
    view->PasswordInput->onSubmit = [view](const std::string&) {
        if (view) view->OnLoginClicked();
    };
    if (login) login->AddComponent<UIKeyBinding>()->keyCode = static_cast<int>(engine::KeyCode::Return);
    view->StatusLabel = AddLabel(*Child(*object, "Status", {0, -95, 0}), "", 3);
    return view;
}

// A missing input counts as empty text, which SubmitLogin answers with the missing-fields message.
void VrLoginView::OnLoginClicked() {
    VrPlatform::defaultVrPlatform().SubmitLogin(AccountInput ? AccountInput->text() : std::string(),
                                                 PasswordInput ? PasswordInput->text() : std::string());
}

// Goes by the saved configuration, where hiding is on by default, so it applies even before the
// game has saved anything. During a check the view stays open, so that the outcome has somewhere
// to show.
void VrLoginView::OnBackdropClicked() {
    auto& sdk = VrPlatform::defaultVrPlatform();
    if (sdk.saved_config_.tapBackgroundHides && !sdk.CheckRunning()) sdk.CloseView();
}

void VrLoginView::ShowStatus(std::string text) {
    if (StatusLabel) StatusLabel->SetText(std::move(text));
}

}  // namespace native
