#include "windows/pops/ChatMarkup.h"

#include <regex>

#include "platform/base/Pattern.h"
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

std::string PlayerText(std::string_view text) {
    std::string escaped = HtEngine::EscapeText(text);
    // The forms as they read once escaped; each part that varies is a plain number or a name without
    // markup characters, so a re-admitted form cannot carry anything else. A bare bold or italic pair around
    // plain text only changes the face, so it is read as markup rather than shown.
    static const std::regex forms = base::Pattern(
        "&lt;img src=&quot;#emo_([1-9]|[1-3][0-9]|4[0-8])&quot; /&gt;"
        "|&lt;a href=&quot;item:event_itemlk_([A-Za-z0-9=#,\\-]{1,400})&quot;&gt;&lt;font color=&quot;#([0-9A-Fa-f]{6,8})&quot;&gt;"
        "([^&<>\"]{0,64})&lt;/font&gt;&lt;/a&gt;"
        "|&lt;a href=&quot;pos:event_walk_([^&<>\"_\\[\\]]{1,64})_([0-9]{1,5})_([0-9]{1,5})&quot;&gt;&lt;font color=&quot;#40e0ff&quot;&gt;\\["
        "([^&<>\"\\[\\]]{0,64})\\]&lt;/font&gt;&lt;/a&gt;"
        "|&lt;b&gt;((?:[^&<>\"]|&amp;|&quot;){1,400})&lt;/b&gt;"
        "|&lt;i&gt;((?:[^&<>\"]|&amp;|&quot;){1,400})&lt;/i&gt;");
    std::string out;
    auto last = escaped.cbegin();
    for (auto it = std::sregex_iterator(escaped.begin(), escaped.end(), forms); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        out.append(last, m[0].first);
        last = m[0].second;
        if (m[1].matched) {
            out += EmoticonMarkup(std::stoi(m[1].str()));
        } else if (m[2].matched) {
            out += "<a href=\"item:event_itemlk_" + m[2].str() + "\"><font color=\"#" + m[3].str() + "\">" + m[4].str() + "</font></a>";
        } else if (m[9].matched) {
            out += "<b>" + m[9].str() + "</b>";
        } else if (m[10].matched) {
            out += "<i>" + m[10].str() + "</i>";
        } else {
            out += std::string(PositionLinkOpening) + m[5].str() + "_" + m[6].str() + "_" + m[7].str() + std::string(PositionLinkMiddle) +
                   m[8].str() + std::string(PositionLinkClosing);
        }
    }
    out.append(last, escaped.cend());
    return out;
}

}  // namespace chat_markup
