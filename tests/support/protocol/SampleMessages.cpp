#include "tests/support/protocol/SampleMessages.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "tests/support/protocol/builders/FeatureBuilders.h"
#include "tests/support/protocol/builders/SocialBuilders.h"
#include "tests/support/protocol/builders/ValueBuilders.h"
#include "tests/support/protocol/builders/WorldBuilders.h"

namespace testsupport {

namespace {

size_t WriteLayout(MessageWriter& w, std::string_view layout, size_t at, int32_t& serial) {
    int32_t repeat = 0;
    while (at < layout.size()) {
        const char field = layout[at++];
        switch (field) {
            case 'i': w.I32(++serial); break;
            case 'u': w.U32(static_cast<uint32_t>(++serial)); break;
            case 's': w.I16(static_cast<int16_t>(++serial)); break;
            case 'b': w.U8(static_cast<uint8_t>(++serial)); break;
            case 't': w.Str("t" + std::to_string(++serial)); break;
            case 'n': w.I32(1); repeat = 1; break;
            case '[': {
                size_t end = at;
                for (int32_t r = 0; r < repeat; ++r) end = WriteLayout(w, layout, at, serial);
                at = end;
                break;
            }
            case ']': return at;
            default: break;
        }
    }
    return at;
}

std::string Ints(int n) { return std::string(static_cast<size_t>(n), 'i'); }

template <uint16_t Opcode>
Bytes Empty() {
    return MessageWriter(Opcode).End();
}

#define LAYOUT(hex, layout) {0x##hex, [] { return LayoutMessage(0x##hex, layout); }}
#define BUILT(hex, ...) {0x##hex, [] { return Bytes(__VA_ARGS__); }}

namespace w = testsupport::world;
namespace so = testsupport::social;

const std::vector<SampleMessage>& Table() {
    static const std::vector<SampleMessage> table = [] {
        std::vector<SampleMessage> rows = {
            // ---- login
            LAYOUT(3001, "i"),
            BUILT(3003, w::PlayerRecord({})),
            LAYOUT(3011, "in[iiiit]"),
            LAYOUT(3021, "i"),
            LAYOUT(3031, "i"),
            LAYOUT(3041, "i"),
            LAYOUT(3102, "utt"),
            LAYOUT(3112, "utt"),
            LAYOUT(3122, "tt"),
            LAYOUT(3152, "utt"),
            LAYOUT(3B11, ""),
            LAYOUT(3F27, "t"),
            LAYOUT(3F50, "uitti"),
            // ---- notifications
            LAYOUT(3101, "t"),
            LAYOUT(3111, "tt"),
            LAYOUT(3121, "t"),
            LAYOUT(3131, "t"),
            LAYOUT(3141, "t"),
            LAYOUT(3151, "t"),
            LAYOUT(3161, "t"),
            LAYOUT(3681, "iii"),
            LAYOUT(36A1, "i"),
            LAYOUT(3911, ""),
            LAYOUT(3A01, "i"),
            LAYOUT(3A11, "i"),
            LAYOUT(3A13, "iii"),
            LAYOUT(3A15, "iii"),
            LAYOUT(3A16, "i"),
            LAYOUT(3A21, "i"),
            LAYOUT(3A31, "i"),
            LAYOUT(3A61, "i"),
            LAYOUT(3B21, ""),
            LAYOUT(3F43, "iitt"),
            LAYOUT(3F47, "uiiiuui"),
            LAYOUT(3F51, "t"),
            LAYOUT(3F60, "i"),
            LAYOUT(3F63, "ut"),
            LAYOUT(3F67, "it"),
            LAYOUT(3F69, "i"),
            LAYOUT(3F75, "itiit"),
            BUILT(3F76, so::Notice3F76(1, 2, {{{3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}, {13, 14}}}, "key")),
            LAYOUT(3F77, "t"),
            LAYOUT(3F78, "t"),
            LAYOUT(3F79, "ti"),
            LAYOUT(3F80, "ii"),
            LAYOUT(3F82, "t"),
            LAYOUT(3F87, "iiit"),
            LAYOUT(3F8A, "i"),
            LAYOUT(3F8C, "i"),
            LAYOUT(3FA3, "iiii"),
            LAYOUT(3FAC, "iit"),
            LAYOUT(3FB0, "i"),
            LAYOUT(3FD0, "uiiiiui"),
            // ---- map
            BUILT(3201, w::MoveAnswer(0, 2, 3, 4)),  // answers move 0: confirmed
            BUILT(3202, w::OtherMoves(5, 2, 7, 6, 0)),
            BUILT(3211, w::StopAnswer(4, 0, 2, 3)),
            BUILT(3212, w::OtherStops(5, 7, 6, 2)),
            BUILT(3222, w::OtherTurns(7, 3)),
            LAYOUT(3232, "ui"),
            LAYOUT(3252, "uiiiui"),
            LAYOUT(32C0, "t"),
            LAYOUT(3401, "uiitt"),
            LAYOUT(3402, "uiit"),
            LAYOUT(34B4, "uitt"),
            BUILT(3F00, w::MapEntered({.name = "Field"})),
            BUILT(3F01, w::CharacterEnters({.id = 7, .name = "Other", .barAMax = 10})),
            BUILT(3F02, w::MapLeft()),
            BUILT(3F03, w::CharacterLeaves(8)),
            BUILT(3F04, w::PendingBar(7, 5, 1, 0, 2, 0)),
            BUILT(3F05, w::PendingClear(7, 0, 1, 2, 3)),
            BUILT(3F11, w::CharacterBars(7, 1, 2, 3, 4)),
            BUILT(3F15, w::OtherPlaced(7, 1, 2, 3)),
            LAYOUT(3F19, "uti"),
            BUILT(3F22, w::CharacterOut(9, 1)),
            LAYOUT(3F25, "uitt"),
            BUILT(3F28, w::TextRecord("Field", "b", "c", 1)),
            BUILT(3F29, w::Zone("Field", 1, 2, 3)),
            BUILT(3F30, w::CharacterValue55(7, 4)),
            BUILT(3F57, w::CharacterTexts(7, "a", "b")),
            LAYOUT(3F64, "tttii"),
            // ---- player
            LAYOUT(3301, "i"),
            LAYOUT(3391, "i"),
            BUILT(3F08, w::SkillEntry(1, 2, 3, 4, 5)),
            LAYOUT(3F09, Ints(27)),
            LAYOUT(3F10, Ints(12)),
            LAYOUT(3F13, "uui"),
            LAYOUT(3F14, "i"),
            LAYOUT(3F18, "tiii"),
            LAYOUT(3F20, "i"),
            BUILT(3F23, w::MemberList(1, 2, "a", "b", {{.name = "Ann", .values = {1, 2, 3, 4, 5}}})),
            BUILT(3F24, w::MemberValues(1, {{.carry = 1, .a = 2, .b = 3}})),
            LAYOUT(3F26, Ints(9)),
            LAYOUT(3F9F, Ints(17)),
            LAYOUT(3FA2, Ints(28)),
            LAYOUT(3FCD, "iii"),
            // ---- timers
            LAYOUT(3F07, "u" + Ints(7)),
            // ---- character updates
            LAYOUT(3F39, "iii"),
            LAYOUT(3F40, "uii"),
            LAYOUT(3F41, "ui"),
            BUILT(3F42, w::SlotValues(7, 1, 2, 3)),
            BUILT(3F44, w::ClassValues(7, 2, 100, 0, 10)),
            BUILT(3F54, w::MapValues("Field", 1, 2, 3, 4)),
            BUILT(3F61, w::KeyedValue(7, 1, 2)),
            LAYOUT(3F66, "iit"),
            LAYOUT(3F95, "ut"),
            // ---- social
            BUILT(3341, so::ValueTriples({{1, 2, 3}})),
            BUILT(3351, so::PlayerEntryUpdate(1, 2, "text")),
            BUILT(33A1, so::ValueArray({1, 2, 3})),
            BUILT(3411, so::CharacterGoods(7, "text", 1, {{1, 2, 3, 4, 5, 6, 7}})),
            BUILT(3431, so::Notice3431(7, 1)),
            BUILT(34A2, so::Notice34A2(1)),
            BUILT(3701, so::SocialList({{.name = "Ann", .value1 = 1, .textA = "a", .value2 = 2}})),
            BUILT(3711, so::SocialEntry({.name = "Ann", .value1 = 1, .textA = "a", .textB = "b"})),
            BUILT(3751, so::SocialMembers("Group", 1, {{.text = "m", .shorts = {1, 2, 3, 4, 5}, .values = {1, 2, 3, 4}}})),
            BUILT(3761, so::SocialMemberTextsC("Group", {"a", "b"})),
            BUILT(3771, so::SocialMemberTextsD("Group", {"a", "b"})),
            BUILT(3F12, so::PlayerEntry({.id = 1, .valueA = 2, .shorts = {1, 2, 3, 4}, .textA = "a"})),
            BUILT(3F21, so::Notice3F21(1, 2, "text")),
            BUILT(3F71, so::SocialClear()),
            BUILT(3F72, so::SocialRefresh()),
            BUILT(3F73, so::SocialEntryShort({.name = "Ann", .value1 = 1, .value2 = 2})),
            BUILT(3F99, so::Notice3F99(1, 2)),
            BUILT(3F9A, so::Notice3F9A(1)),
            BUILT(3F9E, so::ListRecord(1, "text", {})),
            BUILT(3FA1, so::Notice3FA1(1)),
            BUILT(3FCE, so::RegisterGoods({{1, 2, 3}})),
            // ---- session values
            BUILT(3671, Message3671(1, 2, 3, "text")),
            BUILT(3B51, Message3B51(1, 2, {{.text1 = "a", .values = {1, 2, 3, 4}, .text2 = "b", .last = 5}})),
            BUILT(3F48, Message3F48({})),
            BUILT(3F53, Message3F53(1, "text")),
            BUILT(3F55, Message3F55("text")),
            BUILT(3F56, Message3F56(1, 2)),
            BUILT(3F58, Message3F58({"a", "b", "c", "d", "e", "f", "g", "h"})),
            BUILT(3F59, Message3F59(1)),
            BUILT(3F62, Message3F62(1, 2, "text")),
            BUILT(3F65, Message3F65({1, 2, 3, 4, 5, 6, 7})),
            BUILT(3F68, Message3F68(1, 2)),
            BUILT(3F70, Message3F70(1, "text", "notice")),
            BUILT(3F81, Message3F81(1)),
            BUILT(3F9D, Message3F9D({1, 2, 3, 4, 5, 6}, {})),
            BUILT(3FA8, Message3FA8(1, 2, {{.value1 = 1, .value2 = 2, .text = "t"}})),
            // ---- item records
            BUILT(3F06, ItemRecordMessage(0x3F06).Key(1).GoodsId(2).Build()),
            BUILT(3F0B, ItemRecordMessage(0x3F0B).Key(1).GoodsId(2).Build()),
            BUILT(3F37, Message3F37(1, 2, 3, "text", 4, 5, 6, 7)),
            BUILT(3F38, ItemRecordMessage(0x3F38, 1).Key(1).GoodsId(2).Build()),
            BUILT(3F49, ItemRecordMessage(0x3F49, 1).Key(1).GoodsId(2).Build()),
            // ---- keyed tables
            BUILT(3470, Message3470(4, {{.first = 1, .text = "a", .last = 2}})),  // the last entry list
            BUILT(3901, Message3901("name", 1, 2, 3, 4, 5)),
            BUILT(3F45, Message3F45(1, "text", 2)),
            BUILT(3F46, Message3F46("key", "value")),
            BUILT(3F74, Message3F74({})),
            BUILT(3FA6, Message3FA6(1, 2, 3, 4, 0)),
            BUILT(3FAD, Message3FAD(0, 1, 2, {3})),
            // ---- chat and text
            LAYOUT(3251, "ii"),
            LAYOUT(3F0A, "t"),
            LAYOUT(3F31, "t"),
            LAYOUT(3F32, "ti"),
            LAYOUT(3F33, "tiiti"),
            LAYOUT(3F34, "tt"),
            LAYOUT(3F35, "itt"),
            LAYOUT(3F36, "t"),
            LAYOUT(3F85, "tiii"),
            LAYOUT(3F94, "t"),
            LAYOUT(3F97, "iti"),
            LAYOUT(3F9B, ""),
            // ---- equipment window
            LAYOUT(34A1, "iiin[iti]ii"),
            LAYOUT(34B1, "i"),
            LAYOUT(34B6, "iniiiiii[iii]"),
            LAYOUT(34B8, "i"),
            LAYOUT(34BA, "ti"),
            BUILT(34C1, EquipWindowMessage({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})),
            LAYOUT(34C2, "iitiiii"),
            BUILT(34C6, OwnerEquipWindowMessage({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 7)),
            // ---- goods
            BUILT(3F17, GoodsTemplateMessage(1, "Goods")),
            LAYOUT(3FAF, "ii"),
            LAYOUT(3FCC, "iitittt"),
            BUILT(3FD2, GoodsListMessage({{1, 2, 3, 4, 5, 6, 7}})),
            LAYOUT(3FD3, ""),
            LAYOUT(3FD4, "iiiii"),
            LAYOUT(3FD7, Ints(9)),
            BUILT(3FD8, ValueGroupsMessage({{.groupId = 1, .pairs = {{1, 2}}}})),
            LAYOUT(3FD9, "ittt"),
            // ---- snapshot
            BUILT(3291, SnapshotMessage({})),
            // ---- mounts
            BUILT(3FF4, MountTemplateMessage(1, 4)),
            BUILT(3FF5, PlayerMountMessage(1)),
            LAYOUT(3FF6, "i"),
            LAYOUT(3FF8, "ii"),
            BUILT(3FF9, CharacterMountMessage(7, 1)),
            LAYOUT(3FFB, "iuu"),
            // ---- feature values
            LAYOUT(3FE0, "tiii"),
            LAYOUT(3FE1, "tn[iiii]"),
            LAYOUT(3FE2, "itin[itii]"),
            LAYOUT(3FE3, "i"),
            LAYOUT(3FE4, "iii"),
            LAYOUT(3FE5, "i"),
            LAYOUT(3FE7, "iiiiii"),
            LAYOUT(3FE9, "iti"),
            LAYOUT(3FEA, "n[i]"),
            LAYOUT(3FEC, "n[iiii]"),
            LAYOUT(3FEE, "iit"),
            LAYOUT(3FF0, "tiin[iii]"),
            LAYOUT(3FF2, "iii"),
        };
        std::sort(rows.begin(), rows.end(),
                  [](const SampleMessage& a, const SampleMessage& b) { return a.opcode < b.opcode; });
        return rows;
    }();
    return table;
}

#undef LAYOUT
#undef BUILT

}  // namespace

Bytes LayoutMessage(uint16_t opcode, std::string_view layout) {
    MessageWriter w(opcode);
    int32_t serial = 0;
    WriteLayout(w, layout, 0, serial);
    return w.End();
}

std::span<const SampleMessage> SampleMessages() { return Table(); }

Bytes SampleFor(uint16_t opcode) {
    for (const auto& row : Table()) {
        if (row.opcode == opcode) return row.build();
    }
    return {};
}

}  // namespace testsupport
