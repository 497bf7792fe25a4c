#pragma once
// The display page of the settings window: five quality-effect switches and the number of other
// characters shown (0, 20 or 50). Stored in the player preferences, applied through WorldState at once.
#include <cstdint>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class DisplaySettingsPanel : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    std::vector<engine::Ref<engine::GameObject>> QualityMarks;  // five
    std::vector<engine::Ref<engine::GameObject>> LimitMarks;    // limits 0, 20, 50

    void ToggleQualityEffect(int32_t quality);  // 1..5
    void SetVisibleLimit(int32_t limit);        // 0, 20 or 50
    void RestoreDefaults();
    static bool& QualityStatic(int32_t quality);
    // The buttons' handlers, one per switch.

protected:
    void Start() override;

private:
    void ShowLimitMarks(int32_t limit);
};
