#pragma once
// Rules over the action kind of the action request.
#include <cstdint>

class ActionKindRules {
public:
    // True for 100, 101, 102, 103 and 106.
    static bool IsGroupOneKind(int32_t kind);
    // 0 for 105; otherwise by kind / 100: 1 gives 1, 4 or 5 give 2, anything else 0.
    static int32_t GroupOfKind(int32_t kind);
};
