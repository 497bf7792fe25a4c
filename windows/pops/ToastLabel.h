#pragma once
// Window 30: a short toast of the interface manager's stack (notices and the announcement marquee);
// it fades out once its text has been in sight for 3 s and then posts its close event 0x1309. The wait
// counts in its own frames, so a toast of the stack held hidden until the others moved up still fades.
// While the HUD function bar is unfolded its row takes the bottom of the screen: what the toast draws
// rises by the row's height, so that it rests on the row as it rests on the screen's edge while the bar is
// folded, the row's captions and the hero's bars (raised with the row) in sight around it.
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UILabel;
class UIPanel;
namespace engine {
class Transform;
}

class ToastLabel : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void Show(std::string text);
    void StartFade() { Fading = true; }
    void PostDone(bool unload);

    engine::Ref<UILabel> Label;
    engine::Ref<UIPanel> Panel;
    engine::Ref<engine::Transform> Content;  // the back and the text, raised with the bars
    bool Fading = false;
    // Seconds in sight before the fade starts; 0 while no text waits for it.
    float FadeDelay = 0;
    static constexpr float ShownSeconds = 3.0f;
    // The height of the unfolded function bar's row over the bottom edge.
    static constexpr float UnfoldedRise = 62.0f;
    static constexpr float RiseSeconds = 0.8f;
    bool Placed = false;

protected:
    void Update() override;
};
