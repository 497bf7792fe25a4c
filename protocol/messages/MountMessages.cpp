// Mount templates, the player's mount and the mounts of characters in view. A mount change that
// changes a character's look raises 0x3F07's event with its id, so that the map redraws it.
#include <memory>
#include <mutex>
#include <string>

#include "protocol/GameSession.h"
#include "protocol/IntegerTable.h"
#include "protocol/MessageCallbackTable.h"
#include "protocol/PacketBuffer.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterMountState.h"
#include "protocol/records/InterMountTemplate.h"
#include "protocol/records/InterPlayer.h"

namespace {

// Reads mount templates into a table by id, replaces or updates the player's mount, and tracks the
// mounts of other characters. Templates have to arrive before the player's state, because the look
// is taken from the template the state names. Two character tables are in use: CharactersByKey,
// keyed by the id as text, holds the MountValue that is drawn, and CharactersById, keyed by
// number, holds the full mount states. Each is used under the map's monitor, and 0x3F07's event
// goes out only when a look or a mount group changes.
constexpr int32_t MountGroupSize = 10000000;
// Counts all integers on the wire, the unsigned one among them, so the loop runs from 1 to 48.
constexpr int MountTemplateIntegers = 48;
constexpr int MountTemplateUnsigned = 4;  // Value06

// Value08 to Value26: the tail both state messages share.
constexpr Relaxed<int32_t> InterMountState::*StateTail[] = {
    &InterMountState::Value08, &InterMountState::Value09, &InterMountState::Value10, &InterMountState::Value11,
    &InterMountState::Value12, &InterMountState::Value13, &InterMountState::Value14, &InterMountState::Value15,
    &InterMountState::Value16, &InterMountState::Value17, &InterMountState::Value18, &InterMountState::Value19,
    &InterMountState::Value20, &InterMountState::Value21, &InterMountState::Value22, &InterMountState::Value23,
    &InterMountState::Value24, &InterMountState::Value25, &InterMountState::Value26,
};

// The array order is the wire order. Its 19 values end both state messages, while the fields
// before them differ and are read by each parser itself.
void ReadStateTail(PacketBuffer& in, InterMountState& state) {
    for (auto field : StateTail) state.*field = in.ReadInt32();
}

// Whole division drops the lower seven digits: 20000001 and 20000007 are both group 2, 30000001 is
// group 3.
int32_t MountGroup(int32_t templateId) { return templateId / MountGroupSize; }

}  // namespace

void GameSession::ParseMessage3FF4(PacketBuffer& in) {
    auto mount = std::make_shared<InterMountTemplate>();
    for (int number = 1; number <= MountTemplateIntegers; ++number) {
        // The fourth integer goes to an unsigned field, so it is read apart from those reached
        // through Integer. The counter still advances, which keeps the later numbers in step.
        if (number == MountTemplateUnsigned) {
            mount->Value06 = in.ReadUInt32();
        } else {
            *mount->Integer(number) = in.ReadInt32();
        }
    }
    mount->Name = ReadString(in);
    mount->Text = ReadString(in);
    if (auto table = GetMountTemplates()) {
        std::lock_guard lock(table->Monitor());
        // The record is stored only once it is full, so no reader of the table meets a half-read
        // template.
        table->Set(mount->Id, mount);
    }
    MessageCallbackTable::RaiseMessage3FF4();
}

void GameSession::ParseMessage3FF5(PacketBuffer& in) {
    auto state = std::make_shared<InterMountState>();
    state->Value01 = in.ReadInt32();
    state->Value02 = in.ReadInt32();
    state->TemplateId = in.ReadInt32();
    state->Value05 = in.ReadInt32();
    state->Value06 = in.ReadUInt32();
    ReadStateTail(in, *state);
    auto player = GetPlayer();
    // The mount is replaced as a whole. Value07 is not in this message, so it starts at its
    // default until 0x3FFB brings it.
    if (player) player->Mount.Set(state);

    // An unknown template changes no look: the mount stays replaced and the session goes on.
    std::shared_ptr<InterMountTemplate> mount;
    // The template monitor is released before the map's is taken, so the two are not held together
    // here.
    if (auto table = GetMountTemplates()) {
        std::lock_guard lock(table->Monitor());
        mount = table->Get(state->TemplateId);
    }
    // A redraw needs a known template whose Value04 differs from the player's present look. The
    // closing event is raised in every case, even without a player.
    if (mount && player && player->MountValue != mount->Value04) {
        const int32_t value = mount->Value04;
        if (auto map = MapInfo.Get()) {
            std::lock_guard lock(map->Monitor());
            const uint32_t id = player->Id;
            if (auto own = map->CharactersByKey.Get(std::to_string(id))) {
                own->MountValue = value;
                MessageCallbackTable::RaiseMessage3F07(Value::UInt32(id));
            }
        }
    }
    MessageCallbackTable::RaiseMessage3FF5();
}

void GameSession::ParseMessage3FF8(PacketBuffer& in) {
    const int32_t id = in.ReadInt32();
    const int32_t value = in.ReadInt32();
    auto table = std::make_shared<IntegerTable>();
    // A value of 0 leaves the characters alone and only shows in the payload, where PendingLinked
    // becomes 1; any other value gives 0 there.
    if (value != 0) {
        if (auto map = MapInfo.Get()) {
            std::lock_guard lock(map->Monitor());
            const std::string key = std::to_string(id);
            if (auto character = map->CharactersByKey.Get(key)) {
                if (character->MountValue != value) {
                    character->MountValue = value;
                    MessageCallbackTable::RaiseMessage3F07(Value::Int32(id));
                }
            } else {
                // The character has not been described yet, so a bare record keeps its id and
                // look. No redraw is raised for it, nor for a known character whose look stays the
                // same.
                auto added = std::make_shared<InterCharacter>();
                added->Id = static_cast<uint32_t>(id);
                added->MountValue = value;
                map->CharactersByKey.Set(key, added);
            }
        }
    }
    table->Set(PayloadKey::SecondId, id);
    table->Set(PayloadKey::PendingLinked, value != 0 ? 0 : 1);
    MessageCallbackTable::RaiseMessage3FF8(Value::IntTable(table));
}

void GameSession::ParseMessage3FF9(PacketBuffer& in) {
    // The cast keeps the bits, so -1 on the wire becomes 4294967295 as the numeric key.
    const uint32_t id = static_cast<uint32_t>(in.ReadInt32());
    auto state = std::make_shared<InterMountState>();
    state->Value02 = in.ReadInt32();
    state->TemplateId = in.ReadInt32();
    state->Value05 = in.ReadInt32();
    state->Value03 = in.ReadInt32();
    state->Value06 = in.ReadUInt32();
    ReadStateTail(in, *state);
    auto map = MapInfo.Get();
    if (!map) return;
    std::lock_guard lock(map->Monitor());
    auto character = map->CharactersById.Get(id);
    if (!character) {
        character = std::make_shared<InterCharacter>();  // its Id stays 0
        map->CharactersById.Set(id, character);
        character->MountState.Set(state);
        return;
    }
    // A character without a mount before gets its first one without a redraw.
    auto previous = character->MountState.Get();
    // Compares groups, not template ids: going from 20000001 to 20000007 stays quiet, going to
    // 30000001 raises the redraw. The old state has to be fetched before it is replaced below.
    if (previous && MountGroup(previous->TemplateId) != MountGroup(state->TemplateId)) {
        MessageCallbackTable::RaiseMessage3F07(Value::UInt32(id));
    }
    character->MountState.Set(state);
}

void GameSession::ParseMessage3FFB(PacketBuffer& in) {
    in.ReadInt32();  // not used by the client
    const uint32_t first = in.ReadUInt32();
    const uint32_t second = in.ReadUInt32();
    auto player = GetPlayer();
    auto mount = player ? player->Mount.Get() : nullptr;
    if (!mount) return;  // no mount yet: nothing to update, and the session goes on
    // Changes the current mount in place, so whoever holds that state sees both values.
    mount->Value06 = first;
    mount->Value07 = second;
}

// Reads the one integer and drops it, so that the message is still consumed.
void GameSession::ParseMessage3FF6(PacketBuffer& in) { in.ReadInt32(); }
