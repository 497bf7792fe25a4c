#include <gtest/gtest.h>

// Keeps the suite non-empty until the first library lands; checks the toolchain's C++20.
TEST(Build, CompilesCxx20) {
    constexpr auto square = [](int x) consteval { return x * x; };
    EXPECT_EQ(square(7), 49);
}
