#pragma once
// Marks a piece that its layout lays over some of its siblings on purpose (a badge on an icon, a
// marker on a picture): the names of those siblings, or "*" for all of them. It draws nothing; the
// screen check reads it so that only overlaps nobody meant are reported.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MonoBehaviour.h"

class UIOverlay : public engine::MonoBehaviour {
public:
    std::vector<std::string> over;

    bool Covers(std::string_view sibling) const {
        for (const auto& name : over)
            if (name == "*" || name == sibling) return true;
        return false;
    }
    static void DescribeMessages(engine::MessageTable&) {}
};
