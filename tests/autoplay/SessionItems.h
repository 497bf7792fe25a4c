#pragma once
// Goods definitions and bag entries put straight into a session, as both automatic play fixtures need.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "protocol/GameSession.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"

namespace autoplay_test {

inline void PutGoods(GameSession& session, int32_t id, int32_t type, const std::string& name = "", int32_t standsFor = 0) {
    auto goods = std::make_shared<InterGoodsTemplate>();
    goods->Id = id;
    goods->TypeCode = type;
    goods->Name = name;
    goods->LinkedId = standsFor;
    auto table = session.GetGoodsTemplates();
    std::lock_guard lock(table->Monitor());
    table->Set(id, goods);
}

inline void PutBagItem(GameSession& session, int32_t position, int32_t goodsId) {
    auto record = std::make_shared<InterStatRecord>();
    record->Position = position;
    record->GoodsId = goodsId;
    auto player = session.GetPlayer();
    std::lock_guard lock(player->Monitor());
    player->BagItems.Set(position, record);
}

}  // namespace autoplay_test
