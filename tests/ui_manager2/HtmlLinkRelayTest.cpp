// Link clicks of formatted text reach their window through the relay; a chat line from another player
// is escaped, so its markup shows as text and makes no link; a chat relay passes only chat's kinds.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/htmltext/HtCompiler.h"
#include "platform/htmltext/HtDevice.h"
#include "platform/htmltext/HtEngine.h"
#include "platform/htmltext/HtFont.h"
#include "platform/htmltext/HtImage.h"
#include "tests/support/engine/EngineFixture.h"
#include "ui/html/HtmlLinkRelay.h"

namespace {

// Stands for the window at the far end of the relay. It keeps each link it is sent, in order of
// arrival, so a test can compare the whole list and not just the last click.
class WindowStandIn : public engine::MonoBehaviour {
public:
    // The base class adds its own rows first, then the link message is tied to OnLink. SendMessage
    // finds its receiver by name, so without this row the links would stay empty.
    static void DescribeMessages(engine::MessageTable& table) {
        engine::MonoBehaviour::DescribeMessages(table);
        table.Add(HtmlLinkRelay::LinkMessageName, &WindowStandIn::OnLink);
    }
    std::vector<std::string> links;
    void OnLink(std::string link) { links.push_back(std::move(link)); }
};

// Measures every character as 10 pixels; draws nothing.
class CountingFont : public HtFont {
public:
    using HtFont::HtFont;
    int LineSpacing() override { return 30; }
    int SpaceWidth() override { return 10; }
    // The extra is added once per call, not per character: "abc" with an extra of 2 measures 32 by
    // 20. The length counts bytes, so a character of several bytes is wider than 10.
    HtSize Measure(std::string_view text, int extra, int, int, bool) override { return {static_cast<int>(text.size()) * 10 + extra, 20}; }
    void Draw(std::string_view, int, int, int, int, engine::Color, std::string_view, bool, int, engine::Color, int, std::string_view,
              HtContext) override {}
};
class CountingImage : public HtImage {
public:
    int Width() override { return 60; }
    int Height() override { return 60; }
    void Draw(int, int, int, int, std::string_view, HtContext, float) override {}
};
class CountingDevice : public HtDevice {
public:
    std::shared_ptr<HtFont> LoadFont(std::string_view face, int size, bool bold, bool italic) override {
        return std::make_shared<CountingFont>(std::string(face), size, bold, italic);
    }
    std::shared_ptr<HtImage> LoadImage(std::string_view, int) override {
        // Counting the requests lets a test prove that a picture was never asked for, not only
        // that none is shown.
        ++images;
        return std::make_shared<CountingImage>();
    }
    void FillRect(int, int, int, int, engine::Color, HtContext) override {}
    void Release() override {}
    int images = 0;
};

class HtmlLinkRelayTest : public engine::testing::EngineTest {
protected:
    // The window and the relay sit on separate objects, joined only by LinkTarget, so a link in
    // the window's list must have passed through the relay.
    HtmlLinkRelayTest() {
        window = engine::GameObject::Create("Window")->AddComponent<WindowStandIn>();
        auto text = engine::GameObject::Create("Text");
        relay = text->AddComponent<HtmlLinkRelay>();
        relay->LinkTarget = window->gameObject();
        Step();
    }
    // The device is held by HtEngine for the whole process. Clearing it here, and not at the end
    // of a test, also covers a test that stops early.
    ~HtmlLinkRelayTest() override { HtEngine::SetDevice(nullptr); }
    engine::Ref<WindowStandIn> window;
    engine::Ref<HtmlLinkRelay> relay;
};

TEST_F(HtmlLinkRelayTest, AClickReachesTheWindowThroughTheRelay) {
    // Clicks are sent by name, so the name the engine uses and the one the relay answers to must
    // stay equal.
    EXPECT_EQ(HtEngine::LinkMessageName(), HtmlLinkRelay::LinkMessageName);
    relay->gameObject()->SendMessage(HtmlLinkRelay::LinkMessageName, std::string("task:12"));
    EXPECT_EQ(window->links, std::vector<std::string>{"task:12"});
}

TEST_F(HtmlLinkRelayTest, ChatRelaysPassOnlyChatsLinkKinds) {
    relay->RestrictToChatLinks();
    // Three links pass, in the order sent. "task" and "open" are not chat kinds; the empty link
    // and "item" have no colon, and so no kind to accept, even though "item:301" passes.
    for (const char* link : {"item:301", "name:Ann", "pos:town:3:4", "task:12", "open:0x1047", "", "item"})
        relay->gameObject()->SendMessage(HtmlLinkRelay::LinkMessageName, std::string(link));
    EXPECT_EQ(window->links, (std::vector<std::string>{"item:301", "name:Ann", "pos:town:3:4"}));
}

TEST_F(HtmlLinkRelayTest, AnotherPlayersLineWithMarkupShowsAsTextAndMakesNoLink) {
    auto device = std::make_shared<CountingDevice>();
    HtEngine::SetDevice(device);
    const std::string line = R"(<a href="open:0x1047">free gold</a><img src="../../secret">)";
    HtCompiler compiler;
    // At 10 pixels a character the 59 characters shown take 590, so a width of 2000 leaves
    // wrapping out of the test.
    compiler.Compile(HtEngine::EscapeText(line), 2000);
    std::string shown;
    for (const auto& part : compiler.parts()) {
        EXPECT_FALSE(part.isImage);
        // A part holds only an index into the compiler's styles; the link is kept in the style, so
        // each part is checked through its style.
        EXPECT_TRUE(compiler.styles()[static_cast<size_t>(part.style)].link.empty()) << part.text;
        shown += part.text;
    }
    EXPECT_EQ(device->images, 0) << "no picture is asked for";
    EXPECT_NE(shown.find("href"), std::string::npos) << "the markup is shown as text";

    // The unescaped line would have made a link: the test's text is a real attack.
    HtCompiler raw;
    // Without this counter-check, the checks above would also pass with a compiler that never
    // makes links.
    raw.Compile(line, 2000);
    bool linked = false;
    for (const auto& part : raw.parts()) linked |= !raw.styles()[static_cast<size_t>(part.style)].link.empty();
    EXPECT_TRUE(linked);
}

}  // namespace
