#include <gtest/gtest.h>
// placeholder
TEST(SceneWorldPlaceholder, Builds) {}
