#pragma once
// Device services of the application shell: the battery and the alert dialog.
#include <functional>
#include <optional>
#include <string>

namespace native {

// Battery monitoring of the current device; the level reads -1 while monitoring is off or when the
// system gives no level (a desktop without a battery).
void SetBatteryMonitoringEnabled(bool on);
bool BatteryMonitoringEnabled();
float BatteryLevel();
// Where the level is read from (a power-supply capacity file in percent); tests point it elsewhere.
void SetBatteryCapacityFile(std::string path);

// An alert with a cancel button (index 0) and one further button (index 1). The delegate hears the
// pressed button's index. One alert is shown at a time; a new one replaces it. It is drawn as a small
// dialog of the interface kit (AlertView) where an interface root exists, and recorded either way.
struct Alert {
    std::string title;
    std::string message;
    std::string cancelButton;
    std::string otherButton;
    int tag = 0;
};
using AlertDelegate = std::function<void(const Alert& alert, int buttonIndex)>;
void ShowAlert(Alert alert, AlertDelegate delegate);
std::optional<Alert> ShownAlert();
// The player pressed a button of the shown alert: it closes and its delegate runs. False without one.
bool PressAlertButton(int buttonIndex);

}  // namespace native
