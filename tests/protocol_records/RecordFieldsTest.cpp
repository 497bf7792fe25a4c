#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "protocol/records/InterGoods.h"
#include "protocol/records/InterMountState.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/RecordRef.h"
#include "protocol/records/RecordText.h"
#include "protocol/records/Relaxed.h"

namespace {

TEST(RecordText, UnsetDiffersFromEmpty) {
    RecordText unset;
    RecordText empty{""};
    EXPECT_FALSE(unset.IsSet());
    EXPECT_TRUE(empty.IsSet());
    EXPECT_EQ(unset.Get(), "");
    EXPECT_FALSE(unset == "");
    EXPECT_TRUE(empty == "");
    unset = "Aria";
    EXPECT_TRUE(unset == "Aria");
    unset.Unset();
    EXPECT_FALSE(unset.Optional().has_value());
}

TEST(Relaxed, ReadsAndWritesLikeAPlainField) {
    Relaxed<int32_t> value{5};
    value += 3;
    ++value;
    int32_t plain = value;
    EXPECT_EQ(plain, 9);
    Relaxed<uint32_t> id;
    id = 4000000000u;
    EXPECT_EQ(id.Get(), 4000000000u);
}

// The receive thread writes fields and tables while the main thread reads them; the sanitizer run
// of this suite checks that the field and lock discipline holds.
TEST(RecordConcurrency, WriterAndReaderShareAPlayerRecord) {
    InterPlayer player;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 1; i <= 2000; ++i) {
            player.Level = i;
            player.GroupName = "group" + std::to_string(i % 7);
            auto goods = std::make_shared<InterGoods>();
            goods->Id = i;
            std::lock_guard lock(player.Monitor());
            player.Goods.Set(i % 50, goods);
        }
        auto mount = std::make_shared<InterMountState>();
        player.Mount.Set(mount);
        done = true;
    });
    int32_t last = 0;
    while (!done) {
        int32_t level = player.Level;
        EXPECT_GE(level, last);
        last = level;
        std::string name = player.GroupName;
        std::lock_guard lock(player.Monitor());
        for (const auto& [key, goods] : player.Goods) EXPECT_EQ(goods->Id % 50, key);
    }
    writer.join();
    EXPECT_EQ(player.Level, 2000);
    EXPECT_NE(player.Mount.Get(), nullptr);
}

}  // namespace
