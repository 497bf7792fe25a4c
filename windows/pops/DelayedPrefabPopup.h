#pragma once
// Covers a map change: from the server's map-change answer until two seconds after the new map is
// ready it blurs the screen and shows an overlay; when it closes it resumes a travel that was under
// way. It also shakes the main camera on request. The interface manager holds it and drives it by
// local events (0x1414 start, 0x1415 reset, 0x3400 shake) and from its teardowns.
#include <string_view>

#include "platform/engine/Coroutine.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "ui/HudSeams.h"

class ConeBlurEffect;
namespace engine {
class Transform;
}

class DelayedPrefabPopup : public DelayedPrefabPopupBase {
public:
    static constexpr std::string_view WobbleAxisKey = "z";
    static constexpr std::string_view WobbleOptionKey = "repeatmode";
    static constexpr std::string_view WobbleOptionValue = "once";

    static void DescribeMessages(engine::MessageTable& table);

    void StartReset() override;
    void Close() override;
    // The base's ShowRequest starts the cover on the next frame, its ShakeRequest shakes the camera.
    void RequestStart() { ShowRequest = true; }
    void RequestShake() { ShakeRequest = true; }

    engine::Ref<ConeBlurEffect> Blur;
    engine::Ref<engine::Transform> Parent;
    engine::Ref<engine::GameObject> Overlay;
    // The camera the shake wobbles; the main camera when none.
    engine::Ref<engine::GameObject> ShakeCamera;
    bool CloseRequested = false;
    bool Started = false;
    bool BlurPrepared = false;  // the blur's passes drawn once at the first frame, long before a cover
    float ShakeTimer = 0;

protected:
    void Update() override;

private:
    engine::Coroutine ResetSequence();
    engine::Coroutine StartSequence();
    engine::Coroutine CloseSequence();
    engine::Ref<engine::GameObject> CameraObject() const;
};
