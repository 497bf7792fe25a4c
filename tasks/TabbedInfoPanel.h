#pragma once
// The four-tab information window (window 69): each tab lists the entries of an XML list file (from the
// local cache, else from the package), and the selected entry shows its title, subtitle, a detail text
// or a picture, its reward cells and a follow button for its link.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Hook.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class MainUiManager;
class UILabel;
class UIPanel;
class UIScrollBar;
class UIScrollPanel;
class UISprite;
class UITexture;

class TabbedInfoRow : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }
    static void RegisterLayout();
    void Setup(const std::vector<std::string>& texts, int tab);

    engine::Ref<UISprite> Icon;
    engine::Ref<UILabel> TitleLabel;
    engine::Ref<UILabel> SubtitleLabel;
    engine::Ref<UILabel> BadgeLabel;
    engine::Ref<UILabel> ThirdLabel;
    engine::Ref<engine::GameObject> MarkerA;
    engine::Ref<engine::GameObject> MarkerB;
    std::string IconName, Title, Subtitle, Third, Detail, Link, Rewards;
};

class TabbedInfoPanel : public engine::MonoBehaviour {
public:
    // Removed from a list file before it is parsed.
    static constexpr std::string_view StrippedText = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    static constexpr std::string_view EntryParentPath = "lst";
    static constexpr std::string_view EntryName = "item";
    static constexpr std::string_view PackageFolder = "features/list/";
    static constexpr std::string_view PictureFolder = "/pictures/";
    static constexpr std::string_view PictureExtension = ".png";
    static constexpr std::string_view TitleSuffix = ":";
    static constexpr std::string_view SelectedTab = "row_selected";
    static constexpr std::string_view NormalTab = "row";
    static constexpr std::string_view TravelPrefix = ":fly_";
    static constexpr std::string_view TravelSuffix = "_1";
    static constexpr int32_t ClosedEvent = 0x1048;
    static constexpr float RowStep = 87;
    static constexpr int ScrollRows = 6;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    // The seven texts of each entry of a list file, in file order; none when the text is no XML document
    // or has no entry parent.
    static std::optional<std::vector<std::vector<std::string>>> ParseList(std::string text);
    // Position and scale of reward cell i of n.
    static void RewardCellPlace(int i, int n, engine::Vector3& position, float& scale);
    // Goods key and id of one reward entry ("key:12" or "12").
    static std::pair<std::string, int32_t> RewardEntry(const std::string& part);

    void Init();
    void SelectTab(int32_t tab);
    void LoadTab(int32_t tab);
    engine::Coroutine LoadList(std::string address, int32_t tab);
    void ApplyList(const std::vector<std::vector<std::string>>& entries, int32_t tab);
    void SelectRow(engine::Ref<engine::GameObject> row);
    engine::Coroutine LoadPicture(std::string address);
    void ShowRewards(const std::string& text);
    void OnIconReady();
    void FollowLink();
    void OnRewardClicked(engine::Ref<engine::GameObject> cell);

    std::vector<engine::Ref<UISprite>> TabSprites;
    engine::Ref<UITexture> Picture;
    engine::Ref<UILabel> SubtitleLabel;
    engine::Ref<UILabel> TitleLabel;
    engine::Ref<UILabel> DetailLabel;
    engine::Ref<engine::GameObject> Highlight;
    engine::Ref<engine::GameObject> RowTemplate;
    engine::Ref<UIPanel> ListPanel;
    engine::Ref<engine::GameObject> FollowButton;
    engine::Ref<engine::GameObject> RewardCellTemplate;
    engine::Ref<engine::GameObject> RewardContainer;
    std::string Link;
    std::string Rewards;
    static constexpr const char* HookOwner = "TabbedInfoPanel";
    CELLREALM_HOOK(Manager, engine::Ref<MainUiManager>);
    engine::Ref<UIScrollPanel> Drag;
    std::vector<engine::Ref<TabbedInfoRow>> Rows;
    // Beside the list only while it has more rows than its view holds; it moves with the list and steers it.
    engine::Ref<UIScrollBar> ScrollBar;
    int32_t CurrentTab = 0;
    // The goods key each reward cell shows, for its tip.
    std::map<engine::GameObject*, std::string> RewardKeys;

protected:
    void Start() override { Init(); }
};
