#pragma once
// The progress bar of a timed interaction between the hero and a map object: next to the object it has
// selected the hero turns to it and works, a bar with a percentage fills above the object, and when it
// is full the server is told which object was worked on. It also drives automatic collection: while
// that mode is on and nothing is selected, it looks once a second for the nearest object of the wanted
// name and starts on it or walks the hero next to it. One per map scene, kept in WorldState.
// Main thread only; the map-object table is read under its own lock.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class InterCharacter;
class UILabel;
class UIWidget;
namespace engine {
class GameObject;
}

class TargetMarker : public engine::MonoBehaviour {
public:
    // The scene finds the marker under this name (and the hero's static entry sends it ShowOnTarget).
    static constexpr std::string_view ObjectName = "TargetMarker";
    static constexpr std::string_view PercentSuffix = "%";
    static constexpr float FullWidth = 183;
    static constexpr float AnchorOffsetX = 20;
    static constexpr float AnchorOffsetY = 70;
    static constexpr float RetrySeconds = 1;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    bool ShowOnTarget(float duration);
    void ShowOnTargetByMessage(float duration) { ShowOnTarget(duration); }
    void Hide();
    void SelectFromWorldState();
    bool IsTargetUnavailable() const;
    // The nearest available object of the name (ordinal equality), the first met on a tie; none when
    // there is none.
    std::shared_ptr<InterCharacter> FindNearestByName(const std::string& name) const;
    // What every caller that interrupts the hero does: hide a running marker, leave automatic collection.
    static void StopKept();
    static bool KeptRunning();

    engine::Ref<engine::GameObject> Bar;
    engine::Ref<UIWidget> BarFill;
    engine::Ref<UILabel> PercentLabel;
    float Duration = 0;
    float Elapsed = 0;
    bool Running = false;
    float RetryTimer = 0;
};
