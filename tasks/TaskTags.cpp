// Tags in texts: item tags become item links, icon tags of talk texts become image tags.
#include <cctype>
#include <charconv>
#include <cstdio>
#include <mutex>
#include <regex>

#include "core/GameGlobals.h"
#include "data/ResourceLoader.h"
#include "protocol/GameSession.h"
#include "protocol/SessionTables.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskTexts.h"

namespace T = task_texts;

namespace {

// Built once, at first use. The static lifetime matters to the regex iterators, which keep a
// pointer to the expression.
const std::regex& ValueRegex() {
    static const std::regex expression{std::string(T::ValueExpression)};
    return expression;
}

void RemoveAll(std::string& text, std::string_view part) {
    // An empty part is found at every position and erases nothing, so the loop below would never
    // end.
    if (part.empty()) return;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

// A template's fields counted from its name: name 1, text 2, its entry list 3, then its integers.
int32_t TemplateField(const InterGoodsTemplate& goods, int number) {
    // Integers begin at number 4, which is Integer(1); number 43 is Integer(40). A field that is
    // absent reads as 0.
    const auto* field = goods.Integer(number - 3);
    return field ? field->Get() : 0;
}

// A record's 32-bit fields counted from 1 (1 = position, 2 = goods id).
int32_t RecordField(const InterStatRecord& record, int number) {
    const auto* field = record.Field(number - 1);
    return field ? field->Get() : 0;
}

// The stripped name is for display only; the searches in this code compare the full, unstripped
// name.
std::string DisplayName(const InterGoodsTemplate& goods) {
    std::string name = goods.Name.Get();
    RemoveAll(name, T::ItemNameStrip);
    return name;
}

// Shared by both link builders, so template links and player item links end alike: colour from
// field 13, then the name.
std::string LinkTail(const InterGoodsTemplate& goods) {
    return std::string(T::ItemLinkColourStart) + TaskManager::NameColourText(TemplateField(goods, 13)) +
           std::string(T::ItemLinkNameStart) + DisplayName(goods) + std::string(T::ItemLinkClosing);
}

// Position and length cover the whole match in the source text, markers included, so that a caller
// can replace it entirely. A tag that is returned has at least one part.
struct Tag {
    size_t position = 0;
    size_t length = 0;
    std::vector<std::string> parts;
};

// The first tag of a text with its value split on ','; none without a tag or with an empty value.
std::optional<Tag> FirstTag(const std::string& text) {
    std::smatch match;
    if (!std::regex_search(text, match, ValueRegex())) return std::nullopt;
    std::string value = match.str();
    RemoveAll(value, T::ValueMarker);
    if (value.empty()) return std::nullopt;
    Tag tag{static_cast<size_t>(match.position(0)), static_cast<size_t>(match.length(0)), {}};
    size_t start = 0;
    // Empty pieces are kept: "12,Sword" gives two parts, "Sword" one, and "a,,b" three with an
    // empty middle.
    while (true) {
        const size_t comma = value.find(',', start);
        tag.parts.push_back(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return tag;
}

// The whole text must be a number: "12" gives 12, while "12a", " 12", an empty text and an
// overflowing number all give 0.
int32_t ParseOrZero(const std::string& text) {
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Icon keys reach an image path: plain names only.
bool IsPlainKey(std::string_view key) {
    if (key.empty() || key.size() > 64) return false;
    // Dots and slashes are refused, so a key cannot leave the icon folder. The cast is needed
    // because isalnum is undefined for negative char values.
    for (char c : key)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

}  // namespace

std::string TaskManager::NameColourText(int32_t colour) {
    // Values below 10, negative ones included, are taken as no colour and replaced by the default.
    if (colour < 10) colour = 0xFFCC00;
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(colour));
    std::string text = std::string(hex) + std::string(T::ColourSuffix);
    // %X writes no leading zeros, so short numbers are padded in front until digits and suffix
    // together have eight characters. Longer text is left uncut.
    if (text.size() < 8) text.insert(0, 8 - text.size(), T::ColourPad);
    return text;
}

std::string TaskManager::TemplateItemLink(const InterGoodsTemplate& goods, int32_t linkId) {
    std::string link(T::ItemLinkOpening);
    link += std::to_string(TemplateField(goods, 4));
    link += T::TemplateLinkMark;
    // The order of this list is the order in the link. An absent field is written as 0, so the
    // ones behind it keep their places.
    for (int field : {25, 38, 39, 15, 16, 19, 21, 23, 27, 28, 43}) {
        link += std::to_string(TemplateField(goods, field));
        link += T::ItemLinkSeparator;
    }
    link += std::to_string(linkId);
    return link + LinkTail(goods);
}

std::string TaskManager::PlayerItemLink(const InterStatRecord& record, const InterGoodsTemplate& goods, int32_t linkId) {
    std::string link(T::ItemLinkOpening);
    link += std::to_string(TemplateField(goods, 4));
    link += T::ItemLinkSeparator;
    // These numbers count the fields of the player's record, unlike field 4 above, which comes
    // from the template. Their sequence is deliberately kept as listed, not sorted.
    for (int field : {9, 23, 4, 5, 8, 11, 12, 13, 14, 15, 18, 19, 20, 21, 22, 24, 16, 17, 30, 31, 32, 33, 34, 35, 36, 3, 52, 53,
                      54, 55}) {
        link += std::to_string(RecordField(record, field));
        link += T::ItemLinkSeparator;
    }
    link += std::to_string(linkId);
    return link + LinkTail(goods);
}

// Expands the first tag only, from the template table alone. Text without a tag comes back
// unchanged; an empty result means that the definition was not found and has been requested if a
// session exists.
std::string TaskManager::ExpandTextTagsShort(const std::string& text) {
    std::optional<Tag> tag = FirstTag(text);
    if (!tag) return text;
    // With two or more parts the second is the name; a single part is itself the name.
    const std::string& name = tag->parts.size() >= 2 ? tag->parts[1] : tag->parts[0];
    std::shared_ptr<GameSession> session = GameGlobals::Session.Get();
    std::shared_ptr<GoodsTemplateTable> templates = session ? session->GetGoodsTemplates() : nullptr;
    std::string link;
    if (templates) {
        // Held while the link is built from the table's entries, and released at the end of this
        // block, before any request is sent.
        std::lock_guard lock(templates->Monitor());
        for (const auto& [id, goods] : *templates) {
            if (!goods || goods->Name.Get() != name) continue;
            const int32_t goodsId = TemplateField(*goods, 4);
            // The id serves as link id only in the range the test accepts; other goods get -1.
            link = TemplateItemLink(*goods, InterGoodsTemplate::IsIdFrom130000(goodsId) ? goodsId : -1);
            break;
        }
    }
    if (link.empty()) {
        // Asked for once per call; the caller tries again when the definition has arrived.
        if (session) session->SendGoodsCommand(0, name);
        return {};
    }
    return text.substr(0, tag->position) + link + text.substr(tag->position + tag->length);
}

// Expands the first tag from the player's own bag, so the link carries the values of the actual
// item. Whatever cannot be resolved returns the text unchanged, and nothing is requested.
std::string TaskManager::ExpandTextTags(const std::string& text) {
    std::optional<Tag> tag = FirstTag(text);
    if (!tag) return text;
    std::shared_ptr<GameSession> session = GameGlobals::Session.Get();
    std::shared_ptr<InterPlayer> player = session ? session->GetPlayer() : nullptr;
    std::shared_ptr<GoodsTemplateTable> templates = session ? session->GetGoodsTemplates() : nullptr;
    if (!player || !templates) return text;

    // Finds the template whose field 43 equals the record's field 3 and derives the link id from
    // it, -1 without a match. It takes no lock itself, so it may be called only after templateLock
    // below is held.
    auto linkIdFor = [&](const InterStatRecord& record) {
        const int32_t wanted = RecordField(record, 3);
        for (const auto& [id, goods] : *templates) {
            if (!goods || TemplateField(*goods, 43) != wanted) continue;
            const int32_t goodsId = TemplateField(*goods, 4);
            return InterGoodsTemplate::IsIdFrom130000(goodsId) ? goodsId : -1;
        }
        return -1;
    };

    std::string link;
    // The template table first, then the player's items.
    std::lock_guard templateLock(templates->Monitor());
    // Both locks last until the return. Code that takes both must keep this order, or two threads
    // could block each other.
    std::lock_guard itemLock(player->Monitor());
    if (tag->parts.size() >= 2) {
        // A first part that is no number becomes position 0. Position and name must both match.
        const int32_t position = ParseOrZero(tag->parts[0]);
        for (const auto& [key, record] : player->BagItems) {
            if (!record || record->Position.Get() != position) continue;
            const auto* goods = templates->Find(record->GoodsId.Get());
            if (goods && *goods && (*goods)->Name.Get() == tag->parts[1]) link = PlayerItemLink(*record, **goods, linkIdFor(*record));
        }
    } else {
        for (const auto& [key, record] : player->BagItems) {
            if (!record) continue;
            const auto* goods = templates->Find(record->GoodsId.Get());
            // The loop does not stop at a match, so among several bag items of this name the last
            // one visited supplies the link.
            if (goods && *goods && (*goods)->Name.Get() == tag->parts[0]) link = PlayerItemLink(*record, **goods, linkIdFor(*record));
        }
    }
    if (link.empty()) return text;
    return text.substr(0, tag->position) + link + text.substr(tag->position + tag->length);
}

// Copies the text between the tags and puts an image in place of each tag, or nothing when its key
// is neither fixed nor plain.
std::string TaskManager::ExpandTalkIcons(const std::string& text) {
    std::string out;
    auto last = text.cbegin();
    for (auto it = std::sregex_iterator(text.begin(), text.end(), ValueRegex()); it != std::sregex_iterator(); ++it) {
        out.append(last, (*it)[0].first);
        last = (*it)[0].second;
        std::string key = it->str();
        RemoveAll(key, T::ValueMarker);
        std::string image;
        // Fixed keys go first and override the folder path. IconClosing is added only to images
        // built from a plain key.
        for (const auto& fixed : T::FixedIcons)
            if (key == fixed.key) image = std::string(T::IconOpening) + ResourceLoader::RemoteBaseUrl + std::string(fixed.path);
        // A key that is no plain name never reaches an image path; its tag is dropped.
        if (image.empty() && IsPlainKey(key))
            image = std::string(T::IconOpening) + ResourceLoader::RemoteBaseUrl + std::string(T::IconFolder) + key +
                    std::string(T::IconClosing);
        out += image;
    }
    // Adds what follows the last tag; in a text without tags this is the whole text.
    out.append(last, text.cend());
    return out;
}
