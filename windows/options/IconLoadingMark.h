#pragma once
// A loading mark beside one icon widget: it turns while the icon has no texture and hides once the
// texture is there.
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UITexture;

class IconLoadingMark : public engine::MonoBehaviour {
public:
    static void RegisterLayout();

    engine::Ref<UITexture> Icon;
    engine::Ref<engine::GameObject> LoadingMark;
    float SpinTimer = 0;

protected:
    void Update() override;
};
