#pragma once
// A panel on which the player spends units of a pool among nine kinds (one request for the whole
// distribution), and asks for a paid reset, a paid grade raise or a level-gated advance. The labels
// show the player record as it was when the panel started; only the pending counts change locally.
#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/base/Hook.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "protocol/records/CurrencyNames.h"

class InterPlayer;
class UILabel;

class MultiValuePanel : public engine::MonoBehaviour {
public:
    static constexpr const char* HookOwner = "MultiValuePanel";
    // The panel's values of the player record.
    struct Values {
        int32_t Level = 0;
        int32_t AllotPool = 0;
        std::array<int32_t, 9> KindValues{};
        std::array<int32_t, 9> KindUnits{};
        std::array<int32_t, 4> GradeValues{};
        int32_t AdvanceLevel = 0;
        int32_t PanelValueA = 0, PanelValueB = 0, PanelValueC = 0;
        int32_t CurrencyB = 0;
    };
    // The values of the record: its level, currency and the allotment block of 0x3FA2.
    static Values ValuesOf(const InterPlayer& player);
    // Stands in for ValuesOf where a test shows values of its own.
    static inline CELLREALM_HOOK(ReadValues, std::function<Values(const InterPlayer&)>);

    static constexpr std::string_view PoolNotice = "Not enough points.";
    // The reset and the raise are paid in bound gold.
    static constexpr std::string_view CurrencyNotice = currency_names::NotEnoughBoundGoldStop;
    static constexpr std::string_view LevelNotice = "Level too low";
    static constexpr std::string_view EntryText = "1";
    static constexpr std::string_view ValueASuffix = "%";
    static constexpr std::string_view ValueCPrefix = "+";
    static constexpr std::string_view CostSeparator = "/";
    static constexpr int32_t ResetPrice = 999;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    // Kind k's element of the record's nine: kinds 5 and 6 are exchanged.
    static size_t RecordIndex(int32_t kind) { return kind == 5 ? 6 : kind == 6 ? 5 : static_cast<size_t>(kind); }

    void Refresh();
    void OpenAllot(int32_t kind);
    // A kind's add button is named after its kind.
    void OnAddClick(engine::Ref<engine::GameObject> button);
    void ConfirmAllot();
    void CloseAllot();
    void SendAllot();
    void ShowReset();
    void HideReset();
    void ConfirmReset();
    void ShowRaise();
    void HideRaise();
    void ConfirmRaise();
    void Advance();
    void AddUnit(int32_t kind);
    void RefreshCosts();

    std::vector<engine::Ref<UILabel>> ValueLabels;
    std::vector<engine::Ref<UILabel>> CostLabels;
    engine::Ref<UILabel> PoolLabel;
    engine::Ref<UILabel> ValueALabel;
    engine::Ref<UILabel> AdvanceLevelLabel;
    engine::Ref<UILabel> ValueCLabel;
    engine::Ref<UILabel> ValueBLabel;
    std::vector<engine::Ref<UILabel>> GradeLabels;
    engine::Ref<engine::GameObject> AllotPanel;
    engine::Ref<UILabel> AllotAmountLabel;
    engine::Ref<UILabel> AllotMaxLabel;
    engine::Ref<engine::GameObject> ResetPanel;
    engine::Ref<engine::GameObject> RaisePanel;
    engine::Ref<UILabel> RaiseAmountLabel;
    std::array<int32_t, 9> PendingCounts{};
    int32_t SelectedKind = -1;

protected:
    void Start() override { Refresh(); }

private:
    Values Read() const;
};
