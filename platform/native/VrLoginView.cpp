#include "platform/native/VrLoginView.h"

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "platform/native/VrPlatform.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITexture.h"

namespace native {

namespace {

// Shared by the views that live at once and let go with the last of them: after sign-in its atlas
// would only take memory (views are built on the main thread).
std::shared_ptr<UIFont> ViewFont() {
    static std::weak_ptr<UIFont> shared;
    std::shared_ptr<UIFont> font = shared.lock();
    if (!font) {
        font = UIFont::CreateDefault(22);
        shared = font;
    }
    return font;
}

engine::Ref<engine::GameObject> Child(engine::GameObject& parent, const std::string& name, engine::Vector3 position) {
    auto child = engine::GameObject::Create(name);
    child->transform()->SetParent(parent.transform(), false);
    child->transform()->SetLocalPosition(position);
    return child;
}

engine::Ref<UILabel> AddLabel(engine::GameObject& object, const std::string& text, int depth) {
    auto label = object.AddComponent<UILabel>();
    label->SetFont(ViewFont());
    label->SetText(text);
    label->SetDepth(depth);
    label->transform()->SetLocalScale({22, 22, 1});
    return label;
}

// A plain box behind the view's parts: the SDK brings no atlas of its own.
void AddBox(engine::GameObject& parent, const std::string& name, engine::Vector3 position, engine::Vector2 size,
            engine::Color color, int depth) {
    auto box = Child(parent, name, position);
    auto texture = box->AddComponent<UITexture>();
    texture->SetMainTexture(engine::Texture2D::whiteTexture());
    texture->SetColor(color);
    texture->SetDepth(depth);
    box->transform()->SetLocalScale({size.x, size.y, 1});
}

const engine::Color kFieldColour{0.16f, 0.18f, 0.24f, 1};

engine::Ref<UIInput> AddField(engine::GameObject& view, const std::string& name, float y, const std::string& hint,
                              bool password) {
    auto field = Child(view, name, {0, y, 0});
    field->AddComponent<engine::BoxCollider>()->SetSize({260, 36, 0});
    AddBox(*field, "Box", {0, 0, 0.5f}, {260, 36}, kFieldColour, 1);
    auto text = Child(*field, "Text", {0, 0, 0});
    auto label = AddLabel(*text, "", 2);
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
    table.Add("OnLoginClicked", &VrLoginView::OnLoginClicked);
    table.Add("OnBackdropClicked", &VrLoginView::OnBackdropClicked);
}

engine::Ref<VrLoginView> VrLoginView::Create() {
    auto object = engine::GameObject::Create(std::string(ObjectName));
    if (auto root = engine::GameObject::FindObjectOfType<UIRoot>()) object->transform()->SetParent(root->transform(), false);
    object->AddComponent<UIPanel>();
    auto backdrop = Child(*object, "Backdrop", {0, 0, 1});
    backdrop->AddComponent<engine::BoxCollider>()->SetSize({4000, 4000, 0});
    auto backdropButton = backdrop->AddComponent<UIButtonMessage>();
    backdropButton->target = object;
    backdropButton->functionName = "OnBackdropClicked";

    AddBox(*object, "Frame", {0, -10, 0.8f}, {420, 260}, {0.09f, 0.10f, 0.14f, 0.96f}, 0);
    AddLabel(*Child(*object, "Title", {0, 98, 0}), "Account login", 3);

    auto view = object->AddComponent<VrLoginView>();
    view->AccountInput = AddField(*object, "Account", 60, "Account", false);
    view->PasswordInput = AddField(*object, "Password", 10, "Password", true);
    auto button = Child(*object, "Login", {0, -45, 0});
    button->AddComponent<engine::BoxCollider>()->SetSize({160, 40, 0});
    // Beside the button, not under it: the button's own label scales its object.
    AddBox(*object, "LoginBox", {0, -45, 0.5f}, {160, 40}, {0.20f, 0.36f, 0.62f, 1}, 1);
    AddLabel(*button, "Log in", 3);
    auto buttonMessage = button->AddComponent<UIButtonMessage>();
    buttonMessage->target = object;
    buttonMessage->functionName = "OnLoginClicked";
    view->StatusLabel = AddLabel(*Child(*object, "Status", {0, -95, 0}), "", 3);
    return view;
}

void VrLoginView::OnLoginClicked() {
    VrPlatform::defaultVrPlatform().SubmitLogin(AccountInput ? AccountInput->text() : std::string(),
                                                 PasswordInput ? PasswordInput->text() : std::string());
}

void VrLoginView::OnBackdropClicked() {
    auto& sdk = VrPlatform::defaultVrPlatform();
    if (sdk.saved_config_.tapBackgroundHides && !sdk.CheckRunning()) sdk.CloseView();
}

void VrLoginView::ShowStatus(std::string text) {
    if (StatusLabel) StatusLabel->SetText(std::move(text));
}

}  // namespace native
