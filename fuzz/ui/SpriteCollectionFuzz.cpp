// A sprite collection's JSON data read for a texture, then each definition looked up by id and name.
#include <string_view>

#include "fuzz/Quiet.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Texture2D.h"
#include "platform/sprite2d/tk2dSpriteCollection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::Quiet();
    // Engine, texture and collection outlive the call, so each LoadData runs on the collection
    // that earlier inputs used.
    static engine::Engine engine;
    static const auto texture = engine::Texture2D::Create(128, 64);
    static tk2dSpriteCollection* collection = [] {
        static auto holder = engine::GameObject::Create("sheet");
        return holder->AddComponent<tk2dSpriteCollection>().get();
    }();
    std::string error;
    if (!collection->LoadData(std::string_view(reinterpret_cast<const char*>(data), size), texture, &error)) return 0;
    // The id == -1 test lets the first round through, so GetDefinition also meets a negative id.
    // If 0 and 1 are valid and 2 is not, the loop looks up -1, 0 and 1.
    for (int id = -1; id == -1 || collection->IsValidSpriteId(id); ++id) {
        if (const tk2dSpriteDefinition* definition = collection->GetDefinition(id)) {
            (void)collection->GetSpriteIdByName(definition->name);
        }
    }
    return 0;
}
