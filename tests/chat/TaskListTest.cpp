// The task list window: the layout chosen by the number of drawn links and the talk title, the links
// its buttons take, the saved option, the purchase quantity and its slider.
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/layout/UILayout.h"
#include "tests/chat/ChatFixture.h"
#include "tests/support/ui/GalleryStage.h"
#include "tests/support/ui/ScreenChanges.h"
#include "windows/pops/TaskListWindow.h"

namespace chattest {
namespace {

using L = TaskListWindow::Layout;

// Each window test follows the same path: Build makes the window, the test sets TalkCode on the
// shared task manager, Draw puts link parts under ListRoot, and Arrange turns those parts into a
// layout. Arrange has to come after both the title and the parts, because the layout depends on
// the title and on how many links are drawn.
class TaskListTest : public ChatTest {
protected:
    // The window comes from its layout file, so the rows, panels and labels the tests read are the
    // ones that file and the window set up; only Tasks is filled in by hand. The method returns
    // void because the ASSERT macros leave their function with a bare return.
    void Build() {
        std::string error;
        auto layout = UILayout::Parse(uitest::ReadText(uitest::LayoutFolder() / "TaskListWindow.json"), "TaskListWindow", &error);
        ASSERT_TRUE(layout) << error;
        object = layout->Build(&error);
        ASSERT_TRUE(object) << error;
        window = object->GetComponent<TaskListWindow>();
        ASSERT_TRUE(window);
        // The task manager is set before the first step, so the window already has its source of
        // talk titles and values when it first runs.
        window->Tasks = tasks;
        Step();
    }
    // The drawn text as the rich text leaves it: one part per link, with its label and link.
    void Draw(const std::vector<std::string>& texts, const std::vector<std::string>& links) {
        // The step after this loop gives the destroyed parts time to go. Without it a second Draw
        // in the same test could leave old parts among the new ones, and the link count would pick
        // another layout.
        for (engine::Transform* child : window->ListRoot->transform()->children()) engine::Object::Destroy(child->gameObject());
        Step();
        for (size_t i = 0; i < texts.size(); ++i) {
            auto part = engine::GameObject::Create("part");
            part->transform()->SetParent(window->ListRoot->transform(), false);
            // Parts step right and down in drawing order, so part 2 stands at (20, -60) and no two
            // parts share a place.
            part->transform()->SetLocalPosition({static_cast<float>(10 * i), -30.0f * static_cast<float>(i), 0});
            part->AddComponent<UILabel>()->SetText(texts[i]);
            // A text past the end of links gets no link component at all, which differs from an
            // empty link: that one has the component with an empty string in it.
            if (i < links.size()) part->AddComponent<HtmlLinkText>()->Link = links[i];
        }
    }
    // Part i reads "text<i>" and links to ":link_<i>", so a row that took the wrong part shows it
    // by its number.
    void DrawNumbered(size_t n) {
        std::vector<std::string> texts, links;
        for (size_t i = 0; i < n; ++i) {
            texts.push_back("text" + std::to_string(i));
            links.push_back(":link_" + std::to_string(i));
        }
        Draw(texts, links);
    }
    static std::string LinkOf(const engine::Ref<engine::GameObject>& o) {
        auto tag = o ? o->GetComponent<HtmlLinkText>() : engine::Ref<HtmlLinkText>();
        return tag ? tag->Link : "<none>";
    }
    // The search takes in inactive children too, so the text of a hidden label can still be read.
    static std::string TextOf(const engine::Ref<engine::GameObject>& o) {
        auto label = o ? o->GetComponentInChildren<UILabel>(true) : engine::Ref<UILabel>();
        return label ? label->text() : "<none>";
    }
    engine::Ref<engine::GameObject> object;
    engine::Ref<TaskListWindow> window;
};

TEST_F(TaskListTest, TheLayoutFollowsTheLinkCountAndTheTitle) {
    struct Case {
        size_t n;
        std::string title;
        std::string text;
        L layout;
    };
    // The link count alone is not enough: four links give FourLinks under "Mail" but List under
    // "Shop". Near misses are listed beside the matches, such as 17 links with "Post" for Sprites
    // against "Posts" for None. The text matters as well: one link with "<toll>" is Cost under
    // "Camp" but Single under "Bank".
    const Case cases[] = {
        {0, "Shop", "", L::Headers},       {1, "Shop", "", L::Single},         {2, "Shop", "", L::Headers},
        {3, "Shop", "", L::Headers},       {4, "Mail", "", L::FourLinks},      {4, "Shop", "", L::List},
        {5, "Rank", "", L::FiveLinks},     {5, "MyOpts", "", L::Options},      {5, "Shop", "", L::None},
        {6, "ArmsX", "", L::SixLinks},     {6, "Opt", "", L::Options},         {7, "Cntr1", "", L::Counter},
        {8, "xFame", "", L::Tabs},         {9, "Rank", "", L::None},           {17, "Post", "", L::Sprites},
        {17, "Posts", "", L::None},        {2, "Bank", "pay <cost> now", L::Cost}, {1, "Camp", "<toll>", L::Cost},
        {1, "Bank", "<toll>", L::Single},
    };
    // ChooseLayout is static and works from its three arguments, so this test needs no window and
    // never calls Build.
    for (const Case& c : cases)
        EXPECT_EQ(TaskListWindow::ChooseLayout(c.n, c.title, c.text), c.layout) << c.n << " " << c.title << " " << c.text;
}

// The counter layout's values are plain labels: the talk text's line breaks and entities are made
// plain there, and an empty value stays empty.
TEST_F(TaskListTest, TheCounterValuesShowAsPlainText) {
    Build();
    tasks->TalkCode = "Cntr1";
    tasks->talkValues = {"12<br>seals", "Tom &amp; Jerry", ""};
    // Seven links together with the title "Cntr1" select the counter layout, as in the table of
    // the layout test.
    DrawNumbered(7);
    window->Arrange();
    ASSERT_TRUE(window->CounterPanel->activeSelf());
    ASSERT_GE(window->ValueLabels.size(), 3u);
    // The line break tag turns into a single space, so the two words do not run together.
    EXPECT_EQ(window->ValueLabels[0]->text(), "12 seals");
    EXPECT_EQ(window->ValueLabels[1]->text(), "Tom & Jerry");
    EXPECT_EQ(window->ValueLabels[2]->text(), "");
    EXPECT_EQ(TaskListWindow::CleanValueText("a&nbsp;b"), "a b");
}

TEST_F(TaskListTest, HeaderRowsTakeTheLinksThatAreThere) {
    Build();
    tasks->TalkCode = "Shop";
    // No links with the title "Shop" still selects the header layout, so what is checked here is
    // the hiding of the rows and not a missing layout.
    Draw({}, {});
    window->Arrange();
    for (const auto& row : window->HeaderRows) EXPECT_FALSE(row->activeSelf()) << "no link: every header row is hidden";

    // The second part has a text but an empty link, which shows that the link, not the text,
    // decides whether a row is visible.
    Draw({"buy", "sell"}, {":shop_buy", ""});
    window->Arrange();
    EXPECT_TRUE(window->HeaderRows[0]->activeSelf());
    EXPECT_EQ(TextOf(window->HeaderRows[0]), "buy");
    EXPECT_EQ(LinkOf(window->HeaderRows[0]), ":shop_buy");
    EXPECT_FALSE(window->HeaderRows[1]->activeSelf()) << "an empty link hides its row";
    EXPECT_FALSE(window->HeaderRows[2]->activeSelf());
    // The empty entry stays in Links, so an index there still matches the drawn part of the same
    // index.
    EXPECT_EQ(window->Links, (std::vector<std::string>{":shop_buy", ""}));

    // Two more links under the same title change the layout from Headers to List, so the window
    // must switch panels between two Arrange calls.
    DrawNumbered(4);
    window->Arrange();
    EXPECT_TRUE(window->ListPanel->activeSelf());
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(LinkOf(window->ListRows[k]), ":link_" + std::to_string(k));
}

TEST_F(TaskListTest, TheSpriteLayoutBindsSeventeenLinksAndTheMarkedButton) {
    Build();
    tasks->TalkCode = "Post";
    // MarkedIndex counts from one: the value 2 marks SpriteButtons[1], and SpriteButtons[0] keeps
    // the normal sprite.
    window->MarkedIndex = 2;
    std::vector<std::string> texts, links;
    for (size_t i = 0; i < 17; ++i) {
        // The seventeen parts fall into three runs: 0 to 2 for the sprite buttons, 3 to 12 for the
        // tabs and 13 to 16 for the list rows. Only the middle run carries tab keys, so part 7 has
        // the text TabKeys[4] and its link :l_7 belongs on Tabs[4].
        texts.push_back(i >= 3 && i < 13 ? std::string(TaskListWindow::TabKeys[i - 3]) : "t" + std::to_string(i));
        links.push_back(":l_" + std::to_string(i));
    }
    Draw(texts, links);
    window->Arrange();
    EXPECT_TRUE(window->SpritePanel->activeSelf());
    EXPECT_EQ(window->SpriteButtons[1]->GetComponentInChildren<UISprite>(true)->spriteName(), TaskListWindow::SpriteSelected);
    EXPECT_EQ(window->SpriteButtons[0]->GetComponentInChildren<UISprite>(true)->spriteName(), TaskListWindow::SpriteNormal);
    EXPECT_EQ(LinkOf(window->SpriteButtons[2]), ":l_2");
    EXPECT_EQ(LinkOf(window->Tabs[4]), ":l_7") << "each tab key's part hands its link to its tab";
    EXPECT_EQ(LinkOf(window->ListRows[0]), ":l_13");
    // List row 2 is put together from two parts: its text is that of part 15, but its link is
    // :l_3, which came with the first tab key. Taking both from part 15 would lose the choice of
    // tab.
    EXPECT_EQ(LinkOf(window->ListRows[2]), ":l_3") << "list row 2 carries the selected tab's link";
    EXPECT_EQ(TextOf(window->ListRows[2]), "t15");
    EXPECT_EQ(LinkOf(window->ListRows[3]), ":l_16");
}

TEST_F(TaskListTest, TheSavedOptionSurvivesReopening) {
    engine::PlayerPrefs::SetInt(TaskListWindow::OptionPrefKey, 2);
    // Each round builds a new window, so the choice of option 2 can only come from PlayerPrefs and
    // not from a field left over in the old window.
    for (int round = 0; round < 2; ++round) {
        Build();
        tasks->TalkCode = "Opt";
        // The first four parts are the options, and the last one supplies the caption "choose" of
        // header row 2.
        Draw({"[on] a", "[pick] b", "[pick] c", "[no] d", "choose"}, {":o_0", ":o_1", ":o_2", ":o_3", ":o_4"});
        window->Arrange();
        EXPECT_TRUE(window->OverlayPanel->activeSelf());
        // The first child of an option is its mark, which is active on the saved option 2 and
        // inactive on option 0.
        EXPECT_TRUE(window->Options[2]->transform()->GetChild(0)->gameObject()->activeSelf()) << "round " << round;
        EXPECT_FALSE(window->Options[0]->transform()->GetChild(0)->gameObject()->activeSelf());
        EXPECT_EQ(LinkOf(window->HeaderRows[2]), ":o_2") << "header row 2 carries the saved option's link";
        EXPECT_EQ(TextOf(window->HeaderRows[2]), "choose");
        EXPECT_FALSE(window->Options[4]->activeSelf()) << "five links: the fifth option is hidden";
        // A click stores the option's index at once, with no confirming step, so the preference
        // reads 1 straight after it.
        window->OnOptionClick(window->Options[1]);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(TaskListWindow::OptionPrefKey), 1);
        // The click has changed the preference to 1, so it is put back to 2 for the next round to
        // start from the same state.
        engine::PlayerPrefs::SetInt(TaskListWindow::OptionPrefKey, 2);
        engine::Object::Destroy(object);
        Step();
    }
}

TEST_F(TaskListTest, ThePurchaseQuantityIsClampedAndFollowsTheSlider) {
    struct Case {
        float slider;
        int32_t quantity;
    };
    // The slider runs over 99 steps. 0.5 x 99 = 49.5 gives 49, so a half goes down, while 0.9999 x
    // 99 = 98.99 gives 99 and 0.0202 x 99 = 1.9998 gives 2, so a value a hair below a whole number
    // is not cut to the one before. Zero is lifted to the smallest quantity, 1.
    const Case cases[] = {{0.0f, 1}, {0.5f, 49}, {0.9999f, 99}, {1.0f, 99}, {0.0202f, 2}};
    for (const Case& c : cases) EXPECT_EQ(TaskListWindow::SliderQuantity(c.slider), c.quantity) << c.slider;

    Build();
    window->ShowPurchase("tonic");
    EXPECT_EQ(window->UnitPrice, 980);
    EXPECT_EQ(window->PurchaseLabels[0]->text(), "Tonic X");
    // A purchase opens with quantity 1, which puts the slider at 1/99 and not at 0.
    EXPECT_NEAR(window->QuantitySlider->value(), 1.0f / 99, 1e-6);
    struct Typed {
        std::string text;
        std::string shown;
    };
    // Too large a number falls to 99, and zero or text that is no number becomes 1. The 7 has to
    // stay last, because the total and the plus button below start from it.
    const Typed typed[] = {{"150", "99"}, {"0", "1"}, {"abc", "1"}, {"7", "7"}};
    auto field = window->PurchasePanel->GetComponentInChildren<UIInput>(true);
    ASSERT_TRUE(field);
    Step();
    for (const Typed& t : typed) {
        field->SetText(t.text);
        Step();
        EXPECT_EQ(window->PurchaseLabels[1]->text(), t.shown) << t.text;
    }
    // The total is the quantity times the unit price: 7 x 980 = 6860.
    EXPECT_EQ(window->PurchaseLabels[2]->text(), "6860");
    window->OnQuantityPlus();
    EXPECT_EQ(window->PurchaseLabels[1]->text(), "8");
}

TEST_F(TaskListTest, RowClicksOpenThePurchaseOrFollowTheLink) {
    Build();
    tasks->TalkCode = "Shop";
    Draw({"buy herbs"}, {":buy_herb_small"});
    window->Arrange();
    // One link under "Shop" selects the Single layout, whose link is reached through header row 2.
    // Its link begins with ":buy_", and the click opens the purchase panel with the herb's price.
    window->OnRowClick(window->HeaderRows[2]);
    EXPECT_TRUE(window->PurchasePanel->activeSelf());
    EXPECT_EQ(window->UnitPrice, 100);
    window->OnPurchaseCancel();
    EXPECT_FALSE(window->PurchasePanel->activeSelf());
}

TEST_F(TaskListTest, SevenRebuildsInARowSkipTheSeventh) {
    Build();
    tasks->TalkCode = "Shop";
    int rebuilt = 0;
    // Six rounds each raise RebuildCount by one. The seventh does not rebuild but sets the count
    // back to 0, so rebuilt stays at 6 and a run of rebuilds is broken once in seven.
    for (int i = 0; i < 7; ++i) {
        DrawNumbered(2);
        // Forgetting the links makes the drawn ones differ from those the window remembers, which
        // gives CheckLinks a reason to rebuild in each round.
        window->Links.clear();
        const int before = window->RebuildCount;
        window->CheckLinks();
        if (window->RebuildCount == before + 1) ++rebuilt;
    }
    EXPECT_EQ(rebuilt, 6);
    EXPECT_EQ(window->RebuildCount, 0);
}

// The talk text's scroll bar stands beside a text longer than its view only, with a thumb as long as
// the view's share of the text, and steers it; the lines end clear of it. A long talk scrolled with
// no bar beside it.
TEST_F(TaskListTest, TheTextsBarStandsOnlyBesideALongTextAndScrollsIt) {
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    // The checks below compare drawn pixels, so without a working stage the test is skipped with
    // its reason and does not fail.
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    Build();
    object->transform()->SetParent(root->transform(), false);
    // The box is the area of the screen that changes when the part is taken away. It therefore
    // measures what can be seen: a part that exists but is clipped or hidden gives an empty box,
    // as does a null part.
    const auto drawn = [&](engine::Transform* part) {
        return part ? ui::testing::ChangedBetween(stage.Capture().Read(), stage.ScreenWithout({part->gameObject()})) : ui::testing::ChangedBox{};
    };
    auto bar = object->transform()->Find("Bar");
    auto thumb = object->transform()->Find("Bar/Thumb");
    ASSERT_TRUE(bar && thumb);
    tasks->TalkCode = "Elder";
    // The same window is opened twice, first with a text that fits and then with one that does
    // not, so the bar must also appear on a window that had none.
    for (const int lines : {2, 30}) {
        SCOPED_TRACE(std::to_string(lines) + " lines");
        std::string text;
        for (int i = 0; i < lines; ++i) text += "Line " + std::to_string(i) + " of the Elder's long tale about the old mill, the river, the bridge and the miller's daughter who kept its key.<br>";
        tasks->DialogueText = text;
        window->Open();
        // The frames let the opened window settle before the screen is measured.
        Frames(45);
        if (lines == 2) {
            EXPECT_FALSE(drawn(bar.get()).drawn()) << "a bar beside two lines that all show";
            continue;
        }
        std::string error;
        EXPECT_TRUE(stage.Shoot("TaskListWindow_long", &error)) << error;
        // These boxes are taken while the text is still at its top; strip is used again after the
        // scrolling, as the bar itself stays in place.
        const auto strip = drawn(bar.get()), top = drawn(thumb.get()), words = drawn(window->ListRoot->transform());
        ASSERT_TRUE(strip.drawn() && top.drawn()) << "the bar and its thumb beside thirty lines";
        // Screen rows grow downwards, so bottom minus top is a height. A thumb shorter than half
        // the bar means the view shows less than half of the text.
        EXPECT_LT(top.bottom - top.top, (strip.bottom - strip.top) / 2) << "the thumb's share: the view's of the text";
        EXPECT_NEAR(top.top, strip.top, 2) << "the text at its top";
        ASSERT_TRUE(words.drawn());
        EXPECT_LT(words.right, strip.left) << "the lines end clear of the bar";
        // The bar taken to its foot, as a person drags its thumb down: the text's end comes into the view.
        auto steer = bar->gameObject()->GetComponent<UIScrollBar>();
        ASSERT_TRUE(steer);
        auto last = window->ListRoot->transform()->children().back();
        EXPECT_FALSE(drawn(last).drawn()) << "the last line below the view";
        // The value goes to the bar and not to the text, so the last line can come into view only
        // if the bar really moves the text. 0 is the top and 1 the foot.
        steer->SetValue(1);
        Frames(3);
        EXPECT_TRUE(stage.Shoot("TaskListWindow_long_end", &error)) << error;
        const auto end = drawn(last), foot = drawn(thumb.get());
        EXPECT_TRUE(end.drawn()) << "the last line in the view";
        EXPECT_NEAR(foot.bottom, strip.bottom, 2) << "the thumb at the foot";
    }
}

}  // namespace
}  // namespace chattest
