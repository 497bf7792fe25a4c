// The builders that no window calls: the rich short description with image markup, the cost line
// and a few small line builders.
#include <array>

#include "platform/base/Log.h"
#include "protocol/KeyedTable.h"
#include "protocol/describe/DescriptionBuilder.h"
#include "protocol/describe/DescriptionSource.h"
#include "protocol/describe/DescriptionText.h"
#include "protocol/records/InterEquipWindow.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "protocol/records/RecordConversions.h"

using namespace description_text;
using M = DescriptionMarkup;
using T = StaticText;

std::string DescriptionBuilder::BuildRichGoodsDescription(const InterStatRecord* item, const InterGoodsTemplate& goods,
                                                          bool flag1, bool flag2, const KeyedTable* parameters,
                                                          KeyedTable* results) const {
    if (!item) return BuildTemplateDescription(goods);
    return BuildRichShortDescription(*item, goods, flag1, flag2, parameters, results);
}

std::string DescriptionBuilder::BuildRichShortDescription(const InterStatRecord& item, const InterGoodsTemplate& goods,
                                                          bool showCost, bool /*spare*/,
                                                          const KeyedTable* parameters, KeyedTable* results) const {
    std::string path = source_.ImagePath();
    std::string divider = Join({M::ImageOpen, path, M::DividerTail});
    std::string icon = Join({M::ImageOpen, path, M::IconMiddle, ZeroPad5(goods.IconId), M::IconSuffix, M::IconTail});
    std::string text = Join({BuildNameLine(item, goods), icon, M::ShortBreak, divider});
    if (auto tier = BuildTierLine(goods.Tier); !tier.empty()) text += Join({M::LineBreak, tier, divider});
    std::string lines = BuildItemTypeLines(item, goods) + BuildRequirementLines(goods);
    if (!lines.empty()) text += Join({M::LineBreak, lines, divider, M::LineBreak});
    if (showCost) {
        if (auto cost = BuildCostLine(item, goods, parameters, results); !cost.empty()) {
            text += Join({cost, divider});
        }
    }
    if (auto line = BuildTextLine(goods); !line.empty()) {
        text += Join({Label(T::TextHeading), line, M::RichTextEnd});
    }
    if (auto time = BuildTimeLine(item); !time.empty()) text += Join({M::LineBreak, time});
    if (goods.MultiUse > 1) text += Join({M::LineBreak, Label(T::MultiUseText)});
    return text;
}

std::string DescriptionBuilder::BuildCostLine(const InterStatRecord& /*item*/, const InterGoodsTemplate& /*goods*/,
                                              const KeyedTable* parameters, KeyedTable* results) const {
    if (!parameters) return {};
    Value kindValue = parameters->Get(M::CostKindKey);
    Value needValue = parameters->Get(M::CostAmountKey);
    // Both must be integers; anything else leaves the line out.
    if (!kindValue.IsInteger() || !needValue.IsInteger()) {
        base::log::Warn("cost line: the kind and amount parameters must be integers");
        return {};
    }
    int64_t kind = kindValue.AsInteger();
    int64_t need = needValue.AsInteger();
    auto player = Player();
    int64_t amount = 0;
    std::string_view unit;
    switch (kind) {
        case 3: amount = player->CurrencyB; unit = Label(T::CurrencyBUnit); break;
        case 2: amount = player->CurrencyD; unit = Label(T::CurrencyDUnit); break;
        case 1: amount = player->CurrencyC; unit = Label(T::CurrencyCUnit); break;
        case 0: amount = player->CurrencyA; unit = Label(T::CurrencyAUnit); break;
        default: return {};
    }
    bool affordable = amount >= need;
    if (results) results->Set(M::AffordableKey, Value::Bool(affordable));
    return Join({affordable ? M::AffordableOpen : M::UnaffordableOpen, Label(T::CostLabel), M::NameValueSeparator,
                 Number(need), unit, M::CostEnd});
}

std::string DescriptionBuilder::BuildFlagText(int32_t goodsId, int32_t flags) {
    std::string text;
    if (Bit(flags, 0)) text += Label(T::FlagText1);
    if (Bit(flags, 1) && !InterGoodsTemplate::IsEquipmentId(goodsId)) {
        if (!text.empty()) text += M::ShortSeparator;
        text += Label(T::FlagText2);
    }
    if (text.empty()) return {};
    return WrapStyled(M::FlagStyle, text);
}

std::string DescriptionBuilder::BuildPairLine(std::string_view label1, int64_t value1, std::string_view label2,
                                              int64_t value2, std::string_view label3) {
    if (value1 <= 0 || value2 <= 0) return {};
    return WrapStyled(M::StatLabelStyle, label1) + WrapStyled(M::ValueStyle, Number(value1)) +
           WrapStyled(M::StatLabelStyle, label2) + WrapStyled(M::ValueStyle, Number(value2)) +
           WrapStyled(M::StatLabelStyle, label3);
}

std::string DescriptionBuilder::BuildPlusLine(std::string_view label, int64_t n) {
    if (n <= 0) return {};
    return WrapStyled(M::PlusStyleA, Join({M::ValuePrefix, Number(n), M::ShortSeparator, label}));
}

std::string DescriptionBuilder::BuildPlusLineAlt(std::string_view label, int64_t n) {
    if (n <= 0) return {};
    return WrapStyled(M::PlusStyleB, Join({M::ValuePrefix, Number(n), M::ShortSeparator, label}));
}

std::string DescriptionBuilder::BuildSevenBonusBlock(const InterStatRecord& item, int first) {
    const std::array<std::string_view, 7> labels = {Label(T::BonusLabel1), Label(T::BonusLabel2),
                                                    Label(T::BonusLabel3), Label(T::BonusLabel4),
                                                    Label(T::BonusLabel5), M::BonusLabel6, M::BonusLabel7};
    std::string lines;
    for (int i = 0; i < 7; ++i) {
        const auto* field = item.Field(first + i);
        AppendLine(lines, BuildPlusLine(labels[i], field ? field->Get() : 0));
    }
    if (lines.empty()) return {};
    return Join({WrapStyled(M::SevenBlockStyle, Label(T::SevenBlockHeading)), M::LineBreak, lines});
}

std::string DescriptionBuilder::BuildItemPlusBlock(const InterStatRecord& item) {
    const std::array<T, 5> labels = {T::BonusLabel1, T::BonusLabel2, T::BonusLabel3, T::BonusLabel4, T::BonusLabel5};
    std::string lines;
    for (int i = 1; i <= 5; ++i) AppendLine(lines, BuildPlusLineAlt(Label(labels[i - 1]), item.RangeExtra(i)));
    if (lines.empty()) return {};
    std::string count = Join({M::CountOpen, Number(10 - int64_t{item.EnhanceCount}), M::BonusClose});
    return Join({WrapStyled(M::HeadingStyle, Label(T::PlusBlockHeading)), WrapStyled(M::TextStyle, count),
                 M::LineBreak, lines});
}

std::string DescriptionBuilder::BuildExtraValueLine(const InterStatRecord& item) {
    if (item.ExtraValue <= 0) return {};
    return WrapStyled(M::HeadingStyle, Join({Label(T::ExtraValueLabel), Number(item.ExtraValue)}));
}

std::string DescriptionBuilder::BuildSlotLevelLines(const InterStatRecord& item, bool /*spare*/, int32_t level,
                                                    int32_t classCode) const {
    int32_t position = item.Position;
    if (position >= 0) return {};
    // The by-owner table holds one table per owner and no owner is given here, so only the
    // session's own equip-window table can name the slot record.
    if (classCode != 0) return {};
    int32_t playerClass = Player()->PlayerClassCode;
    if (playerClass < 100 || playerClass > 102) return {};
    int32_t key = SlotKey(position, playerClass);
    auto window = source_.FindEquipWindow(key);
    if (!window) return {};
    auto levelTable = source_.SlotLevelTable(playerClass, key);
    if (!levelTable) return {};

    constexpr std::array<T, 5> rangeLabels = {T::RangeLabel1, T::RangeLabel2, T::RangeLabel3, T::RangeLabel4,
                                              T::RangeLabel5};
    std::string text;
    for (int i = 1; i <= 5; ++i) {
        AppendLine(text, BuildSlotLevelLine(Label(rangeLabels[i - 1]), window->RangeLow(i), window->RangeHigh(i),
                                            level, *levelTable));
    }
    AppendLine(text, BuildSlotLevelLine(Label(T::PlainLabel1), window->SingleValue1, -1, level, *levelTable));
    AppendLine(text, BuildSlotLevelLine(Label(T::PlainLabel2), window->SingleValue2, -1, level, *levelTable));
    return text;
}

std::string DescriptionBuilder::BuildSlotLevelLine(std::string_view label, int64_t low, int64_t high, int32_t level,
                                                   const std::vector<std::pair<int32_t, int32_t>>& levelTable) {
    if (low <= 0 && high <= 0) return {};
    std::string shown;
    if (label == Label(T::PlainLabel1) || label == Label(T::PlainLabel2)) {
        shown = low == 0 ? M::LevelLabelA : M::LevelLabelB;
    } else {
        shown = Join({low == 0 ? M::LevelLabelOpenA : M::LevelLabelOpenB, label, M::LevelLabelClose});
    }
    // Each level's line replaces the one before, so the last level of the table stands.
    std::string line;
    for (const auto& [key, value] : levelTable) {
        std::string head = WrapStyled(key <= level ? M::LevelReachedStyle : M::EntryUnmetStyle,
                                      Join({M::LevelKeyOpen, Number(key), M::LevelKeyClose, shown,
                                            M::NameValueSeparator}));
        std::string tail;
        if (high == -1) {
            tail = Join({Number(value), M::LevelValueEnd});
        } else if (low == 0) {
            tail = Join({Number(low), M::ValuePrefix, Number(value)});
        } else {
            tail = Join({Number(value), M::ValuePrefix, Number(high)});
        }
        line = head + tail;
    }
    return line;
}
