#pragma once
// The sprite collection of a loaded frame sheet's image, whose sprites are named by frame number. The
// one place that knows how a sheet carries its image: a bundle whose main asset is the image (a strip
// of equal frames, frame 0 on the left) gets a collection built once and kept while the sheet lives.
#include <memory>

#include "platform/engine/Ref.h"

class FrameSheet;
class tk2dSpriteCollection;

class SheetCollections {
public:
    SheetCollections() = delete;

    // None while the sheet's image has not arrived.
    static tk2dSpriteCollection* For(const std::shared_ptr<FrameSheet>& sheet);
    // Uses this collection for the sheet (tests, and sheets made in code).
    static void Set(const std::shared_ptr<FrameSheet>& sheet, engine::Ref<tk2dSpriteCollection> collection);
    static void Clear();
};
