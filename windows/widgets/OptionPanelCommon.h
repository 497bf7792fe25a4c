#pragma once
// What the option panels and the tabbed window's own panels share: copies of the player's goods and of
// one goods definition taken under their tables' own locks (so no lock is held while a panel builds),
// the equipment kinds of the option rows, and small widget helpers.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"

class InterGoodsTemplate;
class UIButtonMessage;
namespace engine {
class GameObject;
}

namespace options {

// The fields of one goods record the panels read, copied out of the live record.
struct BagEntry {
    int32_t Position = 0;
    int32_t GoodsId = 0;
    int32_t ItemClass = 0;
    int32_t Count = 0;
    int32_t AddOnLevel = 0;
    int32_t AddOnKind = 0;
    // The four values stored in the goods (its sockets), in order.
    std::array<int32_t, 4> Stored{};
};

// Goods icons as the content server keeps them: prefix, zero-padded icon id, suffix.
constexpr std::string_view IconPrefix = "icons/";
constexpr std::string_view IconSuffix = ".png";
std::string IconKey(int32_t iconId);

// The player's goods in collection order: the bag positions 0..99 only, or every entry.
std::vector<BagEntry> BagSnapshot(bool bagOnly = true);
// The definition of a goods id, or null; looked up under the definitions table's lock.
std::shared_ptr<InterGoodsTemplate> FindTemplate(int32_t goodsId);
// The rate bonus in percent that a bonus goods' definition carries.
int32_t RateBonusOf(const InterGoodsTemplate& goods);
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);

// The equipment kinds of the option rows and the option list: twelve kinds, each with its equipment
// position (kind 7 stands for no equipment position).
inline constexpr int KindCount = 12;
inline constexpr int32_t NoPosition = 0;
inline constexpr std::array<int32_t, 12> KindPositions{-4, -14, -6, -10, -11, -12, -13, NoPosition, -18, -20, -22, -8};
// Weapon names (positions -4 and -6) show T1 as T2.
inline constexpr std::string_view NameFixFrom = "_";
inline constexpr std::string_view NameFixTo = " ";
// The kind of an equipment position, or -1 when the position gets no row.
int KindOfPosition(int32_t position);
// A row's button sends SelectKind with the row's kind.
void AimAtKind(UIButtonMessage& button, int kind);

}  // namespace options
