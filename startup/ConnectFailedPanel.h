#pragma once
// The connection failure window (dialog window 48): retry, or leave the platform account and log in
// with another one.
#include "platform/engine/MonoBehaviour.h"

class ConnectFailedPanel : public engine::MonoBehaviour {
public:
    static constexpr int32_t CloseEvent = 0x2001;
    static constexpr int32_t RecheckEvent = 0x2004;
    static constexpr int32_t MessageWindowEvent = 0x1400;
    // The login stage that means a role was chosen or created and the game was being entered.
    static constexpr int32_t EnteringStage = 5;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void Retry();
    void SwitchAccount();
    void PlayClick();
};
