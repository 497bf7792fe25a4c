#pragma once
// Events of the loading side: a map grid parsed, sheet definitions ready, an image saved. Each takes
// one object; raising an event nobody subscribes to does nothing. Raised on the main thread.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "core/MessageEnvelope.h"
#include "protocol/SubscriberList.h"

class LoadEvent {
public:
    using Callback = SubscriberList<EnvelopeData>::Callback;

    LoadEvent() = default;
    LoadEvent(const LoadEvent&) = delete;
    LoadEvent& operator=(const LoadEvent&) = delete;

    // Like the message events: the list is replaced whole, and a raise runs the list it read.
    void Add(const void* owner, Callback callback) { subscribers_.Add(owner, std::move(callback)); }
    bool Remove(const void* owner) { return subscribers_.Remove(owner); }  // the owner's last subscription
    void Raise(const EnvelopeData& argument) const { subscribers_.Raise(argument); }
    size_t SubscriberCount() const { return subscribers_.Count(); }

private:
    SubscriberList<EnvelopeData> subscribers_;
};

class LoadEvents {
public:
    LoadEvents() = delete;

    static inline LoadEvent MapGridLoaded;          // a MessageEnvelope of kind 0x1001 with the new grid
    static inline LoadEvent SheetDefinitionsReady;  // null
    static inline LoadEvent ImageReady;             // the waiting image request

    static void RaiseMapGridLoaded(const EnvelopeData& argument) { MapGridLoaded.Raise(argument); }
    static void RaiseSheetDefinitionsReady(const EnvelopeData& argument = {}) { SheetDefinitionsReady.Raise(argument); }
    static void RaiseImageReady(const EnvelopeData& argument) { ImageReady.Raise(argument); }
};
