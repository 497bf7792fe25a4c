#pragma once
// The keys of local event 5: each switches one indicator of the player status panel, with a bool.
// The timed event list and the corner map post under them; the panel reads them.
#include <string_view>

namespace hud_entry_keys {

// New timed events are waiting.
inline constexpr std::string_view TimedEvents = "timed_events";
// A reward can be claimed.
inline constexpr std::string_view ClaimReady = "claim_ready";

}  // namespace hud_entry_keys
