/*
 * Checks how a label turns its text into lines, sizes and coloured quads. Most tests build a label
 * with MakeLabel and ask it directly, through its line count, printed size, processed text or
 * OnFill, without running a frame; one steps the engine and looks at the recorded frame. The tests
 * on the glyph atlas make a font of their own, so that filling it leaves the font shared by the
 * other labels alone.
 */
#include "platform/ui/UILabel.h"

#include <cstdint>
#include <iterator>
#include <vector>

#include "platform/base/Text.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

class UILabelTest : public UiTest {
protected:
    // The font size is the label's local scale, and a line width of 0 means no wrapping. The
    // pointer handed back does not own the label: it is used after the local handles are gone, so
    // the object has to live on in the scene.
    UILabel* MakeLabel(const std::string& text, float size = 20, int lineWidth = 0) {
        auto object = engine::GameObject::Create("label");
        auto label = object->AddComponent<UILabel>();
        label->SetFont(Font());
        label->SetText(text);
        label->SetLineWidth(lineWidth);
        object->transform()->SetLocalScale({size, size, 1});
        return label.get();
    }
};

TEST_F(UILabelTest, PrintedSizeScalesWithTheFontSize) {
    UILabel* label = MakeLabel("Hello world");
    const engine::Vector2 relative = Font()->CalculatePrintedSize("Hello world");
    EXPECT_GT(relative.x, 3.0f);
    // The font measures in units of one font size and the label multiplies by its scale, so a
    // relative width of 5 would print as 100 at size 20.
    EXPECT_NEAR(label->printedSize().x, relative.x * 20, 1e-3);
    EXPECT_NEAR(label->printedSize().y, relative.y * 20, 1e-3);
    EXPECT_EQ(label->lineCount(), 1);
}

TEST_F(UILabelTest, WrapsAtWordsWithinTheLineWidth) {
    struct Case {
        std::string text;
        int lineWidth;
        int lines;
    };
    const Case cases[] = {
        {"one two three four five six seven", 0, 1},
        {"one two three four five six seven", 120, 4},
        {"one two\nthree", 0, 2},
        {"Supercalifragilisticexpialidocious", 100, 4},  // a word longer than a line breaks inside
        {"一二三四五六七八九十一二三四五六七八九十", 100, 4},     // CJK breaks between characters
    };
    // The same sentence takes one line at width 0 and four at 120. The small allowance on the
    // width is for float rounding; a line that really ran over would pass it by far more.
    for (const Case& c : cases) {
        UILabel* label = MakeLabel(c.text, 20, c.lineWidth);
        EXPECT_EQ(label->lineCount(), c.lines) << c.text << " at " << c.lineWidth;
        if (c.lineWidth > 0) {
            EXPECT_LE(label->printedSize().x, c.lineWidth + 0.01f) << c.text;
        }
    }
}

// A label laid out again keeps nothing of its earlier text: its size and lines are those of a label
// that only ever had the new text, whether the text grew, shrank or lost its line breaks.
TEST_F(UILabelTest, TextChangedLaysOutAsIfNew) {
    const std::string texts[] = {"one", "A much longer line of text that wraps twice at this width",
                                 "two\nlines", "x", "", "[ff0000]red[-] and plain words to wrap here"};
    UILabel* changing = MakeLabel(texts[0], 20, 120);
    for (const std::string& text : texts) {
        changing->SetText(text);
        UILabel* fresh = MakeLabel(text, 20, 120);
        EXPECT_EQ(changing->lineCount(), fresh->lineCount()) << text;
        EXPECT_EQ(changing->printedSize().x, fresh->printedSize().x) << text;
        EXPECT_EQ(changing->printedSize().y, fresh->printedSize().y) << text;
    }
}

TEST_F(UILabelTest, ProcessedTextHasLineFeedsWhereItWraps) {
    UILabel* label = MakeLabel("one two three four", 20, 90);
    const std::string& processed = label->processedText();
    EXPECT_NE(processed.find('\n'), std::string::npos);
    // A line feed stands between two lines, not after the last, hence the one added.
    EXPECT_EQ(std::count(processed.begin(), processed.end(), '\n') + 1, label->lineCount());
}

TEST_F(UILabelTest, MarkupIsNotPrintedUnlessSwitchedOff) {
    UILabel* label = MakeLabel("[ff0000]red[-] text");
    const float withMarkup = label->PrintedSize(true).x;
    const float plain = MakeLabel("red text")->printedSize().x;
    EXPECT_NEAR(withMarkup, plain, 1e-3);
    // Printed as text, the markup adds eleven characters, which must widen the label by more than
    // one font size, 20.
    EXPECT_GT(label->PrintedSize(false).x, plain + 20);
    label->SetSupportEncoding(false);
    EXPECT_NEAR(label->printedSize().x, label->PrintedSize(false).x, 1e-3);
}

TEST_F(UILabelTest, MarkupColoursItsRunAndTheRestTakesTheLabelColour) {
    UILabel* label = MakeLabel("[00ff00]ab[-]cd");
    label->SetColor({0, 0, 1, 0.5f});
    UIGeometry geometry;
    label->OnFill(geometry);
    // Four quads for a, b, c and d: markup that is understood yields no quad. The run takes red,
    // green and blue from the markup but its alpha from the label, so 00ff00 on a label of alpha
    // 0.5 gives {0, 1, 0, 0.5}.
    ASSERT_EQ(geometry.size(), 4u);
    EXPECT_EQ(geometry[0].color, (engine::Color{0, 1, 0, 0.5f}));
    EXPECT_EQ(geometry[1].color, (engine::Color{0, 1, 0, 0.5f}));
    EXPECT_EQ(geometry[2].color, (engine::Color{0, 0, 1, 0.5f}));
    EXPECT_EQ(geometry[3].color, (engine::Color{0, 0, 1, 0.5f}));

    label->SetSupportEncoding(false);
    // Emptied so that the count below is that of the second fill alone.
    geometry.clear();
    label->OnFill(geometry);
    EXPECT_GT(geometry.size(), 10u) << "the markup itself is printed";
    for (const UIQuad& q : geometry) EXPECT_EQ(q.color, (engine::Color{0, 0, 1, 0.5f}));
}

TEST_F(UILabelTest, BadMarkupPrintsAsText) {
    UILabel* label = MakeLabel("[zz0000]x[-");
    UIGeometry geometry;
    label->OnFill(geometry);
    // The eight characters of "[zz0000]", the x and the two of "[-" make 11 quads: zz is no
    // hexadecimal number and the last bracket is not closed.
    EXPECT_EQ(geometry.size(), 11u);
}

TEST_F(UILabelTest, ShadowAndOutlineDrawUnderTheText) {
    UILabel* label = MakeLabel("ab");
    label->SetEffectStyle(UILabel::Effect::Shadow);
    label->SetEffectColor({0, 0, 0, 1});
    UIGeometry geometry;
    label->OnFill(geometry);
    // Two shadow quads come first and the two of the text after them, so quad 0 is the shadow of
    // quad 2. Corners are in the label's own space, which its scale of 20 enlarges; one pixel is
    // therefore 1/20 there.
    ASSERT_EQ(geometry.size(), 4u);
    EXPECT_EQ(geometry[0].color, (engine::Color{0, 0, 0, 1}));
    EXPECT_NEAR(geometry[0].corners[0].x - geometry[2].corners[0].x, 1.0f / 20, 1e-4) << "one pixel right";
    EXPECT_NEAR(geometry[0].corners[0].y - geometry[2].corners[0].y, -1.0f / 20, 1e-4) << "one pixel down";
    label->SetEffectStyle(UILabel::Effect::Outline);
    geometry.clear();
    label->OnFill(geometry);
    // An outline draws four shifted copies of the text below it: 2 glyphs × (4 + 1) = 10.
    EXPECT_EQ(geometry.size(), 10u);
}

TEST_F(UILabelTest, DrawsThroughThePanelWithTheFontAtlas) {
    MakeLabel("Hi");
    Step();
    const auto& frame = Frame();
    ASSERT_EQ(frame.draws.size(), 2u);
    EXPECT_NE(frame.draws[0].texture, 0u);
    // Glyphs sit around the origin, the centre pivot, at most a label's height from it.
    for (const auto& d : frame.draws) {
        EXPECT_LT(std::abs(d.rect.x), 40);
        EXPECT_LT(std::abs(d.rect.y), 40);
    }
}

TEST_F(UILabelTest, FullAtlasStartsAgainAndLabelsLayOutAgain) {
    auto font = UIFont::CreateDefault(32);
    ASSERT_TRUE(font);
    std::string many;
    // 1200 different characters, each needing its own glyph, to overflow the atlas when they are
    // measured below.
    for (char32_t c = 0x4E00; c < 0x4E00 + 1200; ++c) base::AppendUtf8(many, c);
    auto object = engine::GameObject::Create("label");
    auto label = object->AddComponent<UILabel>();
    label->SetFont(font);
    label->SetText("early");
    UIGeometry first;
    label->OnFill(first);
    EXPECT_EQ(first.size(), 5u);
    // Read after the label's first fill, so that a rise can come only from measuring the long
    // text.
    const int generation = font->generation();
    EXPECT_GT(font->CalculatePrintedSize(many).x, 1000);
    EXPECT_GT(font->generation(), generation) << "more glyphs than one atlas holds";
    UIGeometry again;
    label->OnFill(again);
    EXPECT_EQ(again.size(), 5u) << "the label notices and lays out with fresh glyphs";
}

// Each code point keeps its own glyph, wherever it lies among the code points (the first and last of a
// run of 256 and of the basic plane, past it), until the atlas starts again.
TEST_F(UILabelTest, EachCodePointFindsItsOwnGlyphAgain) {
    auto font = UIFont::CreateDefault(32);
    ASSERT_TRUE(font);
    const char32_t points[] = {'A', 0xFF, 0x100, 0x1FF, 0x416, 0x4E2D, 0x4E2E, 0xFFFD, 0xFFFF, 0x1F600};
    std::vector<const UIFont::Glyph*> first;
    // Addresses are kept, not copies, so the references that GetGlyph returns must stay good while
    // later glyphs are added.
    for (char32_t c : points) first.push_back(&font->GetGlyph(c));
    for (std::size_t i = 0; i < std::size(points); ++i) {
        EXPECT_EQ(&font->GetGlyph(points[i]), first[i]) << "code point " << static_cast<std::uint32_t>(points[i]);
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(first[i], first[j]);
    }
    EXPECT_GT(font->GetGlyph(0x4E2D).width, 0);
}

TEST_F(UILabelTest, BrokenTextAndMarkupLayOutWithoutHarm) {
    const std::string cases[] = {"\xFF\xFE\xC3", "[", "[-]", "[ffffff", "[ffffff]]]]", "a\r\n\n", "\xF0\x9F\x98",
                                 std::string(3000, 'w')};
    for (const std::string& text : cases) {
        UILabel* label = MakeLabel(text, 20, 50);
        UIGeometry geometry;
        label->OnFill(geometry);
        EXPECT_GE(label->lineCount(), 1) << text;
        // "[-]" is excused because it is markup and nothing else, which leaves no text to print.
        EXPECT_FALSE(label->processedText().empty() && !text.empty() && text != "[-]") << text;
    }
}

TEST_F(UILabelTest, PixelPerfectTakesTheFontSize) {
    UILabel* label = MakeLabel("x", 7);
    label->transform()->SetLocalPosition({10.4f, 3.6f, 0});
    // The size of 7 gives way to the font's 32, and the position goes to the nearest whole number:
    // 10.4 to 10 and 3.6 to 4.
    label->MakePixelPerfect();
    EXPECT_EQ(label->transform()->localScale(), (engine::Vector3{32, 32, 1}));
    EXPECT_EQ(label->transform()->localPosition(), (engine::Vector3{10, 4, 0}));
}

}  // namespace
}  // namespace uitest
