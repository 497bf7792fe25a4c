#pragma once
// What the party, timed action and item preview windows share: the session and the player record,
// local events to the interface manager and the shown state of objects.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/MessageEnvelope.h"
#include "platform/engine/Ref.h"

class GameSession;
class InterPlayer;
namespace engine {
class GameObject;
}

namespace party {

std::shared_ptr<GameSession> Session();
std::shared_ptr<InterPlayer> Player();
std::string PlayerName();
// A local event to the interface manager.
void Post(int32_t kind, EnvelopeData data = {}, int32_t param = -1);
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
// A text as an integer; 0 when it is not one.
int32_t ToInt(std::string_view text);
// Splits on a separator, keeping empty pieces (a text without it is one piece).
std::vector<std::string> Split(std::string_view text, char separator);

}  // namespace party
