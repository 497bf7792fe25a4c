#pragma once
// The chat window's quick-phrase panel: seven editable phrases kept in the player preferences, a
// button that inserts the last sent text again and one that whispers the last private target again.
// Every insert closes the panel. The panel is a child of the chat window's object.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class ChatWindow;
class UIImageButton;
class UIInput;
class UILabel;
class UISprite;

class ChatWindowButtons : public engine::MonoBehaviour {
public:
    static constexpr std::array<std::string_view, 7> DefaultPhrases{"Hi!", "Thanks", "Help me", "On my way", "Want to team up?",
                                                                    "Selling items", "Good game, all"};
    static constexpr std::array<std::string_view, 2> SpriteBases{"chip_", "ed_"};
    static constexpr std::string_view ShownSuffix = "1";   // S1: the background, and the hover sprite
    static constexpr std::string_view NormalSuffix = "0";  // S2: the button's normal sprite
    static constexpr std::string_view StoredKey = "chat_qp";
    static constexpr std::string_view PhraseKeyPrefix = "qp_t_";
    static constexpr std::array<std::string_view, 2> RepeatSprites{"rpt_off_0", "rpt_on_00"};
    static constexpr std::array<std::string_view, 2> ReplySprites{"rpl_off_0", "rpl_on_00"};

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    static std::string PhraseKey(int k);

    void Refresh();
    void OnPhraseClick(int k);
    void OnRepeatClick();
    void OnReplyClick();
    void OnEditClick(int k);
    void ApplyEditState();
    void OnClickSound();
    // The buttons' handlers by name.

    std::vector<engine::Ref<UILabel>> PhraseLabels;
    std::vector<engine::Ref<UIInput>> PhraseEditors;
    std::vector<engine::Ref<UISprite>> PhraseSprites;
    engine::Ref<UISprite> RepeatSprite;
    engine::Ref<UISprite> ReplySprite;
    std::vector<engine::Ref<UIImageButton>> PhraseButtons;
    std::array<bool, 7> Editing{};
    engine::Ref<ChatWindow> Chat;
    int CurrentIndex = -1;
    int PreviousIndex = -1;

protected:
    void Start() override;
    void Update() override { Refresh(); }

private:
    void ShowPhrase(size_t k, bool editing);
};
