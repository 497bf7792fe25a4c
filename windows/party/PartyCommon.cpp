/*
 * Null-tolerant helpers for the windows: each lookup builds on the one before, from session to
 * player to name, so a missing session ends as an empty name instead of a crash.
 */
#include "windows/party/PartyCommon.h"

#include <charconv>

#include "core/GameGlobals.h"
#include "platform/base/Text.h"
#include "platform/engine/GameObject.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterPlayer.h"

namespace party {

std::shared_ptr<GameSession> Session() { return GameGlobals::Session.Get(); }

std::shared_ptr<InterPlayer> Player() {
    auto session = Session();
    return session ? session->Player.Get() : nullptr;
}

std::string PlayerName() {
    auto player = Player();
    return player ? player->Name.Get() : std::string();
}

void Post(int32_t kind, EnvelopeData data, int32_t param) {
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(kind, std::move(data), param));
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

int32_t ToInt(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
    // std::from_chars accepts neither leading blanks nor a plus sign, so both go first: " +42\r\n"
    // is read as 42.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters or overflow give 0: "12a" and "99999999999" both do, so callers cannot
    // tell them from a real zero.
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    return base::Split(text, separator);
}

}  // namespace party
