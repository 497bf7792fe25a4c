/*
 * Turns a row of the request table into a callable that sends that request with sample arguments.
 * Rows built as Plain get their call from a macro expansion of the table itself, so a new Plain
 * row needs no code here. Other rows are matched by operation name in a hand-written list, and one
 * missing from it gives an empty function. CallRequest looks up the caller, checks it and runs it
 * on the session.
 */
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
// The top bit is set, so sample 3 is 0x80000003, a value that does not fit a positive int32_t.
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
// Each field's place gives its sample index, so (I32, Text) expands to SampleInt(0),
// SampleText(1). Every macro builds on the one before it, and a row with more than ten fields
// needs a further one.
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

RequestCall PlainCaller(std::string_view operation) {
// The parenthesised field list in `kinds` becomes the argument list of the REQUEST_SAMPLES macro
// chosen by `count`, so the two must agree. The operation is compared with the method's own name.
#define REQUEST_CALL_Plain(name, count, kinds)                                          \
    if (operation == #name) {                                                           \
        return [](GameSession& session) { session.name(REQUEST_SAMPLES_##count kinds); }; \
    }
// Special and Timer rows expand to nothing here. Each build value used in the table needs such a
// macro, or the include below does not compile.
#define REQUEST_CALL_Special(name, count, kinds)
#define REQUEST_CALL_Timer(name, count, kinds)
#define REQUEST(hex, name, build, count, kinds, names) REQUEST_CALL_##build(name, count, kinds)
#include "protocol/RequestTable.def"
#undef REQUEST
    return {};
}

RequestCall SpecialCaller(std::string_view op) {
    // The lambdas capture these by value, so a returned caller stays valid after this function
    // ends.
    const int32_t a = SampleInt(0), b = SampleInt(1), c = SampleInt(2);
    const std::string t0 = SampleText(0), t1 = SampleText(1);
    using S = GameSession;
    if (op == "SendLoginRequest") return [=](S& s) { s.SendLoginRequest(a, t1, b, c); };
    if (op == "SendEnterWorldRequest") return [=](S& s) { s.SendEnterWorldRequest(t0); };
    if (op == "SendChatChannel1") return [=](S& s) { s.SendChatChannel1(t0); };
    if (op == "SendChatChannel2") return [=](S& s) { s.SendChatChannel2(t0); };
    if (op == "SendChatChannel3") return [=](S& s) { s.SendChatChannel3(t0); };
    if (op == "SendChatChannel4") return [=](S& s) { s.SendChatChannel4(t0); };
    if (op == "SendChatChannel5") return [=](S& s) { s.SendChatChannel5(t0); };
    if (op == "SendChatChannel6") return [=](S& s) { s.SendChatChannel6(t0); };
    if (op == "SendChatPrivate") return [=](S& s) { s.SendChatPrivate(t0, t1); };
    if (op == "SendMoveRequest") return [=](S& s) { s.SendMoveRequest(a, b, c); };
    if (op == "SendMoveStartRequest") return [=](S& s) { s.SendMoveStartRequest(a, b, c); };
    if (op == "SendMoveEndRequest") return [=](S& s) { s.SendMoveEndRequest(a, b, c); };
    if (op == "SendActionRequest") return [=](S& s) { s.SendActionRequest(a, b, c, SampleUInt(3), SampleInt(4)); };
    if (op == "SendUseRequest") return [=](S& s) { s.SendUseRequest(a, b); };
    if (op == "SendCheckedTextRequest") return [=](S& s) { s.SendCheckedTextRequest(t0); };
    if (op == "SendPlayerKeyedRequest") return [=](S& s) { s.SendPlayerKeyedRequest(a); };
    if (op == "SendGoodsCommand") return [=](S& s) { s.SendGoodsCommand(a, t1); };
    if (op == "SendEntryListRequest") {
        // The list is built once at lookup and shared by every call of the returned function. Its
        // two entries hold 1000, 1001, 1002 and 1001, 1002, 1003.
        auto list = std::make_shared<ValueList>();
        for (int i = 0; i < 2; ++i) {
            auto table = std::make_shared<KeyedTable>();
            table->Set(PayloadKey::EntryValue1, Value::Int32(a + i));
            table->Set(PayloadKey::EntryValue2, Value::Int32(b + i));
            table->Set(PayloadKey::EntryValue3, Value::Int32(c + i));
            list->Add(Value::Table(table));
        }
        return [list](S& s) { s.SendEntryListRequest(*list); };
    }
    if (op == "SendValueArrayRequest") {
        std::vector<Value> values{Value::Int32(a), Value::Int32(b)};
        // The count passed must match the two values built above.
        return [values](S& s) { s.SendValueArrayRequest(2, values); };
    }
    if (op == "SendHeartbeat") return [](S& s) { s.SendHeartbeat(); };
    if (op == "SendPendingScanRequest") return [](S& s) { s.SendPendingScanRequest(); };
    if (op == "SendDelayedApplyRequest") return [=](S& s) { s.SendDelayedApplyRequest(a); };
    return {};
}

}  // namespace

RequestCall RequestCaller(const RequestInfo& info) {
    // Everything that is not Plain, timer requests included, is looked up by name.
    return info.build == RequestBuild::Plain ? PlainCaller(info.operation) : SpecialCaller(info.operation);
}

bool CallRequest(GameSession& session, const RequestInfo& info) {
    auto call = RequestCaller(info);
    // Calling an empty std::function would throw, so a row without a caller is reported as false.
    if (!call) return false;
    call(session);
    return true;
}

}  // namespace testsupport
