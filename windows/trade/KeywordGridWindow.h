#pragma once
// Window 60: seven category tabs whose content the server sends as short texts (feature type 17 of the
// server feature texts): the category's goods icons, a grid of rows sorted by level, a mark for the
// category's flag, and a strip that opens with the player's point total.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class KeywordIconCell;
class TaskManager;
class UILabel;
class UIPanel;

// The goods of one category: name -> text and name -> zero-padded icon number, in arrival order.
class KeywordRewardRecord {
public:
    std::string CategoryKey;
    std::vector<std::pair<std::string, std::string>> GoodsTexts;
    std::vector<std::pair<std::string, std::string>> GoodsIcons;
    void Set(const std::string& name, const std::string& text, const std::string& number);
};

// One row of the grid, ordered by level.
struct KeywordGridEntry {
    std::string FirstText;
    std::string Name;
    std::string Progress;    // two numbers joined by '/'
    std::string Multiplier;
    std::string Link;
    int32_t Level = 0;
    // Levels ascending.
    int CompareTo(const KeywordGridEntry& other) const { return Level < other.Level ? -1 : Level > other.Level ? 1 : 0; }
};

class KeywordGridWindow : public engine::MonoBehaviour {
public:
    static constexpr int TabCount = 7;
    static constexpr std::array<float, TabCount> TabX{0, 135, 270, 405, 540, 675, 810};
    static constexpr std::array<float, TabCount - 1> SnapBands{68, 203, 338, 473, 608, 743};
    static constexpr std::array<std::string_view, TabCount> CommandKeys{"kw0", "kw1", "kw2", "kw3", "kw4", "kw5", "kw6"};
    static constexpr std::array<std::string_view, TabCount> CategoryKeys{"cat0", "cat1", "cat2", "cat3", "cat4", "cat5", "cat6"};
    static constexpr std::string_view TitleText = "Keyword rewards";
    static constexpr std::string_view PrivilegeTitleText = "Privilege rewards";
    static constexpr std::string_view CommandText = "kwd";
    static constexpr std::string_view OpeningArgument = "open";
    static constexpr std::string_view Terminator = "?";
    static constexpr std::string_view NameMarker = "*";
    static constexpr std::string_view LinkPattern = R"(\[link=[^\]]*\])";
    static constexpr std::string_view LinkOpening = "[link=";
    static constexpr std::string_view LinkClosing = "]";
    static constexpr std::string_view ReplacedText = "&colon;";
    static constexpr std::string_view ReplacementText = ";";
    static constexpr std::string_view ProgressOpening = "(";
    static constexpr std::string_view ProgressSeparator = "/";
    static constexpr std::string_view ProgressClosing = ")";
    static constexpr float IconSpacing = 160;
    static constexpr float RowPitch = 61;
    static constexpr float FirstRowY = -57;
    static constexpr float RevealStep = 30;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    // The strip's clip width for a point total; 1 below 30.
    static float TargetWidthFor(int32_t points);

    void SetCountLabel();
    void SelectTab(int tab);
    void SnapHighlight();
    void NextTab();
    void SendTabCommand();
    void AddRecord(std::string text);
    void ParseKeyword(std::string text);
    void BuildGrid(std::string text);
    void Refresh();
    void OnIconReady();
    void ShowCellTip(engine::Ref<engine::GameObject> cell);
    void PlayClick();
    void PlayFlagMark();

    // The selected tab (by its category key), -1 when none matches.
    int SelectedTab() const;

    engine::Ref<UILabel> HeaderLabel;
    engine::Ref<engine::GameObject> TabHighlight;
    engine::Ref<engine::GameObject> FlagMark;
    engine::Ref<engine::GameObject> UnflaggedMark;
    engine::Ref<UILabel> PointLabel;
    engine::Ref<UIPanel> ProgressPanel;
    float TargetWidth = 1;
    bool Revealing = false;
    engine::Ref<engine::GameObject> IconCellPrefab;
    engine::Ref<engine::GameObject> IconRowRoot;
    engine::Ref<UIPanel> IconRowPanel;
    engine::Ref<engine::GameObject> RowPrefab;
    engine::Ref<engine::GameObject> GridRoot;
    std::string CommandKey;
    std::string CategoryKey;
    std::vector<KeywordRewardRecord> Records;
    std::vector<KeywordGridEntry> Entries;
    std::vector<std::pair<std::string, bool>> Flags;
    bool FirstSelectionDone = false;
    engine::Ref<TaskManager> Tasks;

protected:
    void Start() override;
    void Update() override;

private:
    void TakeTabKeys(int tab);
    bool* FlagOf(const std::string& category);
};
