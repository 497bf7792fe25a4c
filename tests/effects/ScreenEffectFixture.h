#pragma once
// A small scene for the screen effects over the recording device: a camera at z -10 looking at a few
// quads, frames stepped by hand, and a summary of the blits each frame drew.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/QuadRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/backend/RecordingDevice.h"
#include "tests/support/engine/EngineFixture.h"
#include "tests/support/render/RecordingRender.h"

namespace screen_effect_testing {

// One draw of a frame, as the effect tests read it.
struct Blit {
    std::string shader;
    int pass = 0;
    int width = 0;   // the target's size (the screen's for target 0)
    int height = 0;
    std::uint32_t target = 0;
    std::uint32_t source = 0;  // main texture id (0: none)
};

class ScreenEffectTest : public engine::testing::EngineTest {
protected:
    ScreenEffectTest() : render(engine) {
        auto object = engine::GameObject::Create("Main Camera");
        object->transform()->SetPosition({0, 0, -10});
        camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(240);
        auto quad = engine::GameObject::Create("quad")->AddComponent<engine::QuadRenderer>();
        quad->size = {100, 100};
    }
    ~ScreenEffectTest() override { engine.Shutdown(); }

    template <class T>
    engine::Ref<T> Add() {
        return camera->gameObject()->AddComponent<T>();
    }
    render::RecordingDevice& device() { return render.device(); }

    // The draws of the last frame whose shader name starts with prefix (all when empty).
    std::vector<Blit> Blits(const std::string& prefix = "") {
        std::vector<Blit> out;
        const render::RecordedFrame* frame = device().LastFrame();
        if (!frame) return out;
        for (const auto& d : frame->draws) {
            if (!prefix.empty() && d.shaderName.rfind(prefix, 0) != 0) continue;
            Blit b;
            b.shader = d.shaderName;
            b.pass = d.pass;
            b.target = d.target;
            b.source = d.texture;
            if (d.target == 0) {
                b.width = device().ScreenWidth();
                b.height = device().ScreenHeight();
            } else if (const auto* info = device().FindTarget(d.target)) {
                b.width = info->width;
                b.height = info->height;
            }
            out.push_back(b);
        }
        return out;
    }
    // "pass@WxH" for each draw of the shader, in order.
    std::vector<std::string> Passes(const std::string& shader) {
        std::vector<std::string> out;
        for (const Blit& b : Blits(shader))
            out.push_back(std::to_string(b.pass) + "@" + std::to_string(b.width) + "x" + std::to_string(b.height));
        return out;
    }
    // The size of the texture a draw read (0 x 0 when none or unknown).
    std::pair<int, int> SourceSize(const Blit& b) {
        const auto* info = device().FindTexture(b.source);
        return info ? std::pair{info->width, info->height} : std::pair{0, 0};
    }
    // No draw of the last frame read a texture whose contents were hinted as discarded since it was
    // last drawn into.
    void ExpectNoReadAfterDiscard() {
        const render::RecordedFrame* frame = device().LastFrame();
        ASSERT_NE(frame, nullptr);
        std::vector<std::uint32_t> discarded;
        std::size_t next = 0;
        for (std::size_t i = 0; i < frame->draws.size(); ++i) {
            for (; next < frame->discards.size() && frame->discards[next].beforeDraw <= i; ++next)
                discarded.push_back(device().TargetTexture(frame->discards[next].target));
            const auto& d = frame->draws[i];
            EXPECT_EQ(std::count(discarded.begin(), discarded.end(), d.texture), 0)
                << "draw " << i << " (" << d.shaderName << " pass " << d.pass << ") reads a discarded texture";
            std::erase(discarded, device().TargetTexture(d.target));
        }
    }
    // Every temporary went back to the pool by the end of the frame.
    void ExpectPoolBalanced() { EXPECT_EQ(engine::RenderTexture::TemporaryInUse(), 0u); }

    render::testing::RecordingRender render;
    engine::Ref<engine::Camera> camera;
};

}  // namespace screen_effect_testing
