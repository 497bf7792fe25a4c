// Rich text (the kit's small HTML: fonts, styles, links, pictures, entities, line feeds) compiled and
// laid out at a width from the input's first byte, then drawn through a device that draws nothing.
#include <string_view>

#include "fuzz/Quiet.h"
#include "platform/htmltext/HtCompiler.h"
#include "platform/htmltext/HtDevice.h"
#include "platform/htmltext/HtEngine.h"

namespace {

// Every character is 10 pixels wide and size pixels tall.
class NullFont : public HtFont {
public:
    using HtFont::HtFont;
    int LineSpacing() override { return 30; }
    int SpaceWidth() override { return 5; }
    HtSize Measure(std::string_view text, int extra, int, int size, bool) override {
        return {static_cast<int>(text.size()) * 10 + extra, size};
    }
    void Draw(std::string_view, int, int, int, int, engine::Color, std::string_view, bool, int, engine::Color, int,
              std::string_view, HtContext) override {}
};

class NullImage : public HtImage {
public:
    int Width() override { return 40; }
    int Height() override { return 40; }
    void Draw(int, int, int, int, std::string_view, HtContext, float) override {}
};

class NullDevice : public HtDevice {
public:
    std::shared_ptr<HtFont> LoadFont(std::string_view face, int size, bool bold, bool italic) override {
        return std::make_shared<NullFont>(std::string(face), size, bold, italic);
    }
    std::shared_ptr<HtImage> LoadImage(std::string_view source, int) override {
        if (source.empty()) return nullptr;
        return std::make_shared<NullImage>();
    }
    void FillRect(int, int, int, int, engine::Color, HtContext) override {}
    void Release() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Quiet();
    static const bool installed = [] {
        HtEngine::SetDefaultFont("default", 20);
        HtEngine::SetDevice(std::make_shared<NullDevice>());
        return true;
    }();
    (void)installed;
    if (size == 0) return 0;
    const int width = data[0];
    HtCompiler compiler;
    compiler.Compile(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), width, data[0] % 3);
    compiler.Draw(0.0f, nullptr);
    return 0;
}
