/*
 * Keeps what the window must remember between server answers, frames and taps. Category is the tab
 * the player wants, while PageCategory and Page describe the answer last read; ShowRows compares
 * the two categories to drop late answers. LastFullPage and MayRequestMore steer the paging,
 * MyRankPending the search for the player's own place, and MenuOpen with SelectedName the name
 * menu. The methods reached by name are listed in DescribeMessages.
 */
#pragma once
// Window 8: the server's ranking lists in six categories, ten rows a page, the next page asked for
// when the list is scrolled to its end; the player's own place; a name menu with three player actions.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

struct LabelClickInfo;
class UILabel;
class UIScrollBar;
class UISprite;
class ValueList;

class RankingListWindow : public engine::MonoBehaviour {
public:
    static constexpr int WindowId = 8;
    // The order is that of TabSprites, matched by index; there is no 105, so an index cannot be
    // computed from the number.
    static constexpr std::array<int32_t, 6> Categories{100, 101, 102, 103, 104, 106};
    static constexpr float FirstRowY = 218;
    static constexpr float RowStep = 60;
    static constexpr std::string_view NameSeparator = "_";
    // Indexed by place less one, like MedalBackgrounds, for places 1 to 3.
    static constexpr std::array<std::string_view, 3> MedalSprites{"icon_1", "icon_2", "icon_3"};
    static constexpr std::array<std::string_view, 3> MedalBackgrounds{"row_selected", "row_selected", "row_selected"};
    static constexpr std::string_view RowBackground = "row";
    // Indexed by the row's kind less 100; ShowRows holds three colours in the same order.
    static constexpr std::array<std::string_view, 3> KindCaptions{"Warrior", "Mage", "Archer"};
    static constexpr std::string_view NotRankedText = "Not ranked";
    static constexpr std::string_view ExtraOpen = " (extra ";
    static constexpr std::string_view ExtraClose = ")";
    static constexpr std::string_view OwnNameNotice = "That is you.";
    static constexpr std::string_view SelectedTab = "button_pressed";
    static constexpr std::string_view NormalTab = "button";
    static constexpr std::array<std::string_view, 3> HeaderSprites{"row", "row_selected", "window"};

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<engine::GameObject> RowPrefab;
    engine::Ref<engine::GameObject> ListRoot;
    engine::Ref<engine::GameObject> LoadingMark;
    engine::Ref<engine::GameObject> NameMenu;
    engine::Ref<engine::GameObject> MenuFrame;
    // The list's scroll bar: its preset fixes the thumb and answers ResetScroll.
    engine::Ref<engine::GameObject> ScrollPreset;
    std::vector<engine::Ref<UISprite>> TabSprites;
    engine::Ref<UISprite> HeaderSprite;
    // The answer waiting for ShowRows; null after ClearRows.
    std::shared_ptr<ValueList> Rows;
    std::string SelectedName;
    engine::Ref<UILabel> MyRankLabel;
    int32_t Category = 100;
    // The last page shown with ten rows, or -1 when there is none since the list was emptied.
    int32_t LastFullPage = -1;
    int32_t Page = 0;
    int32_t PageCategory = 0;
    // 1 while the name menu is open, otherwise 0.
    int32_t MenuOpen = 0;
    float MarkTimer = 0;
    bool MyRankPending = true;
    // False from the request for a next page until a full page has been shown.
    bool MayRequestMore = true;

    void HideOverlays();
    void CheckScrollEnd();
    void TurnLoadingMark();
    void OnRankingPage(std::shared_ptr<ValueList> rows);
    void ShowRows();
    void ClearRows();
    void SelectTab(int32_t category);
    void ShowTab();
    void OnNameClicked(std::shared_ptr<LabelClickInfo> info);
    void ChatWithSelected();
    void InspectSelected();
    void NameActionSelected();
    void HideMenu();
    void Close();
    void PlayClick();

protected:
    void Start() override { HideOverlays(); }
    void Update() override;

private:
    void OpenMenuAt(float x, float y);
    void PostWithName(int32_t kind, int32_t param);
    static std::string OwnName();
};
