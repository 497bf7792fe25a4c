#pragma once
// Tab 1 of the tabbed item-improvement window: training the twelve options of the player's profession.
// Each option shows its level, value and cumulative bonus from the session's option records; picking
// one asks the server for its upgrade terms (0x34C3); an upgrade plays a two-second effect, then sends
// the single upgrade (0x3A10) or a batch (0x3FD6). A protective bag item (class 200) can be chosen
// automatically and travels with the single upgrade.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "protocol/records/CurrencyNames.h"
#include "windows/widgets/OptionGridShared.h"

class EffectFader;
class IntegerTable;
class KeyedTable;
class UICheckbox;
class UILabel;
class UIPanel;
class UISprite;
class UITexture;
class UIWidget;
namespace engine {
class Shader;
}

class OptionGridPanel : public OptionGridShared {
public:
    static constexpr int OptionCount = 12;
    static constexpr int32_t ProtectiveItemClass = 200;
    static constexpr int32_t IconRequester = 1030;
    static constexpr float EffectSeconds = 2.0f;
    static constexpr float DetailBarWidth = 545;
    static constexpr std::string_view LevelPrefix = "Lv.";
    static constexpr std::string_view LevelSuffix = "";
    static constexpr std::string_view ValueBPrefix = "Next +";
    static constexpr std::string_view CostSuffix = currency_names::GoldUnit;
    static constexpr std::string_view PercentSuffix = "%";
    static constexpr std::string_view CountSuffix = " stones";
    static constexpr std::string_view MaterialName = "Training stone";
    static constexpr std::string_view EffectFrameName = "quality_fx_5";
    // What the options raise, by the names the character window gives them: a profession's own range
    // (warrior, mage, archer) and its guard, health, accuracy and dodge.
    static constexpr std::array<std::string_view, 3> PagePrefixP1{"Attack +", "Magic +", "Power +"};
    static constexpr std::array<std::string_view, 3> PagePrefixP2{"Defence +", "Resistance +", "Defence +"};
    static constexpr std::string_view PrefixQ = "Health +";
    static constexpr std::string_view PrefixR = "Accuracy +";
    static constexpr std::string_view PrefixS = "Dodge +";
    static constexpr std::string_view NoticeLevel = "An option cannot pass your own level.";          // N1, N5
    static constexpr std::string_view NoticeMaterial = "Not enough training stones.";                 // N2, N6
    static constexpr std::string_view NoticeCurrency = currency_names::NotEnoughGoldStop;                      // N3, N7
    static constexpr std::string_view NoticeNoCharm = "There is no protective charm in your bag.";    // N4, N8

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    // The option id of index k on the current page.
    int32_t OptionId(int k) const;
    // The value prefix of option k on a page ("Attack +"); empty off the three pages.
    static std::string_view PrefixOf(int32_t page, int k);
    // The name option k goes by on a page: what it raises, numbered where several raise the same
    // ("Attack II", "Accuracy"); empty off the three pages.
    static std::string OptionName(int32_t page, int k);

    void SelectOption(int k);
    void Upgrade() override;
    void UpgradeTen();
    void ConfirmFirst();
    void ConfirmSecond();
    void CloseConfirm();
    void OnAutoItemToggled(bool checked);
    void Refresh();
    void ShowDetail(std::shared_ptr<KeyedTable> table);
    void ApplyResult(std::shared_ptr<IntegerTable> table);
    void OnIconReady(std::string key);

    void PickLastPositive(int k, const std::array<int32_t, 12>& values);
    void StartEffect();
    bool StopEffect();
    void SendUpgrade();
    void SendBatchTen();
    void SendBatchFirst();
    void SendBatchSecond();
    void ClearSelection();
    void AutoSelectItem();

    std::vector<engine::Ref<UILabel>> LevelLabels;
    std::vector<engine::Ref<UIWidget>> OptionIcons;
    std::vector<engine::Ref<UILabel>> OptionNames;
    std::vector<engine::Ref<UILabel>> DetailLabels;
    std::vector<engine::Ref<UIWidget>> DetailWidgets;
    std::array<int32_t, 12> Levels{};
    std::array<int32_t, 12> ShownValues{};
    engine::Ref<UITexture> ItemIcon;
    std::shared_ptr<engine::Shader> IconShader;
    engine::Ref<engine::GameObject> HintObject;
    engine::Ref<UIPanel> EffectRoot;
    engine::Ref<engine::GameObject> EffectPrefab;  // inactive templates in the panel, cloned per effect
    engine::Ref<engine::GameObject> BurstPrefab;
    engine::Ref<engine::GameObject> GrowthBar;
    engine::Ref<engine::GameObject> SelectionMarker;
    engine::Ref<engine::GameObject> EffectInstance;
    engine::Ref<UISprite> EffectSprite;
    engine::Ref<engine::GameObject> BurstInstance;
    engine::Ref<EffectFader> Fader;
    // The tabbed host, set by the host when it makes the panel; reached by its named
    // SetTabButtonsEnabled (bool).
    engine::Ref<engine::GameObject> GuideTargetA;
    engine::Ref<engine::GameObject> GuideTargetB;
    engine::GameObject* GuideTarget(bool second) const override { return (second ? GuideTargetB : GuideTargetA).get(); }
    std::array<int32_t, 12> Bonuses{};
    engine::Ref<UILabel> BonusLabel;
    engine::Ref<UICheckbox> AutoItemCheckbox;
    engine::Ref<engine::GameObject> ConfirmDialog;
    int32_t Page = 0;
    int32_t CurrentOption = -1;
    int32_t RequiredCount = 0;
    int32_t Cost = 0;
    bool EffectRunning = false;
    bool EffectDone = false;
    bool RestoreButtons = false;
    bool PendingUpgrade = false;
    bool PendingTen = false;
    bool PendingFirst = false;
    bool PendingSecond = false;
    float EffectTime = 0;
    float BarFullWidth = 0;
    float BarHalfWidth = 0;
    int32_t ItemGoodsId = -1;
    int32_t ItemPosition = -1;
    int32_t BatchCount = 10;

protected:
    void Start() override;
    void Update() override;

private:
    struct Stock {
        int32_t materials = 0;
        bool protectiveItem = false;
    };
    Stock CountStock() const;
    // The level, material and currency checks of a batch; shows the failing check's notice.
    bool BatchChecksPass(const Stock& stock);
    void SetOptionCollidersEnabled(bool enabled);
    void SetHostTabsEnabled(bool enabled);
    void PopupNotice(std::string_view text);
};
