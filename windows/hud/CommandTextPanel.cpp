/*
 * Fills one row of labels and reward cells from plain strings. Setup chooses between two
 * arrangements by its last argument, writes the labels and hands the reward text to
 * MakeRewardCells, with CellPlace as the position rule. When that call uses its callback,
 * RetryRewardCells is started; it goes over the cells a second later and starts itself anew while
 * cells stay unfilled and RetryCounter is below MaxRetries. Cells are matched to reward entries by
 * position alone, so the order of the grid's children matters.
 */
#include "windows/hud/CommandTextPanel.h"

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"
#include "ui/MainUiManager.h"
#include "windows/hud/CommandRewards.h"
#include "windows/hud/HudTexts.h"
#include "windows/widgets/ServerText.h"

namespace ct = command_tab;

void CommandTextPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    // Setup and the coroutine itself start this entry by the same string, so a rename has to
    // change those places too.
    table.Add("RetryRewardCells", &CommandTextPanel::RetryRewardCells);
    table.Add("OnRewardCellClicked", &CommandTextPanel::OnRewardCellClicked);
}

void CommandTextPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<CommandTextPanel>("CommandTextPanel")
        .Field("rangeLabel", &CommandTextPanel::RangeLabel)
        .Field("extraLabel", &CommandTextPanel::ExtraLabel)
        .Field("conditionLabels", &CommandTextPanel::ConditionLabels)
        .Field("rewardGrid", &CommandTextPanel::RewardGrid)
        .Field("rewardCell", &CommandTextPanel::RewardCellTemplate)
        .Field("conditionsGroup", &CommandTextPanel::ConditionsGroup)
        .Field("badgeObject", &CommandTextPanel::BadgeObject)
        .Field("extraGroup", &CommandTextPanel::ExtraGroup)
        .Field("columnObjects", &CommandTextPanel::ColumnObjects);
}

// Up to three cells sit full size, 110 apart; four to six are halved, 55 apart and lowered by 25;
// larger counts wrap in rows of six. With n = 8, cell 7 falls in column 1 of row 1, at x 55, y
// -55.
void CommandTextPanel::CellPlace(int i, int n, float& x, float& y, float& scale) {
    const float fi = static_cast<float>(i);
    if (n <= 3) {
        x = 110 * fi, y = 0, scale = 1;
    } else if (n <= 6) {
        x = 55 * fi, y = -25, scale = 0.5f;
    } else {
        x = 55.0f * static_cast<float>(i % 6), y = -55.0f * static_cast<float>(i / 6), scale = 0.5f;
    }
}

std::string CommandTextPanel::ConditionLine(const std::string& name, const std::string& value) {
    if (name == SpecialConditionName) return std::string(SpecialLineText);
    // A value of exactly 100 still takes LowJoiner; 101 is the first to take HighJoiner. The
    // number only picks the joiner, and the line shows the value text as it came.
    const int32_t v = server_text::ToInt(value);
    return hud_texts::CleanName(name) + std::string(v > 100 ? HighJoiner : LowJoiner) + value + std::string(LineSuffix);
}

void CommandTextPanel::Awake() {
    // Manager has no layout field, so it is looked up here unless already set; the cell tip needs
    // it.
    if (!Manager && GameGlobals::UiRoot) Manager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
}

void CommandTextPanel::PlaceLine(size_t index, const std::string& text, float y) {
    // A condition without a label is dropped, so a layout may supply fewer than three.
    if (index >= ConditionLabels.size() || !ConditionLabels[index]) return;
    ConditionLabels[index]->gameObject()->SetActive(true);
    ConditionLabels[index]->SetText(text);
    ConditionLabels[index]->transform()->SetLocalPosition({0, y, -2});
}

void CommandTextPanel::HideLine(size_t index) {
    if (index < ConditionLabels.size() && ConditionLabels[index]) ConditionLabels[index]->gameObject()->SetActive(false);
}

void CommandTextPanel::FillConditions(const std::string& conditionText) {
    const std::vector<std::string> f = server_text::Split(conditionText, '_');
    // Names and values alternate in the split text. Halving the count leaves out an unpaired last
    // field: five fields give n = 2, and both indices used by pair stay in range.
    const size_t n = f.size() / 2;
    auto pair = [&](size_t j) { return ConditionLine(f[2 * j], f[2 * j + 1]); };
    if (n == 1) {
        PlaceLine(0, pair(0), 0);
        HideLine(1);
        HideLine(2);
    } else if (n == 2) {
        PlaceLine(0, pair(0), 15);
        PlaceLine(1, pair(1), -15);
    } else if (n >= 3) {
        PlaceLine(0, pair(0), 30);
        PlaceLine(1, pair(1), 0);
        // With four or more pairs the third line stands for all the rest: five pairs show two
        // conditions and then SpecialLineText.
        PlaceLine(2, n == 3 ? pair(2) : std::string(SpecialLineText), -30);
    }
}

void CommandTextPanel::Setup(std::string first, std::string second, std::string conditionText, std::string rewardText, std::string extra) {
    if (RangeLabel) {
        if (first == SpecialRangeText && second == SpecialRangeText) {
            RangeLabel->SetText(first);
            const engine::Vector3 s = RangeLabel->transform()->localScale();
            RangeLabel->transform()->SetLocalScale({s.x * 1.5f, s.y * 1.5f, s.z * 1.5f});
        } else if (first == ct::DefaultText && second == ct::DefaultText) {
            RangeLabel->SetText(std::string(ct::NoLimitText));
        } else {
            RangeLabel->SetText(first + std::string(ct::RangeSeparator) + second);
        }
    }
    // The extra text doubles as the layout switch. The default text shows the conditions and puts
    // the columns at 50 and 107; other text shows the extra group instead and spreads them to 73
    // and 151.
    const bool plain = extra == ct::DefaultText;
    auto column = [this](size_t i) -> engine::Transform* {
        return i < ColumnObjects.size() && ColumnObjects[i] ? ColumnObjects[i]->transform() : nullptr;
    };
    const engine::Vector3 c1 = column(0) ? column(0)->localPosition() : engine::Vector3{};
    if (column(0)) column(0)->SetLocalPosition({plain ? 50.0f : 73.0f, c1.y, c1.z});
    if (column(1)) column(1)->SetLocalPosition({plain ? 107.0f : 151.0f, c1.y, c1.z});
    if (BadgeObject) {
        const engine::Vector3 b = BadgeObject->transform()->localPosition();
        BadgeObject->transform()->SetLocalPosition({plain ? 429.0f : 187.0f, b.y, b.z});
    }
    if (ExtraGroup) ExtraGroup->SetActive(!plain);
    if (ConditionsGroup) ConditionsGroup->SetActive(plain);
    if (plain) {
        FillConditions(conditionText);
    } else if (ExtraLabel) {
        ExtraLabel->SetText(extra);
    }
    if (rewardText.empty()) return;
    // The callback captures by reference, so it is valid only until Setup returns. It stops a
    // pending retry by name first, which keeps two retries from working on the same cells.
    ct::MakeRewardCells(rewardText, MaxCells, &CellPlace, RewardCellTemplate,
                        RewardGrid ? RewardGrid.get() : transform(), gameObject(), [&] {
                            StopCoroutine("RetryRewardCells");
                            StartCoroutine("RetryRewardCells", rewardText);
                        });
}

// The text is taken by value so that the coroutine keeps its own copy across the wait.
engine::Coroutine CommandTextPanel::RetryRewardCells(std::string rewardText) {
    co_await engine::WaitForSeconds{1.0f};
    // Counted before the limit is tested: with MaxRetries 5, passes one to four can request
    // definitions and queue another pass, while the fifth still tries to fill cells but ends the
    // chain.
    ++RetryCounter;
    if (rewardText.empty() || !RewardGrid) co_return;
    // Cells were made only for complete entries, in order.
    std::vector<ct::RewardEntry> entries;
    for (auto& e : ct::MatchRewards(rewardText))
        if (e.complete) entries.push_back(e);
    std::vector<engine::GameObject*> cells;
    for (engine::Transform* child : RewardGrid->children()) cells.push_back(child->gameObject());
    bool again = false;
    // Cell k belongs to complete entry k. Either list may be longer, so the loop ends with the
    // shorter one.
    for (size_t k = 0; k < cells.size() && k < entries.size(); ++k) {
        if (ct::FillCell(*cells[k], entries[k])) continue;
        if (RetryCounter < MaxRetries) {
            ct::RequestDefinition(entries[k]);
            again = true;
        }
    }
    if (again) StartCoroutine("RetryRewardCells", rewardText);
}

void CommandTextPanel::OnRewardCellClicked(engine::Ref<engine::GameObject> cell) { ct::ShowCellTip(cell, Manager); }
