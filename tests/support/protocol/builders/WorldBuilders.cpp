/*
 * Turns plain test values into message bytes: each function opens a MessageWriter on its own
 * opcode, appends the fields one by one and returns what End gives. The order of the writes is the
 * wire layout, so a reordered chain still compiles but makes another message. Fields a test cannot
 * choose go out as constants, which keeps the later fields in their places. No state is kept
 * between calls, so messages can be built in any order.
 */
#include "tests/support/protocol/builders/WorldBuilders.h"

namespace testsupport::world {

Bytes PlayerRecord(const OwnRecord& r) {
    MessageWriter m(0x3003);
    m.Str(r.name).U32(r.id).I32(r.cellX).I32(r.cellY).I32(r.direction);
    for (int32_t look : r.looks) m.I32(look);  // values 17, 18, 19, 24
    m.U32(0);                                   // third bar
    // Each bar value is written twice, so a caller cannot make the two fields of a pair differ:
    // the defaults give 1, 100, 100, 0, 0 here.
    m.I32(r.level).I32(r.barA).I32(r.barA).I32(r.barB).I32(r.barB);
    m.I32(0).I32(r.classCode);  // value 101, class code
    for (int i = 0; i < 10; ++i) m.I32(0);
    return m.End();
}

Bytes MapEntered(const MapEntry& map) {
    return MessageWriter(0x3F00)
        .Str(map.name)
        .I32(map.cellX)
        .I32(map.cellY)
        .I32(map.direction)
        .I32(map.valueA)
        .Str(map.textA)
        .Str(map.textB)
        .I32(map.flags)
        .I32(map.valueC)
        .I32(map.valueB)
        .End();
}

Bytes MapLeft() { return MessageWriter(0x3F02).End(); }

Bytes CharacterEnters(const CharacterEntry& c) {
    MessageWriter m(0x3F01);
    m.U32(c.id).I32(c.kind).Str(c.name);
    // The looks are declared last in CharacterEntry but go out right after the name, so the
    // struct's order is no guide to the wire here.
    for (int32_t look : c.looks) m.I32(look);  // values 17, 18, 19, 24
    m.I32(c.cellX).I32(c.cellY).I32(c.direction).I32(c.barA).I32(c.barAMax);
    m.I32(0).I32(0).I32(0);  // values 56, 69, 70
    m.I32(c.level).I32(c.classCode).I32(0).I32(0);  // values 32, 22
    return m.End();
}

Bytes CharacterLeaves(uint32_t id) { return MessageWriter(0x3F03).U32(id).End(); }
Bytes CharacterValue55(uint32_t id, int32_t value) { return MessageWriter(0x3F30).U32(id).I32(value).End(); }
Bytes CharacterTexts(uint32_t id, std::string_view a, std::string_view b) {
    return MessageWriter(0x3F57).U32(id).Str(a).Str(b).End();
}
Bytes CharacterBars(uint32_t id, int32_t a, int32_t b, int32_t c, int32_t d) {
    return MessageWriter(0x3F11).U32(id).I32(a).I32(b).I32(c).I32(d).End();
}
Bytes CharacterOut(int32_t id, int32_t kind) { return MessageWriter(0x3F22).I32(id).I32(kind).End(); }

// All four parameters are int32_t and cellY comes before cellX, so swapped arguments compile
// unnoticed: MoveAnswer(7, 2, 30, 40) means cellY 30 and cellX 40. The other movement builders
// each have an order of their own.
Bytes MoveAnswer(int32_t sequence, int32_t direction, int32_t cellY, int32_t cellX) {
    return MessageWriter(0x3201).I32(sequence).I32(direction).I32(cellY).I32(cellX).End();
}
Bytes StopAnswer(int32_t cellX, int32_t sequence, int32_t direction, int32_t cellY) {
    return MessageWriter(0x3211).I32(cellX).I32(sequence).I32(direction).I32(cellY).End();
}
Bytes OtherMoves(int32_t cellX, int32_t direction, uint32_t id, int32_t cellY, int32_t mode) {
    return MessageWriter(0x3202).I32(cellX).I32(direction).U32(id).I32(cellY).I32(mode).End();
}
Bytes OtherStops(int32_t cellX, uint32_t id, int32_t cellY, int32_t direction) {
    return MessageWriter(0x3212).I32(cellX).U32(id).I32(cellY).I32(direction).End();
}
Bytes OtherPlaced(uint32_t id, int32_t cellX, int32_t cellY, int32_t direction) {
    return MessageWriter(0x3F15).U32(id).I32(cellX).I32(cellY).I32(direction).End();
}
Bytes OtherTurns(uint32_t id, int32_t direction) { return MessageWriter(0x3222).U32(id).I32(direction).End(); }

Bytes PendingBar(uint32_t id, int32_t value, int32_t b, int32_t delay, int32_t fourth, int32_t linked) {
    return MessageWriter(0x3F04).U32(id).I32(value).I32(b).I32(delay).I32(fourth).I32(linked).End();
}
// The delay comes straight after the id here, while PendingBar has it after two other values.
Bytes PendingClear(uint32_t id, int32_t delay, int32_t a, int32_t b, int32_t fourth) {
    return MessageWriter(0x3F05).U32(id).I32(delay).I32(a).I32(b).I32(fourth).End();
}

Bytes TextRecord(std::string_view map, std::string_view b, std::string_view c, int32_t first) {
    // Only the first of the five closing numbers can be chosen; first = 1 gives 1, 2, 3, 4, 5, all
    // different, so a reader that mixes two of them up shows it.
    return MessageWriter(0x3F28).Str(map).Str(b).Str(c).I32(first).I32(2).I32(3).I32(4).I32(5).End();
}
Bytes Zone(std::string_view map, int32_t x, int32_t y, int32_t range) {
    return MessageWriter(0x3F29).Str(map).I32(x).I32(y).I32(range).End();
}

Bytes SkillEntry(int32_t id, int32_t a, int32_t b, int32_t c, int32_t d) {
    return MessageWriter(0x3F08).I32(id).I32(a).I32(b).I32(c).I32(d).End();
}

Bytes MemberList(int32_t value60, int32_t value109, std::string_view a, std::string_view b,
                 const std::vector<Member>& members, int32_t count) {
    MessageWriter m(0x3F23);
    // A negative count stands for the real number of members. Any other value is written as it is,
    // 0 included, while the loop below still writes every member: one member with count 3
    // announces three rows and sends one.
    m.I32(value60).I32(value109).Str(a).Str(b).I32(count < 0 ? static_cast<int32_t>(members.size()) : count);
    for (const auto& member : members) {
        m.Str(member.name);
        for (int32_t v : member.values) m.I32(v);
    }
    return m.End();
}

Bytes MemberValues(int32_t value60, const std::vector<Carried>& values, int32_t count) {
    MessageWriter m(0x3F24);
    // The count follows the same rule as in MemberList, but a row is three numbers without a name:
    // two entries and the default count give value60, 2, then six numbers.
    m.I32(value60).I32(count < 0 ? static_cast<int32_t>(values.size()) : count);
    for (const auto& v : values) m.I32(v.carry).I32(v.a).I32(v.b);
    return m.End();
}

Bytes ClassValues(uint32_t id, int32_t level, int32_t classCode, int32_t classExtra, int32_t barAMax) {
    return MessageWriter(0x3F44).U32(id).I32(level).I32(classCode).I32(classExtra).I32(barAMax).I32(0).End();
}
Bytes SlotValues(uint32_t id, int32_t slot, int32_t a, int32_t b) {
    return MessageWriter(0x3F42).U32(id).I32(slot).I32(a).I32(b).End();
}
Bytes KeyedValue(uint32_t id, int32_t key, int32_t value) {
    return MessageWriter(0x3F61).U32(id).I32(key).I32(value).End();
}
Bytes MapValues(std::string_view map, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4) {
    return MessageWriter(0x3F54).Str(map).U8(b1).U8(b2).U8(b3).U8(b4).End();
}

}  // namespace testsupport::world
