#pragma once
// The game screen's automatic play component. This part holds the item use: five threshold rules that
// restore health and mana from the bag, and the escape item the scene controller asks for.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/MonoBehaviour.h"

class GameSession;
class InterMapInfo;
class InterPlayer;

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

    std::string HpItemNames;
    std::string MpItemNames;
    std::string HpItemNamesFallback;
    std::string MpItemNamesFallback;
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

    AutoPlayPanel();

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

protected:
    void Start() override;
    // Each frame: the frame's clock, and the item rules every 0.2 s while the character lives.
    void Update() override;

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
};
