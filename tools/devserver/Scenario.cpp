/*
 * Reads a JSON scenario into ready-made message bytes, so that the server later has lookups to do
 * rather than parsing. FromJsonText walks the top-level sections; each message list goes through
 * Frame and MessageBytes, which hands world messages to WorldMessage and writes the fields of the
 * others in order. FrameBody notes where each message ends, and Pieces uses that to split a long
 * body at message borders. TextReply and NamedReply search the finished maps and return pointers
 * into them, good while those maps stay unchanged.
 */
#include "tools/devserver/Scenario.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/base/Ticks.h"
#include "tools/devserver/WorldScenario.h"

namespace devserver {

namespace {

using Json = nlohmann::json;
using testsupport::MessageWriter;

// Accepts a JSON integer or a text holding one; a fraction such as 1.5 is refused.
int64_t Number(const Json& value, std::string_view what) {
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        try {
            size_t used = 0;
            // Base 0 lets the prefix choose the base: "0x3000" gives 12288, "10" gives 10 and
            // "010" gives 8. The used count must cover the whole text, so "12abc" falls through to
            // the error below, as does a value too large for 64 bits.
            int64_t n = std::stoll(text, &used, 0);
            if (used == text.size()) return n;
        } catch (const std::exception&) {
        }
    }
    throw ScenarioError(fmt::format("{}: not a number", what));
}

uint16_t Opcode(const Json& value) {
    int64_t n = Number(value, "opcode");
    // Checked before the cast, which would otherwise turn 0x13000 into 0x3000.
    if (n < 0 || n > 0xFFFF) throw ScenarioError("opcode out of range");
    return static_cast<uint16_t>(n);
}

// Two digits make one byte, so "0a0b" gives 10 and 11.
Bytes HexBytes(const std::string& hex) {
    if (hex.size() % 2 != 0) throw ScenarioError("hex field of odd length");
    Bytes out;
    for (size_t i = 0; i < hex.size(); i += 2) {
        try {
            out.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
        } catch (const std::exception&) {
            throw ScenarioError("hex field with a non-hex digit");
        }
    }
    return out;
}

// A moment as the server counts it: whole seconds since the year 1, cut to 32 bits, `offset` seconds
// from when the world was read (an end time fixed at start, as a real server's clocks are).
uint32_t ClockSeconds(int64_t offset) {
    // The offset is added before the cut to 32 bits, so a negative one simply names an earlier
    // moment: -5 is five seconds ago.
    return static_cast<uint32_t>(base::UtcTicksNow() / base::kTicksPerSecond + offset);
}

Bytes MessageBytes(const Json& message) {
    // Tested first because a world message carries no opcode of its own in the scenario;
    // WorldMessage builds it whole.
    if (message.is_object() && message.contains("world")) return WorldMessage(message);
    if (!message.is_object() || !message.contains("opcode")) throw ScenarioError("a message needs an opcode");
    MessageWriter writer(Opcode(message["opcode"]));
    if (message.contains("fields")) {
        for (const auto& field : message["fields"]) {
            // One key per field keeps the write order in the list. The JSON library sorts the keys
            // of an object, so several kinds in one object would lose the order they were written
            // in.
            if (!field.is_object() || field.size() != 1) throw ScenarioError("a field is one {kind: value}");
            const auto entry = field.begin();
            const std::string kind = entry.key();
            const Json& value = entry.value();
            if (kind == "i32") {
                // The cast keeps the low 32 bits, so "0xFFFFFFFF" writes the same field as -1.
                writer.I32(static_cast<int32_t>(Number(value, kind)));
            } else if (kind == "u32") {
                writer.U32(static_cast<uint32_t>(Number(value, kind)));
            } else if (kind == "clock_s") {
                writer.U32(ClockSeconds(Number(value, kind)));
            } else if (kind == "i16") {
                writer.I16(static_cast<int16_t>(Number(value, kind)));
            } else if (kind == "u8") {
                writer.U8(static_cast<uint8_t>(Number(value, kind)));
            } else if (kind == "text" && value.is_string()) {
                writer.Str(value.get<std::string>());
            } else if (kind == "hex" && value.is_string()) {
                writer.Raw(HexBytes(value.get<std::string>()));
            } else {
                // A text or hex field whose value is not a string ends here as well.
                throw ScenarioError(fmt::format("unknown field kind {}", kind));
            }
        }
    }
    // Three forms: absent or true writes the usual end marker, false writes none, and a number
    // such as 771 is passed on as the marker's own value.
    const Json end = message.value("end", Json(true));
    if (end.is_boolean()) {
        if (end.get<bool>()) writer.End();
    } else {
        writer.End(static_cast<uint16_t>(Number(end, "end")));
    }
    return writer.Body();
}

FrameBody Frame(const Json& messages) {
    if (!messages.is_array()) throw ScenarioError("messages must be a list");
    FrameBody body;
    for (const auto& message : messages) {
        Bytes bytes = MessageBytes(message);
        // Pieces never cuts inside a message, so one longer than a frame could not be sent later;
        // it is refused while the scenario loads.
        if (bytes.size() > testsupport::ServerFraming::MaxBodyBytes)
            throw ScenarioError(fmt::format("a message of {} bytes is longer than a frame holds", bytes.size()));
        body.AppendMessage(bytes);
    }
    return body;
}

// An entry without "after" waits for the connection. OnConnect is 0, so an opcode of 0 means the
// same.
uint16_t After(const Json& entry) {
    const Json after = entry.value("after", Json("connect"));
    if (after.is_string() && after.get<std::string>() == "connect") return Scenario::OnConnect;
    return Opcode(after);
}

// A goods definition (0x3F17): name, description, then the 46 integers (id 1, icon 2, quality 46).
Bytes GoodsDefinition(int32_t id, const std::string& name, const std::string& text, int32_t icon, int32_t quality,
                      const std::map<int, int32_t>& values) {
    MessageWriter goods(0x3F17);
    goods.Str(name).Str(text);
    // The integers carry no numbers in the message; their position is their number, so all 46 are
    // written and unset ones go out as 0.
    for (int number = 1; number <= 46; ++number) {
        const auto value = values.find(number);
        // The id, icon and quality win over entries of values numbered 1, 2 and 46. With values
        // {3: 7}, the third integer is 7 and the fourth is 0.
        goods.I32(number == 1 ? id : number == 2 ? icon : number == 46 ? quality : value != values.end() ? value->second : 0);
    }
    return goods.End().Body();
}

}  // namespace

Scenario Scenario::Defaults() {
    Scenario s;
    // Assigning plain bytes leaves messageEnds empty, so Pieces gives each of these replies as one
    // range.
    auto reply = [&](uint16_t request, const MessageWriter& message) { s.replies[request] = message.Body(); };
    reply(0x3000, MessageWriter(0x3001).I32(100).End());
    s.characters.push_back(Character{"Hero", {10, 100, 1, 0}});
    reply(0x3040, MessageWriter(0x3041).I32(100).End());
    reply(0x3B10, MessageWriter(0x3B11).End());
    return s;
}

Scenario Scenario::FromJsonText(const std::string& text) {
    Json root;
    try {
        root = Json::parse(text);
    } catch (const std::exception& e) {
        throw ScenarioError(fmt::format("scenario is not JSON: {}", e.what()));
    }
    if (!root.is_object()) throw ScenarioError("scenario must be an object");
    // The base is chosen before any section is read, so the sections below add to the built-in
    // answers or replace them.
    Scenario s = root.value("defaults", true) ? Defaults() : Scenario{};
    // A plain Scenario keeps characters by default, so leaving out the built-in answers must
    // switch that off separately.
    if (!root.value("defaults", true)) s.keepCharacters = false;
    s.answerHeartbeat = root.value("heartbeat", true);
    // A missing key or a wrong type in these sections throws the JSON library's own exception,
    // which is turned into a ScenarioError at the end. A ScenarioError thrown inside passes
    // through unchanged.
    try {
        if (root.contains("characters")) {
            // The list replaces the built-in character; an empty list leaves the account with
            // none.
            s.characters.clear();
            for (const auto& entry : root["characters"]) {
                Character character;
                character.name = entry.at("name").get<std::string>();
                if (entry.contains("values")) {
                    const auto& values = entry["values"];
                    if (!values.is_array() || values.size() != 4) throw ScenarioError("a character has four values");
                    for (size_t i = 0; i < 4; ++i) character.values[i] = static_cast<int32_t>(Number(values[i], "value"));
                }
                s.characters.push_back(std::move(character));
            }
        }
        if (root.contains("new_role")) {
            Json own = root["new_role"];
            if (!own.is_object() || own.value("world", std::string()) != "own") throw ScenarioError("new_role: an \"own\" world message");
            WorldMessage(own);  // its faults show at load
            // The record is captured by value because the parsed JSON is gone once this function
            // returns. Each call fills in a copy, so one role's name never reaches the next. A
            // role with values 10, 100, 1, 0 enters at level 10 with class 100.
            s.newRoleRecord = [own](const Character& role) {
                Json record = own;
                record["name"] = role.name;
                record["level"] = role.values[0];
                record["class"] = role.values[1];
                FrameBody body;
                body.AppendMessage(WorldMessage(record));
                return body;
            };
        }
        if (root.contains("replies")) {
            // JSON keys are text, so the opcode is read by the text branch of Number. A reply
            // given here replaces the built-in one for the same opcode and leaves the others.
            for (const auto& [request, messages] : root["replies"].items()) s.replies[Opcode(Json(request))] = Frame(messages);
        }
        if (root.contains("text_replies")) {
            // The key is kept as written, and TextReply joins command and argument with a single
            // space, so the scenario must write it that way too.
            for (const auto& [command, messages] : root["text_replies"].items()) s.textReplies[command] = Frame(messages);
        }
        if (root.contains("named_replies")) {
            for (const auto& [request, byName] : root["named_replies"].items()) {
                if (!byName.is_object()) throw ScenarioError("named_replies " + request + ": replies by name");
                auto& replies = s.namedReplies[Opcode(Json(request))];
                for (const auto& [name, messages] : byName.items()) replies[name] = Frame(messages);
            }
        }
        if (root.contains("goods")) {
            for (const auto& entry : root["goods"]) {
                const auto id = static_cast<int32_t>(Number(entry.at("id"), "goods id"));
                const std::string name = entry.value("name", std::string());
                if (!name.empty()) s.goodsByName.emplace(name, id);  // the first definition of a name answers for it
                std::map<int, int32_t> values;
                if (entry.contains("values"))
                    for (const auto& [number, value] : entry["values"].items()) {
                        const int64_t n = Number(Json(number), "goods value number");
                        // Numbers 1, 2 and 46 are refused here because they are set through the
                        // entry's id, icon and quality.
                        if (n < 3 || n > 45) throw ScenarioError("goods " + std::to_string(id) + ": value number " + number + " is not 3 to 45");
                        values[static_cast<int>(n)] = static_cast<int32_t>(Number(value, "goods value"));
                    }
                // A later entry with the same id replaces the definition, unlike a repeated name,
                // which keeps its first id. Without its own settings, goods 1001 gets icon 1001
                // and quality 1.
                s.goods[id] = GoodsDefinition(id, name, entry.value("text", std::string()),
                                              static_cast<int32_t>(Number(entry.value("icon", Json(id)), "icon")),
                                              static_cast<int32_t>(Number(entry.value("quality", Json(1)), "quality")), values);
            }
        }
        if (root.contains("pushes")) {
            for (const auto& entry : root["pushes"]) {
                Push push;
                push.release = entry.value("release", std::string());
                if (!push.release.empty() && entry.contains("after")) throw ScenarioError("a push waits for a request or a release, not both");
                // For a released push this is just a filler; a set release name tells that it
                // waits for Release and not for the connection.
                push.after = push.release.empty() ? After(entry) : Scenario::OnConnect;
                push.count = static_cast<int>(Number(entry.value("count", Json(1)), "count"));
                push.delayMs = Number(entry.value("delay_ms", Json(0)), "delay_ms");
                push.body = Frame(entry.value("messages", Json::array()));
                if (entry.contains("cell")) {
                    const Json& cell = entry["cell"];
                    if (!cell.is_array() || cell.size() != 2) throw ScenarioError("a push's cell is two numbers, x and y");
                    push.cell = std::pair{static_cast<int32_t>(Number(cell[0], "cell x")), static_cast<int32_t>(Number(cell[1], "cell y"))};
                }
                push.within = static_cast<int32_t>(Number(entry.value("within", Json(0)), "within"));
                push.role = entry.value("role", std::string());
                push.beforeReply = entry.value("before_reply", false);
                // A connection has no reply to go ahead of, and a delayed push would come after
                // it. Released pushes are refused here too, since their after is OnConnect.
                if (push.beforeReply && (push.after == Scenario::OnConnect || push.delayMs > 0))
                    throw ScenarioError("a push before a reply follows a request at once");
                if ((push.cell || !push.role.empty()) && !push.release.empty())
                    throw ScenarioError("a released push has no cell or role: a release names its connection");
                s.pushes.push_back(std::move(push));
            }
        }
        if (root.contains("cues")) {
            for (const auto& entry : root["cues"]) {
                Cue cue;
                cue.after = After(entry);
                cue.count = static_cast<int>(Number(entry.value("count", Json(1)), "count"));
                const std::string action = entry.value("do", std::string());
                if (action == "stop_heartbeat") {
                    cue.action = CueAction::StopHeartbeat;
                } else if (action == "answer_heartbeat") {
                    cue.action = CueAction::AnswerHeartbeat;
                } else if (action == "close") {
                    cue.action = CueAction::Close;
                } else {
                    throw ScenarioError(fmt::format("unknown cue action '{}'", action));
                }
                s.cues.push_back(cue);
            }
        }
    } catch (const nlohmann::json::exception& e) {
        throw ScenarioError(fmt::format("scenario: {}", e.what()));
    }
    return s;
}

Scenario Scenario::FromFile(const std::string& path) {
    // Binary mode hands the parser the file's bytes unchanged on every platform.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScenarioError(fmt::format("cannot read scenario file {}", path));
    std::ostringstream text;
    text << in.rdbuf();
    return FromJsonText(text.str());
}

void FrameBody::AppendMessage(const Bytes& message) {
    insert(end(), message.begin(), message.end());
    // Taken after the insert, so it is the offset behind the message: messages of 10 and 6 bytes
    // give 10 and 16.
    messageEnds.push_back(size());
}

std::vector<std::pair<size_t, size_t>> FrameBody::Pieces(size_t maxBytes) const {
    std::vector<size_t> ends;
    // Changes made through the vector itself do not update messageEnds, so offsets past the end or
    // not rising are dropped.
    for (size_t end : messageEnds)
        if (end <= size() && (ends.empty() || end > ends.back())) ends.push_back(end);
    // Bytes behind the last known end count as one more message. With no ends at all, the whole
    // body is one.
    if (ends.empty() || ends.back() != size()) ends.push_back(size());
    std::vector<std::pair<size_t, size_t>> pieces;
    size_t from = 0, last = 0;  // the piece's start and the end of its last whole message
    for (size_t end : ends) {
        // Fills each piece with as many whole messages as fit. With ends 10, 16 and 30 and a limit
        // of 20, the end at 30 closes 0 to 16 and leaves 16 to 30. The second test stops an empty
        // piece from being cut before a message that is too long by itself.
        if (end - from > maxBytes && last > from) {
            pieces.emplace_back(from, last);
            from = last;
        }
        last = end;
    }
    // Closes the last piece; for an empty body, it gives the single range 0 to 0.
    if (last > from || pieces.empty()) pieces.emplace_back(from, last);
    return pieces;
}

const FrameBody* Scenario::TextReply(const std::string& command, const std::string& argument) const {
    // The more exact key goes first: "ow61 win" is preferred to "ow61", which answers for the
    // arguments that have no entry of their own.
    if (auto it = textReplies.find(command + " " + argument); it != textReplies.end()) return &it->second;
    if (auto it = textReplies.find(command); it != textReplies.end()) return &it->second;
    return nullptr;
}

const FrameBody* Scenario::NamedReply(uint16_t opcode, const std::string& name) const {
    auto replies = namedReplies.find(opcode);
    if (replies == namedReplies.end()) return nullptr;
    auto reply = replies->second.find(name);
    return reply == replies->second.end() ? nullptr : &reply->second;
}

Bytes Scenario::GoodsMessage(int32_t id, const std::string& name, int32_t icon, int32_t quality, const std::map<int, int32_t>& values) {
    return GoodsDefinition(id, name, "", icon, quality, values);
}

int32_t Scenario::CreateResult(const std::string& name, bool taken, size_t held) {
    // The order of the tests decides the answer when several apply: a taken name on a full account
    // gives 101, not 102.
    if (name.empty() || taken) return 101;
    if (held >= MaxCharacters) return 102;
    // Counts bytes, not letters: 20 letters of two bytes each make 40 and are refused.
    if (name.size() > MaxNameBytes) return 103;
    // Read as unsigned so that the bytes of non-ASCII letters, 0x80 and up, do not compare as
    // below 0x20.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '<' || c == '>' || c == '&' || c == '"' || c == '\\') return 104;
    return 100;
}

}  // namespace devserver
