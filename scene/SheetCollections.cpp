#include "scene/SheetCollections.h"

#include <map>
#include <string>

#include "data/FrameSheet.h"
#include "platform/engine/GameObject.h"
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

}  // namespace

tk2dSpriteCollection* SheetCollections::For(const std::shared_ptr<FrameSheet>& sheet) {
    if (!sheet || !sheet->IsLoaded) return nullptr;
    // A loaded sheet carries its bundle's sprite collection; the table holds the ones set by hand.
    if (sheet->Collection) return sheet->Collection.get();
    auto& table = Table();
    if (auto it = table.find(sheet.get()); it != table.end()) {
        if (it->second.collection && it->second.sheet.lock() == sheet) return it->second.collection.get();
        table.erase(it);
    }
    return nullptr;
}

void SheetCollections::Set(const std::shared_ptr<FrameSheet>& sheet, engine::Ref<tk2dSpriteCollection> collection) {
    if (!sheet) return;
    DropStale();
    Table()[sheet.get()] = Entry{sheet, std::move(collection)};
}

void SheetCollections::Clear() { Table().clear(); }
