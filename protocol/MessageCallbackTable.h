#pragma once
// The seam between the protocol library and the game: one event per kind of incoming message plus
// the session's own. Raisers run on the receive thread, timer and socket pool threads or the main
// thread; subscribers run synchronously on the raiser's thread.
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

#include "protocol/SubscriberList.h"
#include "protocol/Value.h"

// What an event's payload holds.
enum class PayloadForm {
    None,                   // null
    Integer,                // boxed signed 32-bit
    UnsignedInteger,        // boxed unsigned 32-bit
    UnsignedOrInteger,      // an id, boxed unsigned by most raisers and signed by one
    BooleanOrNone,          // boxed bool or null
    Text,                   // a text read from the message
    FixedText,              // a text fixed by the raiser, naming the condition
    PayloadTable,           // KeyedTable with text keys
    IntegerTable,           // IntegerTable
    IntegerTableOrInteger,  // IntegerTable or boxed signed 32-bit
    IntegerList,            // ValueList of Int32
    PayloadTableList,       // ValueList of tables
    IntegerTableList,       // ValueList of integer tables
    GoodsTable,             // KeyedTable of goods records by boxed id
    Record,                 // a protocol record
};

class MessageEvent {
public:
    using Callback = SubscriberList<Value>::Callback;

    constexpr MessageEvent(std::string_view name, PayloadForm form) : name_(name), form_(form) {}
    MessageEvent(const MessageEvent&) = delete;
    MessageEvent& operator=(const MessageEvent&) = delete;

    std::string_view Name() const { return name_; }
    PayloadForm Form() const { return form_; }

    void Add(const void* owner, Callback callback) { subscribers_.Add(owner, std::move(callback)); }
    bool Remove(const void* owner) { return subscribers_.Remove(owner); }  // the owner's last subscription
    void Raise(const Value& payload) const {
        if (mutedOnThisThread_ == 0) subscribers_.Raise(payload);
    }
    size_t SubscriberCount() const { return subscribers_.Count(); }

    // While one lives, no event raised on its thread reaches a subscriber (a message read through
    // to check that it is whole must not be seen).
    class MuteOnThisThread {
    public:
        MuteOnThisThread() { ++mutedOnThisThread_; }
        ~MuteOnThisThread() { --mutedOnThisThread_; }
        MuteOnThisThread(const MuteOnThisThread&) = delete;
        MuteOnThisThread& operator=(const MuteOnThisThread&) = delete;
    };

private:
    static inline thread_local int mutedOnThisThread_ = 0;
    std::string_view name_;
    PayloadForm form_;
    SubscriberList<Value> subscribers_;
};

class MessageCallbackTable {
public:
    MessageCallbackTable() = delete;

#define MESSAGE_EVENT(name, form)                                        \
    static inline MessageEvent name{#name, PayloadForm::form};           \
    static void Raise##name(const Value& payload = Value()) { name.Raise(payload); }
#include "protocol/MessageEvents.def"
#undef MESSAGE_EVENT

    // Every event, in declaration order (the intake subscribes from this list).
    static std::span<MessageEvent* const> Events();
    static MessageEvent* Find(std::string_view name);
};
