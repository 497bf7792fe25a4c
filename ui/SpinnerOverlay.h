#pragma once
// The short-lived spinner overlay (window 82): spins its image, waits, fades its three panels out and
// then asks the interface manager to destroy it.
#include <vector>

#include "platform/base/Hook.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class MainUiManager;
class UIPanel;

class SpinnerOverlay : public engine::MonoBehaviour {
public:
    static constexpr int32_t AppearedKind = 0x0004;
    static constexpr int32_t CloseKind = 0x1312;

    static void DescribeMessages(engine::MessageTable& table);
    // Its layout fields.
    static void RegisterLayout();

    std::vector<engine::Ref<UIPanel>> Panels;  // three panels; the spinning object sits between the first two
    engine::Ref<engine::GameObject> Spinner;
    static constexpr const char* HookOwner = "SpinnerOverlay";
    CELLREALM_HOOK(Manager, engine::Ref<MainUiManager>);
    float Delay = 1.0f;
    float FadeDuration = 0.5f;
    float Alpha = 1.0f;
    float Speed = 360.0f;  // degrees per second
    float Elapsed = 0.0f;

protected:
    void Start() override;
    void Update() override;

private:
    void Post(int32_t kind);
};
