/*
 * Declares one behaviour with two parallel halves, a tier page and a material page, each with its
 * own cell prefab, cell list, panel, pair of arrows and frame. ShowTier and ShowMaterial take the
 * choice as a goods id in text form, and the fields keep what the chosen tier or material needs.
 * ApplyModeText and ApplyMode take in a command or a numbered mode with its text. Waits for
 * definitions, icon retries and list scrolling are declared as coroutines, so they can run over
 * many frames beside Update.
 */
#pragma once
// Window 59: the worn item of equipment position -62 climbs nine tiers (goods 310002 to 310010), each
// upgrade taking the previous tier, one piece of the tier's material, pieces of goods 19057 and
// currency; a second page combines three pieces of a material into one of the next. Every action is
// a server text command; the server's texts come back as queue kind 0x0D00 case 18.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "protocol/records/CurrencyNames.h"

namespace engine {
class Transform;
class Texture;
}  // namespace engine
// Declared by name alone because the class holds these types through Ref, shared_ptr, pointers and
// references. A source that reaches into one of them needs its full header.
class FrameSheetCache;
class FrameSheetHandle;
class IconRelayCell;
class ItemInfoPopup;
class tk2dSprite;
class tk2dSpriteCollection;
class UILabel;
class UIPanel;
class UISprite;
class UITexture;
struct WindowCommand;

class CommandItemWindow : public engine::MonoBehaviour {
public:
    static constexpr int WindowId = 59;
    static constexpr int32_t RequesterCode = 8451;
    static constexpr int32_t WornPosition = -62;
    // Both ends count as tiers: 310010 - 310002 + 1 = 9. DefaultTier repeats the lower end as
    // text, so the two must change together.
    static constexpr int32_t FirstTier = 310002;
    static constexpr int32_t LastTier = 310010;
    static constexpr int32_t FirstMaterial = 10846;
    static constexpr int32_t ExtraGoodsId = 19057;
    static constexpr int32_t PlainInfoGoodsId = 19000;
    static constexpr std::string_view CommandName = "ow59";
    static constexpr std::string_view OpenArgument = "open";
    static constexpr std::string_view OfferArgument = "offer";
    static constexpr std::string_view CombineAllPrefix = "all_";
    // The pieces of a tier's goods id. The ninth tier is "3100" + "10", but the first needs the
    // extra zero, "3100" + "0" + "2", because "31002" would be another id.
    static constexpr std::string_view TierIdPrefix = "3100";
    static constexpr std::string_view TierIdLeading = "0";
    static constexpr std::string_view ModelPrefix = "models/";
    static constexpr std::string_view BestTierKeyPrefix = "commanditem_best_";
    // These two texts spell the names of the methods ShowTier and ShowMaterial. The compiler does
    // not tie them together, so renaming a method means changing its text as well.
    static constexpr std::string_view TierMethod = "ShowTier";
    static constexpr std::string_view MaterialMethod = "ShowMaterial";
    static constexpr std::string_view InitialMaterial = "10847";
    // The same id as FirstMaterial, in text form; InitialMaterial is the id right after it.
    static constexpr std::string_view IgnoredMaterial = "10846";
    static constexpr std::string_view DefaultTier = "310002";
    static constexpr std::string_view SelectedTab = "button_pressed";
    static constexpr std::string_view PlainTab = "button";
    static constexpr std::string_view ReachedSprite1 = "claim_off";  // beyond the best tier reached
    static constexpr std::string_view ReachedSprite2 = "claim_done";
    static constexpr std::string_view UpgradeSprite = "button";
    static constexpr std::string_view BlankFrame = "blank";
    static constexpr std::string_view NameMarkPrefix = "[+";
    static constexpr std::string_view NameMarkSuffix = "]";
    static constexpr std::string_view NoticeNoTier = "Choose a tier first.";
    static constexpr std::string_view NoticeFirstTier = "Wear the starting item to begin.";
    static constexpr std::string_view NoticeTopTier = "Your item has reached the highest tier.";
    static constexpr std::string_view NoticeWrongTier = "Wear the item of the tier before this one.";
    static constexpr std::string_view NoticeNoMaterial = "Choose a material first.";
    static constexpr std::string_view NoticeTooFew = "You need three pieces to combine.";
    // Three pieces leave two gaps, one for the currency's name and one for the amount, as in "Not
    // enough " + name + ": it costs " + amount + ".".
    static constexpr std::array<std::string_view, 3> CurrencyNoticeParts{"Not enough ", ": it costs ", "."};
    static constexpr std::string_view MaterialLine = " x1 ready";
    static constexpr std::string_view ExtraLineMet = "Seals ready";
    static constexpr std::string_view CurrencyLineMet = "Gold ready";
    // The pieces bring their own spaces, so they are joined without adding any: "2" + LineOf + "5"
    // + ExtraName reads "2 / 5 seals".
    static constexpr std::string_view LineOf = " / ";
    static constexpr std::string_view ExtraName = " seals";
    static constexpr std::string_view CurrencyName = currency_names::GoldUnit;
    static constexpr std::string_view FreeText = "Free";
    static constexpr std::string_view PricePrefix = "Price: ";
    static constexpr std::string_view PriceSuffix = "";
    static constexpr std::string_view HintNone = "You hold none of the ingredient.";
    static constexpr std::string_view HintFew = "Three pieces make one.";
    // At three pieces to one, a holding of 7 makes 7 / 3 = 2 and leaves one piece over; the 2 is
    // the number that fits between this prefix and the suffix.
    static constexpr std::string_view HintPrefix = "You can make ";
    static constexpr std::string_view HintSuffix = "";
    static constexpr std::string_view CountOpen = " (";
    static constexpr std::string_view CountClose = ")";
    // Must look the same as CountOpen + "0" + CountClose, so a change to the brackets has to be
    // made here too.
    static constexpr std::string_view NoCountText = " (0)";
    static constexpr float FrameInterval = 0.09f;
    static constexpr float RetrySeconds = 2.0f;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    static std::string CleanName(std::string text);
    // Static, so the key cannot depend on the fields of a window and can be asked for before one
    // exists.
    static std::string BestTierKey();

    engine::Ref<ItemInfoPopup> InfoPopup;
    engine::Ref<engine::GameObject> TierPage, MaterialPage;
    engine::Ref<UISprite> TierTabSprite, MaterialTabSprite;
    std::string IconShader = "Unlit/Transparent Colored";
    engine::Ref<engine::GameObject> TierCellPrefab;
    engine::Ref<engine::Transform> TierListRoot;
    engine::Ref<UIPanel> TierPanel;
    std::vector<engine::Ref<IconRelayCell>> TierCells;
    std::vector<std::string> TierValues;
    // A vector of pairs and not a map, so one file name can wait for several widgets at once, and
    // entries keep the order in which they were added.
    std::vector<std::pair<std::string, engine::Ref<UITexture>>> PendingIcons;
    std::vector<engine::Ref<UILabel>> StatLabels;
    engine::Ref<UILabel> TierNameLabel, TierTextLabel, TierNameCopy, TierTextCopy;
    engine::Ref<UISprite> ReachedSprite;
    engine::Ref<tk2dSprite> ModelSpriteA, ModelSpriteB;
    engine::Ref<engine::GameObject> SpinnerA, SpinnerB;
    engine::Ref<UITexture> ReqIconPrev, ReqIconMaterial, ReqIconExtra;
    engine::Ref<UILabel> ReqLabelPrev, ReqLabelMaterial, ReqLabelExtra, ReqLabelCurrency;
    engine::Ref<engine::GameObject> TierFrame;
    engine::Ref<UISprite> StateMark;
    // Ordinary strings with defaults, unlike the constants above, so each window object can carry
    // other names. The text "claim_off" also stands in ReachedSprite1; renaming that sprite
    // touches both places.
    std::string StateSpriteReady = "claim_on";
    std::string StateSpriteNotReady = "claim_off";
    engine::Ref<engine::GameObject> TierArrowUp, TierArrowDown;
    engine::Ref<engine::GameObject> EffectPrefab;
    engine::Ref<engine::GameObject> EffectInstance;
    engine::Ref<UISprite> UpgradeButtonSprite;
    engine::Ref<engine::GameObject> ConfirmPanel;
    engine::Ref<tk2dSprite> ConfirmModelSprite;
    engine::Ref<UILabel> ConfirmTextLabel, ConfirmCurrencyLabel, PriceLabel;
    engine::Ref<tk2dSpriteCollection> DefaultCollection;
    std::string PriceCurrencyText;
    std::string TierTextA, TierTextB;
    // Members are destroyed in reverse order of declaration, so the window lets go of its handle
    // before its share of the cache. Keep the cache declared first.
    std::shared_ptr<FrameSheetCache> SheetCache;
    std::shared_ptr<FrameSheetHandle> SheetHandle;
    engine::Ref<engine::GameObject> MaterialCellPrefab;
    engine::Ref<engine::Transform> MaterialListRoot;
    engine::Ref<UIPanel> MaterialPanel;
    std::vector<engine::Ref<IconRelayCell>> MaterialCells;
    // Reading a missing key with [] adds an entry of 0 to the map; use find where a look-up must
    // not change it.
    std::map<int32_t, int32_t> MaterialCounts;
    engine::Ref<UILabel> CombineHintLabel;
    std::vector<engine::Ref<UILabel>> IngredientLabels;
    engine::Ref<UILabel> ResultNameLabel;
    std::vector<engine::Ref<UITexture>> IngredientIcons;
    engine::Ref<UITexture> ResultIcon;
    engine::Ref<engine::GameObject> MaterialArrowUp, MaterialArrowDown;
    engine::Ref<engine::GameObject> MaterialFrame;
    int32_t CurrentTab = 0;
    bool Loading = false;
    float SpinTimer = 0;
    int32_t CurrentTier = 0;
    int32_t Price = 0;
    int32_t PurchaseId = 0;
    int32_t PrevTierId = 0, MaterialIdShown = 0;
    // Starts at 1, matching the one piece of material that an upgrade takes, while the extra goods
    // and currency amounts start at 0.
    int32_t MaterialNeed = 1;
    int32_t TierMaterialId = 0;
    int32_t ExtraNeed = 0;
    int32_t CurrencyNeed = 0;
    // Starts at -1, as SelectedMaterial does, which keeps the state before any choice apart from a
    // value of 0.
    int32_t RecipeId = -1;
    bool CanUpgradeFlag = false;
    bool Playing = false, NeedsLoad = false;
    int32_t ModelId = 0;
    int32_t Frame = 1;
    float AnimClock = 0, NextFrameTime = 0;
    int32_t SelectedMaterial = -1;
    bool CanCombine = false;
    bool PreviousWorn = false;  // the previous tier's line is white: that item is worn

    void ApplyModeText(std::shared_ptr<WindowCommand> command);
    void ApplyMode(int32_t mode, const std::string& text);
    void OnIconReady(std::string fileName);
    void ShowTier(std::string goodsIdText);
    void ShowMaterial(std::string goodsIdText);
    void SelectTab(std::string tab);
    void OnInfoClick(std::string index);
    void OnUpgrade();
    void OnConfirmBuy();
    void CloseConfirm();
    void OnCombineOnce();
    void OnCombineAll();
    void OpenItemWindow();
    void PlayClick();
    void ReleaseModelSheets();
    bool CanUpgrade(int32_t tier);
    void StoreBestTier();
    void RefreshMaterialCounts();

protected:
    void Start() override;
    void Update() override;

private:
    // The result of one count, returned by value and zeroed by default. hasWorn is separate from
    // worn so that wearing nothing can be told from a value of 0.
    struct Counts {
        int32_t material = 0, extra = 0, worn = 0;
        bool hasWorn = false;
    };
    Counts CountRequirements();
    void BuildTierCells();
    void BuildMaterialCells();
    void SelectTierData();
    void RefreshRequirements();
    void Place(bool afterUpgrade);
    void AnimateModel();
    void ShowItemInfo(int32_t goodsId);
    void SendCommand(const std::string& argument);
    void MakeEffect();
    bool ApplyIcon(const engine::Ref<UITexture>& widget, const std::string& file, float size);
    void FillCellFromDefinition(IconRelayCell& cell, int kind);
    // The coroutines take their arguments by value: a Ref or number copied in stays valid while
    // the coroutine is suspended, whereas a reference to a caller's local would dangle by the time
    // it resumes.
    engine::Coroutine RetryCellIcon(engine::Ref<IconRelayCell> cell, int32_t goodsId, int32_t kind);
    engine::Coroutine WaitTierDefinition();
    engine::Coroutine WaitMaterialDefinition();
    engine::Coroutine ScrollTierList(float targetY);
    engine::Coroutine ScrollMaterialList(float targetY);
    // Takes the root and panel as arguments, so the one routine can serve both the tier list and
    // the material list.
    engine::Coroutine ScrollList(engine::Ref<engine::Transform> root, engine::Ref<UIPanel> panel, float targetY);
    static std::string IconFile(const std::string& key);
};
