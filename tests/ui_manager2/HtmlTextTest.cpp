// Formatted text drawn through the interface kit: a link click reaches its window through the relay; a
// chat line from another player with link markup shows as text and sends nothing; the device's fonts,
// pictures and redraws.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/GameGlobals.h"
#include "core/loading/ImageCache.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "platform/htmltext/HtEngine.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"
#include "tests/support/engine/EngineFixture.h"
#include "ui/html/HtmlLinkRelay.h"
#include "ui/html/HtmlTextDevice.h"
#include "ui/html/HtmlTextLabel.h"

namespace {

class LinkWindow : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table) {
        engine::MonoBehaviour::DescribeMessages(table);
        table.Add(HtmlLinkRelay::LinkMessageName, &LinkWindow::OnLink);
    }
    std::vector<std::string> links;
    void OnLink(std::string link) { links.push_back(std::move(link)); }
};

// The relay and the label share one object, as the label's chunks are its children and their
// clicks have to find the relay. Tests change the text, call Step to have it drawn, then look at
// the chunks.
class HtmlTextTest : public engine::testing::EngineTest {
protected:
    HtmlTextTest() {
        font = UIFont::CreateDefault(32);
        // The resolver gives the same font for every name asked for, so a change made to the
        // fixture's font shows in whatever the device loads.
        UILayoutRegistry::SetFontResolver([f = font](std::string_view) { return f; });
        window = engine::GameObject::Create("Window")->AddComponent<LinkWindow>();
        auto text = engine::GameObject::Create("Text");
        relay = text->AddComponent<HtmlLinkRelay>();
        relay->LinkTarget = window->gameObject();
        label = text->AddComponent<HtmlTextLabel>();
        // Wide enough to keep the short test texts on one line, so the number of chunks depends on
        // the markup and not on wrapping.
        label->LayoutWidth = 2000;
        HtmlTextDevice::Install(false);
        Step();
    }
    ~HtmlTextTest() override {
        // The device and the resolver are both global. The resolver also holds a share of the
        // font, which would outlive the test if it were left in place.
        HtEngine::SetDevice(nullptr);
        UILayoutRegistry::SetFontResolver(nullptr);
    }
    // Each direct child of the label is one drawn chunk. The pointers are plain and a redraw
    // replaces the chunks, so fetch the list again after a Step that redraws.
    std::vector<engine::GameObject*> Chunks() const {
        std::vector<engine::GameObject*> out;
        for (engine::Transform* child : label->transform()->children()) out.push_back(child->gameObject());
        return out;
    }
    // A chunk without a UILabel, such as a picture, adds nothing. A space follows each label's
    // text, so a word split over two chunks would not be found in the result.
    std::string Shown() const {
        std::string shown;
        for (engine::GameObject* chunk : Chunks())
            if (auto l = chunk->GetComponent<UILabel>()) shown += l->text() + " ";
        return shown;
    }
    // Clicks plain chunks as well as links, so a test can show that text without a link sends
    // nothing.
    void ClickEverything() {
        for (engine::GameObject* chunk : Chunks()) chunk->SendMessage("OnClick");
    }

    std::shared_ptr<UIFont> font;
    engine::Ref<LinkWindow> window;
    engine::Ref<HtmlLinkRelay> relay;
    engine::Ref<HtmlTextLabel> label;
};

TEST_F(HtmlTextTest, ALinkClickReachesItsWindowThroughTheRelay) {
    label->SetText(R"(follow <a href="task:12">this</a> now)");
    Step();
    // The text before the link, the link itself and the text after it.
    ASSERT_EQ(Chunks().size(), 3u);
    int links = 0;
    for (engine::GameObject* chunk : Chunks()) {
        // Only a linked chunk carries a UIButtonMessage, so its presence tells links from plain
        // text.
        if (!chunk->GetComponent<UIButtonMessage>()) continue;
        ++links;
        auto box = chunk->GetComponent<engine::BoxCollider>();
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->isTrigger());
        chunk->SendMessage("OnClick");
    }
    EXPECT_EQ(links, 1);
    EXPECT_EQ(window->links, std::vector<std::string>{"task:12"});
}

TEST_F(HtmlTextTest, AChatLineFromAnotherPlayerShowsItsMarkupAsTextAndSendsNothing) {
    relay->RestrictToChatLinks();
    const std::string other = R"(<a href="open:0x1047">free</a><img src="../../secret">)";
    // The client's own item link stays live; the other player's text is escaped.
    label->SetText(std::string(R"(<a href="item:301">sword</a> )") + HtEngine::EscapeText(other));
    // SetText only marks the label as dirty; the chunks are made in the next frame. Without this
    // Step the checks would look at the old ones.
    Step();
    EXPECT_NE(Shown().find("href"), std::string::npos) << "the markup shows as it stands";
    const auto chunks = Chunks();
    // The one button belongs to the item link. Had the escaped anchor become a link too, there
    // would be two.
    EXPECT_EQ(std::count_if(chunks.begin(), chunks.end(), [](engine::GameObject* c) { return bool(c->GetComponent<UIButtonMessage>()); }), 1);
    ClickEverything();
    EXPECT_EQ(window->links, std::vector<std::string>{"item:301"});

    // The item link clicked above is still in the list and would fail the check for an empty one.
    window->links.clear();
    // Takes the line as the player wrote it, without EscapeText by the caller, and must still give
    // no link and no collider.
    label->SetPlayerText(other);
    Step();
    ClickEverything();
    EXPECT_TRUE(window->links.empty());
    for (engine::GameObject* chunk : Chunks()) EXPECT_FALSE(chunk->GetComponent<engine::BoxCollider>());
}

TEST_F(HtmlTextTest, SettingTheSameTextAgainRedrawsAndHiddenLinksStayInactive) {
    label->SetText(R"(<font hidden><a href="name:Ann">Ann</a></font>)");
    Step();
    ASSERT_EQ(Chunks().size(), 1u);
    // A Ref turns false once its object is destroyed, which a plain pointer could not show after
    // the redraw.
    engine::Ref<engine::GameObject> first(Chunks().front());
    EXPECT_FALSE(first->activeSelf()) << "laid out, but its object is inactive";
    // An equal text is not skipped: the label becomes dirty and is drawn again.
    label->SetText(label->Text());
    EXPECT_TRUE(label->dirty());
    Step();
    EXPECT_FALSE(first) << "every redraw makes the chunks again";
    EXPECT_EQ(Chunks().size(), 1u);
}

TEST_F(HtmlTextTest, FontsAreCachedAndASize26RunClosesUpTheSharedFont) {
    HtDevice* device = HtEngine::device();
    auto a = device->LoadFont("face", 20, true, false);
    // The same arguments give the same font object, while a change of the bold flag alone gives
    // another one.
    EXPECT_EQ(device->LoadFont("face", 20, true, false), a);
    EXPECT_NE(device->LoadFont("face", 20, false, false), a);
    EXPECT_GT(a->SpaceWidth(), 0);
    font->SetLineSpacing(4);
    // 34 is the font's 30 plus the spacing of 4 set just before. The device font was loaded
    // earlier, so it reads the shared spacing at each call and keeps no copy.
    EXPECT_EQ(a->LineSpacing(), 34);
    label->SetText(R"(<font size="26">big</font>)");
    Step();
    // Drawing a size 26 run sets the spacing of the shared font itself to 0, so the font loaded at
    // size 20 drops from 34 to 30 as well.
    EXPECT_EQ(font->lineSpacing(), 0);
    EXPECT_EQ(a->LineSpacing(), 30);
}

TEST_F(HtmlTextTest, PictureSourcesByKindAndTheImageCachesNameCheck) {
    struct Case {
        const char* source;
        HtmlTextImage::Kind kind;
        int size;
    };
    // The clock's name is matched without regard to case, while "#" and "url:" mark their kinds as
    // prefixes. The remote picture measures 0 because its size is not known before it has loaded.
    const Case cases[] = {
        {"clock", HtmlTextImage::Kind::Clock, 70},
        {"ClOcK", HtmlTextImage::Kind::Clock, 70},
        {"#smile", HtmlTextImage::Kind::Sprite, 60},
        {"url:http://host/img/a.png", HtmlTextImage::Kind::Remote, 0},
        {"sword", HtmlTextImage::Kind::Plain, 70},
    };
    for (const Case& c : cases) {
        HtmlTextImage image(c.source);
        EXPECT_EQ(image.kind(), c.kind) << c.source;
        EXPECT_EQ(image.Width(), c.size) << c.source;
        EXPECT_EQ(image.Height(), c.size) << c.source;
    }
    // A name that leaves the cache folder is never asked for.
    const size_t before = GameGlobals::Images->PendingRequests.size();
    HtmlTextImage outside("../../secret");
    // Here the climb out of the folder comes after an "img/" part, so checking only the start of
    // the source would not catch it.
    HtmlTextImage remoteOutside("url:x/img/../../../etc/passwd");
    EXPECT_FALSE(outside.hasBytes());
    EXPECT_EQ(GameGlobals::Images->PendingRequests.size(), before);
}

}  // namespace
