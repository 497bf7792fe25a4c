#pragma once
// Builders of the server's social, goods-list, entry, registration, value-notice and notification
// messages: each returns one message body (opcode, fields in wire order, end marker) for tests and
// the local server.
#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "tests/support/protocol/ServerFraming.h"

namespace testsupport::social {

// ---- Social entries
struct ListEntry {  // one entry of the whole list
    std::string name;
    int32_t value1 = 0;
    std::string textA{};
    int32_t value2 = 0;
};
Bytes SocialList(const std::vector<ListEntry>& entries);  // 0x3701

struct FullEntry {  // 0x3711
    std::string name;
    int32_t value1 = 0;
    std::string textA{};
    std::string textB{};
    int32_t value3 = 0;
    std::string textC{};
    int32_t value4 = 0;
    int32_t value2 = 0;
    int32_t value5 = 0;
    int32_t value6 = 0;
    int32_t value7 = 0;
};
Bytes SocialEntry(const FullEntry& entry);

struct ShortEntry {  // 0x3F73
    std::string name;
    int32_t value1 = 0;
    int32_t value2 = 0;
    std::string textC{};
    int32_t value3 = 0;
    int32_t value5 = 0;
    int32_t value6 = 0;
    int32_t value7 = 0;
};
Bytes SocialEntryShort(const ShortEntry& entry);
Bytes SocialClear();    // 0x3F71
Bytes SocialRefresh();  // 0x3F72

struct Member {  // one member of 0x3751
    std::string text;
    std::array<int16_t, 5> shorts{};
    std::array<int32_t, 4> values{};
};
Bytes SocialMembers(const std::string& name, int32_t kind, const std::vector<Member>& members);  // 0x3751
Bytes SocialMemberTextsC(const std::string& name, const std::vector<std::string>& texts);        // 0x3761
Bytes SocialMemberTextsD(const std::string& name, const std::vector<std::string>& texts);        // 0x3771

// ---- Goods and records
using GoodsFields = std::array<int32_t, 7>;
Bytes CharacterGoods(uint32_t id, const std::string& text, int32_t valueA,
                     const std::vector<GoodsFields>& goods);  // 0x3411

struct StateEntry {  // 0x3F12
    int32_t id = 0;
    int32_t valueA = 0;
    std::array<int16_t, 4> shorts{};
    int32_t valueB = 0;
    std::string textA{};
    std::string textB{};
};
Bytes PlayerEntry(const StateEntry& entry);
Bytes PlayerEntryUpdate(int32_t id, int16_t value, const std::string& text);  // 0x3351

Bytes ListRecord(int32_t key, const std::string& text, const std::array<int32_t, 18>& values);  // 0x3F9E

struct Triple {
    int32_t a = 0;
    int32_t b = 0;
    int32_t c = 0;
};
Bytes RegisterGoods(const std::vector<Triple>& triples);  // 0x3FCE

// ---- Value notices
Bytes ValueTriples(const std::vector<Triple>& triples);  // 0x3341
Bytes ValueArray(const std::vector<int32_t>& values);     // 0x33A1
Bytes Notice3431(uint32_t a, int32_t b);
Bytes Notice34A2(int32_t kind);
Bytes Notice3F21(int32_t a, int32_t b, const std::string& text);
Bytes Notice3F99(int32_t kind, int32_t b);
Bytes Notice3F9A(int32_t value);
Bytes Notice3FA1(int32_t value);

// ---- Notifications: a run of integers and texts
using Field = std::variant<int32_t, uint32_t, std::string>;
Bytes Notification(uint16_t opcode, const std::vector<Field>& fields);
// 0x3F76: two integers, six (x, y) pairs, a text.
Bytes Notice3F76(int32_t a, int32_t b, const std::array<std::array<int32_t, 2>, 6>& pairs, const std::string& text);

}  // namespace testsupport::social
