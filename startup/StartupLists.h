#pragma once
// The game service's remote lists as the start screens read them: the notice list, the server groups
// and a group's servers (all XML), and the small rules around them (id ranges, version order, the
// account text check, the status and notice text replacements). Parsing never runs anything the
// document names: no external entities, no document type, and a size cap.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "startup/ServerInfoRecord.h"

namespace startup_lists {

// Replies larger than this are refused before parsing.
inline constexpr size_t MaxReplyBytes = 1u << 20;

// The request forms (shared by the notice, group and server list requests).
inline constexpr std::string_view ServiceActionField = "mode";
inline constexpr std::string_view PresetField1 = "channelid";
inline constexpr std::string_view PresetField2 = "clientid";
inline constexpr std::string_view ServicePath = "/game/servicelist.php";
inline constexpr std::string_view NoticeActionValue = "noticelst";
inline constexpr std::string_view GroupListAction = "zonelst";
inline constexpr std::string_view ServerListAction = "serverlistget";

// Notice list.
inline constexpr std::string_view NoticeRootElement = "noticeboards";
inline constexpr std::string_view NoticeElement = "item";
inline constexpr std::string_view NoticeIdElement = "code";
inline constexpr std::string_view NoticeModeElement = "showmode";
inline constexpr std::string_view NoticeStartElement = "starttime";
inline constexpr std::string_view NoticeEndElement = "endtime";
inline constexpr std::string_view NoticeTitleElement = "title";
inline constexpr std::string_view NoticeBodyElement = "content";
inline constexpr std::string_view OnceModeCode = "1";
inline constexpr std::string_view AlwaysModeCode = "2";
inline constexpr std::string_view NoticeSeenPrefix = "notic";

// Group and server lists.
inline constexpr std::string_view EntryElement = NoticeElement;
inline constexpr std::string_view GroupRootElement = "serverzonelst";
inline constexpr std::string_view DefaultAttribute = "df";
inline constexpr std::string_view IdRangesElement = "serveridlst";
inline constexpr std::string_view KeyElement = "zoneid";
inline constexpr std::string_view ZoneElement = "zone";
inline constexpr std::string_view CountElement = "zonecount";
inline constexpr std::string_view ServerRootElement = "serverlst";
inline constexpr std::string_view IdElement = "server";
inline constexpr std::string_view NameElement = "name";
inline constexpr std::string_view StatusElement = "state";
inline constexpr std::string_view LoginUrlElement = "logurl";
inline constexpr std::string_view HostElement = "ip";
inline constexpr std::string_view PortElement = "port";
inline constexpr std::string_view ResourceElement = "res";
inline constexpr std::string_view HostNameElement = "host";
inline constexpr std::string_view BadgeElement = "newtag";
// The default group key, the value that marks a default tab, and "no count / no badge".
inline constexpr std::string_view ListMarkerText = "0";

// A reply as a document: the declaration the service sends (which does not match its bytes) removed,
// then parsed. Nothing when it is too large, does not parse, or lacks the top element.
bool LoadReply(std::string_view reply, std::string_view rootElement, pugi::xml_document& document);
std::string StripDeclaration(std::string text);

// The inner markup of an element (its children written back as text).
std::string InnerMarkup(const pugi::xml_node& node);

// "5-9,12": single ids and inclusive ranges; pieces that are not numbers count as 0.
bool IdRangesContain(std::string_view ranges, int64_t id);
// The decimal value of a text, 0 when it is not a number.
int64_t NumberOr0(std::string_view text);

struct NoticeRecord {
    std::string Id, Mode, StartTime, EndTime, Title, Body;
    // Ascending order is descending Id text.
    bool SortsBefore(const NoticeRecord& other) const { return other.Id.compare(Id) < 0; }
};

// A local date and time as "YYYY-MM-DD[ HH:MM[:SS]]" ('/' also separates the date); nothing when the
// text is not one. The value orders like the date.
std::optional<int64_t> ParseDateTime(std::string_view text);
int64_t LocalNow();

// Every notice element of the list in document order; nothing when the list does not parse.
std::optional<std::vector<NoticeRecord>> ParseNotices(std::string_view reply);

struct ServerGroup {
    std::string Key, Name, Count, IdRanges;
    bool Default = false;
};
std::optional<std::vector<ServerGroup>> ParseGroups(std::string_view reply);
// The key of the last group whose ranges hold the id; ListMarkerText when none does.
std::string GroupForServer(const std::vector<ServerGroup>& groups, int64_t lastId);

// Fills the record from one server element's children; empty children leave their field. Returns the
// element's id ranges (empty when it has none).
std::string FillServerRecord(const pugi::xml_node& entry, ServerInfoRecord& record);
std::optional<std::vector<ServerInfoRecord>> ParseServers(std::string_view reply);
// The header search: one record filled element after element until an element's ranges hold lastId.
// Nothing when the list does not parse; an empty record's optional inside when no element matched.
std::optional<std::optional<ServerInfoRecord>> FindLastServer(std::string_view reply, int64_t lastId);

// The status markup of the service made plain for the item label.
std::string DecorateStatus(std::string text);
// The notice board text: the service's markup made plain.
std::string FilterNoticeText(std::string text);

// "1.2.10" against "1.2.9": true when a is newer; false when either is not three numbers.
bool VersionIsNewer(std::string_view a, std::string_view b);
// A server's resource base when it is an http or https address; otherwise empty (logged), so that a
// server list can never point downloads at local files or other schemes.
std::string WebBaseOrEmpty(std::string_view url);
// An account text that is empty or holds a forbidden fragment.
bool AccountTextRefused(std::string_view account);

// The preset pair of the bridge split at '_': both empty with fewer than two pieces.
std::pair<std::string, std::string> SplitPresetPair(std::string_view pair);

}  // namespace startup_lists

namespace startup_lists {

// The notices of a list reply to show now (the window includes both ends). With onceOnly only the two
// display modes are kept, and a once-mode notice's seen flag is written. Nothing when the list does not
// parse or a notice's start or end is not a date.
std::optional<std::vector<NoticeRecord>> SelectNotices(std::string_view reply, bool onceOnly, int64_t now);
// Sorts the notices (descending Id text), deletes the seen flags more than 21 below the last one's id,
// and gives the board text (every title followed by its body, made plain).
std::string PrepareBoardText(std::vector<NoticeRecord>& notices);

}  // namespace startup_lists
