// The session's data objects and their locked accessors.
#include <gtest/gtest.h>

#include "platform/base/Timer.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterSocialEntry.h"

namespace {

// A new session already owns its data objects before any Connect, so code that reads them early
// finds empty texts and usable defaults instead of null. MapInfo is worth noting here because
// Disconnect later sets it to null.
TEST(SessionData, ConstructorCreatesEveryObjectAndTheTuningValues) {
    base::ManualTimerService clock;
    GameSession session(&clock, ScrambleKeys::Defaults());
    EXPECT_NE(session.MapInfo.Get(), nullptr);
    EXPECT_NE(session.GetPlayer(), nullptr);
    EXPECT_NE(session.GetViewedCharacter(), nullptr);
    EXPECT_NE(session.GetPendingEntries(), nullptr);
    EXPECT_NE(session.GetSocialEntries(), nullptr);
    EXPECT_NE(session.Values3FD8B.Get(), nullptr);
    EXPECT_EQ(session.GetImagePath(), "");
    EXPECT_EQ(session.GetText3F58H(), "");
    EXPECT_EQ(session.Settings3F48A[0].load(), 1000);
    EXPECT_EQ(session.Settings3F48A[12].load(), 10);
    EXPECT_EQ(session.Values3F9D[1].load(), 1);
    EXPECT_EQ(session.Settings3F48C[2].load(), 30);
    EXPECT_EQ(session.Settings3F48D[1].load(), 80);
    EXPECT_EQ(session.ActionSequence.load(), 100);
    EXPECT_TRUE(session.Running.load());
}

// A reader that fetched the table before a replacement holds its own shared pointer, so it keeps
// working on the table it started with. The entry "old" stays in the first table and "new" appears
// in the second alone.
TEST(SessionData, ReplacingATableLeavesOldReadersOnTheOldOne) {
    base::ManualTimerService clock;
    GameSession session(&clock, ScrambleKeys::Defaults());
    auto old = session.GetSocialEntries();
    {
        // The lock's scope ends before the swap below, so SetSocialEntries runs with no table
        // monitor held.
        std::lock_guard lock(old->Monitor());
        old->Set("old", std::make_shared<InterSocialEntry>());
    }
    session.SetSocialEntries(std::make_shared<SocialEntryTable>());
    auto fresh = session.GetSocialEntries();
    EXPECT_NE(fresh, old);
    {
        std::lock_guard lock(fresh->Monitor());
        fresh->Set("new", std::make_shared<InterSocialEntry>());
    }
    std::lock_guard lock(old->Monitor());
    EXPECT_TRUE(old->Contains("old"));
    EXPECT_FALSE(old->Contains("new"));
    EXPECT_TRUE(session.GetSocialEntries()->Contains("new"));
}

TEST(SessionData, TextAccessors) {
    base::ManualTimerService clock;
    GameSession session(&clock, ScrambleKeys::Defaults());
    session.SetServerNoticeText("Maintenance at noon");
    EXPECT_EQ(session.GetServerNoticeText(), "Maintenance at noon");
    // The name is written straight to the public field and read back through the getter, which
    // shows that both reach the same storage.
    session.AccountName.Set("acct");
    EXPECT_EQ(session.GetAccountName(), "acct");
}

}  // namespace
