/*
 * Turns a raw request into named, typed fields by the layouts the request table holds for its
 * opcode, and prints the result as one log line. DecodeRequest tries the layouts in order and
 * DecodeAs walks one of them with a Cursor, whose end position and overrun flag decide whether the
 * layout fits. Describe then works from the decoded request, cutting long values and hiding secret
 * ones.
 */
#include "tools/devserver/RequestDecoder.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/base/Text.h"

namespace devserver {

namespace {

using testsupport::Bytes;

// Bounds-checked little-endian reads; a read past the end sets `overrun` and gives 0 or "".
struct Cursor {
    const Bytes& bytes;
    // Starts behind the two opcode bytes, which DecodeRequest reads itself.
    size_t at = 2;
    bool overrun = false;

    uint32_t U32() {
        // A short rest is skipped whole, so later reads fail as well. In a 7-byte message the
        // first read takes offsets 2 to 5, and the second finds one byte, moves to 7 and gives 0.
        if (at + 4 > bytes.size()) {
            overrun = true;
            at = bytes.size();
            return 0;
        }
        // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would
        // be shifted into the sign bit.
        uint32_t v = uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
                     uint32_t(bytes[at + 3]) << 24;
        at += 4;
        return v;
    }
    std::string Text() {
        std::string text;
        while (at < bytes.size() && bytes[at] != 0) text.push_back(static_cast<char>(bytes[at++]));
        // The terminating zero is consumed but not returned. A text that runs to the end without
        // one keeps its characters and counts as an overrun.
        if (at < bytes.size()) {
            ++at;
        } else {
            overrun = true;
        }
        return text;
    }
};

DecodedRequest DecodeAs(const Bytes& message, const RequestInfo& info) {
    DecodedRequest out;
    out.opcode = info.opcode;
    out.operation = std::string(info.operation);
    out.raw = message;
    Cursor in{message};
    for (size_t i = 0; i < info.fields.size(); ++i) {
        DecodedField field;
        field.kind = info.fields[i];
        field.name = std::string(info.FieldName(i));
        if (field.name.empty()) field.name = fmt::format("f{}", i + 1);
        switch (field.kind) {
            case RequestField::I32: field.number = static_cast<int32_t>(in.U32()); break;
            case RequestField::U32: field.number = in.U32(); break;
            case RequestField::Text:
            case RequestField::Secret: field.text = in.Text(); break;
            case RequestField::Entries:
            case RequestField::Ints: {
                field.number = static_cast<int32_t>(in.U32());
                const int64_t per = field.kind == RequestField::Entries ? 3 : 1;
                // An entry is three integers, so a count of 2 reads six items. A negative count
                // reads none, and a count larger than the message stops at the first failed read,
                // which still adds its 0.
                for (int64_t k = 0; k < field.number * per && !in.overrun; ++k) {
                    field.items.push_back(static_cast<int32_t>(in.U32()));
                }
                break;
            }
        }
        out.fields.push_back(std::move(field));
    }
    out.exact = !in.overrun && in.at == message.size();
    return out;
}

// Longer texts and lists are cut in the log line, so that one request cannot flood the log.
constexpr size_t MaxLoggedTextBytes = 64;
constexpr size_t MaxLoggedItems = 16;

// Texts from the client go into one log line: control characters are shown escaped.
std::string Printable(const std::string& whole) {
    const size_t keep = base::Utf8PrefixWithin(whole, MaxLoggedTextBytes);
    const std::string_view text(whole.data(), keep);
    std::string out;
    for (char ch : text) {
        // Without the cast, the bytes of non-ASCII UTF-8 text would be negative where char is
        // signed and would be escaped too.
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) {
            out += fmt::format("\\x{:02x}", static_cast<unsigned char>(ch));
        } else {
            out.push_back(ch);
        }
    }
    if (keep < whole.size()) out += fmt::format("...({} bytes)", whole.size());
    return out;
}

std::string Items(const std::vector<int32_t>& items) {
    if (items.size() <= MaxLoggedItems) return fmt::format("{}", fmt::join(items, ","));
    return fmt::format("{},...({} items)", fmt::join(items.begin(), items.begin() + MaxLoggedItems, ","), items.size());
}

}  // namespace

const DecodedField* DecodedRequest::Field(std::string_view name) const {
    for (const auto& field : fields) {
        if (field.name == name) return &field;
    }
    return nullptr;
}

std::string DecodedRequest::Describe() const {
    if (operation.empty()) return fmt::format("request 0x{:04X} (unknown, {} bytes)", opcode, raw.size());
    std::string line = fmt::format("request 0x{:04X} {}", opcode, operation);
    for (const auto& field : fields) {
        switch (field.kind) {
            case RequestField::I32:
            case RequestField::U32: line += fmt::format(" {}={}", field.name, field.number); break;
            case RequestField::Text: line += fmt::format(" {}=\"{}\"", field.name, Printable(field.text)); break;
            case RequestField::Secret: line += fmt::format(" {}=<{} bytes, hidden>", field.name, field.text.size()); break;
            case RequestField::Entries:
            case RequestField::Ints: line += fmt::format(" {}=[{}]", field.name, Items(field.items)); break;
        }
    }
    if (!exact) line += " (length does not match the layout)";
    return line;
}

DecodedRequest DecodeRequest(const Bytes& message) {
    const uint16_t opcode = message.size() < 2 ? 0 : static_cast<uint16_t>(message[0] | message[1] << 8);
    const auto layouts = RequestTable::Find(opcode);
    if (layouts.empty()) {
        DecodedRequest unknown;
        unknown.opcode = opcode;
        unknown.raw = message;
        return unknown;
    }
    for (const auto* info : layouts) {
        // Order matters when several layouts could read the message exactly: the first one wins.
        auto decoded = DecodeAs(message, *info);
        if (decoded.exact) return decoded;
    }
    // No layout fits, so the fields are a best effort with exact left false, which Describe points
    // out at the end of its line.
    return DecodeAs(message, *layouts.front());
}

}  // namespace devserver
