#pragma once
// One price entry of the item command grid window: a click shows the loading cover and hands the price,
// times 100, to the platform bridge, which moves on to its next server address (or, with none left,
// takes the cover off again and says so).
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class MainUiManager;
class Recieve;
class UILabel;

class PlatformBridgeButton : public engine::MonoBehaviour {
public:
    static constexpr int32_t ValueFactor = 100;
    static constexpr std::string_view NoAddressNotice = "No server can take the order right now. Please try again later.";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    // The bridge's step for a role order: from the first address of its list again; none left, the
    // cover comes off and the player is told. Returns whether an address was found.
    static bool ConnectForRole(Recieve& bridge, MainUiManager* manager, int32_t value);
    // What a click hands the value to: ConnectForRole unless replaced (a test watches the value).
    using RoleOrder = std::function<bool(Recieve& bridge, MainUiManager* manager, int32_t value)>;
    static RoleOrder& RoleOrderHandler();

    void SetValue(int32_t value) { Value = value; }
    void OnClick();

    engine::Ref<UILabel> AmountLabel;
    engine::Ref<UILabel> PriceLabel;
    engine::Ref<Recieve> Bridge;
    engine::Ref<MainUiManager> Manager;
    int32_t Value = 0;

protected:
    void Start() override;
};
