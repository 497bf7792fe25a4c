#pragma once
// The sound page of the settings window: mute all, sound effects and a third switch, kept in the player
// preferences; the listener's volume follows at once (0 or 1).
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class SoundSettingsPanel : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    std::vector<engine::Ref<engine::GameObject>> Marks;  // 0 mute all, 1 sound, 2 the third option

    void ToggleMuteAll();
    void ToggleSound();
    void ToggleThird();
    void RestoreDefaults();
    void PlayClick();

protected:
    void Start() override;

private:
    bool Shown(size_t mark) const;
    void Show(size_t mark, bool shown);
};
