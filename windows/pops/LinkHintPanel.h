#pragma once
// The hint the task manager shows for a paid offer (the task flow, the chat's locked emoticons): an
// offer view with the hint text and an accept button, and a shortfall view when the player cannot pay.
// Every button that ends the panel destroys it, so the next hint is a fresh one.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UILabel;

class LinkHintPanel : public engine::MonoBehaviour {
public:
    static constexpr std::array<std::string_view, 2> Marks{"[a", "[b"};
    static constexpr size_t MarkPosition = 5;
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
