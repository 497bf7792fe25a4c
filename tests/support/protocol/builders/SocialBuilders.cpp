/*
 * Turns plain structs and arguments into message bodies by writing their fields through a
 * MessageWriter in wire order. Variable lists are sent as a 32-bit count followed by the entries,
 * and fixed arrays are sent bare, so a reader must know their length. Messages that differ in
 * nothing but the opcode share the helpers MemberTexts and Triples. Notification is the free-form
 * case, where the caller chooses both the opcode and the run of fields.
 */
#include "tests/support/protocol/builders/SocialBuilders.h"

#include <type_traits>

namespace testsupport::social {

namespace {

// Shared layout: the name, the number of texts, then the texts. No texts gives the name and a
// count of 0.
Bytes MemberTexts(uint16_t opcode, const std::string& name, const std::vector<std::string>& texts) {
    MessageWriter w(opcode);
    w.Str(name).I32(static_cast<int32_t>(texts.size()));
    for (const auto& text : texts) w.Str(text);
    return w.End();
}

// The count is in triples, not integers: two triples send 2 and then six values.
Bytes Triples(uint16_t opcode, const std::vector<Triple>& triples) {
    MessageWriter w(opcode);
    w.I32(static_cast<int32_t>(triples.size()));
    for (const auto& t : triples) w.I32(t.a).I32(t.b).I32(t.c);
    return w.End();
}

}  // namespace

Bytes SocialList(const std::vector<ListEntry>& entries) {
    MessageWriter w(0x3701);
    w.I32(static_cast<int32_t>(entries.size()));
    for (const auto& e : entries) w.Str(e.name).I32(e.value1).Str(e.textA).I32(e.value2);
    return w.End();
}

// The wire order does not follow the numbers in the field names: value3 comes before value4, and
// value2 follows value4. Sorting these calls by name would change the message.
Bytes SocialEntry(const FullEntry& e) {
    return MessageWriter(0x3711)
        .Str(e.name)
        .I32(e.value1)
        .Str(e.textA)
        .Str(e.textB)
        .I32(e.value3)
        .Str(e.textC)
        .I32(e.value4)
        .I32(e.value2)
        .I32(e.value5)
        .I32(e.value6)
        .I32(e.value7)
        .End();
}

// Leaves out textA, textB and value4 of the full entry, and sends value2 straight after value1, so
// the two layouts cannot be swapped by changing the opcode.
Bytes SocialEntryShort(const ShortEntry& e) {
    return MessageWriter(0x3F73)
        .Str(e.name)
        .I32(e.value1)
        .I32(e.value2)
        .Str(e.textC)
        .I32(e.value3)
        .I32(e.value5)
        .I32(e.value6)
        .I32(e.value7)
        .End();
}

Bytes SocialClear() { return MessageWriter(0x3F71).End(); }
Bytes SocialRefresh() { return MessageWriter(0x3F72).End(); }

Bytes SocialMembers(const std::string& name, int32_t kind, const std::vector<Member>& members) {
    MessageWriter w(0x3751);
    // The kind stands between the name and the member count.
    w.Str(name).I32(kind).I32(static_cast<int32_t>(members.size()));
    for (const auto& m : members) {
        w.Str(m.text);
        // The five shorts go out as 16-bit fields and the four values as 32-bit ones; writing
        // either with the other call would shift what follows.
        for (auto s : m.shorts) w.I16(s);
        for (auto v : m.values) w.I32(v);
    }
    return w.End();
}

Bytes SocialMemberTextsC(const std::string& name, const std::vector<std::string>& texts) {
    return MemberTexts(0x3761, name, texts);
}
Bytes SocialMemberTextsD(const std::string& name, const std::vector<std::string>& texts) {
    return MemberTexts(0x3771, name, texts);
}

Bytes CharacterGoods(uint32_t id, const std::string& text, int32_t valueA, const std::vector<GoodsFields>& goods) {
    MessageWriter w(0x3411);
    // The count is in goods, each seven integers long: two goods send 2 and then fourteen
    // integers.
    w.U32(id).Str(text).I32(valueA).I32(static_cast<int32_t>(goods.size()));
    for (const auto& g : goods) {
        for (auto v : g) w.I32(v);
    }
    return w.End();
}

Bytes PlayerEntry(const StateEntry& e) {
    MessageWriter w(0x3F12);
    w.I32(e.id).I32(e.valueA);
    // Four 16-bit fields without a count, between valueA and valueB.
    for (auto s : e.shorts) w.I16(s);
    return w.I32(e.valueB).Str(e.textA).Str(e.textB).End();
}

Bytes PlayerEntryUpdate(int32_t id, int16_t value, const std::string& text) {
    // The value is a single 16-bit field here, unlike the 32-bit id before it.
    return MessageWriter(0x3351).I32(id).I16(value).Str(text).End();
}

Bytes ListRecord(int32_t key, const std::string& text, const std::array<int32_t, 18>& values) {
    MessageWriter w(0x3F9E);
    w.I32(key).Str(text);
    // Eighteen values with no count before them; the array type holds callers to that number.
    for (auto v : values) w.I32(v);
    return w.End();
}

Bytes RegisterGoods(const std::vector<Triple>& triples) { return Triples(0x3FCE, triples); }
Bytes ValueTriples(const std::vector<Triple>& triples) { return Triples(0x3341, triples); }

Bytes ValueArray(const std::vector<int32_t>& values) {
    MessageWriter w(0x33A1);
    w.I32(static_cast<int32_t>(values.size()));
    for (auto v : values) w.I32(v);
    return w.End();
}

Bytes Notice3431(uint32_t a, int32_t b) { return MessageWriter(0x3431).U32(a).I32(b).End(); }
Bytes Notice34A2(int32_t kind) { return MessageWriter(0x34A2).I32(kind).End(); }
Bytes Notice3F21(int32_t a, int32_t b, const std::string& text) {
    return MessageWriter(0x3F21).I32(a).I32(b).Str(text).End();
}
Bytes Notice3F99(int32_t kind, int32_t b) { return MessageWriter(0x3F99).I32(kind).I32(b).End(); }
Bytes Notice3F9A(int32_t value) { return MessageWriter(0x3F9A).I32(value).End(); }
Bytes Notice3FA1(int32_t value) { return MessageWriter(0x3FA1).I32(value).End(); }

// Writes the fields in the given order with no count and no type marks, so the list must match
// what the reader of that opcode expects. An empty list gives a message without fields.
Bytes Notification(uint16_t opcode, const std::vector<Field>& fields) {
    MessageWriter w(opcode);
    for (const auto& field : fields) {
        // The held type picks the writer call: a plain 5 goes out through I32, while an unsigned
        // field has to be passed as uint32_t.
        std::visit(
            [&w](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // decay_t strips the const reference from the type of v; without it neither
                // comparison would match. The last branch takes whatever is left, which is
                // std::string for the present Field.
                if constexpr (std::is_same_v<T, int32_t>) {
                    w.I32(v);
                } else if constexpr (std::is_same_v<T, uint32_t>) {
                    w.U32(v);
                } else {
                    w.Str(v);
                }
            },
            field);
    }
    return w.End();
}

Bytes Notice3F76(int32_t a, int32_t b, const std::array<std::array<int32_t, 2>, 6>& pairs, const std::string& text) {
    MessageWriter w(0x3F76);
    w.I32(a).I32(b);
    // Pairs are written x then y, twelve integers in all, so the text is the fifteenth field.
    for (const auto& p : pairs) w.I32(p[0]).I32(p[1]);
    return w.Str(text).End();
}

}  // namespace testsupport::social
