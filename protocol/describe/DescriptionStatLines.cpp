#include <array>

#include "protocol/describe/DescriptionBuilder.h"
#include "protocol/describe/DescriptionSource.h"
#include "protocol/describe/DescriptionText.h"
#include "protocol/records/InterEquipWindow.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"

using namespace description_text;
using M = DescriptionMarkup;
using T = StaticText;

namespace {

std::string BonusFigure(int64_t bonus) {
    return Join({M::BonusOpen, Number(bonus), M::BonusClose});
}

std::string LabelSpan(std::string_view text) { return DescriptionBuilder::WrapStyled(M::LabelStyle, text); }
std::string ValueSpan(std::string_view text) { return DescriptionBuilder::WrapStyled(M::ValueStyle, text); }

bool RangeLineEmpty(int64_t low, int64_t high, int64_t highBonus1, int64_t highBonus2) {
    return low <= 0 && high + highBonus1 <= 0 && highBonus2 <= 0;
}

}  // namespace

std::string DescriptionBuilder::BuildRangeStatLine(std::string_view label, int64_t low, int64_t lowBonus, int64_t high,
                                                   int64_t highBonus1, int64_t highBonus2) {
    if (RangeLineEmpty(low, high, highBonus1, highBonus2)) return {};
    std::string text = WrapStyled(M::LabelStyle, Join({label, M::BracketClose}));
    text += WrapStyled(M::ValueStyle, Number(low));
    if (lowBonus > 0) text += WrapStyled(M::BonusStyle, BonusFigure(lowBonus));
    text += M::RangeDash;
    text += WrapStyled(M::ValueStyle, Number(high));
    for (int64_t bonus : {highBonus1, highBonus2}) {
        if (bonus > 0) text += WrapStyled(M::BonusStyle, BonusFigure(bonus));
    }
    return text;
}

std::string DescriptionBuilder::BuildRangeStatLineCompared(std::string_view label, int64_t low, int64_t lowBonus,
                                                           int64_t high, int64_t highBonus1, int64_t highBonus2,
                                                           float reference) {
    if (RangeLineEmpty(low, high, highBonus1, highBonus2)) return {};
    auto highValue = static_cast<float>(high);
    bool worse = highValue < reference;
    std::string_view style = highValue == reference || reference <= 0 ? M::ValueStyle : M::MetStyle;
    std::string text = WrapStyled(M::LabelStyle, Join({label, M::BracketClose}));
    if (worse) {
        std::string values = Number(low);
        if (lowBonus > 0) values += BonusFigure(lowBonus);
        values += Join({M::RangeDash, Number(high)});
        for (int64_t bonus : {highBonus1, highBonus2}) {
            if (bonus > 0) values += BonusFigure(bonus);
        }
        return text + WrapStyled(M::UnmetStyle, values);
    }
    text += WrapStyled(style, Number(low));
    if (lowBonus > 0) text += WrapStyled(M::BonusStyle, BonusFigure(lowBonus));
    text += M::RangeDash;
    text += WrapStyled(style, Number(high));
    for (int64_t bonus : {highBonus1, highBonus2}) {
        if (bonus > 0) text += WrapStyled(M::BonusStyle, BonusFigure(bonus));
    }
    return text;
}

std::string DescriptionBuilder::BuildSingleStatLine(std::string_view label, int64_t base, int64_t bonus,
                                                    std::string_view unit, int64_t extra1, int64_t extra2) {
    if (base + bonus <= 0) return {};
    std::string text = WrapStyled(M::StatLabelStyle, Join({label, M::BracketClose}));
    if (bonus > 0) {
        text += WrapStyled(M::BonusStyle, Join({M::ValuePrefix, Number(base + bonus), unit}));
    } else {
        text += WrapStyled(M::ValueStyle, Join({M::ValuePrefix, Number(base), unit}));
    }
    if (extra1 > 0 || extra2 > 0) {
        text += WrapStyled(M::BonusStyle, Join({M::BonusOpen, Number(extra1 + extra2), unit, M::BonusClose}));
    }
    return text;
}

std::string DescriptionBuilder::BuildSingleStatLineCompared(std::string_view label, int64_t base, int64_t bonus,
                                                            float reference, std::string_view unit, int64_t extra1,
                                                            int64_t extra2) {
    int64_t sum = base + bonus;
    if (sum <= 0) return {};
    auto value = static_cast<float>(sum);
    bool worse = value < reference;
    std::string_view style = value == reference || reference <= 0 ? M::ValueStyle : M::MetStyle;
    std::string text = WrapStyled(M::StatLabelStyle, Join({label, M::BracketClose}));
    std::string extras;
    if (extra1 > 0 || extra2 > 0) extras = Join({M::BonusOpen, Number(extra1 + extra2), unit, M::BonusClose});
    if (worse) {
        return text + WrapStyled(M::UnmetStyle, Join({M::ValuePrefix, Number(bonus > 0 ? sum : base), unit, extras}));
    }
    if (bonus > 0) {
        text += WrapStyled(M::BonusStyle, Join({M::ValuePrefix, Number(sum), unit}));
    } else {
        text += WrapStyled(style, Join({M::ValuePrefix, Number(base), unit}));
    }
    if (!extras.empty()) text += WrapStyled(M::BonusStyle, extras);
    return text;
}

std::string DescriptionBuilder::BuildComparedValueLine(std::string_view label, int64_t a, int64_t b, int64_t c,
                                                       int64_t d, bool compare) {
    int64_t value = a + b;
    int64_t reference = c + d;
    std::string_view style = M::NeutralStyle;
    if (compare) {
        if (value > reference) style = M::MetStyle;
        if (value < reference) style = M::UnmetStyle;
    } else if (value <= 0) {
        return {};
    }
    return WrapStyled(style, Join({label, M::NameValueSeparator, Number(value)}));
}

std::string DescriptionBuilder::BuildItemStatLines(const InterStatRecord& x, const InterGoodsTemplate& t,
                                                   const InterStatRecord* y, const InterGoodsTemplate* z,
                                                   bool compare, int32_t characterCode) const {
    auto player = Player();
    bool ownPair = characterCode == -1 ||
                   (characterCode >= 0 && static_cast<uint32_t>(characterCode) == player->Id.Get());
    int32_t attrKind = ownPair ? x.AttrKind.Get() : x.AltAttrKind.Get();
    int32_t attrValue = ownPair ? x.AttrValue.Get() : x.AltAttrValue.Get();
    std::array<int64_t, 11> slot{};
    if (attrKind >= 0 && attrKind <= 10) slot[attrKind] = attrValue;

    bool compared = compare && y && z;
    std::array<int64_t, 18> entry{};
    for (int k = 1; k <= 17; ++k) entry[k] = SumEntryBonus(x, t, M::BonusKey[k - 1]);
    int64_t divisor = RatioDivisor();

    std::string text;
    // Range lines 1 to 5: the attribute slots that raise each line's low and first high value.
    constexpr std::array<std::array<int, 2>, 5> rangeSlots = {{{6, 7}, {8, 9}, {0, 1}, {2, 3}, {4, 5}}};
    constexpr std::array<T, 5> rangeLabels = {T::RangeLabel1, T::RangeLabel2, T::RangeLabel3, T::RangeLabel4,
                                              T::RangeLabel5};
    for (int i = 1; i <= 5; ++i) {
        int64_t low = t.RangeLow(i);
        int64_t high = t.RangeHigh(i);
        int64_t lowBonus = slot[rangeSlots[i - 1][0]];
        int64_t highBonus1 = x.RangeBonus(i) + slot[rangeSlots[i - 1][1]];
        int64_t highBonus2 = x.RangeExtra(i) + entry[i];
        auto label = Label(rangeLabels[i - 1]);
        AppendLine(text, compared ? BuildRangeStatLineCompared(label, low, lowBonus, high, highBonus1, highBonus2,
                                                               static_cast<float>(z->RangeHigh(i)))
                                  : BuildRangeStatLine(label, low, lowBonus, high, highBonus1, highBonus2));
    }

    auto single = [&](std::string_view label, int64_t base, int64_t bonus, std::string_view unit, int64_t extra1,
                      int64_t extra2, int64_t reference) {
        AppendLine(text, compared ? BuildSingleStatLineCompared(label, base, bonus, static_cast<float>(reference),
                                                                unit, extra1, extra2)
                                  : BuildSingleStatLine(label, base, bonus, unit, extra1, extra2));
    };

    int64_t net = int64_t{t.NetPlus} + x.NetBonus - t.NetMinus;
    int64_t netReference = compared ? int64_t{z->NetPlus} + y->NetBonus - z->NetMinus : 0;
    if (net > 0) single(Label(T::NetPlusLabel), net, 0, "", entry[6], 0, netReference);
    if (net < 0) single(Label(T::NetMinusLabel), -net, 0, "", entry[6], 0, -netReference);

    single(Label(T::SingleLabel1), int64_t{t.SingleValue1} + x.SingleBonus3, 0, "", entry[7], 0,
           compared ? int64_t{z->SingleValue1} + y->SingleBonus3 : 0);
    single(Label(T::SingleLabel2), int64_t{t.SingleValue2} + x.SingleBonus4, 0, "", entry[8], 0,
           compared ? int64_t{z->SingleValue2} + y->SingleBonus4 : 0);
    if (x.ExtraValue > 0) {
        single(Label(T::ExtraValueLabel), x.ExtraValue, 0, "", 0, 0, compared ? y->ExtraValue.Get() : 0);
    }
    single(Label(T::RatioLabel), t.RatioValue / divisor * 100, 0, M::PercentUnit, entry[9] / divisor * 100, 0,
           compared ? z->RatioValue / divisor * 100 : 0);

    const std::array<T, 4> tenthLabels = {T::TenthLabel1, T::TenthLabel2, T::TenthLabel3, T::TenthLabel4};
    const std::array<int64_t, 4> tenths = {t.TenthValue1, t.TenthValue2, t.TenthValue3, t.TenthValue4};
    std::array<int64_t, 4> tenthReferences{};
    if (compared) tenthReferences = {z->TenthValue1, z->TenthValue2, z->TenthValue3, z->TenthValue4};
    for (int i = 0; i < 4; ++i) {
        single(Label(tenthLabels[i]), 10 * tenths[i], 0, M::PercentUnit, 10 * entry[10 + i], 0,
               10 * tenthReferences[i]);
    }

    single(Label(T::PlainLabel1), t.PlainValue1, x.SingleBonus1, "", entry[14], slot[10],
           compared ? z->PlainValue1.Get() : 0);
    single(Label(T::PlainLabel2), t.PlainValue2, x.SingleBonus2, "", entry[15], 0,
           compared ? z->PlainValue2.Get() : 0);
    single(Label(T::PlainLabel1), t.PercentValue1, 0, M::PercentUnit, entry[16], 0,
           compared ? z->PercentValue1.Get() : 0);
    single(Label(T::PlainLabel2), t.PercentValue2, 0, M::PercentUnit, entry[17], 0,
           compared ? z->PercentValue2.Get() : 0);
    return text;
}

int32_t DescriptionBuilder::SlotKey(int32_t position, int32_t classCode) {
    struct SlotIndex {
        int32_t position;
        int32_t index;
    };
    // Index 11 has no slot.
    constexpr SlotIndex slots[] = {{-4, 0},   {-14, 1},  {-6, 2},   {-10, 3},  {-11, 4},  {-12, 5},
                                   {-13, 6},  {-16, 7},  {-18, 8},  {-20, 9},  {-22, 10}, {-8, 12}};
    int32_t base = classCode == 100 ? 100 : classCode == 101 ? 200 : classCode == 102 ? 300 : 0;
    for (const auto& slot : slots) {
        if (slot.position == position) return base + slot.index;
    }
    return 0;
}

std::string DescriptionBuilder::BuildSlotBonusLines(const InterStatRecord& item, int32_t classCode,
                                                    int32_t ownerId) const {
    int32_t position = item.Position;
    if (position >= 0) return {};
    int32_t playerClass = classCode != 0 ? classCode : Player()->PlayerClassCode.Get();
    int32_t key = SlotKey(position, playerClass);
    auto window = classCode != 0 ? source_.FindOwnerEquipWindow(ownerId, key) : source_.FindEquipWindow(key);
    if (!window) return {};

    constexpr std::array<T, 5> rangeLabels = {T::RangeLabel1, T::RangeLabel2, T::RangeLabel3, T::RangeLabel4,
                                              T::RangeLabel5};
    std::string text;
    for (int i = 1; i <= 5; ++i) {
        AppendLine(text, BuildRangeStatLine(Label(rangeLabels[i - 1]), window->RangeLow(i), 0, window->RangeHigh(i),
                                            0, 0));
    }
    AppendLine(text, BuildSingleStatLine(Label(T::PlainLabel1), window->SingleValue1, 0, "", 0, 0));
    AppendLine(text, BuildSingleStatLine(Label(T::PlainLabel2), window->SingleValue2, 0, "", 0, 0));
    return text;
}

std::string DescriptionBuilder::BuildKindStatLines(const InterGoodsTemplate& t) const {
    int32_t id = t.Id;
    if (!(InterGoodsTemplate::IsItemId(id) || InterGoodsTemplate::IsRegisteredId(id)) ||
        InterGoodsTemplate::IsIdFrom120001(id)) {
        return {};
    }
    constexpr std::array<T, 5> rangeLabels = {T::RangeLabel1, T::RangeLabel2, T::RangeLabel3, T::RangeLabel4,
                                              T::RangeLabel5};
    std::string text;
    for (int i = 1; i <= 5; ++i) {
        AppendLine(text, BuildRangeStatLine(Label(rangeLabels[i - 1]), t.RangeLow(i), 0, t.RangeHigh(i), 0, 0));
    }
    AppendLine(text, BuildSingleStatLine(Label(T::SingleLabel2), t.SingleValue2, 0, "", 0, 0));
    AppendLine(text, BuildSingleStatLine(Label(T::TenthLabel2), 10 * int64_t{t.TenthValue2}, 0, M::PercentUnit, 0, 0));
    AppendLine(text, BuildSingleStatLine(Label(T::TenthLabel3), 10 * int64_t{t.TenthValue3}, 0, M::PercentUnit, 0, 0));
    AppendLine(text, BuildSingleStatLine(Label(T::TenthLabel4), 10 * int64_t{t.TenthValue4}, 0, M::PercentUnit, 0, 0));
    AppendLine(text, BuildSingleStatLine(Label(T::PlainLabel1), t.PlainValue1, 0, "", 0, 0));
    AppendLine(text, BuildSingleStatLine(Label(T::PlainLabel2), t.PlainValue2, 0, "", 0, 0));
    return text;
}

// Type lines. A "separated" line gets LineBreak before it only when text is not empty.
namespace {

void AppendSeparated(std::string& text, std::string_view line) {
    if (!text.empty()) text += M::LineBreak;
    text += line;
}

std::string TemplateUsesLine(const InterGoodsTemplate& t) {
    if (t.Capacity <= 1) return {};
    return LabelSpan(Label(T::UsesLabel)) + ValueSpan(Number(t.Capacity)) + LabelSpan(Label(T::UsesUnit));
}

std::string UsesLeftLine(int64_t uses) {
    return LabelSpan(Label(T::UsesLeftLabel)) + ValueSpan(Number(uses)) + LabelSpan(Label(T::UsesUnit));
}

// Item kinds 1, 2, 7 and 4, 5, 8 share their two value lines; the item view leads the fifth label.
std::string TypeValueLines(const InterGoodsTemplate& t, std::string_view label5Lead) {
    std::string text;
    bool firstKind = t.TypeCode == 1 || t.TypeCode == 2 || t.TypeCode == 7;
    if (t.TypeValue1 > 0) {
        text += LabelSpan(Label(firstKind ? T::TypeLabel1 : T::TypeLabel4)) + ValueSpan(Number(t.TypeValue1));
    }
    if (t.TypeValue2 > 0) {
        std::string label = firstKind ? std::string(Label(T::TypeLabel2)) : Join({label5Lead, Label(T::TypeLabel5)});
        AppendSeparated(text, LabelSpan(label) + ValueSpan(Number(t.TypeValue2)));
    }
    return text;
}

std::string Type10Line(const InterGoodsTemplate& t) {
    return LabelSpan(Label(T::Type10Label)) + ValueSpan(Number(t.TypeValue1));
}

std::string Type13Line(const InterGoodsTemplate& t) {
    return LabelSpan(Label(T::Type13Label)) + ValueSpan(Join({Number(t.RangeLow1), M::PercentUnit}));
}

std::string Type11Lines(const InterGoodsTemplate& t) {
    return Join({M::ShortBreak, LabelSpan(Label(T::Type11Label1)), ValueSpan(Number(t.TenthValue2)),
                 LabelSpan(Label(T::Type11Unit)), M::LineBreak, LabelSpan(Label(T::Type11Label2)),
                 ValueSpan(Number(t.TenthValue3)), LabelSpan(Label(T::Type11Unit))});
}

}  // namespace

std::string DescriptionBuilder::BuildLinkedGoods(const InterGoodsTemplate& t, std::string_view separator) const {
    auto linked = source_.FindGoodsTemplate(t.LinkedId);
    if (!linked) return {};
    return Join({LabelSpan(Label(T::LinkedNameLabel)), ValueSpan(linked->Name.Get()), separator,
                 LabelSpan(Label(T::LinkedValueLabel)), ValueSpan(Number(t.LinkedValue))});
}

std::string DescriptionBuilder::BuildItemUsesLines(const InterStatRecord& x, const InterGoodsTemplate& t,
                                                   bool textSoFar) const {
    int64_t remaining = x.Remaining;
    if (remaining > 1) {
        int64_t uses = remaining + int64_t{x.Capacity} * (int64_t{x.StackCount} - 1);
        std::string line = UsesLeftLine(uses);
        return textSoFar ? Join({M::LineBreak, line}) : line;
    }
    if (remaining <= 0) return TemplateUsesLine(t);
    return {};
}

std::string DescriptionBuilder::BuildItemTypeLines(const InterStatRecord& x, const InterGoodsTemplate& t) const {
    std::string text;
    switch (t.TypeCode) {
        case 1:
        case 2:
        case 7:
        case 4:
        case 5:
        case 8: {
            text = TypeValueLines(t, M::LeadText);
            text += BuildItemUsesLines(x, t, !text.empty());
            break;
        }
        case 3:
        case 30:
            if (x.Remaining > 1) {
                text = UsesLeftLine(x.Remaining);
            } else if (x.Remaining <= 0) {
                text = TemplateUsesLine(t);
            }
            break;
        case 9:
            text = BuildLinkedGoods(t, M::BlockBreak);
            break;
        case 10:
            text = Type10Line(t);
            break;
        case 11:
            text = BuildDurabilityLine(x) + Type11Lines(t);
            break;
        case 12: {
            int32_t capacity = x.Capacity;
            int marks = std::clamp(capacity, 0, M::MaxStarMarks);
            std::string stars = Join({Number(capacity), M::ShortSeparator});
            for (int i = 0; i < marks; ++i) stars += M::StarMark;
            text = LabelSpan(Label(T::StarLabel)) + ValueSpan(stars);
            break;
        }
        case 13:
            text = Type13Line(t);
            break;
        case 15:
            text = BuildDurabilityLine(x);
            break;
        case 20:
            text = LabelSpan(Label(T::Type20Label)) + ValueSpan(Number(x.Remaining));
            break;
        default:
            break;
    }
    return text;
}

std::string DescriptionBuilder::BuildTemplateTypeLines(const InterGoodsTemplate& t) const {
    std::string text;
    switch (t.TypeCode) {
        case 1:
        case 2:
        case 7:
        case 4:
        case 5:
        case 8: {
            text = TypeValueLines(t, "");
            text += TemplateUsesLine(t);
            break;
        }
        case 3:
        case 30:
            text = TemplateUsesLine(t);
            break;
        case 9:
            text = BuildLinkedGoods(t, M::LineBreak);
            break;
        case 10:
            text = Type10Line(t);
            break;
        case 11:
            text = Type11Lines(t);
            break;
        case 13:
            text = Type13Line(t);
            break;
        default:
            break;
    }
    return text;
}
