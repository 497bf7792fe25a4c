/*
 * Reads the client's sources and layouts as plain text and checks that names used on one side of a
 * loose link have their other side: messages sent and received, event kinds posted and handled,
 * behaviours registered and placed, payload keys read and written. ClientSources and ScanLayouts
 * gather the input, Scan turns the sources into one SourceFacts, and the Check functions compare
 * its sets and return gaps and stale allowances, with an AllowList excusing known gaps. Scan needs
 * the whole set of sources in one call, because constants, posting helpers and key lists are
 * resolved across files. Matching goes by line and by regex, so the results depend on how the code
 * is laid out. Includes between window families are checked apart, against their own list of known
 * links.
 */
#include "tests/joins/JoinsScan.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/ui/layout/UILayoutInstance.h"

namespace joins {
namespace fs = std::filesystem;
namespace {

// Strips carriage returns too, because ReadText keeps the file's bytes and Lines cuts at the
// newline alone. A blank text gives an empty one.
std::string Trim(std::string s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// A file that can't be opened gives an empty text, with no error: to the scan it looks like an
// empty source.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string ToLower(std::string s) {
    // The cast matters: tolower is undefined for a negative char, which a byte above 127 can be.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Constants are stored under their bare names, so a use spelled "a::B::kName" has to be looked up
// as "kName".
std::string LastPart(const std::string& name) {
    const auto at = name.rfind("::");
    return at == std::string::npos ? name : name.substr(at + 2);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Goes by the first characters after the indent. A line of code with a comment at its end is still
// code, and callers that care cut that comment off themselves.
bool IsComment(const std::string& line) {
    const std::string t = Trim(line);
    return t.rfind("//", 0) == 0 || t.rfind("*", 0) == 0 || t.rfind("/*", 0) == 0;
}

// The queue whose envelopes a source's handlers take: the map scene's, or the interface's.
std::string HandlerQueue(const std::string& where) {
    return where.rfind("scene/", 0) == 0 || where.rfind("core/map/", 0) == 0 ? "scene" : "interface";
}

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A file's unit: its path without the extension.
std::string UnitOf(const std::string& where) {
    // "ui/Panel.h" and "ui/Panel.cpp" both give "ui/Panel", so what a header declares and what its
    // source uses are kept under one key. A dot followed by a slash belongs to a folder's name and
    // is not taken for an extension.
    const auto dot = where.rfind('.');
    return dot == std::string::npos || where.find('/', dot) != std::string::npos ? where : where.substr(0, dot);
}

// The last qualifier before "::" that ends at `at` ("a::B::" gives B).
std::string QualifierBefore(const std::string& line, size_t at) {
    size_t b = at;
    while (b > 0 && IsWordChar(line[b - 1])) --b;
    return line.substr(b, at - b);
}

// What one line uses of the names message tables add: texts, calls and member pointers. A declaration
// ("void Name();") or a definition ("void Class::Name() {") is no use.
void NoteUses(const std::string& line, const std::string& unit, SourceFacts& facts) {
    // Group 2 catches a text that is joined to something: "Button" + id builds names nobody spells
    // out, so "Button" is kept as a prefix as well. Prefixes shorter than four letters are
    // dropped, because one like "On" would count nearly any handler as used.
    static const std::regex text(R"re("([A-Za-z_]\w*)"(\s*\+)?)re");
    if (line.find('"') != std::string::npos)
        for (std::sregex_iterator it(line.begin(), line.end(), text), end; it != end; ++it) {
            facts.usedNames.insert((*it)[1]);
            if ((*it)[2].matched && (*it)[1].length() >= 4) facts.namePrefixes.insert((*it)[1]);
        }
    for (size_t i = 0; i < line.size();) {
        if (!IsWordChar(line[i]) || std::isdigit(static_cast<unsigned char>(line[i]))) {
            // Skip a number whole: its letters are no name.
            if (std::isdigit(static_cast<unsigned char>(line[i])))
                while (i < line.size() && IsWordChar(line[i])) ++i;
            else
                ++i;
            continue;
        }
        size_t j = i;
        while (j < line.size() && IsWordChar(line[j])) ++j;
        // Blanks between the name and the bracket are allowed, so "Name (" is a call as well.
        size_t k = j;
        while (k < line.size() && line[k] == ' ') ++k;
        const bool call = k < line.size() && line[k] == '(';
        if (call) {
            // What stands before the name, past a qualifier ("Class::").
            size_t b = i;
            while (b >= 2 && line[b - 1] == ':' && line[b - 2] == ':') {
                b -= 2;
                while (b > 0 && IsWordChar(line[b - 1])) --b;
            }
            size_t q = b;
            while (q > 0 && (line[q - 1] == ' ' || line[q - 1] == '\t')) --q;
            const char before = q > 0 ? line[q - 1] : 0;
            // The character before the name tells a call from a declaration. A name that starts
            // the line, or follows an operator, bracket or separator, is a use. In "void Name(" a
            // letter comes before, which leaves it to the word test below.
            bool use = before == 0 || std::strchr(".(,=!&|{;?:[+-*/", before) != nullptr;
            // "w->Name(" is a call, but in "Ref<T> Name(" the same '>' closes a return type, so
            // the dash before it must be there.
            if (before == '>') use = q >= 2 && line[q - 2] == '-';
            // "return Name(" is a call although a word stands before it, while "void Name(" is
            // not. Six is the length of "return", the shortest of the four words accepted, so a
            // shorter run of text needs no look.
            if (!use && q >= 6 && IsWordChar(before)) {
                size_t w = q;
                while (w > 0 && IsWordChar(line[w - 1])) --w;
                const std::string word = line.substr(w, q - w);
                use = word == "return" || word == "co_await" || word == "co_return" || word == "co_yield";
            }
            if (use) {
                const std::string name = line.substr(i, j - i);
                // The word the call goes through: "w.Name(" or "w->Name(".
                size_t end = before == '.' ? q - 1 : before == '>' ? q - 2 : 0;
                size_t w = end;
                while (w > 0 && IsWordChar(line[w - 1])) --w;
                // A use lands in one of three places, by how much it says about its target.
                // "B::Name(" names the class and gives "B.Name". "w.Name(" keeps the word w, whose
                // type CheckReceivers looks up later. A bare "Name(", or a call on a result such
                // as "f().Name(", leaves just the unit it stands in.
                if (b < i) facts.classCalls.insert(QualifierBefore(line, i - 2) + "." + name);
                else if (w < end && !std::isdigit(static_cast<unsigned char>(line[w]))) facts.calledThrough[name].insert({line.substr(w, end - w), unit});
                else facts.calledIn[name].insert(unit);
            }
        } else if (i >= 3 && line.compare(i - 2, 2, "::") == 0) {
            // A member pointer handed on: "&Class::Name".
            size_t b = i - 2;
            while (b > 0 && IsWordChar(line[b - 1])) --b;
            if (b > 0 && line[b - 1] == '&') facts.classCalls.insert(line.substr(b, i - 2 - b) + "." + line.substr(i, j - i));
        }
        i = j;
    }
}

// Words declared with their type on a line: "Ref<T> w", "Hook<engine::Ref<T>> w", "shared_ptr<T>& w",
// "T* w" (a type with a capital; the word followed by ";", "=", "{", ",", ")" or the line's end).
void NoteDeclaredTypes(const std::string& line, const std::string& unit, SourceFacts& facts) {
    const auto note = [&](const std::string& word, const std::string& type) {
        // A plain "auto" is kept for its own unit alone. CheckReceivers asks the unit first, so
        // the note there says that this w has no known type and stops it from borrowing the type
        // another unit gives to a word of the same name.
        if (type != "auto") facts.declaredTypes[word].insert(type);
        facts.unitDeclaredTypes[unit][word].insert(type);
    };
    const auto skipSpaces = [&](size_t at) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        return at;
    };
    // The word at `at` and what follows it: the word when a declaration ends there.
    const auto declared = [&](size_t at) -> std::string {
        at = skipSpaces(at);
        if (at < line.size() && line[at] == '&') at = skipSpaces(at + 1);
        size_t end = at;
        while (end < line.size() && IsWordChar(line[end])) ++end;
        if (end == at || std::isdigit(static_cast<unsigned char>(line[at]))) return {};
        const size_t next = skipSpaces(end);
        // What follows the word decides whether a declaration ends there. In "Ref<Panel> w;" the
        // semicolon accepts w; a word followed by something else, such as another word, gives an
        // empty result and is not noted.
        if (next < line.size() && !std::strchr(";={,)(:", line[next])) return {};
        return line.substr(at, end - at);
    };
    // The search goes on one character past each find, so a holder inside another is met as well:
    // in "Hook<engine::Ref<T>> w" the inner "Ref<" is found, the qualifier is stepped over, and w
    // gets the type T.
    for (const char* holder : {"Ref<", "shared_ptr<", "unique_ptr<", "weak_ptr<"})
        for (size_t at = line.find(holder); at != std::string::npos; at = line.find(holder, at + 1)) {
            size_t t = skipSpaces(at + std::strlen(holder));
            size_t end = t;
            for (;;) {  // past the qualifiers: "engine::"
                end = t;
                while (end < line.size() && IsWordChar(line[end])) ++end;
                if (end + 1 < line.size() && line[end] == ':' && line[end + 1] == ':') t = end + 2;
                else break;
            }
            if (end == t || !std::isupper(static_cast<unsigned char>(line[t]))) continue;
            size_t close = skipSpaces(end);
            // The type must be closed at once, so "Ref<T, U>" is passed over. The line below then
            // skips the brackets of outer holders too, to reach the declared word.
            if (close >= line.size() || line[close] != '>') continue;
            while (close < line.size() && line[close] == '>') ++close;
            if (const std::string word = declared(close); !word.empty()) note(word, line.substr(t, end - t));
        }
    // "T* w", "T& w", "auto& w", "auto w = ...", "for (auto& w : list)".
    for (size_t mark = line.find_first_of("*& "); mark != std::string::npos; mark = line.find_first_of("*& ", mark + 1)) {
        size_t end = mark;
        while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
        size_t t = end;
        while (t > 0 && IsWordChar(line[t - 1])) --t;
        if (t == end) continue;
        const std::string type = line.substr(t, end - t);
        // A blank before the word counts for "auto" alone; after a '*' or '&' the type must be
        // "auto" or begin with a capital. Without this, ordinary pairs of words such as "return
        // value;" would be read as declarations.
        if (type != "auto" && (line[mark] == ' ' || !std::isupper(static_cast<unsigned char>(line[t])))) continue;
        // Two ampersands are a logical "and" or an rvalue reference, and neither is noted. At the
        // second one the word before it is empty, so that turn is skipped as well.
        if (line[mark] == '&' && mark + 1 < line.size() && line[mark + 1] == '&') continue;
        if (const std::string word = declared(mark + 1); !word.empty()) note(word, type);
    }
}

// A payload key role ("PayloadKey::Name", "K::Name" where K names the key list), and a line that writes
// keys into a table (a Set, Add or Put, a table read off the wire).
const std::regex keyRole(R"re(\b(?:PayloadKey|K)::(\w+))re");
// The words may stand inside a longer name, so "SetText(" counts as a writer too. MayWrite is run
// before this regex and must let through what is to be tested here.
const std::regex keyWriter(R"re(\b\w*(?:Set|Add|Put|RaiseTable|ReadTable)\w*\s*\()re");
// The words of a line that start with a capital: the names of functions it may call.
template <class Fn>
void CapitalWords(const std::string& line, Fn&& fn) {
    // The words come in line order, repeats included, and types and constants come along with
    // functions. Callers put them in a set or look them up among the known functions, which drops
    // the rest.
    for (size_t i = 0; i < line.size();) {
        if (!IsWordChar(line[i])) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < line.size() && IsWordChar(line[j])) ++j;
        if (std::isupper(static_cast<unsigned char>(line[i]))) fn(line.substr(i, j - i));
        i = j;
    }
}

// The line with the insides of its texts taken out ("a{b" reads as ""), so that no brace or name in a
// text counts.
std::string WithoutTexts(const std::string& line) {
    std::string out;
    bool inText = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inText) {
            // A backslash takes the next character with it, so an escaped quote does not end the
            // text. The quotes themselves stay, and the state starts anew with each line.
            if (c == '\\') {
                ++i;
                continue;
            }
            if (c != '"') continue;
            inText = false;
        } else if (c == '"') {
            inText = true;
        }
        out += c;
    }
    return out;
}

// Cheap test first: a line that names no key role.
bool NamesKey(const std::string& line) {
    // A cheap test may let a line through for nothing, as the regex after it still decides. It
    // must not turn away a line the regex would match, so a new spelling in keyRole needs its
    // words here too.
    return line.find("PayloadKey::") != std::string::npos || line.find("K::") != std::string::npos;
}

// Cheap test first: a line without these words writes no key.
bool MayWrite(const std::string& line) {
    // A word added to keyWriter needs its counterpart here, since a line turned away never reaches
    // that regex and its keys would then count as read.
    for (const char* word : {"Set", "Add", "Put", "Table("})
        if (line.find(word) != std::string::npos) return true;
    return false;
}

// Payload keys by role: the roles some part writes into a table (a Set, Add or Put, a table read off the
// wire, a key list a loop writes from, a named key list such a line takes) and the roles read anywhere
// else. A role read that nothing writes is a key a reader waits for in vain.
void ScanKeyUses(const std::vector<SourceText>& sources, SourceFacts& facts) {
    // Works in two passes. The first goes through each source with a running bracket depth and
    // sorts each role into written, read, or held by a named list. The second decides what the
    // lists are, once the lines of all sources are known, because the code that takes a list may
    // stand in a file read before or after the one that defines it.
    static const std::regex setCall(R"re(\bSet\w*\()re");
    static const std::regex named(R"re(\b(\w+)\s*(?:\[\w*\])?\s*(?:=\s*)?\{)re");
    static const std::regex declaration(R"re(\b(namespace|class|struct|enum)\b)re");
    static const std::set<std::string> notNames{"if", "for", "while", "return", "switch", "const", "else", "do", "try",
                                                "namespace", "override", "noexcept", "mutable"};
    // One line as the first pass saw it, without comment and texts, with its verdict kept. Judging
    // a line anew in the second pass would lose the writes that were known just from the lines
    // around it.
    struct Seen {
        std::string text;
        bool writes;
    };
    std::vector<Seen> seen;
    std::map<std::string, std::set<std::string>> lists;  // a named key list and its roles
    // Gives the name a brace list is bound to, or an empty text when the brace opens something
    // else: "kKeys[] = {K::A, K::B};" gives kKeys. Statement words and lines that declare a class,
    // struct, enum or namespace are ruled out, since their braces look the same to the regex.
    const auto listName = [&](const std::string& line) -> std::string {
        // A function's or a statement's block opens after a ')': no list.
        const size_t brace = line.find('{');
        if (brace == std::string::npos) return "";
        const size_t before = line.find_last_not_of(" =", brace == 0 ? 0 : brace - 1);
        if (brace == 0 || before == std::string::npos || line[before] == ')') return "";
        std::smatch m;
        if (!std::regex_search(line, m, named) || notNames.count(m[1]) || std::regex_search(line, declaration)) return "";
        return m[1];
    };
    for (const auto& source : sources) {
        const std::vector<std::string> lines = Lines(source.text);
        int depth = 0;
        int writeDepth = -1;  // a writing statement that goes on past its line
        int listDepth = -1;
        std::string list;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (IsComment(lines[i])) continue;
            std::string line = lines[i].substr(0, lines[i].find("//"));
            if (line.find('"') != std::string::npos) line = WithoutTexts(line);
            const int opens = static_cast<int>(std::count(line.begin(), line.end(), '(') + std::count(line.begin(), line.end(), '{'));
            const int closes = static_cast<int>(std::count(line.begin(), line.end(), ')') + std::count(line.begin(), line.end(), '}'));
            bool writes = writeDepth >= 0 || (MayWrite(line) && std::regex_search(line, keyWriter));
            // A loop over a key list writes in its body, not on its own line. The head therefore
            // counts as a writer when one of the next four lines holds a Set call, and the list
            // named in the head is then marked as written in the second pass.
            if (!writes && Trim(line).rfind("for (", 0) == 0)
                for (size_t j = i + 1; j < lines.size() && j < i + 5 && !writes; ++j)
                    writes = lines[j].find("Set") != std::string::npos && std::regex_search(lines[j], setCall);
            // Remembers the depth before the statement opened. With "table->Set(" at depth 1, the
            // depth goes to 2 and the argument lines that follow count as writes; the line that
            // closes the bracket brings it back to 1 and ends the statement.
            if (writeDepth < 0 && writes && opens > closes) writeDepth = depth;
            // Holds for a list that stays open past its line. A list that opens and closes on one
            // line never gets here and is named by the second listName call below.
            if (list.empty() && !writes && opens > closes) {
                list = listName(line);
                if (!list.empty()) listDepth = depth;
            }
            if (NamesKey(line))
                for (std::sregex_iterator it(line.begin(), line.end(), keyRole), end; it != end; ++it) {
                    const std::string r = (*it)[1];
                    if (r == "All" || r == "Entry") continue;
                    if (writes) {
                        facts.keysWritten.insert(r);
                    } else if (!list.empty()) {
                        lists[list].insert(r);
                    } else if (const std::string one = listName(line); !one.empty()) {
                        lists[one].insert(r);
                    } else {
                        facts.keysRead[r].push_back(source.where + ":" + std::to_string(i + 1));
                    }
                }
            // The depth moves after the line's roles are sorted, so the closing line of a
            // statement or list still belongs to it.
            depth += opens - closes;
            if (writeDepth >= 0 && depth <= writeDepth) writeDepth = -1;
            if (!list.empty() && depth <= listDepth) list.clear();
            seen.push_back({line, writes});
        }
    }
    // A named list is written where a writing line takes it, and read where any other line does.
    for (const auto& [name, roles] : lists) {
        // Both can be true: a list one line writes from and another line looks keys up with puts
        // its roles on both sides. Lists are known by name alone, so two lists of the same name in
        // different sources are taken as one.
        bool written = false, read = false;
        for (const auto& line : seen) {
            // The name as a whole word, not where the list is defined ("Name[] = {", "Name{").
            const std::string& t = line.text;
            for (size_t at = t.find(name); at != std::string::npos; at = t.find(name, at + 1)) {
                const size_t end = at + name.size();
                if ((at > 0 && IsWordChar(t[at - 1])) || (end < t.size() && IsWordChar(t[end]))) continue;
                size_t k = t.find_first_not_of(" []=", end);
                // The name followed by nothing but "[]", "=" and a brace is the definition itself,
                // which must not count as somebody taking the list.
                if (k != std::string::npos && t[k] == '{') continue;
                (line.writes ? written : read) = true;
                break;
            }
        }
        for (const auto& r : roles) {
            if (written) facts.keysWritten.insert(r);
            // A list that no line takes counts as read, so its roles still ask for a writer
            // instead of dropping out of the check.
            if (read || !written) facts.keysRead[r].push_back("the key list " + name);
        }
    }
}

// The function definitions of one source at the top level, by name, each with its body's lines.
std::map<std::string, std::vector<std::string>> Definitions(const std::vector<std::string>& lines) {
    // Leans on the layout of the code: a definition starts in the first column and ends its line
    // with the opening brace, and the body runs to the next line that starts with a closing brace.
    // Indented functions, such as those inside a class, are not found.
    static const std::regex definition(R"re(^\S.*?\b(\w+)\([^()]*\)\s*(?:const\s*)?\{\s*$)re");
    std::map<std::string, std::vector<std::string>> out;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // The plain character tests stand before the regex because this runs over whole sources,
        // and most lines fail them at once.
        if (line.empty() || std::isspace(static_cast<unsigned char>(line[0])) || line.back() != '{' || line.find('(') == std::string::npos) continue;
        std::smatch m;
        if (!std::regex_search(line, m, definition)) continue;
        std::vector<std::string>& body = out[m[1]];
        // A name defined twice in one source, as with overloads, keeps the body of the last one.
        body.clear();
        for (size_t j = i + 1; j < lines.size() && lines[j].rfind("}", 0) != 0; ++j) body.push_back(lines[j]);
    }
    return out;
}

// Payload keys by kind: the roles the parsers write into the tables of each server event (the parse
// function named after the event, the events it raises, and the helpers of its file that it calls),
// followed through the intake's routes to the envelope kinds; and the roles each kind's handler reads
// in its own case of a switch or in the step a row of a kind table names ("{0x0701, &M::Step},"), or in a
// function of its file that the case or the step names. A role alias
// ("inline constexpr std::string_view HealthId = K::SecondId;") reads as its role.
void ScanKindKeys(const std::vector<SourceText>& sources, SourceFacts& facts) {
    // Three passes in a fixed order. Aliases and routes come first, from all sources; then the
    // protocol sources give the roles written per event, and the routes turn events into kinds;
    // last, the handlers' reads are gathered for the kinds found. Each pass looks things up in
    // what the one before it filled.
    static const std::regex aliasRole(R"re(\bkeys::(\w+))re");
    static const std::regex alias(R"re(constexpr\s+(?:std::string_view|auto)\s+(\w+)\s*=\s*(?:PayloadKey|K)::(\w+)\s*;)re");
    static const std::regex route(R"re(^NET_ROUTE\(\w+,\s*(\w+),\s*(0x[0-9A-Fa-f]+),\s*(\w+)\))re");
    static const std::regex raised(R"re(\bRaise(Message\w+)\(|\bMessageCallbackTable::(Message\w+)\b)re");
    static const std::regex named(R"re(\b(?:Parse)?(Message[0-9A-F]{4})\()re");
    static const std::regex caseLine(R"re(^(\s*)case\s+(0x[0-9A-Fa-f]+)\s*:)re");
    static const std::regex bareCase(R"re(^\s*case\s+0x[0-9A-Fa-f]+\s*:\s*$)re");
    static const std::regex nextCase(R"re(^\s*(case|default)\b)re");
    static const std::regex stepRow(R"re(^\s*\{(0x[0-9A-Fa-f]+),[^}]*&(?:\w+::)*(\w+)\s*\},)re");

    std::map<std::string, std::string> aliases;
    std::map<std::string, std::pair<std::string, int32_t>> routes;  // event -> queue, kind
    for (const auto& source : sources)
        for (const std::string& line : Lines(source.text)) {
            std::smatch m;
            if (line.find("constexpr") != std::string::npos && std::regex_search(line, m, alias)) aliases[m[1]] = m[2];
            // A route ties an event's name to a queue and a number. Anything but "Scene" as its
            // last argument means the interface queue, here and again in Scan; the two must agree,
            // as the queue becomes part of the kind's name.
            if (line.rfind("NET_ROUTE(", 0) == 0 && std::regex_search(line, m, route))
                routes[m[1]] = {m[3] == "Scene" ? "scene" : "interface", static_cast<int32_t>(std::stoul(m[2], nullptr, 16))};
        }
    // Adds the roles a line names, either directly ("K::SecondId") or through an alias
    // ("keys::HealthId", which the first pass resolved to SecondId). An alias nobody defined is
    // ignored.
    const auto rolesOf = [&](const std::string& line, std::set<std::string>& out) {
        if (!NamesKey(line) && line.find("keys::") == std::string::npos) return;
        for (std::sregex_iterator it(line.begin(), line.end(), keyRole), end; it != end; ++it) out.insert((*it)[1]);
        for (std::sregex_iterator it(line.begin(), line.end(), aliasRole), end; it != end; ++it)
            if (auto a = aliases.find((*it)[1]); a != aliases.end()) out.insert(a->second);
    };

    std::map<std::string, std::set<std::string>> byEvent;
    for (const auto& source : sources) {
        if (source.where.rfind("protocol/", 0) != 0) continue;
        const std::vector<std::string> lines = Lines(source.text);
        const auto functions = Definitions(lines);
        for (const auto& [name, body] : functions) {
            std::set<std::string> events;
            // The bracket is put back because the regex asks for one after the name.
            // "ParseMessage0701" and "Message0701" both give the event Message0701.
            const std::string head = name + "(";
            if (std::smatch m; std::regex_search(head, m, named)) events.insert(m[1]);
            std::set<std::string> roles, helpers;
            for (const std::string& line : body) {
                if (line.find("Message") != std::string::npos)
                    for (std::sregex_iterator it(line.begin(), line.end(), raised), end; it != end; ++it)
                        events.insert((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
                rolesOf(line, roles);
                CapitalWords(line, [&](const std::string& word) { helpers.insert(word); });
            }
            // A function tied to no event is a helper at most. Its roles count through the
            // functions that call it, one level deep: a helper's own helpers are not followed.
            if (events.empty()) continue;
            for (const auto& helper : helpers)
                if (auto h = functions.find(helper); h != functions.end() && helper != name)
                    for (const std::string& line : h->second) rolesOf(line, roles);
            // When a function names several events, its roles go to each of them, since the text
            // does not show which role goes with which event.
            for (const auto& e : events) byEvent[e].insert(roles.begin(), roles.end());
        }
    }
    // An event without a route has no kind to file its roles under and drops out here, and a route
    // whose event no protocol function writes adds nothing.
    for (const auto& [event, at] : routes)
        if (auto w = byEvent.find(event); w != byEvent.end())
            facts.keysWrittenByKind[KindName(at.first, at.second)].insert(w->second.begin(), w->second.end());

    for (const auto& source : sources) {
        if (source.where.rfind("protocol/", 0) == 0 ||
            (source.text.find("case 0x") == std::string::npos && source.text.find("{0x") == std::string::npos))
            continue;
        const std::string queue = HandlerQueue(source.where);
        const std::vector<std::string> lines = Lines(source.text);
        // Found on first need and once per source, because many sources hold a case or a row but
        // no kind that is checked.
        std::optional<std::map<std::string, std::vector<std::string>>> functions;
        for (size_t i = 0; i < lines.size(); ++i) {
            std::smatch m;
            const bool isCase = lines[i].find("case") != std::string::npos && std::regex_search(lines[i], m, caseLine);
            const bool isRow = !isCase && lines[i].find("{0x") != std::string::npos && lines[i].find('&') != std::string::npos &&
                               std::regex_search(lines[i], m, stepRow);
            if (!isCase && !isRow) continue;
            const std::string kind = KindName(queue, static_cast<int32_t>(std::stoul(isCase ? m[2] : m[1], nullptr, 16)));
            // Kinds without a known writer in the protocol sources are left out. Local events,
            // whose tables are filled elsewhere, would otherwise show their keys as gaps.
            if (!facts.keysWrittenByKind.count(kind)) continue;
            if (!functions) functions = Definitions(lines);
            // The block starts with the line itself, so a case written on one line is read too.
            std::vector<std::string> block{lines[i]};
            if (isRow) {
                // The row's step reads as the case's block would.
                if (auto step = functions->find(m[2]); step != functions->end()) block.insert(block.end(), step->second.begin(), step->second.end());
            } else {
                const size_t indent = m[1].length();
                // Cases that fall through share the block of the last one.
                size_t j = i + 1;
                while (j < lines.size() && std::regex_match(lines[j], bareCase)) ++j;
                for (; j < lines.size(); ++j) {
                    const std::string& t = lines[j];
                    const size_t at = t.find_first_not_of(" \t");
                    // Indentation marks the end of the block: a label as deep as this case or
                    // shallower ends it, while the labels of a nested switch stand deeper and stay
                    // inside. The line below ends it at the brace that closes the switch.
                    if (at != std::string::npos && at <= indent && std::regex_search(t, nextCase)) break;
                    if (Trim(t) == "}" && at < indent) break;
                    block.push_back(t);
                }
            }
            std::set<std::string> reads;
            const std::string where = source.where + ":" + std::to_string(i + 1);
            for (const std::string& line : block) {
                // A line that writes into a table names keys for another message, so its roles are
                // no reads of this one. The same test holds inside the functions the block names,
                // which are followed one level deep.
                if (!MayWrite(line) || !std::regex_search(line, keyWriter)) rolesOf(line, reads);
                CapitalWords(line, [&](const std::string& word) {
                    if (auto f = functions->find(word); f != functions->end())
                        for (const std::string& b : f->second)
                            if (!MayWrite(b) || !std::regex_search(b, keyWriter)) rolesOf(b, reads);
                });
            }
            for (const auto& r : reads) facts.keysReadByKind[kind][r].push_back(where);
        }
    }
}

}  // namespace

// Pads to four hex digits, so 5 gives "0x0005", the form an allow list has to use. A wider number
// keeps its digits: at most "0x", eight digits and the end mark, which fits the buffer.
std::string KindName(int32_t kind) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%04X", static_cast<unsigned>(kind));
    return buffer;
}

AllowList ParseAllowList(const std::string& text) {
    AllowList list;
    // Counts the raw lines, blank and comment lines too, so the number in an error or a stale
    // entry is the one an editor shows.
    int number = 0;
    // Why the gap stays: one still to be joined, or one the design leaves open.
    static const std::regex reason(R"re(^(open|by design): \S.*$)re");
    static const std::set<std::string> kinds{"hook", "behaviour", "message", "receiver", "event", "key"};
    for (const std::string& raw : Lines(text)) {
        ++number;
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        // Cuts at each bar. A good line gives exactly two fields, so a second bar, even inside the
        // reason, makes the line an error.
        for (size_t from = 0;;) {
            const auto bar = line.find('|', from);
            fields.push_back(Trim(line.substr(from, bar == std::string::npos ? std::string::npos : bar - from)));
            if (bar == std::string::npos) break;
            from = bar + 1;
        }
        const std::string& head = fields[0];
        const auto space = head.find(' ');
        // The kind ends at the first blank and the rest is the name: "event scene:0x0005 | open:
        // ..." gives "event" and "scene:0x0005". A head without a blank leaves the name empty,
        // which the next test turns down.
        Allowance entry{Trim(head.substr(0, space)), space == std::string::npos ? "" : Trim(head.substr(space + 1)),
                        fields.size() == 2 ? fields[1] : "", number};
        const std::string shape = "line " + std::to_string(number) + ": \"" + line + "\" ";
        if (!kinds.count(entry.kind) || entry.name.empty() || fields.size() != 2 || entry.why.empty()) {
            // A bad line becomes an error and no entry, so it excuses nothing, and parsing goes on
            // so that one run reports all bad lines.
            list.errors.push_back(shape + "is not \"<hook|behaviour|message|receiver|event|key> <name> | <why>\"");
            continue;
        }
        if (!std::regex_match(entry.why, reason)) {
            list.errors.push_back(shape + "says neither \"open:\" nor \"by design:\" and why");
            continue;
        }
        list.entries.push_back(std::move(entry));
    }
    return list;
}

AllowList ReadAllowList(const fs::path& file) {
    // A missing file is reported as an error, which tells a lost or misnamed list from one that is
    // empty on purpose.
    if (!fs::exists(file)) {
        AllowList list;
        list.errors.push_back(file.string() + " is missing");
        return list;
    }
    return ParseAllowList(ReadText(file));
}

// The first match wins. The pointer leads into this list's own entries, so it holds until they
// change or the list goes; null means that nothing is allowed.
const Allowance* AllowList::Find(const std::string& kind, const std::string& name) const {
    for (const auto& e : entries)
        if (e.kind == kind && e.name == name) return &e;
    return nullptr;
}

bool AllowList::Allows(const std::string& kind, const std::string& name) const { return Find(kind, name) != nullptr; }

std::vector<SourceText> ClientSources(const fs::path& root) {
    // These names are skipped at the top level alone, so a folder "tools" deeper down is still
    // read. Tests must stay out, because a name they send or post would join a gap the client
    // itself leaves open.
    static const std::set<std::string> skipped{"tests", "bench", "fuzz", "tools", "build", "assets", "docs", "scripts",
                                               "cmake"};
    std::vector<SourceText> out;
    for (const auto& top : fs::directory_iterator(root)) {
        if (!top.is_directory()) continue;
        const std::string name = top.path().filename().string();
        if (name.empty() || name[0] == '.' || skipped.count(name)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(top.path())) {
            if (!entry.is_regular_file()) continue;
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h" && ext != ".def") continue;
            // Paths are kept relative to the root because later steps go by their start:
            // "protocol/", "scene/" and "windows/".
            out.push_back({fs::relative(entry.path(), root).string(), ReadText(entry.path())});
        }
    }
    // The file system gives entries in no fixed order. Sorting keeps the places in the reports the
    // same from run to run.
    std::sort(out.begin(), out.end(), [](const SourceText& a, const SourceText& b) { return a.where < b.where; });
    return out;
}

// Goes over the sources more than once, as later steps need what earlier ones found everywhere:
// first the constants, then the helpers that post, then the main pass line by line, with each
// source's tables matched to their loops after its lines. Sender tables are settled after the last
// source, and the two key scans come at the end.
SourceFacts Scan(const std::vector<SourceText>& sources) {
    // Constants first: names of texts and of numbers, each with every value any source gives it.
    std::map<std::string, std::set<std::string>> texts;
    std::map<std::string, std::set<int32_t>> numbers;
    static const std::regex textConstant(R"re(\b([A-Za-z_]\w*)\s*(?:=|\{)\s*"([^"\\]*)")re");
    static const std::regex messageName(R"re([A-Za-z_]\w*)re");
    static const std::regex numberConstant(R"re(\b([A-Za-z_]\w*)\s*(?:=|\{)\s*(0x[0-9A-Fa-f]+)\b)re");
    for (const auto& source : sources) {
        for (const std::string& line : Lines(source.text)) {
            if (IsComment(line) || (line.find('=') == std::string::npos && line.find('{') == std::string::npos)) continue;
            // Named texts: constants only (a variable's first value says nothing of what it holds later).
            const bool constant = line.find("constexpr") != std::string::npos || line.find("const ") != std::string::npos;
            const bool textual = constant && (line.find("string_view") != std::string::npos || line.find("char*") != std::string::npos ||
                                              line.find("char *") != std::string::npos || line.find("std::string") != std::string::npos);
            // Just texts that could be a message name are kept; one with a blank or a dot in it
            // can't be sent by name.
            if (textual && line.find('"') != std::string::npos)
                for (std::sregex_iterator it(line.begin(), line.end(), textConstant), end; it != end; ++it)
                    if (std::regex_match((*it)[2].str(), messageName)) texts[(*it)[1]].insert((*it)[2]);
            if (line.find("0x") == std::string::npos) continue;
            for (std::sregex_iterator it(line.begin(), line.end(), numberConstant), end; it != end; ++it) {
                // A designated field (".kind = 0x0400" of a queue route) names no constant.
                if (it->position(1) > 0 && line[static_cast<size_t>(it->position(1) - 1)] == '.') continue;
                numbers[(*it)[1]].insert(static_cast<int32_t>(std::stoul((*it)[2], nullptr, 16)));
            }
        }
    }
    // Turns a regex match into the names it may stand for. A literal stands for itself, a constant
    // for each value that some source gives it, and an unknown word for none. A constant defined
    // differently in two files therefore joins both names.
    const auto textsOf = [&](const std::string& literal, const std::string& ident) {
        if (!literal.empty() || ident.empty()) return std::set<std::string>{literal};
        auto it = texts.find(LastPart(ident));
        return it == texts.end() ? std::set<std::string>{} : it->second;
    };
    // Works like textsOf for kinds: "0x0005" is read as it stands, and a name is looked up by its
    // last part. An unknown name gives an empty set, so the loops over it do nothing.
    const auto numbersOf = [&](const std::string& spelled) {
        if (spelled.rfind("0x", 0) == 0) return std::set<int32_t>{static_cast<int32_t>(std::stoul(spelled, nullptr, 16))};
        auto it = numbers.find(LastPart(spelled));
        return it == numbers.end() ? std::set<int32_t>{} : it->second;
    };

    // Posting words, and the helpers that post a kind handed to them ("OpenEntry(id, 0x1010)" posts 0x1010):
    // a function with a kind parameter whose body hands that parameter to a post, found again until no
    // helper of a helper is left.
    std::set<std::string> posters;
    // Reads the posters set as it is at the time of the call, so its answer for the same line can
    // change from no to yes while the rounds below add helpers. The main pass runs after them and
    // uses the finished set.
    const auto postsOn = [&](const std::string& line) {
        for (const char* word : {"MessageEnvelope", "Post", "SendToUi", "OnMessage(", "Enqueue", "LocalEventEntry", "Kind ="})
            if (line.find(word) != std::string::npos) return true;
        for (const auto& helper : posters)
            if (line.find(helper + "(") != std::string::npos) return true;
        return false;
    };
    {
        // Candidates first: definitions with a kind parameter, each with the lines of its body.
        static const std::regex withKind(R"re(\b(\w+)\s*\(([^()]*\bint32_t\s+(\w*[kK]ind\w*)\b[^()]*)\)\s*(?:const\s*)?\{)re");
        // A function that may pass a kind on. The regex for its parameter is built once here, as
        // the rounds below try it on the same body lines again and again.
        struct Candidate {
            std::string name;
            std::regex parameter;
            std::vector<std::string> body;
        };
        std::vector<Candidate> candidates;
        for (const auto& source : sources) {
            if (source.text.find("int32_t") == std::string::npos) continue;
            const std::vector<std::string> lines = Lines(source.text);
            for (size_t i = 0; i < lines.size(); ++i) {
                const std::string& line = lines[i];
                if (line.find("ind") == std::string::npos || line.find('{') == std::string::npos || line.find("int32_t") == std::string::npos) continue;
                std::smatch m;
                if (!std::regex_search(line, m, withKind)) continue;
                const std::string name = m[1];
                if (name == "if" || name == "for" || name == "while" || name == "switch") continue;
                // The body starts with what follows the opening brace on the same line, so a
                // helper written on one line is seen. Up to 39 more lines follow, ending earlier
                // at a closing brace in the first column.
                Candidate c{name, std::regex("\\b" + m[3].str() + "\\b"), {line.substr(static_cast<size_t>(m.position(0) + m.length(0)))}};
                for (size_t j = i + 1; j < lines.size() && j < i + 40 && lines[j].rfind("}", 0) != 0; ++j) c.body.push_back(lines[j]);
                candidates.push_back(std::move(c));
            }
        }
        // With Open passing its kind to Post, and OpenShop passing its kind to Open, Open is found
        // first and OpenShop once Open is known, at the latest a round later. A round that adds
        // nothing ends the search, and four is the limit.
        for (size_t round = 0; round < 4; ++round) {
            const size_t before = posters.size();
            for (const auto& c : candidates) {
                if (posters.count(c.name)) continue;
                for (const std::string& line : c.body)
                    if (postsOn(line) && std::regex_search(line, c.parameter)) {
                        posters.insert(c.name);
                        break;
                    }
            }
            if (posters.size() == before) break;
        }
    }
    std::set<std::string> calledOnPosts;  // functions whose result a post takes ("Post(ButtonEvent(key))")
    std::vector<std::pair<std::string, std::vector<int32_t>>> senderTables;  // lookup, the kinds of its rows

    SourceFacts facts;
    static const std::regex sender(
        R"re(\b(?:SendMessage|SendMessageUpwards|BroadcastMessage|Invoke|InvokeRepeating|StartCoroutine|CancelInvoke)\s*\(\s*(?:std::string(?:_view)?\s*[\(\{]\s*)?(?:"([A-Za-z_]\w*)"|([A-Za-z_][\w:]*)\s*([\),\}])))re");
    static const std::regex receiver(
        R"re(\btable\.Add\s*\(\s*(?:std::string(?:_view)?\s*[\(\{]\s*)?(?:"([^"]+)"|([A-Za-z_][\w:]*)))re");
    // The member a table line adds: "&Class::Name" right after the name, the last qualifier its class.
    // A member defined at the start of a line: "void Class::Name(", "Type Class::Name(".
    static const std::regex definition(R"re(^[A-Za-z][\w:<>,\s\*&]*?\b(\w+)::~?\w+\s*\()re");
    // A word found as a component: "w = x->GetComponent<T>()".
    static const std::regex foundType(R"re(\b([A-Za-z_]\w*)\s*=\s*[^;=]*GetComponent(?:InChildren|InParent)?<\s*(?:\w+::)*([A-Z]\w*)\s*>)re");
    static const std::regex memberOwner(R"re(^\s*[)}]?\s*,\s*&(?:\w+::)*(\w+)::\w+)re");
    static const std::regex placed(
        R"re(\\?"behaviour\\?"\s*:\s*\\?"(\w+)|\b(?:AddComponent|Make\w*|Create\w*|Attach\w*)<([\w:]+)>|FindBehaviour\(\s*"(\w+)")re");
    static const std::regex caseLabel(R"re(\bcase\s+(0x[0-9A-Fa-f]+|[A-Za-z_][\w:]*Kind\w*)\s*:)re");
    static const std::regex literalKey(
        R"re((?:->|\.)(?:Set|Get|GetInt32|GetUInt32|GetText|Contains|Remove)\(\s*(?:std::string(?:_view)?\s*[\(\{]\s*)?"([^"]+)")re");
    static const std::regex route(R"re(^NET_ROUTE\(\w+,\s*\w+,\s*(0x[0-9A-Fa-f]+),\s*(\w+))re");
    static const std::regex calledName(R"re(\b([A-Za-z_]\w*)\s*\()re");
    static const std::regex anyKind(R"re(\b(0x[0-9A-Fa-f]{4})\b)re");
    static const std::regex switchOn(R"re(\bswitch\s*\((.*)\))re");
    static const std::regex arrayStart(R"re(\b(\w+)\[\] = \{)re");
    static const std::regex tableRow(R"re(\{\s*(0x[0-9A-Fa-f]{4})\s*,)re");
    // A window family's queue route (ui/QueueRoutes.h): the interface handles its kind and sends its method.
    static const std::regex routeKind(R"re(\.kind = (0x[0-9A-Fa-f]+), \.step = )re");
    static const std::regex routeMethod(R"re(\.method = "([A-Za-z_]\w*)")re");
    // An envelope given a new kind and posted again: "envelope->Kind = RecheckEvent;".
    static const std::regex kindAssigned(R"re((?:->|\.)Kind\s*=\s*(0x[0-9A-Fa-f]+|[A-Za-z_][\w:]*)\s*;)re");

    for (const auto& source : sources) {
        const std::string unit = UnitOf(source.where);
        auto& words = facts.unitWords[unit];
        // Leaves off the first letter to match "Envelope" and "envelope" alike. In a source that
        // mentions neither, a switch over some other kind is not taken for a handler.
        const bool handlesEnvelopes = source.text.find("nvelope") != std::string::npos;
        int number = 0;
        bool postGoesOn = false;
        bool switchesOnKind = false;
        std::string array;  // the table whose rows the lines give
        std::map<std::string, std::vector<std::pair<int32_t, std::string>>> rows;
        std::map<std::string, std::vector<int32_t>> anyRows;
        // Arrays of plain kinds ("kKinds[] = {0x3514, -1, ...};"), whose elements a lookup may return by index.
        std::string flat;
        std::map<std::string, std::vector<int32_t>> flatKinds;
        for (const std::string& line : Lines(source.text)) {
            ++number;
            if (IsComment(line)) continue;
            const std::string where = source.where + ":" + std::to_string(number);
            // Each regex below is guarded by a plain search for words its matches contain, since
            // running them all on each line would be slow. A regex given a new spelling needs its
            // guard widened as well, or the new form goes unseen.
            const auto has = [&](const char* word) { return line.find(word) != std::string::npos; };
            if (has("Send") || has("Broadcast") || has("Invoke") || has("Coroutine"))
            for (std::sregex_iterator it(line.begin(), line.end(), sender), end; it != end; ++it) {
                const std::string literal = (*it)[1];
                const std::string ident = (*it)[2];
                for (const auto& name : textsOf(literal, ident))
                    if (!name.empty()) facts.sentMessages[name].push_back(where);
            }
            // A route row is both sides at once: its kind counts as handled by the interface, and
            // its method, taken below, counts as a message sent by name that some table must
            // receive.
            if (has(".kind = ") && has(".step = ")) {
                std::smatch r;
                if (std::regex_search(line, r, routeKind)) facts.handled["interface"][static_cast<int32_t>(std::stoul(r[1], nullptr, 16))].push_back(where);
            }
            if (has(".method = \""))
                for (std::sregex_iterator it(line.begin(), line.end(), routeMethod), end; it != end; ++it)
                    facts.sentMessages[(*it)[1]].push_back(where);
            // Lines that fill a message table are kept from NoteUses. The quoted name and the
            // member pointer in the entry would otherwise count as uses of that same entry, and
            // CheckReceivers could not find an unused one.
            if (has("table.Add")) {
                for (std::sregex_iterator it(line.begin(), line.end(), receiver), end; it != end; ++it) {
                    std::smatch member;
                    const std::string rest = it->suffix();
                    // For table.Add("Open", &Panel::OnOpen) the rest of the line gives the owner
                    // "Panel.", and the receiver is filed as "Panel.Open": the class from the
                    // pointer, the name from the text. Without a member pointer the bare name is
                    // the key.
                    const std::string owner = std::regex_search(rest, member, memberOwner) ? member[1].str() + "." : "";
                    for (const auto& name : textsOf((*it)[1], (*it)[2])) {
                        facts.receivedMessages.insert(name);
                        facts.receivers[owner + name].push_back(where);
                    }
                }
            } else {
                NoteUses(line, unit, facts);
            }
            // Kept per unit, so a class named just in the header also counts for its source.
            // CheckReceivers uses these words to tell whether a bare call can reach a class.
            CapitalWords(line, [&](const std::string& word) { words.insert(word); });
            if (has("<") || has("*") || has("&") || has("auto")) NoteDeclaredTypes(line, unit, facts);
            if (has("GetComponent"))
                for (std::sregex_iterator it(line.begin(), line.end(), foundType), end; it != end; ++it) {
                    facts.declaredTypes[(*it)[1]].insert((*it)[2]);
                    facts.unitDeclaredTypes[unit][(*it)[1]].insert((*it)[2]);
                }
            if (has("#include \"")) {
                const auto open = line.find('"');
                const auto close = line.find('"', open + 1);
                // Stored without the extension, which lets an include be looked up in the other
                // tables that are keyed by unit.
                if (close != std::string::npos) facts.unitIncludes[unit].insert(UnitOf(line.substr(open + 1, close - open - 1)));
            }
            if (!line.empty() && std::isalpha(static_cast<unsigned char>(line[0])) && has("::")) {
                std::smatch d;
                if (std::regex_search(line, d, definition)) facts.unitDefines[unit].insert(d[1]);
            }
            if (has("behaviour") || has("<") || has("FindBehaviour"))
            for (std::sregex_iterator it(line.begin(), line.end(), placed), end; it != end; ++it)
                for (int group = 1; group <= 3; ++group)
                    if ((*it)[group].matched) facts.placedBehaviours.insert(LastPart((*it)[group]));
            if (has("(\"") && (has("Set(") || has("Get") || has("Contains(") || has("Remove(")))
                for (std::sregex_iterator it(line.begin(), line.end(), literalKey), end; it != end; ++it)
                    facts.literalKeys[source.where + ":" + (*it)[1].str()].push_back(where);
            std::smatch m;
            if (has("NET_ROUTE") && std::regex_search(line, m, route)) {
                // A route counts as a post, since it is what brings a server event into the queue.
                // The line is finished with that, and its number is not looked at again.
                facts.posted[m[2] == "Scene" ? "scene" : "interface"].insert(static_cast<int32_t>(std::stoul(m[1], nullptr, 16)));
                continue;
            }
            // A post: a new envelope, or one handed to a queue, a poster or an entry by name. Its kinds
            // go to the scene's queue or the interface's, by what the line names; both when it names neither.
            const bool posts = postsOn(line);
            // Notes the functions called on a posting line. The sender tables need this at the
            // end: their kinds count as posted just when such a line calls the lookup that returns
            // them.
            if (posts)
                for (std::sregex_iterator it(line.begin(), line.end(), calledName), end; it != end; ++it) calledOnPosts.insert((*it)[1]);
            std::vector<std::string> queues;
            if (posts || postGoesOn) {
                // A line that names both sides posts to both queues, and so does one that names
                // neither. The doubt goes in favour of "posted", which can hide a gap but does not
                // report one that isn't there.
                const bool scene = has("cene") || has("WorldRoot");
                const bool ui = has("Ui") || has("PostLocal") || has("anager");
                if (scene || !ui) queues.push_back("scene");
                if (ui || !scene) queues.push_back("interface");
            }
            if (has("Kind") && std::regex_search(line, m, kindAssigned))
                for (int32_t kind : numbersOf(m[1]))
                    for (const auto& q : queues) facts.posted[q].insert(kind);
            const std::string handler = HandlerQueue(source.where);
            // Holds until the next switch in the source, so the case labels that follow are read
            // as kinds or passed over according to what was switched on.
            if (has("switch") && std::regex_search(line, m, switchOn)) switchesOnKind = ToLower(m[1]).find("kind") != std::string::npos;
            if (has("[] = {") && std::regex_search(line, m, arrayStart)) {
                array = m[1];
                // An array whose first line already gives a bare number is a plain list of kinds.
                // One that opens with a row, or has nothing after its brace, is left to the row
                // handling below.
                if (Trim(m.suffix()).rfind("0x", 0) == 0) flat = array;
            }
            if (!flat.empty()) {
                for (std::sregex_iterator it(line.begin(), line.end(), anyKind), end; it != end; ++it)
                    flatKinds[flat].push_back(static_cast<int32_t>(std::stoul((*it)[1], nullptr, 16)));
                if (has("};")) flat.clear();
            }
            const bool isCase = has("case") && std::regex_search(line, m, caseLabel);
            if (isCase && handlesEnvelopes && switchesOnKind)
                for (std::sregex_iterator it(line.begin(), line.end(), caseLabel), end; it != end; ++it)
                    for (int32_t kind : numbersOf((*it)[1])) facts.handled[handler][kind].push_back(where);
            // A label's number is handled, not posted. If the line went on, the token scan below
            // could take it for a posted kind and the event would join itself.
            if (isCase) continue;
            if (!array.empty() && has("0x") && Trim(line).rfind("{", 0) == 0)
                for (std::sregex_iterator it(line.begin(), line.end(), anyKind), end; it != end; ++it)
                    anyRows[array].push_back(static_cast<int32_t>(std::stoul((*it)[1], nullptr, 16)));
            // The rows of a table, kind first: a handler table when its rows are looked up by kind (below).
            if (handlesEnvelopes && !posts && !array.empty() && Trim(line).rfind("{0x", 0) == 0) {
                for (std::sregex_iterator it(line.begin(), line.end(), tableRow), end; it != end; ++it)
                    rows[array].push_back({static_cast<int32_t>(std::stoul((*it)[1], nullptr, 16)), where});
                continue;
            }
            if (Trim(line).rfind("};", 0) == 0) array.clear();
            // A post that goes on to the next line hands its kinds on there.
            const auto last = line.find_last_not_of(" \t\r");
            const bool goesOn = last != std::string::npos && (line[last] == '(' || line[last] == ',');
            if (queues.empty()) {
                postGoesOn = false;
                continue;
            }
            // A post broken after a bracket or comma marks the next line as its continuation, and
            // that line can hand the mark on in turn. A line that ends otherwise clears it.
            postGoesOn = goesOn && (posts || postGoesOn);
            // The kinds of a post: numbers and named constants handed as arguments.
            char opener = postGoesOn || !posts ? '(' : 0;
            for (size_t i = 0; i < line.size();) {
                const char c = line[i];
                if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
                    size_t j = i;
                    while (j < line.size() && (std::isalnum(static_cast<unsigned char>(line[j])) || line[j] == '_' ||
                                               (line[j] == ':' && j + 1 < line.size() && line[j + 1] == ':') ||
                                               (line[j] == ':' && j > 0 && line[j - 1] == ':')))
                        ++j;
                    // opener is the last character before the word that is not a blank, so a word
                    // counts just when it starts an argument. In "Post(0x1010, id)" the number
                    // follows a bracket and is taken; in "kind == 0x1010" it follows '=' and is
                    // not.
                    if (opener == '(' || opener == ',' || opener == '{') {
                        const std::string token = line.substr(i, j - i);
                        // Asks for at least three hex digits, so a small number such as 0x10, more
                        // likely a flag or a size than a kind, is not noted as posted.
                        const bool hex = token.rfind("0x", 0) == 0 && token.size() >= 5;
                        if (hex || (!std::isdigit(static_cast<unsigned char>(token[0])) && numbers.count(LastPart(token))))
                            for (int32_t kind : numbersOf(token))
                                for (const auto& q : queues) facts.posted[q].insert(kind);
                    }
                    // Any letter will do here: it says that a word came last, so the second word
                    // of "const Row" does not pass for an argument.
                    opener = 'a';
                    i = j;
                } else {
                    if (c != ' ' && c != '\t') opener = c;
                    ++i;
                }
            }
        }
        // A table is a handler table when a loop over it compares its rows' kind ("for (const R& r : kRequests)
        // if (r.kind == kind)"), a sender table when such a loop returns its rows' kind, or a lookup returns an
        // element of a plain kind array ("return kKinds[mode];"), and a post takes what that lookup returns
        // (decided once every source is read).
        static const std::regex function(R"re(\b(\w+)\s*\([^()]*\)\s*(?:const\s*)?\{\s*$)re");
        // Runs after the source's lines are read, since a loop may stand above the table it goes
        // over. A source without such tables skips the second reading.
        if (!rows.empty() || !anyRows.empty() || !flatKinds.empty()) {
            const std::vector<std::string> lines = Lines(source.text);
            for (size_t i = 0; i < lines.size(); ++i) {
                const std::string& line = lines[i];
                // A lookup that returns an element of a plain kind array by index: the function whose body holds it.
                if (!flatKinds.empty() && line.find("return ") != std::string::npos && line.find('[') != std::string::npos)
                    for (const auto& [name, kinds] : flatKinds)
                        if (line.find("return " + name + "[") != std::string::npos)
                            for (size_t h = i; h-- > 0 && h + 40 > i;) {
                                std::smatch m;
                                if (!std::regex_search(lines[h], m, function)) continue;
                                if (m[1] != "if" && m[1] != "for" && m[1] != "while" && m[1] != "switch") senderTables.push_back({m[1], kinds});
                                break;
                            }
                const auto loop = line.find("for (const ");
                const auto colon = line.find(" : ");
                if (loop == std::string::npos || colon == std::string::npos) continue;
                const auto close = line.find(')', colon);
                // For "for (const Row& r : kRequests)" this gives the table kRequests, and the
                // lines below give the variable r and the field "r.kind". A loop by value has no
                // '&' and is passed over.
                const std::string table = Trim(line.substr(colon + 3, close == std::string::npos ? std::string::npos : close - colon - 3));
                const auto amp = line.rfind('&', colon);
                if (amp == std::string::npos || amp < loop) continue;
                const std::string var = Trim(line.substr(amp + 1, colon - amp - 1));
                // The comparison may stand on the loop's own line or on the one under it, so the
                // two are searched as one text.
                const std::string next = line + "\n" + (i + 1 < lines.size() ? lines[i + 1] : std::string());
                const std::string field = var + ".kind";
                const auto at = next.find(field);
                if (at == std::string::npos) continue;
                if (auto r = rows.find(table); r != rows.end())
                    for (const auto& [kind, where] : r->second) facts.handled[HandlerQueue(source.where)][kind].push_back(where);
                if (auto r = anyRows.find(table); r != anyRows.end() && next.find("return " + field) != std::string::npos && i > 0) {
                    // The lookup's name: the function whose body the loop opens.
                    std::smatch m;
                    if (std::regex_search(lines[i - 1], m, function)) senderTables.push_back({m[1], r->second});
                }
            }
        }
    }
    // Waits until all sources are read, as the post that calls a lookup may stand in a later file
    // than its table. These kinds go to the interface queue alone.
    for (const auto& [lookup, kinds] : senderTables)
        if (calledOnPosts.count(lookup))
            for (int32_t kind : kinds) facts.posted["interface"].insert(kind);
    ScanKeyUses(sources, facts);
    ScanKindKeys(sources, facts);
    return facts;
}

LayoutFacts ScanLayout(const std::string& where, const std::string& json) {
    LayoutFacts facts;
    // Parsing without exceptions: a text that is no JSON gives a discarded value, and the layout
    // then yields empty facts instead of stopping the scan.
    const auto root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded()) return facts;
    static const std::set<std::string> widgetsWithFunctions{"button message", "input", "checkbox", "slider"};
    // Walks a node and its children with the path so far, so a place reads "Panel.json
    // /Root/Buttons/Close". It is a std::function because the lambda has to call itself, which an
    // auto variable can't do in its own initializer.
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& node,
                                                                                const std::string& path) {
        if (!node.is_object()) return;
        const std::string here = path + "/" + node.value("name", std::string("Node"));
        if (auto components = node.find("components"); components != node.end() && components->is_array()) {
            for (const auto& c : *components) {
                if (!c.is_object()) continue;
                // A function name on one of these widgets is a message the widget sends, so it
                // joins the messages sent from code. Other component kinds may carry a "function"
                // field without sending it.
                if (c.contains("kind") && widgetsWithFunctions.count(c.value("kind", std::string())) &&
                    c.contains("function") && c["function"].is_string() && !c["function"].get<std::string>().empty())
                    facts.sentMessages[c["function"].get<std::string>()].push_back(where + " " + here);
                if (c.contains("behaviour") && c["behaviour"].is_string()) {
                    facts.placedBehaviours.insert(c["behaviour"].get<std::string>());
                    if (auto fields = c.find("fields"); fields != c.end() && fields->is_object())
                        for (auto f = fields->begin(); f != fields->end(); ++f) {
                            const std::string& key = f.key();
                            // Method names are told by their field's key: "function", "method",
                            // "methodName", or a longer key ending in "Method", such as
                            // "closeMethod". Their text values count as messages sent by name.
                            const bool method = key == "function" || key == "method" || key == "methodName" ||
                                                (key.size() > 6 && key.compare(key.size() - 6, 6, "Method") == 0);
                            if (method && f->is_string() && !f->get<std::string>().empty())
                                facts.sentMessages[f->get<std::string>()].push_back(where + " " + here);
                        }
                }
            }
        }
        if (auto children = node.find("children"); children != node.end() && children->is_array())
            for (const auto& child : *children) walk(child, here);
    };
    walk(root, "");
    return facts;
}

LayoutFacts ScanLayouts(const fs::path& folder) {
    LayoutFacts all;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        // A layout reads as packed: the layouts it instances expanded into it.
        const std::string text = ReadText(file);
        LayoutFacts one = ScanLayout(file.filename().string(),
                                     uilayout::ExpandInstances(text, file.filename().string(), uilayout::FolderSource(folder))
                                         .value_or(text));
        for (auto& [name, places] : one.sentMessages)
            all.sentMessages[name].insert(all.sentMessages[name].end(), places.begin(), places.end());
        all.placedBehaviours.insert(one.placedBehaviours.begin(), one.placedBehaviours.end());
    }
    return all;
}

namespace {

// Gaps are the names missing their other side that no allowance covers; stale allowances cover a name
// that is joined now.
Findings Judge(const std::string& kind, const std::map<std::string, std::string>& unjoined,
               const std::set<std::string>& joined, const AllowList& allowed) {
    // A name in neither set gives nothing here, so an allowance for something since removed stays
    // unreported. The key checks, which pass no joined names, look for their stale entries
    // themselves.
    Findings findings;
    for (const auto& [name, detail] : unjoined)
        if (!allowed.Allows(kind, name)) findings.gaps.push_back(kind + " " + name + detail);
    for (const auto& entry : allowed.entries)
        if (entry.kind == kind && joined.count(entry.name))
            findings.stale.push_back(kind + " " + entry.name + " (allow-list line " + std::to_string(entry.line) + ")");
    return findings;
}

// Declared ahead because CheckFamilyIncludes uses it before the body comes. Both stand in the
// unnamed namespace of this source, which makes them one function.
std::string FirstPlaces(const std::vector<std::string>& places);

}  // namespace

// A link is named by its two families: "windows/hud/A.cpp" including "windows/bag/B.h" gives "hud
// -> bag", with each include's file and line as a place. The folders widgets and registry are free
// at both ends, as includer and as included.
Places FamilyIncludes(const std::vector<SourceText>& sources) {
    static const std::regex include(R"re(^\s*#\s*include\s*"windows/([A-Za-z0-9_]+)/)re");
    static const std::set<std::string> none{"widgets", "registry"};
    Places links;
    for (const auto& source : sources) {
        const std::string_view where = source.where;
        if (where.rfind("windows/", 0) != 0) continue;
        // Eight is the length of "windows/", so the search finds the slash that ends the family's
        // name. A file right under windows has none and belongs to no family.
        const size_t slash = where.find('/', 8);
        if (slash == std::string_view::npos) continue;
        const std::string from(where.substr(8, slash - 8));
        if (none.count(from)) continue;
        std::istringstream lines(source.text);
        std::string line;
        for (int number = 1; std::getline(lines, line); ++number) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string to = m[1];
            if (to != from && !none.count(to)) links[from + " -> " + to].push_back(source.where + ":" + std::to_string(number));
        }
    }
    return links;
}

KnownLinks ParseKnownLinks(const std::string& text) {
    static const std::regex entry(R"re(^\s*([a-z0-9_]+) -> ([a-z0-9_]+)\s*\|\s*(\S.*)$)re");
    KnownLinks known;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (line.find_first_not_of(" \t") == std::string::npos || line[line.find_first_not_of(" \t")] == '#') continue;
        std::smatch m;
        // Both sides of the arrow must be spelled as FamilyIncludes builds them, as the link's
        // text is the key. A link given twice keeps the later reason.
        if (std::regex_match(line, m, entry)) known.why[std::string(m[1]) + " -> " + std::string(m[2])] = m[3];
        else known.errors.push_back("line " + std::to_string(number) + " is no \"from -> to | why\": " + line);
    }
    return known;
}

KnownLinks ReadKnownLinks(const fs::path& file) {
    // A missing file is told by an error, as in ReadAllowList, instead of passing for a list with
    // no known links.
    if (!fs::exists(file)) return {.why = {}, .errors = {file.string() + " is missing"}};
    return ParseKnownLinks(ReadText(file));
}

// Goes both ways: a link no entry explains is a gap, and an entry whose link is gone is stale, so
// the list has to shrink along with the includes.
Findings CheckFamilyIncludes(const Places& links, const KnownLinks& known) {
    Findings findings;
    for (const auto& [link, places] : links)
        if (!known.why.count(link))
            findings.gaps.push_back("family include " + link + FirstPlaces(places) +
                                    ": a family includes no other family's header (route it through the manager, or move "
                                    "the shared part into windows/widgets)");
    for (const auto& [link, why] : known.why)
        if (!links.count(link)) findings.stale.push_back("family include " + link);
    return findings;
}

Findings CheckKeys(const Places& literalKeys, const AllowList& allowed) {
    std::map<std::string, std::string> unjoined;
    for (const auto& [name, places] : literalKeys)
        unjoined[name] = " is a payload key written apart from the shared key list" + FirstPlaces(places);
    // A key spelled as a literal is a gap by being there, with no other side that could join it.
    // The joined set is therefore empty and Judge reports no stale entry, which leaves that to the
    // loop below.
    Findings findings = Judge("key", unjoined, {}, allowed);
    // An allowance for a key no longer written as a literal is stale.
    for (const auto& entry : allowed.entries)
        if (entry.kind == "key" && entry.name.rfind(ReadKeyPrefix, 0) != 0 && entry.name.find('/') == std::string::npos &&
            !literalKeys.count(entry.name))
            findings.stale.push_back("key " + entry.name + " (allow-list line " + std::to_string(entry.line) + ")");
    return findings;
}

namespace {

// Names the first three places and then "...", so five places read " (a:1, b:2, c:3, ...)". No
// places give an empty text, without brackets, so callers can append the result as it is.
std::string FirstPlaces(const std::vector<std::string>& places) {
    std::string out;
    for (size_t i = 0; i < places.size() && i < 3; ++i) out += (i ? ", " : "") + places[i];
    if (places.size() > 3) out += ", ...";
    return out.empty() ? out : " (" + out + ")";
}

}  // namespace

// Compares reads and writes within one kind, so a role that some other event writes does not help.
// A gap is named by kind and role, as in "0x0701/HealthId", and an allow entry must use the same
// form.
Findings CheckKindKeys(const SourceFacts& facts, const AllowList& allowed) {
    std::map<std::string, std::string> unjoined;
    for (const auto& [kind, reads] : facts.keysReadByKind) {
        const auto written = facts.keysWrittenByKind.find(kind);
        for (const auto& [role, places] : reads)
            if (written == facts.keysWrittenByKind.end() || !written->second.count(role))
                unjoined[kind + "/" + role] = " is read by the handler of " + kind + " but no writer of that kind's table writes it" +
                                              FirstPlaces(places);
    }
    Findings findings = Judge("key", unjoined, {}, allowed);
    for (const auto& entry : allowed.entries)
        if (entry.kind == "key" && entry.name.find('/') != std::string::npos && !unjoined.count(entry.name))
            findings.stale.push_back("key " + entry.name + " (allow-list line " + std::to_string(entry.line) + ")");
    return findings;
}

// The coarser check: a role counts as joined when some source writes it, for whatever event. It
// also reaches reads outside a handler's case, which CheckKindKeys does not see. ReadKeyPrefix in
// the name keeps its allowances apart from the other key entries.
Findings CheckKeyReads(const SourceFacts& facts, const AllowList& allowed) {
    std::map<std::string, std::string> unjoined;
    for (const auto& [role, places] : facts.keysRead)
        if (!facts.keysWritten.count(role))
            unjoined[std::string(ReadKeyPrefix) + role] = " is read from a payload table but no part writes it into one" + FirstPlaces(places);
    Findings findings = Judge("key", unjoined, {}, allowed);
    for (const auto& entry : allowed.entries)
        if (entry.kind == "key" && entry.name.rfind(ReadKeyPrefix, 0) == 0 &&
            !unjoined.count(entry.name))
            findings.stale.push_back("key " + entry.name + " (allow-list line " + std::to_string(entry.line) + ")");
    return findings;
}

// The caller says for each hook whether it is filled. A filled hook that still has an allowance
// makes that entry stale.
Findings CheckHooks(const std::map<std::string, bool>& filled, const AllowList& allowed) {
    std::map<std::string, std::string> unjoined;
    std::set<std::string> joined;
    for (const auto& [name, isFilled] : filled) {
        if (isFilled) joined.insert(name);
        else unjoined[name] = " is empty";
    }
    return Judge("hook", unjoined, joined, allowed);
}

// The placed names should hold both sources, the layouts' and the code's, as the gap's text claims
// that neither has it. The check goes one way: a behaviour placed but not registered is not
// reported.
Findings CheckBehaviours(const std::vector<std::string>& registered, const std::set<std::string>& placed,
                         const AllowList& allowed) {
    std::map<std::string, std::string> unjoined;
    std::set<std::string> joined;
    for (const auto& name : registered) {
        if (placed.count(name)) joined.insert(name);
        else unjoined[name] = " is registered for layouts but no layout holds it and no code adds it";
    }
    return Judge("behaviour", unjoined, joined, allowed);
}

// Starts from the senders: a name sent is joined when some table receives it, whichever class owns
// the table. CheckReceivers looks from the other end.
Findings CheckMessages(const Places& sent, const std::set<std::string>& received, const AllowList& allowed) {
    std::map<std::string, std::string> unjoined;
    std::set<std::string> joined;
    for (const auto& [name, places] : sent) {
        if (received.count(name)) joined.insert(name);
        else unjoined[name] = " is sent by name but no message table has it" + FirstPlaces(places);
    }
    return Judge("message", unjoined, joined, allowed);
}

Findings CheckKinds(const SourceFacts& facts, const AllowList& allowed) {
    std::map<std::string, std::string> unjoined;
    std::set<std::string> joined;
    // Each queue is judged by itself: a kind handled by the scene but posted just to the interface
    // is still a gap. Kinds that are posted but not handled are not reported here.
    for (const auto& [queue, kinds] : facts.handled) {
        const auto posted = facts.posted.find(queue);
        for (const auto& [kind, places] : kinds) {
            const std::string name = KindName(queue, kind);
            if (posted != facts.posted.end() && posted->second.count(kind)) joined.insert(name);
            else unjoined[name] = " is handled but nothing posts it to that queue" + FirstPlaces(places);
        }
    }
    return Judge("event", unjoined, joined, allowed);
}

std::string KindName(const std::string& queue, int32_t kind) {
    // The scene's kinds carry a prefix, so 5 gives "scene:0x0005" there and "0x0005" for the
    // interface. Without it the same number in both queues would share one name and one allowance.
    return queue == "scene" ? "scene:" + KindName(kind) : KindName(kind);
}

Findings CheckReceivers(const SourceFacts& facts, const std::set<std::string>& layoutNames, const AllowList& allowed) {
    std::map<std::string, std::string> unjoined;
    std::set<std::string> joined;
    for (const auto& [key, places] : facts.receivers) {
        const auto dot = key.find('.');
        const std::string owner = dot == std::string::npos ? "" : key.substr(0, dot);
        const std::string name = dot == std::string::npos ? key : key.substr(dot + 1);
        // The cheap and certain signs come first: the name quoted in code, used in a layout, or
        // reached through its class. What follows is consulted just when these fail.
        bool used = facts.usedNames.count(name) || layoutNames.count(name) || facts.classCalls.count(key);
        for (const auto& head : facts.namePrefixes)
            used = used || (name.size() > head.size() && name.compare(0, head.size(), head) == 0);
        // A call by the bare name reaches this class's member only from a unit that names the class (or its
        // interface, "ClassBase"), itself or in the header of a class whose members it defines.
        const auto names = [&](const std::string& unit) {
            const auto words = facts.unitWords.find(unit);
            return words != facts.unitWords.end() && (words->second.count(owner) || words->second.count(owner + "Base"));
        };
        // For a class Panel, a unit reaches it by naming Panel or PanelBase itself. Failing that,
        // an included header may name it, if that header is the unit's own or is named after a
        // class whose members the unit defines. A receiver without an owner is reached from
        // anywhere.
        const auto reachesFrom = [&](const std::string& unit) {
            bool reaches = owner.empty() || names(unit);
            const auto included = facts.unitIncludes.find(unit);
            const auto defines = facts.unitDefines.find(unit);
            if (!reaches && included != facts.unitIncludes.end())
                for (const auto& header : included->second) {
                    const std::string stem = header.substr(header.rfind('/') + 1);
                    // A header is the unit's own when the unit's path starts with the header's,
                    // which also covers a class split over files: "ui/PanelParts" counts
                    // "ui/Panel" as its own.
                    const bool own = unit.rfind(header, 0) == 0 || (defines != facts.unitDefines.end() && defines->second.count(stem));
                    reaches = reaches || (own && names(header));
                }
            return reaches;
        };
        if (const auto calls = facts.calledIn.find(name); !used && calls != facts.calledIn.end())
            for (const auto& unit : calls->second) used = used || reachesFrom(unit);
        // Through a word of known type only that type's receiver; through one of unknown type as a bare call.
        if (const auto calls = facts.calledThrough.find(name); !used && calls != facts.calledThrough.end())
            for (const auto& [word, unit] : calls->second) {
                const std::set<std::string>* types = nullptr;
                // The unit's own declarations go first, and those of other units are asked just
                // when it has none. The same short word may hold quite different types from file
                // to file.
                if (const auto own = facts.unitDeclaredTypes.find(unit); own != facts.unitDeclaredTypes.end())
                    if (const auto there = own->second.find(word); there != own->second.end()) types = &there->second;
                if (!types)
                    if (const auto anywhere = facts.declaredTypes.find(word); anywhere != facts.declaredTypes.end()) types = &anywhere->second;
                // With no type, or nothing but "auto", the call is judged like a bare one. With a
                // known type it must be the owner or the owner's Base, so "w->Close()" on a Shop
                // does not keep Panel.Close alive.
                if (!types || (types->size() == 1 && types->count("auto"))) used = used || reachesFrom(unit);
                else used = used || owner.empty() || types->count(owner) || types->count(owner + "Base");
            }
        if (used) joined.insert(key);
        else unjoined[key] = " is in a message table but nothing sends it, calls it where its class is named or names it" + FirstPlaces(places);
    }
    return Judge("receiver", unjoined, joined, allowed);
}

}  // namespace joins
