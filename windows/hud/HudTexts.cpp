#include "windows/hud/HudTexts.h"

#include <regex>

#include "platform/base/Pattern.h"
#include "windows/littlemap/ServerText.h"

namespace hud_texts {

std::string CleanName(const std::string& name) {
    static const std::regex pattern = base::Pattern(NameCleanupPattern);
    std::smatch match;
    if (!std::regex_search(name, match, pattern) || match.str().empty()) return name;
    return server_text::ReplaceAll(name, match.str(), "");
}

}  // namespace hud_texts
