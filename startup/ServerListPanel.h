#pragma once
// The server selection window (dialog window 36): one tab per server group, the server last entered in
// a header item, a two-column grid of the chosen group's servers (each group fetched once per window and
// kept), and the choice of a server, which becomes the start-up flow's current server.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Hook.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "startup/ServerEndpoint.h"
#include "startup/ServerInfoRecord.h"

class MainUiManager;
class Recieve;
class UILabel;
class UIPanel;
class UIScrollPanel;
class UISprite;

class ServerGroupTab : public engine::MonoBehaviour {
public:
    static constexpr std::string_view TabSelectedSprite = "row_selected";
    static constexpr std::string_view TabNormalSprite = "row";
    static constexpr std::string_view CountOpen = "(";
    static constexpr std::string_view CountClose = ")";
    static void DescribeMessages(engine::MessageTable& table);

    void SetTexts(const std::string& name, const std::string& count);
    void Select();
    void Deselect();

    engine::Ref<UILabel> NameLabel;
    engine::Ref<UILabel> CountLabel;
    engine::Ref<UISprite> Background;
    std::string Key, Name, Count;
    bool IsSelected = false;
};

class ServerListItem : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);

    void Setup(const ServerInfoRecord& record);

    engine::Ref<UILabel> NameLabel;
    engine::Ref<UILabel> StatusLabel;
    engine::Ref<engine::GameObject> Badge;
    std::optional<ServerInfoRecord> Record;
};

class ServerListPanel : public engine::MonoBehaviour {
public:
    static constexpr std::string_view ChosenServerKey = "server_id";
    static constexpr std::string_view ServerKeyPreference = "zone_id";
    static constexpr std::string_view LastServerIdKey = "last_serverid";
    static constexpr std::string_view BusyNoticeText = "Please wait...";
    static constexpr std::string_view ListLoadFailedText = "List not found";
    static constexpr std::string_view NoRequestText = "No list found";
    static constexpr int32_t CloseEvent = 0x1411;
    static constexpr int32_t FailureWindowEvent = 0x2000;
    static constexpr int32_t MessageWindowEvent = 0x1400;
    // Where the grid and its clip return before a group is shown.
    static constexpr float GridResetX = -38.6f, GridResetY = 212.5f, GridResetZ = -5.0f;
    static constexpr float GridClipX = 173.0f, GridClipY = -196.0f, GridClipWidth = 750.0f, GridClipHeight = 518.0f;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void StartLoading();
    engine::Coroutine LoadGroups();
    engine::Coroutine LoadLastServer(std::string groupKey);
    engine::Coroutine LoadGroup(std::string groupKey);
    void OnGroupClicked(engine::Ref<engine::GameObject> tab);
    void OnServerClicked(engine::Ref<engine::GameObject> item);
    void ShowCachedGroup();
    void ClearBusy();
    void ClearGrid();
    // The grid back at its top: restriction off, no spring, reset position and clip, restriction on.
    void ResetGrid();
    void ServerChosen();
    // Back (and Escape): the list goes and the account login comes up again; the next login lists anew.
    void Back();
    void PlayClick();

    engine::Ref<engine::GameObject> Grid;
    engine::Ref<engine::GameObject> ItemPrefab;
    engine::Ref<ServerListItem> HeaderItem;
    engine::Ref<engine::GameObject> TabRoot;
    engine::Ref<engine::GameObject> TabPrefab;
    std::map<std::string, std::vector<ServerInfoRecord>> GroupCache;
    std::vector<engine::Ref<ServerGroupTab>> Tabs;
    static constexpr const char* HookOwner = "ServerListPanel";
    CELLREALM_HOOK(Manager, engine::Ref<MainUiManager>);
    engine::Ref<Recieve> Bridge;
    engine::Ref<UIPanel> GridClip;
    engine::Ref<UIScrollPanel> GridScroll;
    engine::Ref<UIScrollPanel> TabScroll;
    engine::Ref<engine::GameObject> Backdrop;
    engine::Ref<engine::GameObject> Marker;
    // Hidden whenever a group's list is shown.
    std::vector<engine::Ref<engine::GameObject>> ListHidden;
    std::string LocalVersion;
    std::string CurrentGroupKey;
    std::vector<ServerEndpoint> Endpoints;
    bool Busy = false;
    // Requests made, for the window's own record of what it fetched.
    int ListRequests = 0;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowLoading(bool shown);
    void PrepareGrid();
    void LoadFailed(std::string_view text);
    void ParseFailed();
    void AddItem(const ServerInfoRecord& record, size_t index);
    void FillGrid(const std::vector<ServerInfoRecord>& records);
};
