// The display and sound pages of the settings window.
#include "core/GameGlobals.h"
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/media/engine/AudioSource.h"
#include "platform/ui/layout/UILayout.h"
#include "windows/shortcut/DisplaySettingsPanel.h"
#include "windows/widgets/SettingsKeys.h"
#include "windows/shortcut/SoundSettingsPanel.h"

namespace {

// An index past the end of the list or an empty reference is passed over, so a page laid out with
// fewer marks still stores and applies its settings.
void SetShown(const std::vector<engine::Ref<engine::GameObject>>& marks, size_t i, bool shown) {
    if (i < marks.size() && marks[i]) marks[i]->SetActive(shown);
}

// A mark that is not there counts as hidden, the same as one switched off.
bool IsShown(const std::vector<engine::Ref<engine::GameObject>>& marks, size_t i) {
    return i < marks.size() && marks[i] && marks[i]->activeSelf();
}

}  // namespace

// ---- Display

void DisplaySettingsPanel::DescribeMessages(engine::MessageTable& table) {
    // The strings are the names the messages arrive under, so renaming a method here must leave
    // its string alone.
    MonoBehaviour::DescribeMessages(table);
    // One handler per switch, as the page's buttons name them.
    table.Add("ToggleQualityEffect", &DisplaySettingsPanel::ToggleQualityEffect);
    table.Add("SetVisibleLimit", &DisplaySettingsPanel::SetVisibleLimit);
    table.Add("RestoreDefaults", &DisplaySettingsPanel::RestoreDefaults);
}

void DisplaySettingsPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<DisplaySettingsPanel>("DisplaySettingsPanel")
        .Field("qualityMarks", &DisplaySettingsPanel::QualityMarks)
        .Field("limitMarks", &DisplaySettingsPanel::LimitMarks);
}

// Returns a reference so that callers can assign through it. Number 5 and everything outside 1 to
// 5 share the default case, so the range has to be checked before the call, as ToggleQualityEffect
// does.
bool& DisplaySettingsPanel::QualityStatic(int32_t quality) {
    switch (quality) {
        case 1: return WorldState::ShowQuality1;
        case 2: return WorldState::ShowQuality2;
        case 3: return WorldState::ShowQuality3;
        case 4: return WorldState::ShowQuality4;
        default: return WorldState::ShowQuality5;
    }
}

void DisplaySettingsPanel::Start() {
    // Index i holds switch i + 1. A switch never stored counts as on, and a stored one is on only
    // when it is exactly 1. Only the marks are set here; the WorldState flags are left as they
    // are.
    for (size_t i = 0; i < settings_keys::Quality.size(); ++i) {
        const auto key = settings_keys::Quality[i];
        SetShown(QualityMarks, i, !engine::PlayerPrefs::HasKey(key) || engine::PlayerPrefs::GetInt(key, 1) == 1);
    }
    const bool stored = engine::PlayerPrefs::HasKey(settings_keys::VisibleLimit);
    const int limit = stored ? engine::PlayerPrefs::GetInt(settings_keys::VisibleLimit, settings_keys::DefaultVisibleLimit)
                             : settings_keys::DefaultVisibleLimit;
    // With nothing stored the limit is the default, and this branch writes it down, so from then
    // on the key exists. A different stored limit is neither rewritten nor copied to WorldState
    // here.
    if (limit == settings_keys::DefaultVisibleLimit) {
        engine::PlayerPrefs::SetInt(settings_keys::VisibleLimit, limit);
        WorldState::VisibleLimit = limit;
    }
    // Any other stored value leaves the marks as the page has them.
    if (limit == 0 || limit == 20 || limit == 50) ShowLimitMarks(limit);
}

void DisplaySettingsPanel::ShowLimitMarks(int32_t limit) {
    // At most one mark is on: 20 gives off, on, off. A number other than these three would hide
    // them all, which is why Start checks the value before calling.
    SetShown(LimitMarks, 0, limit == 0);
    SetShown(LimitMarks, 1, limit == 20);
    SetShown(LimitMarks, 2, limit == 50);
}

void DisplaySettingsPanel::ToggleQualityEffect(int32_t quality) {
    // The number becomes an index below, and 0 would wrap round to a huge unsigned value.
    if (quality < 1 || quality > 5) return;
    const size_t i = static_cast<size_t>(quality - 1);
    // The mark itself is the current state: the new one is the opposite of what is shown, so the
    // marks must already agree with the preferences, which Start sees to.
    const bool on = !IsShown(QualityMarks, i);
    SetShown(QualityMarks, i, on);
    engine::PlayerPrefs::SetInt(settings_keys::Quality[i], on ? 1 : 0);
    QualityStatic(quality) = on;
}

void DisplaySettingsPanel::SetVisibleLimit(int32_t limit) {
    ShowLimitMarks(limit);
    engine::PlayerPrefs::SetInt(settings_keys::VisibleLimit, limit);
    WorldState::VisibleLimit = limit;
    // ApplyVisibleLimit takes no argument, so the new limit has to be in WorldState before this
    // call. Without a registry the limit is just kept.
    if (WorldState::Registry) WorldState::Registry->ApplyVisibleLimit();
}

void DisplaySettingsPanel::RestoreDefaults() {
    // The switches count from 1, the marks and keys from 0, hence the q - 1 in both places.
    for (int32_t q = 1; q <= 5; ++q) {
        SetShown(QualityMarks, static_cast<size_t>(q - 1), true);
        engine::PlayerPrefs::SetInt(settings_keys::Quality[static_cast<size_t>(q - 1)], 1);
        QualityStatic(q) = true;
    }
    // The shown characters follow at the next limit change or scene start.
    ShowLimitMarks(settings_keys::DefaultVisibleLimit);
    engine::PlayerPrefs::SetInt(settings_keys::VisibleLimit, settings_keys::DefaultVisibleLimit);
    WorldState::VisibleLimit = settings_keys::DefaultVisibleLimit;
}

// ---- Sound

void SoundSettingsPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("ToggleMuteAll", &SoundSettingsPanel::ToggleMuteAll);
    table.Add("ToggleSound", &SoundSettingsPanel::ToggleSound);
    table.Add("ToggleThird", &SoundSettingsPanel::ToggleThird);
    table.Add("RestoreDefaults", &SoundSettingsPanel::RestoreDefaults);
    table.Add("PlayClick", &SoundSettingsPanel::PlayClick);
}

void SoundSettingsPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<SoundSettingsPanel>("SoundSettingsPanel").Field("marks", &SoundSettingsPanel::Marks);
}

bool SoundSettingsPanel::Shown(size_t mark) const { return IsShown(Marks, mark); }
void SoundSettingsPanel::Show(size_t mark, bool shown) { SetShown(Marks, mark, shown); }

// Mark 0 is lit when everything is muted, but marks 1 and 2 are lit when their channel is on,
// while their keys store "off". So a key of 1 shows mark 0 and hides marks 1 and 2. The volume is
// not touched here.
void SoundSettingsPanel::Start() {
    using namespace settings_keys;
    // A missing key reads as 0: not muted, and both channels on.
    auto value = [](std::string_view key) { return engine::PlayerPrefs::HasKey(key) ? engine::PlayerPrefs::GetInt(key, 0) : 0; };
    const int mute = value(MuteAll);
    // Has to come before the other two keys are read, because a stored mute overrides them. With
    // MuteAll 1 and SoundOff 0, SoundOff becomes 1 here and mark 1 is then hidden below. A value
    // other than 0 or 1 leaves a mark as the layout has it.
    if (mute == 1) {
        Show(0, true);
        engine::PlayerPrefs::SetInt(ThirdOff, 1);
        engine::PlayerPrefs::SetInt(SoundOff, 1);
    } else if (mute == 0) {
        Show(0, false);
    }
    const int sound = value(SoundOff);
    if (sound == 1) Show(1, false);
    else if (sound == 0) Show(1, true);
    const int third = value(ThirdOff);
    if (third == 1) Show(2, false);
    else if (third == 0) Show(2, true);
}

void SoundSettingsPanel::ToggleMuteAll() {
    using namespace settings_keys;
    if (Shown(0)) {
        // Sound stays off until the player switches it on.
        Show(0, false);
        engine::PlayerPrefs::SetInt(MuteAll, 0);
    } else {
        Show(0, true);
        Show(1, false);
        Show(2, false);
        engine::PlayerPrefs::SetInt(MuteAll, 1);
        engine::PlayerPrefs::SetInt(ThirdOff, 1);
        engine::PlayerPrefs::SetInt(SoundOff, 1);
    }
    // Holds for both branches: unmuting leaves marks 1 and 2 dark and their keys at 1, so silence
    // still matches the page. ToggleSound and RestoreDefaults are what bring the volume back to 1.
    engine::AudioListener::SetVolume(0.0f);
}

void SoundSettingsPanel::ToggleSound() {
    using namespace settings_keys;
    if (Shown(1)) {
        Show(1, false);
        engine::PlayerPrefs::SetInt(SoundOff, 1);
        engine::AudioListener::SetVolume(0.0f);
        return;
    }
    // Switching the sound on ends a mute, as the two marks would contradict each other. After a
    // mute of everything, one press clears mark 0, lights mark 1 and sets the volume to 1, while
    // ThirdOff stays 1.
    if (Shown(0)) {
        Show(0, false);
        engine::PlayerPrefs::SetInt(MuteAll, 0);
    }
    Show(1, true);
    engine::PlayerPrefs::SetInt(SoundOff, 0);
    engine::AudioListener::SetVolume(1.0f);
}

void SoundSettingsPanel::ToggleThird() {
    using namespace settings_keys;
    // Changes marks and keys only, never the volume. Switched on during a mute it clears the mute
    // as well, yet SoundOff stays 1 and the volume stays 0.
    if (Shown(2)) {
        Show(2, false);
        engine::PlayerPrefs::SetInt(ThirdOff, 1);
        return;
    }
    if (Shown(0)) {
        Show(0, false);
        engine::PlayerPrefs::SetInt(MuteAll, 0);
    }
    engine::PlayerPrefs::SetInt(ThirdOff, 0);
    Show(2, true);
}

void SoundSettingsPanel::RestoreDefaults() {
    using namespace settings_keys;
    // Sets each mark together with its key, so the next Start shows the same picture: mark 0 dark,
    // marks 1 and 2 lit.
    Show(0, false);
    Show(1, true);
    Show(2, true);
    engine::PlayerPrefs::SetInt(MuteAll, 0);
    engine::PlayerPrefs::SetInt(ThirdOff, 0);
    engine::PlayerPrefs::SetInt(SoundOff, 0);
    engine::AudioListener::SetVolume(1.0f);
}

void SoundSettingsPanel::PlayClick() { GameGlobals::PlayClickSound(); }
