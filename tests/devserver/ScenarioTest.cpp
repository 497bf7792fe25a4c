// Scenario files: what they build and the errors they report.
#include "tools/devserver/Scenario.h"

#include <gtest/gtest.h>

namespace {

using devserver::Scenario;
using devserver::ScenarioError;
using testsupport::Bytes;

// A body is cut between whole messages only, each piece as long as the limit allows.
TEST(Scenario, BodiesGoOutInPiecesOfWholeMessages) {
    using Pieces = std::vector<std::pair<size_t, size_t>>;
    // Builds a body from messages of the given sizes. AppendMessage is what makes the boundaries
    // known; a body made straight from bytes has none.
    auto body = [](std::initializer_list<size_t> sizes) {
        devserver::FrameBody b;
        for (size_t size : sizes) b.AppendMessage(Bytes(size, 0x11));
        return b;
    };
    struct Case {
        const char* name;
        devserver::FrameBody body;
        Pieces pieces;
    };
    // Pieces are begin and end offsets, here with a limit of 10. For 4, 4, 4 the third message
    // would reach 12, so the cut falls at 8. A message of 12 cannot be split and goes alone as 4
    // to 16. An empty body still gives one piece.
    const Case cases[] = {
        {"empty", {}, {{0, 0}}},
        {"within the limit", body({4, 6}), {{0, 10}}},
        {"exactly the limit", body({6, 4}), {{0, 10}}},
        {"over it", body({4, 4, 4}), {{0, 8}, {8, 12}}},
        {"a message alone over it", body({4, 12, 2}), {{0, 4}, {4, 16}, {16, 18}}},
        {"bytes with no messages known", devserver::FrameBody(Bytes(25, 0x11)), {{0, 25}}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.body.Pieces(10), c.pieces) << c.name;
    // With its old boundaries this body would give 0 to 8 and 8 to 12.
    devserver::FrameBody assigned = body({4, 4, 4});
    assigned = Bytes(12, 0x22);
    EXPECT_EQ(assigned.Pieces(10), (Pieces{{0, 12}})) << "assigned bytes forget the old messages";
}

TEST(Scenario, AMessageLongerThanAFrameIsAnError) {
    // The name alone is as long as a frame body may be, so the opcode and the other fields push
    // the message over. Pieces would let it through as one piece, so loading has to refuse it.
    const std::string name(testsupport::ServerFraming::MaxBodyBytes, 'n');
    EXPECT_THROW(Scenario::FromJsonText(R"({"pushes": [{"messages": [{"world": "character", "id": 2, "name": ")" + name +
                                        R"("}]}]})"),
                 ScenarioError);
}

TEST(Scenario, MessagesBuildFieldByFieldWithTheirMarkers) {
    auto s = Scenario::FromJsonText(R"({
      "defaults": false, "heartbeat": false,
      "replies": {"0x3010": [
        {"opcode": "0x3011", "fields": [{"i32": -1}, {"u32": "0x80000000"}, {"i16": 2}, {"u8": 9}, {"text": "ab"}, {"hex": "0a0B"}]},
        {"opcode": 12345, "end": false},
        {"opcode": "0x3B11", "end": 1}]},
      "pushes": [{"after": "connect", "delay_ms": 50, "messages": []}],
      "cues": [{"after": "0x3B10", "count": 3, "do": "stop_heartbeat"}]
    })");
    EXPECT_FALSE(s.answerHeartbeat);
    // Only the reply from the text is there, because "defaults": false leaves out the built-in
    // ones.
    EXPECT_EQ(s.replies.size(), 1u);
    // Numbers go little end first and a text ends with a zero byte. The first message closes with
    // the usual marker 03 03, the second (12345 = 0x3039) has none because of "end": false, and
    // the third writes its own end value 1 as 01 00.
    EXPECT_EQ(s.replies.at(0x3010), (Bytes{0x11, 0x30, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80, 0x02, 0x00, 0x09,
                                         'a', 'b', 0x00, 0x0A, 0x0B, 0x03, 0x03, 0x39, 0x30, 0x11, 0x3B, 0x01, 0x00}));
    ASSERT_EQ(s.pushes.size(), 1u);
    EXPECT_EQ(s.pushes[0].after, Scenario::OnConnect);
    EXPECT_EQ(s.pushes[0].delayMs, 50);
    ASSERT_EQ(s.cues.size(), 1u);
    EXPECT_EQ(s.cues[0].count, 3);
    EXPECT_EQ(s.cues[0].action, devserver::CueAction::StopHeartbeat);
}

TEST(Scenario, DefaultsAnswerTheLoginFamilyAndTheHeartbeat) {
    auto s = Scenario::Defaults();
    EXPECT_TRUE(s.keepCharacters);
    ASSERT_EQ(s.characters.size(), 1u);
    EXPECT_EQ(s.characters[0].name, "Hero");
    // A reply starts with its opcode, the request's plus one: 0x3000 is answered by 0x3001, stored
    // as 01 30.
    for (uint16_t request : {0x3000, 0x3040, 0x3B10}) {
        ASSERT_TRUE(s.replies.count(request)) << std::hex << request;
        const Bytes& reply = s.replies.at(request);
        EXPECT_EQ(reply[0] | reply[1] << 8, request + 1);
    }
}

TEST(Scenario, TextCommandsAnswerByCommandAndArgumentThenByCommand) {
    auto s = Scenario::FromJsonText(R"({
      "text_replies": {"ow61 win": [{"opcode": "0x3402", "end": false}], "ow61": [{"opcode": "0x3403", "end": false}]},
      "goods": [{"id": 1001, "name": "Sword", "icon": 7, "quality": 3, "values": {"12": 5, "21": 9}}]
    })");
    // "ow61 win" has an entry of its own, "ow61 claim" falls back to the one for "ow61", and
    // "ow62" has neither, so nothing is returned.
    ASSERT_TRUE(s.TextReply("ow61", "win"));
    EXPECT_EQ(*s.TextReply("ow61", "win"), (Bytes{0x02, 0x34}));
    ASSERT_TRUE(s.TextReply("ow61", "claim"));
    EXPECT_EQ(*s.TextReply("ow61", "claim"), (Bytes{0x03, 0x34}));
    EXPECT_FALSE(s.TextReply("ow62", "win"));
    ASSERT_TRUE(s.goods.count(1001));
    const Bytes& goods = s.goods.at(1001);
    // 0x3F17: name, empty text, 46 integers (id, icon, ..., quality), the end marker.
    ASSERT_EQ(goods.size(), 2u + 6 + 1 + 46 * 4 + 2);
    // The opcode takes 2 bytes, "Sword" with its zero 6 and the empty text 1, so the integers
    // begin at offset 9. Integer n, counted from 1, stands at 9 + (n - 1) * 4: number 12 at 53 and
    // number 21 at 89. One that is not given stays 0, like number 13 at the end.
    EXPECT_EQ(goods[0] | goods[1] << 8, 0x3F17);
    EXPECT_EQ(goods[9], 0xE9);  // 1001 = 0x03E9, little end first
    EXPECT_EQ(goods[13], 7);
    EXPECT_EQ(goods[9 + 45 * 4], 3);
    // Further integers by their number: 12 and 21.
    EXPECT_EQ(goods[9 + 11 * 4], 5);
    EXPECT_EQ(goods[9 + 20 * 4], 9);
    EXPECT_EQ(goods[9 + 12 * 4], 0);
}

TEST(Scenario, BadFilesGiveAClearError) {
    // Each text is wrong in one respect, such as a missing opcode, an odd count of hex digits or
    // an opcode beyond 16 bits. The goods value "1" is refused because the first integer already
    // holds the id.
    const char* bad[] = {
        "not json",
        "[]",
        R"({"replies": {"0x3000": [{"fields": []}]}})",
        R"({"replies": {"zz": []}})",
        R"({"replies": {"0x3000": [{"opcode": 1, "fields": [{"f64": 1}]}]}})",
        R"({"replies": {"0x3000": [{"opcode": 1, "fields": [{"hex": "abc"}]}]}})",
        R"({"cues": [{"after": "0x3000", "do": "explode"}]})",
        R"({"replies": {"0x3000": [{"opcode": "0x10000"}]}})",
        R"({"characters": [{"name": "A", "values": [1, 2]}]})",
        R"({"goods": [{"id": 1, "values": {"1": 5}}]})",
        R"({"goods": [{"id": 1, "values": {"x": 5}}]})",
        R"({"goods": [{"id": 1, "values": {"12": "many"}}]})",
        R"({"characters": [{"values": [1, 2, 3, 4]}]})",
        R"({"pushes": [{"after": "0x3040", "release": "leave", "messages": []}]})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Scenario::FromJsonText(text), ScenarioError);
    }
    // A file that cannot be opened reports the same error type as bad content, so a caller has one
    // type to catch.
    EXPECT_THROW(Scenario::FromFile("/nonexistent/scenario.json"), ScenarioError);
}

}  // namespace
