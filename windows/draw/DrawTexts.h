#pragma once
// The draw board's fixed texts: what it sends, what the server's texts and tables hold, what it shows.
#include <array>
#include <string_view>

#include "core/CountUnits.h"

namespace draw_texts {

// Sub-commands of the window's text command (0x3404 "ow38", "", sub-command).
constexpr std::string_view InitialArgument = "list";
constexpr std::string_view RefreshArgument = "act";  // the interface manager's open notice of window 38
constexpr std::string_view DrawOnceArgument = "draw1";
constexpr std::string_view DrawTenArgument = "draw10";
constexpr std::string_view ExtraArgument = "claim";
constexpr std::string_view UseItemAArgument = "useA";
constexpr std::string_view UseItemBArgument = "useB";
// The record page requests of pages 1 to 9.
constexpr std::array<std::string_view, 9> RecordPageArguments{"rec1", "rec2", "rec3", "rec4", "rec5", "rec6", "rec7", "rec8", "rec9"};

// Notices.
constexpr std::string_view DrawBusyNotice = "The draw is still running.";
constexpr std::string_view StorageBusyNotice = "Wait for the draw to finish before opening the storage.";
constexpr std::string_view RequestBusyNotice = "Wait for the draw to finish before opening the bag.";
constexpr std::string_view SecondWindowBusyNotice = "Wait for the draw to finish before opening the exchange.";
constexpr std::string_view MapFeatureBusyNotice = "Wait for the draw to finish before leaving the board.";
constexpr std::string_view ExtraBusyNotice = "Wait for the draw to finish before claiming.";
constexpr std::string_view NoSpecialItemsNotice = "You hold no draw tickets.";

// The board's tiers: the board table's tier text, the banner sprite.
constexpr std::array<std::string_view, 3> TierTexts{"tier1", "tier2", "tier3"};
constexpr std::array<std::string_view, 3> TierSprites{"draw_tier1", "draw_tier2", "draw_tier3"};

// The highlight of a ring slot.
constexpr std::string_view HighlightNormal = "draw_slot";
constexpr std::string_view HighlightSelected = "draw_slot_lit";

// Player preferences: the slot the highlight stopped on.
constexpr std::string_view SavedSlotKey = "draw_highlight_slot";

// Prices.
constexpr std::string_view FreeMarker = "free";
constexpr std::string_view SecondCurrencyMarker = "gem";
constexpr std::string_view FirstCurrencySprite = "draw_coin";
constexpr std::string_view SecondCurrencySprite = "draw_gem";
constexpr std::string_view PricePrefix = "x";

// Before a cell's count, so that the number reads as how many.
constexpr std::string_view CellCountPrefix = "\xC3\x97";

// The action button's first two states; anything else ("done") shows the stamp.
constexpr std::string_view ActionStateOpen = "open";
constexpr std::string_view ActionStateWaiting = "wait";
constexpr std::string_view ActionOpenSprite = "claim_on";
constexpr std::string_view ActionWaitingSprite = "claim_off";

// What the draw count label shows while a board of another tier waits.
constexpr std::string_view PlaceholderCount = "0";

// Object names of the cells built at run time.
constexpr std::string_view RingCellPrefix = "Ring";
constexpr std::string_view ResultCellPrefix = "Result";
constexpr std::string_view StorageCellPrefixA = "StoreA";
constexpr std::string_view StorageCellPrefixB = "StoreB";

// Record lines: the end marker, the name pattern's delimiter (a name between two of them), the swap.
constexpr std::string_view RecordEndMarker = "end";
constexpr char RecordNameMark = '*';
constexpr std::string_view RecordStrip = "*";
constexpr std::string_view RecordSwap = "->";
constexpr std::string_view RecordSwapReplacement = " drew ";
constexpr std::string_view RecordHighlightColour = "ffcc33";
// The server's colour tags and the label's colour markup for the same roles.
constexpr std::array<std::string_view, 3> ServerColourTags{"{c:", ":}", "{/c}"};
constexpr std::string_view ColourStart = "[";
constexpr std::string_view ColourEnd = "]";
constexpr std::string_view ColourReset = "[-]";

// The item information popup's action button that uses a held draw ticket.
constexpr std::string_view PopupActionButton = "Use";

// The prize panel's countdown.
constexpr std::string_view CountdownPrefix = "Closes in ";
constexpr std::string_view CountdownSuffix = " s";
constexpr std::string_view CountdownIdle = "";

// Clips played from the resources when present.
constexpr std::string_view TickClip = "Sounds/draw/tick";
constexpr std::string_view PrizeClip = "Sounds/draw/prize";
constexpr std::string_view FlashClip = "Sounds/draw/flash";

}  // namespace draw_texts
