#pragma once
// Compiles rich text (a small HTML: <font color size face>, <b>, <i>, <a href>, <img src>, <br>,
// entities, line feeds) into rows laid out at a width, and draws the result through the current device.
//
// Layout values: [0] alignment (0 left, 1 centre, 2 right), [1] extra pixels between rows, [2] the
// smallest row height (30 by default). A text row is that tall unless its text or pictures are
// taller; every part is drawn in a rectangle spanning its row's height, pictures centred in it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/htmltext/HtFont.h"

class HtImage;

class HtCompiler {
public:
    struct Style {
        std::shared_ptr<HtFont> font;
        int size = 0;
        engine::Color color;
        std::string link;
        std::string id;
        int effect = 0;  // 0 none, 1 shadow, 2 outline
        engine::Color effectColor = engine::Color::black();
        int effectAmount = 1;
        bool hidden = false;
    };
    struct Part {
        bool isImage = false;
        int style = 0;  // index into styles()
        std::string text;
        std::shared_ptr<HtImage> image;
        int x = 0, y = 0, width = 0, height = 0;
        int row = 0;
    };

    // wrap: break rows at the width (with it off only line breaks start rows).
    void Compile(std::string_view text, int width, int align = 0, int rowGap = 0, int minRowHeight = 30,
                 bool wrap = true);
    // Draws every part through its font or picture.
    void Draw(float deltaTime, HtContext context);
    void Clear();

    const std::vector<Part>& parts() const { return parts_; }
    const std::vector<Style>& styles() const { return styles_; }
    int width() const { return width_; }    // of the widest row
    int height() const { return height_; }  // of all rows
    int rowCount() const { return rows_; }

private:
    struct Atom {
        enum class Kind { Word, Space, Image, Break } kind;
        int style = 0;
        std::string text;
        std::shared_ptr<HtImage> image;
        int width = 0, height = 0;
    };
    struct Placed {  // an atom on a row
        size_t atom;
        int x;
        std::string text;  // for split words
        int width;
    };
    void Parse(std::string_view text);
    int StyleFor(const Style& s);
    void Layout(int width, int align, int rowGap, int minRowHeight, bool wrap);
    // The width from atoms_[first] to the last word of the link it starts (its own width when it starts none).
    int LinkRunWidth(size_t first) const;
    // Whether only spaces and pictures follow atoms_[at] up to the line's end.
    bool ClosesLine(size_t at) const;
    // Where the tail of a row that moves on with a closing picture starts (row.size() when none moves):
    // its last word, whole, if it fits in room and leaves something on the row.
    size_t CarriedTail(const std::vector<Placed>& row, int room) const;

    std::vector<Atom> atoms_;
    std::vector<Style> styles_;
    std::vector<Part> parts_;
    int width_ = 0, height_ = 0, rows_ = 0;
};
