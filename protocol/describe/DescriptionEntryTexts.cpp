#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "protocol/describe/DescriptionBuilder.h"
#include "protocol/describe/DescriptionSource.h"
#include "protocol/describe/DescriptionText.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterGoodsTemplateEntry.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"

using namespace description_text;
using M = DescriptionMarkup;
using T = StaticText;

namespace {

constexpr int32_t EnhancementCondition = 200;
constexpr int32_t FlagCondition = 201;
constexpr int32_t RangeBonusCondition = 202;
constexpr int32_t LevelCondition = 203;

int64_t RangeBonusSum(const InterStatRecord& item) {
    int64_t sum = 0;
    for (int i = 1; i <= 5; ++i) sum += item.RangeBonus(i);
    return sum;
}

// The entries as they stand now; the receive thread may append while a description is built.
std::vector<std::shared_ptr<InterGoodsTemplateEntry>> EntriesOf(const InterGoodsTemplate& goods) {
    std::lock_guard lock(goods.Monitor());
    return goods.Entries;
}

// Single precision in the shortest general form of seven digits: 3.75, not 3.750000.
std::string FloatText(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}

}  // namespace

bool DescriptionBuilder::IsEntryConditionMet(const InterStatRecord& item, const InterGoodsTemplate& /*goods*/,
                                             const InterGoodsTemplateEntry& entry) const {
    int32_t threshold = entry.Threshold;
    switch (entry.ConditionKind) {
        case EnhancementCondition: return item.Enhancement >= threshold;
        case FlagCondition: return Bit(item.Flags, 3);
        case RangeBonusCondition: return RangeBonusSum(item) >= threshold;
        case LevelCondition: return Player()->Level >= threshold;
        default: return false;
    }
}

int64_t DescriptionBuilder::SumEntryBonus(const InterStatRecord& item, const InterGoodsTemplate& goods,
                                          std::string_view key) const {
    int64_t sum = 0;
    for (const auto& entry : EntriesOf(goods)) {
        if (!entry || !IsEntryConditionMet(item, goods, *entry)) continue;
        if (const auto* property = entry->Property(key)) sum += property->Get();
    }
    return sum;
}

std::string DescriptionBuilder::BuildEntrySection(const InterStatRecord& item, const InterGoodsTemplate& goods) const {
    std::string text;
    for (const auto& entry : EntriesOf(goods)) {
        if (!entry) continue;
        text += entry->ConditionKind == EnhancementCondition ? BuildEnhancementEntryText(item, goods, *entry)
                                                             : BuildEntryText(item, goods, *entry);
    }
    return text;
}

std::string DescriptionBuilder::BuildEntryValueLine(std::string_view label, int64_t value, bool met,
                                                    std::string_view unit) {
    if (value <= 0) return {};
    return WrapStyled(met ? M::EntryLabelMetStyle : M::EntryLabelUnmetStyle, Join({label, M::NameValueSeparator})) +
           WrapStyled(met ? M::EntryValueMetStyle : M::EntryValueUnmetStyle, Join({Number(value), unit}));
}

std::string DescriptionBuilder::BuildEntryRangeLine(std::string_view, int64_t, int64_t, bool, std::string_view) {
    // Range lines of entries are switched off.
    return {};
}

std::string DescriptionBuilder::BuildEntryBonusLines(const InterGoodsTemplateEntry& s, bool met,
                                                     std::string_view head, std::string_view suffix) const {
    constexpr std::array<T, 5> rangeLabels = {T::RangeLabel1, T::RangeLabel2, T::RangeLabel3, T::RangeLabel4,
                                              T::RangeLabel5};
    std::vector<std::string> lines;
    auto add = [&](std::string line) {
        if (!line.empty()) lines.push_back(std::move(line));
    };
    const std::array<std::pair<int64_t, int64_t>, 5> ranges = {{{s.RangeLow1, s.RangeHigh1},
                                                                {s.RangeLow2, s.RangeHigh2},
                                                                {s.RangeLow3, s.RangeHigh3},
                                                                {s.RangeLow4, s.RangeHigh4},
                                                                {s.RangeLow5, s.RangeHigh5}}};
    for (int i = 0; i < 5; ++i) {
        add(BuildEntryRangeLine(Label(rangeLabels[i]), ranges[i].first, ranges[i].second, met, ""));
    }
    add(BuildEntryValueLine(Label(T::NetPlusLabel), s.SingleValue1, met, ""));
    add(BuildEntryValueLine(Label(T::NetMinusLabel), s.SingleValue2, met, ""));
    add(BuildEntryValueLine(Label(T::SingleLabel1), s.SingleValue3, met, ""));
    add(BuildEntryValueLine(Label(T::SingleLabel2), s.SingleValue4, met, ""));
    add(BuildEntryValueLine(Label(T::RatioLabel), s.RatioValue / RatioDivisor() * 100, met, M::PercentUnit));
    add(BuildEntryValueLine(Label(T::TenthLabel1), 10 * int64_t{s.TenthValue1}, met, M::PercentUnit));
    add(BuildEntryValueLine(Label(T::TenthLabel2), 10 * int64_t{s.TenthValue2}, met, M::PercentUnit));
    add(BuildEntryValueLine(Label(T::TenthLabel3), 10 * int64_t{s.TenthValue3}, met, M::PercentUnit));
    add(BuildEntryValueLine(Label(T::TenthLabel4), 10 * int64_t{s.TenthValue4}, met, M::PercentUnit));
    add(BuildEntryValueLine(Label(T::PlainLabel1), s.PlainValue1, met, ""));
    add(BuildEntryValueLine(Label(T::PlainLabel2), s.PlainValue2, met, ""));
    add(BuildEntryValueLine(Label(T::PlainLabel1), s.PercentValue1, met, M::PercentUnit));
    add(BuildEntryValueLine(Label(T::PlainLabel2), s.PercentValue2, met, M::PercentUnit));

    std::string text;
    for (const auto& line : lines) text += Join({M::LineBreak, head, line, suffix});
    return text;
}

std::string DescriptionBuilder::BuildEntryText(const InterStatRecord& item, const InterGoodsTemplate& /*goods*/,
                                               const InterGoodsTemplateEntry& entry) const {
    int32_t threshold = entry.Threshold;
    bool met = false;
    std::string header;
    switch (entry.ConditionKind) {
        case FlagCondition:
            met = Bit(item.Flags, 3);
            header = met ? WrapStyled(M::EntryMetStyle, M::FlagBitMetText)
                         : WrapStyled(M::EntryUnmetStyle, M::FlagBitUnmetText);
            break;
        case RangeBonusCondition:
            met = RangeBonusSum(item) >= threshold;
            header = WrapStyled(met ? M::EntryMetStyle : M::EntryUnmetStyle,
                                Join({M::SumConditionOpen, Number(threshold), M::ConditionClose}));
            break;
        case LevelCondition:
            met = Player()->Level >= threshold;
            header = WrapStyled(met ? M::EntryMetStyle : M::EntryUnmetStyle,
                                Join({M::LevelConditionOpen, Number(threshold), M::ConditionClose}));
            break;
        default:
            break;
    }
    return BuildEntryBonusLines(entry, met, header, "");
}

std::string DescriptionBuilder::BuildEnhancementEntryText(const InterStatRecord& item,
                                                          const InterGoodsTemplate& /*goods*/,
                                                          const InterGoodsTemplateEntry& entry) const {
    int32_t level = item.Enhancement;
    int32_t threshold = entry.Threshold;
    enum class Show { None, Met, Unmet } show = Show::None;
    if (level >= 0 && level < 6) {
        if (threshold >= 6) show = Show::Unmet;
    } else if (level >= 6 && level < 8) {
        if (threshold == 6) {
            show = Show::Met;
        } else if (level < threshold) {
            show = Show::Unmet;
        }
    } else if (level >= 8 && level < 10) {
        if (threshold == 6 || threshold == 8) {
            show = Show::Met;
        } else if (level < threshold) {
            show = Show::Unmet;
        }
    } else if (level >= 10) {
        if (threshold == 6 || threshold == 8 || threshold == 10) show = Show::Met;
    }
    if (show == Show::None) return {};
    bool met = show == Show::Met;
    std::string_view style = met ? M::EntryMetStyle : M::EntryUnmetStyle;
    std::string head = WrapStyled(style, Join({M::EnhanceHeadOpen, Number(threshold), M::NameValueSeparator}));
    std::string suffix = WrapStyled(style, Join({M::PieceOpen, Number(entry.PieceCount), M::BonusClose}));
    return BuildEntryBonusLines(entry, met, head, suffix);
}

std::string DescriptionBuilder::BuildSocketLines(const InterStatRecord& item) const {
    const std::array<int32_t, 4> sockets = {item.Socket1, item.Socket2, item.Socket3, item.Socket4};
    if (!(sockets[0] >= 0 || sockets[1] > 0 || sockets[2] > 0 || sockets[3] > 0)) return {};

    int32_t setLevel = 0;
    if (std::all_of(sockets.begin(), sockets.end(), [](int32_t id) { return id > 0; })) {
        std::array<int32_t, 4> digits{};
        for (int i = 0; i < 4; ++i) digits[i] = sockets[i] % 10;
        std::sort(digits.begin(), digits.end());
        setLevel = digits[0];
    }
    float factor = setLevel >= 6 ? 0.6f : setLevel == 5 ? 0.3f : setLevel == 4 ? 0.15f : 0.0f;

    auto valueWithSet = [&](int64_t value) {
        if (setLevel < 4) return WrapStyled(M::ValueStyle, Number(value));
        float bonus = static_cast<float>(value) * factor;
        return WrapStyled(M::ValueStyle, Join({Number(value), M::BonusFactorText, FloatText(bonus)}));
    };

    std::string text;
    source_.ForEachGoodsTemplate([&](const InterGoodsTemplate& gem) {
        int32_t id = gem.Id;
        if (std::find(sockets.begin(), sockets.end(), id) == sockets.end()) return;
        if (!InterGoodsTemplate::IsIdFrom130000(id)) {
            text += Join({Label(T::NotGemText), M::GemLineEnd});
            return;
        }
        text += Join({gem.Name.Get(), M::LineBreak});
        auto group = [&](std::string_view label) {
            return WrapStyled(M::LabelStyle, Join({M::BracketOpen, label, M::BracketClose}));
        };
        struct Range {
            int index;
            T label;
        };
        // The first value group that applies is shown: ranges 3, 4, 5, the two plain values, ranges 1, 2.
        auto range = [&](const Range& r) -> std::string {
            int64_t low = gem.RangeLow(r.index);
            int64_t high = gem.RangeHigh(r.index);
            if (!(low >= 0 && high > 0)) return {};
            return group(Label(r.label)) + WrapStyled(M::ValueStyle, Join({Number(low), M::RangeDash})) +
                   valueWithSet(high);
        };
        auto plain = [&](int64_t value, T label) -> std::string {
            if (value <= 0) return {};
            return group(Label(label)) + valueWithSet(value);
        };
        std::string line = range({3, T::GemLabel3});
        if (line.empty()) line = range({4, T::GemLabel4});
        if (line.empty()) line = range({5, T::GemLabel5});
        if (line.empty()) line = plain(gem.PlainValue1, T::PlainLabel1);
        if (line.empty()) line = plain(gem.PlainValue2, T::PlainLabel2);
        if (line.empty()) line = range({1, T::GemLabel1});
        if (line.empty()) line = range({2, T::GemLabel2});
        text += Join({line, M::GemLineEnd});
    });
    if (text.empty()) return {};
    return WrapStyled(M::EnhanceStyle, text);
}
