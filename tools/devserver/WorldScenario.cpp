#include "tools/devserver/WorldScenario.h"

#include <fmt/format.h>

#include <string>

#include "tests/support/protocol/builders/WorldBuilders.h"
#include "tools/devserver/Scenario.h"

namespace devserver {

namespace {

using Json = nlohmann::json;
namespace world = testsupport::world;

int64_t Field(const Json& message, const char* name) {
    if (!message.contains(name)) return 0;
    const Json& value = message[name];
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        try {
            size_t used = 0;
            const int64_t n = std::stoll(text, &used, 0);
            if (used == text.size()) return n;
        } catch (const std::exception&) {
        }
    }
    throw ScenarioError(fmt::format("world message field {}: not a number", name));
}

int32_t I32(const Json& message, const char* name) { return static_cast<int32_t>(Field(message, name)); }
uint32_t U32(const Json& message, const char* name) { return static_cast<uint32_t>(Field(message, name)); }

std::string Text(const Json& message, const char* name) {
    if (!message.contains(name)) return {};
    if (!message[name].is_string()) throw ScenarioError(fmt::format("world message field {}: not a text", name));
    return message[name].get<std::string>();
}

// "looks": up to four numbers (body, weapon, third layer, mount); missing ones are 0.
std::array<int32_t, 4> Looks(const Json& message) {
    std::array<int32_t, 4> looks{};
    if (!message.contains("looks")) return looks;
    const Json& list = message["looks"];
    if (!list.is_array() || list.size() > looks.size()) throw ScenarioError("world message field looks: up to four numbers");
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_number_integer()) throw ScenarioError("world message field looks: not a number");
        looks[i] = list[i].get<int32_t>();
    }
    return looks;
}

}  // namespace

testsupport::Bytes WorldMessage(const Json& message) {
    if (!message["world"].is_string()) throw ScenarioError("world: the message's name must be a text");
    const std::string kind = message["world"].get<std::string>();
    if (kind == "own") {
        world::OwnRecord r;
        if (message.contains("name")) r.name = Text(message, "name");
        r.id = U32(message, "id");
        r.cellX = I32(message, "x");
        r.cellY = I32(message, "y");
        r.direction = I32(message, "dir");
        r.level = I32(message, "level");
        r.barA = I32(message, "bar");
        r.barB = I32(message, "bar_b");
        r.looks = Looks(message);
        r.classCode = I32(message, "class");
        return world::PlayerRecord(r);
    }
    if (kind == "map") {
        world::MapEntry m;
        m.name = Text(message, "name");
        m.cellX = I32(message, "x");
        m.cellY = I32(message, "y");
        m.direction = I32(message, "dir");
        m.flags = I32(message, "flags");
        return world::MapEntered(m);
    }
    if (kind == "map_left") return world::MapLeft();
    if (kind == "character") {
        world::CharacterEntry c;
        c.id = U32(message, "id");
        c.kind = I32(message, "kind");
        c.name = Text(message, "name");
        c.cellX = I32(message, "x");
        c.cellY = I32(message, "y");
        c.direction = I32(message, "dir");
        c.level = I32(message, "level");
        c.barA = I32(message, "bar");
        c.barAMax = I32(message, "bar_max");
        c.looks = Looks(message);
        return world::CharacterEnters(c);
    }
    if (kind == "leave") return world::CharacterLeaves(U32(message, "id"));
    if (kind == "move") {
        return world::OtherMoves(I32(message, "x"), I32(message, "dir"), U32(message, "id"), I32(message, "y"),
                                 I32(message, "mode"));
    }
    if (kind == "stop") {
        return world::OtherStops(I32(message, "x"), U32(message, "id"), I32(message, "y"), I32(message, "dir"));
    }
    if (kind == "place") {
        return world::OtherPlaced(U32(message, "id"), I32(message, "x"), I32(message, "y"), I32(message, "dir"));
    }
    if (kind == "turn") return world::OtherTurns(U32(message, "id"), I32(message, "dir"));
    if (kind == "move_answer") {
        return world::MoveAnswer(I32(message, "sequence"), I32(message, "dir"), I32(message, "y"), I32(message, "x"));
    }
    if (kind == "stop_answer") {
        return world::StopAnswer(I32(message, "x"), I32(message, "sequence"), I32(message, "dir"), I32(message, "y"));
    }
    if (kind == "level") {
        return testsupport::MessageWriter(0x3F41).U32(U32(message, "id")).I32(I32(message, "level")).End();
    }
    throw ScenarioError(fmt::format("unknown world message {}", kind));
}

}  // namespace devserver
