// The goods template catalogue, the player's goods, the grouped value tables and the goods payloads.
#include <memory>
#include <mutex>

#include "protocol/GameSession.h"
#include "protocol/IntegerTable.h"
#include "protocol/KeyedTable.h"
#include "protocol/MessageCallbackTable.h"
#include "protocol/PacketBuffer.h"
#include "protocol/PayloadKeys.h"
#include "protocol/messages/CountedEntries.h"
#include "protocol/records/InterGoods.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"

namespace {

// The InterGoods fields that 0x3FD2 carries, in wire order.
constexpr int GoodsWireFields[] = {1, 3, 6, 5, 8, 9, 10};

}  // namespace

void GameSession::ParseMessage3F17(PacketBuffer& in) {
    auto goods = std::make_shared<InterGoodsTemplate>();
    goods->Name = ReadString(in);
    goods->Text = ReadString(in);
    for (int number = 1; number <= InterGoodsTemplate::IntegerCount; ++number) *goods->Integer(number) = in.ReadInt32();
    if (auto table = GetGoodsTemplates()) {
        std::lock_guard lock(table->Monitor());
        table->Set(goods->Id, goods);  // a template already under the id is replaced
    }
    MessageCallbackTable::RaiseMessage3F17();
}

void GameSession::ParseMessage3FD2(PacketBuffer& in) {
    auto received = std::make_shared<KeyedTable>();
    in.ReadInt32();  // not used by the client
    const int32_t count = in.ReadInt32();
    auto player = GetPlayer();
    for (int32_t i = 0; HasEntry(in, i, count, 28); ++i) {
        auto goods = std::make_shared<InterGoods>();
        for (int field : GoodsWireFields) *goods->Field(field) = in.ReadInt32();
        received->Set(Value::Int32(goods->Id), Value::Record(goods));
        if (player) {
            std::lock_guard lock(player->Monitor());
            player->Goods.Set(goods->Id, goods);
        }
    }
    MessageCallbackTable::RaiseMessage3FD2(Value::Table(received));
}

void GameSession::ParseMessage3FD3() { MessageCallbackTable::RaiseMessage3FD3(); }

void GameSession::ParseMessage3FD4(PacketBuffer& in) {
    auto table = std::make_shared<IntegerTable>();
    table->Set(PayloadKey::Goods3FD4A, in.ReadInt32());
    table->Set(PayloadKey::Key3411, in.ReadInt32());
    table->Set(PayloadKey::FeatureKey1, in.ReadInt32());
    table->Set(PayloadKey::Goods3FD4B, in.ReadInt32());
    table->Set(PayloadKey::Count, in.ReadInt32());
    MessageCallbackTable::RaiseMessage3FD4(Value::IntTable(table));
}

void GameSession::ParseMessage3FD7(PacketBuffer& in) {
    auto table = std::make_shared<IntegerTable>();
    for (auto key : {PayloadKey::Goods3FD7A, PayloadKey::Goods3FD7B, PayloadKey::Goods3FD7C, PayloadKey::Goods3FD7D,
                     PayloadKey::Goods3FD7E, PayloadKey::Goods3FD7F, PayloadKey::Goods3FD7G, PayloadKey::Goods3FD7H,
                     PayloadKey::Goods3FD7I}) {
        table->Set(key, in.ReadInt32());
    }
    MessageCallbackTable::RaiseMessage3FD7(Value::IntTable(table));
}

void GameSession::ParseMessage3FD8(PacketBuffer& in) {
    const int32_t groups = in.ReadInt32();
    for (int32_t g = 0; HasEntry(in, g, groups, 8); ++g) {
        const int32_t groupId = in.ReadInt32();
        const int32_t pairs = in.ReadInt32();
        Count3FD8.store(pairs, std::memory_order_relaxed);
        std::shared_ptr<KeyedTable> table;
        switch (groupId / 100) {
            case 1: table = Values3FD8A.Get(); break;
            case 2: table = Values3FD8B.Get(); break;
            case 3: table = Values3FD8C.Get(); break;
            default: break;  // the pairs are read and dropped
        }
        std::shared_ptr<KeyedTable> inner;
        if (table) {
            std::lock_guard lock(table->Monitor());
            inner = table->Get(Value::Int32(groupId)).AsTable();
            if (!inner) {
                inner = std::make_shared<KeyedTable>();
                table->Set(Value::Int32(groupId), Value::Table(inner));
            }
        }
        for (int32_t p = 0; HasEntry(in, p, pairs, 8); ++p) {
            const int32_t key = in.ReadInt32();
            const int32_t value = in.ReadInt32();
            // A key already in the group's table is replaced.
            if (inner) inner->Set(Value::Int32(key), Value::Int32(value));
        }
    }
}

void GameSession::ParseMessage3FD9(PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::Shared7, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::Goods3FD9A, Value::Text(ReadString(in)));
    table->Set(PayloadKey::Text, Value::Text(ReadString(in)));
    table->Set(PayloadKey::Goods3FD9B, Value::Text(ReadString(in)));
    MessageCallbackTable::RaiseMessage3FD9(Value::Table(table));
}

void GameSession::ParseMessage3FCC(PacketBuffer& in) {
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::SecondId, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::NoticeOwn, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::Notice3F33A, Value::Text(ReadString(in)));
    table->Set(PayloadKey::Notice3F33B, Value::Int32(in.ReadInt32()));
    table->Set(PayloadKey::Goods3FCCA, Value::Text(ReadString(in)));
    table->Set(PayloadKey::Text, Value::Text(ReadString(in)));  // the text key of 0x3402
    table->Set(PayloadKey::Goods3FCCB, Value::Text(ReadString(in)));
    MessageCallbackTable::RaiseMessage3FCC(Value::Table(table));
}

void GameSession::ParseMessage3FAF(PacketBuffer& in) {
    auto table = std::make_shared<IntegerTable>();
    table->Set(PayloadKey::NoticeA, in.ReadInt32());
    table->Set(PayloadKey::Shared7, in.ReadInt32());
    MessageCallbackTable::RaiseMessage3FAF(Value::IntTable(table));
}
