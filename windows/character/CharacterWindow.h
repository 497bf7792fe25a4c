#pragma once
// Window 1, the player's own character sheet: name, level, pools, ranges and values of the player
// record, the title, profession marks and badges, the avatar preview, fourteen equipment cells on two
// pages, the rolling power count with its pulses, the rank detail view, and the section of the
// position -100 item that the server drives with texts (feature 48 of queue kind 0x0D00). It writes
// nothing into the session; it sends text commands (0x3404), goods definition fetches (0x3690) and the
// preview's command (0x3610).
//
// Locks: the player's item table, then the goods-template table inside it; the equip-window table on
// its own. Main thread only.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Hook.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/MessageArg.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "ui/TapAway.h"

class AvatarPreview;
class BadgeButton;
class FrameSheetCache;
class FrameSheetHandle;
class IconCell;
class InterGoodsTemplate;
class InterPlayer;
class InterStatRecord;
class MainUiManager;
class TextFrame;
class UILabel;
class UIPanel;
class UISlider;
class UISprite;
class UITexture;
class UIWidget;
class tk2dSprite;
struct WindowCommand;
namespace engine {
class Shader;
class Texture;
class Transform;
}  // namespace engine

class CharacterWindow : public engine::MonoBehaviour {
public:
    static constexpr float ExpBarWidth = 278;
    static constexpr float ExpBarHeight = 35;
    static constexpr int32_t IconRequester = 770;
    static constexpr int32_t RankRequester = 771;
    static constexpr int32_t NoRankGoods = 80000;
    static constexpr int32_t TopRankGoods = 80012;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void Start() override { Init(); }
    void Update() override { Tick(); }
    void OnDestroy() override;

    // ---- Core and stats view
    void Init();
    void Tick();
    void RefreshStats();
    // Closing: the effect sheets of the nine equipment tiers leave the frame sheet cache.
    void ReleaseEffectSheets();
    void ShowProfessionMarks();
    void BuildBadges();
    void ClosePreview();
    int32_t ComputeBonus() const;
    int32_t FullSetGrade() const;

    // ---- Server texts and commands
    void ApplyStatsText(std::string text);
    void ApplyValueText(std::string text);
    void ApplyLabelText(std::string text);
    void ShowSubPanel(std::string text);
    void RefillExpBar(int32_t maximum);
    // The tween's completion with its payload (the tween engine hands numbers over as it keeps them).
    void OnExpBarFilled(engine::MessageArg maximum);
    void HideSubPanel();
    void OnCommandButtonA();
    void OnCommandButtonB();
    void OnCommandButtonC();
    void OnConfirm();
    void OnCancelConfirm();
    void OnTogglePanel();
    void ShowCurrentStats();
    void ShowNextStats(const std::string& text);
    void ShowLevelDigits(int32_t n);
    void ShowNextLevelDigits(int32_t n);
    void ShowCountdown();
    // Sprite names of the three digit sprites for n and which of them are shown ("" for unchanged).
    struct DigitSprites {
        std::array<std::string, 3> names;
        std::array<bool, 3> shown{};
    };
    static DigitSprites LevelDigitSprites(int32_t n);
    // "hh", "mm", "ss" of a count of seconds, each padded below 10.
    static std::array<std::string, 3> CountdownTexts(int32_t seconds);

    // ---- Further commands and the info panel
    void OnCommandButtonD();
    void OnCommandButtonE();
    void OnPanelCommandButton();
    void OnClosePanelButton();
    void OnCommandButtonF();
    void OnInfoButton();
    void OnCloseInfoButton();
    void PlayClick();

    // ---- Equipment cells and icons
    void CollectIconCells();
    void BuildEquipIcons();
    void BuildItemIcons(int32_t position);
    void OnIconReady(std::string name);
    void ShowSlotLevels();
    void StepEffectFrames();

    // ---- Badges, popup and gem grade
    void AddBadge(const std::string& spriteName, int32_t badgeId);
    void OnBadgeClicked(int32_t badgeId);
    static int32_t GemGrade(const InterStatRecord& record, bool& graded);
    static int32_t LastDigit(int32_t value);
    void PostWindowEvent();

    // ---- Item preview
    void OnEquipCellClicked(int32_t position);
    static std::string FilterText(const std::string& text);
    void OnPreviewCommand();
    void KeepPreviewOnce();
    // Which frame picture a record gets: true for the first one.
    static bool UsesFrameA(int32_t flags, int32_t goodsId);

    // ---- Pages and the second equipment page
    void OnEquipTab();
    void OnSecondEquipPage();
    void OnSecondTab();
    void OnThirdTab();
    void OnCloseSubPages();
    void OnCloseEquipPages();
    void OnCloseAllPages();
    void SetSecondPageValues(std::string text);
    void ShowSecondPageValues();

    // ---- Rank detail view and picture holders
    void RefreshDetailView();
    void ApplyDetailText(std::shared_ptr<const WindowCommand> command);
    void ApplyDetail(int32_t subCommand, const std::string& text);
    void ShowNoticePopup();
    void HideNoticePopup();
    void OnIconReadyB(std::string key);
    void PlacePictureHolders();
    // The next rank and step of a rank goods id (0: none), by its template's name and link id.
    struct RankChain {
        int32_t next = 0;
        int32_t step = 0;
        bool top = false;
        bool final = false;
    };
    static RankChain ChainOf(int32_t goodsId, const InterGoodsTemplate& goods);

    // ---- Fields (scene references are set by the layout)
    static constexpr const char* HookOwner = "CharacterWindow";
    CELLREALM_HOOK(AtlasOwner, engine::Ref<MainUiManager>);
    std::map<int32_t, int32_t> SlotLevels;
    engine::Ref<UILabel> NameLabel;
    engine::Ref<UILabel> ValueELabel;
    engine::Ref<UIWidget> PageAWidgetA;
    engine::Ref<UILabel> TitleLabel;
    engine::Ref<UILabel> TitleGradeLabel;
    engine::Ref<UIWidget> PageAWidgetB;
    std::vector<std::string> SecondPageValues;
    engine::Ref<UISprite> ProfessionSprite;
    engine::Ref<UILabel> LevelLabel;
    engine::Ref<UILabel> LevelExtraLabel;
    engine::Ref<UILabel> PoolALabel;
    engine::Ref<UISlider> PoolASlider;
    engine::Ref<UILabel> PoolBLabel;
    engine::Ref<UISlider> PoolBSlider;
    std::vector<engine::Ref<UILabel>> RangeLabels;
    std::vector<engine::Ref<UILabel>> StatLabels;
    std::vector<engine::Ref<UISprite>> MarkSprites;
    engine::Ref<UILabel> ValueCLabel;
    engine::Ref<UILabel> PowerLabel;
    engine::Ref<UILabel> ValueDLabel;
    std::vector<engine::Ref<UILabel>> SecondPageLabels;
    std::vector<engine::Ref<IconCell>> SlotCells;
    std::vector<engine::Ref<IconCell>> PictureCells;
    engine::Ref<IconCell> IconCellA;
    engine::Ref<IconCell> IconCellB;
    engine::Ref<IconCell> IconCellC;
    engine::Ref<IconCell> SpecialCell;
    engine::Ref<tk2dSprite> EffectSprite;
    std::vector<engine::Ref<IconCell>> IconCells;
    std::vector<engine::Ref<UILabel>> SlotLevelLabels;
    std::vector<std::shared_ptr<engine::Texture>> BodyTextures;
    std::string BodyTextureA = "Textures/CharacterBodyA";
    std::string BodyTextureB = "Textures/CharacterBodyB";
    std::shared_ptr<engine::Shader> IconShader;
    engine::Ref<AvatarPreview> Preview;
    engine::Ref<UITexture> PreviewFrame;
    std::string PreviewFrameTextureA = "Textures/PreviewFrameA";
    std::string PreviewFrameTextureB = "Textures/PreviewFrameB";
    std::shared_ptr<InterStatRecord> PreviewRecord;
    std::map<int32_t, engine::Ref<UIWidget>> SlotWidgets;
    std::vector<std::shared_ptr<InterStatRecord>> ShownRecords;
    std::vector<engine::Ref<BadgeButton>> Badges;
    engine::Ref<engine::GameObject> BadgeRow;
    engine::Ref<engine::GameObject> PopupPanel;
    engine::Ref<TextFrame> PopupFrame;
    engine::Ref<UILabel> PopupLabel;
    engine::Ref<engine::GameObject> PageRootA;
    engine::Ref<engine::GameObject> PageRootB;
    engine::Ref<engine::GameObject> PageRootC;
    engine::Ref<engine::GameObject> PageRootD;
    engine::Ref<UISprite> TabSpriteA;
    engine::Ref<UISprite> TabSpriteB;
    std::shared_ptr<FrameSheetCache> FrameCache;
    std::shared_ptr<FrameSheetHandle> EffectSheet;
    std::string IconSuffix{".png"};
    std::vector<engine::Ref<UILabel>> ItemStatLabels;
    std::vector<engine::Ref<UILabel>> RankStatLabels;
    engine::Ref<UILabel> TotalLabel;
    engine::Ref<UILabel> CountLabel;
    engine::Ref<UILabel> DetailLabelA;
    engine::Ref<UILabel> DetailLabelB;
    engine::Ref<UILabel> DetailTitleLabel;
    engine::Ref<UILabel> NoticeLabel;
    engine::Ref<UILabel> DetailLabelC;
    engine::Ref<UILabel> RankNameLabel;
    engine::Ref<UILabel> NextRankNameLabel;
    std::vector<engine::Ref<UILabel>> StepDeltaLabels;
    std::vector<engine::Ref<UILabel>> RankDeltaLabels;
    engine::Ref<engine::GameObject> InfoPanel;
    engine::Ref<engine::GameObject> CommandPanel;
    engine::Ref<engine::GameObject> NoticePopup;
    engine::Ref<UIWidget> FadeWidget;
    std::vector<engine::Ref<engine::GameObject>> PulseGroupB;
    std::vector<engine::Ref<engine::GameObject>> PulseGroupC;
    engine::Ref<UITexture> RankImage;
    engine::Ref<UITexture> NextRankImage;
    engine::Ref<UIPanel> RevealPanel;
    // The share of the way to the next rank, after the bar.
    engine::Ref<UILabel> RevealValueLabel;
    std::map<int32_t, std::map<std::string, int32_t>> BonusTable;
    engine::Ref<engine::GameObject> CountdownPanel;
    engine::Ref<engine::GameObject> TogglePanel;
    engine::Ref<engine::GameObject> ConfirmPanel;
    engine::Ref<engine::GameObject> ExpBarFill;
    engine::Ref<UISprite> SpecialStatsAnchor;
    engine::Ref<UILabel> SpecialValueLabel;
    engine::Ref<UILabel> ExpLabel;
    engine::Ref<UILabel> SubPanelLabel;
    engine::Ref<UILabel> ConfirmLabel;
    engine::Ref<UILabel> BigNumberLabel;
    engine::Ref<UILabel> NoteLabel;
    std::vector<engine::Ref<UILabel>> CurrentStatLabels;
    // The names of the section's stat rows (one per row of CurrentStatLabels).
    std::vector<engine::Ref<UILabel>> StatCaptions;
    std::vector<engine::Ref<UILabel>> NextStatLabels;
    std::vector<engine::Ref<UILabel>> TimeLabels;
    std::vector<engine::Ref<UISprite>> ProfessionSpritesA;
    std::vector<engine::Ref<UISprite>> ProfessionSpritesB;
    std::vector<engine::Ref<UISprite>> LevelDigits;
    std::vector<engine::Ref<UISprite>> NextLevelDigits;
    std::vector<engine::Ref<engine::GameObject>> ProfessionMarks;
    std::string PendingArgument;
    TapAway PreviewAway;
    TapAway PopupAway;
    bool PreviewKeepOnce = false;
    bool EffectRunning = false;
    bool EffectReload = false;
    int32_t EffectId = 0;
    int32_t EffectFrame = 1;
    float EffectClock = 0;
    float EffectNextFrame = 0;
    float EffectStep = 0.06f;
    bool CellsCollected = false;
    bool EquipPageA = true;
    // A tab hid the manager's heads-up object: the window gives it back however it is put away.
    bool HudHidden = false;
    float CountClock = 0;
    int32_t ShownCount = 0;
    int32_t MaxValue = 0;
    std::array<bool, 6> PulseFlags{};  // grow and shrink of pulses A, B and C
    int32_t RevealTarget = 0;
    int32_t SpecialGoodsId = NoRankGoods;
    float SecondClock = 0;
    int32_t RemainingSeconds = 0;
    int32_t TextValueA = 0;
    int32_t TextValueB = 0;
    bool TextFlag = false;
    float CountdownClock = 0;
    bool ExpBarFirst = true;
    int32_t ExpShown = 0;
    int32_t ExpMaxShown = 0;
    float ExpRatio = 0;

private:
    // The current and next rank values of the last detail refresh (differences are next - current).
    std::array<int32_t, 4> currentValues_{};
    std::array<int32_t, 4> nextValues_{};

    void WritePools(const InterPlayer& player);
    void StepPulses();
    void StepTouchClosing();
    void SendSectionCommand(std::string_view argument);
    void SendOpenCommand(std::string_view argument);
    void ProgressUpdate(int32_t next);
    void SetRankPictures(int32_t iconId);
    void SetRankPicture(const engine::Ref<UITexture>& widget, int32_t iconId);
    void ShowRecord(const std::shared_ptr<InterStatRecord>& record, const engine::Ref<IconCell>& cell,
                    const engine::Ref<IconCell>& picture);
    void EmptyCell(const engine::Ref<IconCell>& cell);
    void ApplyBodyPicture(float y);
    void SetTabs(const engine::Ref<UISprite>& selected);
    void ShowHud(bool shown);
    std::string DeltaText(int32_t delta) const;
    // `pressed` is what was tapped: the laid-out preview stands beside it.
    engine::Coroutine PreviewLayoutRoutine(std::shared_ptr<engine::Texture> texture, engine::Ref<engine::Transform> pressed);
};
