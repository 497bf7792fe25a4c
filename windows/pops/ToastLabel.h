#pragma once
// Window 30: a short toast of the interface manager's stack (notices and the announcement marquee);
// it fades out 3 s after its text and then posts its close event 0x1309.
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UILabel;
class UIPanel;

class ToastLabel : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void Show(std::string text);
    void StartFade() { Fading = true; }
    void PostDone(bool unload);

    engine::Ref<UILabel> Label;
    engine::Ref<UIPanel> Panel;
    bool Fading = false;

protected:
    void Update() override;
};
