#pragma once
// Window 68 and the target panel's own inspect window: another player's character as the session
// already holds it: name, level, two numbers, rank, profession emblem, badges, the worn items on a
// paper doll with three large pictures over a default body, the enhancement level of each slot, the
// mount panel and the emblem item. Four tabs: the first equipment set, the second set in the same
// cells, and two further pages. It sends nothing and posts nothing.
//
// The window keeps a private copy of the viewed character and of its equipment-window entries; a copy
// belongs to the id it was made for and is made again when the viewed id changes. Locks: the
// character table, then the goods templates; the mount templates and the equipment-window table each
// on their own. Main thread only.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Hook.h"
#include "platform/engine/MessageArg.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "ui/TapAway.h"
#include "windows/widgets/CharacterTexts.h"

class AvatarPreview;
class FrameSheetCache;
class FrameSheetHandle;
class tk2dSprite;
class tk2dSpriteCollection;
class BadgeButton;
class IconCell;
class InterCharacter;
class InterEquipWindow;
class InterStatRecord;
class ItemInfoPopup;
class MainUiManager;
class MessageEnvelope;
class TextFrame;
class UILabel;
class UISprite;
class UITexture;
class UIWidget;
namespace engine {
class GameObject;
class Shader;
class Transform;
}  // namespace engine

class PlayerInspectWindow : public engine::MonoBehaviour {
public:
    static constexpr int32_t SmallIconRequester = 770;
    static constexpr int32_t PictureRequester = 3842;
    static constexpr std::string_view DigitPrefix = "digit_";
    static constexpr std::string_view NoRankSprite = "rank_none";
    // A rank's ribbon: its own name, as the bare digits are the countdown's pictures.
    static constexpr std::string_view RankSpritePrefix = "rank_";
    // A title grade of 0 is none: said as a word, not shown as a grade "0".
    static constexpr std::string_view NoRankText = character_texts::NoTitle;
    static constexpr std::string_view LevelSuffix = "";
    // The marked value is the level's multiple: it reads beside the level as the character window
    // writes it, "(2x)", not as a rank beside the title.
    static constexpr std::string_view FramedPrefix = character_texts::LevelExtraPrefix;
    static constexpr std::string_view FramedClosing = character_texts::LevelExtraSuffix;
    static constexpr std::string_view EnhancementPrefix = "+";
    static constexpr std::string_view Separator = "-";
    static constexpr std::string_view SmallIconPrefix = "icons/";
    static constexpr std::string_view LargeIconPrefix = "icons/p";
    static constexpr std::string_view LargeIconSuffix = ".png";
    static constexpr std::string_view ActiveTab = "tab_grp_1";
    static constexpr std::string_view InactiveTab = "tab_grp_0";
    static constexpr const char* ProfessionSprites[3] = {"icon_1", "icon_2", "icon_3"};
    // The crystal's profession pair: the character window's section pictures (the atlas has no chips).
    static constexpr std::array<std::string_view, 3> EmblemProfessionSpritesA = character_texts::SectionSpritesA;
    static constexpr std::array<std::string_view, 3> EmblemProfessionSpritesB = character_texts::SectionSpritesB;
    static constexpr const char* GradeSprites[6] = {"quality_0", "quality_1", "quality_2", "quality_3", "quality_4", "quality_5"};
    static constexpr int32_t MountLevel = 39;
    static constexpr std::string_view MountBelowLevelNote = "Mounts are shown from level 39";
    static constexpr std::string_view NoMountNote = "Rides no mount";
    static constexpr std::string_view NoEmblemNote = "Carries no soul crystal";
    static constexpr std::string_view EffectSheetPrefix = "efx_";
    static constexpr std::string_view MountSheetPrefix = "mnt_";
    static constexpr std::string_view PlaceholderSprite = "empty";
    static constexpr float MountFrameInterval = 0.4f;

    // First-set and second-set positions of the ten small cells (0 in the second set: none), then of the
    // three large layers; the effect item sits at -62 and the emblem item at -100.
    static constexpr std::array<int32_t, 10> FirstSmall{-10, -12, -11, -22, -13, -16, -14, -20, -18, -24};
    static constexpr std::array<int32_t, 10> SecondSmall{-40, -38, -41, 0, -39, 0, -48, -44, -42, -46};
    static constexpr std::array<int32_t, 3> FirstLarge{-6, -4, -8};
    static constexpr std::array<int32_t, 3> SecondLarge{-32, -30, -36};
    static constexpr int32_t EffectPosition = -62;
    static constexpr int32_t EmblemPosition = -100;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void Start() override;
    void Update() override;

    // ---- Openers
    // Window 68's payload: parameter 0 names an entity by id, 1 a player by name (the reply fills it).
    void Inspect(std::shared_ptr<MessageEnvelope> envelope);
    // The server's answer about a player (queue kind 0x0E00): a name and an id; shown when the name is
    // the one the window waits for.
    void OnViewedData(engine::MessageArg data);

    void Show();
    void OnIconReady(std::string key);
    void ShowItemInfo(int32_t position);
    void ShowBadgeTip(int32_t badgeId);
    void ShowEquipmentTab();
    void ShowSecondSetTab();
    void ShowThirdTab();
    void ShowFourthTab();
    void ShowDollFrame();
    void KeepPreview() { KeepPreviewFlag = true; }
    void OnButtonClick();

    // ---- Rules (pure)
    struct RankLook {
        std::string sprite;
        std::string label;
        engine::Vector3 scale{0, 0, 0};  // zero: unchanged
    };
    static RankLook RankLookOf(int32_t rank);
    // Badge ids in their order for a character record (its items read under its lock).
    static std::vector<int32_t> BadgeIds(const InterCharacter& character);
    // -1 without a record; 0 unless all eleven slots are graded; else the lowest grade (5 to 7).
    static int32_t GemSetGrade(const InterCharacter& character);
    // The emblem level's three numeral sprites, units first; empty: hidden.
    static std::array<std::string, 3> EmblemDigits(int32_t level);
    // The title's name for a grade (1 to 10), "None" below 1, nothing above 10.
    // Slot positions of the enhancement entry ids; 0 for ids that name none.
    static int32_t EnhancementSlot(int32_t entryId);

    // ---- References (the layout sets them)
    static constexpr const char* HookOwner = "PlayerInspectWindow";
    CELLREALM_HOOK(Owner, engine::Ref<MainUiManager>);
    engine::Ref<ItemInfoPopup> ItemPopup;
    engine::Ref<UILabel> NameLabel;
    engine::Ref<UILabel> LevelLabel;
    engine::Ref<UILabel> FramedLabel;
    engine::Ref<UILabel> NumberLabel;
    engine::Ref<UILabel> ClearedLabel;
    engine::Ref<UISprite> RankSprite;
    engine::Ref<UILabel> RankLabel;
    engine::Ref<UISprite> ProfessionSprite;
    std::vector<engine::Ref<IconCell>> SmallCells;   // ten
    std::vector<engine::Ref<UITexture>> LargeLayers; // body, second, third
    std::vector<engine::Ref<IconCell>> LargeCells;   // the small cell of each large layer
    engine::Ref<IconCell> EffectCell;
    engine::Ref<engine::GameObject> EffectSprite;
    std::vector<engine::Ref<UILabel>> EnhancementLabels;  // twelve, by k of the entry
    engine::Ref<UILabel> FurtherLabel;
    std::vector<engine::Ref<UISprite>> TabSprites;        // four
    std::vector<engine::Ref<engine::GameObject>> Pages;   // three
    std::vector<engine::Ref<engine::Transform>> LayoutGroups;  // seven
    std::vector<engine::Ref<engine::GameObject>> EquipmentParts;
    std::vector<engine::Ref<engine::GameObject>> SecondParts;
    engine::Ref<engine::GameObject> BadgeRow;
    engine::Ref<engine::GameObject> TipPanel;
    engine::Ref<TextFrame> TipFrame;
    engine::Ref<UILabel> TipLabel;
    engine::Ref<AvatarPreview> Preview;
    engine::Ref<engine::GameObject> MountPanel;
    engine::Ref<UISprite> GradeSprite;
    engine::Ref<UISprite> GradeNumberSprite;
    std::vector<engine::Ref<UIWidget>> Stars;
    std::vector<engine::Ref<UILabel>> MountLabels;
    // The profession range's caption: the range is the viewed character's profession's own.
    engine::Ref<UILabel> MountProfessionCaption;
    engine::Ref<tk2dSprite> MountSprite;
    engine::Ref<engine::GameObject> LoadingMark;
    engine::Ref<engine::GameObject> EmblemPanel;
    std::vector<engine::Ref<UISprite>> EmblemProfessions;  // two
    std::vector<engine::Ref<UISprite>> EmblemNumerals;     // three, units first
    std::vector<engine::Ref<UILabel>> EmblemLabels;        // the rating, then the six stats
    // What the mount and emblem pages say while their panel is hidden.
    engine::Ref<UILabel> MountNote;
    engine::Ref<UILabel> EmblemNote;
    // The frame the equipment doll, the mount and the crystal stand in (gone on a page that has none).
    engine::Ref<engine::GameObject> DollFrame;
    std::string BodyTextureA = "Textures/CharacterBodyA";
    std::string BodyTextureB = "Textures/CharacterBodyB";
    std::string IconSuffix = ".png";

    // ---- State
    std::string ViewedName;
    uint32_t ViewedId = 0;
    std::shared_ptr<InterCharacter> Copy;
    uint32_t CopyId = 0;
    std::shared_ptr<std::map<int32_t, std::shared_ptr<InterEquipWindow>>> EquipCopy;
    uint32_t EquipCopyId = 0;
    std::vector<engine::Ref<IconCell>> Cells;
    std::vector<std::shared_ptr<InterStatRecord>> ShownItems;
    std::map<int32_t, engine::Ref<UITexture>> Pictures;
    std::map<int32_t, int32_t> SlotLevels;
    std::vector<engine::Ref<BadgeButton>> Badges;
    bool EquipmentTab = true;
    TapAway TipAway;
    TapAway PreviewAway;
    bool KeepPreviewFlag = false;
    bool MountShown = false;
    bool HasEffect = false;
    int32_t EffectId = 0;
    float EffectInterval = 0.06f;
    bool EffectNeedsLoad = false;
    int32_t EffectFrame = 1;
    float EffectElapsed = 0;
    float EffectNext = 0;
    std::shared_ptr<FrameSheetHandle> EffectSheet;
    bool MountNeedsLoad = true;
    bool MountLoading = false;
    int32_t MountNumber = 1;
    int32_t MountFrame = 1;
    float MountElapsed = 0;
    float MountNext = 0;
    float SpinnerTimer = 0;
    std::shared_ptr<FrameSheetHandle> MountSheet;
    std::shared_ptr<FrameSheetCache> Sheets;
    engine::Ref<tk2dSpriteCollection> Placeholder;

private:
    void RegisterCells();
    void FindItemPopup();
    void ResetCell(const engine::Ref<IconCell>& cell);
    void ShowBody(int32_t bodyKind);
    void ShowNote(const engine::Ref<UILabel>& note, bool shown, std::string_view text);
    void ShowHeader(const InterCharacter& c);
    void BuildBadges();
    void AddBadge(const std::string& sprite, int32_t id);
    void ShowItem(const std::shared_ptr<InterStatRecord>& record);
    void ShowEnhancementLevels();
    void ShowMount();
    void ShowEmblem(const std::shared_ptr<InterStatRecord>& record);
    void ArrangeLayers();
    void AnimateEffect();
    void AnimateMount();
    void SelectTab(size_t index);
    std::shared_ptr<InterCharacter> Live() const;
    std::shared_ptr<engine::Shader> shader_;
};
