#pragma once
// Goods definitions and bag entries put straight into a session, as both automatic play fixtures need.
#include <cstdint>
#include <string>

#include "protocol/GameSession.h"
#include "tests/support/protocol/SessionRecords.h"

namespace autoplay_test {

inline void PutGoods(GameSession& session, int32_t id, int32_t type, const std::string& name = "", int32_t standsFor = 0) {
    sessiontest::PutGoods(session, id, [&](InterGoodsTemplate& goods) {
        goods.TypeCode = type;
        goods.Name = name;
        goods.LinkedId = standsFor;
    });
}

inline void PutBagItem(GameSession& session, int32_t position, int32_t goodsId) { sessiontest::PutRecord(session, position, goodsId); }

}  // namespace autoplay_test
