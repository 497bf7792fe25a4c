#pragma once
// Patterns over text that comes from outside (the server, files, players). The default matcher of the
// standard library we build with recurses once per character it repeats over, so a text of some ten
// thousand characters overflows the stack; the polynomial matcher walks the text in a loop instead.
// Every pattern of the client is built here. Such a pattern takes no back-references.
#include <regex>
#include <string_view>

namespace base {

inline std::regex Pattern(std::string_view pattern) {
    auto flags = std::regex::ECMAScript;
#ifdef __GLIBCXX__
    flags |= std::regex_constants::__polynomial;
#endif
    return std::regex(pattern.begin(), pattern.end(), flags);
}

}  // namespace base
