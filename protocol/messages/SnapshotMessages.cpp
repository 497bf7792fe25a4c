// The full description of one character: every field goes to the game, most also to the record.
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/MessageCallbackTable.h"
#include "protocol/PacketBuffer.h"
#include "protocol/PayloadKeys.h"
#include "protocol/messages/CharacterLookup.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterMapInfo.h"

namespace {

struct IntegerField {
    std::string_view key;
    Relaxed<int32_t> InterCharacter::*field;  // null: payload only
};

// Fields 6 to 30 of the message, in wire order, with the record field each is copied to.
constexpr IntegerField SnapshotIntegers[] = {
    {PayloadKey::Snapshot3291F6, &InterCharacter::ClassExtra},
    {PayloadKey::Snapshot3291F7, &InterCharacter::CurrencyA},
    {PayloadKey::Entry3901E, &InterCharacter::Value68},
    {PayloadKey::Snapshot3291F9, &InterCharacter::Value22},
    {PayloadKey::Entry3901C, &InterCharacter::ClassCode},
    {PayloadKey::Snapshot3291F11, &InterCharacter::Value53},
    {PayloadKey::Snapshot3291F12, &InterCharacter::BarAMax},
    {PayloadKey::Snapshot3291F13, &InterCharacter::BarBMax},
    {PayloadKey::Snapshot3291F14, &InterCharacter::Value41},
    {PayloadKey::Snapshot3291F15, &InterCharacter::Value40},
    {PayloadKey::Snapshot3291F16, &InterCharacter::Value43},
    {PayloadKey::Snapshot3291F17, &InterCharacter::Value42},
    {PayloadKey::Snapshot3291F18, &InterCharacter::Value45},
    {PayloadKey::Snapshot3291F19, &InterCharacter::Value44},
    {PayloadKey::Snapshot3291F20, &InterCharacter::Value47},
    {PayloadKey::Snapshot3291F21, &InterCharacter::Value46},
    {PayloadKey::Snapshot3291F22, &InterCharacter::Value49},
    {PayloadKey::Snapshot3291F23, &InterCharacter::Value48},
    {PayloadKey::Snapshot3291F24, &InterCharacter::Value50},
    {PayloadKey::Snapshot3291F25, &InterCharacter::Value51},
    {PayloadKey::Snapshot3291F26, &InterCharacter::Value31},
    {PayloadKey::Snapshot3291F27, &InterCharacter::Value32},
    {PayloadKey::Snapshot3291F28, &InterCharacter::Value33},
    {PayloadKey::Shared1, &InterCharacter::Level},
    {PayloadKey::Snapshot3291F30, &InterCharacter::Value77},
};

}  // namespace

void GameSession::ParseMessage3291(PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    const uint32_t id = in.ReadUInt32();
    table->Set(PayloadKey::Snapshot3291Id, Value::UInt32(id));
    const std::string name = ReadString(in);
    table->Set(PayloadKey::Name, Value::Text(name));
    const std::string group = ReadString(in);
    table->Set(PayloadKey::Snapshot3291Group, Value::Text(group));
    const int32_t groupId = in.ReadInt32();
    table->Set(PayloadKey::Snapshot3291GroupId, Value::Int32(groupId));
    table->Set(PayloadKey::Snapshot3291Text, Value::Text(ReadString(in)));  // payload only
    int32_t values[std::size(SnapshotIntegers)];
    for (size_t i = 0; i < std::size(SnapshotIntegers); ++i) {
        values[i] = in.ReadInt32();
        table->Set(SnapshotIntegers[i].key, Value::Int32(values[i]));
    }

    std::shared_ptr<InterCharacter> character;
    if (auto map = MapInfo.Get()) character = characterlookup::CharacterOrNew(*map, id);
    // Copied after the lock, as single relaxed stores.
    if (character) {
        character->Id = id;
        character->Name = name;
        character->GroupName = group;
        character->GroupId = groupId;
        for (size_t i = 0; i < std::size(SnapshotIntegers); ++i) (*character).*(SnapshotIntegers[i].field) = values[i];
    }
    MessageCallbackTable::RaiseMessage3291(Value::Table(table));
}
