#pragma once
// The interface manager's test world with the activity window registered: offers, markers and timed
// entries put straight into the session's tables, and the window opened by the corner map's event.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/base/Ticks.h"
#include "platform/engine/GameObject.h"
#include "protocol/IntegerTable.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/ValueList.h"
#include "tests/ui_manager/ManagerFixture.h"
#include "windows/activity/ActivityCountdown.h"
#include "windows/activity/ActivityItem.h"
#include "windows/activity/ActivityLayouts.h"
#include "windows/activity/ActivityWindow.h"
#include "windows/littlemap/LittleMap.h"
#include "windows/widgets/PopSeams.h"

namespace activitytest {

inline int64_t NowSeconds() { return base::UtcTicksNow() / base::kTicksPerSecond; }

class ActivityTest : public uitest::ManagerTest {
protected:
    ActivityTest() {
        RegisterActivityLayouts();
        LittleMap::ShortcutCountText = nullptr;
        PopSeams::Reset();
    }
    ~ActivityTest() override {
        LittleMap::ShortcutCountText = nullptr;
        PopSeams::Reset();
    }

    // The offered activity ids, as 0x3FAD leaves them in the session's named counters.
    static void Offer(GameSession& on, const std::vector<int32_t>& ids) {
        auto counters = on.GetNamedCounters();
        std::lock_guard lock(counters->Monitor());
        auto list = std::make_shared<ValueList>();
        for (int32_t id : ids) list->Add(Value::Int32(id));
        counters->Set(PayloadKey::Shared7, Value::Int32(1));
        counters->Set(PayloadKey::CounterIds, Value::List(list));
    }
    void Offer(const std::vector<int32_t>& ids) { Offer(*session, ids); }
    // A timed entry as 0x3F45 stores it: duration, receive time and the activity id.
    void Timed(int32_t id, int64_t start, int32_t duration) {
        auto entry = std::make_shared<KeyedTable>();
        entry->Set(PayloadKey::TimedValue, Value::Int32(duration));
        entry->Set(PayloadKey::ReceiveTime, Value::Int64(start));
        entry->Set(PayloadKey::SecondId, Value::Int32(id));
        session->GetTimedEntries()->Set(Value::Int32(id), Value::Table(entry));
    }
    // A marker as queue kind 0x1001 carries it (the id and its value).
    static EnvelopeData Marker(int32_t id, int32_t value = 1) {
        auto table = std::make_shared<IntegerTable>();
        table->Set(PayloadKey::NoticeA, id);
        table->Set(PayloadKey::Shared7, value);
        return Value::IntTable(table);
    }
    // Opens window 67 the corner map's way (local event 0x1045) and lets it start.
    engine::Ref<ActivityWindow> Open() {
        Post(0x1045);
        if (!OpenWithin(67, 20)) return {};
        Step();
        return manager->WindowObject(67)->GetComponent<ActivityWindow>();
    }
    static engine::Ref<ActivityItem> Item(const engine::Ref<ActivityWindow>& window, int32_t id) {
        auto found = window->ItemsById.find(id);
        return found == window->ItemsById.end() ? engine::Ref<ActivityItem>() : found->second;
    }
    static bool Marked(const engine::Ref<ActivityWindow>& window, int32_t id) {
        auto item = Item(window, id);
        return item && item->MarkA && item->MarkA->activeSelf() && item->MarkB->activeSelf() && item->SpinMark->activeSelf();
    }
    static bool Shown(const engine::Ref<ActivityWindow>& window, int32_t id) {
        auto found = window->ObjectsById.find(id);
        return found != window->ObjectsById.end() && found->second && found->second->activeSelf();
    }
    // Local events of a kind the manager received, and notices with the text.
    int PostedCount(int32_t kind) const {
        return static_cast<int>(std::count_if(manager->posted.begin(), manager->posted.end(), [&](auto& p) { return p.kind == kind; }));
    }
    bool Noticed(std::string_view text) const {
        return std::any_of(manager->posted.begin(), manager->posted.end(), [&](auto& p) { return p.kind == 0x0C02 && p.text == text; });
    }
};

}  // namespace activitytest
