#pragma once
// What the command tab window and its two row kinds share: the texts the server's scripts and the
// window agree on, the reward entries of a text (goods name, goods id, count) and filling one reward
// cell from its goods definition.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class MainUiManager;
class UISprite;

namespace command_tab {

// Tab commands (A, B, C) and arguments (a .. e) of the text command request.
inline constexpr std::string_view CommandA = "event_reward";
inline constexpr std::string_view CommandB = "event_rank";
inline constexpr std::string_view CommandC = "event_daily";
inline constexpr std::string_view ArgumentA = "list";
inline constexpr std::string_view ArgumentB = "rank";
inline constexpr std::string_view ArgumentC = "level";
inline constexpr std::string_view ArgumentD = "power";
inline constexpr std::string_view ArgumentE = "about";
// The claim state keys (0 claimable, 1 pending, 2 claimed) and the claim sprites by state.
inline constexpr std::string_view ClaimableKey = "can";
inline constexpr std::string_view PendingKey = "wait";
inline constexpr std::string_view ClaimedKey = "done";
inline constexpr std::string_view ClaimSprites[3] = {"claim_on", "claim_off", "claim_done"};
// Range texts: no limit, the open range (where titles are cut), the separator, the row default.
inline constexpr std::string_view NoLimitText = "No limit";
inline constexpr std::string_view OpenRangeText = "~~";
inline constexpr std::string_view RangeSeparator = " - ";
inline constexpr std::string_view DefaultText = "none";
inline constexpr std::string_view EndMarker = "#end";

// The claim state of a key: 0 claimable (also for an unknown key), 1 pending, 2 claimed.
int32_t StateOf(std::string_view key);
// A claim button in its state's sprite (none for a state out of range). Its "Claim" caption (a sibling
// named after it, since the sprite's own scale is its pixel size) shows on the claimable and pending
// sprites; the claimed one carries its own word.
inline constexpr std::string_view ClaimCaptionSuffix = "Caption";
void ShowClaimState(UISprite& claim, int32_t state);

struct RewardEntry {
    std::string name;
    int32_t goodsId = 0;
    std::string count;
    bool complete = false;  // three fields or more
};

// The text with both alternate delimiters turned into the entry delimiter.
std::string Normalise(std::string text);
// Every reward entry of the text, in order.
std::vector<RewardEntry> MatchRewards(const std::string& text);
// The text of every reward entry of the text (delimiters kept), and the text without them.
std::vector<std::string> TakeRewardTexts(std::string& text);

// Fills the cell (an ItemSlotCell) from the entry's goods definition; false, and nothing done, when the
// definition has not arrived.
bool FillCell(engine::GameObject& cell, const RewardEntry& entry);
// The cell's count after its "x" (shown with a count only), drawn smaller when too long for the cell
// ("9999", "123.45M") so that it ends inside the cell's back, CountMargin from its edge.
inline constexpr float CountMargin = 3;
void FitCount(engine::GameObject& cell);
// Asks the server for the entry's goods definition (request 0x3690).
void RequestDefinition(const RewardEntry& entry);
// A cell whose definition is on its way: its count and its loading mark, so that it reads as coming
// rather than as an empty box; FillCell puts the goods in once the definition is there.
void ShowWaiting(engine::GameObject& cell, const RewardEntry& entry);
// A copy of the reward cell template under parent, its click sent to receiver.
engine::Ref<engine::GameObject> PlaceCell(const engine::Ref<engine::GameObject>& cellTemplate, engine::Transform* parent,
                                          engine::GameObject* receiver, float x, float y, float scale);
// The reward cells of the text under parent: one for each complete entry among the first maxCells,
// placed where place(i, n, x, y, scale) says and filled from its definition. A definition not yet known
// is asked for, and firstAsked() runs when the first one is.
template <class Place, class FirstAsked>
void MakeRewardCells(const std::string& text, int maxCells, Place place,
                     const engine::Ref<engine::GameObject>& cellTemplate, engine::Transform* parent, engine::GameObject* receiver, FirstAsked firstAsked) {
    const std::vector<RewardEntry> entries = MatchRewards(text);
    const int n = static_cast<int>(entries.size());
    bool asked = false;
    for (int i = 0; i < n && i < maxCells; ++i) {
        const RewardEntry& entry = entries[static_cast<size_t>(i)];
        if (!entry.complete) continue;
        float x = 0, y = 0, scale = 1;
        place(i, n, x, y, scale);
        auto cell = PlaceCell(cellTemplate, parent, receiver, x, y, scale);
        if (!cell || FillCell(*cell, entry)) continue;
        ShowWaiting(*cell, entry);
        RequestDefinition(entry);
        if (!asked) {
            asked = true;
            firstAsked();
        }
    }
}
// The goods tip of a clicked reward cell, through the manager's task panel.
void ShowCellTip(const engine::Ref<engine::GameObject>& cell, const engine::Ref<MainUiManager>& manager);

}  // namespace command_tab
