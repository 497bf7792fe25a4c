#pragma once
// Base of every protocol record that the session keeps in its tables and hands to the game.
// Each record carries its own re-entrant monitor: parsers hold it while they change the record's
// tables or lists, and readers that walk or copy them hold it too. Plain integer fields are
// relaxed atomics in the records themselves, because the receive thread writes them unlocked.
#include <mutex>

class ProtocolRecord {
public:
    ProtocolRecord() = default;
    ProtocolRecord(const ProtocolRecord&) = delete;
    ProtocolRecord& operator=(const ProtocolRecord&) = delete;
    virtual ~ProtocolRecord() = default;

    std::recursive_mutex& Monitor() const { return monitor_; }

private:
    mutable std::recursive_mutex monitor_;
};
