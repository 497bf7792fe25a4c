#pragma once
// Window 26: a speech-bubble text whose frame grows with the text's wrapped lines; shown 0.2 s after
// each text, hidden after 8 s and faded out; its close event is 0x1303.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UIFont;
class UILabel;
class UIPanel;

class EffectPrefabPopup : public engine::MonoBehaviour {
public:
    static constexpr std::string_view FontPath = "Fonts/interface_regular_font";
    // The bubble's own literal, shown like the filter's tab.
    static constexpr std::string_view OwnLiteral = "\\s ";
    static constexpr std::string_view EndReplacement = " - ";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void Show(std::string text);
    void Reveal();
    void StartFade();
    void PostDone(bool unload);
    static std::string FilterBubbleText(const std::string& text);

    engine::Ref<engine::GameObject> Content;
    engine::Ref<engine::GameObject> TopPart;
    engine::Ref<engine::GameObject> BottomPart;
    engine::Ref<engine::GameObject> MiddlePart;
    engine::Ref<UIPanel> Panel;
    engine::Ref<UILabel> Label;
    std::shared_ptr<UIFont> Font;
    bool Fading = false;

protected:
    void Update() override;
};
