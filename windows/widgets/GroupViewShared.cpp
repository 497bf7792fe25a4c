/*
 * Removes the first bracketed text of a name wherever that same text recurs; a different tag
 * stays, so "[S3][X]Ann[S3]" becomes "[X]Ann".
 */
#include "windows/widgets/GroupViewShared.h"

#include "platform/base/Pattern.h"

namespace group_records {

std::string CleanName(std::string_view text) {
    static const base::Pattern pattern(CleaningPattern);
    std::string out(text);
    const auto match = pattern.Find(out);
    if (!match || match->empty()) return out;
    const std::string tag(*match);
    for (size_t at = out.find(tag); at != std::string::npos; at = out.find(tag, at)) out.erase(at, tag.size());
    return out;
}

}  // namespace group_records
