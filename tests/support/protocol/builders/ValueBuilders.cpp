/*
 * Writes session value, item record and keyed table messages field by field through a
 * MessageWriter. Most builders are a single chain from opcode to End, while those with entry lists
 * pass their count through CountOf so that a test can announce a number other than the one sent.
 * Item records work differently: ItemRecordMessage stores values by record field, and Build sends
 * them in the order that Layout gives for the opcode. MakeLayout produces those orders, and the
 * same tables are open to tests through Layout.
 */
#include "tests/support/protocol/builders/ValueBuilders.h"

#include <map>
#include <stdexcept>

namespace testsupport {

namespace {

// Writes a fixed array without a count and returns the writer so that End can be chained. The
// writer is taken by non-const reference, so callers need a named one, not a temporary.
template <size_t N>
MessageWriter& Ints(MessageWriter& w, const std::array<int32_t, N>& values) {
    for (int32_t v : values) w.I32(v);
    return w;
}

int32_t CountOf(size_t entries, std::optional<int32_t> count) {
    // Tests whether a count was given, not whether it is nonzero, so an explicit 0 is sent as 0.
    // Two entries with a count of 5 announce 5 and carry 2.
    return count ? *count : static_cast<int32_t>(entries);
}

// Fields from..to inclusive, appended in order.
void Span(std::vector<int>& layout, int from, int to) {
    for (int f = from; f <= to; ++f) layout.push_back(f);
}

// Written from the message layouts, apart from the client's tables, so that each checks the other.
std::vector<int> MakeLayout(uint16_t opcode) {
    // Field 0, the key, comes first in all four layouts.
    std::vector<int> l{0};
    switch (opcode) {
    case 0x3F06:
    case 0x3F38:
        Span(l, 1, 14);
        Span(l, 17, 22);
        // Field 55 goes ahead of 23, and 15 and 16, skipped by the spans above, come after it.
        l.insert(l.end(), {55, 23, 15, 16});
        // The two opcodes differ in just this pair: 27, 28 against 25, 26. Both layouts have 47
        // fields, with field 36 as the 28th.
        if (opcode == 0x3F06) {
            l.insert(l.end(), {27, 28, 36});
        } else {
            l.insert(l.end(), {25, 26, 36});
        }
        Span(l, 50, 54);
        Span(l, 37, 49);
        l.push_back(56);
        break;
    case 0x3F0B:
        l.push_back(1);
        // Starts at 3 because this message does not carry field 2, which leaves 46 fields.
        Span(l, 3, 14);
        Span(l, 17, 22);
        l.insert(l.end(), {55, 23, 15, 16, 25, 26, 36});
        Span(l, 50, 54);
        Span(l, 37, 49);
        l.push_back(56);
        break;
    case 0x3F49:
        Span(l, 1, 4);
        // Fields 5 and 6 are not carried.
        Span(l, 7, 14);
        Span(l, 17, 22);
        // Here 36 comes before 25 and 26, and 55 is absent, so the tail of the other layouts
        // cannot be reused. The layout has 44 fields.
        l.insert(l.end(), {23, 15, 16, 36, 25, 26});
        Span(l, 50, 54);
        Span(l, 37, 49);
        l.push_back(56);
        break;
    default:
        throw std::invalid_argument("not an item record message");
    }
    return l;
}

}  // namespace

Bytes Message3F48(const std::array<int32_t, 67>& values) {
    MessageWriter w(0x3F48);
    return Ints(w, values).End();
}
Bytes Message3F81(int32_t value) { return MessageWriter(0x3F81).I32(value).End(); }
Bytes Message3F59(int32_t value) { return MessageWriter(0x3F59).I32(value).End(); }
Bytes Message3F65(const std::array<int32_t, 7>& values) {
    MessageWriter w(0x3F65);
    return Ints(w, values).End();
}
Bytes Message3F55(std::string_view text) { return MessageWriter(0x3F55).Str(text).End(); }
Bytes Message3F58(const std::array<std::string_view, 8>& texts) {
    MessageWriter w(0x3F58);
    // Eight texts, fixed by the array type, so no count is sent.
    for (auto text : texts) w.Str(text);
    return w.End();
}
Bytes Message3F53(int32_t value, std::string_view text) { return MessageWriter(0x3F53).I32(value).Str(text).End(); }
Bytes Message3F68(int32_t first, int32_t second) { return MessageWriter(0x3F68).I32(first).I32(second).End(); }
Bytes Message3F70(int32_t value, std::string_view text, std::string_view noticeText) {
    return MessageWriter(0x3F70).I32(value).Str(text).Str(noticeText).End();
}
Bytes Message3F62(int32_t a, int32_t b, std::string_view text) {
    return MessageWriter(0x3F62).I32(a).I32(b).Str(text).End();
}
Bytes Message3671(int32_t x, int32_t y, int32_t z, std::string_view text) {
    return MessageWriter(0x3671).I32(x).I32(y).I32(z).Str(text).End();
}

Bytes Message3B51(int32_t a, int32_t b, const std::vector<Entry3B51>& entries, std::optional<int32_t> count) {
    MessageWriter w(0x3B51);
    // The two leading values come before the count, and each entry then has its four integers
    // between its two texts.
    w.I32(a).I32(b).I32(CountOf(entries.size(), count));
    for (const auto& e : entries) {
        w.Str(e.text1);
        Ints(w, e.values);
        w.Str(e.text2).I32(e.last);
    }
    return w.End();
}

Bytes Message3FA8(int32_t a, int32_t b, const std::vector<Entry3FA8>& entries, std::optional<int32_t> count) {
    MessageWriter w(0x3FA8);
    w.I32(a).I32(b).I32(CountOf(entries.size(), count));
    // The text sits in the middle of the entry, after two integers and before three.
    for (const auto& e : entries) w.I32(e.value1).I32(e.value2).Str(e.text).I32(e.value3).I32(e.value4).I32(e.value5);
    return w.End();
}

Bytes Message3F9D(const std::array<int32_t, 6>& values, const std::array<std::pair<int32_t, int32_t>, 9>& entries) {
    MessageWriter w(0x3F9D);
    Ints(w, values);
    // Nine pairs after six values make 24 integers, with no count.
    for (const auto& [first, second] : entries) w.I32(first).I32(second);
    return w.End();
}

Bytes Message3F56(int32_t p, int32_t q) { return MessageWriter(0x3F56).I32(p).I32(q).End(); }

// ---- item records

ItemRecordMessage::ItemRecordMessage(uint16_t opcode, int32_t lead) : opcode_(opcode), lead_(lead) {
    // Called for its exception alone: a wrong opcode fails here and not later in Build.
    Layout(opcode);  // rejects other opcodes at once
}

ItemRecordMessage& ItemRecordMessage::Field(int index, int32_t value) {
    // at throws out_of_range for an index above 56, and for a negative one, which the cast turns
    // into a huge number. A field outside the opcode's layout is stored but not sent, such as 24,
    // or 5 for 0x3F49.
    fields_.at(static_cast<size_t>(index)) = value;
    return *this;
}

Bytes ItemRecordMessage::Build() const {
    MessageWriter w(opcode_);
    // The lead goes before the key and is not part of the layout, so 0x3F38 sends 48 integers for
    // its 47 layout fields.
    if (opcode_ == 0x3F38 || opcode_ == 0x3F49) w.I32(lead_);
    // Indexing without a check relies on the layouts holding numbers from 0 to 56, the bounds of
    // the array.
    for (int field : Layout(opcode_)) w.I32(fields_[static_cast<size_t>(field)]);
    return w.End();
}

const std::vector<int>& ItemRecordMessage::Layout(uint16_t opcode) {
    // Built once, on the first call, and unchanged afterwards, so the returned reference stays
    // valid and can be kept.
    static const std::map<uint16_t, std::vector<int>> layouts = {
        {0x3F06, MakeLayout(0x3F06)},
        {0x3F0B, MakeLayout(0x3F0B)},
        {0x3F38, MakeLayout(0x3F38)},
        {0x3F49, MakeLayout(0x3F49)},
    };
    auto found = layouts.find(opcode);
    // Catches opcodes missing from the map; a new layout needs both a case in MakeLayout and an
    // entry here.
    if (found == layouts.end()) throw std::invalid_argument("not an item record message");
    return found->second;
}

Bytes Message3F37(int32_t a, int32_t b, int32_t c, std::string_view text, int32_t d, int32_t e, int32_t f, int32_t g) {
    // The text is the fourth field, between the first three integers and the last four.
    return MessageWriter(0x3F37).I32(a).I32(b).I32(c).Str(text).I32(d).I32(e).I32(f).I32(g).End();
}

// ---- keyed tables

Bytes Message3F74(const std::array<int32_t, 36>& values) {
    MessageWriter w(0x3F74);
    return Ints(w, values).End();
}

Bytes Message3470(int32_t kind, const std::vector<Entry3470>& entries, std::optional<int32_t> count) {
    MessageWriter w(0x3470);
    // A constant 0 stands between the kind and the count, and callers cannot set it.
    w.I32(kind).I32(0).I32(CountOf(entries.size(), count));
    for (const auto& e : entries) w.I32(e.first).Str(e.text).I32(e.last);
    return w.End();
}

Bytes Message3901(std::string_view name, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e) {
    return MessageWriter(0x3901).Str(name).I32(a).I32(b).I32(c).I32(d).I32(e).End();
}

Bytes Message3FA6(int32_t id, int32_t p, int32_t q, int32_t r, int32_t state) {
    return MessageWriter(0x3FA6).I32(id).I32(p).I32(q).I32(r).I32(state).End();
}

Bytes Message3F45(int32_t a, std::string_view text, int32_t id) {
    // The id comes last here, after the text, whereas 0x3FA6 sends its id first.
    return MessageWriter(0x3F45).I32(a).Str(text).I32(id).End();
}

Bytes Message3F46(std::string_view key, std::string_view value) {
    return MessageWriter(0x3F46).Str(key).Str(value).End();
}

Bytes Message3FAD(int32_t mode, int32_t count, int32_t third, const std::vector<int32_t>& values) {
    MessageWriter w(0x3FAD);
    // The count is sent as given and not compared with the number of values, so a test that wants
    // them to agree must pass matching arguments.
    w.I32(mode).I32(count).I32(third);
    for (int32_t v : values) w.I32(v);
    return w.End();
}

}  // namespace testsupport
