#include "startup/StartupLists.h"

#include <cctype>
#include <charconv>
#include <ctime>
#include <optional>
#include <sstream>

#include "platform/base/Log.h"
#include "platform/base/Text.h"
#include "startup/StartupFlowController.h"

namespace startup_lists {
namespace {

using base::ReplaceAll;

// Each walk looks a child's name up in a table built once.
using RecordField = std::string ServerInfoRecord::*;
struct NamedField {
    std::string_view name;
    RecordField field;
};
const NamedField kServerFields[] = {
    {IdElement, &ServerInfoRecord::ServerId},           {ZoneElement, &ServerInfoRecord::ServerTag},
    {KeyElement, &ServerInfoRecord::ServerKey},         {NameElement, &ServerInfoRecord::ServerName},
    {LoginUrlElement, &ServerInfoRecord::LoginServiceUrl}, {HostElement, &ServerInfoRecord::ServerHost},
    {PortElement, &ServerInfoRecord::ServerPort},       {ResourceElement, &ServerInfoRecord::ResourceBaseUrl},
    {HostNameElement, &ServerInfoRecord::ServerHostName}, {BadgeElement, &ServerInfoRecord::BadgeValue},
};

}  // namespace

std::string StripDeclaration(std::string text) {
    ReplaceAll(text, StartupFlowController::XmlStripText, "");
    return text;
}

bool LoadReply(std::string_view reply, std::string_view rootElement, pugi::xml_document& document) {
    if (reply.size() > MaxReplyBytes) return false;
    const std::string text = StripDeclaration(std::string(reply));
    // Without parse_doctype the document type (and any entity it declares) is skipped; pugixml never
    // loads external entities and expands only the predefined and numeric ones.
    const unsigned options = pugi::parse_default & ~pugi::parse_doctype;
    if (!document.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8)) return false;
    return static_cast<bool>(document.child(std::string(rootElement).c_str()));
}

std::string InnerMarkup(const pugi::xml_node& node) {
    std::ostringstream out;
    for (pugi::xml_node child : node.children()) child.print(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

int64_t NumberOr0(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

bool IdRangesContain(std::string_view ranges, int64_t id) {
    size_t start = 0;
    while (start <= ranges.size()) {
        const size_t comma = std::min(ranges.find(',', start), ranges.size());
        const std::string_view part = ranges.substr(start, comma - start);
        const size_t minus = part.find('-');
        if (minus == std::string_view::npos) {
            if (!part.empty() && NumberOr0(part) == id) return true;
        } else {
            const size_t second = part.find('-', minus + 1);
            const int64_t low = NumberOr0(part.substr(0, minus));
            const int64_t high = NumberOr0(part.substr(minus + 1, second == std::string_view::npos ? std::string_view::npos
                                                                                                   : second - minus - 1));
            if (low <= id && id <= high) return true;
        }
        start = comma + 1;
    }
    return false;
}

std::optional<int64_t> ParseDateTime(std::string_view text) {
    int parts[6] = {0, 0, 0, 0, 0, 0};
    size_t at = 0;
    int count = 0;
    auto skip = [&] {
        while (at < text.size() && (text[at] == ' ' || text[at] == 'T')) ++at;
    };
    skip();
    for (; count < 6 && at < text.size(); ++count) {
        int value = 0;
        const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
        if (error != std::errc()) return std::nullopt;
        parts[count] = value;
        at = static_cast<size_t>(end - text.data());
        if (at >= text.size()) {
            ++count;
            break;
        }
        const char sep = text[at];
        const bool ok = count < 2 ? (sep == '-' || sep == '/') : count == 2 ? (sep == ' ' || sep == 'T') : sep == ':';
        if (!ok) return std::nullopt;
        ++at;
    }
    skip();
    if (at < text.size() || (count != 3 && count != 5 && count != 6)) return std::nullopt;
    const auto [y, mo, d, h, mi, s] = std::tuple{parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]};
    // The packed number holds a four-digit year; a larger one from the server would overflow it.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59 || y < 1 || y > 9999)
        return std::nullopt;
    return ((((int64_t{y} * 100 + mo) * 100 + d) * 100 + h) * 100 + mi) * 100 + s;
}

int64_t LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return (((((int64_t{local.tm_year} + 1900) * 100 + local.tm_mon + 1) * 100 + local.tm_mday) * 100 + local.tm_hour) * 100 +
            local.tm_min) * 100 + local.tm_sec;
}

std::optional<std::vector<NoticeRecord>> ParseNotices(std::string_view reply) {
    pugi::xml_document document;
    if (!LoadReply(reply, NoticeRootElement, document)) return std::nullopt;
    std::vector<NoticeRecord> notices;
    for (pugi::xml_node item : document.child(NoticeRootElement.data()).children(NoticeElement.data())) {
        NoticeRecord record;
        for (pugi::xml_node child : item.children()) {
            const std::string_view name = child.name();
            auto set = [&](std::string& field, std::string value) {
                if (!value.empty()) field = std::move(value);
            };
            if (name == NoticeIdElement) set(record.Id, child.text().get());
            else if (name == NoticeModeElement) set(record.Mode, child.text().get());
            else if (name == NoticeStartElement) set(record.StartTime, child.text().get());
            else if (name == NoticeEndElement) set(record.EndTime, child.text().get());
            else if (name == NoticeTitleElement) set(record.Title, InnerMarkup(child));
            else if (name == NoticeBodyElement) set(record.Body, InnerMarkup(child));
        }
        notices.push_back(std::move(record));
    }
    return notices;
}

std::optional<std::vector<ServerGroup>> ParseGroups(std::string_view reply) {
    pugi::xml_document document;
    if (!LoadReply(reply, GroupRootElement, document)) return std::nullopt;
    std::vector<ServerGroup> groups;
    for (pugi::xml_node item : document.child(GroupRootElement.data()).children(EntryElement.data())) {
        ServerGroup group;
        group.Default = item.attribute(DefaultAttribute.data()).value() == ListMarkerText;
        for (pugi::xml_node child : item.children()) {
            const std::string_view name = child.name();
            std::string value = child.text().get();
            if (value.empty()) continue;
            if (name == KeyElement) group.Key = std::move(value);
            else if (name == ZoneElement) group.Name = std::move(value);
            else if (name == CountElement) group.Count = std::move(value);
            else if (name == IdRangesElement) group.IdRanges = std::move(value);
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

std::string GroupForServer(const std::vector<ServerGroup>& groups, int64_t lastId) {
    std::string key(ListMarkerText);
    for (const ServerGroup& group : groups)
        if (IdRangesContain(group.IdRanges, lastId)) key = group.Key;
    return key;
}

std::string FillServerRecord(const pugi::xml_node& entry, ServerInfoRecord& record) {
    std::string ranges;
    for (pugi::xml_node child : entry.children()) {
        const std::string_view name = child.name();
        if (name == StatusElement) {
            // The status keeps its markup.
            if (std::string markup = InnerMarkup(child); !markup.empty()) record.StatusMarkup = std::move(markup);
            continue;
        }
        std::string value = child.text().get();
        if (value.empty()) continue;
        if (name == IdRangesElement) {
            ranges = std::move(value);
            continue;
        }
        for (const NamedField& field : kServerFields)
            if (field.name == name) record.*(field.field) = std::move(value);
    }
    return ranges;
}

std::optional<std::vector<ServerInfoRecord>> ParseServers(std::string_view reply) {
    pugi::xml_document document;
    if (!LoadReply(reply, ServerRootElement, document)) return std::nullopt;
    std::vector<ServerInfoRecord> servers;
    for (pugi::xml_node item : document.child(ServerRootElement.data()).children(EntryElement.data())) {
        ServerInfoRecord record;
        FillServerRecord(item, record);
        servers.push_back(std::move(record));
    }
    return servers;
}

std::optional<std::optional<ServerInfoRecord>> FindLastServer(std::string_view reply, int64_t lastId) {
    pugi::xml_document document;
    if (!LoadReply(reply, ServerRootElement, document)) return std::nullopt;
    ServerInfoRecord record;
    for (pugi::xml_node item : document.child(ServerRootElement.data()).children(EntryElement.data())) {
        if (IdRangesContain(FillServerRecord(item, record), lastId)) return std::optional<ServerInfoRecord>(record);
    }
    return std::optional<ServerInfoRecord>();
}

std::string DecorateStatus(std::string text) {
    if (text.empty()) return text;
    ReplaceAll(text, "&lt;", "<");
    ReplaceAll(text, "<font color=\"#", "[");
    ReplaceAll(text, "\">", "]");
    ReplaceAll(text, "</font>", "[-]");
    return text;
}

std::string FilterNoticeText(std::string text) {
    if (text.empty()) return text;
    ReplaceAll(text, "<br>", "\n");
    ReplaceAll(text, "<br/>", "\n");
    ReplaceAll(text, "<font color=\"#", "[");
    ReplaceAll(text, "\">", "]");
    ReplaceAll(text, "</font>", "[-]");
    return text;
}

bool VersionIsNewer(std::string_view a, std::string_view b) {
    // Split and read by hand: the version comes from a server, and a pattern matcher's recursion
    // over a long text runs out of stack.
    const auto left = base::Split(a, '.');
    const auto right = base::Split(b, '.');
    if (left.size() != 3 || right.size() != 3) return false;
    auto number = [](const std::string& text) -> std::optional<int64_t> {
        int64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return value;
    };
    for (size_t i = 0; i < 3; ++i) {
        const auto x = number(left[i]);
        const auto y = number(right[i]);
        if (!x || !y) return false;  // not a version: no update
        if (*x != *y) return *x > *y;
    }
    return false;
}

std::string WebBaseOrEmpty(std::string_view url) {
    auto startsWith = [&](std::string_view scheme) {
        if (url.size() <= scheme.size()) return false;
        for (size_t i = 0; i < scheme.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        }
        return true;
    };
    if (startsWith("http://") || startsWith("https://")) return std::string(url);
    if (!url.empty()) base::log::Warn("server list: a resource base that is not an http or https address is ignored");
    return {};
}

bool AccountTextRefused(std::string_view account) {
    static constexpr std::string_view kForbidden[] = {"'", "\"", "<", ">", "&", ";", "\\", "/", "%", " "};
    if (account.empty()) return true;
    for (std::string_view fragment : kForbidden)
        if (account.find(fragment) != std::string_view::npos) return true;
    return false;
}

std::pair<std::string, std::string> SplitPresetPair(std::string_view pair) {
    const size_t first = pair.find('_');
    if (first == std::string_view::npos) return {};
    const size_t second = pair.find('_', first + 1);
    return {std::string(pair.substr(0, first)),
            std::string(pair.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1))};
}

}  // namespace startup_lists

#include <algorithm>

#include "platform/engine/PlayerPrefs.h"

namespace startup_lists {

std::optional<std::vector<NoticeRecord>> SelectNotices(std::string_view reply, bool onceOnly, int64_t now) {
    auto all = ParseNotices(reply);
    if (!all) return std::nullopt;
    std::vector<NoticeRecord> shown;
    for (NoticeRecord& notice : *all) {
        const auto start = ParseDateTime(notice.StartTime);
        const auto end = ParseDateTime(notice.EndTime);
        if (!start || !end) return std::nullopt;
        if (*start > now || *end < now) continue;
        if (!onceOnly || notice.Mode == AlwaysModeCode) {
            shown.push_back(std::move(notice));
        } else if (notice.Mode == OnceModeCode) {
            // The flag is written but never keeps the notice off the board; the cleanup keeps recent ones.
            const std::string key = std::string(NoticeSeenPrefix) + notice.Id;
            engine::PlayerPrefs::SetString(key, std::string(OnceModeCode));
            shown.push_back(std::move(notice));
        }
    }
    return shown;
}

std::string PrepareBoardText(std::vector<NoticeRecord>& notices) {
    std::stable_sort(notices.begin(), notices.end(), [](const NoticeRecord& a, const NoticeRecord& b) { return a.SortsBefore(b); });
    if (notices.empty()) return {};
    // Only the flags that exist are visited: the server's ids may be arbitrarily large.
    const int64_t last = NumberOr0(notices.back().Id);
    for (const std::string& key : engine::PlayerPrefs::KeysWithPrefix(NoticeSeenPrefix)) {
        const std::string_view id = std::string_view(key).substr(NoticeSeenPrefix.size());
        // Flags are written as prefix + the decimal id: "notic007" is not the flag of 7.
        if (id.empty() || id.size() > 18 || id.front() == '0' || id.find_first_not_of("0123456789") != std::string_view::npos) continue;
        const int64_t i = NumberOr0(id);
        if (i >= 1 && i + 21 <= last) engine::PlayerPrefs::DeleteKey(key);
    }
    std::string text;
    for (const NoticeRecord& notice : notices) text += notice.Title + notice.Body;
    return FilterNoticeText(std::move(text));
}

}  // namespace startup_lists
