/*
 * Supplies the event names that the fixture's constructor hands to its recorder before a test
 * receives anything. A test that counts or reads a further event needs its name added here first.
 * ErrorText has to stay, because Receive compares its count before and after each frame.
 */
#include "tests/protocol_features/FeatureSession.h"

std::vector<const char*> FeatureSession::WatchedEvents() {
    return {"ErrorText",   "ConnectionLost", "Message3F07", "Message3F36", "Message3F31", "Message3F35",
            "Message3F34", "Message3F33",    "Message3F32", "Message3F85", "Message3251", "Message3F9B",
            "Message34C1", "Message34B1",    "Message34B8", "Message34BA", "Message34C2", "Message34B6",
            "Message34A1", "Message3F17",    "Message3FD2", "Message3FD3", "Message3FD4", "Message3FD7",
            "Message3FD9", "Message3FCC",    "Message3FAF", "Message3291", "Message3FF4", "Message3FF5",
            "Message3FF8", "Message3FE3",    "Message3FE5", "Message3FE0", "Message3FE7", "Message3FE9",
            "Message3FEE", "TripleValueMessage", "Message3FEA", "Message3FEC", "Message3FF0", "Message3FE1",
            "Message3FE2", "Message3FE4",    "Message3F94", "Message3F0A", "Message3F97"};
}
