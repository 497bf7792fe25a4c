#pragma once
// A name-bearing entry of the social entries table, keyed by Name. Its four member tables (member
// text -> member payload table) are replaced whole by their messages; each carries its own monitor.
#include <cstdint>

#include "protocol/records/ProtocolRecord.h"
#include "protocol/records/RecordRef.h"
#include "protocol/records/RecordText.h"
#include "protocol/records/Relaxed.h"

class KeyedTable;

class InterSocialEntry : public ProtocolRecord {
public:
    RecordText Name;
    RecordText TextA;
    RecordText TextB;
    RecordText TextC;
    RecordRef<KeyedTable> MembersA;
    RecordRef<KeyedTable> MembersB;
    RecordRef<KeyedTable> MembersC;
    RecordRef<KeyedTable> MembersD;
    Relaxed<int32_t> Value1;
    Relaxed<int32_t> Value2;
    Relaxed<int32_t> Value3;
    Relaxed<int32_t> Value4;
    Relaxed<int32_t> Value5;
    Relaxed<int32_t> Value6;
    Relaxed<int32_t> Value7;
};
