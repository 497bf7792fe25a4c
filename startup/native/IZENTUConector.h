#pragma once
// The one object that drives the platform's account SDK: configures it, shows its login view, turns
// its login-result notification into the engine message that the script side receives, reports the
// application's version and merchant id, and offers an update in a dialog.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace native {
struct Alert;
struct Notification;
}  // namespace native

class IZENTUConector {
public:
    // The script object and method that receive the login result.
    static constexpr std::string_view ReceiverObject = "Yl_Recieve";
    static constexpr std::string_view ReceiverMethod = "U3D_TryLogin";
    static constexpr int UpdateDialogTag = 1001;

    static IZENTUConector& sharedInstance();

    void VrInit();
    void VrLogin();
    void VrLogout() {}
    void VrUserCenter() {}
    // The SDK's login result, on the thread the SDK posts it on: only queues the engine message.
    void dealVrPlatformLoginResultNotify(const native::Notification& notification);
    void update(std::string updateUrl, std::string updateDes);
    void alertViewClickedButtonAtIndex(const native::Alert& alert, int buttonIndex);
    std::string getLocalVersion() const;
    std::string getFromId() const;

    std::string mUpdateUrl() const;

    // Drops the observer registrations and the stored URL (tests start each run afresh).
    void ResetForTests();

private:
    IZENTUConector() = default;

    mutable std::mutex mutex_;
    std::string updateUrl_;
    std::vector<int> observerTokens_;
};
