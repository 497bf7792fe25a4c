// Inline handlers of the player family: the player record's value blocks, the skill table, the
// member list, single values, the progress records and the viewed character.
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/MessageCallbackTable.h"
#include "protocol/PacketBuffer.h"
#include "protocol/PayloadKeys.h"
#include "protocol/SessionTables.h"
#include "protocol/messages/CharacterLookup.h"
#include "protocol/messages/InlineMessages.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterProgressEntry.h"
#include "protocol/records/InterSkillEntry.h"
#include "protocol/records/StaticTextTable.h"

namespace {

// First value of 0x3FA2 from which the message names a character instead of carrying the block.
constexpr int32_t CharacterFormBase = 100000;

std::shared_ptr<InterPlayer> PlayerOf(GameSession& session) {
    auto player = session.GetPlayer();
    return player ? player : std::make_shared<InterPlayer>();
}

void ReadInts(PacketBuffer& in, std::initializer_list<Relaxed<int32_t>*> fields) {
    for (auto* field : fields) *field = in.ReadInt32();
}

constexpr std::string_view CarryKeys[] = {PayloadKey::MemberCarry, PayloadKey::AmountA, PayloadKey::AmountB};

}  // namespace

// ---------------------------------------------------------------- value blocks

void InlineMessages::Message3F09(GameSession& session, PacketBuffer& in) {
    auto player = PlayerOf(session);
    InterPlayer& p = *player;
    ReadInts(in, {&p.BarAMax,  &p.BarBMax,  &p.Value100, &p.Value101, &p.Value102, &p.Value103, &p.Value104,
                  &p.Value105, &p.Value40,  &p.Value41,  &p.Value42,  &p.Value43,  &p.Value44,  &p.Value45,
                  &p.Value46,  &p.Value47,  &p.Value48,  &p.Value49,  &p.Value50,  &p.Value51,  &p.Value52,
                  &p.Value53,  &p.Value22,  &p.Value35,  &p.Value36,  &p.Value37});
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::Value77Before, Value::Int32(p.Value77));
    p.Value77 = in.ReadInt32();
    table->Set(PayloadKey::Value77After, Value::Int32(p.Value77));
    MessageCallbackTable::RaiseMessage3F09(Value::Table(table));
}

void InlineMessages::Message3FA2(GameSession& session, PacketBuffer& in) {
    auto player = PlayerOf(session);
    InterPlayer& p = *player;
    const int32_t v = in.ReadInt32();
    if (v < CharacterFormBase) {
        p.Value68 = v;
        for (Relaxed<int32_t>* field : InterPlayer::AllotmentFields(p)) *field = in.ReadInt32();
        MessageCallbackTable::RaiseMessage3FA2A();
        return;
    }
    const int32_t w = in.ReadInt32();
    const int32_t value = v - CharacterFormBase;
    if (w == 0) {
        p.Value68 = value;
        return;
    }
    characterlookup::WithCharacter(session.MapInfo.Get(), characterlookup::KeyOf(w), [&](InterCharacter& character) {
        character.Value68 = value;
        MessageCallbackTable::RaiseMessage3FA2B(Value::Int32(w));
    });
}

void InlineMessages::Message3FCD(GameSession& session, PacketBuffer& in) {
    auto player = PlayerOf(session);
    ReadInts(in, {&player->Value31, &player->Value32, &player->Value33});
}

void InlineMessages::Message3F10(GameSession& session, PacketBuffer& in) {
    auto player = PlayerOf(session);
    InterPlayer& p = *player;
    ReadInts(in, {&p.CurrencyA, &p.CurrencyB, &p.CurrencyC, &p.CurrencyD, &p.CurrencyE, &p.CurrencyF});
    auto table = std::make_shared<KeyedTable>();
    for (auto key : {PayloadKey::Currency1, PayloadKey::Currency2, PayloadKey::Currency3, PayloadKey::Currency4,
                     PayloadKey::Currency5, PayloadKey::Currency6}) {
        table->Set(key, Value::Int32(in.ReadInt32()));
    }
    MessageCallbackTable::RaiseMessage3F10(Value::Table(table));
}

void InlineMessages::Message3F13(GameSession& session, PacketBuffer& in) {
    auto player = PlayerOf(session);
    player->BarCCurrent = in.ReadUInt32();
    player->BarCMax = in.ReadUInt32();
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::BarCValue, Value::Int32(in.ReadInt32()));
    MessageCallbackTable::RaiseMessage3F13(Value::Table(table));
}

void InlineMessages::Message3F14(GameSession& session, PacketBuffer& in) {
    PlayerOf(session)->Level = in.ReadInt32();
    MessageCallbackTable::RaiseMessage3F14();
}

void InlineMessages::Message3F18(GameSession& session, PacketBuffer& in) {
    auto player = PlayerOf(session);
    player->GroupName = GameSession::ReadString(in);
    ReadInts(in, {&player->GroupId, &player->GroupValueA, &player->GroupValueB});
    MessageCallbackTable::RaiseMessage3F18();
}

void InlineMessages::Message3F9F(GameSession& session, PacketBuffer& in) {
    auto player = PlayerOf(session);
    InterPlayer& p = *player;
    ReadInts(in, {&p.Value128, &p.Value129, &p.Value130, &p.Value131, &p.Value132, &p.Value133, &p.Value134,
                  &p.Value135, &p.Value136, &p.Value137, &p.Value138, &p.Value139, &p.Value140, &p.Value141,
                  &p.Value142, &p.Value143, &p.Value144});
    MessageCallbackTable::RaiseMessage3F9F();
}

void InlineMessages::Message3301(GameSession& session, PacketBuffer& in) {
    PlayerOf(session)->Value110 = in.ReadInt32();
    MessageCallbackTable::RaiseMessage3301();
}

// ---------------------------------------------------------------- skills and tables

void InlineMessages::Message3F08(GameSession& session, PacketBuffer& in) {
    const int32_t id = in.ReadInt32();
    const int32_t a = in.ReadInt32();
    const int32_t b = in.ReadInt32();
    const int32_t c = in.ReadInt32();
    const int32_t d = in.ReadInt32();
    auto player = PlayerOf(session);
    {
        std::lock_guard lock(player->Monitor());
        auto* found = player->Skills.Find(id);
        std::shared_ptr<InterSkillEntry> entry = found ? *found : nullptr;
        if (!entry) {
            entry = std::make_shared<InterSkillEntry>();
            entry->Id = id;
            player->Skills.Set(id, entry);
        }
        entry->ValueA = a;
        entry->ValueB = b;
        entry->ValueC = c;
        entry->ValueD = d;
        if (id == 0) player->Skills.Clear();
    }
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::SkillValueD, Value::Int32(d));
    table->Set(PayloadKey::ActionA, Value::Int32(id));
    MessageCallbackTable::RaiseMessage3F08(Value::Table(table));
}

void InlineMessages::Message3F20(GameSession& session, PacketBuffer& in) {
    auto player = PlayerOf(session);
    player->Value108 = in.ReadInt32();
    {
        std::lock_guard lock(player->Monitor());
        player->Skills.Clear();
        player->BagItems.Clear();
    }
    MessageCallbackTable::RaiseMessage3F20();
}

void InlineMessages::Message3F26(GameSession& session, PacketBuffer& in) {
    auto entry = std::make_shared<InterProgressEntry>();
    ReadInts(in, {&entry->Value1, &entry->Value2, &entry->Value3, &entry->Value4, &entry->Value5, &entry->Value6,
                  &entry->Value7, &entry->Value8, &entry->Value9});
    auto table = session.GetProgressCounters();
    if (!table) return;
    std::lock_guard lock(table->Monitor());
    table->Set(entry->Value1, entry);
}

void InlineMessages::Message3391(GameSession& session, PacketBuffer& in) {
    session.ViewedCharacterId.store(in.ReadInt32(), std::memory_order_relaxed);
    if (auto viewed = session.GetViewedCharacter()) {
        viewed->Name = std::string(StaticTextTable::Text(StaticText::ViewedCharacterName));
    }
}

// ---------------------------------------------------------------- member list

void InlineMessages::Message3F23(GameSession& session, PacketBuffer& in) {
    auto player = PlayerOf(session);
    player->Value60 = in.ReadInt32();
    player->Value109 = in.ReadInt32();
    player->ExtraTextA = GameSession::ReadString(in);
    player->ExtraTextB = GameSession::ReadString(in);
    const int32_t count = in.ReadInt32();
    {
        std::lock_guard lock(player->Monitor());
        std::vector<std::shared_ptr<KeyedTable>> earlier;
        earlier.swap(player->MemberList);
        // A count beyond the message stops at its end: the end-marker check reports the rest.
        for (int32_t i = 0; i < count && in.Remaining() > 0; ++i) {
            auto member = std::make_shared<KeyedTable>();
            const std::string name = GameSession::ReadString(in);
            member->Set(PayloadKey::Name, Value::Text(name));
            for (auto key : {PayloadKey::MemberValue1, PayloadKey::MemberValue2, PayloadKey::MemberValue3,
                             PayloadKey::MemberValue4, PayloadKey::MemberLast}) {
                member->Set(key, Value::Int32(in.ReadInt32()));
            }
            for (const auto& old : earlier) {
                if (!old || old->GetText(PayloadKey::Name) != name) continue;
                for (auto key : CarryKeys) {
                    if (old->Contains(key)) member->Set(key, old->Get(key));
                }
            }
            player->MemberList.push_back(std::move(member));
        }
    }
    MessageCallbackTable::RaiseMessage3F23();
}

void InlineMessages::Message3F24(GameSession& session, PacketBuffer& in) {
    auto player = PlayerOf(session);
    player->Value60 = in.ReadInt32();
    const int32_t count = in.ReadInt32();
    {
        std::lock_guard lock(player->Monitor());
        // Indexes beyond the list read nothing, so a larger count leaves its bytes unread.
        const auto size = static_cast<int64_t>(player->MemberList.size());
        for (int64_t i = 0; i < count && i < size; ++i) {
            const auto& member = player->MemberList[static_cast<size_t>(i)];
            for (auto key : CarryKeys) {
                const int32_t value = in.ReadInt32();
                if (member) member->Set(key, Value::Int32(value));
            }
        }
    }
    MessageCallbackTable::RaiseMessage3F24();
}
