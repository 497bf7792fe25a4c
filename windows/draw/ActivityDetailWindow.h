#pragma once
// The draw board (window 38): sixteen item cells around a rectangle and one in the centre, a highlight
// that runs round the ring to the slot the server drew (or ten slots that flash for a ten draw), a prize
// panel that closes itself after a countdown, prices, an action button, the server's draw records and a
// storage panel for the two draw tickets. The server decides everything; the window sends its text
// command (0x3404) and goods definition requests (0x3690) and shows the answers.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "windows/widgets/SpinnerCellHost.h"

class ItemInfoPopup;
class KeyedTable;
class UIAtlas;
class UILabel;
class UISprite;
class UIWidget;
namespace engine {
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

class ActivityDetailWindow : public SpinnerCellHost {
public:
    static constexpr int WindowId = 38;
    static constexpr int32_t Code = 1045;
    static constexpr int RingSlots = 16;
    static constexpr int CentreSlot = 16;
    static constexpr float DefinitionWait = 3.0f;
    // A goods kind the server never describes is asked for this many times in all, then given up.
    static constexpr int MaxDefinitionRequests = 10;
    static constexpr int BlinkToggles = 6;
    static constexpr float BlinkInterval = 0.25f;
    static constexpr int Flashes = 20;
    static constexpr float FlashInterval = 0.1f;
    static constexpr int FlashedSlots = 10;
    static constexpr int CountdownTicks = 16;
    static constexpr float TweenSeconds = 0.4f;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    // The window's text command name (the interface manager's open notice command of window 38).
    static std::string_view CommandText();
    // The shared item information popup; the client sets it where the popup is made.
    static engine::Ref<ItemInfoPopup>& SharedInfoPopup();
    // A count as a cell shows it: in ten thousands and hundred millions above those.
    static std::string CountText(int64_t count);
    // The server's colour tags turned into the label's markup.
    static std::string ConvertColourTags(const std::string& text);
    // A record line as its label shows it.
    static std::string RecordMarkup(const std::string& text);
    static engine::Vector3 RingPosition(int slot);
    static engine::Vector3 ResultPosition(int slot);

    // Layout references.
    engine::Ref<engine::GameObject> PrizePanel;
    engine::Ref<engine::GameObject> Backdrop;
    engine::Ref<engine::GameObject> RecordRoot;
    engine::Ref<engine::GameObject> RingRoot;
    engine::Ref<engine::GameObject> CentreRoot;
    engine::Ref<engine::GameObject> ResultRoot;
    engine::Ref<engine::GameObject> ActionButton;
    engine::Ref<UISprite> ActionButtonSprite;
    engine::Ref<engine::GameObject> Stamp;
    engine::Ref<engine::GameObject> CellPrefab;
    engine::Ref<UISprite> CostIcon;
    engine::Ref<UILabel> RecordLabelPrefab;
    engine::Ref<UILabel> CurrencyLabel;
    engine::Ref<UILabel> DrawCountLabel;
    engine::Ref<UILabel> CloseCountdownLabel;
    engine::Ref<UILabel> PriceOnceLabel;
    engine::Ref<UILabel> PriceTenLabel;
    engine::Ref<UILabel> DrawCountLabel2;
    engine::Ref<UIWidget> TierTintA;
    engine::Ref<UIWidget> TierTintB;
    engine::Ref<UISprite> TierSprite;
    std::vector<engine::Ref<UISprite>> Highlights;
    engine::Ref<engine::GameObject> StoragePanel;
    engine::Ref<engine::GameObject> StorageRoot;
    engine::Ref<engine::GameObject> TierBanner;
    engine::Ref<engine::GameObject> ConfirmPanel;
    std::shared_ptr<UIAtlas> TierAtlas;
    engine::Ref<ItemInfoPopup> InfoPopup;

    // State.
    std::vector<int32_t> Winners;
    std::vector<engine::Ref<SpinnerIconCell>> Cells;
    std::vector<engine::Ref<SpinnerIconCell>> StorageCells;
    std::shared_ptr<KeyedTable> PendingList;
    std::string TierKey;
    std::string PendingCountText;
    std::vector<std::string> RecordTexts;
    std::vector<engine::Ref<engine::GameObject>> RingCellObjects;
    int32_t CurrentSlot = 0;
    int32_t StepsOffset = 0;
    int32_t ResultSlot = 0;
    bool Spinning = false;
    float StepTimer = 0;
    int32_t StepCount = 0;
    int32_t BlinkCount = 0;
    bool Blinking = false;
    float BlinkTimer = 0;
    int32_t Rounds = 0;
    bool Closing = false;
    float CloseTimer = 0;
    int32_t CloseCount = 0;
    bool Flashing = false;
    float FlashTimer = 0;
    int32_t FlashCount = 0;
    float MultiBlinkTimer = 0;
    int32_t MultiBlinkCount = 0;
    bool MultiBlinking = false;
    bool StampShown = true;
    int32_t BoardMode = 0;
    int32_t PendingListFlag = 0;
    int32_t SpecialItemA = 0;
    int32_t SpecialItemB = 0;
    int32_t StorageOpen = 0;
    bool StorageActions = false;
    bool FirstPaidDraw = true;
    bool SinglePrize = false;

    int32_t NoticeCode() const override { return Code; }
    bool Busy() const { return Spinning || Flashing || Blinking || MultiBlinking; }

    // From the interface manager.
    void Open(std::string text);
    void AddRecordLine(std::string text);
    void ApplyListData(std::shared_ptr<KeyedTable> table);
    void ApplyData(std::shared_ptr<KeyedTable> table);
    void OnIconReady(std::string fileName);

    // Buttons.
    void OnDrawOnceButton();
    void OnConfirmYes();
    void OnConfirmNo();
    void OnDrawTenButton();
    void OnStorageButton();
    void OnPrizeCloseButton();
    void OnRequestButton();
    void OnSecondWindowButton();
    void OnMapFeatureButton();
    void OnExtraCommandButton();

    // By name from the cells, the popup and the tweens.
    void ShowItemInfo(int32_t goodsId);
    void UseStoredItemA();
    void UseStoredItemB();
    void ShowTier1();
    void ShowTier2();
    void ShowTier3();
    void BobBanner();
    void StartCloseCountdown();
    void OnPrizeClosed();

    void ShowHighlight();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void KeepFoundCell(const engine::Ref<SpinnerIconCell>&, bool) override {}

private:
    struct DefinitionWaitArgs {
        engine::Ref<SpinnerIconCell> Cell;
        int32_t GoodsId = 0;
        bool Storage = false;
    };

    void BuildCell(int32_t slot, int32_t goodsId, int32_t count);
    engine::Coroutine WaitForDefinition(std::shared_ptr<DefinitionWaitArgs> args);
    // Asks for a missing definition unless the cap for the goods is reached; true when sent.
    bool RequestDefinition(int32_t goodsId);
    void BuildStorageCell(int32_t goodsId, int32_t count, bool first, bool firstExists);
    void ApplyStorageIcon(SpinnerIconCell& cell, int32_t goodsId);
    void SetTier(int tier);
    void ShowTier(int tier);
    void StepHighlight();
    void RandomFlash();
    void ToggleHighlight(int slot);
    void SetHighlight(int slot, bool selected);
    void PrizeEntrance();
    void PrizeExit();
    void CloseStorage();
    void RebuildRecords();
    void SetCurrencyLabel();
    void PlayClick();
    void Send(std::string_view argument);
    // The busy rule: the click, and while a draw runs the notice; true when busy.
    bool RefuseWhileBusy(std::string_view notice);
    void PostLocal(int32_t kind);
    void PlayAudio(const engine::Ref<engine::GameObject>& object);
    void MoveBanner(engine::Vector3 to, std::string_view onFinish);
    engine::Ref<engine::GameObject> Self();

    std::map<int32_t, int> definitionRequests_;
};
