#pragma once
// The two-view item preview window. The attribute view shows a server record of five values with their
// texts, lets the player pick one of five choices and confirm it, points a bobbing hint arrow at the
// lowest value and sparkles when a shown value changes. The item view shows the worn goods in fixed
// slots and the bag goods of one id range in a scrolling list, sums their bonuses into six totals and
// opens a detail pop-up from which a goods is used or commanded. Every request is a text command under
// the window's command word.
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
#include "platform/engine/Vector3.h"
#include "ui/TapAway.h"

namespace engine {
class Material;
class Texture;
class Transform;
}  // namespace engine
class AvatarPreview;
class IconCell;
class InterGoodsTemplate;
class InterStatRecord;
class UILabel;
class UISprite;
class UITexture;

class ItemPreviewWindow : public engine::MonoBehaviour {
public:
    // The command word and the action texts agreed with the server; the opening notice of window 7 is
    // the same command.
    static constexpr std::string_view CommandWord = "ow07";
    static constexpr std::string_view ActionAttributeView = "win";
    static constexpr std::string_view ActionItemView = "itm";
    static constexpr std::array<std::string_view, 5> ActionChoice = {"ch3", "ch4", "ch5", "ch6", "ch7"};
    static constexpr std::string_view ActionConfirmChoice = "chok";
    static constexpr std::string_view ActionConfirmPanel = "cfok";

    static constexpr std::string_view ActiveTabSprite = "tab_grp_1";
    static constexpr std::string_view InactiveTabSprite = "tab_grp_0";
    static constexpr std::string_view FrameSpritePrefix = "icon_";
    static constexpr float FrameStep = 0.2f;
    // The header the record's grade gives: a grade number reads "Grade 3", a grade's name "Silver grade".
    static constexpr std::string_view HeaderPrefix = "Grade ";
    static constexpr std::string_view HeaderSuffix = " grade";
    static constexpr std::string_view NoChoiceNotice = "Pick one of the five first.";
    static constexpr std::array<std::string_view, 3> ProfessionTexts = {"Warrior", "Mage", "Archer"};
    static constexpr std::string_view BottomHintStep = "ShowBottomHint";
    static constexpr float HintTweenTime = 0.4f;

    // The confirmation panel: two replies that are notices, the title and value labels' texts, and the
    // picture of each choice.
    static constexpr std::array<std::string_view, 2> ReplyTexts = {"cf_full", "cf_none"};
    static constexpr std::array<std::string_view, 2> ReplyNotices = {"Nothing more can be added.", "You have nothing to add."};
    static constexpr std::string_view ConfirmTitlePrefix = "Raise ";
    static constexpr std::string_view ConfirmTitleSuffix = "?";
    static constexpr std::string_view ConfirmValuePrefix = "You hold ";
    static constexpr std::string_view ConfirmValueSuffix = "";
    static constexpr std::array<std::string_view, 7> ChoiceSprites = {"icon_0", "icon_1", "icon_2", "icon_3", "icon_4", "icon_5", "icon_6"};

    // The item view.
    static constexpr int32_t IconNoticeCode = 3586;
    static constexpr int32_t DetailIconNoticeCode = 770;
    static constexpr std::array<int32_t, 8> SlotPositions = {-48, -46, -44, -42, -41, -40, -39, -38};
    static constexpr std::array<int32_t, 11> TotalPositions = {-48, -46, -44, -42, -41, -40, -39, -38, -36, -32, -30};
    static constexpr float EntryPitch = 75;
    static constexpr size_t ScrollFrom = 8;  // more than seven entries scroll
    static constexpr float EntryIconSize = 58;
    static constexpr std::string_view TotalSeparator = " - ";
    static constexpr std::string_view TotalPrefix = "+";
    static constexpr std::string_view DetailRoutine = "DetailLayoutRoutine";
    static constexpr float DetailDelay = 0.05f;
    static constexpr int32_t DetailLineCount = 12;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    // The five choice names (choices 3 to 6, then 7 for professions 100, 101, 102) and their picture
    // numbers 0..6.
    static const std::map<std::string, int32_t>& ChoiceSpriteTable();
    // The flags code of a record text's flags field: 2 x bit 0 + bit 1.
    static int32_t FlagsCode(std::string_view flagsField);
    // The header for the grade part of a record's grade field; empty when the part names no grade.
    static std::string GradeHeader(std::string_view grade);
    static std::string ConvertDescription(const std::string& text);
    static std::string ConvertShortMarkup(const std::string& text);

    // ---- attribute view
    std::array<std::string, 5> lastShownValue;
    std::string recordText;
    std::vector<std::string> recordFields;
    engine::Ref<UISprite> attributeTabSprite;
    engine::Ref<UISprite> itemTabSprite;
    engine::Ref<UISprite> frameSpriteA;
    engine::Ref<UISprite> frameSpriteB;
    engine::Ref<UILabel> field22Label, field23Label, field31Label, field58Label, field59Label, field27Label, field25Label,
        field24Label, field26Label, field28Label;
    engine::Ref<UILabel> choiceTextLabel, choiceNameLabel, choiceTextLabelB, choiceTextLabelC;
    engine::Ref<UILabel> choiceValueLabel, choiceFieldLabelB, choiceFieldLabelA, choiceFieldLabelC;
    engine::Ref<UILabel> headerLabel, field32Label;
    engine::Ref<engine::GameObject> itemViewRoot, attributeViewRoot;
    engine::Ref<engine::GameObject> choicePanel, sidePanel, extraPanelA, extraPanelB;
    engine::Ref<engine::GameObject> hintArrow;
    std::vector<engine::Ref<engine::GameObject>> choiceMarkers;  // choices 3..7
    std::vector<engine::Ref<engine::GameObject>> choiceEffects;  // choices 3..7, each with a particle system
    // The texts that name choice 7 (its button, its value's caption): the name of the player's profession's choice.
    std::vector<engine::Ref<UILabel>> choice7Names;
    // The fifth value and choice 7's button: shown only for a profession that has a range of its own.
    std::vector<engine::Ref<engine::GameObject>> fifthRow;
    engine::Ref<engine::GameObject> confirmPanel;
    engine::Ref<UILabel> confirmTitleLabel, confirmBodyLabel, confirmValueLabel;
    engine::Ref<UISprite> confirmSprite;

    // ---- item view
    engine::Ref<IconCell> spareSlot;
    std::vector<engine::Ref<IconCell>> slots;  // the bag positions of SlotPositions, in that order
    engine::Ref<engine::GameObject> entryTemplate;
    std::map<int32_t, engine::Ref<engine::GameObject>> entryObjects;
    std::vector<int32_t> entryOrder;  // positions of entryObjects in insertion order
    std::string iconShader = "Sprites/Default";
    engine::Ref<AvatarPreview> detailPopup;
    engine::Ref<engine::GameObject> detailListMark, detailSlotMark;
    engine::Ref<engine::GameObject> listRoot;
    std::shared_ptr<InterStatRecord> selectedRecord;
    std::map<int32_t, engine::Ref<UITexture>> iconWidgets;
    std::vector<std::shared_ptr<InterStatRecord>> shownRecords;
    std::vector<engine::Ref<UILabel>> totalLabels;  // six
    std::vector<std::string> flagParts;

    int32_t sidePanelShown = 0;
    int32_t choice = 0;
    int32_t animFrame = 1;
    float animTimer = 0;
    int32_t viewMode = 0;
    std::array<bool, 5> shownBefore{};
    TapAway popupAway;
    bool hintEnabled = true;
    bool keepPopupOnce = false;

    // Fed by the interface manager.
    void ApplyFlagsText(std::string text);
    void ApplyFieldText(std::string text);
    void ShowConfirmPanel(std::string text);
    void OnBagPositionChanged(int32_t position);
    void OnIconReady(std::string name);

    // Views and panels.
    void ShowAttributeView();
    void ShowItemView();
    void LayoutByMode();
    void ToggleSidePanel();
    void CloseSubPanels();
    void HideExtraPanels();
    void RequestClose();
    void OnClickSound();
    void ClosePopup();
    void KeepPopupOpen();
    void OnEmptyAction() {}
    void AnimateFrames();
    void CheckPopupClose();

    // The attribute view.
    void ApplyPlainRecord() { ShowAttributeView(); }
    void ApplyAttributeRecord();
    void OnConfirmChoice();
    void OnConfirmPanelOk();
    void OnConfirmPanelCancel();
    void ShowBottomHint();
    void ShowChoiceDetails();

    // The item view.
    void RebuildItemView();
    void RefreshPosition(int32_t position);
    void RefreshTotals();
    void ShowItemDetail(int32_t position);
    void OnUseItem();
    void OnItemCommand();
    // `pressed` is the tapped slot or list icon: the laid-out pop-up stands beside it.
    engine::Coroutine DetailLayoutRoutine(std::shared_ptr<engine::Texture> texture, engine::Ref<engine::Transform> pressed);
    // The layout's buttons send it with their number.
    void OnChoice(int32_t n);

protected:
    void Start() override;
    void Update() override {
        CheckPopupClose();
        AnimateFrames();
    }

private:
    void Send(std::string_view action) const;
    void PlaceHint();
    void MoveArrow(engine::Vector3 from, engine::Vector3 to);
    // The slot of a worn position, or none.
    IconCell* SlotFor(int32_t position) const;
    void FillSlot(IconCell& slot, const std::shared_ptr<InterStatRecord>& record);
    void BuildListEntries(const std::vector<std::shared_ptr<InterStatRecord>>& records);
    void PlaceList();
    void DropListEntries();
    // The icon texture of a goods when the image cache has it; its name in any case.
    std::shared_ptr<engine::Texture> IconTexture(const InterGoodsTemplate* goods, int32_t notice, std::string* name) const;
    std::shared_ptr<engine::Material> MakeMaterial(const std::shared_ptr<engine::Texture>& texture) const;
};
