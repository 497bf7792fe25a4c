// Stored settings of AutoPlayPanel: twelve numbers and thirteen rules in the player preferences.
#include <charconv>
#include <string>
#include <vector>

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "core/map/WorldState.h"
#include "platform/engine/PlayerPrefs.h"
#include "scene/SceneEvents.h"
#include "windows/autoplay/AutoPlayPanel.h"
#include "windows/autoplay/AutoPlayTexts.h"

namespace {

// The whole text must be one decimal number that fits the type: "12" gives 12, while "12a", "+5",
// an empty text and "99999999999" all give 0.
int32_t ParseOrZero(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end ? value : 0;
}

std::string RuleKey(size_t index) { return std::string(autoplay_texts::RuleKeyPrefix) + std::to_string(index); }

}  // namespace

std::vector<int32_t*> AutoPlayPanel::PairValues() {
    // The order must match SettingKeys and the settings page's labels, since all three are joined
    // by index alone: index 4 is HpLowPercent here and "AutoPlayHpLowPercent" there. The pointers
    // lead to the members themselves, so writing through them changes the panel, and they must not
    // outlive it.
    return {&HpHighPercent, &HpHighPause, &MpHighPercent, &MpHighPause, &HpLowPercent,       &HpLowPause,
            &MpLowPercent,  &MpLowPause,  &SparePercent,  &SpareValueA, &EmergencyHpPercent, &SpareValueB};
}

void AutoPlayPanel::LoadSettings() {
    using engine::PlayerPrefs;
    const auto& keys = autoplay_texts::SettingKeys;
    std::vector<int32_t*> values = PairValues();
    Rules.resize(RuleCount, 0);
    // The first key answers for the whole set, because numbers and rules are written together.
    if (PlayerPrefs::HasKey(keys[0])) {
        for (size_t i = 0; i < keys.size(); ++i) *values[i] = PlayerPrefs::GetInt(keys[i]);
        for (size_t i = 0; i < Rules.size(); ++i) Rules[i] = PlayerPrefs::GetInt(RuleKey(i));
        return;
    }
    // Nothing is stored yet, so the members' present values become the stored ones.
    for (size_t i = 0; i < keys.size(); ++i) PlayerPrefs::SetInt(keys[i], *values[i]);
    Rules = DefaultRules();
    for (size_t i = 0; i < Rules.size(); ++i) PlayerPrefs::SetInt(RuleKey(i), Rules[i]);
    PlayerPrefs::Save();
}

// The rules are not in the texts: the caller must put them in Rules beforehand, as the settings
// page does.
void AutoPlayPanel::SaveSettings(const std::vector<std::string>& texts) {
    using engine::PlayerPrefs;
    const auto& keys = autoplay_texts::SettingKeys;
    for (size_t i = 0; i < keys.size(); ++i) {
        // A list that is too short counts as empty texts, which are stored as 0.
        const std::string text = i < texts.size() ? texts[i] : std::string();
        // Even indices are first values: "150" is cut to "15". Odd ones are parsed whole, so "007"
        // is stored as 7.
        PlayerPrefs::SetInt(keys[i], ParseOrZero(i % 2 == 0 ? ClipPercentText(text) : NormalizeNumberText(text)));
    }
    Rules.resize(RuleCount, 0);
    for (size_t i = 0; i < Rules.size(); ++i) PlayerPrefs::SetInt(RuleKey(i), Rules[i]);
    // The scene controller reads the escape switch under its own key.
    PlayerPrefs::SetInt(scene_events::AutoUseItemsKey, Rules[RuleEscape]);
    // Written now, so that the settings survive an ended process.
    PlayerPrefs::Save();
    // Reading back what was just written makes the members agree with the preferences.
    LoadSettings();
    // Attacks off while fighting from the button: the next target step looks for no target.
    if (WorldState::AutoPlayMode == 1 && !RuleOn(RuleAttack)) {
        WorldState::AttackReady = false;
        WorldState::AutoFlagC = false;
    }
}

void AutoPlayPanel::ApplyAndClose() {
    // Reloading first drops any change to the members that was never stored.
    LoadSettings();
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(0x0A01, EnvelopeData()));
}

std::string AutoPlayPanel::ClipPercentText(const std::string& text) {
    if (text.empty()) return std::string(autoplay_texts::EmptyPercentText);
    return text.substr(0, 2);
}

std::string AutoPlayPanel::NormalizeNumberText(const std::string& text) { return std::to_string(ParseOrZero(text)); }
