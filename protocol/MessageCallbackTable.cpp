#include "protocol/MessageCallbackTable.h"

#include <array>

void MessageEvent::Add(const void* owner, Callback callback) {
    std::lock_guard lock(writers_);
    auto current = subscribers_.load();
    auto next = std::make_shared<List>();
    if (current) *next = *current;
    next->push_back(Subscriber{owner, std::move(callback)});
    subscribers_.store(std::move(next));
}

bool MessageEvent::Remove(const void* owner) {
    std::lock_guard lock(writers_);
    auto current = subscribers_.load();
    if (!current) return false;
    for (size_t i = current->size(); i-- > 0;) {
        if ((*current)[i].owner != owner) continue;
        if (current->size() == 1) {
            subscribers_.store(nullptr);
        } else {
            auto next = std::make_shared<List>(*current);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            subscribers_.store(std::move(next));
        }
        return true;
    }
    return false;
}

void MessageEvent::Raise(const Value& payload) const {
    auto list = subscribers_.load();
    if (!list) return;
    for (const auto& subscriber : *list) subscriber.callback(payload);
}

size_t MessageEvent::SubscriberCount() const {
    auto list = subscribers_.load();
    return list ? list->size() : 0;
}

namespace {
constexpr std::array kEvents{
#define MESSAGE_EVENT(name, form) &MessageCallbackTable::name,
#include "protocol/MessageEvents.def"
#undef MESSAGE_EVENT
};
}  // namespace

std::span<MessageEvent* const> MessageCallbackTable::Events() { return {kEvents.data(), kEvents.size()}; }

MessageEvent* MessageCallbackTable::Find(std::string_view name) {
    for (auto* event : kEvents) {
        if (event->Name() == name) return event;
    }
    return nullptr;
}
