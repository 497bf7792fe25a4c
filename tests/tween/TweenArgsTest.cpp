/*
 * Checks the path from a flat list of names and values to a cleaned argument table, then the text
 * parsing and kind matching that go with it. BuildArgs pairs up the list and refuses a malformed
 * one; CleanArgs lower-cases the names and turns int and double values into floats. Both return an
 * empty optional on failure, so the tests assert on a result before looking inside it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Transform.h"
#include "tests/support/engine/EngineFixture.h"
#include "tween/TweenArgs.h"

namespace {

class TweenArgsTest : public ::testing::Test {
protected:
    // A refusal has to be reported as well as returned, so the failure tests expect exactly one
    // logged error. Each test gets a fresh fixture and with it a fresh capture.
    engine::testing::LogCapture log;
};

TEST_F(TweenArgsTest, BuildsTablesFromPairs) {
    auto empty = TweenArgs::BuildArgs({});
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->Empty());

    // Six items make three entries. The 2 is stored as int32_t here and becomes a float only in
    // CleanArgs.
    auto table = TweenArgs::BuildArgs({"position", Vector3{1, 2, 3}, "duration", 2, "onFinish", "Done"});
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ(table->Size(), 3u);
    ASSERT_NE(table->Get<Vector3>("position"), nullptr);
    EXPECT_EQ(table->Get<Vector3>("position")->y, 2.0f);
    ASSERT_NE(table->Get<int32_t>("duration"), nullptr);
    EXPECT_EQ(table->GetText("onFinish"), std::string("Done"));
    EXPECT_EQ(log.errorCount(), 0u);
}

TEST_F(TweenArgsTest, RefusesBrokenPairLists) {
    struct Case {
        const char* what;
        std::vector<TweenValue> items;
    };
    // Each list breaks one rule: three items leave "y" without a value, "x" comes twice, and 3
    // stands where a name belongs.
    const Case cases[] = {
        {"uneven", {"x", 1.0f, "y"}},
        {"repeated name", {"x", 1.0f, "x", 2.0f}},
        {"name not text", {3, 1.0f}},
    };
    for (const auto& c : cases) {
        log.Clear();
        EXPECT_FALSE(TweenArgs::BuildArgs(c.items).has_value()) << c.what;
        EXPECT_EQ(log.errorCount(), 1u) << c.what;
    }
}

TEST_F(TweenArgsTest, CleaningLowerCasesKeysAndConvertsNumbers) {
    for (const char* key : {"DURATION", "Duration", "duration", "dUrAtIoN"}) {
        // The int 2 and the double 0.5 should come out as floats, while 7u and "a" keep their
        // types.
        ArgTable caller = *TweenArgs::BuildArgs({key, 2, "Delay", 0.5, "count", 7u, "text", "a"});
        auto cleaned = TweenArgs::CleanArgs(caller);
        ASSERT_TRUE(cleaned.has_value()) << key;
        EXPECT_EQ(cleaned->GetFloat("duration"), 2.0f) << key;
        EXPECT_EQ(cleaned->GetFloat("delay"), 0.5f);
        // Other numeric types are left as they are.
        ASSERT_NE(cleaned->Get<uint32_t>("count"), nullptr);
        EXPECT_EQ(cleaned->GetText("text"), std::string("a"));
        // The caller's table keeps its own keys but now holds floats.
        EXPECT_EQ(caller.GetFloat(key), 2.0f);
        // Lookup is case-sensitive: the caller's entry is still "Delay", and no lower-case twin
        // has been added.
        EXPECT_FALSE(caller.Has("delay"));
        EXPECT_EQ(caller.GetFloat("Delay"), 0.5f);
    }
}

TEST_F(TweenArgsTest, KeysCollidingAfterLowerCasingFailToClean) {
    // BuildArgs accepts these as two different names; they clash only once both become "duration".
    ArgTable caller = *TweenArgs::BuildArgs({"Duration", 1.0f, "duration", 2.0f});
    EXPECT_FALSE(TweenArgs::CleanArgs(caller).has_value());
    EXPECT_EQ(log.errorCount(), 1u);
}

TEST_F(TweenArgsTest, TextIsNotTurnedIntoNumbers) {
    ArgTable caller = *TweenArgs::BuildArgs({"duration", "2"});
    auto cleaned = TweenArgs::CleanArgs(caller);
    ASSERT_TRUE(cleaned.has_value());
    EXPECT_EQ(cleaned->GetFloat("duration"), std::nullopt);
    EXPECT_EQ(cleaned->GetText("duration"), std::string("2"));
}

TEST_F(TweenArgsTest, EnumerationMembersParseIgnoringCase) {
    EXPECT_EQ(ParseTweenLoop("backandforth"), TweenLoop::BackAndForth);
    EXPECT_EQ(ParseTweenLoop("REPEAT"), TweenLoop::Repeat);
    // An unknown name gives an empty optional, not a default member.
    EXPECT_EQ(ParseTweenLoop("pingpong"), std::nullopt);
    EXPECT_EQ(ParseSpace("world"), Space::World);
    EXPECT_EQ(ParseSpace("Self"), Space::Self);
    EXPECT_EQ(ParseTweenNamedColour("emissioncolour"), TweenNamedColour::EmissionColour);
}

TEST_F(TweenArgsTest, KindFilterMatchesPrefixOfKindAndVariant) {
    struct Case {
        const char* kind;
        const char* variant;
        const char* filter;
        bool matches;
    };
    // The filter is compared with the start of kind and variant joined, ignoring case. "move" and
    // "goal" give "movegoal", so "move" fits, "movegoalx" is one character too long, and an empty
    // filter fits everything.
    const Case cases[] = {
        {"move", "goal", "move", true},
        {"move", "goal", "movegoal", true},
        {"move", "relative", "movegoal", false},
        {"move", "goal", "MOVEGOAL", true},
        {"move", "goal", "movegoalx", false},
        {"scale", "goal", "move", false},
        {"move", "goal", "", true},
        {"soundplay", "", "soundplay", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TweenArgs::KindMatches(c.kind, c.variant, c.filter), c.matches)
            << c.kind << "/" << c.variant << " ~ " << c.filter;
    }
}

}  // namespace
