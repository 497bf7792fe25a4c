#pragma once
// A text field: takes focus when pressed (the interface camera selects it), receives typed text,
// submits on Return. The text shows in its label; a default text shows while it is empty and idle.
#include <functional>
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
}
class UILabel;

class UIInput : public engine::MonoBehaviour {
public:
    engine::Ref<UILabel> label;
    // 0: no limit (characters, not bytes).
    int maxChars = 0;
    std::string defaultText;
    std::string caratChar = "|";
    // Who hears the submit, and by which message (the text is the argument); own object when unset.
    engine::Ref<engine::GameObject> eventReceiver;
    std::string functionName = "OnSubmit";
    std::function<void(const std::string&)> onSubmit;
    // The field Tab moves the keyboard focus to (none: Tab does nothing here).
    engine::Ref<engine::GameObject> selectOnTab;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    bool selected() const { return selected_; }
    // Gives or takes the keyboard focus.
    void SetSelected(bool on);
    void Submit();

    // The field being submitted, during the submit.
    static UIInput* current() { return current_; }

    void OnSelect(bool selected);
    void OnInput(std::string typed);
    static void DescribeMessages(engine::MessageTable& table);

protected:
    void Start() override { UpdateLabel(); }

private:
    void UpdateLabel();

    std::string text_;
    bool selected_ = false;
    bool masked_ = false;  // the label was set to mask: typed text shows as stars
    static UIInput* current_;
};
