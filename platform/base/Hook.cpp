/*
 * Keeps the live hook entries in one doubly linked list under one mutex. Entries link themselves
 * in at the end when constructed and unlink themselves when destroyed, and Snapshot walks the list
 * under the same lock.
 */
#include "platform/base/Hook.h"

#include <mutex>

namespace base {
namespace {

struct List {
    std::mutex mutex;
    HookEntry* first = nullptr;
    HookEntry* last = nullptr;
};

// Never destroyed: static hooks leave it during exit in any order.
List& Hooks() {
    static List* list = new List;
    return *list;
}

}  // namespace

HookEntry::HookEntry(const char* owner, const char* name, const void* value, Test filled)
    : owner_(owner), name_(name), value_(value), filled_(filled) {
    List& list = Hooks();
    std::lock_guard lock(list.mutex);
    prev_ = list.last;
    if (list.last) list.last->next_ = this;
    else list.first = this;
    list.last = this;
}

HookEntry::~HookEntry() {
    List& list = Hooks();
    std::lock_guard lock(list.mutex);
    if (prev_) prev_->next_ = next_;
    else list.first = next_;
    if (next_) next_->prev_ = prev_;
    else list.last = prev_;
}

std::vector<HookRegistry::Listed> HookRegistry::Snapshot() {
    List& list = Hooks();
    std::lock_guard lock(list.mutex);
    std::vector<Listed> out;
    // The lock holds back ~HookEntry, and a Hook destroys its entry before its T base, so filled()
    // reads a value that still exists.
    for (HookEntry* e = list.first; e; e = e->next_) out.push_back({e->owner_, e->name_, e->filled()});
    return out;
}

}  // namespace base
