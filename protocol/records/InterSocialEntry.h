#pragma once
// A name-bearing entry of the social entries table, keyed by Name. Its four member tables are
// replaced whole by their messages and never changed after they are stored, so a reader may walk the
// table it got without a lock.
#include <cstdint>
#include <memory>
#include <string>

#include "protocol/records/ProtocolRecord.h"
#include "protocol/records/RecordRef.h"
#include "protocol/records/RecordTable.h"
#include "protocol/records/RecordText.h"
#include "protocol/records/Relaxed.h"

class PayloadTable;

class InterSocialEntry : public ProtocolRecord {
public:
    using MemberTable = RecordTable<std::string, std::shared_ptr<PayloadTable>>;

    RecordText Name;
    RecordText TextA;
    RecordText TextB;
    RecordText TextC;
    RecordRef<const MemberTable> MembersA;
    RecordRef<const MemberTable> MembersB;
    RecordRef<const MemberTable> MembersC;
    RecordRef<const MemberTable> MembersD;
    Relaxed<int32_t> Value1;
    Relaxed<int32_t> Value2;
    Relaxed<int32_t> Value3;
    Relaxed<int32_t> Value4;
    Relaxed<int32_t> Value5;
    Relaxed<int32_t> Value6;
    Relaxed<int32_t> Value7;
};
