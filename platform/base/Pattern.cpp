/*
 * Compiles a pattern with RE2 after Translate has rewritten its dots, and searches with it.
 * FindAll and both replace methods search through Find, so the null check there covers them all
 * when compiling failed. Matches are views into the searched text: their positions come from
 * pointer subtraction, and the text must outlive them.
 */
#include "platform/base/Pattern.h"

#include <re2/re2.h>

#include "platform/base/Log.h"

namespace base {
namespace {

// "." outside a class becomes "any byte but a line break"; the engine's own "." takes "\r".
std::string Translate(std::string_view pattern) {
    std::string out;
    out.reserve(pattern.size());
    bool inClass = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '\\' && i + 1 < pattern.size()) {
            // An escaped pair is copied whole, so "\." stays a literal dot and "\[" opens no
            // class.
            out += c;
            out += pattern[++i];
        } else if (inClass) {
            out += c;
            if (c == ']') inClass = false;
        } else if (c == '[') {
            out += c;
            inClass = true;
            // A "]" first in a class (after an optional "^") is a member, not the class's end.
            if (i + 1 < pattern.size() && pattern[i + 1] == '^') out += pattern[++i];
            if (i + 1 < pattern.size() && pattern[i + 1] == ']') out += pattern[++i];
        } else if (c == '.') {
            // "a.[.]" becomes "a[^\n\r][.]": the dot inside the class stays as it is.
            out += "[^\\n\\r]";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

Pattern::Pattern(std::string_view pattern) {
    RE2::Options options;
    // Latin-1 makes every byte one character, so text that is not valid UTF-8 can be matched too.
    options.set_encoding(RE2::Options::EncodingLatin1);
    options.set_log_errors(false);
    re_ = std::make_unique<RE2>(Translate(pattern), options);
    if (!re_->ok()) {
        log::Error("pattern " + std::string(pattern) + " does not compile: " + re_->error());
        re_.reset();
    }
}

// Defined here because unique_ptr needs the complete RE2 type to delete it, and the header only
// declares it.
Pattern::~Pattern() = default;
Pattern::Pattern(Pattern&&) noexcept = default;
Pattern& Pattern::operator=(Pattern&&) noexcept = default;

std::optional<std::string_view> Pattern::Find(std::string_view text, size_t from) const {
    // from may equal the size, so that an empty match at the very end is found.
    if (!re_ || from > text.size()) return std::nullopt;
    re2::StringPiece found;
    if (!re_->Match(re2::StringPiece(text.data(), text.size()), from, text.size(), RE2::UNANCHORED, &found, 1)) return std::nullopt;
    return std::string_view(found.data(), found.size());
}

std::vector<std::string_view> Pattern::FindAll(std::string_view text) const {
    std::vector<std::string_view> all;
    // "b*" over "abb" gives an empty match at 0, "bb" at 1 and an empty match at 3; from is then
    // 4, past the size of 3, and Find ends the loop.
    size_t from = 0;
    while (auto found = Find(text, from)) {
        all.push_back(*found);
        const size_t end = static_cast<size_t>(found->data() - text.data()) + found->size();
        // An empty match moves one on, or the search would find it again.
        from = found->empty() ? end + 1 : end;
    }
    return all;
}

std::string Pattern::ReplaceAll(std::string_view text, std::string_view with) const {
    std::string out;
    size_t kept = 0;
    for (const std::string_view found : FindAll(text)) {
        const size_t at = static_cast<size_t>(found.data() - text.data());
        out.append(text.substr(kept, at - kept));
        // The replacement goes in literally; a backslash or digit in it has no special meaning.
        out.append(with);
        kept = at + found.size();
    }
    out.append(text.substr(kept));
    return out;
}

std::string Pattern::ReplaceFirst(std::string_view text, std::string_view with) const {
    const auto found = Find(text);
    if (!found) return std::string(text);
    const size_t at = static_cast<size_t>(found->data() - text.data());
    std::string out(text.substr(0, at));
    out.append(with);
    out.append(text.substr(at + found->size()));
    return out;
}

}  // namespace base
