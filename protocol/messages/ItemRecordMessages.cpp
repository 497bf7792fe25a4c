// Item record messages: whole item records merged into the keyed item tables of the player and of
// the characters in view. A record arrives whole, is merged into the one under its key or added,
// and leaves its table when its goods id drops to 0 or less (except in the 3000+ table).
#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

#include "protocol/GameSession.h"
#include "protocol/IntegerTable.h"
#include "protocol/MessageCallbackTable.h"
#include "protocol/PacketBuffer.h"
#include "protocol/PayloadKeys.h"
#include "protocol/messages/CharacterLookup.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"

namespace {

// Which record field each message value goes to, value 1 (the key, field 0) first. A layout is
// written as runs of consecutive fields in message order.
struct Run {
    int firstField;
    int count;
};

template <size_t Values, size_t Runs>
constexpr std::array<int, Values> LayoutFrom(const std::array<Run, Runs>& runs) {
    std::array<int, Values> fields{};
    size_t at = 0;
    fields[at++] = 0;
    for (const Run& run : runs) {
        for (int i = 0; i < run.count; ++i) fields[at++] = run.firstField + i;
    }
    return at == Values ? fields : throw "layout does not cover the message";
}

constexpr auto Layout3F06 = LayoutFrom<47>(std::array<Run, 10>{
    {{1, 14}, {17, 6}, {55, 1}, {23, 1}, {15, 2}, {27, 2}, {36, 1}, {50, 5}, {37, 13}, {56, 1}}});
constexpr auto Layout3F0B = LayoutFrom<46>(std::array<Run, 11>{
    {{1, 1}, {3, 12}, {17, 6}, {55, 1}, {23, 1}, {15, 2}, {25, 2}, {36, 1}, {50, 5}, {37, 13}, {56, 1}}});
constexpr auto Layout3F38 = LayoutFrom<47>(std::array<Run, 10>{
    {{1, 14}, {17, 6}, {55, 1}, {23, 1}, {15, 2}, {25, 2}, {36, 1}, {50, 5}, {37, 13}, {56, 1}}});
constexpr auto Layout3F49 = LayoutFrom<44>(std::array<Run, 10>{
    {{1, 4}, {7, 8}, {17, 6}, {23, 1}, {15, 2}, {36, 1}, {25, 2}, {50, 5}, {37, 13}, {56, 1}}});

template <size_t N>
struct RecordMessage {
    std::array<int32_t, N> values{};
    int32_t Key() const { return values[0]; }
};

template <size_t N>
RecordMessage<N> ReadRecord(PacketBuffer& in) {
    RecordMessage<N> message;
    for (auto& value : message.values) value = in.ReadInt32();
    return message;
}

// The merge rule. The caller holds the lock that guards `table` for the whole call.
template <class Table, size_t N>
void Merge(Table& table, const RecordMessage<N>& message, const std::array<int, N>& layout, bool removeAtZero) {
    const int32_t key = message.Key();
    if (auto* stored = table.Find(key); stored && *stored) {
        InterStatRecord& record = **stored;
        for (size_t i = 1; i < N; ++i) record.Field(layout[i])->Set(message.values[i]);
        if (removeAtZero && record.GoodsId <= 0) table.Remove(key);
        return;
    }
    auto record = std::make_shared<InterStatRecord>();
    for (size_t i = 0; i < N; ++i) record->Field(layout[i])->Set(message.values[i]);
    if (record->GoodsId > 0) table.Set(key, std::move(record));
}

constexpr int32_t FirstTableEPosition = 3000;
constexpr int32_t FirstTableCPosition = 100;
constexpr int32_t LastTableCPosition = 105;
constexpr int32_t SelectorTableI = 100;
constexpr int32_t SelectorTableJ = 101;
// 0-based index of message value 22 of 0x3F06, which its events carry.
constexpr size_t Value22Index = 21;

}  // namespace

void GameSession::ParseMessage3F06(PacketBuffer& in) {
    const auto message = ReadRecord<47>(in);
    const int32_t key = message.Key();
    auto player = GetPlayer();
    auto mergeInto = [&](auto member, bool removeAtZero) {
        if (!player) return;
        std::lock_guard lock(player->Monitor());
        Merge((*player).*member, message, Layout3F06, removeAtZero);
    };
    if (key >= FirstTableEPosition) {
        mergeInto(&InterPlayer::TableE, false);
        MessageCallbackTable::RaiseMessage3F06C();
        return;
    }
    auto payload = std::make_shared<IntegerTable>();
    payload->Set(PayloadKey::ItemPosition, key);
    payload->Set(PayloadKey::ItemValue22, message.values[Value22Index]);
    if (key >= FirstTableCPosition && key <= LastTableCPosition) {
        mergeInto(&InterPlayer::TableC, true);
        MessageCallbackTable::RaiseMessage3F06B(Value::IntTable(payload));
        return;
    }
    mergeInto(&InterPlayer::BagItems, true);
    MessageCallbackTable::RaiseMessage3F06A(Value::IntTable(payload));
}

void GameSession::ParseMessage3F0B(PacketBuffer& in) {
    const auto message = ReadRecord<46>(in);
    if (auto player = GetPlayer()) {
        std::lock_guard lock(player->Monitor());
        Merge(player->TableC, message, Layout3F0B, true);
    }
    MessageCallbackTable::RaiseMessage3F06B(Value::Int32(message.Key()));
}

void GameSession::ParseMessage3F38(PacketBuffer& in) {
    const int32_t selector = in.ReadInt32();
    const auto message = ReadRecord<47>(in);
    auto player = GetPlayer();
    if (player && (selector == SelectorTableI || selector == SelectorTableJ)) {
        std::lock_guard lock(player->Monitor());
        Merge(selector == SelectorTableI ? player->TableI : player->TableJ, message, Layout3F38, true);
    }
    MessageCallbackTable::RaiseMessage3F37();
}

void GameSession::ParseMessage3F37(PacketBuffer& in) {
    auto player = GetPlayer();
    if (!player) player = std::make_shared<InterPlayer>();  // read the fields all the same
    InterPlayer& p = *player;
    p.Value157 = in.ReadInt32();
    p.Value158 = in.ReadInt32();
    p.Value159 = in.ReadInt32();
    p.ExtraTextH = ReadString(in);
    p.Value161 = in.ReadInt32();
    p.Value162 = in.ReadInt32();
    p.Value163 = in.ReadInt32();
    p.Value164 = in.ReadInt32();
    // An empty text resets both selector tables. Records a reader already took stay intact: the
    // tables only drop their references.
    if (p.ExtraTextH.Get().empty()) {
        std::lock_guard lock(p.Monitor());
        p.TableI.Clear();
        p.TableJ.Clear();
    }
    MessageCallbackTable::RaiseMessage3F37();
}

void GameSession::ParseMessage3F49(PacketBuffer& in) {
    const auto id = static_cast<uint32_t>(in.ReadInt32());
    const auto message = ReadRecord<44>(in);
    auto map = MapInfo.Get();
    if (!map) return;
    const auto character = characterlookup::CharacterOrNew(*map, id);
    // The character table's lock is released first: the receive thread never nests it with an
    // item table's.
    std::lock_guard lock(character->Monitor());
    Merge(character->ExtraTableA, message, Layout3F49, true);
}
