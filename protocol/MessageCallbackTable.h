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

#include "protocol/AtomicShared.h"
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
    using Callback = std::function<void(const Value& payload)>;

    constexpr MessageEvent(std::string_view name, PayloadForm form) : name_(name), form_(form) {}
    MessageEvent(const MessageEvent&) = delete;
    MessageEvent& operator=(const MessageEvent&) = delete;

    std::string_view Name() const { return name_; }
    PayloadForm Form() const { return form_; }

    // The subscriber list is immutable once published: Add and Remove publish a new list, and a
    // raise reads the list once, so a raise that overlaps a change runs the old or the new list whole.
    // `owner` names the subscription; the same owner may subscribe more than once.
    void Add(const void* owner, Callback callback);
    bool Remove(const void* owner);  // drops the owner's last subscription
    void Raise(const Value& payload) const;
    size_t SubscriberCount() const;

private:
    struct Subscriber {
        const void* owner;
        Callback callback;
    };
    using List = std::vector<Subscriber>;

    std::string_view name_;
    PayloadForm form_;
    std::mutex writers_;  // serialises publishers only; raises never take it
    AtomicShared<const List> subscribers_;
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
