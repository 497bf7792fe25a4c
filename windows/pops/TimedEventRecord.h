#pragma once
// One timed event of the list: the server's id, state, sort key and mark, and its name once an entry
// answer brought it. Records compare by sort key.
#include <cstdint>
#include <string>

class TimedEventRecord {
public:
    std::string Name;
    std::string Second;  // kept empty
    int32_t Id = 0;
    int32_t State = 0;
    int32_t SortKey = 0;
    int32_t Mark = 0;

    bool operator<(const TimedEventRecord& other) const { return SortKey < other.SortKey; }
    const std::string& ToString() const { return Name; }
};
