#pragma once
// What the interface manager asks of the start-up flow: the seam between the two. The start-up flow
// component derives from it and overrides the steps; until it exists each step is logged and skipped.
#include <string>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "ui/UiShared.h"

class UILabel;

class StartupFlowBase : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }

    // While set, each frame eases the interface camera towards the chosen size; the teardowns clear it.
    static inline auto& ZoomActive = UiShared.ZoomActive;

    // The 15-second close wait is armed while this is set; the role list's arrival clears it.
    bool CloseWaiting = false;
    // Cleared when the game has been entered.
    std::vector<std::string> Notices;
    engine::Ref<engine::GameObject> ReturnCover;
    engine::Ref<UILabel> StatusLabel;
    engine::Ref<engine::GameObject> StatusBox;

    // Queue kind 0 with data 0: the connection is up; the login web service and request 0x3000 follow.
    virtual void OnConnected();
    // Queue kind 1 with result 100: sends the role-list request 0x3010.
    virtual void RequestRoleList();
    // Queue kind 2 while a reconnect's level load is pending: enters again with the stored role.
    virtual void NotifyWorldRoot();
    // Queue kind 3 with result 100: the game screen's panels.
    virtual void ShowPanels();
    // The dialog windows' deferred start step.
    virtual void ShowOrQueue(bool fromDialog);
    // The teardowns: the game screen's panels go.
    virtual void HidePanels() {}
    // The verified platform login (local event 0x1603): the empty text, account, token, third text.
    virtual void SetAccountSelection(std::string first, std::string account, std::string token, std::string fourth) {}
};
