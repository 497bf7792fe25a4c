#pragma once
// What the joins check reads: the allow-list, and the names and kinds the client's own sources and
// layouts send, receive, place and handle. The sources are read as text (every directory of the client
// but tests, benches, fuzz targets and tools); a name given through a constant is followed to the
// constant's text or number.
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace joins {

// One line of the allow-list: "<kind> <name> | <why>", kinds hook, behaviour, message, receiver,
// event, key; <why> starts "open:" (still to be joined) or "by design:".
struct Allowance {
    std::string kind;
    std::string name;
    std::string why;
    int line = 0;
};
struct AllowList {
    std::vector<Allowance> entries;
    std::vector<std::string> errors;  // lines that are not entries, or that give no reason
    bool Allows(const std::string& kind, const std::string& name) const;
    const Allowance* Find(const std::string& kind, const std::string& name) const;
};
AllowList ReadAllowList(const std::filesystem::path& file);
AllowList ParseAllowList(const std::string& text);

// Where a name or kind was seen: "file:line".
using Places = std::map<std::string, std::vector<std::string>>;

struct SourceFacts {
    Places sentMessages;      // SendMessage, BroadcastMessage, Invoke, StartCoroutine... by name
    std::set<std::string> receivedMessages;  // names added to message tables
    // The same as "Class.Name" (the class of the member the table adds; the bare name where the line
    // gives none), with the table lines that add them.
    Places receivers;
    // Names that something uses apart from the tables: a text anywhere else (a button's function, a name
    // handed on), and the fixed heads of names put together ("Kind" + n). Any class's receiver of that
    // name may get them.
    std::set<std::string> usedNames;
    std::set<std::string> namePrefixes;
    // Calls by name, with the units they stand in (a file's path without its extension: X.h and X.cpp
    // are one); a call reaches a class's receiver only from a unit that names the class. Calls and member
    // pointers that name their class ("Class::Name(", "&Class::Name") as "Class.Name".
    std::map<std::string, std::set<std::string>> calledIn;
    std::set<std::string> classCalls;
    // Calls through a member or variable ("owner->Indicator->Resume(", "dialog.Clear("): the name, the
    // word before it and the unit; and the types each such word is declared with anywhere ("Ref<T> w",
    // "T* w", "T& w", "w = ...GetComponent<T>()"). A call through a word of known type reaches only that type's
    // receiver (or its "Base" interface's), wherever the type is declared.
    std::map<std::string, std::set<std::pair<std::string, std::string>>> calledThrough;
    std::map<std::string, std::set<std::string>> declaredTypes;
    // The same per unit, where a word declared "auto" has the type "auto": the caller's own unit speaks
    // first, and an "auto" there is a word of unknown type.
    std::map<std::string, std::map<std::string, std::set<std::string>>> unitDeclaredTypes;
    std::map<std::string, std::set<std::string>> unitWords;  // the capitalised words each unit names
    std::map<std::string, std::set<std::string>> unitIncludes;  // the units each unit includes
    std::map<std::string, std::set<std::string>> unitDefines;   // the classes whose members each unit defines
    std::set<std::string> placedBehaviours;  // in a layout (file or code) or added to an object by code
    // Per queue ("scene": the map scene's, "interface": the interface manager's and its windows'): the
    // kinds envelope handlers take (case labels, rows of handler tables) and the kinds posted to it
    // (routes of the intake, new envelopes and envelopes handed to a poster, a queue or an entry).
    std::map<std::string, std::map<int32_t, std::vector<std::string>>> handled;
    std::map<std::string, std::set<int32_t>> posted;
    // Payload keys written as literals instead of through the shared key list, by "file:key".
    Places literalKeys;
    // Payload key roles (PayloadKey::Role) written into a table somewhere, and those read, with where.
    std::set<std::string> keysWritten;
    Places keysRead;
    // Per envelope kind ("0x0103", "scene:0x8104"): the roles its parsers write into its table, and the
    // roles its handler's case reads, with where.
    std::map<std::string, std::set<std::string>> keysWrittenByKind;
    std::map<std::string, Places> keysReadByKind;
};

// One source text (`where` names it in places). Constants are resolved across every text given to Scan.
struct SourceText {
    std::string where;
    std::string text;
};
SourceFacts Scan(const std::vector<SourceText>& sources);
// The client's sources under root.
std::vector<SourceText> ClientSources(const std::filesystem::path& root);

struct LayoutFacts {
    Places sentMessages;                      // button, input, checkbox and slider functions, click methods
    std::set<std::string> placedBehaviours;
};
LayoutFacts ScanLayout(const std::string& where, const std::string& json);
LayoutFacts ScanLayouts(const std::filesystem::path& folder);

// The findings of one kind: names that are missing their other side and not allowed, and allowances
// that are no longer needed.
struct Findings {
    std::vector<std::string> gaps;
    std::vector<std::string> stale;
};

// Hooks: owner.name of each listed hook, filled or not (one empty instance makes it empty).
Findings CheckHooks(const std::map<std::string, bool>& filled, const AllowList& allowed);
Findings CheckBehaviours(const std::vector<std::string>& registered, const std::set<std::string>& placed,
                         const AllowList& allowed);
Findings CheckMessages(const Places& sent, const std::set<std::string>& received, const AllowList& allowed);
// Receivers: every member a message table adds is sent or named by some part of the client, or called
// where its class is named.
Findings CheckReceivers(const SourceFacts& facts, const std::set<std::string>& layoutNames, const AllowList& allowed);
// Kinds: every kind a queue's handlers take is posted to that queue ("scene:0x8002" names a scene kind).
Findings CheckKinds(const SourceFacts& facts, const AllowList& allowed);

// Payload tables: a key given as a literal is written apart from the shared key list (PayloadKey).
Findings CheckKeys(const Places& literalKeys, const AllowList& allowed);
// Payload tables: every key role read from a table is written into one by some part ("key PayloadKey.Name").
inline constexpr const char* ReadKeyPrefix = "PayloadKey.";
Findings CheckKeyReads(const SourceFacts& facts, const AllowList& allowed);
// Per kind: every role a kind's handler reads is one its writers write ("key 0x0103/Shared1").
Findings CheckKindKeys(const SourceFacts& facts, const AllowList& allowed);

// Window families (the folders of windows/ but `widgets`, below them all, and `registry`, which lists
// them all): each include of one family's header from another family's file, as "from -> to" with the
// places ("windows/hud/HudLayouts.cpp:12").
Places FamilyIncludes(const std::vector<SourceText>& sources);
// The links still there, one "from -> to | why" a line ('#' comments); an entry without a reason is an
// error, as is a line that is no link.
struct KnownLinks {
    std::map<std::string, std::string> why;
    std::vector<std::string> errors;
};
KnownLinks ParseKnownLinks(const std::string& text);
KnownLinks ReadKnownLinks(const std::filesystem::path& file);
// A link not on the list is a gap; a listed link no longer there is stale.
Findings CheckFamilyIncludes(const Places& links, const KnownLinks& known);

std::string KindName(int32_t kind);  // "0x0400"
std::string KindName(const std::string& queue, int32_t kind);  // "0x0400", "scene:0x8002"

}  // namespace joins
