#pragma once
// The talk window the interface manager uses for the task manager's function talks (shops, banks, the
// task board): the talk title, the talk text as rich text with links, and a dozen prefab layouts that
// give the drawn links buttons by their number and the talk title. Every action goes back to the task
// manager as a link; the window itself sends only the view request. A purchase panel picks a quantity
// of six fixed goods.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class HtmlLinkText;
class TaskManager;
class UILabel;
class UIPanel;
class UIScrollBar;
class UIScrollPanel;
class UISlider;
class UISprite;

class TaskListWindow : public engine::MonoBehaviour {
public:
    // ---- Fixed texts
    static constexpr std::string_view TitleA = "Bank", MarkerA = "<cost>";
    static constexpr std::string_view TitleB = "Camp", MarkerB = "<toll>";
    static constexpr std::array<std::string_view, 4> TitlesCF{"Rank", "Arms", "Fame", "Post"};
    static constexpr std::string_view TitleG = "Mail";
    static constexpr std::string_view TitlePartH = "Opt";
    static constexpr std::string_view TitlePartI = "Cntr";
    static constexpr std::string_view OptionP = "[on]", OptionQ = "[pick]", OptionR = "[no]";
    static constexpr std::array<std::string_view, 10> TabKeys{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};
    static constexpr std::string_view SpriteSelected = "chip_1", SpriteNormal = "chip_0";
    static constexpr std::string_view OptionPrefKey = "task_list_option_";
    static constexpr std::string_view PairJoiner = " reaches ", PairEnding = " now";
    static constexpr std::array<std::string_view, 6> CountTexts{"Red seals held:   ", "Blue seals held:  ", "Gold seals held: ",
                                                                "Jade seals:  ", "Iron seals held:  ", "Star seals held: "};
    static constexpr std::string_view CountEnding = " ok.";
    static constexpr std::array<int32_t, 6> CountGoods{10220, 10215, 10218, 10219, 10217, 10216};
    static constexpr std::string_view ValueExpression = "%%[^%]*%%";
    static constexpr std::string_view ValueMarker = "%%";
    static constexpr std::string_view QuantitySeparator = "_#";
    static constexpr std::string_view TooFarNotice = "Too far";
    static constexpr std::string_view TaskObjectName = "Task";
    struct Goods {
        std::string_view key;
        std::array<std::string_view, 2> links;  // the second may be empty
        int32_t price;
        std::string_view title;
    };
    static constexpr std::array<Goods, 6> PurchaseGoods{{
        {"herb", {":buy_herb_small", ":buy_herb_potion_2"}, 100, "Herbal"},
        {"tonic", {":buy_tonic_bottle", ":buy_tonic_bottle_2"}, 980, "Tonic X"},
        {"scrolls", {":buy_scroll_return", ""}, 5000, "Return"},
        {"feather_pack", {":buy_feather_pack_small", ":buy_feather_pack_of_twenty"}, 310, "Plumes"},
        {"arrows", {":buy_arrows_quiver", ":buy_arrows_quiver_large"}, 268, "Bow"},
        {"bandage", {":buy_bandage_plain_", ":buy_bandage_plain_stack"}, 68, "Wrap"},
    }};

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    // The layout Arrange picks for n links under a title and a text.
    enum class Layout { Cost, Single, Headers, FourLinks, List, FiveLinks, Options, SixLinks, Counter, Tabs, Sprites, None };
    static Layout ChooseLayout(size_t n, std::string_view title, std::string_view text);
    // A talk value as a plain label shows it: the talk text's line breaks and entities made plain.
    static std::string CleanValueText(std::string text);
    // The quantity the slider gives (1 to 99).
    static int32_t SliderQuantity(float slider);

    void Open();
    void CheckLinks();
    void Arrange();
    void ShowPurchase(std::string key);
    void SelectOption(int32_t index);
    void SelectTab(int32_t index, int32_t mode);
    void OnLinkClick(std::string link);
    void OnRowClick(engine::Ref<engine::GameObject> row);
    void OnCostButtonClick(engine::Ref<engine::GameObject> button);
    void OnSpriteTabClick(engine::Ref<engine::GameObject> button);
    void OnOptionClick(engine::Ref<engine::GameObject> option);
    void OnTabClick(engine::Ref<engine::GameObject> tab);
    void OnCloseClick();
    void OnDismiss();
    void ResetPanel();
    void ResetText();
    void OnGoClick();
    void OnQuantityPlus();
    void OnQuantityMinus();
    void OnQuantitySlider();
    void OnPurchaseConfirm();
    void OnPurchaseCancel();
    void HideCostNoticeA();
    void HideCostNoticeB();
    void OnNoticeButtonClick();
    void OnViewClick();
    void OnClickSound();

    // ---- Scene references
    engine::Ref<engine::GameObject> PanelObject;
    engine::Ref<UIPanel> Panel;
    engine::Ref<engine::GameObject> ListRoot;
    engine::Ref<UILabel> TitleLabel;
    engine::Ref<engine::GameObject> PurchasePanel;
    engine::Ref<UISlider> QuantitySlider;
    std::vector<engine::Ref<UILabel>> PurchaseLabels;  // goods title, quantity, total, unit price
    engine::Ref<UIScrollPanel> Scroll;
    // Beside the text only while it is longer than its view; it moves with the text and steers it.
    engine::Ref<UIScrollBar> ScrollBar;
    engine::Ref<engine::GameObject> Bottom;
    std::vector<engine::Ref<engine::GameObject>> HeaderRows;
    engine::Ref<engine::GameObject> CostPanel;
    std::vector<engine::Ref<engine::GameObject>> CostButtons;
    engine::Ref<engine::GameObject> CostLinkHolder;
    std::vector<engine::Ref<engine::GameObject>> CostNotices;
    engine::Ref<engine::GameObject> ListPanel;
    std::vector<engine::Ref<engine::GameObject>> ListRows;
    engine::Ref<engine::GameObject> OverlayPanel;
    std::vector<engine::Ref<engine::GameObject>> Options;
    engine::Ref<engine::GameObject> FivePanel;
    std::vector<engine::Ref<UILabel>> FiveLabels;
    std::vector<engine::Ref<engine::GameObject>> FiveButtons;
    engine::Ref<engine::GameObject> SixPanel;
    std::vector<engine::Ref<UILabel>> SixLabels;
    engine::Ref<engine::GameObject> TabPanel;
    std::vector<engine::Ref<engine::GameObject>> Tabs;
    engine::Ref<engine::GameObject> SpritePanel;
    std::vector<engine::Ref<UILabel>> SpriteLabels;
    std::vector<engine::Ref<engine::GameObject>> SpriteButtons;
    engine::Ref<engine::GameObject> CounterPanel;
    std::vector<engine::Ref<UILabel>> PairLabels;
    std::vector<engine::Ref<UILabel>> ValueLabels;
    std::vector<engine::Ref<UILabel>> CountLabels;
    engine::Ref<engine::GameObject> FourPanel;
    std::vector<engine::Ref<UILabel>> FourLabels;
    std::vector<engine::Ref<UILabel>> MarkedValueLabels;
    std::vector<engine::Ref<UILabel>> MarkedPairLabels;

    // ---- State
    engine::Ref<TaskManager> Tasks;
    std::vector<std::string> Links;
    std::string ClickedLink;
    int32_t UnitPrice = 0;
    int32_t Quantity = 1;
    int32_t MarkedIndex = 0;
    int32_t SelectedTab = 0;
    int32_t RebuildCount = 0;
    float ArrangeTimer = 0;

protected:
    void Update() override;

private:
    void HideLayoutPanels(bool withFourLinks);
    void ShowScrollBar();
    void FindTasks();
    std::string PrepareText();
    // Row k: its label (the first label below it) shows text, its button's link tag gets link.
    static void Bind(const engine::Ref<engine::GameObject>& row, const std::string* text, const std::string* link);
    static void Bind(const engine::Ref<UILabel>& label, const std::string* text, const std::string* link);
    static std::string LinkOf(const engine::Ref<engine::GameObject>& object);
    static void SetLink(const engine::Ref<engine::GameObject>& object, const std::string& link);
    void Post(int32_t kind);
    std::string QuantityText() const;
    void SetQuantityText(const std::string& text);
};
