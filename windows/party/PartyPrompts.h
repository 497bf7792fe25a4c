#pragma once
// The two yes/no prompts that answer the server's party messages: one around a player's name (request
// 0x3830 on acceptance), one around a name and a number (request 0x3850). Declining sends nothing;
// either way the prompt asks the interface manager to remove it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "protocol/PayloadKeys.h"

class KeyedTable;
class UILabel;

namespace party_prompts {
inline constexpr std::string_view Opening = "Party: ";
inline constexpr std::string_view TextClosing = " invites you to a party. Join?";
inline constexpr std::string_view ValueClosing = " asks to join your party. Accept?";
// Who asks when the server names nobody.
inline constexpr std::string_view Unnamed = "a player";
// The prompt's sentence around a name; a name of nothing but spaces reads as Unnamed.
std::string Sentence(std::string_view name, std::string_view closing);
}  // namespace party_prompts

class ValuePromptPanel : public engine::MonoBehaviour {
public:
    // The 0x0103 table: the name and the number of the message.
    static constexpr std::string_view NameKey = PayloadKey::Notice3F32Text;
    static constexpr std::string_view ValueKey = PayloadKey::ExtraValue;
    static constexpr int32_t RemoveKind = 0x0104;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<UILabel> MessageLabel;
    std::string Name;
    int32_t Value = 0;

    void Show(std::shared_ptr<KeyedTable> table);
    void Accept();
    void Decline();
    void PlayClick();
};

class TextPromptPanel : public engine::MonoBehaviour {
public:
    static constexpr int32_t RemoveKind = 0x0105;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<UILabel> MessageLabel;
    std::string Name;

    void Show(std::string name);
    void Accept();
    void Decline();
    void PlayClick();
};
