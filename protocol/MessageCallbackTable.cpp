/*
 * Expands the event list into an array of pointers for walking or for lookup by exact name, where
 * an unknown name gives nullptr.
 */
#include "protocol/MessageCallbackTable.h"

#include <array>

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
