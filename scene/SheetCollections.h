#pragma once
// The sprite collection of a loaded frame sheet, whose sprites are named by frame number: the one place
// that knows how a sheet carries its image (its bundle's sprite collection).
#include <memory>

class FrameSheet;
class tk2dSpriteCollection;

class SheetCollections {
public:
    SheetCollections() = delete;

    // None while the sheet or its image has not arrived.
    static tk2dSpriteCollection* For(const std::shared_ptr<FrameSheet>& sheet);
};
