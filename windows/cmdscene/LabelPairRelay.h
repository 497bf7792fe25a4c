#pragma once
// Hands two label texts and a trigger to another object of the prefab, in that order.
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UILabel;
namespace engine {
class GameObject;
}

class LabelPairRelay : public engine::MonoBehaviour {
public:
    static constexpr std::string_view FirstMethod = "OnRelayFirstText";
    static constexpr std::string_view SecondMethod = "OnRelaySecondText";
    static constexpr std::string_view TriggerMethod = "OnRelayTrigger";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<UILabel> FirstLabel;
    engine::Ref<UILabel> SecondLabel;
    engine::Ref<engine::GameObject> Target;

    void Relay();
};
