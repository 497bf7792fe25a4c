/*
 * Hands out a raw pointer to the sheet's collection without passing on any ownership.
 */
#include "scene/SheetCollections.h"

#include "data/FrameSheet.h"
#include "platform/sprite2d/tk2dSpriteCollection.h"

tk2dSpriteCollection* SheetCollections::For(const std::shared_ptr<FrameSheet>& sheet) {
    if (!sheet || !sheet->IsLoaded) return nullptr;
    return sheet->Collection.get();
}
