#pragma once
// The hint the task manager shows for a paid offer (the task flow, the chat's locked emoticons): an
// offer view with the hint text and an accept button, and a shortfall view when the player cannot pay.
// Every button that ends the panel destroys it, so the next hint is a fresh one.
#include <array>
#include <cstdint>
#include <cstddef>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UILabel;

class LinkHintPanel : public engine::MonoBehaviour {
public:
    // Markup the label hides (a colour opened and closed at once), so the marks never show.
    static constexpr std::array<std::string_view, 2> Marks{"[000000][-]", "[ffffff][-]"};
    // Counted in visible characters, not bytes or markup.
    static constexpr size_t MarkPosition = 5;
    // Where a mark goes in text: after MarkPosition visible characters (the end of a shorter text).
    static size_t MarkOffset(std::string_view text);
    static constexpr int32_t Price = 4000;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void SetState(int32_t state);
    void OnAccept();
    void OnClose();
    void OnShortfallGo();

    engine::Ref<engine::GameObject> OfferView;
    engine::Ref<engine::GameObject> ShortfallView;
    engine::Ref<UILabel> HintLabel;

protected:
    void Start() override;
};
