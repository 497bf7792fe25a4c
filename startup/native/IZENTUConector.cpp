#include "startup/native/IZENTUConector.h"

#include <any>

#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/native/Device.h"
#include "platform/native/NotificationCenter.h"
#include "platform/native/OpenAddress.h"
#include "platform/native/VrPlatform.h"

namespace {

// The platform's values of this game: deployment settings (the key is a secret and never logged).
std::string AppId() { return base::settings::GetString("sdk.appId", "1001"); }
std::string AppKey() { return base::settings::GetString("sdk.appKey", "5f3a9c1e"); }
std::string MerchantId() { return base::settings::GetString("sdk.merchantId", "2001"); }
std::string ServerId() { return base::settings::GetString("sdk.serverId", "1"); }

bool IsHttpsAddress(std::string_view address) {
    return address.substr(0, 8) == "https://" && native::IsWebAddress(address);
}

}  // namespace

IZENTUConector& IZENTUConector::sharedInstance() {
    // A function-local static is created once, under the runtime's lock.
    static IZENTUConector instance;
    return instance;
}

void IZENTUConector::VrInit() {
    const int token = native::NotificationCenter::Default().AddObserver(
        std::string(native::VrLoginResultNotification),
        [this](const native::Notification& notification) { dealVrPlatformLoginResultNotify(notification); });
    {
        std::lock_guard lock(mutex_);
        observerTokens_.push_back(token);
    }
    auto& sdk = native::VrPlatform::defaultVrPlatform();
    sdk.setAppId(AppId());
    sdk.setAppKey(AppKey());
    sdk.setMerchantId(MerchantId());
    sdk.setServerId(ServerId());
    sdk.setTapBackgroundHideView(false);
    sdk.saveCurrentGameInfo();
}

void IZENTUConector::VrLogin() { native::VrPlatform::defaultVrPlatform().VrLogin(); }

void IZENTUConector::dealVrPlatformLoginResultNotify(const native::Notification& notification) {
    base::log::Info("!!! Logined");
    const auto* result = std::any_cast<native::VrLoginResult>(&notification.object);
    if (!result) {
        base::log::Warn("login result notification without a login result");
        return;
    }
    const std::string pid = "1";
    // A developer's trace of the sign-in, not news for a player's log.
    base::log::Debug("pid = " + pid);
    base::log::Debug("uid = " + result->memberId);
    // The token goes to the script side only, never to the log.
    const std::string text = pid + "_" + result->token + "_" + result->memberId;
    if (auto queue = engine::MainThreadQueue::Current()) {
        queue->PostSendMessage(std::string(ReceiverObject), std::string(ReceiverMethod), text);
    } else {
        base::log::Warn("login result arrived without an engine to deliver it to");
    }
}

void IZENTUConector::update(std::string updateUrl, std::string updateDes) {
    {
        std::lock_guard lock(mutex_);
        updateUrl_ = std::move(updateUrl);
    }
    native::ShowAlert(native::Alert{"升级", std::move(updateDes), "取消", "确定", UpdateDialogTag},
                      [this](const native::Alert& alert, int index) { alertViewClickedButtonAtIndex(alert, index); });
}

void IZENTUConector::alertViewClickedButtonAtIndex(const native::Alert& alert, int buttonIndex) {
    const std::string url = mUpdateUrl();
    if (alert.tag != UpdateDialogTag || buttonIndex != 1 || url.empty()) return;
    base::log::Info("!!! update url = " + url);
    // Only a secure web address is ever handed to the system.
    if (!IsHttpsAddress(url)) {
        base::log::Warn("update address refused: not an https address");
        return;
    }
    native::OpenAddress(url);
}

std::string IZENTUConector::getLocalVersion() const { return base::settings::GetString("app.version", "1.0.0"); }

std::string IZENTUConector::getFromId() const { return MerchantId(); }

std::string IZENTUConector::mUpdateUrl() const {
    std::lock_guard lock(mutex_);
    return updateUrl_;
}

void IZENTUConector::ResetForTests() {
    std::vector<int> tokens;
    {
        std::lock_guard lock(mutex_);
        tokens.swap(observerTokens_);
        updateUrl_.clear();
    }
    for (int token : tokens) native::NotificationCenter::Default().RemoveObserver(token);
}
