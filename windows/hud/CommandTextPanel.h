#pragma once
// One text row of the command tab window: a range label, up to three condition lines or one extra text,
// and up to twelve reward cells whose missing goods definitions are asked for again later.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace engine {
class Transform;
}
class MainUiManager;
class UILabel;

class CommandTextPanel : public engine::MonoBehaviour {
public:
    static constexpr std::string_view SpecialRangeText = "TOP";
    static constexpr std::string_view SpecialConditionName = "#any";
    static constexpr std::string_view SpecialLineText = "and more...";
    static constexpr std::string_view HighJoiner = " over ";
    static constexpr std::string_view LowJoiner = " up to ";
    static constexpr std::string_view LineSuffix = "";
    static constexpr int MaxCells = 12;
    static constexpr int MaxRetries = 5;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    static void CellPlace(int i, int n, float& x, float& y, float& scale);
    // The line of one condition pair.
    static std::string ConditionLine(const std::string& name, const std::string& value);

    void Setup(std::string first, std::string second, std::string conditionText, std::string rewardText, std::string extra);
    engine::Coroutine RetryRewardCells(std::string rewardText);
    void OnRewardCellClicked(engine::Ref<engine::GameObject> cell);

    engine::Ref<UILabel> RangeLabel;
    engine::Ref<UILabel> ExtraLabel;
    std::vector<engine::Ref<UILabel>> ConditionLabels;
    engine::Ref<engine::Transform> RewardGrid;
    engine::Ref<engine::GameObject> RewardCellTemplate;
    engine::Ref<MainUiManager> Manager;
    engine::Ref<engine::GameObject> ConditionsGroup;
    engine::Ref<engine::GameObject> BadgeObject;
    engine::Ref<engine::GameObject> ExtraGroup;
    std::vector<engine::Ref<engine::GameObject>> ColumnObjects;
    int32_t RetryCounter = 0;

protected:
    void Awake() override;

private:
    void FillConditions(const std::string& conditionText);
    void PlaceLine(size_t index, const std::string& text, float y);
    void HideLine(size_t index);
};
