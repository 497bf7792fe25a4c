#pragma once
// Definition of one mount kind, keyed by Id in the session's mount template table.
#include <cstdint>

#include "protocol/records/ProtocolRecord.h"
#include "protocol/records/RecordText.h"
#include "protocol/records/Relaxed.h"

class InterMountTemplate : public ProtocolRecord {
public:
    RecordText Name;
    RecordText Text;
    Relaxed<int32_t> Id;
    Relaxed<int32_t> Value04;
    Relaxed<int32_t> Value05;
    Relaxed<uint32_t> Value06;
    Relaxed<int32_t> Value07;
    Relaxed<int32_t> Value08;
    Relaxed<int32_t> Value09;
    Relaxed<int32_t> Value10;
    Relaxed<int32_t> Value11;
    Relaxed<int32_t> Value12;
    Relaxed<int32_t> Value13;
    Relaxed<int32_t> Value14;
    Relaxed<int32_t> Value15;
    Relaxed<int32_t> Value16;
    Relaxed<int32_t> Value17;
    Relaxed<int32_t> Value18;
    Relaxed<int32_t> Value19;
    Relaxed<int32_t> Value20;
    Relaxed<int32_t> Value21;
    Relaxed<int32_t> Value22;
    Relaxed<int32_t> Value23;
    Relaxed<int32_t> Value24;
    Relaxed<int32_t> Value25;
    Relaxed<int32_t> Value26;
    Relaxed<int32_t> Value27;
    Relaxed<int32_t> Value28;
    Relaxed<int32_t> Value29;
    Relaxed<int32_t> Value30;
    Relaxed<int32_t> Value31;
    Relaxed<int32_t> Value32;
    Relaxed<int32_t> Value33;
    Relaxed<int32_t> Value34;
    Relaxed<int32_t> Value35;
    Relaxed<int32_t> Value36;
    Relaxed<int32_t> Value37;
    Relaxed<int32_t> Value38;
    Relaxed<int32_t> Value39;
    Relaxed<int32_t> Value40;
    Relaxed<int32_t> Value41;
    Relaxed<int32_t> Value42;
    Relaxed<int32_t> Value43;
    Relaxed<int32_t> Value44;
    Relaxed<int32_t> Value45;
    Relaxed<int32_t> Value46;
    Relaxed<int32_t> Value47;
    Relaxed<int32_t> Value48;
    Relaxed<int32_t> Value49;
    Relaxed<int32_t> Value50;

    // A signed integer by its place among the message's integers: Id, Value04 and Value05 are 1 to 3,
    // Value07 to Value50 are 5 to 48; null for the unsigned Value06 (4) and outside.
    Relaxed<int32_t>* Integer(int number);
    const Relaxed<int32_t>* Integer(int number) const;
};
