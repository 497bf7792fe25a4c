#pragma once
// The publisher platform's account SDK, as this client has it: configuration by the game, a login view
// in the interface kit (account, password, a login button), the credential check against the
// platform's account service, and the login result as a notification. The check runs on a thread of
// the SDK's own, and the notification is posted from that thread, as the platform's SDK does.
// Nothing is built in: the service address comes from the setting sdk.loginUrl.
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Ref.h"

namespace base {
class Thread;
}
namespace engine {
class GameObject;
}

namespace native {

// Name of the notification posted after a successful login; its object is a VrLoginResult.
inline constexpr std::string_view VrLoginResultNotification = "kVrPlatformLoginResultNotification";

struct VrLoginResult {
    std::string token;
    std::string memberId;
};

class VrPlatform {
public:
    // Texts the login view shows.
    static constexpr std::string_view MissingFieldsText = "Enter your account and password";
    static constexpr std::string_view RefusedText = "Wrong account or password";
    static constexpr std::string_view UnreachableText = "The account service cannot be reached";
    static constexpr std::string_view CheckingText = "Signing in...";
    // Logged when the login view comes up: the moment a person can start typing.
    static constexpr std::string_view LoginViewUpLog = "account SDK: the login view is up";

    static VrPlatform& defaultVrPlatform();
    // The account service's answer to a sign-in: the token and member id when it signs the player in.
    static std::optional<VrLoginResult> ReadSignInReply(std::string_view reply);
    ~VrPlatform();

    // Configuration, main thread; read by each later login. The key is a secret: never logged.
    void setAppId(std::string appId);
    void setAppKey(std::string appKey);
    void setMerchantId(std::string merchantId);
    void setServerId(std::string serverId);
    void setTapBackgroundHideView(bool hide);
    // Keeps the configuration for the logins that follow (the SDK's own store).
    void saveCurrentGameInfo();
    bool GameInfoSaved() const { return saved_; }

    // Shows the login view (once: a second call while it is shown keeps it). Main thread.
    void VrLogin();
    // Forgets the SDK's own signed-in account.
    void VrLogout();
    // Opens the platform's user centre in the browser (the setting sdk.userCenterUrl).
    void VrUserCenter();

    // The login button: checks the account and password with the account service on the SDK's thread.
    // Ignored while a check is running. Main thread.
    void SubmitLogin(std::string account, std::string password);
    bool CheckRunning() const { return running_.load(); }
    // Waits for a running check to end (tests, shut-down).
    void WaitIdle();

    engine::Ref<engine::GameObject> LoginView() const { return view_; }
    // The member id of the account signed in last (empty after VrLogout).
    std::string SignedInMember() const;

    // Back to a freshly started SDK (tests): no configuration, no view, no account.
    void ResetForTests();

private:
    VrPlatform();
    void CloseView();

    struct Config {
        std::string appId, appKey, merchantId, serverId;
        bool tapBackgroundHides = true;
    };
    Config pending_;
    Config saved_config_;
    bool saved_ = false;
    engine::Ref<engine::GameObject> view_;
    std::unique_ptr<base::Thread> worker_;
    std::atomic<bool> running_{false};
    mutable std::mutex memberMutex_;
    std::string member_;

    friend class VrLoginView;
};

}  // namespace native
