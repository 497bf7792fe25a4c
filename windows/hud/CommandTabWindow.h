#pragma once
// Window 73: eight tabs whose whole content comes from the server's scripts. Each tab sends a text
// command; the answers (queue kind 0x0D00, codes 25-31 and 35) become a countdown, two range labels, a
// row of reward cells, a claim button and lists of item rows and text rows.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Hook.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

namespace engine {
class Transform;
}
class MainUiManager;
class UILabel;
class UIPanel;
class UIScrollBar;
class UIScrollPanel;
class UISprite;
struct WindowCommand;

class CommandTabWindow : public engine::MonoBehaviour {
public:
    static constexpr int TabCount = 8;
    static constexpr int MaxCells = 16;
    static constexpr int MaxRetries = 5;
    // From a column picture's middle to the start of the word beside it.
    static constexpr float ColumnCaptionGap = 26;
    static constexpr std::string_view SelectedTabSprite = "tab_all_1";
    static constexpr std::string_view NormalTabSprite = "tab_all_0";
    static constexpr std::string_view ConditionPattern = R"(\{[^}]*\})";
    static constexpr std::string_view ConditionOpen = "{";
    static constexpr std::string_view ConditionClose = "}";
    static constexpr std::string_view TitleMarker = "*";
    static constexpr std::string_view TitlePrefix1 = "Ranking: ";
    static constexpr std::string_view TitlePrefix2 = "Event: ";
    static constexpr std::string_view TitleSuffix = "";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    // The command and argument a tab sends.
    static std::string_view TabCommand(int tab);
    static std::string_view TabArgument(int tab);
    // Window reward cell i of n: local x, y and scale.
    static void CellPlace(int i, int n, float& x, float& y, float& scale);
    // Days, hours, minutes and seconds of a countdown (negative counts as 0).
    static std::array<int32_t, 4> SplitCountdown(int32_t seconds);

    void SelectTab(int tab);
    void OnTab0Clicked() { SelectTab(0); }
    void OnTab1Clicked() { SelectTab(1); }
    void OnTab2Clicked() { SelectTab(2); }
    void OnTab3Clicked() { SelectTab(3); }
    void OnTab4Clicked() { SelectTab(4); }
    void OnTab5Clicked() { SelectTab(5); }
    void OnTab6Clicked() { SelectTab(6); }
    void OnTab7Clicked() { SelectTab(7); }
    void OnClaimClicked();
    void OnRewardCellClicked(engine::Ref<engine::GameObject> cell);
    void OnCloseClicked();
    void RetryRewardCells();
    void ApplyScrollTarget();

    void BuildItemRows(const std::string& text, int layout);
    void BuildTextRows(const std::string& text, int layout);
    void PlayOpenTween();
    void OpenTab(const std::string& text);
    void OpenTabIfText(const std::string& text);
    void BuildTabItems(const std::string& text);
    void ApplyModeText(const std::string& text, int mode);
    void SelectItemByName(const std::string& text);
    void SetTitle(const std::string& text);

    void ClearRows();
    void ApplyTabVisuals(int tab);
    void ShowPage(int page);
    void ShowCountdown();

    // Tabs
    std::vector<engine::Ref<UISprite>> TabSprites;
    engine::Ref<engine::Transform> SelectionMarker;
    std::vector<engine::Ref<engine::GameObject>> Pages;
    // List
    engine::Ref<engine::Transform> ListRoot;
    engine::Ref<UIPanel> ListPanel;
    engine::Ref<UIScrollBar> ScrollBar;
    // Where the list panel stands with its first row at the top: its scroll panel moves it.
    engine::Vector3 ListHome;
    // Templates
    engine::Ref<engine::GameObject> RewardCellTemplate;
    engine::Ref<engine::GameObject> TextRowTemplate;
    engine::Ref<engine::GameObject> ItemRowTemplate;
    // Reward area
    engine::Ref<engine::Transform> RewardGrid;
    engine::Ref<engine::GameObject> ClaimArea;
    engine::Ref<engine::GameObject> Tab7Area;
    std::vector<engine::Ref<UISprite>> HeaderSprites;  // two headers and the claim button
    std::vector<engine::Ref<UISprite>> ColumnSprites;
    std::vector<engine::Ref<UILabel>> RangeLabels;
    // Countdown: tabs 0, 1, 4, 5; tabs 2, 3; tab 6
    std::vector<engine::Ref<UILabel>> CountdownA, CountdownB, CountdownC;
    std::vector<engine::Ref<UILabel>>& CountdownLabels(int list) { return list == 0 ? CountdownA : list == 1 ? CountdownB : CountdownC; }
    int32_t Countdown = 0;
    float Elapsed = 0;
    bool Counting = false;
    // Mode header
    std::vector<engine::Ref<UILabel>> ColumnLabels;
    std::vector<engine::Ref<UISprite>> ModeSprites;
    engine::Ref<engine::GameObject> ModeObject;
    std::vector<engine::Ref<UISprite>> SingleSprites;
    std::vector<engine::Ref<UILabel>> TitleLabels;
    engine::Ref<UILabel> TitleLabel;
    // State
    static constexpr const char* HookOwner = "CommandTabWindow";
    CELLREALM_HOOK(Manager, engine::Ref<MainUiManager>);
    int32_t CurrentTab = -1;
    bool Ready = true;
    std::string ClaimArgument;
    std::string RewardText;
    int32_t RetryCounter = 0;
    float ScrollTarget = 0;
    // The place (list root y) of the row the scroll target brings into the view; none: the list's top.
    std::optional<float> ScrollRowY;

protected:
    void Start() override;
    void Update() override;

private:
    void PlaceColumnCaptions(bool second);
    // The column bars, marks and captions of the first layout or the second.
    void ApplyColumnLayout(bool second);
    void ShowHeading(bool shown);
    void ShowWindowClaim(bool shown);
    void BuildItemRowsCommand(std::shared_ptr<const WindowCommand> command);
    void BuildTextRowsCommand(std::shared_ptr<const WindowCommand> command);
    void ApplyModeTextCommand(std::shared_ptr<const WindowCommand> command);
    void ShowBusy(bool shown);
    void SetClaimSprite(int state, bool stopTweens);
    void MakeRewardCells();
    void ScheduleRetry();
    void SetSprite(size_t index, std::vector<engine::Ref<UISprite>>& list, std::string_view name);
    // Moves the list by less than a row so that the row at the view's top stands whole, while the
    // scroll target's row stays whole in the view.
    void SettleOnRowEdge(UIScrollPanel& scroll);
    // A list sent again while it shows replaces the rows it sent before, and opens at its top.
    void ClearList();
    // Row `row` (from 1) of the server's list in `state`: the first claimable one is where the list opens.
    void NoteClaimable(const std::string& state, size_t row, int& firstClaimable);
};
