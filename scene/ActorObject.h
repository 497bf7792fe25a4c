#pragma once
// A character, monster or NPC on the map: a layered body sprite, a queue of action requests worked
// off one at a time (step, run step, attack, cast, die, turn), integer movement from cell to cell over
// a number of ticks, the health bar and health text, and floating combat numbers. The scene controller
// feeds it requests; the map view's frame update ticks it through StepIfDue. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Hook.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Vector2.h"
#include "scene/ActorSprite.h"
#include "scene/DisplayPixesObject.h"
#include "scene/EffectRequest.h"

class EntityAction;
class SceneController;
class UISlider;
namespace engine {
class Prefab;
}

// A sound of the hero's attacks and casts: the player (A action, E effect, C actor) and the sound id.
struct SoundCue {
    char Player = 0;  // 0: none
    int32_t Id = 0;
    bool operator==(const SoundCue&) const = default;
};

struct ActionRequest {
    static constexpr int32_t None = 0;
    static constexpr int32_t StepKind = 1;
    static constexpr int32_t RunKind = 2;
    static constexpr int32_t AttackKind = 4;
    static constexpr int32_t CastKind = 5;
    static constexpr int32_t DieKind = 7;
    static constexpr int32_t StepKindB = 9;
    static constexpr int32_t TurnKind = 10;

    EffectRequest Effect;
    bool HasEffect = false;
    int32_t RequestKind = None;
    int32_t Direction = -1;  // -1: keep the current direction
    int32_t X = 0;
    int32_t Y = 0;
};

class ActorObject : public DisplayPixesObject {
public:
    static constexpr const char* HookOwner = "ActorObject";
    static constexpr int32_t Idle = 0;
    static constexpr int32_t Stepping = 1;
    static constexpr int32_t Running = 2;
    static constexpr int32_t Attacking = 4;
    static constexpr int32_t Casting = 5;
    static constexpr int32_t Dead = 7;
    // Body animations.
    static constexpr int32_t IdleAnimation = 0;
    static constexpr int32_t MonsterWalkAnimation = 1;
    static constexpr int32_t AttackAnimation = 4;
    static constexpr int32_t CastAnimation = 5;
    static constexpr int32_t DeathAnimation = 7;
    static constexpr int32_t RideIdleAnimation = 8;
    static constexpr int32_t RideWalkAnimation = 9;
    static constexpr int32_t WalkAnimation = 10;
    static constexpr int32_t MaxFloatingTexts = 5;
    static constexpr std::string_view HealPrefix = "+";
    static constexpr std::string_view EffectPrefix = "+";
    static constexpr std::string_view CriticalPrefix = "!";
    static constexpr std::string_view MissText = "miss";
    static constexpr std::string_view HealthSeparator = "/";
    static constexpr std::string_view HealthTextName = "HealthText";
    static constexpr std::string_view EmptySprite = "empty";

    ActorObject();
    ~ActorObject() override;

    ActorSprite Body;
    engine::Ref<SceneController> OwnerScene;
    std::vector<ActionRequest> PendingRequests;
    ActionRequest CurrentRequest;
    std::vector<std::shared_ptr<EntityAction>> AttachedActions;
    std::shared_ptr<EntityAction> AuraAction;  // the running loop part of the status visual
    engine::Ref<engine::GameObject> ItemAura;   // the aura of a worn goods 50103
    int32_t ActionState = Idle;
    int32_t CurrentSkillId = 0;
    int32_t StepTargetX = 0;
    int32_t StepTargetY = 0;
    int32_t StepTicksLeft = -1;
    int32_t StepTicksTotal = 0;
    int32_t StepTicks = 0;
    int32_t BaseTickInterval = 40;
    int32_t SpeedBonus = 0;
    bool HasSpeedBonus = false;
    bool AltWalkPose = false;
    bool AltCastPose = false;
    bool PoseFlagC = false;
    bool PoseFlagD = false;
    // Render-mode flags A, B, C (tint and transparency) set by the status effects.
    bool RenderFlagA = false;
    bool RenderFlagB = false;
    bool RenderFlagC = false;
    int32_t Level = 0;
    uint32_t RecordId = 0;
    int32_t RecordValueA = 0;
    int32_t RecordValueB = 0;
    int32_t NameStyle = 0;
    bool RankFlagA = false;
    bool RankFlagB = false;
    bool CompanionOwned = false;
    int32_t NameColour = 0;
    bool RedName = false;
    bool OverlaysShown = false;
    bool IsMounted = false;
    int32_t AppearanceClass = 0;
    int32_t AppearanceCode = 0;
    int32_t HealthCurrent = 0;
    int32_t HealthMax = 0;
    bool AlwaysShowBars = false;
    engine::Ref<UISlider> HealthBar;
    engine::Ref<engine::GameObject> HealthText;
    std::string HealthString;
    std::vector<engine::Ref<engine::GameObject>> BarObjects;
    std::map<std::string, engine::Ref<engine::GameObject>> OverlayEffects;
    std::shared_ptr<engine::Prefab> DamagePrefab;
    std::shared_ptr<engine::Prefab> HeroHitPrefabA;
    std::shared_ptr<engine::Prefab> HeroHitPrefabB;
    std::shared_ptr<engine::Prefab> HealPrefab;
    std::shared_ptr<engine::Prefab> EffectTextPrefab;
    std::shared_ptr<engine::Prefab> HealthTextPrefab;
    std::vector<engine::Ref<engine::GameObject>> FloatingNumbers;
    std::vector<int32_t> FloatingNumberAges;
    std::vector<engine::Ref<engine::GameObject>> EffectTexts;
    std::vector<int32_t> EffectTextAges;
    bool RestorePoseAfterDeath = false;
    bool MovementEnabled = false;
    engine::Ref<engine::GameObject> RideHiddenPart;
    engine::Ref<engine::GameObject> StatusObject;  // shown for other players' characters
    bool CanAct = true;
    bool FromPool = false;
    engine::Ref<engine::GameObject> CompanionObject;
    bool HasCompanion = false;

    // ---- Overlays above the actor, the set effect, the worn slot item and the riding decision
    static constexpr std::string_view RankIconOverlayName = "RankIconLayer";
    static constexpr std::string_view GroupOverlayName = "GroupName";
    static constexpr std::string_view TitleOverlayName = "Title";
    static constexpr std::string_view HealthBarName = "Bar";
    static constexpr std::string_view SetEffectSprite5 = "set5";
    static constexpr std::string_view SetEffectSprite6 = "set6";
    static constexpr std::string_view SetEffectSprite7 = "set7";
    static constexpr std::string_view RideUnblockRoutine = "RideUnblock";
    static constexpr float RideBlockSeconds = 5.5f;
    static constexpr float RefreshDelaySeconds = 0.2f;
    static constexpr int32_t SlotItemPosition = -16;
    static constexpr std::array<int32_t, 11> SetPositions{-22, -20, -18, -14, -13, -12, -11, -10, -8, -6, -4};

    engine::Ref<engine::Transform> OverlayRoot;
    std::shared_ptr<engine::Prefab> TitlePrefab;
    engine::Ref<engine::GameObject> GroupLabelObject;
    engine::Ref<UILabel> GroupLabel;
    engine::Ref<engine::GameObject> TitleLabelObject;
    engine::Ref<UILabel> TitleLabel;
    engine::Ref<engine::GameObject> RankIconObject;
    engine::Ref<tk2dBaseSprite> RankIconSprite;
    engine::Ref<tk2dBaseSprite> SetEffectSprite;
    bool SetEffectShown = false;
    engine::Ref<engine::GameObject> HeroMarkObject;
    // Set by the actor prefab: the rank icon, the set effect and the worn item's icon, which most figures
    // never show, are made when first wanted (each once in the actor's life).
    bool OverlaySpritesOnUse = false;
    // Set by the actor prefab: the weapon, third and mount layers' sprites (Parts 2-4), which most
    // figures never draw, are made when their layer first has a picture or the mount is shown.
    bool LayerPartsOnUse = false;
    // Set by the actor prefab: the health bar (its object, groove and fill), which a figure at full
    // health never shows, is made when first shown.
    bool HealthBarOnUse = false;

    static void DescribeMessages(engine::MessageTable& table);
    // The overlay sprite, made on first use where the prefab left it to be; null on an actor without one.
    tk2dBaseSprite* RankIconPart();
    tk2dBaseSprite* SetEffectPart();
    tk2dBaseSprite* SlotItemPart();
    // Parts[i], made on first use where the prefab left it to be; null where there is none.
    tk2dBaseSprite* LayerPart(size_t i);
    // The health bar, made on first use where the prefab left it to be; null on an actor without one.
    UISlider* HealthBarPart();
    void ShowRankIcon(int32_t n);
    void ShowGroupLabel(const std::string& text, int32_t rgb);
    void HideGroupLabel();
    void ShowTitleLabel(const std::string& text);
    void HideTitleLabel();
    void ShowSlotItem(int32_t iconId);
    void HideSlotItem();
    void RefreshSlotItem(uint32_t id);
    void RefreshSlotItemLater(uint32_t id);
    void RefreshSetEffect();
    void RefreshSetEffectLater();
    void ShowSetEffect(int32_t level);
    void HideSetEffect();
    bool CheckRiding();
    void BlockRiding();
    // The hero's riding note to the server: 1 mounted, 2 got off.
    void SendRideRequest(int32_t kind);
    void LayoutOverlays();
    static int32_t LastDigit(int32_t value);
    // The last cell reachable by `count` steps in a direction from the actor's cell (maybe its own).
    static engine::Vector2 CellAhead(ActorObject* actor, int32_t direction, int32_t count, bool withActors);
    // The set level of a worn piece: 5 to 7, 0 when the piece is not complete.
    static int32_t PieceLevel(const std::array<int32_t, 4>& enhancements);

    // ---- The base's operations it replaces
    void MakeOverlayParts() override { HealthBarPart(); }
    void SetCell(int32_t x, int32_t y) override;
    int32_t GetLogicCellY() override { return StepTicksLeft >= 0 ? StepTargetY : CellY; }
    int32_t GetLogicCellX() override { return StepTicksLeft >= 0 ? StepTargetX : CellX; }
    int32_t GetCellY() override { return StepTicksLeft >= 0 ? StepTargetY : CellY; }
    int32_t GetCellX() override { return StepTicksLeft >= 0 ? StepTargetX : CellX; }
    void RefreshLabelBounds(int32_t value) override;
    bool CanBeSelected(bool any, bool restrict) override;
    void UpdatePosition() override;
    void Step() override;
    bool HitTest(int32_t x, int32_t y) override;
    void AttachRegistry(const std::shared_ptr<EntityRegistry>& owner) override;
    void Release(bool destroy) override;
    bool StepIfDue(int32_t now) override;
    // ---- Its own table entries
    virtual void QueueRunStep(int32_t direction, int32_t x, int32_t y);
    virtual void QueueStep(int32_t direction, int32_t x, int32_t y);
    virtual void RunNextAction();
    virtual void OnActionHook(int32_t) {}

    void QueueAttack(const EffectRequest& request);
    void QueueCast(const EffectRequest& request);
    void QueueDeath();
    void QueueFace(int32_t direction);
    void Kick(bool evenWhenDead = false);

    void StartStep(int32_t ticks, int32_t x, int32_t y);
    bool IsStepping() const { return StepTicksLeft >= 0; }
    void StopActing();
    void ShowIdle();
    void SetHealth(int32_t current, int32_t max);
    void SetStatus(int32_t type, int32_t value);
    void ShowHealNumber(int32_t value);
    void ShowFloatingEffect(int32_t value);
    // Makes the effect texts of ShowFloatingEffect when set (parent, local position, text); the
    // interface installs its floating number here. Unset, the actor's own effect text prefab is used.
    static inline CELLREALM_HOOK(EffectTextFactory, std::function<engine::Ref<engine::GameObject>(engine::Transform*, engine::Vector3, const std::string&)>);
    void ShowDamageNumber(int32_t value, uint32_t attackerId, bool flag, int32_t kind);
    void ResetAppearance();
    void Prepare();
    void AttachAction(std::shared_ptr<EntityAction> action);
    void DetachAction(const std::shared_ptr<EntityAction>& action);
    void SetHighlight(bool on);
    // A present object is kept with the flag; a missing one clears both.
    void SetCompanion(engine::GameObject* companion, bool flag);
    int32_t GetAppearanceClass() const { return AppearanceClass; }
    // The render mode the body is drawn with, by the render flags and the cell's cover.
    int32_t RenderMode() const;
    // Whether the actor walks mounted.
    // The hero's sound for an attack or a cast of a skill.
    static SoundCue HeroSoundCue(bool cast, int32_t skillId, int32_t appearanceCode);
    // Where the actors' cues go, at a volume; none: the game screen's sound players.
    static inline CELLREALM_HOOK(PlaySoundCue, std::function<void(const SoundCue&, float volume)>);
    // Sends a cue where PlaySoundCue says, or to its sound player at `volume`.
    void EmitSoundCue(const SoundCue& cue, float volume);
    // The flight lane of a damage number by the direction it comes from.
    static int32_t DamageLane(int32_t direction, bool flag);

protected:
    void Awake() override;
    // Hides or rearranges the overlays after a health change (the overlay layout adds to it).
    virtual void RefreshOverlays() { LayoutOverlays(); }

private:
    engine::Coroutine RefreshSlotItemAfterDelay(uint32_t id);
    engine::Coroutine RefreshSetEffectAfterDelay();
    engine::Coroutine RideUnblock();
    engine::Ref<engine::GameObject> MakeOverlayLabel(std::string_view name);
    void DropOverlay(engine::Ref<engine::GameObject>& object, std::string_view name);
    tk2dBaseSprite* OverlaySprite(engine::Ref<tk2dBaseSprite>& sprite, bool& made, engine::Transform* parent, const char* name);
    bool rankIconMade_ = false, setEffectMade_ = false, slotItemMade_ = false;
    std::array<bool, 5> layerPartMade_{};
    bool healthBarMade_ = false;
    ActionRequest& NextRequest();
    void TakeNextRequest();
    void ClearCurrentRequest(int32_t direction = -1);
    void SetMountPartShown(bool shown);
    void SetAnimation(int32_t animation) { Body.SetAction(animation); }
    engine::Ref<engine::GameObject> SpawnText(const std::shared_ptr<engine::Prefab>& prefab, engine::Transform* parent,
                                              engine::Vector3 position, int mode, int lane, const std::string& text);
    static void Trim(std::vector<engine::Ref<engine::GameObject>>& list, std::vector<int32_t>& ages, size_t limit);
    bool BodySequenceEnded();
};
