#pragma once
// Carries the player from the start screen to a connected game session: the platform login at start,
// the network check, the game service's version manifest (stale cache entries purged), a new session
// connected with an 8-second connect time-out and a 15-second wait for the role list, the login web
// service and the login request, the role list request, the role hand-over to the world root, the
// signed role reports and the status box's buttons. It also eases the interface camera towards the
// size the screen-fit setting chose.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/media/engine/WWW.h"
#include "startup/ServerEndpoint.h"
#include "startup/ServerInfoRecord.h"
#include "ui/StartupFlowBase.h"

class NoticeBoard;
class Recieve;
class UILabel;

class StartupFlowController : public StartupFlowBase {
public:
    static constexpr float ConnectTimeoutSeconds = 8.0f;
    static constexpr float CloseWaitSeconds = 15.0f;
    static constexpr float PlatformLoginDelay = 2.0f;
    static constexpr float PlatformLoginRetry = 3.0f;
    static constexpr float ZoomStepSeconds = 0.02f;
    static constexpr float ZoomStep = 0.003f;

    // Local events posted here.
    static constexpr int32_t ConnectFailedEvent = 0x2000;
    static constexpr int32_t CloseEntryWaitEvent = 0x2003;
    static constexpr int32_t MessageWindowEvent = 0x1400;
    static constexpr int32_t CloseMessageWindowEvent = 0x1401;
    static constexpr int32_t ServerListEvent = 0x1410;
    // The login screen's message window, opened by local event 0x1400.
    static constexpr int MessageWindowId = 31;

    // Texts of the start screen and of the game service's requests.
    static constexpr std::string_view NoServerText = "No IP";
    static constexpr std::string_view SavedServiceKey = "Service";
    static constexpr std::string_view ManifestPath = "/game/manifest.php";
    static constexpr std::string_view ManifestActionField = "mode";
    static constexpr std::string_view ManifestActionValue = "ver";
    static constexpr std::string_view VersionFileName = "version.text";
    static constexpr std::string_view DefaultVersion = "1.0.0";
    // Every XML reply is sent with this declaration, which does not match its bytes.
    static constexpr std::string_view XmlStripText = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>";
    static constexpr std::string_view ManifestVersionElement = "clientdata";
    static constexpr std::string_view VersionAttribute = "ver";
    static constexpr std::string_view PurgeElement = "delete";

    // The login web service form.
    static constexpr std::string_view LoginAccountField = "username";
    static constexpr std::string_view LoginClientField = "clientv";
    static constexpr std::string_view LoginClientText = "ios01";
    static constexpr std::string_view LoginTagField = "channelid";
    static constexpr std::string_view SignatureField = "sign";
    static constexpr std::string_view LoginRefusedText = "Fail!";
    static constexpr int32_t LoginFirstValue = 101;
    static constexpr int32_t LoginSecondValue = 1999;
    static constexpr int32_t LoginThirdValue = 0;

    // The report service.
    static constexpr std::string_view ReportHostElement = "ip";
    static constexpr std::string_view ReportPath = "/stat/role.php";
    static constexpr std::string_view DelayedReportPath = "/stats/playing.php";
    static constexpr std::string_view ReportStepField = "s";
    static constexpr std::string_view CreationStepCode = "add";
    static constexpr std::string_view RemovalStepCode = "del";
    static constexpr std::string_view ReportAccountField = "account";
    static constexpr std::string_view ReportRoleField = "persona";
    static constexpr std::string_view ReportTagField = "source";
    static constexpr std::string_view ReportTimeField = "time";
    static constexpr std::string_view DelayedReportName = "DelayReport";
    // The world root's method that takes the chosen role (the scene controller's local events).
    static constexpr std::string_view WorldRootNoticeMethod = "OnMessage";

    static void DescribeMessages(engine::MessageTable& table);

    // ZoomActive (the interface camera's easing) is the base's, so that the teardowns can stop it.

    // ---- Start and the way to a session
    void TryPlatformLogin();
    void CheckNetworkAndStart();
    engine::Coroutine ConnectServerRoutine();
    void SetAccount(std::string accountId, std::string second);
    void SetSelection(std::string first, std::string accountName, std::string token, std::string fourth);
    void ShowPanels() override;
    void HidePanels() override;
    void SetAccountSelection(std::string first, std::string account, std::string token, std::string fourth) override {
        SetSelection(std::move(first), std::move(account), std::move(token), std::move(fourth));
    }
    // The notice board (set with the scene) shows or fetches the notices.
    void ShowOrQueue(bool onceOnly) override;
    static bool IsNetworkReachable();
    // Deletes a file, or a folder with everything in it; symbolic links are removed, never followed.
    static void DeletePath(const std::filesystem::path& path);
    // A purge name of the manifest: deleted only when it names an entry strictly inside the cache folder.
    // The manifest's version entries in order (each is written to the version file), and the cache
    // entries to purge: those of the entries newer than `local`.
    struct ManifestReading {
        std::vector<std::string> versions;
        std::vector<std::string> purge;
    };
    static ManifestReading ReadManifest(std::string manifestText, std::string_view local);
    // The report host the document names, when it is a valid host (with an optional port).
    static std::optional<std::string> ReadReportHost(std::string documentText);
    static bool DeleteCacheEntry(const std::string& cacheFolder, std::string_view name);

    // ---- Login web service and login request
    void OnConnected() override;
    engine::Coroutine LoginWebServiceRoutine();
    static std::string Md5Hex(std::string_view text);

    // ---- Entry and role steps
    void RequestRoleList() override;
    void NotifyWorldRoot() override;
    void SetRoleName(std::string name);
    void StartCreationReport();
    void StartRemovalReport();
    engine::Coroutine ReportHostRoutine(bool afterRemoval);
    engine::Coroutine CreationReportRoutine();
    engine::Coroutine RemovalReportRoutine();
    engine::Coroutine DelayedReportRoutine();
    void StopNamedRoutine();
    void CancelLogin();
    void ContinueFromStatus();
    void PlayClick();

    // Unix seconds of now, as the reports carry them.
    static std::string ReportTimeStamp();
    // The signature of a report made at the time stamp.
    static std::string ReportSignature(std::string_view timeStamp);

    std::array<engine::Ref<engine::GameObject>, 2> ScreenPanels;
    std::optional<std::string> LoginReply;
    std::string AccountExtra;
    std::string RoleName;
    // ReturnCover, StatusLabel, StatusBox, CloseWaiting and Notices are the interface manager's side
    // of the flow (StartupFlowBase).
    std::array<std::string, 4> AccountTexts;
    std::string SceneTag;
    engine::Ref<engine::GameObject> StatusExtra;
    // Shown with the update text when the version document offers a newer client.
    engine::Ref<engine::GameObject> UpdateBox;
    engine::Ref<Recieve> Bridge;
    engine::Ref<NoticeBoard> Board;
    ServerInfoRecord CurrentServer;
    std::vector<ServerEndpoint> Endpoints;
    std::string ReportHost;
    float ZoomTimer = 0.0f;
    float ConnectTimer = 0.0f;
    bool ConnectWaiting = false;
    float CloseTimer = 0.0f;

protected:
    void Start() override;
    void Update() override;

    // The interface manager shows its message window (the connect time-out then stays silent).
    virtual bool MessageWindowShown() const;

private:
    // Posts the form to the game service: the saved address first, then each endpoint in order; the
    // first success is saved. Leaves the last request made in `last` (none when none was made); each
    // caller has its own, so that two searches at once never share a request.
    using ServiceRequest = std::shared_ptr<std::optional<engine::WWW>>;
    engine::Coroutine PostToGameService(std::string path, engine::WWWForm form, ServiceRequest last);
    engine::Coroutine RoleChangeReport(std::string stepCode);
    void UpdateCloseWait();
    void UpdateZoom();
    void UpdateConnectTimeout();
    void ShowStatus(std::string_view text);
    static void PostLocal(int32_t kind);
};
