// A client torn down leaves nothing of its scene in the process's shared caches: the rich-text device
// and the fonts it laid texts out in, the references the object finders keep.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "bench/support/DemoClient.h"
#include "platform/engine/GameObject.h"
#include "platform/htmltext/HtEngine.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"

namespace {

TEST(ClientTeardown, LetsGoOfTheRichTextFontsAndTheFindersReferences) {
    std::optional<benchdemo::Client> client;
    const char* failed = nullptr;
    ASSERT_TRUE(benchdemo::ClientOnTheMap(client, [&](const char* why) { failed = why; })) << failed;
    // The map's texts were laid out and the interface looked for its widgets.
    ASSERT_TRUE(client->RunUntil([] { return HtEngine::device() != nullptr; })) << "no rich text on the map";
    client->Frame(1.0 / 60);
    // Whether a frame on the map looks for components by type depends on what shows: look once here.
    EXPECT_FALSE(engine::GameObject::FindObjectsOfType<UILabel>().empty());
    EXPECT_GT(engine::GameObject::FoundObjectsKept(), 0u);
    const std::weak_ptr<UIFont> font = UILayoutRegistry::ResolveFont("");
    ASSERT_FALSE(font.expired());

    client.reset();
    EXPECT_EQ(HtEngine::device(), nullptr);
    EXPECT_TRUE(font.expired()) << "the interface font outlived its client";
    EXPECT_EQ(engine::GameObject::FoundObjectsKept(), 0u);
}

}  // namespace
