/*
 * Turns a small HTML-like markup into positioned pieces of text and pictures, and draws them.
 * Compile runs the stages in order: Parse cuts the text into atoms (words, spaces, breaks,
 * images), and Layout measures these, breaks them into rows and merges neighbours into parts.
 * Atoms and parts refer to their style by index into styles_, so the three lists are valid only
 * together. Draw can then be called repeatedly on the finished parts. Malformed markup is not an
 * error but shows as plain text, and failures to load or draw fonts and images are logged and
 * passed over.
 */
#include "platform/htmltext/HtCompiler.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/base/Text.h"
#include "platform/engine/Debug.h"
#include "platform/htmltext/HtDevice.h"
#include "platform/htmltext/HtEngine.h"

namespace {

// One tag as ReadTag found it. ReadTag may have filled in part of it before giving up, so it is
// meaningful only when a length other than 0 came back.
struct Tag {
    std::string name;  // lower case
    bool closing = false;
    bool selfClosing = false;
    std::vector<std::pair<std::string, std::string>> attributes;  // names lower case

    // The first attribute of that name wins. One written without a value gives a pointer to an
    // empty string, not null, which is how a bare "hidden" is noticed. The pointer is good for as
    // long as the tag is left unchanged.
    const std::string* Find(std::string_view key) const {
        for (const auto& [k, v] : attributes)
            if (k == key) return &v;
        return nullptr;
    }
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 127 can be as plain char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

size_t ReadEntity(std::string_view text, size_t at, std::string& out);

// An attribute's value as written, its entities read: a link to "A&amp;B" names A&B.
std::string DecodeEntities(std::string_view value) {
    std::string out;
    for (size_t i = 0; i < value.size();) {
        const size_t n = value[i] == '&' ? ReadEntity(value, i, out) : 0;
        // An '&' that starts no entity is copied as it stands, so links with bare '&' between
        // their parameters survive.
        if (n == 0) out += value[i++];
        else i += n;
    }
    return out;
}

// Reads a tag starting at text[at] == '<'; returns its length, 0 when it is not a tag.
size_t ReadTag(std::string_view text, size_t at, Tag& tag) {
    size_t i = at + 1;
    auto skipSpace = [&] {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    };
    if (i < text.size() && text[i] == '/') {
        tag.closing = true;
        ++i;
    }
    const size_t nameStart = i;
    while (i < text.size() && std::isalnum(static_cast<unsigned char>(text[i]))) ++i;
    // Without a letter or digit right after '<' or "</" this is no tag, so "a < b" keeps its sign
    // as text.
    if (i == nameStart) return 0;
    tag.name = Lower(text.substr(nameStart, i - nameStart));
    for (;;) {
        skipSpace();
        // The text ended before '>', so the '<' is left to be shown as text.
        if (i >= text.size()) return 0;
        if (text[i] == '>') return i + 1 - at;
        // Tested before reading a key, since '/' also ends one. For "<br/>" i stands at 3 here and
        // the length is 5.
        if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '>') {
            tag.selfClosing = true;
            return i + 2 - at;
        }
        const size_t keyStart = i;
        while (i < text.size() && text[i] != '=' && text[i] != '>' && text[i] != '/' &&
               !std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        // No key could be read, as at a lone '/' or '='. Giving up here also ensures that each
        // pass of the loop moves forward.
        if (i == keyStart) return 0;
        std::string key = Lower(text.substr(keyStart, i - keyStart));
        skipSpace();
        std::string value;
        if (i < text.size() && text[i] == '=') {
            ++i;
            skipSpace();
            // A quoted value runs to the next quote of the same kind, so it may hold spaces, '>'
            // and the other kind of quote. Without that closing quote the whole tag is refused.
            if (i < text.size() && (text[i] == '"' || text[i] == '\'')) {
                const char quote = text[i++];
                const size_t end = text.find(quote, i);
                if (end == std::string_view::npos) return 0;
                value = std::string(text.substr(i, end - i));
                i = end + 1;
            } else {
                const size_t valueStart = i;
                // An unquoted value ends at a space, '>' or "/>". A single '/' belongs to it, so
                // href=a/b is read whole.
                while (i < text.size() && text[i] != '>' && !std::isspace(static_cast<unsigned char>(text[i])) &&
                       !(text[i] == '/' && i + 1 < text.size() && text[i + 1] == '>'))
                    ++i;
                value = std::string(text.substr(valueStart, i - valueStart));
            }
        }
        // Entities are decoded after the value has been cut out, so an encoded quote or '>' inside
        // it cannot end it early.
        tag.attributes.emplace_back(std::move(key), DecodeEntities(value));
    }
}

// An entity at text[at] == '&'; appends its text and returns its length, 0 when it is none.
size_t ReadEntity(std::string_view text, size_t at, std::string& out) {
    const size_t end = text.find(';', at);
    // The ';' must come within ten bytes of the '&'; otherwise an '&' in running text would pair
    // with some distant semicolon.
    if (end == std::string_view::npos || end - at > 10) return 0;
    const std::string_view name = text.substr(at + 1, end - at - 1);
    // The names are matched in lower case only. The no-break space is written as the two UTF-8
    // bytes of U+00A0, and since Parse appends it to the current word, rows do not break there.
    if (name == "lt") out += '<';
    else if (name == "gt") out += '>';
    else if (name == "amp") out += '&';
    else if (name == "quot") out += '"';
    else if (name == "apos") out += '\'';
    else if (name == "nbsp") out += "\xC2\xA0";
    else if (name.size() > 1 && name[0] == '#') {
        // Both notations give a code point: "&#65;" and "&#x41;" are each the letter A.
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string digits(name.substr(hex ? 2 : 1));
        if (digits.empty()) return 0;
        char* stop = nullptr;
        const long v = std::strtol(digits.c_str(), &stop, hex ? 16 : 10);
        // The digits must be used up to the end and the value must lie from 1 to 0x10FFFF, the
        // last code point of Unicode.
        if (!stop || *stop || v <= 0 || v > 0x10FFFF) return 0;
        base::AppendUtf8(out, static_cast<char32_t>(v));
    } else {
        return 0;
    }
    return end + 1 - at;
}

// Takes six or eight hex digits with an optional '#'; without the last two, alpha is 255.
// "#FF8000" gives 255, 128, 0, 255. On failure color keeps its value, which Parse relies on to
// leave the inherited colour in place.
bool ParseColor(std::string_view v, engine::Color& color) {
    if (!v.empty() && v[0] == '#') v.remove_prefix(1);
    if (v.size() != 6 && v.size() != 8) return false;
    unsigned bytes[4] = {0, 0, 0, 255};
    for (size_t k = 0; k < v.size() / 2; ++k) {
        unsigned b = 0;
        for (size_t j = 0; j < 2; ++j) {
            const char c = v[k * 2 + j];
            const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                          : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                      : -1;
            if (d < 0) return false;
            b = b * 16 + static_cast<unsigned>(d);
        }
        bytes[k] = b;
    }
    color = engine::Color::FromBytes(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                                     static_cast<uint8_t>(bytes[2]), static_cast<uint8_t>(bytes[3]));
    return true;
}

// Text that is not a number throughout gives fallback, while a number out of range is clamped.
// With limits 4 and 200, "300" gives 200 and "12px" gives the fallback.
int ParseInt(const std::string& v, int fallback, int lo, int hi) {
    char* stop = nullptr;
    const long n = std::strtol(v.c_str(), &stop, 10);
    if (v.empty() || !stop || *stop) return fallback;
    return static_cast<int>(std::clamp<long>(n, lo, hi));
}

// Covers East Asian radicals, kana, ideographs, Hangul syllables and the half- and full-width
// forms, which Parse treats as words of one character.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// Length of the UTF-8 sequence starting with b (1 for stray bytes).
size_t SequenceLength(unsigned char b) { return b < 0xC0 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4; }

// A sequence cut off by the end of s comes back as its first byte, so nothing past the end is
// read.
char32_t Decode(std::string_view s, size_t i, size_t len) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (len == 1 || i + len > s.size()) return b0;
    // The mask strips the length bits of the first byte: for len 3 it is 0x0F. The bytes E4 B8 AD
    // give 4, 0x38 and 0x2D, which join to 0x4E2D.
    char32_t cp = b0 & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}

// Bytes of one style's run measured at once (see Layout).
constexpr size_t kLongestMeasuredRun = 400;

// The properties that choose a font, kept apart from Style because tags change them one at a time,
// and the font is looked up once they are all known.
struct FaceState {
    std::string face;
    int size;
    bool bold = false;
    bool italic = false;
};

}  // namespace

void HtCompiler::Clear() {
    atoms_.clear();
    styles_.clear();
    parts_.clear();
    width_ = height_ = rows_ = 0;
}

// Equal styles share one index, so the rest of the code can compare indices to tell whether two
// pieces look alike and may be merged. The search is linear, and an index stays valid until Clear.
int HtCompiler::StyleFor(const Style& s) {
    for (size_t i = 0; i < styles_.size(); ++i) {
        const Style& o = styles_[i];
        if (o.font == s.font && o.size == s.size && o.color == s.color && o.link == s.link && o.id == s.id &&
            o.effect == s.effect && o.effectColor == s.effectColor && o.effectAmount == s.effectAmount &&
            o.hidden == s.hidden)
            return static_cast<int>(i);
    }
    styles_.push_back(s);
    return static_cast<int>(styles_.size() - 1);
}

// Reads the text once from left to right, holding the state of the open tags in style, face and
// coloured. Without a device the text is still cut into atoms, but they get no font and pictures
// are left out.
void HtCompiler::Parse(std::string_view text) {
    HtDevice* device = HtEngine::device();
    // The state as it was before the tag opened, which is what its closing tag brings back.
    struct Frame {
        std::string tag;
        Style style;
        FaceState face;
        bool coloured;
    };
    std::vector<Frame> stack;
    Style style;
    style.color = HtEngine::DefaultColor();
    FaceState face{HtEngine::DefaultFace(), HtEngine::DefaultSize()};
    // Whether the markup gave the text its colour: a link in text of no colour of its own takes the link colour.
    bool coloured = false;
    // Fonts already asked for during this parse, including those that failed, so a missing face is
    // tried and logged once and not at each tag.
    std::vector<std::pair<std::string, std::shared_ptr<HtFont>>> fonts;
    auto fontFor = [&](const FaceState& f) -> std::shared_ptr<HtFont> {
        if (!device) return nullptr;
        // The separator keeps name and size apart: face "A1" at size 2 would otherwise share a key
        // with face "A" at size 12.
        std::string key = f.face + '\x1f' + std::to_string(f.size) + (f.bold ? "b" : "") + (f.italic ? "i" : "");
        for (auto& [k, font] : fonts)
            if (k == key) return font;
        std::shared_ptr<HtFont> font;
        try {
            font = device->LoadFont(f.face, f.size, f.bold, f.italic);
        } catch (...) {
            engine::Debug::LogException("rich text font", std::current_exception());
        }
        fonts.emplace_back(std::move(key), font);
        return font;
    };
    style.font = fontFor(face);
    style.size = face.size;
    int current = StyleFor(style);

    std::string word;
    // Ends the word being gathered. It takes the style in force at this moment, so it must be
    // called before current changes; otherwise the text before a tag would get the style after it.
    auto flushWord = [&] {
        if (word.empty()) return;
        Atom a{Atom::Kind::Word, current, std::move(word), nullptr, 0, 0};
        atoms_.push_back(std::move(a));
        // A moved-from string has unspecified contents, so it is emptied before the next word is
        // gathered.
        word.clear();
    };
    // Must follow changes to style or face, since new atoms take their style from current.
    auto restyle = [&] {
        style.font = fontFor(face);
        style.size = face.size;
        current = StyleFor(style);
    };

    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '<') {
            Tag tag;
            // When ReadTag returns 0, control falls through to the end of the loop and the '<'
            // joins the word as an ordinary character.
            if (size_t n = ReadTag(text, i, tag)) {
                i += n;
                // A tag ends the word even with no space beside it: "a<b>b</b>" becomes two word
                // atoms, placed side by side when they fit on the row.
                flushWord();
                if (tag.name == "br" || (tag.name == "p" && tag.closing)) {
                    atoms_.push_back({Atom::Kind::Break, current, {}, nullptr, 0, 0});
                    continue;
                }
                // A rule sets what follows apart from what went before (a heading from its text): it ends
                // the row, but opens no empty one at the start or after another break.
                if (tag.name == "hr") {
                    if (!atoms_.empty() && atoms_.back().kind != Atom::Kind::Break)
                        atoms_.push_back({Atom::Kind::Break, current, {}, nullptr, 0, 0});
                    continue;
                }
                if (tag.name == "img") {
                    if (tag.closing) continue;
                    const std::string* src = tag.Find("src");
                    std::shared_ptr<HtImage> image;
                    if (src && device) {
                        const std::string* fps = tag.Find("fps");
                        try {
                            // A missing or unreadable fps is passed as 0, and larger numbers are
                            // held to 120.
                            image = device->LoadImage(*src, fps ? ParseInt(*fps, 0, 0, 120) : 0);
                        } catch (...) {
                            engine::Debug::LogException("rich text image", std::current_exception());
                        }
                    }
                    if (image) {
                        // The picture works on a copy of the style, so its href applies to it
                        // alone. Without one it keeps the link of the text around it.
                        Style s = style;
                        if (const std::string* link = tag.Find("href")) s.link = *link;
                        Atom a{Atom::Kind::Image, StyleFor(s), {}, image, 0, 0};
                        atoms_.push_back(std::move(a));
                    }
                    continue;
                }
                if (tag.closing) {
                    // Close the innermost open tag of that name and everything opened inside it.
                    for (size_t k = stack.size(); k-- > 0;) {
                        // Tags opened later are passed over, and they end along with the one that
                        // matches: "</b>" after "<b><i>" ends both. With no match on the stack,
                        // nothing changes.
                        if (stack[k].tag != tag.name) continue;
                        style = stack[k].style;
                        face = stack[k].face;
                        coloured = stack[k].coloured;
                        stack.resize(k);
                        restyle();
                        break;
                    }
                    continue;
                }
                // A self-closed tag has no content to style, and pushing it would leave a frame
                // that waits for a closing tag.
                if (tag.selfClosing) continue;
                if (stack.size() >= 64) continue;  // nesting this deep is not text anyone writes
                // Saved before the changes below, so that closing the tag undoes them all. Tags of
                // any name get a frame, and the attributes below are honoured on any of them.
                stack.push_back({tag.name, style, face, coloured});
                if (tag.name == "b" || tag.name == "strong") face.bold = true;
                if (tag.name == "i" || tag.name == "em") face.italic = true;
                if (tag.name == "a")
                    if (const std::string* href = tag.Find("href")) {
                        style.link = *href;
                        // Set before the color attribute is read, so a colour given on the link
                        // itself wins over the link colour.
                        if (!coloured) style.color = HtEngine::LinkColor();
                    }
                // A colour that cannot be read leaves both the inherited colour and the knowledge
                // of whether the markup chose it.
                if (const std::string* v = tag.Find("color")) coloured = ParseColor(*v, style.color) || coloured;
                if (const std::string* v = tag.Find("size")) face.size = ParseInt(*v, face.size, 4, 200);
                if (const std::string* v = tag.Find("face")) face.face = *v;
                if (const std::string* v = tag.Find("id")) style.id = *v;
                if (const std::string* v = tag.Find("effect")) {
                    const std::string e = Lower(*v);
                    // A name other than these two turns off an effect inherited from an outer tag.
                    style.effect = e == "shadow" ? 1 : e == "outline" ? 2 : 0;
                }
                if (const std::string* v = tag.Find("effectcolor")) ParseColor(*v, style.effectColor);
                if (const std::string* v = tag.Find("effectamount")) style.effectAmount = ParseInt(*v, 1, 0, 16);
                if (tag.Find("hidden")) style.hidden = true;
                restyle();
                continue;
            }
        }
        if (c == '\n') {
            flushWord();
            atoms_.push_back({Atom::Kind::Break, current, {}, nullptr, 0, 0});
            ++i;
            continue;
        }
        // Dropped, so that "\r\n" makes one break and not two.
        if (c == '\r') {
            ++i;
            continue;
        }
        if (c == ' ' || c == '\t') {
            flushWord();
            // A tab counts as one space, and spaces in a row are kept as separate atoms and not
            // collapsed.
            atoms_.push_back({Atom::Kind::Space, current, " ", nullptr, 0, 0});
            ++i;
            continue;
        }
        if (c == '&') {
            // The decoded text goes straight into the word and is not looked at again, so
            // "&lt;b&gt;" shows as "<b>" and opens no tag.
            if (size_t n = ReadEntity(text, i, word)) {
                i += n;
                continue;
            }
        }
        const size_t len = SequenceLength(static_cast<unsigned char>(c));
        // Keeps a sequence cut short at the end of the text from reaching past it.
        const size_t take = std::min(len, text.size() - i);
        // Each CJK character is a word of its own: rows may break between any two.
        if (take > 1 && IsCjk(Decode(text, i, take))) {
            flushWord();
            word.assign(text.substr(i, take));
            flushWord();
        } else {
            word.append(text.substr(i, take));
        }
        i += take;
    }
    flushWord();
}

void HtCompiler::Compile(std::string_view text, int width, int align, int rowGap, int minRowHeight, bool wrap) {
    // Parse and Layout both append to the lists, so what an earlier text left must go first.
    Clear();
    Parse(text);
    Layout(width, align, rowGap, minRowHeight, wrap);
}

// The room wanted when placing the atom at first. For the atom that starts a link it is the width
// of the link up to its last word or picture; for others it is their own width. A link of widths
// 30, 5, 40 and 5, the fives being spaces, asks for 75.
int HtCompiler::LinkRunWidth(size_t first) const {
    const std::string& link = styles_[static_cast<size_t>(atoms_[first].style)].link;
    auto inRun = [&](size_t k) {
        return atoms_[k].kind != Atom::Kind::Break && styles_[static_cast<size_t>(atoms_[k].style)].link == link;
    };
    // Inside a link the atom's own width is enough, as the choice of row for the whole link was
    // made at its first atom.
    if (link.empty() || (first > 0 && inRun(first - 1))) return atoms_[first].width;
    int run = 0, upToLastWord = 0;
    for (size_t k = first; k < atoms_.size() && inRun(k); ++k) {
        run += atoms_[k].width;
        // Spaces that end the link are left out: they may hang over the row's end and are dropped
        // there.
        if (atoms_[k].kind != Atom::Kind::Space) upToLastWord = run;
    }
    return upToLastWord;
}

// Tells whether no word follows the atom before the next break or the end of the text. Spaces and
// further pictures do not count as words.
bool HtCompiler::ClosesLine(size_t at) const {
    for (size_t k = at + 1; k < atoms_.size(); ++k) {
        if (atoms_[k].kind == Atom::Kind::Break) return true;
        if (atoms_[k].kind == Atom::Kind::Word) return false;
    }
    return true;
}

// Returns the index in row from which the pieces should move down with a picture, or row.size()
// when nothing should. room is the width left beside the picture on the new row.
size_t HtCompiler::CarriedTail(const std::vector<Placed>& row, int room) const {
    // The last word on the row, with the rest of its link when it is in one; a piece of a split word stays.
    size_t from = row.size();
    while (from > 0 && atoms_[row[from - 1].atom].kind != Atom::Kind::Word) --from;
    // A placed text that differs from its atom's text is a piece of a split word; moving it would
    // tear it from the pieces on the rows above.
    if (from == 0 || row[from - 1].text != atoms_[row[from - 1].atom].text) return row.size();
    --from;
    const std::string& link = styles_[static_cast<size_t>(atoms_[row[from].atom].style)].link;
    if (!link.empty())
        while (from > 0 && atoms_[row[from - 1].atom].kind != Atom::Kind::Image &&
               styles_[static_cast<size_t>(atoms_[row[from - 1].atom].style)].link == link)
            --from;
    // Something must stay behind, and what moves must fit beside the picture.
    bool kept = false;
    // If nothing but spaces would remain, the move would leave a blank row behind.
    for (size_t k = 0; k < from; ++k) kept = kept || atoms_[row[k].atom].kind != Atom::Kind::Space;
    const int carried = row.back().x + row.back().width - row[from].x;
    return kept && carried <= room ? from : row.size();
}

// Works in three passes: measure the atoms, share them out into rows, then place the rows and
// merge the pieces into parts. It relies on Parse having filled the atoms and on parts_ being
// empty. An align of 1 centres, 2 sets to the right, and anything else to the left.
void HtCompiler::Layout(int width, int align, int rowGap, int minRowHeight, bool wrap) {
    // Measure. Within a run of one style each word or space is as wide as it makes the run so far, so
    // that the pieces of a run add up to what the font prints for them at once: a piece drawn whole
    // then ends where the next one begins, and the space beside a link is as wide as any other.
    std::string run;
    int runStyle = -1, runWidth = 0;
    for (Atom& a : atoms_) {
        const Style& s = styles_[static_cast<size_t>(a.style)];
        if (a.kind == Atom::Kind::Image) {
            a.width = std::max(0, a.image->Width());
            a.height = std::max(0, a.image->Height());
            // Text after a picture is drawn separately from the text before it, so its measuring
            // starts afresh.
            runStyle = -1;
            continue;
        }
        // Atoms without a font take no width, yet they still pass through the rows below.
        if (a.kind == Atom::Kind::Break || !s.font) {
            runStyle = -1;
            continue;
        }
        // A very long run starts afresh now and then: measuring it whole at every word would grow with
        // its square.
        if (a.style != runStyle || run.size() > kLongestMeasuredRun) {
            run.clear();
            runStyle = a.style;
            runWidth = 0;
        }
        run += a.kind == Atom::Kind::Space ? std::string_view(" ") : std::string_view(a.text);
        const HtSize m = s.font->Measure(run, 0, 0, s.size, s.hidden);
        // The width is what this atom adds to the run. If "ab" measures 20, "ab " 25 and "ab cd"
        // 47, the atoms get 20, 5 and 22, which add up to 47 even where the font tightens letter
        // pairs.
        a.width = m.width - runWidth;
        runWidth = m.width;
        if (a.kind == Atom::Kind::Word) a.height = m.height;
    }
    // Break into rows, splitting words longer than a row.
    std::vector<std::vector<Placed>> rows(1);
    int x = 0;
    // A width of zero or less cannot hold a row, so it turns wrapping off and leaves the breaks in
    // the text.
    const bool wraps = wrap && width > 0;
    for (size_t i = 0; i < atoms_.size(); ++i) {
        Atom& a = atoms_[i];
        if (a.kind == Atom::Kind::Break) {
            rows.emplace_back();
            x = 0;
            continue;
        }
        if (a.kind == Atom::Kind::Space) {
            if (rows.back().empty()) continue;  // rows do not start with a space
            rows.back().push_back({i, x, a.text, a.width});
            x += a.width;
            continue;
        }
        // A link moves to the next row whole when it fits on one; only a link wider than a row breaks
        // inside itself, as a word does.
        const int unit = wraps ? LinkRunWidth(i) : a.width;
        // A link that fits on one row is tested whole, a wider one by its first atom. In a row of
        // 100 with x at 60, a link of 75 moves down, while a link of 120 that starts with a word
        // of 30 begins here. The test for an empty row avoids leaving blank rows above things too
        // wide for any row.
        if (wraps && x + (unit <= width ? unit : a.width) > width && !rows.back().empty()) {
            // A picture that closes its line takes the word before it along rather than stand alone.
            std::vector<Placed> carried;
            if (a.kind == Atom::Kind::Image && ClosesLine(i)) {
                // The picture needs its own width on the new row, so the words carried along get
                // what is left of it.
                const size_t from = CarriedTail(rows.back(), width - a.width);
                carried.assign(rows.back().begin() + static_cast<std::ptrdiff_t>(from), rows.back().end());
                rows.back().resize(from);
            }
            // Trailing spaces stay behind on the row they end.
            rows.emplace_back();
            x = 0;
            for (Placed& p : carried) {
                // Positions count from the start of a row, so carried pieces are set anew from 0
                // and the picture follows them.
                p.x = x;
                x += p.width;
                rows.back().push_back(std::move(p));
            }
        }
        // Cut between UTF-8 sequences and never inside one. The growing piece is measured whole
        // each time, as letter widths need not simply add up.
        if (wraps && a.kind == Atom::Kind::Word && a.width > width) {
            const Style& s = styles_[static_cast<size_t>(a.style)];
            std::string piece;
            int pieceWidth = 0;
            for (size_t k = 0; k < a.text.size();) {
                const size_t len = std::min(SequenceLength(static_cast<unsigned char>(a.text[k])), a.text.size() - k);
                std::string next = piece + a.text.substr(k, len);
                const int w = s.font ? s.font->Measure(next, 0, 0, s.size, s.hidden).width : 0;
                // A piece always gets at least one character, even one wider than the row, so no
                // empty pieces are placed.
                if (x + w > width && !piece.empty()) {
                    rows.back().push_back({i, x, piece, pieceWidth});
                    rows.emplace_back();
                    x = 0;
                    piece = a.text.substr(k, len);
                    pieceWidth = s.font ? s.font->Measure(piece, 0, 0, s.size, s.hidden).width : 0;
                } else {
                    piece = std::move(next);
                    pieceWidth = w;
                }
                k += len;
            }
            if (!piece.empty()) {
                // The last piece leaves its row open, and what follows the word continues beside
                // it.
                rows.back().push_back({i, x, piece, pieceWidth});
                x += pieceWidth;
            }
            continue;
        }
        rows.back().push_back({i, x, a.text, a.width});
        x += a.width;
    }
    // Place rows and merge runs of one style into parts.
    int top = 0;
    rows_ = static_cast<int>(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        auto& row = rows[r];
        while (!row.empty() && atoms_[row.back().atom].kind == Atom::Kind::Space) row.pop_back();
        int rowHeight = minRowHeight;
        int rowWidth = 0;
        for (const Placed& p : row) {
            const Atom& a = atoms_[p.atom];
            rowHeight = std::max(rowHeight, a.height);
            // Taken from the right edge of the pieces after trailing spaces are gone, so these do
            // not push centred or right-aligned text to the left.
            rowWidth = std::max(rowWidth, p.x + p.width);
        }
        // A blank row with no minimum height still takes up a line, using the spacing of the first
        // style's font when it has one.
        if (rowHeight <= 0) {
            const Style& s = styles_.empty() ? Style{} : styles_[0];
            rowHeight = s.font ? s.font->LineSpacing() : 0;
        }
        // With a width of 200 and a row of 150, centring shifts by 25 and right alignment by 50.
        const int shift = align == 1 ? (width - rowWidth) / 2 : align == 2 ? width - rowWidth : 0;
        width_ = std::max(width_, rowWidth);
        for (const Placed& p : row) {
            const Atom& a = atoms_[p.atom];
            if (a.kind == Atom::Kind::Image) {
                // Pictures sit in the middle of the row's height: one of 30 in a row of 40 starts
                // 5 below the top. Text parts get the full row height instead.
                Part part{true, a.style, {}, a.image, p.x + shift, top + (rowHeight - a.height) / 2, a.width, a.height,
                          static_cast<int>(r)};
                parts_.push_back(std::move(part));
                continue;
            }
            Part* last = parts_.empty() ? nullptr : &parts_.back();
            // Pieces of the same row and style that touch become one part, so the font prints them
            // in one go, just as they were measured. The check on x keeps apart pieces with a gap
            // between them.
            if (last && !last->isImage && last->row == static_cast<int>(r) && last->style == a.style &&
                last->x + last->width == p.x + shift) {
                last->text += p.text;
                last->width += p.width;
                continue;
            }
            if (a.kind == Atom::Kind::Space && (!last || last->row != static_cast<int>(r))) continue;
            Part part{false, a.style, p.text, nullptr, p.x + shift, top, p.width, rowHeight, static_cast<int>(r)};
            parts_.push_back(std::move(part));
        }
        // The gap goes between rows and not after the last: three rows of 20 with a gap of 4 make
        // a height of 68.
        top += rowHeight + (r + 1 < rows.size() ? rowGap : 0);
    }
    height_ = top;
    // A run of spaces alone keeps its room on the row but draws nothing.
    parts_.erase(std::remove_if(parts_.begin(), parts_.end(),
                                [](const Part& p) {
                                    // Left until after merging, because a space may begin the part
                                    // that the next word of its style joins.
                                    return !p.isImage && p.text.find_first_not_of(' ') == std::string::npos;
                                }),
                 parts_.end());
}

// Draws the parts in the order Layout made them, at the positions stored there. deltaTime goes to
// the pictures alone.
void HtCompiler::Draw(float deltaTime, HtContext context) {
    for (const Part& p : parts_) {
        const Style& s = styles_[static_cast<size_t>(p.style)];
        // Caught for each part on its own, so one that fails is logged and the rest are still
        // drawn.
        try {
            if (p.isImage) {
                p.image->Draw(p.x, p.y, p.width, p.height, s.link, context, deltaTime);
                continue;
            }
            if (!s.font) continue;
            // Fonts draw what they measured last, so each run is measured right before it is drawn.
            s.font->Measure(p.text, 0, 0, s.size, s.hidden);
            // With an effect the text is drawn twice, first with the flag set to true and then
            // with false, so that the second pass lands on top.
            if (s.effect != 0)
                s.font->Draw(s.id, p.x, p.y, p.width, p.height, s.color, p.text, true, s.effect, s.effectColor,
                             s.effectAmount, s.link, context);
            s.font->Draw(s.id, p.x, p.y, p.width, p.height, s.color, p.text, false, s.effect, s.effectColor,
                         s.effectAmount, s.link, context);
        } catch (...) {
            engine::Debug::LogException("rich text draw", std::current_exception());
        }
    }
}
