#pragma once
// The game screen's automatic play component: the button that switches automatic fighting on and off
// with its status indicator, and, each frame while an automatic mode runs, the hero's targets, skills,
// ground item pick-ups and the leash to the cell where fighting started; the item use (five threshold
// rules and the escape item the scene controller asks for) and the stored settings. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"

class DisplayPixesObject;
class GameSession;
class InterMapInfo;
class InterPlayer;
class IntervalTimer;
class PlayerActor;
class UISprite;
namespace engine {
class Collider;
}

class AutoPlayPanel : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    // Rule indices in Rules.
    enum Rule : int {
        RulePickupSpecial = 0,
        RulePickupItems = 1,
        RulePickupListed = 2,
        RuleHpHigh = 3,
        RuleMpHigh = 4,
        RuleHpLow = 5,
        RuleMpLow = 6,
        RuleFightBack = 7,
        RuleAttack = 8,
        RuleEscape = 9,
        RuleEmergency = 10,
        RuleOpeningSkill = 11,
        RuleSelfSkill = 12,
        RuleCount = 13,
    };
    // Goods codes the item rules look for.
    static constexpr int32_t EmergencySubtype = 10002;
    static constexpr int32_t EscapeSubtypeA = 10041;
    static constexpr int32_t EscapeSubtypeB = 10001;
    static constexpr int32_t EscapeSubtypeSecond = 10004;
    static constexpr int32_t StandInType = 9;
    // Skills the fighting steps use.
    static constexpr int32_t BasicAttack = 100;
    static constexpr int32_t OpeningSkill = 106;
    static constexpr int32_t SelfSkillId = 412;
    static constexpr int32_t SelfSkillProfession = 101;
    static constexpr int32_t ResetSkill = 408;
    static constexpr float LeashCells = 18.0f;      // farther than this from the anchor walks back
    static constexpr double PickupRangeCells = 8.0;
    static constexpr int32_t FullBag = 49;          // used bag slots at which only listed goods are taken

    engine::Ref<engine::GameObject> StatusIndicator;
    engine::Ref<UISprite> StatusSprite;
    std::shared_ptr<IntervalTimer> ActionTimer;
    std::string HpItemNames;
    std::string MpItemNames;
    std::string HpItemNamesFallback;
    std::string MpItemNamesFallback;
    engine::Ref<UISprite> Button;
    engine::Ref<engine::Collider> ButtonCollider;
    std::vector<int32_t> Rules = DefaultRules();
    int32_t SpareValueA = 20;
    int32_t SpareValueB = 20;
    int32_t NowMs = 0;
    int32_t HpHighPercent = 70;
    int32_t HpHighPause = 2;
    int32_t HpHighLastUse = 0;
    int32_t MpHighPercent = 70;
    int32_t MpHighPause = 2;
    int32_t MpHighLastUse = 0;
    int32_t HpLowPercent = 25;
    int32_t MpLowPercent = 25;
    int32_t HpLowPause = 2;
    int32_t MpLowPause = 2;
    int32_t HpLowLastUse = 0;
    int32_t MpLowLastUse = 0;
    bool ConsumablesDue = false;
    float ConsumableClock = 0.0f;
    int32_t EmergencyHpPercent = 5;
    int32_t SparePercent = 5;
    bool BlinkActive = false;
    int32_t BlinkDone = 0;
    int32_t BlinkFadingIn = 0;
    float SelfSkillClock = 0.0f;
    float WarmUpClock = 0.0f;  // never reset: the warm-up happens once per component life
    int32_t ChosenSkill = 0;
    int32_t PickupItemId = 0;
    float StillClockLong = 0.0f;
    float StillClockShort = 0.0f;
    engine::Vector2 LastCell{0, 0};
    int32_t GroundItemCount = 0;

    AutoPlayPanel();
    ~AutoPlayPanel() override;

    // 1 except the escape rule (9) and the emergency rule (10).
    static std::vector<int32_t> DefaultRules();
    bool RuleOn(int index) const;

    // Settings, stored in the player preferences: twelve numbers (six pairs) and thirteen rules.
    // Reads them when stored, else stores the current values and the default rules.
    void LoadSettings();
    // The edited texts in pair order; first values keep two characters, texts that do not parse are 0.
    void SaveSettings(const std::vector<std::string>& texts);
    // Reloads the stored settings and asks the interface manager to close the current window.
    void ApplyAndClose();
    static std::string ClipPercentText(const std::string& text);
    static std::string NormalizeNumberText(const std::string& text);
    // The numbers in pair order (first, second of pair 1, then pair 2 ...).
    std::vector<int32_t*> PairValues();

    // Item use: rules A, C, B, E and D in that order, each on its own.
    void RunConsumableRules();
    // Runs the item rules while the character lives (invoked by name; its callers' values are not read).
    void CheckConsumablesIfAlive();
    void UseEmergencyItem(bool ignored);
    void UseHpItem(bool fallback);
    void UseLowHpItem(bool ignored);
    void UseMpItem(bool fallback);
    void UseLowMpItem(bool ignored);
    // The escape item: a subtype 10041 or 10001 item, else one of subtype 10004; one item per call.
    void AutoUseItems(bool ignored);

    // Automatic fighting.
    // The button: look A starts fighting from here half a second later, look B ends it.
    void OnToggleClick();
    // Enters mode 1 at the hero's cell (the cell also becomes the anchor when mode 1 already runs).
    void StartAuto();
    // Ends mode 1 and the hero's actions; other modes are left alone.
    void StopAuto();
    // Stops the hero and the task walk, and starts mode 1 half a second later.
    void PauseAndResume();
    // True when the skill costs no more mana than the character has, or its cost is not known.
    bool HasEnoughMp(int32_t skill) const;
    // Answers an attacker: a monster while fighting, another character while rule 7 is on.
    void FightBack(int32_t entityId);
    void ResetDefaultSkill();
    void EndPickupWalk();
    // The area pick-up at the hero's cell, while the ground item last reached is still there.
    void PickupAtHero();
    // The area pick-up request is taken as answered.
    void ClearPickupPending();
    // The scene controller's escape from an attacking player reaches this panel: automatic fighting
    // stops, an escape item is used and fighting resumes a second later.
    static void ServeSceneEscape(engine::Ref<AutoPlayPanel> panel);
    // The skill automatic attacks use when none is queued (the basic attack until one is chosen).
    static int32_t DefaultSkill();
    bool ShowsLookB() const;

protected:
    void Start() override;
    // Each frame: the standing-still pick-ups, the button, the target, skill and self-skill steps, the
    // item rules every 0.2 s while the character lives, and the status indicator.
    void Update() override;
    void OnDisable() override;

private:
    struct Match;
    // The first bag item that passes the test (own template first, then stand-in templates resolved),
    // used with a use request; whether one was used.
    bool UseFirstMatch(const Match& match, int32_t* lastUse);
    // A pause rule's gate: false within the pause; otherwise the start is recorded as its last use.
    bool PauseOver(int32_t pauseSeconds, int32_t& lastUse);
    bool MapAllows(const InterMapInfo& map, bool emergency) const;
    bool HeroNearZone(const InterMapInfo& map) const;
    struct PoolRule;
    PoolRule ListedRule(bool mana);
    PoolRule LowRule(bool mana);
    // Within its threshold and past its pause (the start is then recorded as its last use).
    bool RuleDue(PoolRule& rule);
    void UseListedItem(bool mana, bool fallback);
    void UseLowItem(bool mana);

    // The cost of a skill the player owns and whose definition is known.
    std::optional<int32_t> KnownSkillCost(int32_t skill) const;
    int32_t CurrentMana() const;
    void StandingStill(float& clock, float period, int32_t mode, DisplayPixesObject* hero, float dt);
    void SendAreaPickup(DisplayPixesObject& hero);
    void StepLookChange();
    void StepLookFrame(UISprite& button);
    // Whether the frame ends here (a queued skill was sent).
    bool SkillStep(PlayerActor& hero);
    void SelfSkill(PlayerActor& hero);
    void TargetStep();
    // Whether the pick-up took over the hero.
    bool PickupStep(PlayerActor& hero);
    void ShowStatus(std::string_view sprite);
    void UpdateStatus();
};
