#pragma once
// Builds the marked-up description text of a goods entry (an item, or a goods kind alone) from the
// session's records. Every call returns a new text and changes nothing, except the result table of
// the cost line. Numbers are written in plain decimal form; sums are taken in 64 bits so that server
// values cannot overflow, and a divisor of 0 or less from the server never divides.
#include <cstdint>
#include <string>
#include <string_view>
#include <memory>
#include <utility>
#include <vector>

class DescriptionSource;
class InterEquipWindow;
class InterGoodsTemplate;
class InterGoodsTemplateEntry;
class InterPlayer;
class InterStatRecord;
class KeyedTable;

class DescriptionBuilder {
public:
    explicit DescriptionBuilder(const DescriptionSource& source) : source_(source) {}

    // The entry point: the template layout without an item, the short layout for equipment ids,
    // the full layout for the item id families, the empty text for any other id.
    std::string BuildGoodsDescription(const InterStatRecord* item, const InterGoodsTemplate& goods,
                                      const InterStatRecord* comparedItem, const InterGoodsTemplate* comparedGoods,
                                      bool compare, bool showPrice, bool spareFlag, int32_t spareNumber,
                                      int32_t characterCode, int32_t ownerId) const;

    // Layouts.
    std::string BuildTemplateDescription(const InterGoodsTemplate& goods) const;
    std::string BuildShortDescription(const InterStatRecord& item, const InterGoodsTemplate& goods,
                                      bool showPrice) const;
    std::string BuildFullDescription(const InterStatRecord& item, const InterGoodsTemplate& goods,
                                     const InterStatRecord* comparedItem, const InterGoodsTemplate* comparedGoods,
                                     bool compare, bool showPrice, bool spareFlag, int32_t spareNumber,
                                     int32_t characterCode, int32_t ownerId) const;

    // Line builders of the layouts; each gives the empty text when it has nothing to show.
    static std::string WrapStyled(std::string_view style, std::string_view content);
    static std::string WrapStyledName(std::string_view style, std::string_view content);
    std::string BuildNameLine(const InterStatRecord& item, const InterGoodsTemplate& goods) const;
    static std::string BuildTierLine(int32_t tier);
    std::string BuildPriceLine(const InterStatRecord& item, const InterGoodsTemplate& goods) const;
    static std::string BuildTextLine(const InterGoodsTemplate& goods);
    std::string BuildRequirementLines(const InterGoodsTemplate& goods) const;
    static std::string BuildDurabilityLine(const InterStatRecord& item);
    static std::string BuildTimeLine(const InterStatRecord& item);
    static std::string FormatDuration(int32_t seconds);
    static std::string BuildEnhancementLine(const InterStatRecord& item);
    std::string BuildRatingLine(const InterStatRecord& item, bool spare, const InterStatRecord* comparedItem,
                                const InterGoodsTemplate* comparedGoods, bool compare) const;

    // Statistic line formats.
    static std::string BuildRangeStatLine(std::string_view label, int64_t low, int64_t lowBonus, int64_t high,
                                          int64_t highBonus1, int64_t highBonus2);
    static std::string BuildRangeStatLineCompared(std::string_view label, int64_t low, int64_t lowBonus,
                                                  int64_t high, int64_t highBonus1, int64_t highBonus2,
                                                  float reference);
    static std::string BuildSingleStatLine(std::string_view label, int64_t base, int64_t bonus, std::string_view unit,
                                           int64_t extra1, int64_t extra2);
    static std::string BuildSingleStatLineCompared(std::string_view label, int64_t base, int64_t bonus,
                                                   float reference, std::string_view unit, int64_t extra1,
                                                   int64_t extra2);
    static std::string BuildComparedValueLine(std::string_view label, int64_t a, int64_t b, int64_t c, int64_t d,
                                              bool compare);

    // Statistic and type line groups.
    std::string BuildItemStatLines(const InterStatRecord& item, const InterGoodsTemplate& goods,
                                   const InterStatRecord* comparedItem, const InterGoodsTemplate* comparedGoods,
                                   bool compare, int32_t characterCode) const;
    std::string BuildSlotBonusLines(const InterStatRecord& item, int32_t classCode, int32_t ownerId) const;
    std::string BuildItemTypeLines(const InterStatRecord& item, const InterGoodsTemplate& goods) const;
    std::string BuildTemplateTypeLines(const InterGoodsTemplate& goods) const;
    std::string BuildKindStatLines(const InterGoodsTemplate& goods) const;
    // The equip-window key of an equipped position for a class: a base per class plus the slot's
    // index; 0 for a position without a slot.
    static int32_t SlotKey(int32_t position, int32_t classCode);

    // Template entries.
    bool IsEntryConditionMet(const InterStatRecord& item, const InterGoodsTemplate& goods,
                             const InterGoodsTemplateEntry& entry) const;
    int64_t SumEntryBonus(const InterStatRecord& item, const InterGoodsTemplate& goods, std::string_view key) const;
    std::string BuildEntrySection(const InterStatRecord& item, const InterGoodsTemplate& goods) const;
    std::string BuildEntryText(const InterStatRecord& item, const InterGoodsTemplate& goods,
                               const InterGoodsTemplateEntry& entry) const;
    std::string BuildEnhancementEntryText(const InterStatRecord& item, const InterGoodsTemplate& goods,
                                          const InterGoodsTemplateEntry& entry) const;
    static std::string BuildEntryValueLine(std::string_view label, int64_t value, bool met, std::string_view unit);
    static std::string BuildEntryRangeLine(std::string_view label, int64_t low, int64_t high, bool met,
                                           std::string_view unit);

    // Gems.
    std::string BuildSocketLines(const InterStatRecord& item) const;

    // Builders that no window calls.
    std::string BuildRichGoodsDescription(const InterStatRecord* item, const InterGoodsTemplate& goods, bool flag1,
                                          bool flag2, const KeyedTable* parameters, KeyedTable* results) const;
    std::string BuildRichShortDescription(const InterStatRecord& item, const InterGoodsTemplate& goods, bool showCost,
                                          bool spare, const KeyedTable* parameters, KeyedTable* results) const;
    std::string BuildCostLine(const InterStatRecord& item, const InterGoodsTemplate& goods,
                              const KeyedTable* parameters, KeyedTable* results) const;
    static std::string BuildFlagText(int32_t goodsId, int32_t flags);
    static std::string BuildPairLine(std::string_view label1, int64_t value1, std::string_view label2, int64_t value2,
                                     std::string_view label3);
    static std::string BuildPlusLine(std::string_view label, int64_t n);
    static std::string BuildPlusLineAlt(std::string_view label, int64_t n);
    // Plus lines of seven consecutive fields of item starting at field index first (0 to 50).
    static std::string BuildSevenBonusBlock(const InterStatRecord& item, int first);
    static std::string BuildItemPlusBlock(const InterStatRecord& item);
    static std::string BuildExtraValueLine(const InterStatRecord& item);
    std::string BuildSlotLevelLines(const InterStatRecord& item, bool spare, int32_t level, int32_t classCode) const;
    static std::string BuildSlotLevelLine(std::string_view label, int64_t low, int64_t high, int32_t level,
                                          const std::vector<std::pair<int32_t, int32_t>>& levelTable);

private:
    std::shared_ptr<InterPlayer> Player() const;
    int32_t RatioDivisor() const;
    std::string BuildEntryBonusLines(const InterGoodsTemplateEntry& entry, bool met, std::string_view head,
                                     std::string_view suffix) const;
    std::string BuildLinkedGoods(const InterGoodsTemplate& goods, std::string_view separator) const;
    std::string BuildItemUsesLines(const InterStatRecord& item, const InterGoodsTemplate& goods,
                                   bool textSoFar) const;

    const DescriptionSource& source_;
};
