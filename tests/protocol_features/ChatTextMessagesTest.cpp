// Texts, notices and the guild and system chat lines.
#include <string>

#include "protocol/PayloadKeys.h"
#include "protocol/ValueList.h"
#include "protocol/messages/InlineMessages.h"
#include "protocol/records/StaticTextTable.h"
#include "tests/protocol_features/FeatureSession.h"

namespace {

using testsupport::Bytes;
using testsupport::Concat;
using testsupport::MessageWriter;

// Feeds framed chat and notice messages into a session and checks the payload that each one raises
// as an event. Most payloads are keyed tables, while two messages pass a bare text. The two chat
// messages also add their payload to the session's chat history, which is shared by every message
// a test receives and is trimmed from the front at a fixed limit.
class ChatTextMessages : public FeatureSession {};

Value Text(const std::string& text) { return Value::Text(text); }
Value I32(int32_t value) { return Value::Int32(value); }

TEST_F(ChatTextMessages, PayloadsByMessage) {
    // Labels and name marks are taken from the text table, so the test follows its wording instead
    // of repeating it.
    const std::string world = std::string(StaticTextTable::Text(StaticText::ChatLabel3F35));
    const std::string guild = std::string(StaticTextTable::Text(StaticText::ChatLabel3F34));
    const std::string open = std::string(StaticTextTable::Text(StaticText::WorldNameOpen));
    const std::string close = std::string(StaticTextTable::Text(StaticText::WorldNameClose));
    struct Case {
        const char* event;
        Bytes message;
        Entries entries;
    };
    // 0x3F35 wraps the name in the open and close marks, even an empty one, whereas 0x3F34 passes
    // it bare. The id in 0x3F85 travels as text: 4000000000 would not fit a signed 32-bit integer.
    const Case cases[] = {
        {"Message3F35", MessageWriter(0x3F35).I32(-7).Str("Ann").Str("hi all").End(),
         {{PayloadKey::ChatValue1, I32(-7)}, {PayloadKey::Name, Text(open + "Ann" + close)},
          {PayloadKey::Text, Text("hi all")}, {PayloadKey::Kind, Text(world)}}},
        {"Message3F35", MessageWriter(0x3F35).I32(1).Str("").Str("x").End(),
         {{PayloadKey::ChatValue1, I32(1)}, {PayloadKey::Name, Text(open + close)},
          {PayloadKey::Text, Text("x")}, {PayloadKey::Kind, Text(world)}}},
        {"Message3F34", MessageWriter(0x3F34).Str("Sys").Str("restart").End(),
         {{PayloadKey::Name, Text("Sys")}, {PayloadKey::Text, Text("restart")}, {PayloadKey::Kind, Text(guild)}}},
        {"Message3F33", MessageWriter(0x3F33).Str("a").I32(2).I32(3).Str("b").I32(5).End(),
         {{PayloadKey::Notice3F33Text1, Text("a")}, {PayloadKey::Notice3F33A, I32(2)},
          {PayloadKey::Notice3F33B, I32(3)}, {PayloadKey::Notice3F33Text2, Text("b")},
          {PayloadKey::Notice3F33Value, I32(5)}}},
        {"Message3F32", MessageWriter(0x3F32).Str("t").I32(9).End(),
         {{PayloadKey::Notice3F32Text, Text("t")}, {PayloadKey::ExtraValue, I32(9)}}},
        {"Message3F85", MessageWriter(0x3F85).Str("4000000000").I32(3).I32(4).I32(6).End(),
         {{PayloadKey::CharacterId, Text("4000000000")}, {PayloadKey::CellX, I32(3)}, {PayloadKey::CellY, I32(4)},
          {PayloadKey::Direction, I32(6)}}},
        {"Message3251", MessageWriter(0x3251).I32(11).I32(12).End(),
         {{PayloadKey::Notice3251A, I32(11)}, {PayloadKey::ActionA, I32(12)}}},
        {"Message3F9B", MessageWriter(0x3F9B).End(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        Receive(c.message);
        ExpectTable(Last(c.event), c.entries);
    }
    // The two 0x3F35 rows and the one 0x3F34 row make three; the other five rows must add nothing.
    EXPECT_EQ(session.GetChatHistory()->Size(), 3u) << "only the two chat lines join the history";
}

TEST_F(ChatTextMessages, PlainTextsPassTheirText) {
    // Both messages arrive in one delivery and must still be split. An empty text is passed on as
    // a text value, not left out.
    Receive(Concat({MessageWriter(0x3F36).Str("notice").End(), MessageWriter(0x3F31).Str("").End()}));
    EXPECT_TRUE(Last("Message3F36") == Value::Text("notice"));
    EXPECT_TRUE(Last("Message3F31") == Value::Text(""));
}

TEST_F(ChatTextMessages, HistoryHoldsAtMostTheLimitAfterEachLine) {
    auto history = session.GetChatHistory();
    // Fills all but one place. The numbered values let the first entry show which line is the
    // oldest.
    for (size_t i = 0; i + 1 < InlineMessages::ChatHistoryLimit; ++i) history->Add(Value::Int32(static_cast<int32_t>(i)));
    Receive(MessageWriter(0x3F34).Str("s").Str("999th").End());
    ASSERT_EQ(history->Size(), InlineMessages::ChatHistoryLimit) << "999 + 1 keeps every line";
    EXPECT_TRUE(history->At(0) == Value::Int32(0));

    // One line over the limit: the new line is added and value 0 leaves the front, so value 1
    // comes first and the size is unchanged.
    Receive(MessageWriter(0x3F35).I32(0).Str("g").Str("newest").End());
    ASSERT_EQ(history->Size(), InlineMessages::ChatHistoryLimit);
    EXPECT_TRUE(history->At(0) == Value::Int32(1)) << "the oldest line went";
    // The history keeps the payload table itself, so a line can be read back by the same keys.
    EXPECT_EQ(history->At(history->Size() - 1).AsTable()->GetText(PayloadKey::Text), "newest");
}

}  // namespace
