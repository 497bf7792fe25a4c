// Task links: the link handler with its two keyword tables, the panel's own ways of opening links and
// the travel confirmation.
#include <charconv>
#include <map>
#include <string_view>

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UILabel.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "scene/PlayerActor.h"
#include "scene/WorldLookup.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskMarkup.h"
#include "tasks/TaskTexts.h"
#include "ui/MainUiManager.h"

namespace T = task_texts;
using task_markup::Contains;

namespace {

// The first part of a link selects a Keyword. Only Command goes on to a second table, where the
// second part selects a SubKey.
enum class Keyword { TalkOption, TalkList, ValuedOption, TextCommand, Travel, PanelEvent, Command };
enum class SubKey {
    TravelConfirm, CloseTalk, ItemShown, HidePanels, OpenBag, Pick, ViewSelf, Recharge, ItemLink, NameLink,
    OpenWindow, OpenGoods, Activity, Walk, Window
};

// The minimum counts every part, the keyword included: 2 promises that parts[1] exists.
struct KeywordInfo {
    Keyword keyword;
    size_t minimumParts;
};

// Built once, on the first call. Travel asks for no minimum because HandleLink checks its parts
// itself, after the privilege test, so that even a short travel link shows the hint.
const std::map<std::string, KeywordInfo, std::less<>>& Keywords() {
    static const std::map<std::string, KeywordInfo, std::less<>> table{
        {std::string(T::KeyTalkOption), {Keyword::TalkOption, 2}},   {std::string(T::KeyTalkList), {Keyword::TalkList, 2}},
        {std::string(T::KeyValuedOption), {Keyword::ValuedOption, 2}}, {std::string(T::KeyTextCommand), {Keyword::TextCommand, 2}},
        {std::string(T::KeyTravel), {Keyword::Travel, 0}},           {std::string(T::KeyPanelEvent), {Keyword::PanelEvent, 0}},
        {std::string(T::KeyCommand), {Keyword::Command, 2}},
    };
    return table;
}

// Counted from the start of the link as well, so 3 promises parts[2].
struct SubKeyInfo {
    SubKey key;
    size_t minimumParts;
};

// TravelConfirm needs five parts because map, x and y stand at 2, 3 and 4. Pick has no minimum
// since it behaves differently with and without a third part.
const std::map<std::string, SubKeyInfo, std::less<>>& SubKeys() {
    static const std::map<std::string, SubKeyInfo, std::less<>> table{
        {std::string(T::SubTravelConfirm), {SubKey::TravelConfirm, 5}}, {std::string(T::SubCloseTalk), {SubKey::CloseTalk, 0}},
        {std::string(T::SubItemShown), {SubKey::ItemShown, 3}},       {std::string(T::SubHidePanels), {SubKey::HidePanels, 0}},
        {std::string(T::SubOpenBag), {SubKey::OpenBag, 0}},           {std::string(T::SubPick), {SubKey::Pick, 0}},
        {std::string(T::SubViewSelf), {SubKey::ViewSelf, 0}},         {std::string(T::SubRecharge), {SubKey::Recharge, 0}},
        {std::string(T::SubItemLink), {SubKey::ItemLink, 3}},         {std::string(T::SubNameLink), {SubKey::NameLink, 3}},
        {std::string(T::SubOpenWindow), {SubKey::OpenWindow, 3}},     {std::string(T::SubOpenGoods), {SubKey::OpenGoods, 0}},
        {std::string(T::SubActivity), {SubKey::Activity, 0}},         {std::string(T::SubWalk), {SubKey::Walk, 0}},
        {std::string(T::SubWindow), {SubKey::Window, 0}},
    };
    return table;
}


// A decimal integer; none for anything else.
std::optional<int32_t> ParseInt(std::string_view text) {
    int32_t value = 0;
    // The parser stops at the first character that is no digit, so the end must be compared too:
    // "12a" is refused, as are a leading plus or blank and a number beyond 32 bits.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// A missing or malformed part leaves the field at its earlier value.
void ParseInto(const std::vector<std::string>& parts, size_t index, int32_t& field) {
    if (index >= parts.size()) return;
    if (auto value = ParseInt(parts[index])) field = *value;
}

using session_view::Session;

// Empty when there is no session or no map information yet.
std::string CurrentMapName() {
    if (auto session = Session())
        if (auto map = session->MapInfo.Get()) return map->MapName.Get();
    return {};
}

// An unset hook counts as no marker shown, and LinkWalkActive is then left alone.
void HideMarkerIfShown() {
    if (TaskManager::Seams.TargetMarkerShown && TaskManager::Seams.TargetMarkerShown()) {
        if (TaskManager::Seams.HideTargetMarker) TaskManager::Seams.HideTargetMarker();
        WorldState::LinkWalkActive = false;
    }
}

}  // namespace

// Drops everything up to and including the first prefix mark and cuts the rest at each separator.
// Empty parts are kept, so the positions stay fixed: two separators in a row give an empty part
// between them.
std::vector<std::string> TaskManager::SplitLink(const std::string& link) {
    std::string_view rest = link;
    if (const size_t mark = rest.find(T::PrefixMark); mark != std::string_view::npos) rest.remove_prefix(mark + 1);
    std::vector<std::string> parts;
    size_t start = 0;
    // The last part runs to the end of the text, so there is at least one part, even for an empty
    // link.
    while (true) {
        const size_t next = rest.find(T::PartSeparator, start);
        parts.emplace_back(rest.substr(start, next == std::string_view::npos ? std::string_view::npos : next - start));
        if (next == std::string_view::npos) break;
        start = next + 1;
    }
    return parts;
}

bool TaskManager::HasOptionMark(const std::string& text) { return Contains(text, T::OptionMark); }

void TaskManager::ArmTalkHold() {
    WorldState::TalkActive = true;
    // A timer still running from an earlier hold would end the new one too soon.
    CancelInvoke(ClearTalkHoldName);
    Invoke(ClearTalkHoldName, HoldSeconds);
}

// The one place where links take effect: OpenLink, HandleChatLink, OpenFixedLink and the
// information window all end here. The keyword is looked up first, then for commands the sub-key;
// an unknown or too short link changes nothing beyond the talk hold. The text is used only by the
// Pick command.
void TaskManager::HandleLink(const std::string& link, const std::string& text, bool keepHold, int32_t) {
    // Stands before the test for an empty link, so an empty one ends the hold too. A link from the
    // hold table is compared whole and sets the hold again right after.
    if (!keepHold) WorldState::TalkActive = false;
    for (std::string_view hold : T::HoldLinks)
        if (link == hold) ArmTalkHold();
    if (link.empty()) return;
    const std::vector<std::string> parts = SplitLink(link);
    if (parts.empty()) return;
    auto keyword = Keywords().find(parts[0]);
    if (keyword == Keywords().end()) return;
    // From here on the cases may read the parts their table entry promises without checking again.
    if (parts.size() < keyword->second.minimumParts) return;
    // May be null. Every request below tests it, while the effects on the panel and the world
    // state happen regardless.
    std::shared_ptr<GameSession> session = Session();
    const uint32_t id = static_cast<uint32_t>(talkId);

    switch (keyword->second.keyword) {
        case Keyword::TalkOption:
            if (session) session->SendIdTextRequest(id, parts[1]);
            return;
        case Keyword::TalkList:
            // Remembering is tested first and wins when the text holds both marks.
            if (Contains(parts[1], T::ListRemember)) {
                WorldState::LinkSource = link;
            } else if (Contains(parts[1], T::ListForget)) {
                WorldState::LinkSource.clear();
            }
            Post(TalkCloseKind);
            if (session) session->SendIdTextRequest(id, parts[1]);
            // The reply is a second request, sent after the option itself.
            if (Contains(parts[1], T::ListEndAutoPlay[0]) || Contains(parts[1], T::ListEndAutoPlay[1])) {
                WorldState::AutoPlayMode = 0;
                if (session) session->SendIdTextRequest(id, std::string(T::ListEndAutoPlayReply));
            }
            return;
        case Keyword::ValuedOption:
            // Without a matching variant TalkCode keeps its former value.
            for (const auto& pair : T::ValuedVariants)
                if (parts[1] == pair.value) TalkCode = std::string(pair.title);
            if (session) session->SendLinkValueTextRequest(talkArgA, talkArgB, parts[1]);
            Post(TalkCloseKind);
            return;
        case Keyword::TextCommand:
            Post(TalkCloseKind);
            if (session) session->SendLinkTextRequest(parts[1]);
            return;
        case Keyword::Travel: {
            // Tested before any state is touched: without privilege time the hint is all that
            // happens.
            if (MainUiManager::PrivilegeSeconds <= 0) {
                ShowHintPrefab(0);
                return;
            }
            // A caller that passes keepHold keeps its following and automatic task flags through
            // the journey.
            if (!keepHold) {
                FollowRequested = false;
                WorldState::AutoTaskResume = false;
                WorldState::AutoTaskPending = false;
            }
            WorldState::AutoFollowHold = false;
            PickupActive = false;
            // This clearing must come before the target name is taken from the link, or it would
            // wipe the new name.
            if (WorldState::AutoPlayMode != 0) {
                WorldState::AutoPlayMode = 0;
                WorldState::ActionTargetName.clear();
                WorldState::SelectedId = 0;
            }
            if (parts.size() < 4) return;
            // Key, map, 10, 20, Guard makes five parts and the target is "Guard"; from six parts
            // on the name is the sixth. With only four the former name stays.
            if (parts.size() >= 6) {
                WorldState::ActionTargetName = parts[5];
            } else if (parts.size() == 5) {
                WorldState::ActionTargetName = parts[4];
            }
            WorldState::LinkEventPending = true;
            WalkMarkerShown = false;
            travelMap = parts[1];
            ParseInto(parts, 2, travelX);
            ParseInto(parts, 3, travelY);
            // The fifth part is read as the mode whenever it is a number; when it is a name,
            // travelMode is left unchanged.
            ParseInto(parts, 4, travelMode);
            PlayerActor* hero = Hero();
            // In these two states the movement is stopped and the request waits 0.7 seconds. It
            // reads the travel fields when it fires, so they must be set by now; cancelling first
            // leaves one request pending, not two.
            if (hero && (hero->ActionState == 1 || hero->ActionState == 2)) {
                hero->ClearMoveTarget();
                CancelInvoke(SendTravelRequestName);
                Invoke(SendTravelRequestName, 0.7f);
            } else {
                SendTravelRequest();
            }
            return;
        }
        case Keyword::PanelEvent:
            Post(RewardEventKind);
            return;
        case Keyword::Command:
            // Only commands leave the switch this way; the other cases have returned.
            break;
    }

    auto sub = SubKeys().find(parts[1]);
    if (sub == SubKeys().end() || parts.size() < sub->second.minimumParts) return;
    switch (sub->second.key) {
        // Does not travel yet: it fills the travel fields and opens the panel, and ConfirmTravel
        // or CancelTravel finishes the matter. Both refusals come before the fields are written,
        // so a refused link leaves them untouched.
        case SubKey::TravelConfirm: {
            for (std::string_view place : T::NoTravelPlaces) {
                if (Contains(parts[2], place)) {
                    GameGlobals::ShowNotice(T::NoTravelNotice);
                    return;
                }
            }
            if (Contains(CurrentMapName(), T::NoTravelFromPlace)) {
                GameGlobals::ShowNotice(T::NoTravelHereNotice);
                return;
            }
            travelMap = parts[2];
            ParseInto(parts, 3, travelX);
            ParseInto(parts, 4, travelY);
            travelMode = 1;
            Collapse();
            if (travelPanel) travelPanel->SetActive(true);
            return;
        }
        case SubKey::CloseTalk: Post(TalkCloseKind); return;
        case SubKey::ItemShown:
            WorldState::ItemLinkShown = true;
            itemLinkText = parts[2] + std::string(T::ItemShownTail);
            itemLinkPending = true;
            return;
        case SubKey::HidePanels:
            if (blockingPanel && blockingPanel->activeSelf()) blockingPanel->SetActive(false);
            if (secondPanel && secondPanel->activeSelf()) secondPanel->SetActive(false);
            return;
        case SubKey::OpenBag:
            // The close event is posted ahead of the opening one, since it is meant for what is
            // open now.
            Post(CloseWindowKind);
            Post(OpenBagKind);
            return;
        // With a third part this is answered like a talk option. Without one, the mark in the
        // clicked text is remembered and the value 0 is sent.
        case SubKey::Pick:
            Post(TalkCloseKind);
            if (parts.size() >= 3) {
                if (session) session->SendIdTextRequest(id, parts[2]);
            } else {
                optionMarked = HasOptionMark(text);
                if (session) session->SendIdValueRequest(id, 0);
            }
            return;
        case SubKey::ViewSelf:
            if (session) session->SendViewCharacterRequest(0, 0);
            return;
        case SubKey::Recharge: Post(RechargeKind); return;
        // Fills the same two fields as ItemShown, but without the tail and without setting
        // ItemLinkShown.
        case SubKey::ItemLink:
            itemLinkText = parts[2];
            itemLinkPending = true;
            return;
        case SubKey::NameLink:
            // A name may hold the part separator itself: the name is all that follows the sub-key.
            nameLinkText = parts[2];
            // A name of two pieces, "Red" and "Fox", arrives as parts 2 and 3; the loop puts the
            // separator back between them.
            for (size_t i = 3; i < parts.size(); ++i) nameLinkText += T::PartSeparator + parts[i];
            nameLinkPending = true;
            return;
        case SubKey::OpenWindow:
            if (uiManager && uiManager->WindowExists(OpenWindowCloserId)) Post(CloseWindowKind);
            // The window is passed both as text and as a number; a text that is no number gives 0.
            Post(OpenWindowKind, Value::Text(parts[2]), ParseInt(parts[2]).value_or(0));
            return;
        case SubKey::OpenGoods:
            Post(TalkCloseKind);
            Post(GoodsWindowKind, Value::Text(std::string(T::GoodsWindowText)));
            return;
        case SubKey::Activity:
            Post(TalkCloseKind);
            Post(ActivityKind);
            return;
        case SubKey::Walk: {
            PlayerActor* hero = Hero();
            if (hero) hero->CancelActions();
            WorldState::AutoFlagC = false;
            // The value 100 is kept only for a player whose class code is 100. Without a session
            // or player the code counts as 0, so the skill is reset.
            if (WorldState::AutoSkillId == 100) {
                int32_t profession = 0;
                if (session)
                    if (auto player = session->GetPlayer()) profession = player->PlayerClassCode.Get();
                if (profession != 100) WorldState::AutoSkillId = 0;
            }
            WorldState::ActionTargetName.clear();
            WorldState::SelectedId = 0;
            if (hero) hero->SelectedTarget = {};
            WorldState::AutoPlayMode = 0;
            // Called after the old target and selection are cleared. It gets all parts, with
            // keyword and sub-key still in front.
            WorldState::FollowLinkParts(parts);
            return;
        }
        case SubKey::Window:
            Post(CloseWindowKind);
            Post(WindowEventKind);
            return;
    }
}

// For links opened from the panel: the waiting flags and a visible target marker are cleared
// first, so that nothing of the previous link lingers.
void TaskManager::OpenLink(const std::string& link) {
    AwaitingFirstAction = false;
    LinkPending = false;
    HideMarkerIfShown();
    HandleLink(link, "", false, 0);
}

// Accepts a link only with a prefix mark, the command keyword and one of the four pairs below.
// Talk, travel and window links are thus refused when they come from chat.
bool TaskManager::IsChatLink(const std::string& link) {
    // The kind in front of the prefix mark must name the command the link carries, so that a line
    // dressed as an item link cannot reach a request.
    struct Form {
        std::string_view kind;
        std::string_view subKey;
        size_t parts;
    };
    static constexpr Form forms[] = {{"item", T::SubItemLink, 3}, {"item", T::SubItemShown, 3}, {"name", T::SubNameLink, 3},
                                     {"pos", T::SubWalk, 5}};
    const size_t mark = link.find(T::PrefixMark);
    if (mark == std::string::npos) return false;
    const std::string_view kind(link.data(), mark);
    const std::vector<std::string> parts = SplitLink(link);
    // The count is tested first because parts[1] is read here and in the loop.
    if (parts.size() < 2 || parts[0] != T::KeyCommand) return false;
    for (const Form& form : forms) {
        // Kind "item" in front of a walk command matches no form, so the link is refused.
        if (kind != form.kind || parts[1] != form.subKey) continue;
        // A walk names a map and a cell of it (five parts) and nothing else.
        return form.subKey == T::SubWalk ? parts.size() == form.parts : parts.size() >= form.parts;
    }
    return false;
}

// A link that fails the test is dropped without a notice.
void TaskManager::HandleChatLink(const std::string& link) {
    if (IsChatLink(link)) HandleLink(link, "", false, 0);
}

std::vector<std::string> TaskManager::TrackedLinks() const {
    // The links of the tracked task's rich text, in the order its label draws them.
    static constexpr std::string_view Href = "href=";
    std::vector<std::string> links;
    const std::string& text = trackedLink;
    for (size_t at = text.find(Href); at != std::string::npos; at = text.find(Href, at + Href.size())) {
        const size_t open = at + Href.size();
        // An address without quotes is skipped and the search goes on behind it.
        if (open >= text.size() || (text[open] != '"' && text[open] != '\'')) continue;
        // Must end with the same quote that opened it, so an apostrophe inside double quotes
        // belongs to the link. An unclosed quote ends the search, and the links found so far are
        // returned.
        const size_t end = text.find(text[open], open + 1);
        if (end == std::string::npos) break;
        // With the opening quote at 5 and the closing one at 9, the three characters from 6 to 8
        // are taken.
        links.push_back(text.substr(open + 1, end - open - 1));
    }
    return links;
}

std::string TaskManager::FirstTrackedLink() const {
    std::vector<std::string> links = TrackedLinks();
    return links.empty() ? std::string() : links.front();
}

// Opens the first link of the tracked task, turning a seven-part travel link into a walk on the
// way. Does nothing while the hero is suspended.
void TaskManager::FollowTrackedTask() {
    PlayerActor* hero = Hero();
    if (hero && hero->Suspended) return;
    // Set before the link is opened; a travel link that is not rewritten may clear it again inside
    // HandleLink.
    WorldState::AutoTaskPending = true;
    std::string link = FirstTrackedLink();
    if (!link.empty()) {
        if (Contains(link, T::KeyTravel) && SplitLink(link).size() == 7) {
            std::string rewritten;
            // Copies the link piece by piece and puts the walk text in place of each travel
            // keyword. The final piece, after the last keyword, is added before the loop ends.
            for (size_t at = 0;;) {
                const size_t next = link.find(T::KeyTravel, at);
                rewritten += link.substr(at, next == std::string::npos ? std::string::npos : next - at);
                if (next == std::string::npos) break;
                rewritten += T::WalkRewrite;
                at = next + T::KeyTravel.size();
            }
            // The search resumes behind the inserted text, so a replacement is not searched again.
            for (size_t at = rewritten.find(T::WalkRewriteFrom); at != std::string::npos;
                 at = rewritten.find(T::WalkRewriteFrom, at + T::WalkRewriteTo.size()))
                rewritten.replace(at, T::WalkRewriteFrom.size(), T::WalkRewriteTo);
            // Cuts off the last replacement and all that follows it; without one the link keeps
            // its full length.
            if (const size_t last = rewritten.rfind(T::WalkRewriteTo); last != std::string::npos) rewritten.resize(last);
            link = rewritten;
        }
        OpenLink(link);
    }
    // Runs even when the task has no link, for players from level 10 on.
    if (auto session = Session())
        if (auto player = session->GetPlayer(); player && player->Level.Get() > 9) SetPanelMode(0, 0);
}

// Takes the name from the same places as the travel case of HandleLink: the fifth of five parts,
// else the sixth. A shorter link keeps the former name, and the hook runs even without a link.
void TaskManager::SelectLinkTarget() {
    const std::string link = FirstTrackedLink();
    if (!link.empty()) {
        const std::vector<std::string> parts = SplitLink(link);
        if (parts.size() == 5) {
            WorldState::ActionTargetName = parts[4];
        } else if (parts.size() >= 6) {
            WorldState::ActionTargetName = parts[5];
        }
    }
    if (Seams.SelectTargetFromWorldState) Seams.SelectTargetFromWorldState();
}

// Goes to HandleLink directly, so the waiting flags and the target marker that OpenLink resets
// stay as they are.
void TaskManager::OpenFixedLink() { HandleLink(std::string(T::FixedPanelLink), "", false, 0); }

// Uses the travel fields that the TravelConfirm command filled, so it makes sense only after that
// command.
void TaskManager::ConfirmTravel() {
    if (PlayerActor* hero = Hero()) hero->ClearMoveTarget();
    if (travelPanel) travelPanel->SetActive(false);
    // The target is written to the world state before the ways part, so both leave the same values
    // there.
    WorldState::TravelMapName = travelMap;
    WorldState::AutoWalkX = travelX;
    WorldState::AutoWalkY = travelY;
    WorldState::SelectedId = 0;
    WorldState::ActionTargetName.clear();
    // With privilege time the server is asked for the journey; otherwise TravelTo gets the same
    // target, with an empty name.
    if (MainUiManager::PrivilegeSeconds > 0) {
        SendTravelRequest();
    } else {
        WorldState::TravelTo(travelMap, travelX, travelY, std::string(), travelMode);
    }
}

// Empties the fields, so that nothing of the refused place is left for a later link with missing
// numbers.
void TaskManager::CancelTravel() {
    if (travelPanel) travelPanel->SetActive(false);
    travelMap.clear();
    travelX = travelY = travelMode = 0;
}

// Also runs from the timer that HandleLink sets, and so sends the fields as they stand at that
// moment. Without a session nothing is sent, but the suspension of following ends all the same.
void TaskManager::SendTravelRequest() {
    if (auto session = Session()) session->SendTaskRequest(travelMap, travelX, travelY, travelMode, "", 0);
    followSuspended = false;
}
