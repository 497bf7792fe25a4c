/*
 * Feeds each input to the layout parser as JSON text, builds the layout when it parses, destroys
 * the built root and then steps the engine. The engine and the registration of the behaviour are
 * made on the first input and kept for the later ones, so whatever one input leaves in the engine
 * is there for the next.
 */
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Object.h"
#include "platform/ui/layout/UILayout.h"

namespace {

// A behaviour with fields of every kind, so that inputs reach the field readers and references.
class FuzzWindow : public engine::MonoBehaviour {
public:
    int Count = 0;
    float Width = 0;
    std::string Title;
    engine::Vector3 Origin;
    engine::Color Tint;
    engine::Ref<engine::GameObject> Target;
    std::vector<engine::Ref<engine::GameObject>> Cells;
    static void DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The initialiser runs on the first call alone, so the behaviour is registered before any
    // Parse and not again for each input.
    static engine::Engine* engine = [] {
        auto* e = new engine::Engine();
        UILayoutRegistry::AddBehaviour<FuzzWindow>("FuzzWindow")
            .Field("count", &FuzzWindow::Count)
            .Field("width", &FuzzWindow::Width)
            .Field("title", &FuzzWindow::Title)
            .Field("origin", &FuzzWindow::Origin)
            .Field("tint", &FuzzWindow::Tint)
            .Field("target", &FuzzWindow::Target)
            .Field("cells", &FuzzWindow::Cells)
            .Requires({"A"});
        return e;
    }();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto layout = UILayout::Parse(text, "fuzz.json")) {
        std::string error;
        if (auto root = layout->Build(&error)) engine::Object::Destroy(root);
    }
    // Steps for rejected inputs too, and after Destroy when a root was built.
    engine->Step(1.0 / 30);
    return 0;
}
