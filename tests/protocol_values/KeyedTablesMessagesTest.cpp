// Keyed table messages through the receive path: add, replace and remove in the session's and the
// player's long-lived tables and lists.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/Ticks.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/ValueList.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterGoodsTemplateEntry.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "tests/protocol_values/ValueMessagesFixture.h"
#include "tests/support/protocol/builders/ValueBuilders.h"

namespace {

using namespace testsupport;

// Drives add, replace, toggle and remove messages through the receive path and reads back the
// session's and the player's tables after each one. Many tests run a list of steps against one
// session, so a step's expected result depends on the steps before it and their order matters.
// This function and the fixture's helpers turn stored entries into plain values or shared pointers
// that can be compared directly. Messages that are not read to their end are sent with
// ReceiveAnyway and checked through the number of ErrorText events.
std::vector<int32_t> Ints(const std::shared_ptr<ValueList>& list) {
    std::vector<int32_t> out;
    // A missing list reads as an empty one, so a test that expects no ids need not care whether
    // the list was ever created.
    if (!list) return out;
    list->ForEach([&](const Value& v) { out.push_back(v.AsInt32()); });
    return out;
}

class KeyedTablesMessages : public ValueMessagesFixture {
protected:
    std::shared_ptr<InterPlayer> Player() { return session.GetPlayer(); }

    // The monitor is held for the lookup only. The entry is returned as a shared pointer, null
    // when the name is not stored.
    std::shared_ptr<KeyedTable> EntryH(const std::string& name) {
        std::lock_guard lock(Player()->Monitor());
        return Player()->TableH.Get(name);
    }
    std::shared_ptr<KeyedTable> EntryD(int32_t id) {
        std::lock_guard lock(Player()->Monitor());
        return Player()->TableD.Get(id);
    }
    // Fetches the counters anew on each call, so the result reflects the latest message even if
    // the list was replaced.
    std::vector<int32_t> CounterIds() { return Ints(session.GetNamedCounters()->Get(PayloadKey::CounterIds).AsList()); }

    // The record is filled before the lock is taken and becomes visible to others only with the
    // Set, already complete.
    void AddBagItem(int32_t position) {
        auto record = std::make_shared<InterStatRecord>();
        record->Position = position;
        record->GoodsId = 1;
        std::lock_guard lock(Player()->Monitor());
        Player()->BagItems.Set(position, record);
    }
};

TEST_F(KeyedTablesMessages, Message3F74AppendsToAKnownGoodsDefinitionOnly) {
    auto definition = std::make_shared<InterGoodsTemplate>();
    {
        // The definition is put in by hand, and the test keeps its own pointer to it, through
        // which the appended entries are read at the end.
        auto templates = session.GetGoodsTemplates();
        std::lock_guard lock(templates->Monitor());
        templates->Set(500, definition);
    }
    std::array<int32_t, 36> values{};
    // Properties count from 1 and the array from 0, so values[i] arrives in Property(i + 1):
    // Property(1) is 100 and Property(36) is 135. The second value is then overwritten, as it
    // selects the definition.
    for (int i = 0; i < 36; ++i) values[i] = 100 + i;
    values[1] = 500;
    Receive({Message3F74(values), Message3F74(values)});
    // No definition has the id 501, so this third message must neither add an entry to the known
    // one nor create a new one.
    values[1] = 501;
    Receive(Message3F74(values));

    std::lock_guard lock(definition->Monitor());
    ASSERT_EQ(definition->Entries.size(), 2u) << "every message for a known id appends";
    const auto& entry = *definition->Entries[0];
    EXPECT_EQ(entry.Property(1)->Get(), 100);
    EXPECT_EQ(entry.Property(2)->Get(), 500) << "the second value is the goods id it is filed under";
    EXPECT_EQ(entry.Property(36)->Get(), 135);
    EXPECT_EQ(session.GetGoodsTemplates()->Size(), 1u) << "an unknown id adds no definition";
}

// Kinds 1 to 4 each have a list of their own, and of these only kind 4 raises an event. A count of
// zero is a valid message that leaves an empty list.
TEST_F(KeyedTablesMessages, Message3470RebuildsItsEntryListsByKind) {
    struct Case {
        int32_t kind;
        std::vector<Entry3470> entries;
        // A pointer to member lets one loop body check four different lists of the session.
        SharedField<ValueList> GameSession::*list;
        bool raises;
    };
    // The last two rows send no entries to kinds that an earlier row filled, so they show a filled
    // list being replaced by an empty one.
    const std::vector<Case> cases = {
        {1, {{1, "a", 2}}, &GameSession::EntryList3470A, false},
        {2, {{3, "b", 4}, {5, "c", 6}}, &GameSession::EntryList3470B, false},
        {3, {{7, "d", 8}}, &GameSession::EntryList3470C, false},
        {4, {{9, "e", 10}}, &GameSession::EntryList3470D, true},
        {2, {}, &GameSession::EntryList3470B, false},
        {4, {}, &GameSession::EntryList3470D, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", " << c.entries.size() << " entries");
        // Holding the old list keeps its address in use, so the pointer comparison below cannot be
        // fooled by a new list allocated at the same place.
        auto old = (session.*c.list).Get();
        const size_t raised = Raised("Message3470A");
        Receive(Message3470(c.kind, c.entries));
        auto list = (session.*c.list).Get();
        ASSERT_TRUE(list);
        EXPECT_NE(list, old);
        // Code that still holds the old list sees its entries vanish, so it cannot be used as a
        // snapshot across messages.
        EXPECT_TRUE(old->Empty()) << "the old list is emptied in place";
        ASSERT_EQ(list->Size(), c.entries.size());
        for (size_t i = 0; i < c.entries.size(); ++i) {
            auto entry = list->At(i).AsTable();
            EXPECT_EQ(entry->GetInt32(PayloadKey::FamilyB), c.entries[i].first);
            EXPECT_EQ(entry->GetText(PayloadKey::Entry3470Text), c.entries[i].text);
            EXPECT_EQ(entry->GetInt32(PayloadKey::Entry3470Value), c.entries[i].last);
        }
        EXPECT_EQ(Raised("Message3470A"), raised + (c.raises ? 1 : 0));
    }
    EXPECT_EQ(Raised("Message3470B"), 0u);
}

TEST_F(KeyedTablesMessages, Message3470Kind5RemovesBagItemsByTheEntriesLastValue) {
    AddBagItem(3);
    AddBagItem(4);
    // The last value names the bag position: 3 is removed, and 99, which is not in the bag, is
    // passed over without an error. The leading zeros play no part.
    Receive(Message3470(5, {{0, "x", 3}, {0, "y", 99}}));
    {
        std::lock_guard lock(Player()->Monitor());
        EXPECT_FALSE(Player()->BagItems.Contains(3));
        EXPECT_TRUE(Player()->BagItems.Contains(4));
    }
    EXPECT_EQ(Raised("Message3470B"), 1u);
    // Kind 5 treats its entries as removals and does not store them; the first list is still as
    // empty as it was at the start.
    EXPECT_TRUE(session.GetEntryList3470A()->Empty());
}

TEST_F(KeyedTablesMessages, Message3470WithAnotherKindReadsNothingMore) {
    // With no entries there is nothing left over, so kind 6 alone is not an error. The count taken
    // next starts after this message.
    Receive(Message3470(6, {}));
    const size_t errors = Raised("ErrorText");
    ReceiveAnyway(Message3470(6, {{1, "a", 2}}));
    EXPECT_EQ(Raised("ErrorText"), errors + 1) << "its entries stay unread";
    EXPECT_EQ(Raised("Message3470A") + Raised("Message3470B"), 0u);
}

// The second argument decides: below zero removes the name or ignores an unknown one, while zero
// and above stores, replacing what was there. Zero is the border case and does store.
TEST_F(KeyedTablesMessages, Message3901AddsReplacesAndRemovesByName) {
    struct Step {
        std::string name;
        int32_t a;
        bool storedAfter;
    };
    const std::vector<Step> steps = {
        {"ann", -1, false},  // a new name with a < 0 stores nothing
        {"ann", 0, true},    // a >= 0 stores
        {"ann", 7, true},    // and replaces
        {"ann", -1, false},  // a stored name with a < 0 leaves
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(testing::Message() << s.name << " a=" << s.a);
        Receive(Message3901(s.name, s.a, 2, 3, 4, 5));
        auto entry = EntryH(s.name);
        ASSERT_EQ(entry != nullptr, s.storedAfter);
        // When nothing should be stored, there is no entry to read the values from.
        if (!entry) continue;
        EXPECT_EQ(entry->GetText(PayloadKey::Name), s.name);
        EXPECT_EQ(entry->GetInt32(PayloadKey::Shared6), s.a);
        EXPECT_EQ(entry->GetInt32(PayloadKey::Entry3901B), 2);
        EXPECT_EQ(entry->GetInt32(PayloadKey::Entry3901C), 3);
        EXPECT_EQ(entry->GetInt32(PayloadKey::Shared1), 4);
        EXPECT_EQ(entry->GetInt32(PayloadKey::Entry3901E), 5);
    }
}

// States 1, 2 and 4 store an entry, while 3 does so only over an existing one and marks it for
// removal. The next message for that id then removes it, even with a live state such as 1, and
// only the message after that can store it again.
TEST_F(KeyedTablesMessages, Message3FA6KeepsOnlyLiveStatesAndDropsAnEntryAfterState3) {
    struct Step {
        int32_t state;
        bool storedAfter;
    };
    const std::vector<Step> steps = {
        {3, false},  // a new id in state 3 is not stored
        {5, false},  // nor in any state but 1, 2 and 4
        {2, true},   // stored
        {3, true},   // replaced: the entry now holds state 3
        {1, false},  // removed, whatever this message carries
        {4, true},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i << " state " << steps[i].state);
        // Each step sends its own index, so the stored value tells which message wrote the entry:
        // after step 3 it must be 3, not the 2 left by step 2.
        const int32_t p = static_cast<int32_t>(i);
        Receive(Message3FA6(9, p, 20, 30, steps[i].state));
        auto entry = EntryD(9);
        ASSERT_EQ(entry != nullptr, steps[i].storedAfter);
        if (entry) {
            EXPECT_EQ(entry->GetInt32(PayloadKey::Entry3FA6Id), 9);
            EXPECT_EQ(entry->GetInt32(PayloadKey::Entry3FA6P), p);
            EXPECT_EQ(entry->GetInt32(PayloadKey::Entry3FA6R), 30);
            EXPECT_EQ(entry->GetInt32(PayloadKey::Entry3FA6State), steps[i].state);
        }
        // Six steps raise six events, including those that store nothing or remove the entry.
        EXPECT_EQ(Raised("Message3FA6"), i + 1) << "raised in every case";
    }
}

TEST_F(KeyedTablesMessages, Message3F45ReplacesTheTimedEntryOfItsId) {
    // The receive time is stored in whole seconds, so both limits are cut down the same way;
    // otherwise a message handled within the same second could seem older than the lower limit.
    const int64_t before = base::UtcTicksNow() / base::kTicksPerSecond;
    Receive({Message3F45(1, "first", 6), Message3F45(2, "second", 6), Message3F45(3, "other", 7)});
    const int64_t after = base::UtcTicksNow() / base::kTicksPerSecond;
    auto timed = session.GetTimedEntries();
    // Three messages give two entries, since the first two share the id 6 and the later one wins.
    ASSERT_EQ(timed->Size(), 2u);
    auto entry = timed->Get(Value::Int32(6)).AsTable();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->GetInt32(PayloadKey::TimedValue), 2);
    EXPECT_EQ(entry->GetText(PayloadKey::Text), "second");
    EXPECT_EQ(entry->GetInt32(PayloadKey::SecondId), 6);
    const int64_t received = entry->Get(PayloadKey::ReceiveTime).AsInt64();
    EXPECT_GE(received, before);
    EXPECT_LE(received, after);
    // Today that is about 63 billion seconds against a 32-bit range of about 4.3 billion, hence
    // the 64-bit read.
    EXPECT_GT(received, int64_t{1} << 32) << "whole seconds since year 1 outgrow 32 bits";
    auto payloads = events.Payloads("Message3F45");
    ASSERT_EQ(payloads.size(), 3u);
    EXPECT_EQ(payloads[1].AsTable(), entry) << "the event carries the stored entry";
}

// Duplicates are judged within one name: the second "a" under "k" is dropped, but "a" under "j" is
// kept. The texts stay in the order of their first arrival.
TEST_F(KeyedTablesMessages, Message3F46KeepsOneCopyOfEachText) {
    Receive({Message3F46("k", "a"), Message3F46("k", "a"), Message3F46("k", "b"), Message3F46("j", "a")});
    auto lists = session.GetNameListTable();
    std::lock_guard lock(lists->Monitor());
    EXPECT_EQ(lists->Get("k"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(lists->Get("j"), (std::vector<std::string>{"a"}));
}

// Mode 1 builds the list, mode 0 toggles each value and mode 2 clears. Toggling {6, 9} on {5, 6,
// 7} takes out 6 and appends 9, giving {5, 7, 9}. Values are handled one after another, so a value
// sent twice cancels itself.
TEST_F(KeyedTablesMessages, Message3FADBuildsTogglesAndClearsTheIdList) {
    struct Step {
        int32_t mode;
        std::vector<int32_t> values;
        std::vector<int32_t> idsAfter;
    };
    const std::vector<Step> steps = {
        {1, {5, 6, 7}, {5, 6, 7}},
        {0, {6, 9}, {5, 7, 9}},
        {2, {}, {}},
        {0, {4, 4}, {}},  // added, then removed again
        {0, {4, 8}, {4, 8}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "step " << i);
        const auto& s = steps[i];
        const auto count = static_cast<int32_t>(s.values.size());
        Receive(Message3FAD(s.mode, count, 40 + static_cast<int32_t>(i), s.values));
        auto counters = session.GetNamedCounters();
        EXPECT_EQ(counters->GetInt32(PayloadKey::Shared7), s.mode);
        // The stored count is the one sent with the message, not the length of the list: in step 1
        // it is 2 while the list holds three ids.
        EXPECT_EQ(counters->GetInt32(PayloadKey::CounterCount), count);
        EXPECT_EQ(counters->GetInt32(PayloadKey::CounterThird), 40 + static_cast<int32_t>(i));
        EXPECT_EQ(CounterIds(), s.idsAfter);
        EXPECT_EQ(Raised("Message3FAD"), i + 1);
    }
}

TEST_F(KeyedTablesMessages, Message3FADWithAnotherModeLeavesItsValuesUnread) {
    const size_t errors = Raised("ErrorText");
    // Mode 3 reads no values, so the 5 remains in the message and the end check fails once. The id
    // list stays empty.
    ReceiveAnyway(Message3FAD(3, 1, 0, {5}));
    EXPECT_EQ(Raised("ErrorText"), errors + 1);
    EXPECT_TRUE(CounterIds().empty());
}

TEST_F(KeyedTablesMessages, HostileCountsStopAtTheEndOfTheFrame) {
    // Position 2 is also the last value of the removal entry below, so applying that message would
    // take this item out of the bag.
    AddBagItem(2);
    struct Case {
        const char* what;
        Bytes message;
        bool overrunReported;  // integer runs stop before the end marker, which then still matches
        std::function<size_t()> stored;
    };
    // Each message announces INT_MAX elements but carries one or two. A 0x3470 message cut short
    // is reported and dropped whole, while a 0x3FAD message keeps the integers it could read. The
    // last two cases share one id list, so the toggles work on what the list message left.
    const std::vector<Case> cases = {
        {"0x3470 list", Message3470(1, {{1, "a", 2}}, INT_MAX), true,
         [&] { return session.GetEntryList3470A()->Size(); }},
        {"0x3470 removals", Message3470(5, {{1, "a", 2}}, INT_MAX), true, [] { return size_t{0}; }},
        {"0x3FAD list", Message3FAD(1, INT_MAX, 0, {1, 2}), false, [&] { return CounterIds().size(); }},
        {"0x3FAD toggles", Message3FAD(0, INT_MAX, 0, {3, 4}), false, [&] { return CounterIds().size(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t errors = Raised("ErrorText");
        const size_t frameBytes = ReceiveAnyway(c.message);
        EXPECT_EQ(Raised("ErrorText"), errors + (c.overrunReported ? 1 : 0));
        if (c.overrunReported) {
            EXPECT_EQ(c.stored(), 0u) << "a reported message changes nothing";
        } else {
            // The exact number is left open; what matters is that some values were stored and that
            // the frame's size, not the announced count, limits them.
            EXPECT_GE(c.stored(), 1u);
            EXPECT_LE(c.stored(), frameBytes);
        }
    }
    std::lock_guard lock(Player()->Monitor());
    // The removal case's own stored function returns a constant zero, so this is the check that
    // really covers it.
    EXPECT_TRUE(Player()->BagItems.Contains(2)) << "the reported removal is not applied";
}

}  // namespace
