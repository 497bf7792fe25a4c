/*
 * Carries a click on a price entry to a replaceable order handler. Start finds the bridge and the
 * manager, and either may stay empty, so OnClick tests both. The loading cover is shared state:
 * OnClick puts it up, and the path that follows has to take it down, be it the handler or the
 * branch without a bridge.
 */
#include "windows/countdown/PlatformBridgeButton.h"

#include <algorithm>
#include <climits>

#include "core/GameGlobals.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"
#include "startup/Recieve.h"
#include "ui/MainUiManager.h"

void PlatformBridgeButton::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("SetValue", &PlatformBridgeButton::SetValue);
    table.Add("OnClick", &PlatformBridgeButton::OnClick);
}

void PlatformBridgeButton::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<PlatformBridgeButton>("PlatformBridgeButton")
        .Field("amountLabel", &PlatformBridgeButton::AmountLabel)
        .Field("priceLabel", &PlatformBridgeButton::PriceLabel)
        .Field("value", &PlatformBridgeButton::Value);
}

// Returns a reference to one handler shared by all buttons, so assigning to it changes every later
// click. An empty handler is treated like a missing bridge.
PlatformBridgeButton::RoleOrder& PlatformBridgeButton::RoleOrderHandler() {
    static RoleOrder handler = &PlatformBridgeButton::ConnectForRole;
    return handler;
}

void PlatformBridgeButton::Start() {
    // Bridge changes only when the object is found, and a Manager set beforehand is kept.
    if (auto bridge = engine::GameObject::Find(Recieve::ObjectName)) Bridge = bridge->GetComponent<Recieve>();
    if (!Manager && GameGlobals::UiRoot) Manager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
}

bool PlatformBridgeButton::ConnectForRole(Recieve& bridge, MainUiManager* manager, int32_t value) {
    // The index goes to -1 and then up to 0, so each order starts at the first address, wherever
    // the bridge stood before.
    bridge.ServiceIndex = -1;
    ++bridge.ServiceIndex;
    const auto index = static_cast<size_t>(bridge.ServiceIndex);
    // A list that is not built yet or is empty counts as no address, which also clears the
    // bridge's current URL.
    const bool found = bridge.ServiceListBuilt && index < bridge.ServiceList.size();
    bridge.CurrentServiceUrl = found ? Recieve::ServiceUrl(bridge.ServiceList[index]) : std::string();
    // No request takes a role order yet: the cover comes off on both paths, so the screen never stays locked.
    if (manager && manager->LoadingIndicator) manager->LoadingIndicator->SetActive(false);
    if (!found) {
        GameGlobals::ShowNotice(NoAddressNotice);
        return false;
    }
    engine::Debug::LogWarning("role order of " + std::to_string(value) + " at " + bridge.CurrentServiceUrl +
                              ": the platform bridge has no order request yet");
    return true;
}

void PlatformBridgeButton::OnClick() {
    // The cover must go up before the handler runs, since the handler takes it off; the other way
    // round it would stay.
    if (Manager && Manager->LoadingIndicator) Manager->LoadingIndicator->SetActive(true);
    // 32-bit like the bridge's argument; a price beyond its range saturates rather than wraps.
    const int64_t wide = static_cast<int64_t>(Value) * ValueFactor;
    // A Value of 648 gives 64800; 30000000 would give 3000000000 and is held at 2147483647.
    const auto value = static_cast<int32_t>(std::clamp<int64_t>(wide, INT32_MIN, INT32_MAX));
    auto& order = RoleOrderHandler();
    if (Bridge && order) {
        order(*Bridge, Manager.get(), value);
    } else {
        // Without the bridge nothing would ever take the cover off again.
        if (Manager && Manager->LoadingIndicator) Manager->LoadingIndicator->SetActive(false);
        GameGlobals::ShowNotice(NoAddressNotice);
    }
    GameGlobals::PlayClickSound();
}
