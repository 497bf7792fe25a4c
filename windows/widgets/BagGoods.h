#pragma once
// What the bag reads of the session: the player, a snapshot of the goods records (taken under the
// player's monitor, so that no session lock is held while cells are built), a goods definition
// (under the definitions table's monitor) and the display switches of the quality effects.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class GameSession;
class InterGoodsTemplate;
class InterPlayer;
class InterStatRecord;

namespace bag {

// The image cache's notice code of bag cells and goods tips.
inline constexpr int32_t IconNoticeCode = 1026;

std::shared_ptr<InterPlayer> Player();
// Storage positions beyond the base 48 (storage runs from 1000 to 1047 + this).
int32_t ExtraStorageSlots(const InterPlayer& player);
// The player's goods records in the table's order; empty without a session or player.
std::vector<std::shared_ptr<InterStatRecord>> GoodsRecords(const std::shared_ptr<GameSession>& session);
// The record at a position, or null.
std::shared_ptr<InterStatRecord> RecordAt(const std::shared_ptr<GameSession>& session, int32_t position);
// Whether the goods table holds a position.
bool HoldsPosition(const std::shared_ptr<GameSession>& session, int32_t position);
std::shared_ptr<InterGoodsTemplate> Template(const std::shared_ptr<GameSession>& session, int32_t goodsId);
// The definition's quality grade, 0 without a definition.
int32_t Quality(int32_t goodsId);
// The animated effect name of a grade while its display switch is on, else the empty text.
std::string QualityEffectName(int32_t quality);
// The first (second = false) or second worn slot of a goods id's category; 0 when there is none.
int32_t WornSlot(int32_t goodsId, bool second);
// A goods description as the tips show it: the server's marks dropped or turned into breaks and spaces.
std::string ConvertDescription(const std::string& text);

}  // namespace bag
