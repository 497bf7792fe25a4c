#pragma once
// A picture as the host's device supplies it (from an <img src=...> tag).
#include <string_view>

#include "platform/htmltext/HtFont.h"

class HtImage {
public:
    virtual ~HtImage() = default;
    virtual int Width() = 0;
    virtual int Height() = 0;
    // Rectangle in layout space (y down from 0); deltaTime lets animated pictures advance.
    virtual void Draw(int x, int y, int width, int height, std::string_view linkText, HtContext context,
                      float deltaTime) = 0;
};
