#pragma once
// The character window's fixed texts in one place: the commands it sends (they must match the
// server's command handling), the separators and markers of its labels, and the sprite and file names
// of its art.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace character_texts {

// The filler before one-digit numbers, and the value shown where there is none.
constexpr std::string_view Pad = "0";

// The opening command (also the third tab's and the second group of buttons): word, "", argument.
constexpr std::string_view OpenWord = "charview";
constexpr std::string_view OpenArgument = "rnk";
// The section commands of the position -100 item.
constexpr std::string_view SectionWord = "charactersheet";
constexpr std::string_view ArgumentA = "uplift";
constexpr std::string_view ArgumentB = "use";
constexpr std::string_view ArgumentC = "refine";
// The second group of buttons (under OpenWord).
constexpr std::string_view ArgumentHaveItem = "haveitm";
constexpr std::string_view ArgumentNeedItem = "needitem";
constexpr std::string_view ArgumentE = "rank";
constexpr std::string_view ArgumentPanel = "xbuy";
constexpr std::string_view ArgumentF = "claim";
// The goods the command button D looks for in the bag.
constexpr int ItemForButtonD = 19029;

// The 56 goods definitions fetched at start: prefix + (pad when below 10) + i.
constexpr std::string_view PrefetchPrefix = "800";

// Stats view.
constexpr std::string_view PoolSeparator = "/";
constexpr std::string_view RangeSeparator = "-";
constexpr std::string_view LevelExtraPrefix = "(";
constexpr std::string_view LevelExtraSuffix = "x)";
constexpr std::string_view ItemStatSeparator = "  ~  ";
constexpr std::string_view TotalSeparator = " / ";
constexpr std::string_view MarkLit = "claim_on";
constexpr std::string_view MarkUnlit = "claim_off";
constexpr std::array<std::string_view, 3> ProfessionSprites{"icon_1", "icon_2", "icon_3"};
// The two sprites of each profession in the position -100 section.
constexpr std::array<std::string_view, 3> SectionSpritesA{"icon_1", "icon_2", "icon_3"};
constexpr std::array<std::string_view, 3> SectionSpritesB{"quality_1", "quality_2", "quality_3"};
constexpr std::array<std::string_view, 10> Titles{"Novice", "Squire", "Yeoman", "Knight", "Warden",
                                                  "Regent", "Consul", "Archon", "Exarch", "Legend"};
// What a title grade is called on screen: no grade reads as none, not as a grade "0"; the grades past
// the named ones (up to 12) keep their number.
constexpr std::string_view NoTitle = "None";
inline std::string TitleName(int32_t grade) {
    if (grade < 1) return std::string(NoTitle);
    if (grade <= static_cast<int32_t>(Titles.size())) return std::string(Titles[static_cast<size_t>(grade - 1)]);
    return std::to_string(grade < 12 ? grade : 12);
}
// The key of the rank value table the bonus reads (also the required value of a rank).
constexpr std::string_view RequiredKey = "needed";
constexpr std::string_view SecondKey = "shares";
constexpr std::string_view CountdownDone = "--";

// Badges: sprite names by badge id 1 to 9 (7 to 9: the full-set grades 5 to 7; a goods badge is named
// by its goods id).
constexpr std::string_view BadgeTitle = "icon_4";
constexpr std::string_view BadgeManager = "icon_5";
constexpr std::string_view BadgeCode = "icon_6";
constexpr std::array<std::string_view, 3> BadgeTiers{"icon_7", "icon_8", "icon_9"};
constexpr std::array<std::string_view, 3> BadgeSets{"digit_5", "digit_6", "digit_7"};
constexpr std::string_view BadgePrefab = "Prefabs/CharacterWindow/Badges/CharacterBadgeButton";
constexpr std::string_view BadgeOnePrefix = "Title grade ";
constexpr std::string_view BadgeOneSuffix = " of 12";
// Popup texts of badges 2 to 9.
constexpr std::array<std::string_view, 8> BadgeTexts{
    "Guild supporter", "Founding member", "Tier: a hundred", "Tier: a million", "Tier: ten million",
    "Full set grade 5", "Full set grade 6", "Full set grade 7"};
// Popup texts of the goods badges 50103 to 50111 (50106 has none).
constexpr std::array<std::string_view, 9> GoodsBadgeTexts{
    "Emblem of dawn", "Emblem of dusk", "Emblem of tide", "", "Emblem of ember",
    "Emblem of frost", "Emblem of storm", "Emblem of stone", "Emblem of star"};

// Server texts (feature 48).
constexpr std::array<std::string_view, 3> NoticeCodes{"#1", "#2", "#3"};
constexpr std::array<std::string_view, 3> NoticeTexts{"Not ready !", "No item!", "Too early"};
constexpr std::string_view PadNotice = "Nothing";
constexpr std::string_view ExpSeparator = " / ";
constexpr std::string_view BigPrefix = "<< ";
constexpr std::string_view BigSuffix = " >>";
constexpr std::string_view NoteSuffix = " points left";
constexpr std::string_view StatSeparator = "-";
constexpr std::string_view SubPanelFlagKey = "ignoretimescale";
// Level digits: the decimal digit pictures digit_0 .. digit_9.
constexpr std::string_view DigitPrefix = "digit_";

// Equipment cells.
constexpr std::string_view IconPrefix = "icons/";        // + zero-padded icon id + IconSuffix
constexpr std::string_view IconSuffix = ".png";
constexpr std::string_view PicturePrefix = "icons/p";   // + zero-padded icon id + PictureSuffix
constexpr std::string_view PictureSuffix = ".png";
constexpr std::array<std::string_view, 5> QualityEffects{"a", "b", "c", "d", "e"};
constexpr std::string_view SlotLevelPrefix = "+";
constexpr std::string_view EffectSheetPrefix = "efx_";

// Second equipment page.
constexpr std::string_view TabSelected = "row_selected";
constexpr std::string_view TabUnselected = "row";
constexpr std::string_view PairSeparator = " - ";
constexpr std::string_view StepMark = "*";  // also the prefix of value F
constexpr std::string_view FinalMark = "!!";

// Rank detail.
constexpr std::string_view DeltaPrefix = "(+";
constexpr std::string_view DeltaSuffix = ")";
constexpr std::string_view TopRankText = "-";
constexpr std::string_view RankPictureSuffix = "r.png";
constexpr std::string_view DetailPrefix = "Rank bonus ";
constexpr std::string_view DetailSuffixLong = " to every stat";
constexpr std::string_view DetailSuffixShort = " more";
constexpr std::string_view PulseFlag = "1";
constexpr std::string_view ColourOpen = "[";
constexpr std::string_view ColourClose = "]";
constexpr std::string_view ColourEnd = "[-]";
constexpr std::array<std::string_view, 6> QualityColours{"ffffff", "5ee35e", "4aa3ff", "c35cff", "ff9a1f", "d0d0d0"};

}  // namespace character_texts
