#pragma once
// Every fixed markup text and style of the goods descriptions, in one place. The descriptions use the
// interface kit's colour markup: a span is "[" + colour + "]" + content + "[-]", and each style is a
// colour of its own. Labels and units live in StaticTextTable. Windows convert this markup before
// display, so their filters must agree with these values.
#include <array>
#include <string_view>

struct DescriptionMarkup {
    // Span and line structure.
    static constexpr std::string_view SpanOpen = "[";
    static constexpr std::string_view SpanMid = "]";
    static constexpr std::string_view SpanClose = "[-]";
    static constexpr std::string_view LineBreak = "\n";
    static constexpr std::string_view BlockBreak = "\n\n";
    static constexpr std::string_view ShortBreak = "\n";
    static constexpr std::string_view LeadText = "  ";

    // Name line.
    static constexpr std::string_view NameMarkChar = "^";
    static constexpr std::string_view NameCleanPattern = R"(\(\d+\))";
    static constexpr std::string_view FlagSuffix1 = " (bound)";
    static constexpr std::string_view FlagSuffix2 = " (locked)";
    static constexpr std::string_view EnhancePrefix = " +";
    static constexpr std::array<std::string_view, 5> QualityColour = {
        "[ffffff]", "[1eff00]", "[0070dd]", "[a335ee]", "[ff8000]"};
    static constexpr std::array<std::string_view, 5> TemplateQualityColour = {
        "  [ffffff]", "  [1eff00]", "  [0070dd]", "  [a335ee]", "  [ff8000]"};

    // Separators and small pieces.
    static constexpr std::string_view NameValueSeparator = ":";
    static constexpr std::string_view ShortSeparator = " ";
    static constexpr std::string_view DurabilitySeparator = "/";
    static constexpr std::string_view ZeroDigit = "0";
    static constexpr std::string_view BracketOpen = "  ";
    static constexpr std::string_view BracketClose = ": ";
    static constexpr std::string_view ClassLead = "Class: ";
    static constexpr std::string_view CountOpen = " (left ";
    static constexpr std::string_view BonusClose = ")";
    static constexpr std::string_view TextEnd = "\n";
    static constexpr std::string_view TimeEnd = "\n";
    static constexpr std::string_view NoRatingText = "\n";
    static constexpr std::string_view EnhanceTextA = "Enhanced +";
    static constexpr std::string_view EnhanceTextB = "";

    // Span styles.
    static constexpr std::string_view TierStyle = "c0c0c0";
    static constexpr std::string_view PriceStyle = "ffd700";
    static constexpr std::string_view TextStyle = "d8c8a0";
    static constexpr std::string_view MetStyle = "00ff00";
    static constexpr std::string_view UnmetStyle = "ff0000";
    static constexpr std::string_view NeutralStyle = "e0e0e0";
    static constexpr std::string_view EnhanceNameStyle = "ffa040";
    static constexpr std::string_view EnhanceStyle = "ffa041";
    static constexpr std::string_view DurabilityStyle = "c0ffc0";
    static constexpr std::string_view ExpiredStyle = "ff4040";
    static constexpr std::string_view TimeStyle = "80c0ff";

    // Statistic lines.
    static constexpr std::string_view LabelStyle = "b0b0ff";
    static constexpr std::string_view ValueStyle = "ffffe0";
    static constexpr std::string_view BonusStyle = "40ff40";
    static constexpr std::string_view StatLabelStyle = "b0b0fe";
    static constexpr std::string_view BonusOpen = " (";
    static constexpr std::string_view ValuePrefix = "+";
    static constexpr std::string_view RangeDash = "-";
    static constexpr std::string_view PercentUnit = "%";
    static constexpr std::string_view StarMark = "*";
    // A server count that is written once per mark is capped, so that a bad value cannot build a
    // huge text.
    static constexpr int MaxStarMarks = 100;

    // The template entry property that each entry bonus k (1 to 17) of the statistic lines sums: the
    // property that feeds the same stat in the entry texts.
    static constexpr std::array<std::string_view, 17> BonusKey = {
        "RangeHigh1", "RangeHigh2", "RangeHigh3", "RangeHigh4", "RangeHigh5",  "SingleValue1",
        "SingleValue3", "SingleValue4", "RatioValue", "TenthValue1", "TenthValue2", "TenthValue3",
        "TenthValue4", "PlainValue1", "PlainValue2", "PercentValue1", "PercentValue2"};

    // Template entries and gems.
    static constexpr std::string_view EntryMetStyle = "00ff01";
    static constexpr std::string_view EntryUnmetStyle = "808080";
    static constexpr std::string_view EntryLabelMetStyle = "00ff02";
    static constexpr std::string_view EntryValueMetStyle = "00ff03";
    static constexpr std::string_view EntryLabelUnmetStyle = "808081";
    static constexpr std::string_view EntryValueUnmetStyle = "808082";
    static constexpr std::string_view FlagBitMetText = "[Bound]";
    static constexpr std::string_view FlagBitUnmetText = "[Free]";
    static constexpr std::string_view SumConditionOpen = "[Ref";
    static constexpr std::string_view LevelConditionOpen = "[Lv ";
    static constexpr std::string_view ConditionClose = "] ";
    static constexpr std::string_view EnhanceHeadOpen = "[+";
    static constexpr std::string_view PieceOpen = " (x";
    static constexpr std::string_view BonusFactorText = " + set bonus ";
    static constexpr std::string_view GemLineEnd = "\n";

    // Rich description, cost line and the small builders.
    static constexpr std::string_view ImageOpen = "<img src=\"";
    static constexpr std::string_view DividerTail = "divider.png\"/>";
    static constexpr std::string_view IconMiddle = "icon/i";
    static constexpr std::string_view IconSuffix = ".png";
    static constexpr std::string_view IconTail = "\"/>";
    static constexpr std::string_view RichTextEnd = "\n";
    static constexpr std::string_view CostKindKey = "cost_kind";
    static constexpr std::string_view CostAmountKey = "need";
    static constexpr std::string_view AffordableKey = "can_pay";
    static constexpr std::string_view AffordableOpen = "[00ff00]";
    static constexpr std::string_view UnaffordableOpen = "[ff0000]";
    static constexpr std::string_view CostEnd = "[-]";
    static constexpr std::string_view FlagStyle = "ff80ff";
    static constexpr std::string_view PlusStyleA = "40ff41";
    static constexpr std::string_view PlusStyleB = "40ff42";
    static constexpr std::string_view BonusLabel6 = "speed";
    static constexpr std::string_view BonusLabel7 = "luck";
    static constexpr std::string_view SevenBlockStyle = "ffff80";
    static constexpr std::string_view HeadingStyle = "ffff81";
    static constexpr std::string_view LevelLabelA = "Value ";
    static constexpr std::string_view LevelLabelB = "Values ";
    static constexpr std::string_view LevelLabelOpenA = "( ";
    static constexpr std::string_view LevelLabelOpenB = "((";
    static constexpr std::string_view LevelLabelClose = ")";
    static constexpr std::string_view LevelReachedStyle = "00ffff";
    static constexpr std::string_view LevelKeyOpen = "[Lv";
    static constexpr std::string_view LevelKeyClose = "] ";
    static constexpr std::string_view LevelValueEnd = " ";
};
