// Every message of these families, generated from its field layout and read through the receive
// path with its end marker intact; and the counted ones with a hostile count.
#include <map>
#include <string>
#include <string_view>

#include "protocol/OpcodeTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/ValueList.h"
#include "protocol/records/InterPlayer.h"
#include "tests/protocol_features/FeatureSession.h"

namespace {

using testsupport::Bytes;
using testsupport::MessageWriter;

// Field layouts: i = i32, u = u32, t = text, n = a count (the next [group] repeats that often).
const std::map<uint16_t, std::string>& Layouts() {
    static const std::map<uint16_t, std::string> layouts = {
        {0x3251, "ii"},
        {0x3291, "uttit" + std::string(25, 'i')},
        {0x34A1, "iiin[iti]ii"},
        {0x34B1, "i"},
        {0x34B6, "iniiiiii[iii]"},
        {0x34B8, "i"},
        {0x34BA, "ti"},
        {0x34C1, std::string(15, 'i')},
        {0x34C2, "iitiiii"},
        {0x34C6, std::string(16, 'i')},
        {0x3F0A, "t"},
        {0x3F17, "tt" + std::string(46, 'i')},
        {0x3F31, "t"},
        {0x3F32, "ti"},
        {0x3F33, "tiiti"},
        {0x3F34, "tt"},
        {0x3F35, "itt"},
        {0x3F36, "t"},
        {0x3F85, "tiii"},
        {0x3F94, "t"},
        {0x3F97, "iti"},
        {0x3F9B, ""},
        {0x3FAF, "ii"},
        {0x3FCC, "iitittt"},
        {0x3FD2, "in[iiiiiii]"},
        {0x3FD3, ""},
        {0x3FD4, "iiiii"},
        {0x3FD7, std::string(9, 'i')},
        {0x3FD8, "n[in[ii]]"},
        {0x3FD9, "ittt"},
        {0x3FE0, "tiii"},
        {0x3FE1, "tn[iiii]"},
        {0x3FE2, "itin[itii]"},
        {0x3FE3, "i"},
        {0x3FE4, "iii"},
        {0x3FE5, "i"},
        {0x3FE7, "iiiiii"},
        {0x3FE9, "iti"},
        {0x3FEA, "n[i]"},
        {0x3FEC, "n[iiii]"},
        {0x3FEE, "iit"},
        {0x3FF0, "tiin[iii]"},
        {0x3FF2, "iii"},
        {0x3FF4, "iiiu" + std::string(44, 'i') + "tt"},
        {0x3FF5, "iiiiu" + std::string(19, 'i')},
        {0x3FF6, "i"},
        {0x3FF8, "ii"},
        {0x3FF9, "iiiiiu" + std::string(19, 'i')},
        {0x3FFB, "iuu"},
    };
    return layouts;
}

bool IsOurs(MessageFamily family) {
    switch (family) {
        case MessageFamily::ChatText:
        case MessageFamily::EquipWindow:
        case MessageFamily::Goods:
        case MessageFamily::Snapshot:
        case MessageFamily::Mount:
        case MessageFamily::FeatureValue: return true;
        default: return false;
    }
}

// Writes the layout; every count is `count`, nested groups included. Returns where it stopped.
size_t Write(MessageWriter& w, std::string_view layout, size_t at, int32_t count, int32_t& serial) {
    int32_t repeat = 0;
    while (at < layout.size()) {
        const char field = layout[at++];
        switch (field) {
            case 'i': w.I32(++serial); break;
            case 'u': w.U32(0x80000000u + static_cast<uint32_t>(++serial)); break;
            case 't': w.Str("t" + std::to_string(++serial)); break;
            case 'n': w.I32(count); repeat = count; break;
            case '[': {
                size_t end = at;
                for (int32_t r = 0; r < repeat; ++r) end = Write(w, layout, at, count, serial);
                if (repeat <= 0) {  // skip the group unwritten
                    int depth = 1;
                    while (end < layout.size() && depth > 0) {
                        if (layout[end] == '[') ++depth;
                        if (layout[end] == ']') --depth;
                        ++end;
                    }
                }
                at = end;
                break;
            }
            case ']': return at;
            default: ADD_FAILURE() << "bad layout " << layout;
        }
    }
    return at;
}

Bytes Generate(uint16_t opcode, int32_t count) {
    MessageWriter w(opcode);
    int32_t serial = 0;
    Write(w, Layouts().at(opcode), 0, count, serial);
    return w.End();
}

class FrameLayout : public FeatureSession {};

TEST_F(FrameLayout, EveryMessageOfTheseFamiliesReadsExactlyItsFields) {
    size_t ours = 0;
    for (const auto& info : OpcodeTable::All()) {
        if (!IsOurs(info.family)) continue;
        ++ours;
        SCOPED_TRACE(testing::Message() << std::hex << info.opcode);
        EXPECT_EQ(info.state, HandlerState::Built);
        ASSERT_TRUE(Layouts().count(info.opcode)) << "no layout";
        for (int32_t count : {0, 2}) Receive(Generate(info.opcode, count));
    }
    EXPECT_EQ(ours, Layouts().size());
    EXPECT_EQ(events.Count("ConnectionLost"), 0u);
}

TEST_F(FrameLayout, HostileCountsStopAtTheEndOfTheMessage) {
    struct Case {
        uint16_t opcode;
        const char* event;  // nullptr: raises none
    };
    const Case cases[] = {{0x34A1, "Message34A1"}, {0x34B6, "Message34B6"}, {0x3FD2, "Message3FD2"},
                          {0x3FD8, nullptr},       {0x3FEA, "Message3FEA"}, {0x3FEC, "Message3FEC"},
                          {0x3FF0, "Message3FF0"}, {0x3FE1, "Message3FE1"}, {0x3FE2, "Message3FE2"}};
    for (int32_t hostile : {INT32_MAX, INT32_MIN}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << std::hex << c.opcode << " count " << std::dec << hostile);
            // The generated message holds one group of entries; the count announces 2^31 - 1.
            MessageWriter w(c.opcode);
            int32_t serial = 0;
            Write(w, Layouts().at(c.opcode), 0, 1, serial);
            Bytes body = w.End();
            const std::string layout = Layouts().at(c.opcode);
            // Patch the outermost count in place: find its offset by writing the prefix again.
            MessageWriter prefix(c.opcode);
            serial = 0;
            Write(prefix, layout.substr(0, layout.find('n')), 0, 1, serial);
            const size_t offset = prefix.Body().size();
            for (int b = 0; b < 4; ++b) body[offset + b] = static_cast<uint8_t>(static_cast<uint32_t>(hostile) >> (8 * b));

            const size_t errorsBefore = events.Count("ErrorText");
            const size_t raisedBefore = c.event ? events.Count(c.event) : 0;
            source.Push(server.Frame(body));
            ASSERT_TRUE(session.ReceiveFrom(source));
            // The trailing fields (or the marker) may have been read as entries: at most one report,
            // and a reported message changes nothing.
            const size_t reports = events.Count("ErrorText") - errorsBefore;
            EXPECT_LE(reports, 1u);
            if (c.event) {
                EXPECT_EQ(events.Count(c.event), raisedBefore + (reports == 0 ? 1 : 0));
            }
        }
    }
    // What the counts filled stays within what the messages carried.
    auto goods = session.GetPlayer();
    std::lock_guard lock(goods->Monitor());
    EXPECT_LE(goods->Goods.Size(), 2u);
    if (auto last = Last("Message3FEA").AsTable()) {
        EXPECT_LE(last->Get(PayloadKey::FeatureKey1).AsList()->Size(), 8u);
    }
    EXPECT_EQ(events.Count("ConnectionLost"), 0u);
}

}  // namespace
