#pragma once
// What the interface manager reads and calls on the heads-up components that other parts of the game
// build: the task manager, the pop-up controller, the overlay panel, the shortcut bar and the delayed
// effect pop-up. Each component derives from its base here and overrides what it does; until it
// exists the manager's references stay empty and the steps that need one are skipped. Calls with one
// argument or none go by message name instead (docs/ui.md lists them).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "ui/UiShared.h"
#include "platform/engine/Vector3.h"

class KeyedTable;

// The task manager: the current conversation with a non-player character and the tracked tasks.
class TaskManagerBase : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }

    // Text of the current task conversation; its function code (key of the conversation routing,
    // which may overwrite it); the first quoted value of the talk text (empty when there is none).
    std::string DialogueText;
    std::string TalkCode;
    std::string TalkAttribute;
    std::string SelectedName;
    std::string SelectedText;
    // Set by the teardowns; the next link the player follows clears it.
    static inline auto& LinkPending = UiShared.TaskLinkPending;

    // Whether the talk option followed last leads to a character that buys goods: another character's
    // goods list then opens the bag to sell (window 66) instead of the cost action window.
    virtual bool TradingLinkFollowed() const { return false; }
    virtual void RefreshSelectedText() {}
    virtual void FollowTrackedTask() {}
    virtual void ClearCurrentTask() {}
    // A window opens in front of the map: the paid-offer hint waiting on the task panel goes out of
    // its way (it stood over the window); the next link that needs it shows it again.
    virtual void PutHintAside() {}
};

// The pop-up controller of the heads-up display.
class HudPopupsBase : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }

    // A new-item decision or pop-up is under way; whichever side ends it clears the flag.
    static inline auto& PopupBusy = UiShared.PopupBusy;
    // Set by the controller's camera restores, cleared when the chat closes.
    bool CameraRestored = true;
    // Goods waiting for their new-item decision (empty: idle) and their bag places.
    std::vector<int32_t> NewItemIds;
    std::vector<int32_t> NewItemPositions;
    // The item tip opened from a link.
    engine::Ref<engine::GameObject> Tip;

    // Both lists empty, not busy.
    void ClearQueues() {
        NewItemIds.clear();
        NewItemPositions.clear();
        PopupBusy = false;
    }
    // The message lines above the display go at once, as they do after their idle time.
    virtual void DropMessageLines() {}
};

// The overlay panel of the heads-up display (it holds the function menu bar).
class HudOverlayBase : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }

    // Set while the expanded panel is shown: conversations are not routed meanwhile.
    static inline auto& Expanded = UiShared.OverlayExpanded;
    // 1 while a step is pending.
    static inline auto& PendingState = UiShared.OverlayPendingState;

    // With true and a pending step, runs the step and clears the state.
    virtual void CancelPending(bool run) {
        (void)run;
        PendingState = 0;
    }
    // Entering the game: the bar collapses, locks what the server unlocks later and brings the guide.
    virtual void Rebuild() {}
};

// The shortcut bar.
class ShortcutBarBase : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }

    // Keys of the tables the bar and its slots post with local events 0x0D03 and 0x0D05.
    static constexpr std::string_view RoutineValueKey = "routine";
    static constexpr std::string_view RoutinePositionKey = "pos";  // a list of x, y, z
    static constexpr std::string_view EntryIdKey = "entryid";
    static constexpr std::string_view EntryKindKey = "itemkind";
    static constexpr std::string_view EntryCountKey = "entrycounts";
    static constexpr std::string_view EntryIconKey = "iconid";
    static constexpr std::string_view EntrySlotKey = "slotnumber";
    static constexpr std::string_view EntryForceKey = "force";

    // -1 while no routine mode is set.
    int32_t ModeValue = -1;
    // The slots' arrangement: 0 standard, 1 mirrored (the HUD frame's handedness switch sets it).
    static inline int32_t MirroredLayout = 0;
    // The target action panel, asked before every skill request; the HUD sets it.
    engine::Ref<engine::GameObject> ActionPanel;

    // Mirrors the slots' arrangement and flips MirroredLayout.
    virtual void ToggleHandedness() {}
    // The slots' objects, for the controls that take a press before the message lines' links.
    virtual std::vector<engine::GameObject*> SlotObjects() const { return {}; }

    virtual void StartCooldown(int32_t skillId, float seconds) {
        (void)skillId;
        (void)seconds;
    }
    virtual void StartRoutine(int32_t mode, int32_t value, engine::Vector3 position) {
        (void)mode;
        (void)value;
        (void)position;
    }
    // The entry id a slot holds (0: empty); negative slots and slots past the bar hold nothing.
    virtual int32_t SlotEntryId(int32_t slot) const {
        (void)slot;
        return 0;
    }
    virtual void SetSlotEntry(int32_t slot, int32_t a, int32_t b, int32_t c, int32_t d) {
        (void)slot;
        (void)a;
        (void)b;
        (void)c;
        (void)d;
    }
    virtual void BuildLayoutXml() {}
    // Redraws the active-skill effect of the slots holding this skill.
    virtual void RefreshSkillSlot(int32_t skillId) { (void)skillId; }
    // Goods or a skill dropped at a world position: true when the bar took them onto a slot.
    virtual bool CastSkillAt(float x, float y, float z, int32_t id, int32_t kind, int32_t position) {
        (void)x;
        (void)y;
        (void)z;
        (void)id;
        (void)kind;
        (void)position;
        return false;
    }
};

// The delayed effect pop-up: an effect prefab shown on its next frame, a camera shake, a reset.
class DelayedPrefabPopupBase : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }

    bool ShowRequest = false;
    bool ShakeRequest = false;

    virtual void StartReset() {}
    virtual void Close() {}
};

// The event notice panel the manager holds as AuxPanel (queue kind 0x0C06). It stays inactive between
// notices, where messages by name do not reach it, so the manager calls it through this base.
class AuxInfoPanelBase : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }
    virtual void Show(std::shared_ptr<KeyedTable> table) = 0;
};
