/*
 * Checks the value type and the three containers that carry event payloads and session data. A
 * Value remembers its kind, and its equality decides which keys are the same in a KeyedTable. The
 * tables keep insertion order when a value is replaced, and the list closes the gap when an item
 * is removed. Reads of a missing key, a wrong kind or a position past the end give a default or a
 * null value instead of failing.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "protocol/IntegerTable.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/ValueList.h"
#include "protocol/records/ProtocolRecord.h"

namespace {

TEST(Value, SignedAndUnsignedStayDistinct) {
    auto s = Value::Int32(5);
    auto u = Value::UInt32(5);
    EXPECT_FALSE(s == u);
    // Reading with the wrong signedness returns the caller's default, even though 5 would fit
    // either type. AsInteger is the reader that accepts both kinds.
    EXPECT_EQ(s.AsUInt32(99), 99u);
    EXPECT_EQ(u.AsInt32(-1), -1);
    EXPECT_EQ(s.AsInteger(), 5);
    EXPECT_EQ(u.AsInteger(), 5);
    // The result is wider than 32 bits, so the largest unsigned value stays 4294967295 and does
    // not turn into -1.
    EXPECT_EQ(Value::UInt32(0xFFFFFFFFu).AsInteger(), 0xFFFFFFFFll);

    KeyedTable table;
    table.Set(s, Value::Text("signed"));
    table.Set(u, Value::Text("unsigned"));
    // Keys follow Value equality, so the signed and unsigned 5 take two entries. A lookup must use
    // the same kind as the insert.
    EXPECT_EQ(table.Size(), 2u);
    EXPECT_EQ(table.Get(Value::Int32(5)).AsText(), "signed");
}

TEST(Value, RecordsAndTablesCompareByIdentity) {
    struct Probe : ProtocolRecord {
        int n = 3;
    };
    auto record = std::make_shared<Probe>();
    auto boxed = Value::Record(record);
    EXPECT_EQ(boxed.AsRecordOf<Probe>()->n, 3);
    EXPECT_TRUE(boxed == Value::Record(record));
    // Another Probe with equal contents is still a different value, because only the object's
    // identity counts.
    EXPECT_FALSE(boxed == Value::Record(std::make_shared<Probe>()));
    EXPECT_TRUE(Value().IsNull());
    EXPECT_EQ(Value().AsText(), "");
    EXPECT_EQ(Value::Int32(1).AsTable(), nullptr);
}

TEST(KeyedTable, KeepsInsertionOrderThroughReplaceAndRemove) {
    KeyedTable table;
    for (int key : {30, 10, 20, 40}) table.Set(Value::Int32(key), Value::Int32(key * 2));
    table.Set(Value::Int32(10), Value::Int32(1));  // replacing keeps the place
    EXPECT_TRUE(table.Remove(Value::Int32(20)));
    EXPECT_FALSE(table.Remove(Value::Int32(20)));
    table.Set(Value::Int32(20), Value::Int32(0));  // back at the end
    std::vector<int32_t> order;
    table.ForEach([&](const Value& k, const Value&) { order.push_back(k.AsInt32()); });
    // Key 10 keeps second place after its replacement, while 20 was removed and added again and so
    // moves behind 40.
    EXPECT_EQ(order, (std::vector<int32_t>{30, 10, 40, 20}));
    EXPECT_EQ(table.Get(Value::Int32(10)).AsInt32(), 1);
    EXPECT_EQ(table.Get(Value::Int32(40)).AsInt32(), 80);
    // Unlike Set, Add refuses a key that is already present and leaves its value alone, so 30
    // still maps to 60.
    EXPECT_FALSE(table.Add(Value::Int32(30), Value::Int32(5)));
    EXPECT_EQ(table.Get(Value::Int32(30)).AsInt32(), 60);
}

TEST(KeyedTable, PayloadTableByRoleKeys) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::CharacterId, Value::UInt32(7));
    table->Set(PayloadKey::Name, Value::Text("Ann"));
    auto nested = std::make_shared<ValueList>();
    nested->Add(Value::Int32(1));
    table->Set(PayloadKey::Value, Value::List(nested));
    EXPECT_EQ(table->GetUInt32(PayloadKey::CharacterId), 7u);
    EXPECT_EQ(table->GetText(PayloadKey::Name), "Ann");
    EXPECT_EQ(table->Get(PayloadKey::Value).AsList()->At(0).AsInt32(), 1);
    // An absent role reads as a null value, so callers can test for it without a separate lookup.
    EXPECT_TRUE(table->Get(PayloadKey::Kind).IsNull());
}

TEST(PayloadKey, EveryRoleHasItsOwnText) {
    std::set<std::string_view> texts;
    // Two roles with the same text would overwrite each other in a payload table. The insert
    // reports false for a repeat, and the role's name is printed.
    for (const auto& key : PayloadKey::All) EXPECT_TRUE(texts.insert(key.text).second) << key.role;
}

TEST(ValueList, RemoveAtKeepsOrder) {
    ValueList list;
    for (int i = 0; i < 4; ++i) list.Add(Value::Int32(i));
    EXPECT_TRUE(list.RemoveAt(1));
    EXPECT_FALSE(list.RemoveAt(9));
    EXPECT_EQ(list.Size(), 3u);
    // After index 1 is removed, the value 2 moves down into its place.
    EXPECT_EQ(list.At(1).AsInt32(), 2);
    EXPECT_TRUE(list.At(3).IsNull());
}

TEST(IntegerTable, SetFindRemove) {
    IntegerTable table;
    table.Set("b", 2);
    table.Set("a", 1);
    table.Set("b", 3);
    EXPECT_EQ(table.Get("b"), 3);
    EXPECT_EQ(table.Get("z", -1), -1);
    // Replacing "b" changes its number to 3 but not its place, so it still comes before "a".
    EXPECT_EQ(table.Entries().front().first, "b");
    EXPECT_TRUE(table.Remove("b"));
    EXPECT_EQ(table.Size(), 1u);
}

}  // namespace
