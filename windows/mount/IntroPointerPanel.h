#pragma once
// A scripted introduction: it announces itself to the interface manager, fades captions in one a
// second (the first shows the hero's name), then moves a bobbing pointer onto a named button of the
// function bar, where it marks the button and keeps bobbing. Placed with its prefab.
#include <string_view>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

class UILabel;
class UIPanel;

class IntroPointerPanel : public engine::MonoBehaviour {
public:
    static constexpr std::string_view MarkerPrefab = "IntroMarker";
    static constexpr std::string_view CompanionPrefab = "IntroCompanion";
    static constexpr std::string_view ButtonBarPath = "BarPanel/Bar";
    static constexpr std::string_view TargetButton = "RoleButton";
    static constexpr std::string_view AfterFadeMethod = "NotifyButtonBar";
    static constexpr std::string_view ButtonBarMessage = "OnIntroDone";
    static constexpr std::string_view ArrivedMethod = "OnPointerArrived";
    static constexpr std::string_view OwnerMessage = "SetOwner";
    static constexpr std::string_view SetupMessage = "Setup";
    static constexpr float CaptionInterval = 1.0f;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    std::vector<engine::Ref<UILabel>> Captions;
    engine::Ref<engine::GameObject> Pointer;
    engine::Ref<engine::GameObject> Marker;
    engine::Ref<engine::GameObject> Companion;
    engine::Ref<engine::GameObject> Extra;
    engine::Ref<UIPanel> Panel;
    float CaptionTimer = 2.5f;
    int CaptionIndex = -1;
    bool Running = false;
    bool Fading = false;
    bool Pointed = false;

    void PointAtTarget();
    void OnPointerArrived(engine::Vector3 position);
    void Close();
    void FadeOut();
    void NotifyButtonBar();

protected:
    void Start() override;
    void Update() override;

private:
    engine::Coroutine CaptionFadeInRoutine(engine::Ref<UILabel> caption);
    engine::Coroutine PointerStartRoutine();
    void Bob(engine::Vector3 to);
    engine::Ref<engine::Transform> ButtonBar() const;
};
