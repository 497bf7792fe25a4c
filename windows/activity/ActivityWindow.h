#pragma once
// Window 67: the activities the server offers now, one entry each, in three grids. New activities
// carry marks until touched, the timed activity (112) counts down to its start, a badge shows the
// count of pending timed events, and touching an entry opens the feature behind it through a local
// event to the interface manager.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Hook.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class ActivityCountdown;
class ActivityItem;
class MainUiManager;
class UIGrid;
class UILabel;
class UIWidget;

class ActivityWindow : public engine::MonoBehaviour {
public:
    static constexpr int32_t TimedActivity = 112;
    static constexpr int32_t PendingCountActivity = 138;
    // The only ids the window places.
    static constexpr std::array<int32_t, 17> AcceptedIds{112, 119, 120, 121, 123, 126, 130, 135, 136,
                                                         137, 138, 139, 140, 141, 200, 201, 301};
    static constexpr std::string_view NotStartedNotice = "This event has not started yet.";
    static constexpr std::string_view UnavailableNotice = "This event is not open yet.";
    static constexpr float RetryAddSeconds = 0.1f;
    static constexpr float TimedMarkCheckSeconds = 1.0f;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    static bool IsAccepted(int32_t id);
    // The text of the pending timed event count (the count the timed event list lowers).
    static std::string PendingCountText();

    // ---- What the interface manager forwards (queue kinds 0x1000, 0x1001, 0x1002)
    void RefreshIds();
    void QueueMarkerIds();
    void ApplyTimedEntries();
    void RefreshBadge();

    void MarkNew(int32_t id);
    void AddActivity(int32_t id);
    void RemoveActivity(int32_t id);
    void RetryAddActivity();
    void RepositionGrids();
    void SelectEntry();
    void ClearTimedMark();
    void CheckTimedMark();
    void ApplyNewMarks();
    void ClearLists();

    // ---- Touches
    void PlayClick();
    void Close();
    void SetOwner(engine::Ref<MainUiManager> manager);

    // ---- Entry handlers: each opens the feature behind an entry by a local event.
    void OnEntry1010(int32_t id) { OpenEntry(id, 0x1010); }
    void OnEntry1012(int32_t id) { OpenEntry(id, 0x1012); }
    void OnEntry1016(int32_t id) { OpenEntry(id, 0x1016); }
    void OnEntry1018(int32_t id) { OpenEntry(id, 0x1018); }
    void OnEntry1041(int32_t id) { OpenEntry(id, 0x1041); }
    void OnEntry3502(int32_t id) { OpenEntry(id, 0x3502); }
    void OnEntry3504(int32_t id) { OpenEntry(id, 0x3504); }
    void OnEntry3508(int32_t id) { OpenEntry(id, 0x3508, 1); }
    void OnEntry3510(int32_t id) { OpenEntry(id, 0x3510); }
    void OnEntry3513(int32_t id) { OpenEntry(id, 0x3513); }
    void OnEntry3515(int32_t id) { OpenEntry(id, 0x3515); }
    void OnEntry3519(int32_t id) { OpenEntry(id, 0x3519); }
    void OnEntry3800(int32_t id) { OpenEntry(id, 0x3800); }
    void OnEntry3A00(int32_t id) { OpenEntry(id, 0x3A00); }
    void OnEntry3D00(int32_t id) { OpenEntry(id, 0x3D00); }
    void OnFixedEntry1047() { Post(0x1047); }
    void OnFixedEntry3504() { Post(0x3504); }
    void OnFixedEntry3521() { Post(0x3521); }
    void OnFixedEntry3900() { Post(0x3900); }
    // Selects the entry and, once the timed activity has begun, asks the server for its list (0x3330).
    void SelectAndQuery(int32_t id);
    void OnUnavailableEntry();

    static constexpr const char* HookOwner = "ActivityWindow";
    CELLREALM_HOOK(UiManager, engine::Ref<MainUiManager>);
    std::vector<engine::Ref<engine::GameObject>> ShownObjects;
    std::vector<int32_t> ShownIds;
    std::vector<int32_t> PendingNewIds;
    std::vector<int32_t> MarkedIds;
    std::map<int32_t, engine::Ref<engine::GameObject>> ObjectsById;
    std::vector<engine::Ref<ActivityItem>> Items;
    std::map<int32_t, engine::Ref<ActivityItem>> ItemsById;
    engine::Ref<ActivityCountdown> Countdown;
    engine::Ref<UILabel> BadgeLabel;
    std::vector<engine::Ref<UIGrid>> EntryGrids;
    std::vector<engine::Ref<UIWidget>> StartParts;
    bool NewIdsPending = false;
    int32_t SelectedId = 0;
    int32_t DeferredAddId = 0;
    bool LayoutBusy = false;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void OpenEntry(int32_t id, int32_t kind, int32_t param = -1);
    void Post(int32_t kind, int32_t param = -1);
    void SetEntryMarks(int32_t id, bool show);
    // Takes id out of MarkedIds; the interface manager forgets its marker (and recounts the corner map).
    void Unmark(int32_t id);
    bool CountdownFinished() const;
};
