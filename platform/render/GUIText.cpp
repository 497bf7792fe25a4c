/*
 * Keeps a list of the live text objects and draws the shown ones in one batch over the screen.
 * Construction adds an object to the list and destruction takes it out, so DrawAll needs no walk
 * through the scene. Layout is left to one painter shared by the whole program. With no device, no
 * painter or nothing to show, DrawAll returns before it binds or clears the target.
 */
#include "platform/render/GUIText.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Shader.h"
#include "platform/render/backend/Device.h"
#include "platform/render/backend/ShaderLibrary.h"
#include "platform/render/backend/SpriteBatcher.h"

namespace engine {

namespace {
// A function-local static is built on first use, so the list exists even when a text is
// constructed during static initialization.
std::vector<GUIText*>& TextRegistry() {
    static std::vector<GUIText*> all;
    return all;
}
GUIText::Painter& InstalledPainter() {
    static GUIText::Painter painter;
    return painter;
}
}  // namespace

GUIText::GUIText() { TextRegistry().push_back(this); }

GUIText::~GUIText() {
    auto& all = TextRegistry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

std::shared_ptr<Material> GUIText::material() {
    if (!material_) material_ = std::make_shared<Material>(Shader::Find(render::builtin::Sprite));
    return material_;
}

void GUIText::SetPainter(Painter painter) { InstalledPainter() = std::move(painter); }

bool GUIText::HasPainter() { return static_cast<bool>(InstalledPainter()); }

void GUIText::DrawAll() {
    render::Device* device = render::CurrentDevice();
    const Painter& painter = InstalledPainter();
    if (!device || !painter) return;
    std::vector<GUIText*> shown;
    for (GUIText* t : TextRegistry())
        if (t->isShown() && !t->text.empty()) shown.push_back(t);
    if (shown.empty()) return;
    // Smaller z is painted first and so lies underneath. The sort is stable, so texts of equal z
    // stay in the order they were constructed.
    std::stable_sort(shown.begin(), shown.end(), [](GUIText* a, GUIText* b) {
        return a->transform()->position().z < b->transform()->position().z;
    });
    const render::IntRect viewport = RenderSystem::BindTarget(nullptr);
    // Over whatever the cameras left in the screen's depth: one whose image effects wrote the screen
    // left none of its own.
    device->Clear(false, {}, true);
    render::SpriteBatcher batcher;
    batcher.Begin(render::Mat4::Orthographic(0, static_cast<float>(viewport.width), 0,
                                             static_cast<float>(viewport.height), -1, 1));
    const float w = static_cast<float>(RenderSystem::ScreenWidth());
    const float h = static_cast<float>(RenderSystem::ScreenHeight());
    for (GUIText* t : shown) painter(*t, w, h, batcher);
    batcher.Flush(*device);
}

}  // namespace engine
