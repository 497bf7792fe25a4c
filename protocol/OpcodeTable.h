#pragma once
// The incoming opcodes as data, from protocol/OpcodeTable.def: what handles each one, whether the
// handler is built yet, its family and the events it may raise. The dispatcher's switch comes from
// the same list.
#include <cstdint>
#include <span>
#include <string_view>

enum class HandlerKind : uint8_t { Parser, ParserSelf, Inline };
enum class HandlerState : uint8_t { Built, Pending };
enum class MessageFamily : uint8_t {
    Login,
    Map,
    Player,
    Social,
    Notification,
    SessionValue,
    ItemRecord,
    CharacterUpdate,
    KeyedTables,
    ChatText,
    EquipWindow,
    Goods,
    Snapshot,
    Mount,
    FeatureValue,
    Timers,
};

struct OpcodeInfo {
    uint16_t opcode;
    HandlerKind kind;
    HandlerState state;
    MessageFamily family;
    std::string_view events;  // event names, space separated; empty when it raises none
};

class OpcodeTable {
public:
    OpcodeTable() = delete;
    static constexpr size_t OpcodeCount = 202;

    static std::span<const OpcodeInfo> All();
    static const OpcodeInfo* Find(uint16_t opcode);  // nullptr for an opcode without a handler
};
