/*
 * Reads the battery level from a capacity file and keeps the record of the one alert shown. The
 * record holds the alert's delegate, so a press is answered the same way whether or not a box was
 * drawn.
 */
#include "platform/native/Device.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "platform/base/Log.h"
#include "platform/native/AlertView.h"

namespace native {

namespace {

std::atomic<bool> monitoring{false};
std::mutex deviceMutex;
std::optional<std::string> capacityFile;  // nullopt: the first battery the system lists

struct Shown {
    Alert alert;
    AlertDelegate delegate;
};
std::optional<Shown> shownAlert;

std::string FirstBatteryCapacity() {
    std::error_code error;
    // With the error code, a missing directory gives an empty loop instead of an exception, and
    // the level then reads -1.
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/power_supply", error)) {
        const std::string name = entry.path().filename().string();
        // A prefix test: "BAT0" matches, "AC" does not.
        if (name.rfind("BAT", 0) == 0) return (entry.path() / "capacity").string();
    }
    return {};
}

}  // namespace

void SetBatteryMonitoringEnabled(bool on) { monitoring.store(on); }
bool BatteryMonitoringEnabled() { return monitoring.load(); }

void SetBatteryCapacityFile(std::string path) {
    std::lock_guard lock(deviceMutex);
    capacityFile = std::move(path);
}

float BatteryLevel() {
    if (!monitoring.load()) return -1.0f;
    std::string path;
    {
        std::lock_guard lock(deviceMutex);
        path = capacityFile ? *capacityFile : FirstBatteryCapacity();
    }
    if (path.empty()) return -1.0f;
    std::ifstream in(path);
    int percent = -1;
    // The stream is tested too, since text that is no number sets percent to 0. "57" gives 0.57.
    if (!(in >> percent) || percent < 0 || percent > 100) return -1.0f;
    return static_cast<float>(percent) / 100.0f;
}

void ShowAlert(Alert alert, AlertDelegate delegate) {
    base::log::Info("alert shown: " + alert.title);
    // Drawn where an interface root exists; a run without one (headless tools) keeps only the record.
    AlertView::Show(alert);
    // From here on alert is moved from, so the drawing has to come first.
    std::lock_guard lock(deviceMutex);
    shownAlert = Shown{std::move(alert), std::move(delegate)};
}

std::optional<Alert> ShownAlert() {
    std::lock_guard lock(deviceMutex);
    if (!shownAlert) return std::nullopt;
    return shownAlert->alert;
}

bool PressAlertButton(int buttonIndex) {
    std::optional<Shown> shown;
    {
        std::lock_guard lock(deviceMutex);
        // Taken out under the lock but called after it is released: the delegate may call
        // ShowAlert, which locks the same mutex.
        shown = std::move(shownAlert);
        shownAlert.reset();
    }
    if (!shown) return false;
    // Closed before the delegate runs, or a new alert shown by the delegate would lose its box.
    AlertView::Close();
    if (shown->delegate) shown->delegate(shown->alert, buttonIndex);
    return true;
}

}  // namespace native
