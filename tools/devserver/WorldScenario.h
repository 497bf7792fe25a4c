#pragma once
// Scenario messages of the map, character, movement and player families by name and fields:
//
//   { "world": "own",       "name": "Hero", "id": 1, "x": 5, "y": 6, "dir": 2, "level": 1, "bar": 100,
//     "bar_b": 80, "looks": [1001, 0, 0, 0], "class": 101 }
//   { "world": "map",       "name": "meadow", "x": 5, "y": 6, "dir": 2, "flags": 0 }
//   { "world": "map_left" }
//   { "world": "character", "id": 2, "name": "Wolf", "kind": 0, "x": 10, "y": 11, "dir": 0, "level": 1,
//     "bar": 80, "bar_max": 100, "looks": [3001] }   // looks: body, weapon, third layer, mount
//   { "world": "leave",     "id": 2 }
//   { "world": "move",      "id": 2, "x": 12, "y": 13, "dir": 4, "mode": 0 }   // another character moves
//   { "world": "stop",      "id": 2, "x": 12, "y": 13, "dir": 4 }
//   { "world": "place",     "id": 2, "x": 12, "y": 13, "dir": 4 }
//   { "world": "turn",      "id": 2, "dir": 4 }
//   { "world": "move_answer", "sequence": 1, "x": 5, "y": 7, "dir": 2 }     // answer to the player's move
//   { "world": "stop_answer", "sequence": 1, "x": 5, "y": 7, "dir": 2 }
//   { "world": "level",     "id": 2, "level": 9 }
//
// Fields left out are 0 (texts empty). Numbers may be JSON numbers or "0x" texts.
#include <nlohmann/json.hpp>

#include "tests/support/protocol/ServerFraming.h"

namespace devserver {

// The message body (with its end marker) of a "world" scenario message; throws ScenarioError.
testsupport::Bytes WorldMessage(const nlohmann::json& message);

}  // namespace devserver
