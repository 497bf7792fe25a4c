#include "protocol/records/ActionKindRules.h"

bool ActionKindRules::IsGroupOneKind(int32_t kind) {
    return (kind >= 100 && kind <= 103) || kind == 106;
}

int32_t ActionKindRules::GroupOfKind(int32_t kind) {
    if (kind == 105) return 0;
    switch (kind / 100) {
        case 1: return 1;
        case 4:
        case 5: return 2;
        default: return 0;
    }
}
