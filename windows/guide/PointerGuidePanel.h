#pragma once
// The voiceless pointer guide (kept by the interface manager in slot 57, ended by local event 0x3305):
// lines fade in, the first with the hero's name; the intro button sends a pointer to the first element
// of the interface, where a ring marks it; each press on the ring sends it on, over three elements.
#include <string_view>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

class TaskManager;
class UILabel;
class UIWidget;

class PointerGuidePanel : public engine::MonoBehaviour {
public:
    static constexpr std::string_view RingPrefab = "GuideRing";
    static constexpr std::string_view ThirdTargetObject = "LookButton";
    static constexpr std::string_view CompanionLine = "Line1";
    static constexpr std::string_view ArrivedMethod = "OnPointerArrived";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    std::vector<engine::Ref<UILabel>> IntroLines;
    engine::Ref<engine::GameObject> Pointer;
    engine::Ref<engine::GameObject> Ring;
    engine::Ref<engine::GameObject> IntroButton;
    engine::Ref<engine::GameObject> IntroDecor;
    engine::Ref<engine::GameObject> FirstTargetRoot;
    engine::Ref<engine::GameObject> ThirdTarget;
    engine::Ref<UIWidget> CompanionWidget;
    engine::Ref<TaskManager> Tasks;
    engine::Ref<engine::Transform> ButtonParent;
    float IntroTimer = 2.5f;
    int IntroIndex = -1;
    bool IntroRunning = false;
    int StageIndex = 0;

    void SkipIntro();
    void ShowFirstTarget();
    void OnRingClick();
    void ShowSecondTarget();
    void ShowThirdTarget();
    void OnPointerArrived(engine::Vector3 position);
    void Finish();
    void Close();

protected:
    void Start() override;
    void Update() override;

private:
    void FlyTo(engine::Vector3 world, float seconds);
};
