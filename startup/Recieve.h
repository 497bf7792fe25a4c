#pragma once
// The platform bridge's script side, on the scene object "Yl_Recieve": starts the account SDK, opens and
// closes its login, receives its login result, checks it against the account services in turn, hands
// the verified account to the game as local event 0x1603, re-checks the stored account for a reconnect,
// and after each verified login compares the application's version with the version document.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/MonoBehaviour.h"
#include "startup/ServerEndpoint.h"

class Recieve : public engine::MonoBehaviour {
public:
    static constexpr std::string_view ObjectName = "Yl_Recieve";
    static constexpr int32_t AccountEventKind = 0x1603;

    static constexpr std::string_view AccountCheckPath = "/account/check";
    static constexpr std::string_view LastServiceKey = "LastAccountService";
    static constexpr std::string_view FieldAction = "action";
    static constexpr std::string_view AccountCheckAction = "check";
    static constexpr std::string_view FieldMember = "uid";
    static constexpr std::string_view FieldToken = "token";
    static constexpr std::string_view FieldPid = "pid";
    static constexpr std::string_view ReplyResultKey = "result";
    static constexpr std::string_view AccountNamePrefix = "yl";
    static constexpr std::string_view KeyToken = "sessionid";
    static constexpr std::string_view VersionElement = "version";
    static constexpr std::string_view DescriptionElement = "description";
    static constexpr std::string_view PackageElement = "package";
    static constexpr std::string_view MerchantAttribute = "merchant";
    // The root object's method that hears the re-check's answer (a bool).
    static constexpr std::string_view RecheckResultMessage = "OnAccountRechecked";
    static constexpr std::string_view PresetPair = "ios_1";
    static constexpr std::string_view NoServiceNotice = "Your login could not be confirmed. Please log in again.";
    static constexpr std::string_view FixedNotice = "For help with your account, contact the game's support.";

    static void DescribeMessages(engine::MessageTable& table);

    void Login();
    void Logout();
    void Relogin();
    // "pid_token_memberId" from the native side.
    void U3D_TryLogin(std::string result);
    void ConnectAgain();
    void ShowFixedNotice();
    std::string GetLocalVersion() const;
    static std::string GetPresetPair() { return std::string(PresetPair); }

    // The account service address pattern: the service scheme, the endpoint's "host:port", the path.
    static std::string ServiceUrl(const ServerEndpoint& endpoint);
    // Only three dot-separated decimal pieces on both sides can make the remote newer.
    static bool IsNewerVersion(std::string_view remote, std::string_view local);
    // The update offer of a version document for a merchant: the package path, or empty when the
    // document offers no newer version for it (or cannot be read).
    struct UpdateOffer {
        std::string packagePath;
        std::string description;
    };
    static UpdateOffer ReadUpdateOffer(std::string_view document, std::string_view local, std::string_view merchant);
    // Only a JSON object whose verdict member is the string "true" confirms.
    static bool ReplyConfirms(std::string_view reply);

    std::string AccountName;
    std::string MemberId;
    std::string Token;
    std::string Pid;
    std::vector<ServerEndpoint> ServiceList;
    bool ServiceListBuilt = false;
    std::string CurrentServiceUrl;
    bool RecheckBusy = false;
    int32_t ServiceIndex = -1;

protected:
    void Start() override { Init(); }

private:
    void Init();
    void TryNextServer(std::string pid, std::string token, std::string memberId);
    engine::Coroutine CheckAccount(std::string pid, std::string token, std::string memberId);
    void OnAccountVerified(const std::string& token);
    engine::Coroutine CheckForUpdate();
    void RecheckNextServer();
    engine::Coroutine RecheckAccount();
    void AnswerRecheck(bool confirmed);
    void GetServerList();
    std::string GetServiceUrl(int32_t index) const;
    void MoveToFront(int32_t index);
    void PromoteSavedServer(const std::string& host);
};
