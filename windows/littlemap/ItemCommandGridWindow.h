#pragma once
// Two pages: a grid of up to eight price entries (amount from the price and the server's ratio, the
// price, an icon and a bonus badge), and a claim page built from a server text with one main cell, two
// item lists, two amounts, a note and a claim button whose confirmed claim plays a stamp.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "protocol/records/CurrencyNames.h"
#include "windows/widgets/SpinnerCellHost.h"

class ClaimDetailPanel;
class UILabel;
class UISprite;
namespace engine {
class Transform;
}

class ItemCommandGridWindow : public SpinnerCellHost {
public:
    static constexpr int WindowId = 13;
    static constexpr int32_t Code = 1056;
    // An item token: the marker, then its '_'-fields up to the next marker, ':' or '?'.
    static constexpr std::string_view Marker = "@";
    static constexpr std::string_view TokenEnds = "@:?";
    // Two texts of the claim text that stand for the marker.
    static constexpr std::string_view MarkerAliasA = "<item>";
    static constexpr std::string_view MarkerAliasB = "<gift>";
    static constexpr std::array<std::string_view, 3> StatusTexts{"can", "cannot", "done"};
    static constexpr std::string_view NoNote = "none";
    static constexpr std::string_view NotePrefix = "Note: ";
    static constexpr std::string_view NoteSuffix = "";
    static constexpr std::string_view DefaultNote1 = "Claim once a day.";
    static constexpr std::string_view DefaultNote2 = "Rewards go to your bag.";
    static constexpr std::string_view CaptionA = "Rewards";
    static constexpr std::string_view CaptionANone = "No rewards yet";
    static constexpr std::string_view CaptionB = "Bonus";
    static constexpr std::string_view CaptionBNone = "No bonus";
    static constexpr std::string_view EntryPrefix = "Entry";
    // An entry reads what it gives and what it costs: "100 coupons", "Price 10".
    static constexpr std::string_view AmountUnit = currency_names::CouponsUnit;
    static constexpr std::string_view PricePrefix = "Price ";
    // The claim page's two amounts: what each list's coupons come to at the exchange's price.
    static constexpr std::string_view AmountWorthPrefix = "Worth ";
    static constexpr std::string_view TabOn = "row_selected";
    static constexpr std::string_view TabOff = "row";
    // Each page's title is a picture of its name.
    static constexpr std::string_view PriceTitle = "title_prices";
    static constexpr std::string_view DetailTitle = "title_claim";
    static constexpr std::string_view HeaderSpriteName = "window";
    static constexpr std::string_view HeaderText = "Exchange";
    static constexpr std::string_view MainCellName = "MainCell";
    static constexpr std::string_view MainCellCopyName = "MainCellCopy";
    static constexpr std::string_view RefreshArgument = "wic";
    static constexpr std::string_view PriceList = "10_0:30_3:60_8:120_20:300_60:600_150:1000_300:2000_800";
    static constexpr std::string_view StampFinished = "OnStampDone";
    static std::string_view CommandText();

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<UISprite> TabASprite;
    engine::Ref<UISprite> TabBSprite;
    engine::Ref<UISprite> TitleSprite;
    engine::Ref<engine::Transform> GridParent;
    engine::Ref<engine::GameObject> EntryPrefab;
    std::vector<engine::Ref<engine::GameObject>> EntryIconPrefabs;
    engine::Ref<engine::GameObject> BadgePrefab;
    engine::Ref<engine::GameObject> DetailPrefab;
    engine::Ref<engine::GameObject> RewardCellPrefab;
    engine::Ref<engine::GameObject> MainCellPrefab;
    engine::Ref<engine::GameObject> MainCellObject;
    engine::Ref<engine::Transform> MainCellParent;
    std::vector<int32_t> Prices;
    std::vector<int32_t> Bonuses;
    engine::Ref<SpinnerIconCell> MainCell;
    std::vector<std::string> RewardTokensA;
    std::vector<std::string> RewardTokensB;
    std::string AmountTextA;
    std::string AmountTextB;
    std::string NoteText;
    std::string DetailClaimArgument;
    engine::Ref<engine::GameObject> DoneMark;
    engine::Ref<engine::GameObject> ClaimButton;
    engine::Ref<engine::GameObject> DetailObject;
    engine::Ref<engine::GameObject> WaitingOverlay;
    engine::Ref<engine::GameObject> DecorA;
    engine::Ref<engine::GameObject> DecorB;
    engine::Ref<UISprite> HeaderSprite;
    engine::Ref<UILabel> HeaderLabel;
    int32_t Tab = -1;
    int32_t Ratio = 0;
    bool HasNote = false;
    int32_t RewardState = -1;
    bool StampShown = true;
    float DecorTimer = 0;

    int32_t NoticeCode() const override { return Code; }
    void ApplyModeText(std::string text);
    void ShowPanel(std::string text);
    void SelectFromText(std::string text);
    void BuildCells(std::string text);
    void FillPriceLists(std::string text);
    void SelectPriceTab();
    void SelectRewardTab();
    void RefreshFromServer();
    void OnButtonSound();
    void OnIconReady(std::string fileName);
    void OnStampDone() {}

protected:
    void Start() override;
    void Update() override;
    void KeepFoundCell(const engine::Ref<SpinnerIconCell>& cell, bool fromRetry) override;

private:
    void RefreshTab();
    void ClearGrid();
    void BuildPriceGrid();
    void BuildDetail();
    void BuildDetailCells(std::vector<std::string>& tokens, engine::Transform* parent);
    std::string Amount(int32_t value) const;
    bool fillingMainCell_ = false;
};
