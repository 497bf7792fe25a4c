#pragma once
// A toggle: a click flips it (or, in a radio group, checks it and clears the others of the group);
// its check sprite shows while checked; the change is announced.
#include <functional>
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}
class UIWidget;

class UICheckbox : public engine::MonoBehaviour {
public:
    engine::Ref<UIWidget> checkSprite;
    bool startsChecked = true;
    // Checkboxes under one parent with the same non-zero group act as radio buttons.
    int radioGroup = 0;
    bool optionCanBeNone = false;
    engine::Ref<engine::GameObject> eventReceiver;
    std::string functionName = "OnActivate";
    std::function<void(bool)> onStateChange;

    bool isChecked() const { return checked_; }
    void SetChecked(bool checked);

    static UICheckbox* current() { return current_; }
    void OnClick();
    static void DescribeMessages(engine::MessageTable& table);

protected:
    void Start() override;

private:
    void Set(bool checked, bool notify);

    bool checked_ = false;
    bool started_ = false;
    static UICheckbox* current_;
};
