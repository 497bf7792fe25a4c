#pragma once
// A texture widget that shows a texture of the application's resources under a fixed path, trying
// again a few times while the resource is missing; the interface manager can clear it.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace engine {
class Texture;
}
class UITexture;

class ResourceTextureWidget : public engine::MonoBehaviour {
public:
    static constexpr std::string_view DefaultPath = "Textures/slide_in_picture";
    static constexpr int32_t MaxAttempts = 10;
    static constexpr float RetryDelay = 0.2f;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void Apply();
    void Clear();

    engine::Ref<UITexture> Widget;
    std::string Path{DefaultPath};
    std::shared_ptr<engine::Texture> Loaded;
    int32_t ApplyAttempts = 0;

protected:
    void Start() override;
};
