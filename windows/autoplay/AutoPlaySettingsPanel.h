#pragma once
// The automatic play page of the settings window: six pairs of numbers and thirteen check marks, read
// and written through the game screen's AutoPlayPanel, which stores them. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class AutoPlayPanel;
class UILabel;

class AutoPlaySettingsPanel : public engine::MonoBehaviour {
public:
    // The object that carries the game screen's AutoPlayPanel, and the mark under each check box.
    static constexpr std::string_view PanelObjectName = "AutoPlay";
    static constexpr std::string_view CheckMarkName = "Mark";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<AutoPlayPanel> AutoPanel;
    engine::Ref<UILabel> HpHighText;
    engine::Ref<UILabel> MpHighText;
    engine::Ref<UILabel> HpHighPauseText;
    engine::Ref<UILabel> MpHighPauseText;
    engine::Ref<UILabel> HpLowText;
    engine::Ref<UILabel> MpLowText;
    engine::Ref<UILabel> HpLowPauseText;
    engine::Ref<UILabel> MpLowPauseText;
    engine::Ref<UILabel> SparePercentText;
    engine::Ref<UILabel> SpareValueAText;
    engine::Ref<UILabel> EmergencyText;
    engine::Ref<UILabel> SpareValueBText;
    std::vector<engine::Ref<engine::GameObject>> CheckMarks;

    void Fill();
    void SyncChecks();
    void Save();
    void CancelAndClose();
    void Close();
    void ToggleCheck(engine::GameObject* clicked);
    void PostOwnObject();
    void PlayClick();

protected:
    void Start() override;

private:
    AutoPlayPanel* Panel();
    // The labels in pair order (the order the panel stores the values in).
    std::vector<UILabel*> PairLabels() const;
};
