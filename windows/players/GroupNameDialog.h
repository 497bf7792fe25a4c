#pragma once
// Window 10: the player-group window. It hosts one of four group views at a time behind four tabs (the
// player's group, its members, its applicants, every group), a search that filters the three lists, the
// panel of the player's pending application and the name entry for founding a group.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UILabel;
class UISprite;
namespace engine {
class Prefab;
}

class GroupNameDialog : public engine::MonoBehaviour {
public:
    static constexpr int32_t MinimumLevel = 12;
    static constexpr int32_t RequestViewRole = 200;
    static constexpr float SpinStep = 0.04f;
    static constexpr float SpinDegrees = 25;
    static constexpr float RefreshDelay = 1;
    static constexpr std::string_view RefreshStep = "RefreshState";
    static constexpr std::string_view NameEnteredMessage = "OnNameEntered";
    static constexpr std::string_view NameCancelledMessage = "OnNameCancelled";
    // Layouts of the four views (by state) and of the name entry; a view not registered under its
    // resource path is read from its window bundle of the package.
    static constexpr std::string_view ViewLayouts[4] = {"GroupManageWindow", "GroupMemberListWindow", "GroupRequestListWindow", "GroupListWindow"};
    static constexpr std::string_view NameEntryPrefab = "Layouts/GroupNameEntry";
    static constexpr std::string_view SearchPlaceholder = "Search by name";
    static constexpr std::string_view SelectedTab = "button_pressed";
    static constexpr std::string_view UnselectedTab = "button";
    static constexpr std::string_view CreateActive = "button_pressed";
    static constexpr std::string_view CreateNormal = "button";
    static constexpr std::string_view TagOpening = "[";
    static constexpr std::string_view TagClosing = "]";
    static constexpr std::string_view AppliedOpening = "You have applied to join ";
    static constexpr std::string_view AppliedClosing = ".";
    static constexpr std::string_view WaitingOpening = "Your application to ";
    static constexpr std::string_view WaitingClosing = " is waiting for an answer.";
    static constexpr std::string_view NoGroupNotice = "You are not a member of a group.";                        // N1
    static constexpr std::string_view NoRightNotice = "Only the group's leader or a deputy may see the applications.";  // N2
    static constexpr std::string_view LevelNotice = "You may apply to a group from level 12.";                  // N3
    static constexpr std::string_view AppliedNotice = "Your application has been sent.";                       // N4
    static constexpr std::string_view HasGroupNotice = "You are already a member of a group.";                  // N5
    static constexpr std::string_view ApplicationLevelNotice = "Applications to groups open at level 12.";      // N6
    static constexpr std::string_view NoApplicationNotice = "You have no application waiting.";                 // N7
    static constexpr std::string_view PendingNotice = "Your application is still waiting for an answer.";      // N8
    static constexpr std::string_view FoundedNotice = "You are already a member of a group.";                   // N9

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    // The display form of a group name: the server tag in brackets taken out.
    static std::string DisplayName(std::string_view name);

    engine::Ref<engine::GameObject> ListHeaderA;
    engine::Ref<engine::GameObject> ListHeaderB;
    engine::Ref<engine::GameObject> ApplicationPanel;
    engine::Ref<UILabel> ApplicationLabel;
    engine::Ref<engine::GameObject> ManageView;
    engine::Ref<engine::GameObject> MemberView;
    engine::Ref<engine::GameObject> RequestView;
    engine::Ref<engine::GameObject> GroupListView;
    engine::Ref<engine::GameObject> NameEntry;
    engine::Ref<engine::GameObject> ViewRoot;
    engine::Ref<engine::GameObject> SearchBar;
    engine::Ref<engine::GameObject> WaitingMark;
    engine::Ref<UISprite> TabSpriteManage;
    engine::Ref<UISprite> TabSpriteRequests;
    engine::Ref<UISprite> TabSpriteMembers;
    engine::Ref<UISprite> TabSpriteGroups;
    engine::Ref<UISprite> CreateSprite;
    engine::Ref<UILabel> SearchLabel;
    int32_t State = 3;
    float SpinTimer = 0;

    void Init();
    void SetState() { TrySwitch(0); }
    void ShowMemberView() { TrySwitch(1); }
    void ShowRequestView() { TrySwitch(2); }
    void ShowResult();
    void Search();
    void Submit(std::string groupName);
    void ShowApplication();
    void HideApplication();
    void CancelApplication();
    void OpenNameEntry();
    void OnNameEntered(std::string name);
    void OnNameCancelled() { CloseNameEntry(); }
    void CloseNameEntry();
    void RefreshState();
    void Close();
    void OnButtonSound();

protected:
    void Start() override { Init(); }
    void Update() override;

private:
    void TrySwitch(int32_t target);
    void SwitchTo(int32_t target);
    void HideStateView();
    void ShowStateView();
    engine::Ref<engine::GameObject>& ViewOf(int32_t state);
    engine::Ref<engine::GameObject> CreateView(int32_t state);
    void SelectTab(int32_t state);
    void ShowSearchText(std::string_view text);
    void ShowApplicationText(std::string_view opening, std::string_view name, std::string_view closing);
};

// The name entry of a new group: the typed name is refused when it is wider than 14 units (1 for a
// character below 128, 2 for any other) or holds a character a group name may not have.
class GroupNameEntry : public engine::MonoBehaviour {
public:
    static constexpr size_t MaximumWidth = 14;
    static constexpr std::string_view RefusedTexts[5] = {"[", "]", " ", "'", "\""};
    static constexpr std::string_view TooWideText = "";
    static constexpr std::string_view TooWideNotice = "A group name may have at most 14 letters, or 7 wide characters.";  // N10
    static constexpr std::string_view RefusedNotice = "A group name may not hold brackets, spaces or quotes.";           // N11

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    // UTF-8 text measured as its UTF-16 units: 1 for each unit below 128, 2 for each other.
    static size_t DisplayWidth(std::string_view text);

    engine::Ref<UILabel> InputLabel;
    engine::Ref<engine::GameObject> Target;

    void Confirm();
    void Cancel();
    void OnButtonSound();
};
