/*
 * Serves the library's fixed texts by field number. The list pairs each role with its text in
 * reading order; BuildFields rearranges it at compile time into an array indexed by the role's
 * numeric value, and Text reads that array after a bounds check. Stat and currency words come from
 * shared constants, so a wording changed there changes here too. Nothing is built or modified at
 * run time, so lookups need neither a lock nor an initialisation step.
 */
#include "protocol/records/StaticTextTable.h"

#include <array>
#include <utility>

#include "protocol/records/CurrencyNames.h"
#include "protocol/records/StatNames.h"
namespace {

// Every fixed text of the library, by role.
constexpr std::pair<StaticText, std::string_view> kTexts[] = {
    {StaticText::ChatLabel3102, "[World]"},
    {StaticText::ChatLabel3152, "[Map]"},
    {StaticText::ChatLabel3F50, "[Group]"},
    {StaticText::ChatLabel3112, "[Private]"},
    {StaticText::ChatLabel3122, "[Team]"},
    {StaticText::ViewedCharacterName, "..."},
    {StaticText::ChatLabel3F35, "[World]"},
    {StaticText::ChatLabel3F34, "[Guild]"},
    {StaticText::WorldNameOpen, "@"},
    {StaticText::WorldNameClose, "]"},
    {StaticText::TierLabel, "Tier "},
    {StaticText::PriceLabel, "Sells for "},
    {StaticText::CurrencyAUnit, currency_names::GoldUnit},
    {StaticText::CurrencyBUnit, currency_names::BoundGoldUnit},
    {StaticText::LevelLabel, "Level "},
    {StaticText::LevelLabelAlt, "Mount level "},
    {StaticText::Value68Label, "Rank "},
    {StaticText::ClassName100, "Warrior"},
    {StaticText::ClassName101, "Mage"},
    {StaticText::ClassName102, "Archer"},
    {StaticText::ClassExtraText200, "Male only"},
    {StaticText::ClassExtraText201, "Female only"},
    {StaticText::DurabilityLabel, "Durability "},
    {StaticText::BrokenText, "Broken"},
    {StaticText::ExpiredText, "Expired"},
    {StaticText::DurationLead, "Time left: "},
    {StaticText::DayUnit, "d "},
    {StaticText::HourUnit, "h "},
    {StaticText::MinuteUnit, "m "},
    {StaticText::SecondUnit, "s"},
    {StaticText::RatingLabel, "Rating"},
    {StaticText::StatsHeading, "\n-- Stats --\n"},
    {StaticText::EntriesHeading, "\n-- Set bonus --"},
    {StaticText::SocketsHeading, "\n-- Gems --\n"},
    {StaticText::SlotBonusHeading, "\n-- Slot bonus --\n"},
    {StaticText::TextHeading, "\n"},
    {StaticText::RangeLabel1, stat_names::Attack},
    {StaticText::RangeLabel2, stat_names::Magic},
    {StaticText::RangeLabel3, stat_names::Defence},
    {StaticText::RangeLabel4, stat_names::Resistance},
    {StaticText::RangeLabel5, stat_names::Power},
    {StaticText::NetPlusLabel, stat_names::Speed},
    {StaticText::NetMinusLabel, stat_names::Slowness},
    {StaticText::SingleLabel1, stat_names::Health},
    {StaticText::SingleLabel2, stat_names::Mana},
    {StaticText::ExtraValueLabel, stat_names::Bonus},
    {StaticText::RatioLabel, stat_names::Critical},
    {StaticText::TenthLabel1, stat_names::Dodge},
    {StaticText::TenthLabel2, stat_names::Block},
    {StaticText::TenthLabel3, stat_names::Pierce},
    {StaticText::TenthLabel4, stat_names::Haste},
    {StaticText::PlainLabel1, stat_names::Accuracy},
    {StaticText::PlainLabel2, stat_names::Evasion},
    {StaticText::TypeLabel1, "Restores health "},
    {StaticText::TypeLabel2, "Restores mana "},
    {StaticText::UsesLeftLabel, "Uses left "},
    {StaticText::UsesLabel, "Uses "},
    {StaticText::UsesUnit, " times"},
    {StaticText::TypeLabel4, "Lasts "},
    {StaticText::TypeLabel5, "Strength "},
    {StaticText::Type20Label, "Charges "},
    {StaticText::LinkedNameLabel, "Contains "},
    {StaticText::LinkedValueLabel, "Amount "},
    {StaticText::Type10Label, "Experience "},
    {StaticText::Type11Label1, "Growth "},
    {StaticText::Type11Label2, "Vigour "},
    {StaticText::Type11Unit, " points"},
    {StaticText::StarLabel, "Stars "},
    {StaticText::Type13Label, "Chance "},
    {StaticText::GemLabel1, "Gem attack"},
    {StaticText::GemLabel2, "Gem magic"},
    {StaticText::GemLabel3, "Gem defence"},
    {StaticText::GemLabel4, "Gem resistance"},
    {StaticText::GemLabel5, "Gem power"},
    {StaticText::NotGemText, "Not a gem"},
    {StaticText::MultiUseText, "Can be used several at once"},
    {StaticText::CostLabel, "Cost"},
    {StaticText::CurrencyCUnit, currency_names::CouponsUnit},
    {StaticText::CurrencyDUnit, currency_names::BoundCouponsUnit},
    {StaticText::FlagText1, "Bound"},
    {StaticText::FlagText2, "Locked"},
    {StaticText::BonusLabel1, "attack"},
    {StaticText::BonusLabel2, "magic"},
    {StaticText::BonusLabel3, "defence"},
    {StaticText::BonusLabel4, "resistance"},
    {StaticText::BonusLabel5, "power"},
    {StaticText::SevenBlockHeading, "Bonuses"},
    {StaticText::PlusBlockHeading, "Refinement"},
};

// Places each text at the position given by its role's number, so the order of kTexts has no
// effect on lookups and lines can be grouped freely. If a role is listed twice, the later line
// wins without any message from the compiler.
constexpr std::array<std::string_view, StaticTextTable::FieldCount + 1> BuildFields() {
    // Field numbers run from 1 to FieldCount, so one extra element lets them index directly with
    // no subtraction. The braces start every element as an empty view, which is what a role
    // without a line in kTexts keeps.
    std::array<std::string_view, StaticTextTable::FieldCount + 1> fields{};
    for (const auto& [role, text] : kTexts) fields[static_cast<int>(role)] = text;
    return fields;
}

// Being constexpr forces the build to happen during compilation: a role numbered beyond FieldCount
// would index outside the array and stop the build instead of corrupting memory at run time.
constexpr auto kTextFields = BuildFields();

}  // namespace

// Returns a view of constant storage, so the caller may keep it without copying. An empty result
// can mean a number out of range or a field that has no text; the two look the same.
std::string_view StaticTextTable::Text(int field) {
    // Position 0 exists in the array but is not a field, so the lower bound is 1. The upper bound
    // is inclusive, because the array has FieldCount + 1 elements.
    if (field < 1 || field > FieldCount) return {};
    return kTextFields[field];
}
