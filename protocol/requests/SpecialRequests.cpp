// The request operations that do more than write their arguments: login texts, the movement and
// action counters with the session clock, chat cuts, and the requests that clear cached data first.
#include <fmt/format.h>

#include <mutex>
#include <string>

#include "platform/base/Settings.h"
#include "platform/base/Text.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/PacketBuffer.h"
#include "protocol/PayloadKeys.h"
#include "protocol/ValueList.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterEquipWindow.h"
#include "protocol/records/InterGoods.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/requests/ChatCut.h"

namespace {

constexpr int32_t LoginOpcode = 0x3000;
constexpr int32_t EnterWorldOpcode = 0x3040;
constexpr int32_t MoveOpcode = 0x3200;
constexpr int32_t MoveStartOpcode = 0x34C5;
constexpr int32_t MoveEndOpcode = 0x3210;
constexpr int32_t ActionOpcode = 0x3250;
constexpr int32_t UseOpcode = 0x3600;
constexpr int32_t CheckedTextOpcode = 0x3290;
constexpr int32_t EntryListOpcode = 0x3340;
constexpr int32_t ValueArrayOpcode = 0x33A0;
constexpr int32_t PlayerKeyedOpcode = 0x3FD1;

// The two account texts that select a fixed last login value are deployment settings; an absent
// setting never matches.
bool AccountMatches(std::string_view settingKey, std::string_view account) {
    // The result is tested before it is dereferenced, which is what makes an absent setting differ
    // from one that holds a text.
    auto text = base::settings::Find(settingKey);
    return text && *text == account;
}

}  // namespace

// ---------------------------------------------------------------- login family

void GameSession::SendLoginRequest(int32_t first, std::string_view account, int32_t second, int32_t third) {
    // The name is stored first and read back, so the text that is sent and the text compared with
    // the settings are the same stored one.
    AccountName.Set(account);
    const std::string stored = AccountName.Get();
    auto packet = NewPacket(LoginOpcode);
    packet.WriteInt32(first);
    WriteString(packet, stored);
    packet.WriteInt32(second);
    // The caller's third value goes out unless the account matches a setting, in which case 12 or
    // 11 takes its place.
    int32_t last = third;
    if (AccountMatches("protocol.login_account_12", stored)) last = 12;
    // Checked second, so it wins when both settings hold the same text.
    if (AccountMatches("protocol.login_account_11", stored)) last = 11;
    packet.WriteInt32(last);
    SendPacket(packet);
}

void GameSession::SendEnterWorldRequest(std::string_view name) {
    // The name is kept in the session before the packet is sent, so code that reads CharacterName
    // after the send finds the chosen character.
    CharacterName.Set(name);
    auto packet = NewPacket(EnterWorldOpcode);
    WriteString(packet, name);
    SendPacket(packet);
}

// ---------------------------------------------------------------- movement, action, use

namespace {
// The move and move-start requests share one layout: cell, clock, direction, sequence.
void SendStepRequest(GameSession& session, int32_t opcode, int32_t direction, int32_t cellX, int32_t cellY) {
    // fetch_add returns the old value, so the added 1 gives the number now stored: a counter at 7
    // sends 8 and holds 8. Moves, move starts and move ends draw from this one counter, so their
    // numbers form a single series.
    const int32_t sequence = session.MoveSequence.fetch_add(1, std::memory_order_relaxed) + 1;
    auto packet = session.NewPacket(opcode);
    // The write order is the packet's layout and differs from the parameter order: cellY goes
    // before cellX. Swapping the two would still compile and would send the wrong cell.
    packet.WriteInt32(cellY);
    packet.WriteInt32(cellX);
    packet.WriteUInt32(session.ElapsedMilliseconds());
    packet.WriteInt32(direction);
    packet.WriteInt32(sequence);
    session.SendPacket(packet);
    // Comes last, after the elapsed time has been written and the packet handed over.
    session.RestartMoveTimer();
}
}  // namespace

void GameSession::SendMoveRequest(int32_t direction, int32_t cellX, int32_t cellY) {
    SendStepRequest(*this, MoveOpcode, direction, cellX, cellY);
}

void GameSession::SendMoveStartRequest(int32_t direction, int32_t cellX, int32_t cellY) {
    SendStepRequest(*this, MoveStartOpcode, direction, cellX, cellY);
}

void GameSession::SendMoveEndRequest(int32_t direction, int32_t cellX, int32_t cellY) {
    // Shares the counter with the step requests but not their layout: here the sequence leads and
    // the clock closes the packet, so SendStepRequest cannot be used for it.
    const int32_t sequence = MoveSequence.fetch_add(1, std::memory_order_relaxed) + 1;
    auto packet = NewPacket(MoveEndOpcode);
    packet.WriteInt32(sequence);
    packet.WriteInt32(direction);
    packet.WriteInt32(cellY);
    packet.WriteInt32(cellX);
    packet.WriteUInt32(ElapsedMilliseconds());
    SendPacket(packet);
    RestartMoveTimer();
}

void GameSession::SendActionRequest(int32_t kind, int32_t b, int32_t c, uint32_t id, int32_t e) {
    // Actions count in their own series and leave the move timer alone, so an action between two
    // moves makes no gap in the move numbers.
    const int32_t sequence = ActionSequence.fetch_add(1, std::memory_order_relaxed) + 1;
    auto packet = NewPacket(ActionOpcode);
    // Kind 0 is never sent: it goes out as 100.
    packet.WriteInt32(kind == 0 ? 100 : kind);
    packet.WriteInt32(b);
    packet.WriteInt32(c);
    packet.WriteUInt32(id);
    packet.WriteInt32(sequence);
    packet.WriteUInt32(ElapsedMilliseconds());
    packet.WriteInt32(e);
    SendPacket(packet);
}

void GameSession::SendUseRequest(int32_t a, int32_t b) {
    auto packet = NewPacket(UseOpcode);
    packet.WriteInt32(a);
    packet.WriteInt32(b);
    // Uses have a third counter of their own, and this packet carries no clock value.
    packet.WriteInt32(UseSequence.fetch_add(1, std::memory_order_relaxed) + 1);
    SendPacket(packet);
}

// ---------------------------------------------------------------- chat

namespace {

// The one path of the six channel methods below, which differ in opcode and limit. The cut is made
// before the string is written, so the packet never holds more than the limit.
void SendChat(GameSession& session, int32_t opcode, std::string_view text, size_t limit) {
    auto packet = GameSession::NewPacket(opcode);
    GameSession::WriteString(packet, ChatCut(text, limit));
    session.SendPacket(packet);
}

}  // namespace

void GameSession::SendChatChannel6(std::string_view text) { SendChat(*this, 0x3100, text, ChatLimit); }
void GameSession::SendChatChannel3(std::string_view text) { SendChat(*this, 0x3120, text, ChatLimit); }
void GameSession::SendChatChannel2(std::string_view text) { SendChat(*this, 0x3130, text, ChatLimit); }
void GameSession::SendChatChannel1(std::string_view text) { SendChat(*this, 0x3140, text, ChatLimit); }
// This channel passes its own limit; the others share ChatLimit.
void GameSession::SendChatChannel5(std::string_view text) { SendChat(*this, 0x3150, text, ChatLimitChannel5); }
void GameSession::SendChatChannel4(std::string_view text) { SendChat(*this, 0x3160, text, ChatLimit); }

void GameSession::SendChatPrivate(std::string_view target, std::string_view message) {
    auto packet = NewPacket(0x3110);
    // The target name goes out uncut; the limit applies to the message alone.
    WriteString(packet, target);
    WriteString(packet, ChatCut(message, ChatLimit));
    SendPacket(packet);
}

// ---------------------------------------------------------------- requests that clear data first

void GameSession::SendCheckedTextRequest(std::string_view name) {
    if (auto owners = GetEquipWindowsByOwner()) {
        // The table of owner 0 is copied out as a shared pointer under the outer lock and cleared
        // under its own lock afterwards. The two locks are thus not held together, and the copy
        // keeps the table alive if the outer one drops it in between.
        std::shared_ptr<EquipWindowTable> inner;
        {
            std::lock_guard lock(owners->Monitor());
            if (auto* found = owners->Find(0)) inner = *found;
        }
        if (inner) {
            std::lock_guard lock(inner->Monitor());
            inner->Clear();
        }
    }
    if (auto map = MapInfo.Get()) {
        std::lock_guard lock(map->Monitor());
        for (auto& [id, character] : map->CharactersById) {
            if (!character) continue;
            // The character with id 0 is cleared whatever its name, along with those whose name
            // matches. The locks nest as map first, then character; code that takes both in the
            // other order could deadlock with this loop.
            if (id == 0 || character->Name == name) {
                std::lock_guard characterLock(character->Monitor());
                character->ExtraTableA.Clear();
            }
        }
    }
    // Sent after the clearing, so that data arriving in answer cannot be wiped by it. The request
    // goes out even when there was nothing to clear.
    auto packet = NewPacket(CheckedTextOpcode);
    WriteString(packet, name);
    SendPacket(packet);
}

void GameSession::SendPlayerKeyedRequest(int32_t value) {
    // Without a player the clearing is skipped and the request is still sent. The lock is released
    // before the packet is built.
    if (auto player = GetPlayer()) {
        std::lock_guard lock(player->Monitor());
        player->Goods.Clear();
    }
    auto packet = NewPacket(PlayerKeyedOpcode);
    packet.WriteInt32(value);
    SendPacket(packet);
}

// ---------------------------------------------------------------- goods command and lists

void GameSession::SendGoodsCommand(int32_t a, std::string_view b) { SendGoodsCommandEx(a, b, 0); }

void GameSession::SendEntryListRequest(const ValueList& tables) {
    auto items = tables.Items();
    auto packet = NewPacket(EntryListOpcode);
    // The count leads and three numbers follow for each item: two items give a 2 and then six
    // numbers.
    packet.WriteInt32(static_cast<int32_t>(items.size()));
    for (const auto& item : items) {
        auto table = item.AsTable();
        // A missing table or value is written as 0 so the count and the entries stay in step.
        for (auto key : {PayloadKey::EntryValue1, PayloadKey::EntryValue2, PayloadKey::EntryValue3}) {
            packet.WriteInt32(table ? table->GetInt32(key) : 0);
        }
    }
    SendPacket(packet);
}

void GameSession::SendValueArrayRequest(int32_t count, std::span<const Value> values) {
    // A count above the number of values is lowered to it, so the loop stays inside the span: 5
    // with three values writes 3 and three numbers. A count of zero or less is written as it came,
    // with no values behind it.
    if (count > 0 && static_cast<size_t>(count) > values.size()) count = static_cast<int32_t>(values.size());
    auto packet = NewPacket(ValueArrayOpcode);
    packet.WriteInt32(count);
    for (int32_t i = 0; i < count; ++i) packet.WriteInt32(values[static_cast<size_t>(i)].AsInt32());
    SendPacket(packet);
}
