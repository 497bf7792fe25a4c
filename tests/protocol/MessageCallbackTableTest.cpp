/*
 * Checks the table of protocol events: its contents and order, lookup by name, and how subscribers
 * are added, run and removed. The events are shared by the whole process, so a test that
 * subscribes takes its handlers off again before the locals they refer to go away. A subscription
 * is known by its owner's address, which is why plain local integers serve as owners. The last
 * test raises an event on one thread while another changes its subscribers.
 */
#include "protocol/MessageCallbackTable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "protocol/KeyedTable.h"
#include "tests/support/protocol/ExpectedTables.h"

namespace {

TEST(MessageCallbackTable, ListsEveryEventOnceInOrder) {
    auto events = MessageCallbackTable::Events();
    // Stops here on a wrong size, since front and back of an empty list are undefined.
    ASSERT_EQ(events.size(), 182u);
    EXPECT_EQ(events.front()->Name(), "ConnectionLost");
    EXPECT_EQ(events.back()->Name(), "Message3FA2B");
    std::set<std::string_view> names;
    // Insert reports false for a name already in the set, so a duplicate fails with that name
    // printed.
    for (auto* event : events) EXPECT_TRUE(names.insert(event->Name()).second) << event->Name();
    EXPECT_EQ(MessageCallbackTable::Find("Message3F07"), &MessageCallbackTable::Message3F07);
    EXPECT_EQ(MessageCallbackTable::Message3F07.Form(), PayloadForm::UnsignedOrInteger);
    EXPECT_EQ(MessageCallbackTable::Find("Nope"), nullptr);
}

// Row by row against the event list written out apart from the list that generates the table.
TEST(MessageCallbackTable, MatchesTheProtocolsEventListInOrder) {
    const auto expected = testsupport::expected::Events();
    const auto events = MessageCallbackTable::Events();
    // The loop indexes both lists by one counter, so unequal sizes have to stop the test first.
    ASSERT_EQ(events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(events[i]->Name(), expected[i].name) << "at " << i;
        const auto form = testsupport::expected::PayloadFormOf(expected[i].payload);
        // A payload word with no known form stops the test before the result is dereferenced.
        ASSERT_TRUE(form) << expected[i].payload;
        EXPECT_EQ(events[i]->Form(), *form);
    }
}

TEST(MessageCallbackTable, RaiseWithoutSubscribersDoesNothing) {
    auto table = std::make_shared<KeyedTable>();
    table->Set("k", Value::Int32(1));
    MessageCallbackTable::RaiseMessage3FF4(Value::Table(table));
    // The temporary Value that shared the table is gone by now, so a count of 1 means that the
    // raise kept no copy.
    EXPECT_EQ(table.use_count(), 1);
    EXPECT_EQ(table->Size(), 1u);
}

TEST(MessageCallbackTable, SubscribersRunInOrderWithTheSamePayload) {
    auto& event = MessageCallbackTable::Message3F10;
    std::vector<std::pair<int, const KeyedTable*>> calls;
    int first = 0, second = 0;
    // Records the table's address, so the check below proves that both subscribers got the very
    // same table and not an equal copy.
    event.Add(&first, [&](const Value& v) { calls.emplace_back(1, v.AsTable().get()); });
    event.Add(&second, [&](const Value& v) { calls.emplace_back(2, v.AsTable().get()); });
    auto payload = std::make_shared<KeyedTable>();
    MessageCallbackTable::RaiseMessage3F10(Value::Table(payload));
    MessageCallbackTable::RaiseMessage3F11(Value::Table(payload));  // another event: not these subscribers
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], std::make_pair(1, static_cast<const KeyedTable*>(payload.get())));
    EXPECT_EQ(calls[1], std::make_pair(2, static_cast<const KeyedTable*>(payload.get())));
    event.Remove(&first);
    event.Remove(&second);
    EXPECT_EQ(event.SubscriberCount(), 0u);
}

TEST(MessageCallbackTable, NullPayloadAndDuplicateSubscription) {
    auto& event = MessageCallbackTable::Message3F02;
    int owner = 0;
    int runs = 0;
    bool sawNull = false;
    auto handler = [&](const Value& v) {
        ++runs;
        sawNull = v.IsNull();
    };
    event.Add(&owner, handler);
    // The same owner twice makes two subscriptions: one raise runs both, and each Remove takes off
    // one. That gives 2 runs, then 3, then no more, and the third Remove finds nothing.
    event.Add(&owner, handler);
    MessageCallbackTable::RaiseMessage3F02();
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(sawNull);
    EXPECT_TRUE(event.Remove(&owner));
    MessageCallbackTable::RaiseMessage3F02();
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(event.Remove(&owner));
    EXPECT_FALSE(event.Remove(&owner));
    MessageCallbackTable::RaiseMessage3F02();
    EXPECT_EQ(runs, 3);
}

TEST(MessageCallbackTable, RemovalDuringRaisesRunsOldListWholeOrNothing) {
    auto& event = MessageCallbackTable::Message3F14;
    std::atomic<int> a{0}, b{0};
    std::atomic<bool> mismatch{false};
    int ownerA = 0, ownerB = 0;
    std::atomic<bool> stop{false};
    std::thread raiser([&] {
        while (!stop.load()) MessageCallbackTable::RaiseMessage3F14();
    });
    // A goes on first and comes off last, so the list is only ever empty, A, or A then B. Taking A
    // off first would leave B alone in the list and let the check below fail without any fault in
    // the raise.
    for (int round = 0; round < 200; ++round) {
        event.Add(&ownerA, [&](const Value&) { a.fetch_add(1); });
        event.Add(&ownerB, [&](const Value&) {
            b.fetch_add(1);
            // A pass over a whole list counts A before B, so b can exceed a only if a raise met B
            // without the A ahead of it.
            if (b.load() > a.load()) mismatch = true;  // B ran without A before it in the same list
        });
        event.Remove(&ownerB);
        event.Remove(&ownerA);
    }
    stop = true;
    // The thread refers to the counters and `stop`, so it is joined before they are read for the
    // last time and destroyed.
    raiser.join();
    EXPECT_FALSE(mismatch.load());
    EXPECT_EQ(event.SubscriberCount(), 0u);
}

}  // namespace
