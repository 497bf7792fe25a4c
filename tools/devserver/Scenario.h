#pragma once
// What the local game server answers and pushes, read from a JSON scenario file:
//
//   {
//     "defaults": true,                          // keep the built-in answers (login family, heartbeat)
//     "heartbeat": true,                         // answer 0x3B10 with 0x3B11
//     "characters": [ {"name": "Hero", "values": [10, 100, 1, 0]} ],  // the account's list
//     "new_role": { "world": "own", "x": 10, "y": 8, ... },  // the record a role made here (0x3020) enters
//                                                // with, under its name, level and class
//     "replies": { "0x3000": [ MESSAGE, ... ] }, // one frame of messages per request; [] = no answer
//     "text_replies": { "ow61 win": [ MESSAGE, ... ], "ow61": [ ... ] },  // 0x3404 by command and argument,
//                                                // or by command alone; they win over "replies"
//     "named_replies": { "0x3290": { "Aldo": [ MESSAGE, ... ] } },  // by the request's first text (a
//                                                // player's name); they win over "replies"
//     "goods": [ {"id": 1001, "name": "Sword", "icon": 1001, "quality": 3} ],  // 0x3690 answered with 0x3F17
//     "pushes":  [ { "after": "0x3041" | "connect", "delay_ms": 0, "messages": [ MESSAGE, ... ] },
//                  { "after": "0x34C5", "cell": [48, 20], "within": 4, "role": "Hero", "messages": [ ... ] },
//                  { "release": "wolf_leaves", "delay_ms": 0, "messages": [ ... ] } ],  // see below
//     "cues":    [ { "after": "0x3B10", "count": 3, "do": "stop_heartbeat" | "answer_heartbeat" | "close" } ]
//   }
//   MESSAGE = { "opcode": "0x3001", "fields": [ {"i32": 100}, {"u32": 7}, {"i16": 1}, {"u8": 2},
//               {"text": "name"}, {"hex": "0a0b"}, {"clock_s": -5} ], "end": true | false | 771 }
//           | { "world": "map" | "character" | "move" | ..., named fields }   (see WorldScenario.h)
//
// "clock_s" is a moment in the server's seconds since the year 1 (low 32 bits), that many seconds from
// when the scenario was read. Numbers may be JSON numbers or "0x" texts. Each message ends with the end marker unless "end" says
// otherwise. A push or cue "after" a request runs once, after the count-th such request (default 1).
// A push with "cell" counts only requests whose cellX and cellY fields name that cell, or one at most
// "within" cells from it either way (the hero stepping up to an exit); one with "role" only while the
// connection entered the world (0x3040) with that role.
// A push with "release" instead waits for its name: DevServer::Release runs it on the current connection,
// delay_ms later, each time it is called (a test holds a step of the world until it is ready for it,
// whatever the machine's speed; a peer nobody releases never sends it).
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/protocol/ServerFraming.h"

namespace devserver {

using Bytes = testsupport::Bytes;

// A frame body as the peer keeps it: messages with their end markers, and where each message ends, so
// that a body longer than one frame holds goes out in several frames of whole messages. Bytes assigned
// whole say nothing of their messages and go out as one frame.
struct FrameBody : Bytes {
    FrameBody() = default;
    FrameBody(const Bytes& bytes) : Bytes(bytes) {}
    FrameBody(Bytes&& bytes) : Bytes(std::move(bytes)) {}
    FrameBody(std::initializer_list<uint8_t> bytes) : Bytes(bytes) {}
    FrameBody& operator=(const Bytes& bytes) {
        Bytes::operator=(bytes);
        messageEnds.clear();
        return *this;
    }
    void AppendMessage(const Bytes& message);
    // [from, to) ranges of whole messages, in order, each at most maxBytes unless one message alone is
    // longer; an empty body is one empty range.
    std::vector<std::pair<size_t, size_t>> Pieces(size_t maxBytes) const;

    std::vector<size_t> messageEnds;  // the offset after each message
};

struct ScenarioError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class CueAction { StopHeartbeat, AnswerHeartbeat, Close };

struct Scenario {
    static constexpr uint16_t OnConnect = 0;

    struct Push {
        uint16_t after = OnConnect;  // a request opcode, or OnConnect
        std::string release;         // when set, the push waits for DevServer::Release of this name instead
        int count = 1;
        int64_t delayMs = 0;
        FrameBody body;  // messages with their end markers
        std::optional<std::pair<int32_t, int32_t>> cell{};  // x, y
        int32_t within = 0;
        std::string role{};
        bool beforeReply = false;  // sent before the request's own reply, as a server sends what the reply's reader needs
    };
    struct Cue {
        uint16_t after = 0;
        int count = 1;
        CueAction action = CueAction::Close;
    };

    // One character of the account: the four values of its list entry, then its name.
    struct Character {
        std::string name;
        std::array<int32_t, 4> values{};
    };

    bool answerHeartbeat = true;
    // With the built-in answers, the server keeps the account's characters: 0x3010 lists them,
    // 0x3020 adds one (see CreateResult) and 0x3030 removes one (101 when it is unknown).
    bool keepCharacters = true;
    // The answer to a create request: 100 done, 101 the name is empty or taken, 102 the account holds
    // MaxCharacters already, 103 the name is longer than MaxNameBytes, 104 it holds a character no name may.
    static constexpr size_t MaxCharacters = 8;
    static constexpr size_t MaxNameBytes = 32;
    static int32_t CreateResult(const std::string& name, bool taken, size_t held);
    std::vector<Character> characters;
    // The record a role made at the server (0x3020) enters with, as the roles of the world enter with
    // theirs: the scenario's "new_role" ("own" world message) under the role's name, level and class.
    // Unset when the scenario gives none.
    std::function<FrameBody(const Character&)> newRoleRecord{};
    std::map<uint16_t, FrameBody> replies;  // request opcode -> reply messages (empty: no answer)
    // Text commands (0x3404): "command argument" or "command" -> reply frame body.
    std::map<std::string, FrameBody> textReplies;
    // Requests that name a player first (0x3290 asks about one): request opcode -> name -> reply.
    std::map<uint16_t, std::map<std::string, FrameBody>> namedReplies;
    // The reply to a request naming `name` first; null when the scenario names none for it.
    const FrameBody* NamedReply(uint16_t opcode, const std::string& name) const;
    // Goods definitions by id: a definition request (0x3690) for a known id is answered with one.
    std::map<int32_t, Bytes> goods;
    // A definition request by name (id 0, the name beside it) is answered with the definition so named.
    std::map<std::string, int32_t> goodsByName;
    // The reply to a text command: by command and argument first, then by command; null when none.
    const FrameBody* TextReply(const std::string& command, const std::string& argument) const;
    // The goods definition message (0x3F17): name, text, 46 integers (id 1, icon 2, quality 46).
    // A goods definition (0x3F17); `values` sets further integers by their number (1 to 46).
    static Bytes GoodsMessage(int32_t id, const std::string& name, int32_t icon, int32_t quality,
                              const std::map<int, int32_t>& values = {});
    std::vector<Push> pushes;
    std::vector<Cue> cues;

    // The built-in answers: 0x3001 and 0x3041 with result 100, the character list family (one
    // character, "Hero") and the heartbeat reply. A reply listed in `replies` wins over them.
    static Scenario Defaults();
    static Scenario FromJsonText(const std::string& text);  // throws ScenarioError
    static Scenario FromFile(const std::string& path);      // throws ScenarioError
};

// Pieces of scenario text for tests: a run of 32-bit integer fields, and one message with its fields.
namespace scenario_text {
inline std::string Ints(const std::vector<int>& values) {
    std::string out;
    for (int v : values) out += (out.empty() ? "" : ", ") + std::string("{\"i32\": ") + std::to_string(v) + "}";
    return out;
}
inline std::string Ints(std::initializer_list<int> values) { return Ints(std::vector<int>(values)); }
inline std::string Message(std::string_view opcode, const std::string& fields) {
    return "{\"opcode\": \"" + std::string(opcode) + "\", \"fields\": [" + fields + "]}";
}
}  // namespace scenario_text

}  // namespace devserver
