#pragma once
// Window 65: the task panel a gift talk opens in place of the dialogue. It shows the talk's words (the
// gift marker dropped) and a close button, which puts it away as the current window.
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UILabel;
class UISprite;

class TaskPanelWindow : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    // The talk's words as a person reads them: the markup and the gift marker gone.
    static std::string Words(const std::string& dialogueText);

    void Show();
    void Close();
    // The frame grows or shrinks to the words: the title over them, the close button under them.
    void Fit();

    engine::Ref<UILabel> WordsLabel;
    engine::Ref<UISprite> Body;
    engine::Ref<engine::GameObject> TitleObject;
    engine::Ref<engine::GameObject> CloseObject;

protected:
    void Start() override { Show(); }
};
