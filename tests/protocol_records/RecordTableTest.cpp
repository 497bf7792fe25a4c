#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "protocol/records/RecordTable.h"

namespace {

template <class K, class V>
std::vector<K> Keys(const RecordTable<K, V>& table) {
    std::vector<K> keys;
    for (const auto& entry : table) keys.push_back(entry.first);
    return keys;
}

TEST(RecordTable, EnumeratesInInsertionOrder) {
    RecordTable<int, int> table;
    for (int key : {30, 10, 20}) table.Set(key, key * 2);
    EXPECT_EQ(Keys(table), (std::vector<int>{30, 10, 20}));
    ASSERT_NE(table.First(), nullptr);
    EXPECT_EQ(table.First()->first, 30);
}

TEST(RecordTable, StoringUnderPresentKeyReplacesInPlace) {
    RecordTable<std::string, int> table;
    table.Set("a", 1);
    table.Set("b", 2);
    table.Set("a", 3);
    EXPECT_EQ(table.Size(), 2u);
    EXPECT_EQ(table.Get("a"), 3);
    EXPECT_EQ(Keys(table), (std::vector<std::string>{"a", "b"}));
}

TEST(RecordTable, AddKeepsThePresentValue) {
    RecordTable<int, int> table;
    EXPECT_TRUE(table.Add(1, 10));
    EXPECT_FALSE(table.Add(1, 20));
    EXPECT_EQ(table.Get(1), 10);
}

TEST(RecordTable, RemovedKeyStoredAgainGoesToTheEnd) {
    RecordTable<int, int> table;
    for (int key : {1, 2, 3}) table.Set(key, key);
    EXPECT_TRUE(table.Remove(1));
    EXPECT_FALSE(table.Remove(1));
    table.Set(1, 7);
    EXPECT_EQ(Keys(table), (std::vector<int>{2, 3, 1}));
}

TEST(RecordTable, MissingKeyGivesNullRecord) {
    RecordTable<int, std::shared_ptr<int>> table;
    EXPECT_EQ(table.Get(5), nullptr);
    EXPECT_EQ(table.Find(5), nullptr);
    EXPECT_FALSE(table.Contains(5));
}

TEST(RecordTable, CopyIsIndependentAndKeepsOrder) {
    RecordTable<int, int> table;
    for (int key : {9, 4, 6}) table.Set(key, key);
    RecordTable<int, int> copy = table;
    table.Remove(4);
    copy.Set(4, 40);
    EXPECT_EQ(Keys(copy), (std::vector<int>{9, 4, 6}));
    EXPECT_EQ(copy.Get(4), 40);
    EXPECT_EQ(Keys(table), (std::vector<int>{9, 6}));
    copy.Clear();
    EXPECT_TRUE(copy.Empty());
    EXPECT_EQ(copy.First(), nullptr);
}

TEST(RecordTable, MovedTableStaysUsable) {
    RecordTable<int, int> table;
    table.Set(1, 1);
    table.Set(2, 2);
    RecordTable<int, int> moved = std::move(table);
    moved.Remove(1);
    moved.Set(3, 3);
    EXPECT_EQ(Keys(moved), (std::vector<int>{2, 3}));
}

}  // namespace
