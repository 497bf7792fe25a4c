#pragma once
// Shows a button's name on a shared tip while the pointer rests on it or holds it, so that a
// picture-only button says what it is before it is pressed (the press still does what the button does).
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UILabel;

class PressNameTip : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<engine::GameObject> Tip;
    engine::Ref<UILabel> TipLabel;
    std::string Name;

    void OnPress(bool pressed);
    void OnHover(bool over);

protected:
    void OnDisable() override;

private:
    void Show(bool shown);
    bool showing_ = false;
    bool pressed_ = false;
    bool over_ = false;
    int releasedIn_ = -1;
};
