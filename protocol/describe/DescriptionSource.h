#pragma once
// The session data that the goods descriptions read. The session implements it over its locked
// accessors; tests give a small world of their own. Every lookup takes the lock of the table it
// reads and releases it before returning.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class InterEquipWindow;
class InterGoodsTemplate;
class InterPlayer;

class DescriptionSource {
public:
    virtual ~DescriptionSource() = default;

    // The local player's record; null only before a session exists.
    virtual std::shared_ptr<InterPlayer> Player() const = 0;
    // The goods template of id; null when the table has none.
    virtual std::shared_ptr<InterGoodsTemplate> FindGoodsTemplate(int32_t id) const = 0;
    // Calls visit for every goods template in the table's order, holding the table's lock.
    virtual void ForEachGoodsTemplate(const std::function<void(const InterGoodsTemplate&)>& visit) const = 0;
    // The session's own equip-window record under key; null when missing.
    virtual std::shared_ptr<InterEquipWindow> FindEquipWindow(int32_t key) const = 0;
    // The equip-window record under key in the table of owner; null when the by-owner table, the
    // owner's table or the key is missing.
    virtual std::shared_ptr<InterEquipWindow> FindOwnerEquipWindow(int32_t owner, int32_t key) const = 0;
    // The server's ratio divisor (third value of the settings block).
    virtual int32_t RatioDivisor() const = 0;
    // The image path prefix of image markup.
    virtual std::string ImagePath() const = 0;
    // The level table of a class (100, 101 or 102) for a slot key: (level, value) pairs in table
    // order; none when the class's table has no entry for the key.
    virtual std::optional<std::vector<std::pair<int32_t, int32_t>>> SlotLevelTable(int32_t classCode,
                                                                                   int32_t slotKey) const = 0;
};
