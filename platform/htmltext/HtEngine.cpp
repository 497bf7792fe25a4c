#include "platform/htmltext/HtEngine.h"

#include "platform/engine/Debug.h"
#include "platform/htmltext/HtDevice.h"

namespace {
struct Settings {
    std::shared_ptr<HtDevice> device;
    std::string linkMessageName = "OnHtmlLink";
    // Sky blue: apart from plain white text and from the gold a link turns under the pointer.
    engine::Color link{0.45f, 0.78f, 1, 1};
    engine::Color hover{1, 0.85f, 0.3f, 1};
    float pressed = 0.7f;
    engine::Color color = engine::Color::white();
    std::string face = "default";
    int size = 20;
};
Settings& S() {
    static Settings s;
    return s;
}
}  // namespace

void HtEngine::SetDevice(std::shared_ptr<HtDevice> device) {
    std::shared_ptr<HtDevice> old = std::move(S().device);
    S().device = std::move(device);
    if (old && old != S().device) {
        try {
            old->Release();
        } catch (...) {
            engine::Debug::LogException("rich text device release", std::current_exception());
        }
    }
}

HtDevice* HtEngine::device() { return S().device.get(); }
const std::string& HtEngine::LinkMessageName() { return S().linkMessageName; }
void HtEngine::SetLinkMessageName(std::string name) { S().linkMessageName = std::move(name); }
engine::Color HtEngine::LinkColor() { return S().link; }
void HtEngine::SetLinkColor(engine::Color color) { S().link = color; }
engine::Color HtEngine::LinkHoverColor() { return S().hover; }
void HtEngine::SetLinkHoverColor(engine::Color color) { S().hover = color; }
float HtEngine::LinkPressedFactor() { return S().pressed; }
void HtEngine::SetLinkPressedFactor(float factor) { S().pressed = factor; }
engine::Color HtEngine::DefaultColor() { return S().color; }
void HtEngine::SetDefaultColor(engine::Color color) { S().color = color; }
const std::string& HtEngine::DefaultFace() { return S().face; }
int HtEngine::DefaultSize() { return S().size; }
void HtEngine::SetDefaultFont(std::string face, int size) {
    S().face = std::move(face);
    S().size = size > 0 ? size : 20;
}
void HtEngine::LogError(std::string_view text) { engine::Debug::LogError(text); }
void HtEngine::LogInfo(std::string_view text) { engine::Debug::Log(text); }

std::string HtEngine::EscapeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}
