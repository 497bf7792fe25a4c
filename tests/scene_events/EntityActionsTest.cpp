// The entity action kinds: the factory's table, frame actions on actors and cells, compound actions.
#include <gtest/gtest.h>

#include "tests/scene_events/SceneEventsFixture.h"
