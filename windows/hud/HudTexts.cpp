/*
 * Cuts one bracketed tag wherever it recurs and leaves different tags alone: "[S3]Name[S4][S3]"
 * becomes "Name[S4]".
 */
#include "windows/hud/HudTexts.h"

#include "platform/base/Pattern.h"
#include "windows/widgets/ServerText.h"

namespace hud_texts {

std::string CleanName(const std::string& name) {
    static const base::Pattern pattern(NameCleanupPattern);
    const auto match = pattern.Find(name);
    if (!match || match->empty()) return name;
    return server_text::ReplaceAll(name, std::string(*match), "");
}

}  // namespace hud_texts
