#include "windows/pops/ChatMarkup.h"

#include <optional>

#include "platform/htmltext/HtEngine.h"

namespace chat_markup {

std::string EmoticonMarkup(int n) { return std::string(EmoticonOpening) + std::to_string(n) + std::string(EmoticonClosing); }

bool LinkSafeMapName(std::string_view mapName) {
    // The link's parts are cut at '_', and the name must read the same once escaped.
    return !mapName.empty() && mapName.size() <= 64 && mapName.find_first_of("_\"<>&[]") == std::string_view::npos;
}

std::string PositionLink(std::string_view mapName, int x, int y) {
    const std::string shown = HtEngine::EscapeText(mapName) + " " + std::to_string(x) + "," + std::to_string(y);
    // The target names the map, so that a reader elsewhere is taken there rather than to the same cell
    // of their own map; a name that cannot be carried gives no link at all.
    if (!LinkSafeMapName(mapName)) return "[" + shown + "]";
    const std::string target = std::string(mapName) + "_" + std::to_string(x) + "_" + std::to_string(y);
    return std::string(PositionLinkOpening) + target + std::string(PositionLinkMiddle) + shown + std::string(PositionLinkClosing);
}

std::string NameLink(std::string_view raw, std::string_view shown) {
    return std::string(NameLinkOpening) + HtEngine::EscapeText(raw) + std::string(NameLinkMiddle) + HtEngine::EscapeText(shown) +
           std::string(NameLinkClosing);
}

namespace {

// Reads the forms of PlayerText off an escaped text by hand: a pattern matcher took more than a second
// over a line of the server's longest string made of quotes, each of which escapes to six characters,
// and the server relays other players' lines. Every part that varies is a run of allowed characters
// whose end is fixed by the text after it, so the longest run is the only candidate.
class FormReader {
public:
    FormReader(std::string_view text, size_t at) : text_(text), at_(at) {}

    size_t at() const { return at_; }
    std::string_view Text() const { return text_; }
    // One character that `allowed` takes.
    template <class Allowed>
    bool One(Allowed allowed) {
        if (at_ >= text_.size() || !allowed(static_cast<unsigned char>(text_[at_]))) return false;
        ++at_;
        return true;
    }
    bool Literal(std::string_view literal) {
        if (text_.substr(at_, literal.size()) != literal) return false;
        at_ += literal.size();
        return true;
    }
    // The longest run of characters that `allowed` takes, when its length is within [least, most].
    template <class Allowed>
    std::optional<std::string_view> Run(size_t least, size_t most, Allowed allowed) {
        size_t end = at_;
        while (end < text_.size() && end - at_ <= most && allowed(static_cast<unsigned char>(text_[end]))) ++end;
        const size_t length = end - at_;
        if (length < least || length > most) return std::nullopt;
        const std::string_view run = text_.substr(at_, length);
        at_ = end;
        return run;
    }

private:
    std::string_view text_;
    size_t at_;
};

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsHex(unsigned char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsItemKey(unsigned char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '=' || c == '#' || c == ',' || c == '-';
}
// Escaped text holds no '<', '>' or '"'; '&' starts an entity.
bool IsPlain(unsigned char c) { return c != '&' && c != '<' && c != '>' && c != '"'; }
bool IsMapName(unsigned char c) { return IsPlain(c) && c != '_' && c != '[' && c != ']'; }
bool IsShownPosition(unsigned char c) { return IsPlain(c) && c != '[' && c != ']'; }

// An emoticon of 1 to 48, written without a leading zero.
std::optional<std::string> Emoticon(FormReader& r) {
    if (!r.Literal("&lt;img src=&quot;#emo_")) return std::nullopt;
    auto digits = r.Run(1, 2, IsDigit);
    if (!digits || digits->front() == '0' || !r.Literal("&quot; /&gt;")) return std::nullopt;
    const int n = digits->size() == 1 ? digits->front() - '0' : (digits->front() - '0') * 10 + (digits->back() - '0');
    if (n > AllEmoticons) return std::nullopt;
    return EmoticonMarkup(n);
}

std::optional<std::string> ItemLink(FormReader& r) {
    if (!r.Literal("&lt;a href=&quot;item:event_itemlk_")) return std::nullopt;
    auto key = r.Run(1, 400, IsItemKey);
    if (!key || !r.Literal("&quot;&gt;&lt;font color=&quot;#")) return std::nullopt;
    auto colour = r.Run(6, 8, IsHex);
    if (!colour || !r.Literal("&quot;&gt;")) return std::nullopt;
    auto name = r.Run(0, 64, IsPlain);
    if (!name || !r.Literal("&lt;/font&gt;&lt;/a&gt;")) return std::nullopt;
    return "<a href=\"item:event_itemlk_" + std::string(*key) + "\"><font color=\"#" + std::string(*colour) + "\">" +
           std::string(*name) + "</font></a>";
}

std::optional<std::string> PositionLinkForm(FormReader& r) {
    if (!r.Literal("&lt;a href=&quot;pos:event_walk_")) return std::nullopt;
    auto map = r.Run(1, 64, IsMapName);
    if (!map || !r.Literal("_")) return std::nullopt;
    auto x = r.Run(1, 5, IsDigit);
    if (!x || !r.Literal("_")) return std::nullopt;
    auto y = r.Run(1, 5, IsDigit);
    if (!y || !r.Literal("&quot;&gt;&lt;font color=&quot;#40e0ff&quot;&gt;[")) return std::nullopt;
    auto shown = r.Run(0, 64, IsShownPosition);
    if (!shown || !r.Literal("]&lt;/font&gt;&lt;/a&gt;")) return std::nullopt;
    return std::string(PositionLinkOpening) + std::string(*map) + "_" + std::string(*x) + "_" + std::string(*y) +
           std::string(PositionLinkMiddle) + std::string(*shown) + std::string(PositionLinkClosing);
}


// A bare bold or italic pair around plain text only changes the face, so it is read as markup rather
// than shown: up to 400 plain characters or the entities "&amp;" and "&quot;" between the tags.
std::optional<std::string> FacePair(FormReader& r, std::string_view tag) {
    const std::string opening = "&lt;" + std::string(tag) + "&gt;";
    if (!r.Literal(opening)) return std::nullopt;
    const size_t from = r.at();
    size_t units = 0;
    while (units <= 400) {
        if (r.One(IsPlain) || r.Literal("&amp;") || r.Literal("&quot;")) {
            ++units;
            continue;
        }
        break;
    }
    if (units == 0 || units > 400) return std::nullopt;
    const std::string_view inner = r.Text().substr(from, r.at() - from);
    if (!r.Literal("&lt;/" + std::string(tag) + "&gt;")) return std::nullopt;
    return "<" + std::string(tag) + ">" + std::string(inner) + "</" + std::string(tag) + ">";
}
std::optional<std::string> Bold(FormReader& r) { return FacePair(r, "b"); }
std::optional<std::string> Italic(FormReader& r) { return FacePair(r, "i"); }

}  // namespace

std::string PlayerText(std::string_view text) {
    // Everything is escaped; the forms as they read once escaped come back. Each part that varies is a
    // plain number or a name without markup characters, so a re-admitted form cannot carry anything else.
    const std::string escaped = HtEngine::EscapeText(text);
    const std::string_view e = escaped;
    std::string out;
    out.reserve(e.size());
    size_t copied = 0;
    for (size_t at = e.find("&lt;"); at != std::string_view::npos; at = e.find("&lt;", at)) {
        std::optional<std::string> form;
        size_t end = at;
        for (auto read : {Emoticon, ItemLink, PositionLinkForm, Bold, Italic}) {
            FormReader reader(e, at);
            if ((form = read(reader))) {
                end = reader.at();
                break;
            }
        }
        if (!form) {
            at += 1;
            continue;
        }
        out.append(e.substr(copied, at - copied));
        out += *form;
        copied = at = end;
    }
    out.append(e.substr(copied));
    return out;
}

}  // namespace chat_markup
