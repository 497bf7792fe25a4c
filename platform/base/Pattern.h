#pragma once
// Patterns over text that comes from outside (the server, files, players). The standard library's
// matchers try every start position and walk on from each, so a server text of a few thousand opening
// brackets took seconds; this one (RE2) runs in time linear in the text. It takes no back-references
// or look-around; it matches bytes, and "." stops at "\n" and "\r", as the standard library's did.
// Every pattern of the client is built here.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace re2 {
class RE2;
}

namespace base {

class Pattern {
public:
    // A pattern that does not compile matches nothing (and says why in the log).
    explicit Pattern(std::string_view pattern);
    ~Pattern();
    Pattern(Pattern&&) noexcept;
    Pattern& operator=(Pattern&&) noexcept;

    // The leftmost match starting at or after `from`, as a view into `text`.
    std::optional<std::string_view> Find(std::string_view text, size_t from = 0) const;
    // Every match from left to right, each search starting where the one before ended.
    std::vector<std::string_view> FindAll(std::string_view text) const;
    std::string ReplaceAll(std::string_view text, std::string_view with) const;
    std::string ReplaceFirst(std::string_view text, std::string_view with) const;

private:
    std::unique_ptr<re2::RE2> re_;
};

}  // namespace base
