#pragma once
// The greeting panel (kept by the interface manager in slot 56, ended by local event 0x3303): its lines
// fade in every half second, the first with the hero's name; then a marker swings, and three buttons
// follow a task link, ask for a character view or just close.
#include <string_view>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class TaskManager;
class UILabel;
class UIWidget;

class IntroLinesPanel : public engine::MonoBehaviour {
public:
    static constexpr std::string_view CompanionLineA = "Line1";
    static constexpr std::string_view CompanionLineB = "Line2";
    static constexpr std::string_view LinkA = ":event_walk_24_18";
    static constexpr std::string_view LinkB = ":event_walk_30_22";
    static constexpr std::string_view AutoTargetText = "Guide Mira";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    std::vector<engine::Ref<UILabel>> IntroLines;
    engine::Ref<engine::GameObject> MovingMarker;
    engine::Ref<UIWidget> CompanionA;
    engine::Ref<UIWidget> CompanionB;
    engine::Ref<TaskManager> Tasks;
    engine::Ref<engine::Transform> ButtonParent;
    float IntroTimer = 2.5f;
    int IntroIndex = -1;
    bool IntroRunning = false;

    void OnLinkClick();
    void OnViewClick();
    void Close();

protected:
    void Start() override;
    void Update() override;
};
