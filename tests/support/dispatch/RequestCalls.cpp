#include "tests/support/dispatch/RequestCalls.h"

#include <memory>
#include <vector>

#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/Value.h"
#include "protocol/ValueList.h"

namespace testsupport {

int32_t SampleInt(size_t index) { return 1000 + static_cast<int32_t>(index); }
uint32_t SampleUInt(size_t index) { return 0x80000000u + static_cast<uint32_t>(index); }
std::string SampleText(size_t index) {
    std::string text(1, 't');
    text += std::to_string(index);
    return text;
}

namespace {

#define REQUEST_SAMPLE_I32(i) SampleInt(i)
#define REQUEST_SAMPLE_U32(i) SampleUInt(i)
#define REQUEST_SAMPLE_Text(i) SampleText(i)
#define REQUEST_SAMPLES_0()
#define REQUEST_SAMPLES_1(a) REQUEST_SAMPLE_##a(0)
#define REQUEST_SAMPLES_2(a, b) REQUEST_SAMPLES_1(a), REQUEST_SAMPLE_##b(1)
#define REQUEST_SAMPLES_3(a, b, c) REQUEST_SAMPLES_2(a, b), REQUEST_SAMPLE_##c(2)
#define REQUEST_SAMPLES_4(a, b, c, d) REQUEST_SAMPLES_3(a, b, c), REQUEST_SAMPLE_##d(3)
#define REQUEST_SAMPLES_5(a, b, c, d, e) REQUEST_SAMPLES_4(a, b, c, d), REQUEST_SAMPLE_##e(4)
#define REQUEST_SAMPLES_6(a, b, c, d, e, f) REQUEST_SAMPLES_5(a, b, c, d, e), REQUEST_SAMPLE_##f(5)
#define REQUEST_SAMPLES_7(a, b, c, d, e, f, g) REQUEST_SAMPLES_6(a, b, c, d, e, f), REQUEST_SAMPLE_##g(6)
#define REQUEST_SAMPLES_8(a, b, c, d, e, f, g, h) REQUEST_SAMPLES_7(a, b, c, d, e, f, g), REQUEST_SAMPLE_##h(7)
#define REQUEST_SAMPLES_9(a, b, c, d, e, f, g, h, i) REQUEST_SAMPLES_8(a, b, c, d, e, f, g, h), REQUEST_SAMPLE_##i(8)
#define REQUEST_SAMPLES_10(a, b, c, d, e, f, g, h, i, j) \
    REQUEST_SAMPLES_9(a, b, c, d, e, f, g, h, i), REQUEST_SAMPLE_##j(9)

bool CallPlain(GameSession& session, std::string_view operation) {
#define REQUEST_CALL_Plain(name, count, kinds) \
    if (operation == #name) {                  \
        session.name(REQUEST_SAMPLES_##count kinds); \
        return true;                           \
    }
#define REQUEST_CALL_Special(name, count, kinds)
#define REQUEST_CALL_Timer(name, count, kinds)
#define REQUEST(hex, name, build, count, kinds, names) REQUEST_CALL_##build(name, count, kinds)
#include "protocol/RequestTable.def"
#undef REQUEST
    return false;
}

bool CallSpecial(GameSession& session, std::string_view op) {
    const int32_t a = SampleInt(0), b = SampleInt(1), c = SampleInt(2);
    if (op == "SendLoginRequest") session.SendLoginRequest(a, SampleText(1), b, c);
    else if (op == "SendEnterWorldRequest") session.SendEnterWorldRequest(SampleText(0));
    else if (op == "SendChatChannel1") session.SendChatChannel1(SampleText(0));
    else if (op == "SendChatChannel2") session.SendChatChannel2(SampleText(0));
    else if (op == "SendChatChannel3") session.SendChatChannel3(SampleText(0));
    else if (op == "SendChatChannel4") session.SendChatChannel4(SampleText(0));
    else if (op == "SendChatChannel5") session.SendChatChannel5(SampleText(0));
    else if (op == "SendChatChannel6") session.SendChatChannel6(SampleText(0));
    else if (op == "SendChatPrivate") session.SendChatPrivate(SampleText(0), SampleText(1));
    else if (op == "SendMoveRequest") session.SendMoveRequest(a, b, c);
    else if (op == "SendMoveStartRequest") session.SendMoveStartRequest(a, b, c);
    else if (op == "SendMoveEndRequest") session.SendMoveEndRequest(a, b, c);
    else if (op == "SendActionRequest") session.SendActionRequest(a, b, c, SampleUInt(3), SampleInt(4));
    else if (op == "SendUseRequest") session.SendUseRequest(a, b);
    else if (op == "SendCheckedTextRequest") session.SendCheckedTextRequest(SampleText(0));
    else if (op == "SendPlayerKeyedRequest") session.SendPlayerKeyedRequest(a);
    else if (op == "SendGoodsCommand") session.SendGoodsCommand(a, SampleText(1));
    else if (op == "SendEntryListRequest") {
        ValueList list;
        for (int i = 0; i < 2; ++i) {
            auto table = std::make_shared<KeyedTable>();
            table->Set(PayloadKey::EntryValue1, Value::Int32(a + i));
            table->Set(PayloadKey::EntryValue2, Value::Int32(b + i));
            table->Set(PayloadKey::EntryValue3, Value::Int32(c + i));
            list.Add(Value::Table(table));
        }
        session.SendEntryListRequest(list);
    } else if (op == "SendValueArrayRequest") {
        std::vector<Value> values{Value::Int32(a), Value::Int32(b)};
        session.SendValueArrayRequest(2, values);
    } else if (op == "SendHeartbeat") session.SendHeartbeat();
    else if (op == "SendPendingScanRequest") session.SendPendingScanRequest();
    else if (op == "SendDelayedApplyRequest") session.SendDelayedApplyRequest(a);
    else return false;
    return true;
}

}  // namespace

bool CallRequest(GameSession& session, const RequestInfo& info) {
    if (info.build == RequestBuild::Plain) return CallPlain(session, info.operation);
    return CallSpecial(session, info.operation);
}

}  // namespace testsupport
