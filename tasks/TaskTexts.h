#pragma once
// The task panel's fixed texts: the markers and placeholders of the server's task and talk markup, the
// link keywords, the notices and the resource paths. They are game data; the server writes the same
// texts into the task and talk messages it sends.
#include <array>
#include <string_view>

namespace task_texts {

// ---- Task messages
// The text of a task message ends before this mark (the server appends its own notes after it).
inline constexpr std::string_view CutMarker = "|";
inline constexpr std::string_view IdPlaceholder = "{__taskid__}";
inline constexpr std::array<std::string_view, 4> ValuePlaceholders{"{__taskvalue1__}", "{__taskvalue2__}", "{__taskvalue3__}",
                                                                   "{__taskvalue4__}"};
inline constexpr std::string_view NamePlaceholder = "{__player__}";
// Task 150 carrying this token keeps the tracker on the task it shows.
inline constexpr std::string_view KeepToken = "#k#";
// A task text derived from its link: the link's first "<a " part, its text between '>' and '<'.
inline constexpr std::string_view DerivedTextMarker = "<a href";
inline constexpr std::string_view DerivedOpenMark = ">";
inline constexpr std::string_view DerivedCloseMark = "<";
inline constexpr std::string_view DerivedStrayToken = "*";
inline constexpr std::string_view CountResetText = "0";
inline constexpr std::string_view HintEffectPath = "Effects/task_hint_effect_small";
inline constexpr std::string_view HintEffectPathLarge = "Effects/task_hint_effect_large";

// ---- Links: [leading text] PrefixMark keyword _ argument _ ...
inline constexpr char PrefixMark = ':';
inline constexpr char PartSeparator = '_';
inline constexpr std::string_view KeyTalkOption = "option";     // K0
inline constexpr std::string_view KeyTalkList = "list";         // K1
inline constexpr std::string_view KeyValuedOption = "valueopt"; // K2
inline constexpr std::string_view KeyTextCommand = "order";     // K3
inline constexpr std::string_view KeyTravel = "fly";            // K4
inline constexpr std::string_view KeyPanelEvent = "reward";     // K5
inline constexpr std::string_view KeyCommand = "event";         // K6

inline constexpr std::string_view SubTravelConfirm = "trv";     // S0
inline constexpr std::string_view SubCloseTalk = "close";       // S1
inline constexpr std::string_view SubItemShown = "it";          // S2
inline constexpr std::string_view SubHidePanels = "hide";       // S3
inline constexpr std::string_view SubOpenBag = "bag";           // S4
inline constexpr std::string_view SubPick = "pick";             // S5
inline constexpr std::string_view SubViewSelf = "viewc";        // S6
inline constexpr std::string_view SubRecharge = "rechargeopen"; // S7
inline constexpr std::string_view SubItemLink = "itemlk";       // S8
inline constexpr std::string_view SubNameLink = "name";         // S9
inline constexpr std::string_view SubOpenWindow = "openwin";    // S10
inline constexpr std::string_view SubOpenGoods = "opengds";     // S11
inline constexpr std::string_view SubActivity = "activity";     // S12
inline constexpr std::string_view SubWalk = "walk";             // S13
inline constexpr std::string_view SubWindow = "window";         // S14

// Item-tip hand-over of S2: the tip reader finds the values before this tail.
inline constexpr std::string_view ItemShownTail = "#show#tip#from#link#the#values#before#stay#as#they#are#sent#by#";
inline constexpr std::string_view GoodsWindowText = "1";
inline constexpr std::string_view OptionMark = "[*";

// Links whose click holds the talk window for a moment.
inline constexpr std::array<std::string_view, 8> HoldLinks{":option_acceptme", ":option_finishtask", ":option_nextstep",
                                                           ":option_claimreward1", ":option_gotonpc", ":option_hunting",
                                                           ":option_leave", ":option_close"};

// K1: the link is remembered (and re-opened by ReopenLinkSource) or forgotten.
inline constexpr std::string_view ListRemember = "again";
inline constexpr std::string_view ListForget = "finished";
inline constexpr std::array<std::string_view, 2> ListEndAutoPlay{"stop", "leave"};
inline constexpr std::string_view ListEndAutoPlayReply = "end";

// K2: the option's value picks the talk title of the window that follows.
struct VariantPair {
    std::string_view value;
    std::string_view title;
};
inline constexpr std::array<VariantPair, 4> ValuedVariants{{{"shop", "Market"}, {"fuse", "Forger"}, {"bank", "Bank"}, {"camp", "Camp"}}};

// S0: places that cannot be travelled to, and the notices.
inline constexpr std::array<std::string_view, 15> NoTravelPlaces{"jai", "dungeo", "tomb", "maze", "cave", "pk", "abys",
                                                                 "ar", "trap", "arn", "war", "fort", "bos", "isle",
                                                                 "battlefields"};
inline constexpr std::string_view NoTravelFromPlace = "jai";
inline constexpr std::string_view NoTravelNotice = "Cannot go there";
inline constexpr std::string_view NoTravelHereNotice = "Not here";

// FollowTrackedTask turns a seven-part travel link into a walk link.
inline constexpr std::string_view WalkRewrite = "event_walk";
inline constexpr std::string_view WalkRewriteFrom = "_1_";
inline constexpr std::string_view WalkRewriteTo = "_";
inline constexpr std::string_view FixedPanelLink = ":event_window_task_list_page";

// ---- Map touches
inline constexpr std::string_view NpcNameMark = "<>";
inline constexpr std::string_view TalkOpenText = "npc";
inline constexpr std::array<std::string_view, 4> NoFollowMaps{"jai", "pvp", "arena_p", "duel_"};
inline constexpr std::string_view CountdownDoneText = "0";
inline constexpr std::string_view BlockedCellNotice = "Cannot walk there";
inline constexpr std::string_view RowLevelPrefix = "Lv.";
inline constexpr std::string_view TargetRingPath = "Effects/target_ring";
inline constexpr std::string_view NpcRowPath = "Tasks/picker_npc_row";
inline constexpr std::string_view ObjectRowPath = "Tasks/picker_object_row";

// ---- Talk markup: <act do='value' kind='task'> ... #OP# %%option%% ...
inline constexpr std::string_view ActionPresence = "<act";
inline constexpr std::string_view ActionStart = "<act ";
inline constexpr std::string_view ActionKey = "do";
inline constexpr std::string_view KindKey = "kind";
inline constexpr std::string_view FirstTalkKey = "task";
inline constexpr std::string_view SecondTalkKey = "shop";
inline constexpr std::string_view OptionsMarker = "#OP#";
inline constexpr std::string_view ValueExpression = "%%[^%]*%%";
inline constexpr std::string_view ValueMarker = "%%";
inline constexpr std::string_view TagExpression = "@@[^@]*@@";
inline constexpr std::string_view TagMarker = "@@";
inline constexpr std::string_view HeadingDelimiter = "<hr>";
inline constexpr std::string_view HeadingStrip = "<[^>]*>";
inline constexpr std::string_view PlainEventMarker = "<plainevt>";
inline constexpr std::string_view OptionPrefix = "icon/";
inline constexpr std::string_view ValueTitleMark = "rank";
inline constexpr std::array<std::string_view, 6> PlainTitles{"Market", "Forger", "Bank", "Camp", "Board", "Mail"};
inline constexpr std::array<std::string_view, 2> PlainTitleParts{"Shop", "List"};
// SendTalkAction: actions that hold the talk window for a moment.
inline constexpr std::string_view HoldAction1029 = "enter";
inline constexpr std::string_view HoldAction1049 = "submit";
inline constexpr std::string_view HoldAction1035 = "accept";
inline constexpr std::string_view HoldActionShared = "depart";

// ---- Item links: <a href="item:event_itemlk_gid=ID#t#v#...#LINK"><font color="#RRGGBBAA">NAME</font></a>
inline constexpr std::string_view ItemLinkOpening = "<a href=\"item:event_itemlk_gid=";
inline constexpr std::string_view ItemLinkSeparator = "#";
inline constexpr std::string_view TemplateLinkMark = "#t#";
inline constexpr std::string_view ItemLinkColourStart = "\"><font color=\"#";
inline constexpr std::string_view ItemLinkNameStart = "\">";
inline constexpr std::string_view ItemLinkClosing = "</font></a>";
inline constexpr std::string_view ItemNameStrip = "(bind)";
inline constexpr std::string_view ColourSuffix = "FF";
inline constexpr char ColourPad = '0';

// ---- Talk icons: <img src="BASE/icon/KEY.png" .../>
inline constexpr std::string_view IconOpening = "<img src=\"";
inline constexpr std::string_view IconFolder = "icon/";
inline constexpr std::string_view IconClosing = ".png\" width=\"24\" height=\"24\" />";
struct FixedIcon {
    std::string_view key;
    std::string_view path;
};
inline constexpr std::array<FixedIcon, 5> FixedIcons{{{"coin01", "icon/fixed/coin.png\" width=\"24\" height=\"24\" />"},
                                                     {"ingot001", "icon/fixed/ingot.png\" width=\"24\" height=\"24\" />"},
                                                     {"exp1", "icon/fixed/exp.png\" width=\"24\" height=\"24\" />"},
                                                     {"hon1", "icon/fixed/honour.png\" width=\"24\" height=\"24\" />"},
                                                     {"contrib01", "icon/fixed/contrib.png\" width=\"24\" height=\"24\" />"}}};

// ---- Hints, notices and cues
inline constexpr std::string_view HintPanelPath = "Tasks/link_hint_panel";
inline constexpr std::string_view NoticePrefix = "+";
inline constexpr std::array<std::string_view, 10> ReopenLinks{
    ":list_againtalk1", ":list_againtalk02", ":list_againtalk03", ":list_againtalk04", ":list_againtalk05",
    ":list_againtalk06", ":list_againtalk07", ":list_againtalk08", ":list_againtalk09", ":list_againtalk10"};
struct CueSound {
    std::string_view clipPath;
    std::string_view soundName;
};
inline constexpr std::array<CueSound, 10> Cues{{{"Sounds/cues/village_elder_greeting", "cue_elder_greets"},
                                                {"Sounds/cues/smith_hammer", "cue_smith_1"},
                                                {"Sounds/cues/merchant_hello", "cue_merchant"},
                                                {"Sounds/cues/guard", "cue_guard"},
                                                {"Sounds/cues/healer_chime", "ui_chime_soft"},
                                                {"Sounds/cues/priest_blessing", "cue_priest"},
                                                {"Sounds/cues/mystic_whisper", "cue_mystic_calls"},
                                                {"Sounds/cues/portal_hum", "ui_portal_1"},
                                                {"Sounds/cues/banker", "cue_banker"},
                                                {"Sounds/cues/scout_horn", "cue_scouts"}}};
struct CueName {
    std::string_view name;
    int cue;
};
inline constexpr std::array<CueName, 15> CueNames{{{"Elder", 0},   {"Smith", 1},  {"Kim", 2},    {"Ward", 3},
                                                   {"Guard", 3},   {"Gate", 3},   {"Lina", 4},   {"Oren", 5},
                                                   {"Mystc", 6},   {"Sage", 6},   {"Orb", 7},    {"Portal", 7},
                                                   {"Bank", 8},    {"Scout", 9},  {"Watchman", 9}}};

}  // namespace task_texts
