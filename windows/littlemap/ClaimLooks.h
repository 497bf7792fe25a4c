#pragma once
// The claim buttons' and marks' sprite names and the claimed stamp that the item windows share.
#include <string_view>

#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

namespace engine {
class GameObject;
}

namespace claim_looks {

constexpr std::string_view Claimable = "claim_on";
constexpr std::string_view NotClaimable = "claim_off";
constexpr std::string_view Claimed = "claim_done";
constexpr std::string_view NumberPrefix = "digit_";
// A done mark's own size; the stamp drops onto it from ten times that size.
constexpr engine::Vector3 MarkScale{158, 99, 1};
constexpr float StampSeconds = 0.4f;

// Shows the mark at ten times its size and shrinks it to `to` over the given time (linear); a
// completion method on `receiver` follows when one is named.
void Stamp(const engine::Ref<engine::GameObject>& mark, engine::Vector3 to = MarkScale, float seconds = StampSeconds,
           const engine::Ref<engine::GameObject>& receiver = {}, std::string_view onFinish = {});
// The claim button's look and collider for a claimable or a not-claimable row.
void SetClaimButton(const engine::Ref<engine::GameObject>& button, bool claimable);

}  // namespace claim_looks
