#pragma once
// The SDK's login view: an account field, a password field (shown masked), a login button and a
// status line. The button hands the two texts to the SDK; the SDK closes the view after a login.
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UIInput;
class UILabel;

namespace native {

class VrLoginView : public engine::MonoBehaviour {
public:
    static constexpr std::string_view ObjectName = "VrLoginView";

    static void DescribeMessages(engine::MessageTable& table);

    // Builds the view (under the interface root when there is one) and returns it.
    static engine::Ref<VrLoginView> Create();

    void OnLoginClicked();
    void OnBackdropClicked();
    void ShowStatus(std::string text);

    engine::Ref<UIInput> AccountInput;
    engine::Ref<UIInput> PasswordInput;
    engine::Ref<UILabel> StatusLabel;
};

}  // namespace native
