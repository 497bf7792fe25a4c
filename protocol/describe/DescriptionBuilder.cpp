#include "protocol/describe/DescriptionBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/Pattern.h"
#include "protocol/describe/DescriptionSource.h"
#include "protocol/describe/DescriptionText.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"

using namespace description_text;
using M = DescriptionMarkup;
using T = StaticText;

std::shared_ptr<InterPlayer> DescriptionBuilder::Player() const {
    auto player = source_.Player();
    if (player) return player;
    // Without a session record the requirements compare against a blank player.
    static const auto blank = std::make_shared<InterPlayer>();
    return blank;
}

int32_t DescriptionBuilder::RatioDivisor() const {
    int32_t divisor = source_.RatioDivisor();
    // The server may send 0; the value the session starts with stands in for it.
    return divisor > 0 ? divisor : 10;
}

std::string DescriptionBuilder::BuildGoodsDescription(const InterStatRecord* item, const InterGoodsTemplate& goods,
                                                      const InterStatRecord* comparedItem,
                                                      const InterGoodsTemplate* comparedGoods, bool compare,
                                                      bool showPrice, bool spareFlag, int32_t spareNumber,
                                                      int32_t characterCode, int32_t ownerId) const {
    if (!item) return BuildTemplateDescription(goods);
    int32_t id = item->GoodsId;
    if (InterGoodsTemplate::IsEquipmentId(id)) return BuildShortDescription(*item, goods, showPrice);
    if (InterGoodsTemplate::IsIdFrom130000(id) || InterGoodsTemplate::IsItemId(id) ||
        InterGoodsTemplate::IsIdFrom310001(id)) {
        return BuildFullDescription(*item, goods, comparedItem, comparedGoods, compare, showPrice, spareFlag,
                                    spareNumber, characterCode, ownerId);
    }
    return {};
}

std::string DescriptionBuilder::WrapStyled(std::string_view style, std::string_view content) {
    return Join({M::SpanOpen, style, M::SpanMid, content, M::SpanClose});
}

std::string DescriptionBuilder::WrapStyledName(std::string_view style, std::string_view content) {
    return WrapStyled(style, content);
}

std::string DescriptionBuilder::BuildNameLine(const InterStatRecord& item, const InterGoodsTemplate& goods) const {
    std::string name = goods.Name.Get();
    if (name.find(M::SpanOpen) == std::string::npos && name.find(M::NameMarkChar) == std::string::npos) {
        static const base::Pattern clean(M::NameCleanPattern);
        name = clean.ReplaceAll(name, "");
    }
    std::string line(M::LeadText);
    line += name;
    if (Bit(item.Flags, 0)) {
        line += M::FlagSuffix1;
    } else if (Bit(item.Flags, 1)) {
        line += M::FlagSuffix2;
    }
    if (item.Enhancement > 0) {
        line += WrapStyledName(M::EnhanceNameStyle, Join({M::EnhancePrefix, Number(item.Enhancement)}));
    }
    int32_t quality = goods.Quality;
    if (quality >= 1 && quality <= 5) return Join({M::QualityColour[quality - 1], line, M::SpanClose});
    return line;
}

std::string DescriptionBuilder::BuildTierLine(int32_t tier) {
    if (tier <= 0) return {};
    return WrapStyled(M::TierStyle, Join({Label(T::TierLabel), Number(tier)}));
}

std::string DescriptionBuilder::BuildPriceLine(const InterStatRecord& item, const InterGoodsTemplate& goods) const {
    int64_t price = goods.Price / 3;
    if (InterGoodsTemplate::IsItemId(item.GoodsId)) {
        int32_t capacity = item.Capacity;
        // Without a capacity the share of uses left is unknown, so the whole-unit price stands.
        if (capacity > 0) {
            double share = goods.Price / 3.0 * item.Remaining / capacity;
            share = std::trunc(share);
            constexpr double limit = std::numeric_limits<int32_t>::max();
            price = static_cast<int64_t>(std::clamp(share, -limit, limit));
        }
    }
    if (price <= 0) price = 1;
    auto unit = Bit(item.Flags, 0) ? Label(T::CurrencyBUnit) : Label(T::CurrencyAUnit);
    return WrapStyled(M::PriceStyle, Join({Label(T::PriceLabel), Number(price), unit}));
}

std::string DescriptionBuilder::BuildTextLine(const InterGoodsTemplate& goods) {
    std::string text = goods.Text.Get();
    if (text.empty()) return {};
    return WrapStyled(M::TextStyle, text);
}

std::string DescriptionBuilder::BuildRequirementLines(const InterGoodsTemplate& goods) const {
    auto player = Player();
    std::string text;
    auto span = [](bool met, std::string_view content) {
        return WrapStyled(met ? M::MetStyle : M::UnmetStyle, content);
    };

    int32_t rankRequirement = goods.Value68Requirement;
    bool rankLine = rankRequirement > 0;
    if (rankLine) {
        text += span(rankRequirement <= player->Value68, Join({Label(T::Value68Label), Number(rankRequirement)}));
        text += M::LineBreak;
    }

    int32_t id = goods.Id;
    int32_t level = goods.LevelRequirement;
    if (id < 150000 || id > 310000) {
        std::string content = Join({rankLine ? M::LeadText : std::string_view{}, Label(T::LevelLabel), Number(level)});
        if (level <= player->Level) {
            if (level != 0) text += span(true, content);
        } else {
            text += span(player->Value68 > rankRequirement, content);
        }
    } else {
        std::string content = Join({Label(T::LevelLabelAlt), Number(level)});
        if (level > player->Value32) {
            text += span(false, content);
        } else if (level != 0) {
            text += span(true, content);
        }
    }

    int32_t classRequirement = goods.ClassRequirement;
    std::string_view className;
    if (classRequirement == 100) className = Label(T::ClassName100);
    if (classRequirement == 101) className = Label(T::ClassName101);
    if (classRequirement == 102) className = Label(T::ClassName102);
    if (!className.empty()) {
        text += span(classRequirement == player->PlayerClassCode, Join({M::ClassLead, className}));
    }

    if (InterGoodsTemplate::IsIdFrom30001(id)) {
        int32_t extra = goods.ClassExtraRequirement;
        auto addExtra = [&](std::string_view label, int32_t wanted) {
            if (!text.empty()) text += M::ShortBreak;
            text += span(player->PlayerClassExtra == wanted, label);
        };
        if (extra < 1000 && extra != 0) addExtra(Label(T::ClassExtraText200), 200);
        if (extra > 1000) addExtra(Label(T::ClassExtraText201), 201);
    }
    return text;
}

std::string DescriptionBuilder::BuildDurabilityLine(const InterStatRecord& item) {
    int32_t remaining = item.Remaining;
    if (remaining <= 0) return WrapStyled(M::UnmetStyle, Label(T::BrokenText));
    int64_t current = remaining / 1000 + 1;
    int64_t maximum = item.Capacity / 1000 + 1;
    return WrapStyled(M::DurabilityStyle,
                      Join({Label(T::DurabilityLabel), Number(current), M::DurabilitySeparator, Number(maximum)}));
}

std::string DescriptionBuilder::BuildTimeLine(const InterStatRecord& item) {
    if (item.Valid == 0) return WrapStyled(M::ExpiredStyle, Label(T::ExpiredText));
    if (item.SecondsLeft > 0) return WrapStyled(M::TimeStyle, FormatDuration(item.SecondsLeft));
    return {};
}

std::string DescriptionBuilder::FormatDuration(int32_t total) {
    if (total < 0) return {};
    int32_t days = total / 86400;
    int32_t hours = total % 86400 / 3600;
    int32_t minutes = total % 3600 / 60;
    int32_t seconds = total % 60;
    std::string text(Label(T::DurationLead));
    if (days >= 1) text += Join({Number(days), Label(T::DayUnit)});
    if (hours >= 1) text += Join({Number(hours), Label(T::HourUnit)});
    if (minutes >= 1) text += Join({Number(minutes), Label(T::MinuteUnit)});
    if (seconds <= 9) text += M::ZeroDigit;
    text += Join({Number(seconds), Label(T::SecondUnit)});
    return text;
}

std::string DescriptionBuilder::BuildEnhancementLine(const InterStatRecord& item) {
    int32_t level = item.Enhancement;
    if (level <= 0) return {};
    return WrapStyled(M::EnhanceStyle, Join({M::EnhanceTextA, Number(level), M::EnhanceTextB}));
}

std::string DescriptionBuilder::BuildRatingLine(const InterStatRecord& item, bool /*spare*/,
                                                const InterStatRecord* comparedItem,
                                                const InterGoodsTemplate* comparedGoods, bool compare) const {
    int64_t reference = compare && comparedItem && comparedGoods ? comparedItem->Rating.Get() : 0;
    return BuildComparedValueLine(Label(T::RatingLabel), item.Rating, 0, reference, 0, compare);
}

std::string DescriptionBuilder::BuildShortDescription(const InterStatRecord& item, const InterGoodsTemplate& goods,
                                                      bool showPrice) const {
    std::string text = BuildNameLine(item, goods);
    if (auto tier = BuildTierLine(goods.Tier); !tier.empty()) text += Join({M::LineBreak, tier});

    std::string block;
    if (auto types = BuildItemTypeLines(item, goods); !types.empty()) block += Join({M::BlockBreak, types});
    block += BuildRequirementLines(goods);
    if (!block.empty()) text += Join({M::BlockBreak, block});

    if (showPrice) {
        if (auto price = BuildPriceLine(item, goods); !price.empty()) {
            text += Join({M::LineBreak, M::LineBreak, price});
        }
    }
    if (auto line = BuildTextLine(goods); !line.empty()) {
        text += Join({M::LineBreak, Label(T::TextHeading), line, M::TextEnd});
    }
    if (auto time = BuildTimeLine(item); !time.empty()) text += Join({M::LineBreak, time});
    return text;
}

std::string DescriptionBuilder::BuildFullDescription(const InterStatRecord& item, const InterGoodsTemplate& goods,
                                                     const InterStatRecord* comparedItem,
                                                     const InterGoodsTemplate* comparedGoods, bool compare,
                                                     bool showPrice, bool spareFlag, int32_t /*spareNumber*/,
                                                     int32_t characterCode, int32_t ownerId) const {
    std::string text = BuildNameLine(item, goods);
    text += Join({M::BlockBreak, BuildDurabilityLine(item)});
    if (auto lines = BuildRequirementLines(goods); !lines.empty()) text += Join({M::BlockBreak, lines});
    if (auto line = BuildEnhancementLine(item); !line.empty()) text += Join({M::LineBreak, line});
    text += Join({M::LineBreak, M::BracketOpen});
    if (auto tier = BuildTierLine(goods.Tier); !tier.empty()) text += Join({M::LineBreak, tier});
    if (auto rating = BuildRatingLine(item, spareFlag, comparedItem, comparedGoods, compare); !rating.empty()) {
        text += Join({M::LineBreak, rating, M::LineBreak});
    }
    if (auto stats = BuildItemStatLines(item, goods, comparedItem, comparedGoods, compare, characterCode);
        !stats.empty()) {
        text += Join({Label(T::StatsHeading), stats});
    }
    if (auto slot = BuildSlotBonusLines(item, characterCode, ownerId); !slot.empty()) {
        text += Join({Label(T::SlotBonusHeading), slot});
    }
    if (auto entries = BuildEntrySection(item, goods); !entries.empty()) {
        std::string count = Join({M::CountOpen, Number(10 - int64_t{item.EnhanceCount}), M::BonusClose});
        text += Join({Label(T::EntriesHeading), WrapStyled(M::TextStyle, count), entries});
    }
    if (showPrice) {
        if (auto price = BuildPriceLine(item, goods); !price.empty()) {
            text += Join({M::LineBreak, M::LineBreak, price});
        }
    }
    if (auto gems = BuildSocketLines(item); !gems.empty()) text += Join({Label(T::SocketsHeading), gems});
    if (auto line = BuildTextLine(goods); !line.empty()) {
        text += Join({Label(T::TextHeading), line, M::BracketOpen});
    }
    if (auto time = BuildTimeLine(item); !time.empty()) text += Join({M::LineBreak, time, M::TimeEnd});
    text += M::LineBreak;
    return text;
}

std::string DescriptionBuilder::BuildTemplateDescription(const InterGoodsTemplate& goods) const {
    std::string name = goods.Name.Get();
    int32_t quality = goods.Quality;
    std::string text;
    if (quality == 0) {
        text = Join({M::LeadText, name});
    } else if (quality >= 1 && quality <= 5) {
        text = Join({M::TemplateQualityColour[quality - 1], name, M::SpanClose});
    } else {
        text = name;
    }

    std::string uses = Number(goods.Capacity / 1000 + 1);
    text += Join({M::BlockBreak, WrapStyled(M::DurabilityStyle,
                                            Join({Label(T::DurabilityLabel), uses, M::DurabilitySeparator, uses}))});
    if (auto types = BuildTemplateTypeLines(goods); !types.empty()) text += Join({M::ShortBreak, types});
    if (auto lines = BuildRequirementLines(goods); !lines.empty()) text += Join({M::BlockBreak, lines});
    if (goods.Rating > 0) {
        text += Join({M::ShortBreak,
                      WrapStyled(M::NeutralStyle, Join({Label(T::RatingLabel), M::NameValueSeparator,
                                                        Number(goods.Rating)})),
                      M::LineBreak});
    } else {
        text += M::NoRatingText;
    }
    if (auto stats = BuildKindStatLines(goods); !stats.empty()) text += Join({Label(T::StatsHeading), stats});
    if (auto line = BuildTextLine(goods); !line.empty()) {
        text += Join({Label(T::TextHeading), line, M::BracketOpen});
    }
    text += M::LineBreak;
    return text;
}
