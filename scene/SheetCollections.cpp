#include "scene/SheetCollections.h"

#include <map>
#include <string>
#include <vector>

#include "data/FrameSheet.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Texture2D.h"
#include "platform/sprite2d/tk2dSpriteCollection.h"

namespace {

struct Entry {
    std::weak_ptr<FrameSheet> sheet;
    engine::Ref<tk2dSpriteCollection> collection;
};

std::map<const FrameSheet*, Entry>& Table() {
    static std::map<const FrameSheet*, Entry> table;
    return table;
}

void DropStale() {
    std::erase_if(Table(), [](const auto& item) { return item.second.sheet.expired() || !item.second.collection; });
}

engine::Ref<tk2dSpriteCollection> BuildStrip(const FrameSheet& sheet) {
    auto texture = std::dynamic_pointer_cast<engine::Texture2D>(sheet.Collection);
    const int count = static_cast<int>(sheet.OffsetX.size());
    if (!texture || count <= 0 || texture->width() < count) return nullptr;
    const int width = texture->width() / count;
    std::vector<tk2dSpriteDefinition> definitions;
    definitions.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        tk2dSpriteDefinition d;
        d.name = std::to_string(i);
        d.x = i * width;
        d.y = 0;
        d.width = width;
        d.height = texture->height();
        d.anchor = {static_cast<float>(width) / 2.0f, static_cast<float>(texture->height()) / 2.0f};
        definitions.push_back(std::move(d));
    }
    engine::Ref<engine::GameObject> holder = engine::GameObject::Create("SheetCollection");
    holder->SetActive(false);
    engine::Ref<tk2dSpriteCollection> collection = holder->AddComponent<tk2dSpriteCollection>();
    collection->Build(texture, std::move(definitions));
    return collection;
}

}  // namespace

tk2dSpriteCollection* SheetCollections::For(const std::shared_ptr<FrameSheet>& sheet) {
    if (!sheet || !sheet->IsLoaded) return nullptr;
    auto& table = Table();
    if (auto it = table.find(sheet.get()); it != table.end()) {
        if (it->second.collection && it->second.sheet.lock() == sheet) return it->second.collection.get();
        table.erase(it);
    }
    engine::Ref<tk2dSpriteCollection> collection = BuildStrip(*sheet);
    if (!collection) return nullptr;
    DropStale();
    table[sheet.get()] = Entry{sheet, collection};
    return collection.get();
}

void SheetCollections::Set(const std::shared_ptr<FrameSheet>& sheet, engine::Ref<tk2dSpriteCollection> collection) {
    if (!sheet) return;
    DropStale();
    Table()[sheet.get()] = Entry{sheet, std::move(collection)};
}

void SheetCollections::Clear() { Table().clear(); }
