#pragma once
// Builders of the server's map, character, movement, player and character update messages: each
// returns one message body (opcode, fields in wire order, end marker) for tests and the local server.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/protocol/ServerFraming.h"

namespace testsupport::world {

// The player's own record (0x3003), with the fields the map tests need.
struct OwnRecord {
    std::string name = "Hero";
    uint32_t id = 1;
    int32_t cellX = 0;
    int32_t cellY = 0;
    int32_t direction = 0;
    int32_t level = 1;
    int32_t barA = 100;
    int32_t barB = 0;  // a class without the second pool has none
    std::array<int32_t, 4> looks{};  // values 17, 18, 19, 24
    int32_t classCode = 0;
};
Bytes PlayerRecord(const OwnRecord& record);

struct MapEntry {
    std::string name{};
    int32_t cellX = 0;
    int32_t cellY = 0;
    int32_t direction = 0;
    int32_t valueA = 0;
    std::string textA{};
    std::string textB{};
    int32_t flags = 0;
    int32_t valueC = 0;
    int32_t valueB = 0;
};
Bytes MapEntered(const MapEntry& map);  // 0x3F00
Bytes MapLeft();                        // 0x3F02

struct CharacterEntry {
    uint32_t id = 0;
    int32_t kind = 0;
    std::string name{};
    int32_t cellX = 0;
    int32_t cellY = 0;
    int32_t direction = 0;
    int32_t barA = 0;
    int32_t barAMax = 0;
    int32_t level = 1;
    int32_t classCode = 100;
    std::array<int32_t, 4> looks{};  // values 17, 18, 19, 24
};
Bytes CharacterEnters(const CharacterEntry& character);  // 0x3F01
Bytes CharacterLeaves(uint32_t id);                       // 0x3F03
Bytes CharacterValue55(uint32_t id, int32_t value);       // 0x3F30
Bytes CharacterTexts(uint32_t id, std::string_view a, std::string_view b);  // 0x3F57
Bytes CharacterBars(uint32_t id, int32_t a, int32_t b, int32_t c, int32_t d);  // 0x3F11
Bytes CharacterOut(int32_t id, int32_t kind);                                  // 0x3F22

// Movement: the player's answers and the others' moves, fields in wire order.
Bytes MoveAnswer(int32_t sequence, int32_t direction, int32_t cellY, int32_t cellX);  // 0x3201
Bytes StopAnswer(int32_t cellX, int32_t sequence, int32_t direction, int32_t cellY);  // 0x3211
Bytes OtherMoves(int32_t cellX, int32_t direction, uint32_t id, int32_t cellY, int32_t mode);  // 0x3202
Bytes OtherStops(int32_t cellX, uint32_t id, int32_t cellY, int32_t direction);  // 0x3212
Bytes OtherPlaced(uint32_t id, int32_t cellX, int32_t cellY, int32_t direction);  // 0x3F15
Bytes OtherTurns(uint32_t id, int32_t direction);                                 // 0x3222

// Pending entries.
Bytes PendingBar(uint32_t id, int32_t value, int32_t b, int32_t delay, int32_t fourth, int32_t linked);  // 0x3F04
Bytes PendingClear(uint32_t id, int32_t delay, int32_t a, int32_t b, int32_t fourth);                   // 0x3F05

// Map records.
Bytes TextRecord(std::string_view map, std::string_view b, std::string_view c, int32_t first);  // 0x3F28
Bytes Zone(std::string_view map, int32_t x, int32_t y, int32_t range);                           // 0x3F29

// Player record blocks.
Bytes SkillEntry(int32_t id, int32_t a, int32_t b, int32_t c, int32_t d);  // 0x3F08
struct Member {
    std::string name{};
    int32_t values[5] = {};
};
Bytes MemberList(int32_t value60, int32_t value109, std::string_view a, std::string_view b,
                 const std::vector<Member>& members, int32_t count = -1);  // 0x3F23; count -1: the list's size
struct Carried {
    int32_t carry = 0;
    int32_t a = 0;
    int32_t b = 0;
};
Bytes MemberValues(int32_t value60, const std::vector<Carried>& values, int32_t count = -1);  // 0x3F24

// Character updates.
Bytes ClassValues(uint32_t id, int32_t level, int32_t classCode, int32_t classExtra, int32_t barAMax);  // 0x3F44
Bytes SlotValues(uint32_t id, int32_t slot, int32_t a, int32_t b);  // 0x3F42
Bytes KeyedValue(uint32_t id, int32_t key, int32_t value);          // 0x3F61
Bytes MapValues(std::string_view map, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4);  // 0x3F54

}  // namespace testsupport::world
