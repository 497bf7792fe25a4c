#pragma once
// The bag's test world with the trading windows registered: goods lists as the server sends them
// (0x3411 for one character's goods, 0x3FD2 for a list of the player's own), the windows opened through
// the interface manager's queue, and what they sent.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/ValueList.h"
#include "protocol/records/InterGoods.h"
#include "protocol/records/InterPlayer.h"
#include "tests/bag/BagFixture.h"
#include "ui/HudSeams.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "windows/widgets/BagCellDragHandle.h"
#include "windows/trade/CostActionWindow.h"
#include "windows/trade/GoodsEntryCell.h"

namespace tradetest {

struct Offer {
    int32_t slot;
    int32_t goodsId;
    int32_t kind;
    int32_t price;
    int32_t remaining = 0;
    int32_t second = 0;
};

class TradeTest : public bagtest::BagTest {
protected:
    TradeTest() { WorldState::CostWindowMode = 0; }

    static std::shared_ptr<InterGoods> Entry(const Offer& o) {
        auto g = std::make_shared<InterGoods>();
        g->Id = o.slot;
        g->Value2 = o.second;
        g->Value3 = o.goodsId;
        g->Value4 = o.kind;
        g->Value5 = o.price;
        g->Value6 = o.remaining;
        return g;
    }
    // A character's goods (0x3411).
    static std::shared_ptr<KeyedTable> CharacterList(uint32_t owner, const std::vector<Offer>& offers) {
        auto table = std::make_shared<KeyedTable>();
        table->Set(PayloadKey::CharacterId, Value::UInt32(owner));
        auto list = std::make_shared<ValueList>();
        for (const Offer& o : offers) list->Add(Value::Record(Entry(o)));
        table->Set(PayloadKey::Count, Value::Int32(static_cast<int32_t>(offers.size())));
        table->Set(PayloadKey::GoodsList, Value::List(list));
        return table;
    }
    // A list sent by a message (0x3FD2): slot -> entry.
    static std::shared_ptr<KeyedTable> MessageList(const std::vector<Offer>& offers) {
        auto table = std::make_shared<KeyedTable>();
        for (const Offer& o : offers) table->Set(Value::Int32(o.slot), Value::Record(Entry(o)));
        return table;
    }
    // Queues the list as the intake does and waits for window 9 and its cells.
    CostActionWindow* OpenCostWindow(int32_t kind, const std::shared_ptr<KeyedTable>& list, size_t cells) {
        Queue(kind, EnvelopeData(Value::Table(list)));
        if (!RunUntil([&] { return manager->WindowExists(9); }, 40)) return nullptr;
        auto window = manager->WindowObject(9)->GetComponent<CostActionWindow>();
        if (!window) return nullptr;
        Frames(3 + static_cast<int>(cells / 6));
        return window.get();
    }
    int Posted(int32_t kind, std::string_view text = {}) const {
        int n = 0;
        for (auto& p : manager->posted) n += p.kind == kind && (text.empty() || p.text == text);
        return n;
    }
    void SetBalances(int32_t a, int32_t b, int32_t c, int32_t d) {
        auto player = session->GetPlayer();
        player->CurrencyA = a;
        player->CurrencyB = b;
        player->CurrencyC = c;
        player->CurrencyD = d;
    }
};

}  // namespace tradetest
