#pragma once
// What the pop-ups take from parts of the client that are built elsewhere: the task manager's link and
// talk state, the HUD function bar's state and the rich-text label. Each entry has a working default,
// so the pop-ups run (and are tested) before those parts exist; the part that owns the state fills the
// entry when it starts.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Hook.h"

namespace engine {
class GameObject;
}

struct PopSeams {
    static constexpr const char* HookOwner = "PopSeams";
    // ---- Task manager: links handed over to the HUD, and the talk being shown.
    struct LinkState {
        bool itemLinkPending = false;
        std::string itemLinkText;  // comma-separated item payload
        bool nameLinkPending = false;
        std::string nameLinkText;  // a player name
    };
    struct TalkState {
        uint32_t talkId = 0;           // the talking entity
        std::string DialogueText;          // rich text
        std::string TalkCode;       // the talk title
        std::string talkShownKind;     // one of the two talk keys, or empty
        std::string talkPendingLink;   // taken over (and emptied) by the dialogue window
        std::string talkTagValue;      // taken over (and emptied) by the dialogue window
        std::vector<std::string> talkOptions;  // goods entries "icon_name_template[_...]"
        bool followRequested = false;
        bool followSuspended = false;
        int32_t panelMode = 0;
    };
    static LinkState& Links();
    static TalkState& Talk();

    // Link actions of the task manager. Unset: the link is logged and dropped.
    static inline CELLREALM_HOOK(OpenLink, std::function<void(const std::string& link)>);
    static inline CELLREALM_HOOK(HandleLink, std::function<void(const std::string& link, const std::string& text)>);
    // The item link text for a tag of an announcement; empty while the goods template is missing.
    // Unset: tags stay as they are.
    static inline CELLREALM_HOOK(ExpandTextTagsShort, std::function<std::string(const std::string& tag)>);
    // The item information for a goods template's name.
    static inline CELLREALM_HOOK(ShowTip, std::function<void(const std::string& name)>);
    // Request 0x3400 with the talk id and action.
    static inline CELLREALM_HOOK(SendTalkAction, std::function<void()>);
    static inline CELLREALM_HOOK(ContinueAutoTask, std::function<void()>);
    // The new-item notices wait (a window that shows the item itself sets it; the pop-ups end the pause).
    static inline bool ItemNoticesPaused = false;
    // The automatic task flow is on (the talk window's confirm sets it, its close clears it).
    static inline bool AutoTaskEnabled = false;
    // The task manager's own copies of the link and talk state: pulled before the pop-ups read them,
    // pushed back after they consumed a part. Unset: the states above are the only copies.
    static inline CELLREALM_HOOK(PullLinks, std::function<void(LinkState&)>);
    static inline CELLREALM_HOOK(PushLinks, std::function<void(const LinkState&)>);
    static inline CELLREALM_HOOK(PullTalk, std::function<void(TalkState&)>);
    static inline CELLREALM_HOOK(PushTalk, std::function<void(const TalkState&)>);

    // ---- The fixed skill table and label map: a skill's display name, and how many table rows have the
    // skill in column 0 and 0 in column 1.
    static inline CELLREALM_HOOK(SkillLabel, std::function<std::string(int32_t skillId)>);
    static inline CELLREALM_HOOK(SkillRowsWithoutStage, std::function<int(int32_t skillId)>);

    // ---- The interface manager's item information pop-up for a goods id.
    static inline CELLREALM_HOOK(ShowItemInfo, std::function<void(int32_t goodsId)>);
    // ---- Item cells of lists (rewards, talk goods): icon key, display name, goods-template name, count
    // text and item id. The item slot cell fills it; unset, every cell is filled plainly.
    static inline CELLREALM_HOOK(SetItemCell, std::function<void(engine::GameObject& cell, const std::string& iconKey,
                                                                 const std::string& name, const std::string& definitionName,
                                                                 const std::string& count, int32_t itemId)>);
    static void FillItemCell(engine::GameObject& cell, const std::string& iconKey, const std::string& name,
                             const std::string& definitionName, const std::string& count, int32_t itemId);
    // The cell's labels "Name" and "Count" and its texture "Icon", for a cell that is no item slot cell.
    static void FillPlainCell(engine::GameObject& cell, const std::string& iconKey, const std::string& name,
                             const std::string& definitionName, const std::string& count, int32_t itemId);

    // ---- The HUD's count of unread timed events (the badge); the label when the HUD has one.
    static int UnreadEvents();
    static void SetUnreadEvents(int count);
    static void ShowUnreadBadge(bool shown);
    static inline CELLREALM_HOOK(UnreadBadge, std::function<void(int count, bool shown)>);

    // ---- The corner map's refresh of its event countdowns.
    static inline CELLREALM_HOOK(RefreshActivityCountdowns, std::function<void()>);

    // ---- The HUD function bar: 0 collapsed, 1 expanded.
    static inline CELLREALM_HOOK(BarState, std::function<int()>);
    static int HudBarState() { return BarState ? BarState() : 0; }

    // ---- The controls a person holds while playing (the direction stick, the shortcut slots), each an
    // object with its box collider: the message lines' links give way where they lie over one, so that a
    // press there reaches the control. Unset: no such control.
    static inline CELLREALM_HOOK(HeldControls, std::function<std::vector<engine::GameObject*>()>);

    // ---- Rich text. Sets the marked-up text of a rich-text object for a width; the label draws one
    // UILabel child per run under `holder`. Unset: one plain UILabel child shows the text with the
    // markup taken out.
    static inline CELLREALM_HOOK(SetRichText, std::function<void(engine::GameObject& label, engine::GameObject& holder,
                                                                 const std::string& text, int width)>);
    static void ApplyRichText(engine::GameObject& label, engine::GameObject& holder, const std::string& text, int width);
    // The text without its markup tags.
    static std::string PlainText(const std::string& markup);

    // Empties the state (tests, teardown).
    static void Reset();
};
