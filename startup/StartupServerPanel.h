#pragma once
// The start screen's server panel: the client version, the server the player will use (from the
// server-list web service: first the group that applies, then that group's servers), the account text
// check, and the hand-over to the start-up flow, which connects.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "startup/ServerEndpoint.h"
#include "startup/ServerInfoRecord.h"

class Recieve;
class StartupFlowController;
class UILabel;
namespace engine {
class Collider;
}

class StartupServerPanel : public engine::MonoBehaviour {
public:
    static constexpr std::string_view VersionPrefix = "Version ";
    static constexpr std::string_view AccountKey = "account";
    static constexpr std::string_view GroupNumberKey = "group_number";
    static constexpr std::string_view NextGroupNumberKey = "group_number_next";
    static constexpr std::string_view DefaultGroup = "0";
    static constexpr std::string_view NoServerNotice = "No server chosen";
    static constexpr std::string_view ServerIncompleteNotice = "Server details missing";
    static constexpr std::string_view UpdateNotice = "A new version is available.";
    static constexpr int32_t EnteringStage = 3;
    static constexpr int32_t AccountStage = 2;
    static constexpr float ServerListButtonPause = 2.0f;

    // The chosen server's display name and id.
    static inline std::string ServerDisplayName;
    static inline std::string ServerId;

    static void DescribeMessages(engine::MessageTable& table);

    // Whether version a is newer than b (three numbers each, compared as integers).
    static bool CompareVersions(std::string_view a, std::string_view b);
    // The first address of a host name, or empty.
    static std::string ResolveHost(const std::string& name);

    void ShowVersion();
    // Takes the endpoints of the endpoint list, then applies the flow's current server when it is
    // complete (RecordComplete) or fetches one.
    void LoadServer();
    static bool RecordComplete(const ServerInfoRecord& record);
    // A fetch of LoadServer is running.
    bool Loading() const { return *fetches_ > 0; }
    engine::Coroutine GroupRoutine(std::string groupNumber);
    engine::Coroutine ServerListRoutine(std::string group, std::string groupNumber);
    void ApplyRecord(const ServerInfoRecord& record);
    void OnEnter();
    // Enter after a choice in the server list (window 36): the flow's current server is applied, its id
    // kept as the last entered, then the checks of OnEnter run with the account text, or the verified
    // account when there is no text.
    void EnterChosenServer();
    // The first half of EnterChosenServer: the chosen server applied and kept as the last entered.
    void ApplyChosenServer();
    void ContinueStart();
    void OnSwitchAccount();
    void OnRelogin();
    void OnLogout();
    void OnServerList();
    void EnableServerListButton();
    void CheckVersion();
    engine::Coroutine VersionCheckRoutine();
    // The update text of a version document newer than the local version (the default notice when the
    // document has none); nothing when it is not newer or cannot be read.
    static std::optional<std::string> ReadUpdateText(std::string_view document, std::string_view local);

    engine::Ref<UILabel> ServerLabel;
    engine::Ref<UILabel> AccountLabel;
    engine::Ref<UILabel> ExtraLabel;
    engine::Ref<engine::GameObject> ErrorObject;
    engine::Ref<UILabel> VersionLabel;
    engine::Ref<engine::Collider> ButtonCollider;
    engine::Ref<Recieve> Bridge;
    engine::Ref<StartupFlowController> Flow;
    std::string ServerNote;
    std::string LocalVersion;
    std::vector<ServerEndpoint> Endpoints;
    float UnloadTimer = 0;

protected:
    void Update() override;

private:
    // Shared with the running fetches, which count themselves in and out.
    std::shared_ptr<int> fetches_ = std::make_shared<int>(0);
    void ShowNotice(std::string_view text);
    void Enter(const std::string& account);
};
