// The character window's fields as its layout sets them.
#include "windows/character/CharacterLayouts.h"

#include "platform/sprite2d/tk2dSprite.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "ui/MainUiManager.h"
#include "platform/engine/Debug.h"
#include "windows/widgets/CharacterTexts.h"
#include "windows/character/CharacterWindow.h"
#include "windows/widgets/AvatarPreview.h"
#include "windows/widgets/IconCell.h"
#include "windows/widgets/TextFrame.h"
#include "windows/widgets/WidgetLayouts.h"

// Ties the field names used in layout data to members of the window. The compiler checks the
// member pointers but not the quoted names, so renaming a key here without changing the layout
// data breaks the link with no build error. Keys repeat the member name with a small first letter,
// except avatarPreview, which fills Preview.
void CharacterWindow::RegisterLayout() {
    // For several list fields the order in the layout carries meaning, because CharacterWindow.cpp
    // picks entries by index. RangeLabels takes the pairs C, D, E, A, B and a sixth entry is
    // ignored; StatLabels uses its first three; ItemStatLabels puts three pairs first and a single
    // value fourth; ProfessionMarks is indexed by profession minus 100, so profession 101
    // activates entry 1. In PulseGroupB and PulseGroupC the first object is the one whose scale is
    // measured, and an empty first entry stops that group's pulse.
    UILayoutRegistry::AddBehaviour<CharacterWindow>("CharacterWindow")
        .Field("atlasOwner", &CharacterWindow::AtlasOwner)
        .Field("nameLabel", &CharacterWindow::NameLabel)
        .Field("valueELabel", &CharacterWindow::ValueELabel)
        .Field("pageAWidgetA", &CharacterWindow::PageAWidgetA)
        .Field("titleLabel", &CharacterWindow::TitleLabel)
        .Field("titleGradeLabel", &CharacterWindow::TitleGradeLabel)
        .Field("pageAWidgetB", &CharacterWindow::PageAWidgetB)
        .Field("professionSprite", &CharacterWindow::ProfessionSprite)
        .Field("levelLabel", &CharacterWindow::LevelLabel)
        .Field("levelExtraLabel", &CharacterWindow::LevelExtraLabel)
        .Field("poolALabel", &CharacterWindow::PoolALabel)
        .Field("poolASlider", &CharacterWindow::PoolASlider)
        .Field("poolBLabel", &CharacterWindow::PoolBLabel)
        .Field("poolBSlider", &CharacterWindow::PoolBSlider)
        .Field("rangeLabels", &CharacterWindow::RangeLabels)
        .Field("statLabels", &CharacterWindow::StatLabels)
        .Field("markSprites", &CharacterWindow::MarkSprites)
        .Field("valueCLabel", &CharacterWindow::ValueCLabel)
        .Field("powerLabel", &CharacterWindow::PowerLabel)
        .Field("valueDLabel", &CharacterWindow::ValueDLabel)
        .Field("secondPageLabels", &CharacterWindow::SecondPageLabels)
        .Field("effectSprite", &CharacterWindow::EffectSprite)
        .Field("slotLevelLabels", &CharacterWindow::SlotLevelLabels)
        .Field("bodyTextureA", &CharacterWindow::BodyTextureA)
        .Field("bodyTextureB", &CharacterWindow::BodyTextureB)
        .Field("previewFrame", &CharacterWindow::PreviewFrame)
        .Field("previewFrameTextureA", &CharacterWindow::PreviewFrameTextureA)
        .Field("previewFrameTextureB", &CharacterWindow::PreviewFrameTextureB)
        .Field("badgeRow", &CharacterWindow::BadgeRow)
        .Field("popupPanel", &CharacterWindow::PopupPanel)
        .Field("popupLabel", &CharacterWindow::PopupLabel)
        .Field("pageRootA", &CharacterWindow::PageRootA)
        .Field("pageRootB", &CharacterWindow::PageRootB)
        .Field("pageRootC", &CharacterWindow::PageRootC)
        .Field("pageRootD", &CharacterWindow::PageRootD)
        .Field("tabSpriteA", &CharacterWindow::TabSpriteA)
        .Field("tabSpriteB", &CharacterWindow::TabSpriteB)
        .Field("iconSuffix", &CharacterWindow::IconSuffix)
        .Field("itemStatLabels", &CharacterWindow::ItemStatLabels)
        .Field("rankStatLabels", &CharacterWindow::RankStatLabels)
        .Field("totalLabel", &CharacterWindow::TotalLabel)
        .Field("countLabel", &CharacterWindow::CountLabel)
        .Field("detailLabelA", &CharacterWindow::DetailLabelA)
        .Field("detailLabelB", &CharacterWindow::DetailLabelB)
        .Field("detailTitleLabel", &CharacterWindow::DetailTitleLabel)
        .Field("noticeLabel", &CharacterWindow::NoticeLabel)
        .Field("detailLabelC", &CharacterWindow::DetailLabelC)
        .Field("rankNameLabel", &CharacterWindow::RankNameLabel)
        .Field("nextRankNameLabel", &CharacterWindow::NextRankNameLabel)
        .Field("stepDeltaLabels", &CharacterWindow::StepDeltaLabels)
        .Field("rankDeltaLabels", &CharacterWindow::RankDeltaLabels)
        .Field("infoPanel", &CharacterWindow::InfoPanel)
        .Field("commandPanel", &CharacterWindow::CommandPanel)
        .Field("noticePopup", &CharacterWindow::NoticePopup)
        .Field("fadeWidget", &CharacterWindow::FadeWidget)
        .Field("pulseGroupB", &CharacterWindow::PulseGroupB)
        .Field("pulseGroupC", &CharacterWindow::PulseGroupC)
        .Field("rankImage", &CharacterWindow::RankImage)
        .Field("nextRankImage", &CharacterWindow::NextRankImage)
        .Field("revealPanel", &CharacterWindow::RevealPanel)
        .Field("revealValueLabel", &CharacterWindow::RevealValueLabel)
        .Field("countdownPanel", &CharacterWindow::CountdownPanel)
        .Field("togglePanel", &CharacterWindow::TogglePanel)
        .Field("confirmPanel", &CharacterWindow::ConfirmPanel)
        .Field("expBarFill", &CharacterWindow::ExpBarFill)
        .Field("specialStatsAnchor", &CharacterWindow::SpecialStatsAnchor)
        .Field("specialValueLabel", &CharacterWindow::SpecialValueLabel)
        .Field("expLabel", &CharacterWindow::ExpLabel)
        .Field("subPanelLabel", &CharacterWindow::SubPanelLabel)
        .Field("confirmLabel", &CharacterWindow::ConfirmLabel)
        .Field("bigNumberLabel", &CharacterWindow::BigNumberLabel)
        .Field("noteLabel", &CharacterWindow::NoteLabel)
        .Field("currentStatLabels", &CharacterWindow::CurrentStatLabels)
        .Field("statCaptions", &CharacterWindow::StatCaptions)
        .Field("nextStatLabels", &CharacterWindow::NextStatLabels)
        .Field("timeLabels", &CharacterWindow::TimeLabels)
        .Field("professionSpritesA", &CharacterWindow::ProfessionSpritesA)
        .Field("professionSpritesB", &CharacterWindow::ProfessionSpritesB)
        .Field("levelDigits", &CharacterWindow::LevelDigits)
        .Field("nextLevelDigits", &CharacterWindow::NextLevelDigits)
        .Field("professionMarks", &CharacterWindow::ProfessionMarks)
        .Field("slotCells", &CharacterWindow::SlotCells)
        .Field("pictureCells", &CharacterWindow::PictureCells)
        .Field("iconCellA", &CharacterWindow::IconCellA)
        .Field("iconCellB", &CharacterWindow::IconCellB)
        .Field("iconCellC", &CharacterWindow::IconCellC)
        .Field("specialCell", &CharacterWindow::SpecialCell)
        .Field("avatarPreview", &CharacterWindow::Preview)
        .Field("popupFrame", &CharacterWindow::PopupFrame);
}

namespace {

// One badge of the row: its picture and the click that reports its id to the window.
constexpr const char* kBadge = R"({
  "name": "CharacterBadgeButton",
  "components": [ {"kind": "collider", "size": [1, 1]}, {"behaviour": "BadgeButton", "fields": {"sprite": "Sprite"}},
                  {"kind": "button message", "target": "", "function": "OnClick"} ],
  "children": [ { "name": "Sprite", "components": [ {"kind": "sprite", "atlas": "ui", "sprite": "icon_4", "size": [1, 1], "depth": 8} ] } ]
})";

}  // namespace

// Runs the registrations for the character window: its queue routes, the shared widget layouts,
// the window class and the badge layout. It returns nothing, so a badge layout that fails to
// register shows up in the error log alone and the caller carries on.
void RegisterCharacterLayouts() {
    // The routes refer to window methods by text, BuildItemIcons and RefreshStats. The same words
    // are added in CharacterWindow::DescribeMessages, so a rename has to be made in both places.
    DeclareCharacterRoutes();
    RegisterWidgetLayouts();
    // The lookup lets a repeated call skip a class that is already known. Its text must match the
    // name given to AddBehaviour in RegisterLayout; with a different spelling the test would miss
    // the class and register it again.
    if (!UILayoutRegistry::FindBehaviour("CharacterWindow")) CharacterWindow::RegisterLayout();
    std::string error;
    // The badge JSON is compiled into the program and registered under the constant BadgePrefab
    // rather than a literal, so code that creates badges should use the same constant. On a false
    // result the text in error is logged with a prefix that tells it from other layout failures.
    if (!UILayout::Register(std::string(character_texts::BadgePrefab), kBadge, "CharacterBadgeButton.json", &error))
        engine::Debug::LogError("character badge: " + error);
}
