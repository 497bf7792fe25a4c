#pragma once
// Window 2: the player's relations with other players (friends 100, the other kind 50, blocked 20), one
// kind a tab, with a tap popup on a name to inspect the player, chat privately or change the relation.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UILabel;
class UISprite;
struct LabelClickInfo;

// One relation as the window shows it: copied out of the player's table under its lock, so a row built
// 0.01 s later never reads a live entry the receive thread may be changing.
struct RelationRow {
    std::string Name;
    int32_t Online = 0;
    int32_t Kind = 0;
    int32_t ClassCode = 0;
    int32_t SecondRank = 0;
    int32_t Level = 0;
};

class PlayerListWindow : public engine::MonoBehaviour {
public:
    static constexpr std::string_view ShowStep = "ShowCurrentList";
    static constexpr float ShowDelay = 0.01f;
    static constexpr std::string_view OnlinePrefix = "On_";
    static constexpr std::string_view OfflinePrefix = "Off_";
    static constexpr std::string_view OfflineText = "Offline";
    static constexpr std::string_view ClassTexts[3] = {"Warrior", "Mage", "Archer"};
    static constexpr std::string_view RankOpening = " (rank ";
    static constexpr std::string_view RankClosing = ")";
    // A level the record does not hold.
    static constexpr std::string_view NoLevelText = "-";
    static constexpr std::string_view TabTextA = "Online ";
    static constexpr std::string_view TabTextB = " / ";
    static constexpr std::string_view SelectedTab = "tab_on";
    static constexpr std::string_view UnselectedTab = "tab_off";
    static constexpr std::string_view SelfNotice = "That is you.";
    static constexpr std::string_view NoticeA = "You have added ";
    static constexpr std::string_view NoticeB = " to your blocked list.";
    static constexpr std::string_view NoticeC = " is now marked as a rival.";
    static constexpr std::string_view NoticeD = " to your friends.";
    static constexpr std::string_view NoticeE = "You have removed ";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<UILabel> TabInfoLabel;
    engine::Ref<UISprite> TabSprite100;
    engine::Ref<UISprite> TabSprite50;
    engine::Ref<UISprite> TabSprite20;
    engine::Ref<engine::GameObject> ActionPopup;
    engine::Ref<engine::GameObject> RowPrefab;
    engine::Ref<engine::GameObject> RowGrid;
    engine::Ref<engine::GameObject> PopupFrame;
    std::vector<RelationRow> List100;
    std::vector<RelationRow> List50;
    std::vector<RelationRow> List20;
    std::string SelectedName;
    int32_t CurrentKind = 100;
    int32_t PopupShown = 0;
    int32_t OnlineCount100 = 0;
    int32_t OnlineCount50 = 0;
    int32_t OnlineCount20 = 0;

    void Rebuild();
    void ShowCurrentList();
    // The level column: the level and, when there is one, the second rank value after it.
    static std::string LevelText(const RelationRow& entry);
    void AddRow(const RelationRow& entry);
    void UpdateTabs();
    void ClearRows();
    void OnNameClick(std::shared_ptr<const LabelClickInfo> info);
    void InspectSelected();
    void ChatWithSelected();
    void SetRelation100();
    void SetRelation50();
    void SetRelation20();
    void SetRelationNone();
    void ClosePopup();
    void HidePopup();
    void Close();
    void OnButtonSound();
    // The layout's buttons send it with their number.
    void SelectKind(int32_t kind);

private:
    void ShowLater();
    void OpenPopup(const LabelClickInfo& info);
    void SetRelation(int32_t kind, std::string notice);
};
