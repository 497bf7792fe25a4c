#pragma once
// The state of one mount. TemplateId names the mount template it is looked up by.
#include <cstdint>

#include "protocol/records/ProtocolRecord.h"
#include "protocol/records/Relaxed.h"

class InterMountState : public ProtocolRecord {
public:
    Relaxed<int32_t> Value01;
    Relaxed<int32_t> Value02;
    Relaxed<int32_t> Value03;
    Relaxed<int32_t> TemplateId;
    Relaxed<int32_t> Value05;
    Relaxed<uint32_t> Value06;
    Relaxed<uint32_t> Value07;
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
};
