#pragma once
// The index of every display object on the current map, and the limit on how many other players show
// their overlays at once: each other player (record kind 501) and each companion-like character (504)
// is either in the shown set or in the hidden set. One registry per map scene (WorldState::Registry);
// main thread only. The two sets enumerate in insertion order, so "the first suitable id" is the one
// that entered its set first.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/Ref.h"
#include "protocol/records/RecordTable.h"

class DisplayPixesObject;

class EntityRegistry {
public:
    using Entry = engine::Ref<DisplayPixesObject>;
    using IdTable = RecordTable<uint32_t, Entry>;

    std::vector<Entry> All;       // every registered object, in order of registration
    std::vector<Entry> Actors;    // those marked ListedAsActor
    std::vector<Entry> Animated;  // those marked ListedAsAnimated
    IdTable Hidden;               // players and companions hidden by the visible limit
    IdTable Shown;                // players and companions shown

    // The caller sets HiddenByLimit first, and enforces the limit and switches overlays itself.
    void Add(DisplayPixesObject* e);
    // Unregisters e; a shown player's place goes to at most one hidden one.
    void Remove(DisplayPixesObject* e);
    DisplayPixesObject* FindById(uint32_t id) const;
    // The first object on the cell that has a server id.
    DisplayPixesObject* FindAt(int32_t x, int32_t y) const;
    // Empties the three lists; the sets stay.
    void ClearAll();
    // Brings the sets in line with WorldState::VisibleLimit.
    void ApplyVisibleLimit();
    // Switches the overlays of shown players and foreign companions off (hide) or on.
    void SetOverlaysHidden(bool hide);

private:
    void MoveToShown(uint32_t id, bool switchOn);
    void MoveToHidden(uint32_t id);
};
