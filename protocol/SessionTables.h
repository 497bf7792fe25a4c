#pragma once
// The typed tables and lists the session keeps. Each carries its own re-entrant monitor: parsers
// hold it while they change the contents, readers while they look up or walk them.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "protocol/records/RecordTable.h"

class InterCharacterSummary;
class InterGoodsTemplate;
class InterMountTemplate;
class InterEquipWindow;
class InterProgressEntry;
class InterSocialEntry;
class InterListRecord;

template <class Key, class Value>
class MonitoredTable : public RecordTable<Key, Value> {
public:
    MonitoredTable() = default;
    MonitoredTable(const MonitoredTable&) = delete;
    MonitoredTable& operator=(const MonitoredTable&) = delete;
    std::recursive_mutex& Monitor() const { return monitor_; }

private:
    mutable std::recursive_mutex monitor_;
};

template <class T>
class MonitoredList {
public:
    MonitoredList() = default;
    MonitoredList(const MonitoredList&) = delete;
    MonitoredList& operator=(const MonitoredList&) = delete;
    std::recursive_mutex& Monitor() const { return monitor_; }

    std::vector<T> Items;  // hold Monitor() to use

private:
    mutable std::recursive_mutex monitor_;
};

using CharacterSummaryList = MonitoredList<std::shared_ptr<InterCharacterSummary>>;
using GoodsTemplateTable = MonitoredTable<int32_t, std::shared_ptr<InterGoodsTemplate>>;
using MountTemplateTable = MonitoredTable<int32_t, std::shared_ptr<InterMountTemplate>>;
using EquipWindowTable = MonitoredTable<int32_t, std::shared_ptr<InterEquipWindow>>;
using EquipWindowOwnerTable = MonitoredTable<int32_t, std::shared_ptr<EquipWindowTable>>;
using ProgressTable = MonitoredTable<int32_t, std::shared_ptr<InterProgressEntry>>;
using SocialEntryTable = MonitoredTable<std::string, std::shared_ptr<InterSocialEntry>>;
using NameListMap = MonitoredTable<std::string, std::vector<std::string>>;
using ListRecordTable = MonitoredTable<int32_t, std::shared_ptr<InterListRecord>>;
