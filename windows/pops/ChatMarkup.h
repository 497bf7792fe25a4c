#pragma once
// The chat's own markup: the channel marker, the private prefix, the emoticon, item, name and position
// link forms the client writes itself, and the one filter that lets other players' text reach the rich
// text: everything is escaped, and only those forms, exactly as this client makes them (and bare bold
// and italic pairs), come back.
#include <string>
#include <string_view>

namespace chat_markup {

// Put in front of every public text (and taken off the echo).
inline constexpr char ChannelMarker = '~';
// The input shows a private target as "/name " in front of the text.
inline constexpr char PrivatePrefix = '/';
inline constexpr char PrivateSeparator = ' ';
// Typed emoticon codes: "**12**" for emoticon 12 (item link payloads use '#', so not that).
inline constexpr std::string_view EmoticonDelimiter = "**";
inline constexpr std::string_view EmoticonPattern = R"(\*\*\d{1,3}\*\*)";
// The picture of emoticon n: a sprite of the rich text's icon atlas.
inline constexpr std::string_view EmoticonOpening = "<img src=\"#emo_";
inline constexpr std::string_view EmoticonClosing = "\" />";
inline constexpr int FreeEmoticons = 24;
inline constexpr int AllEmoticons = 48;
// A sender name is a link to the raw name (the task manager opens the player menu for it).
inline constexpr std::string_view NameLinkOpening = "<a href=\"name:event_name_";
inline constexpr std::string_view NameLinkMiddle = "\">";
inline constexpr std::string_view NameLinkClosing = "</a>";
// A position: a walk link to a cell of a map ("pos:event_walk_<map>_<x>_<y>"), shown as "[map x,y]".
inline constexpr std::string_view PositionLinkOpening = "<a href=\"pos:event_walk_";
inline constexpr std::string_view PositionLinkMiddle = "\"><font color=\"#40e0ff\">[";
inline constexpr std::string_view PositionLinkClosing = "]</font></a>";

// The emoticon picture of n.
std::string EmoticonMarkup(int n);
// Whether a map name can stand in a position link's target.
bool LinkSafeMapName(std::string_view mapName);
// The position link of a cell of a map; the bare shown text when the name cannot stand in a link.
std::string PositionLink(std::string_view mapName, int x, int y);
// The sender link of a name: the raw name is the link target, `shown` the visible text.
std::string NameLink(std::string_view raw, std::string_view shown);
// Text another player (or the server on their behalf) wrote: markup shows as typed, except the
// emoticon pictures, item links and position links this client writes, which stay live, and bare
// bold and italic pairs around plain text, which style it.
std::string PlayerText(std::string_view text);

}  // namespace chat_markup
