#include <gtest/gtest.h>
#include "tests/ui_manager2/Manager2Fixture.h"
