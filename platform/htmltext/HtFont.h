#pragma once
// A font as the host's device supplies it: the kit measures text with it and asks it to draw runs.
#include <string>
#include <string_view>

#include "platform/engine/Color.h"

namespace engine {
class Object;
}
// What the host draws into (for the interface kit: the transform the text hangs under).
using HtContext = engine::Object*;

struct HtSize {
    int width = 0;
    int height = 0;
};

class HtFont {
public:
    HtFont(std::string face, int size, bool bold, bool italic)
        : face_(std::move(face)), size_(size), bold_(bold), italic_(italic) {}
    virtual ~HtFont() = default;
    HtFont(const HtFont&) = delete;
    HtFont& operator=(const HtFont&) = delete;

    const std::string& face() const { return face_; }
    int size() const { return size_; }
    bool bold() const { return bold_; }
    bool italic() const { return italic_; }

    // Pixels from one text row to the next; used as the row height when the layout gives none.
    virtual int LineSpacing() = 0;
    virtual int SpaceWidth() = 0;
    // The size of the text at `size`; extraWidth is added to the width. `reserved` is always 0.
    virtual HtSize Measure(std::string_view text, int extraWidth, int reserved, int size, bool hidden) = 0;
    // Draws one run. The kit calls it once with effectPass set when the run has an effect, then once
    // without. Effect kinds: 0 none, 1 shadow, 2 outline. Rectangle in layout space, y down from 0.
    virtual void Draw(std::string_view chunkId, int x, int y, int width, int height, engine::Color color,
                      std::string_view text, bool effectPass, int effectKind, engine::Color effectColor,
                      int effectAmount, std::string_view linkText, HtContext context) = 0;
    virtual void Release() {}

private:
    std::string face_;
    int size_;
    bool bold_;
    bool italic_;
};
