#pragma once
// The game screen's simple menu and function buttons: a click posts the local event of the button's
// kind to the interface manager; kind 6 closes the current window first.
#include <cstdint>

#include "platform/base/Hook.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class MainUiManager;


class EventButton : public engine::MonoBehaviour {
public:
    static constexpr int32_t CloseKind = 6;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    // The local event a click of the kind posts (-1: none).
    static int32_t EventKindFor(int32_t kind);

    void OnClick();

    static constexpr const char* HookOwner = "EventButton";
    CELLREALM_HOOK(Manager, engine::Ref<MainUiManager>);  // the root's manager when unset
    int32_t Kind = CloseKind;
};
