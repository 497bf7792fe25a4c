#pragma once
// What the option panels share: copies of the player's goods and of one goods definition taken under
// their tables' own locks (so no lock is held while a panel builds), and small widget helpers.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"

class InterGoodsTemplate;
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

}  // namespace options
