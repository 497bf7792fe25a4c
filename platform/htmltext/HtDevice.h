#pragma once
// What the host supplies to the kit: fonts, pictures and rectangle fills. One device is current.
#include <memory>
#include <string_view>

#include "platform/htmltext/HtFont.h"
#include "platform/htmltext/HtImage.h"

class HtDevice {
public:
    virtual ~HtDevice() = default;
    virtual std::shared_ptr<HtFont> LoadFont(std::string_view face, int size, bool bold, bool italic) = 0;
    // Null when the source cannot be shown; the kit then leaves no room for it.
    virtual std::shared_ptr<HtImage> LoadImage(std::string_view source, int fps) = 0;
    virtual void FillRect(int x, int y, int width, int height, engine::Color color, HtContext context) = 0;
    // Called when another device takes this one's place.
    virtual void Release() = 0;
};
