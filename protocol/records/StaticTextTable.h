#pragma once
// The library's fixed display texts, numbered fields 1 to 430. Code names a text by its role; the
// number of a role is its field. A field without a role holds the empty text. The texts are
// compile-time data, so they may be read from any thread.
#include <string_view>

enum class StaticText : int {
    ChatLabel3102 = 1,  // labels of the chat lines, each naming the channel the chat shows it under
    ChatLabel3152 = 2,
    ChatLabel3F50 = 3,
    ChatLabel3112 = 4,
    ChatLabel3122 = 5,
    ViewedCharacterName = 6,  // placeholder name of a character being inspected
    ChatLabel3F35 = 91,
    ChatLabel3F34 = 92,
    // Put around the sender's name of a world chat line (0x3F35); the HUD's lines take the opening as the
    // mark of such a name and drop both, so a name's own brackets ("[S1]Oak") stay.
    WorldNameOpen = 93,
    WorldNameClose = 94,
    // Labels and units of the goods descriptions.
    TierLabel = 101,
    PriceLabel = 102,
    CurrencyAUnit = 103,
    CurrencyBUnit = 104,
    LevelLabel = 105,
    LevelLabelAlt = 106,
    Value68Label = 107,
    ClassName100 = 108,
    ClassName101 = 109,
    ClassName102 = 110,
    ClassExtraText200 = 111,
    ClassExtraText201 = 112,
    DurabilityLabel = 113,
    BrokenText = 114,
    ExpiredText = 115,
    DurationLead = 116,
    DayUnit = 117,
    HourUnit = 118,
    MinuteUnit = 119,
    SecondUnit = 120,
    RatingLabel = 121,
    StatsHeading = 122,
    EntriesHeading = 123,
    SocketsHeading = 124,
    SlotBonusHeading = 125,
    TextHeading = 126,
    RangeLabel1 = 127,
    RangeLabel2 = 128,
    RangeLabel3 = 129,
    RangeLabel4 = 130,
    RangeLabel5 = 131,
    NetPlusLabel = 132,
    NetMinusLabel = 133,
    SingleLabel1 = 134,
    SingleLabel2 = 135,
    ExtraValueLabel = 136,
    RatioLabel = 137,
    TenthLabel1 = 138,
    TenthLabel2 = 139,
    TenthLabel3 = 140,
    TenthLabel4 = 141,
    PlainLabel1 = 142,
    PlainLabel2 = 143,
    TypeLabel1 = 144,
    TypeLabel2 = 145,
    UsesLeftLabel = 146,
    UsesLabel = 147,
    UsesUnit = 148,
    TypeLabel4 = 149,
    TypeLabel5 = 150,
    Type20Label = 151,
    LinkedNameLabel = 152,
    LinkedValueLabel = 153,
    Type10Label = 154,
    Type11Label1 = 155,
    Type11Label2 = 156,
    Type11Unit = 157,
    StarLabel = 158,
    Type13Label = 159,
    GemLabel1 = 160,
    GemLabel2 = 161,
    GemLabel3 = 162,
    GemLabel4 = 163,
    GemLabel5 = 164,
    NotGemText = 165,
    MultiUseText = 166,
    CostLabel = 167,
    CurrencyCUnit = 168,
    CurrencyDUnit = 169,
    FlagText1 = 170,
    FlagText2 = 171,
    BonusLabel1 = 172,
    BonusLabel2 = 173,
    BonusLabel3 = 174,
    BonusLabel4 = 175,
    BonusLabel5 = 176,
    SevenBlockHeading = 177,
    PlusBlockHeading = 178,
};

class StaticTextTable {
public:
    static constexpr int FieldCount = 430;

    // The text of field 1 to 430; empty outside or for a field without a role.
    static std::string_view Text(int field);
    static std::string_view Text(StaticText role) { return Text(static_cast<int>(role)); }
};
