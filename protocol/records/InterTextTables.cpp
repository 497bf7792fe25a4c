/*
 * Turns a status type or an attribute number into display text by array lookup. Descriptions are
 * held here as literals, while attribute names go through a role first and are then fetched from
 * StaticTextTable, so they share their wording with the other users of those roles. Both arrays
 * are constant and nothing is written after compilation, so the lookups need no lock and no set-up
 * call. A number outside the range gives an empty view, not an error.
 */
#include "protocol/records/InterTextTables.h"

#include <array>

#include "protocol/records/StaticTextTable.h"

namespace inter_text_tables {
namespace {

// By status type. Some forms put a value, a unit or a closing text after the description; types
// 23, 24, 27 to 33, 35 and 40 to 46 show fixed texts of the client instead.
constexpr std::array<std::string_view, StatusTypeCount> kStatusDescriptions{
    "Stunned: you cannot move or act",          // 0
    "Poisoned: you lose health over time",      // 1
    "Attack raised",                            // 2
    "Defence raised",                           // 3
    "Slowed: you walk at half speed",           // 4
    "Silenced: you cannot use skills",          // 5
    "Shrine blessing",                          // 6
    "Experience gained raised by",              // 7
    "Attack raised by",                         // 8
    "Defence raised by",                        // 9
    "Health raised by",                         // 10
    "Magic raised by",                          // 11
    "Speed raised by",                          // 12
    "Critical chance raised by",                // 13
    "Shielded: damage taken is absorbed",       // 14
    "Dodge chance raised by",                   // 15
    "Burning: you lose health over time",       // 16
    "Drop chance raised by",                    // 17
    "Mount bonus (level",                       // 18
    "Guild blessing: attributes raised",        // 19
    "Hidden from monsters",                     // 20
    "Attributes raised",                        // 21
    "Attributes lowered",                       // 22
    "Attack bonus",                             // 23
    "Health bonus",                             // 24
    "Attributes raised for a while",            // 25
    "Resting",                                  // 26
    "Experience multiplied",                    // 27
    "Attack bonus",                             // 28
    "Defence bonus",                            // 29
    "Defence bonus",                            // 30
    "Health bonus",                             // 31
    "Magic bonus",                              // 32
    "Speed bonus",                              // 33
    "Protected from other players' attacks",    // 34
    "Gathering bonus",                          // 35
    "Marked for a duel",                        // 36
    "On a mount",                               // 37
    "Carrying a banner",                        // 38
    "In a guild war",                           // 39
    "Gold found multiplied",                    // 40
    "Items found multiplied",                   // 41
    "Double defence",                           // 42
    "Double attack",                            // 43
    "Double health",                            // 44
    "Double magic",                             // 45
    "Double speed",                             // 46
};

// The five ranges under the names the character window and the item tips give them.
constexpr std::array<StaticText, AttributeCount> kAttributeNames{StaticText::RangeLabel1, StaticText::RangeLabel2, StaticText::RangeLabel3,
                                                                 StaticText::RangeLabel4, StaticText::RangeLabel5};

}  // namespace

// The type is the array position, so a new description belongs at the end, together with a higher
// StatusTypeCount; inserting one in the middle would renumber all that follow. Some entries are
// only the start of a sentence: type 8 gives "Attack raised by" and type 18 gives "Mount bonus
// (level" with the bracket still open, so the caller has to add the rest.
std::string_view StatusDescription(int type) {
    // The sign is tested before the cast, because -1 as size_t would become a huge index. Type 46
    // is the last one accepted.
    return type >= 0 && type < StatusTypeCount ? kStatusDescriptions[static_cast<size_t>(type)] : std::string_view{};
}

// Numbers start at 1 here but the array starts at 0, hence the k - 1: k = 3 picks position 2,
// RangeLabel3, whose text is "Defence". Both 0 and 6 give the empty view.
std::string_view AttributeName(int k) {
    return k >= 1 && k <= AttributeCount ? StaticTextTable::Text(kAttributeNames[static_cast<size_t>(k - 1)]) : std::string_view{};
}

}  // namespace inter_text_tables
