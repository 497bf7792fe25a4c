// A description built while the receive thread changes the records mixes old and new values, but
// never reads a table or text unguarded (checked by the sanitizer run of this suite).
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "platform/base/Timer.h"
#include "protocol/GameSession.h"
#include "protocol/describe/GameSessionDescriptionSource.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterGoodsTemplateEntry.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"

namespace {

TEST(ConcurrentUpdate, DescriptionWhileMessagesArrive) {
    base::ManualTimerService clock;
    GameSession session(&clock, ScrambleKeys::Defaults());
    auto goods = std::make_shared<InterGoodsTemplate>();
    goods->Id = 130005;
    goods->Name = "Amulet";
    auto gem = std::make_shared<InterGoodsTemplate>();
    gem->Id = 130014;
    gem->Name = "Ruby";
    gem->PlainValue1 = 3;
    {
        auto templates = session.GetGoodsTemplates();
        std::lock_guard lock(templates->Monitor());
        templates->Set(130005, goods);
        templates->Set(130014, gem);
    }
    auto item = std::make_shared<InterStatRecord>();
    item->GoodsId = 130005;
    item->Socket1 = 130014;

    std::atomic<bool> done{false};
    std::thread receiver([&] {
        for (int i = 0; i < 300; ++i) {
            auto entry = std::make_shared<InterGoodsTemplateEntry>();
            entry->ConditionKind = 203;
            entry->PlainValue1 = i;
            {
                std::lock_guard lock(goods->Monitor());
                goods->Entries.push_back(entry);
            }
            goods->Name = "Amulet " + std::to_string(i);
            item->Enhancement = i % 12;
            item->Remaining = i * 100;
            session.GetPlayer()->Level = i;
            auto templates = session.GetGoodsTemplates();
            std::lock_guard lock(templates->Monitor());
            auto extra = std::make_shared<InterGoodsTemplate>();
            extra->Id = 200000 + i;
            templates->Set(extra->Id, extra);
        }
        done = true;
    });
    size_t built = 0;
    // At least one build, even when a loaded machine lets the writer finish first.
    do {
        std::string text = GameSessionDescriptionSource::BuildGoodsDescription(session, item.get(), *goods, nullptr,
                                                                               nullptr, false, true, false, 0, -1, 0);
        EXPECT_NE(text.find("Amulet"), std::string::npos);
        ++built;
    } while (!done);
    receiver.join();
    EXPECT_GT(built, 0u);
}

}  // namespace
