/*
 * Drives the text markup compiler against a fake device and checks where each piece lands and how
 * it looks. Compile turns markup and a row width into placed parts, and Draw sends those parts to
 * fonts and images that the fake device made, which append one record per call to a log the device
 * owns. The tests then read either that log or the compiler's parts. The device and the default
 * font are global to the engine, so a device has to be set before compiling and is unset again
 * afterwards. Fixed character widths let each expected position be worked out by hand.
 */
#include "platform/htmltext/HtCompiler.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/htmltext/HtCompilerPool.h"
#include "platform/htmltext/HtDevice.h"
#include "platform/htmltext/HtEngine.h"

namespace {

// One recorded draw call, of text or of a picture. A picture is told apart by the "img:" prefix in
// its text and has an empty font and a default colour.
struct Drawn {
    std::string text;
    int x, y, width, height;
    engine::Color color;
    // True for the extra draw that an effect such as an outline gets, false for the draw of the
    // text itself.
    bool effectPass;
    std::string link;
    // The face name with "+b" and "+i" added for bold and italic, so "default+b" is the bold
    // default font.
    std::string font;
};

// Every character is 10 pixels wide and size pixels tall; a space is 5 wide.
class FakeFont : public HtFont {
public:
    // The log is held by reference and belongs to the device, so the device has to outlive the
    // fonts it made.
    FakeFont(std::string face, int size, bool bold, bool italic, std::vector<Drawn>& log)
        : HtFont(std::move(face), size, bold, italic), log_(log) {}
    // Larger than the default size of 20, which lets a test tell a row's height (30) from the
    // height of its glyphs (20).
    int LineSpacing() override { return 30; }
    int SpaceWidth() override { return 5; }
    // Counts characters, not bytes: UTF-8 continuation bytes (binary 10xxxxxx) are skipped, so
    // "中", three bytes long, measures 10. The extra width is added once for the whole text, not
    // per character.
    HtSize Measure(std::string_view text, int extra, int, int size, bool) override {
        int width = 0;
        for (unsigned char c : text)
            if ((c & 0xC0) != 0x80) width += c == ' ' ? 5 : 10;
        return {width + extra, size};
    }
    void Draw(std::string_view, int x, int y, int w, int h, engine::Color color, std::string_view text, bool pass,
              int, engine::Color, int, std::string_view link, HtContext) override {
        log_.push_back({std::string(text), x, y, w, h, color, pass, std::string(link),
                        face() + (bold() ? "+b" : "") + (italic() ? "+i" : "")});
    }

private:
    std::vector<Drawn>& log_;
};

// A picture of 60 by 60, twice the height of a text row, so a row that holds one has to grow.
class FakeImage : public HtImage {
public:
    FakeImage(std::string source, std::vector<Drawn>& log) : source_(std::move(source)), log_(log) {}
    int Width() override { return 60; }
    int Height() override { return 60; }
    void Draw(int x, int y, int w, int h, std::string_view link, HtContext, float) override {
        log_.push_back({"img:" + source_, x, y, w, h, {}, false, std::string(link), ""});
    }

private:
    std::string source_;
    std::vector<Drawn>& log_;
};

class FakeDevice : public HtDevice {
public:
    explicit FakeDevice(int* released = nullptr) : released_(released) {}
    std::shared_ptr<HtFont> LoadFont(std::string_view face, int size, bool bold, bool italic) override {
        return std::make_shared<FakeFont>(std::string(face), size, bold, italic, log);
    }
    std::shared_ptr<HtImage> LoadImage(std::string_view source, int) override {
        // The one source that fails to load. The broken markup test uses it to show that a picture
        // without an image leaves the text around it in place.
        if (source == "missing") return nullptr;
        return std::make_shared<FakeImage>(std::string(source), log);
    }
    void FillRect(int, int, int, int, engine::Color, HtContext) override {}
    // Counts releases through a pointer the test owns, because the engine may have let go of the
    // device by the time the test looks.
    void Release() override {
        if (released_) ++*released_;
    }
    std::vector<Drawn> log;

private:
    int* released_;
};

// Puts a fresh fake device in the engine for each test. Members are destroyed in reverse order, so
// the compiler goes before the device whose log the fakes refer to.
class HtCompilerTest : public ::testing::Test {
protected:
    HtCompilerTest() : device(std::make_shared<FakeDevice>()) {
        HtEngine::SetDefaultFont("default", 20);
        HtEngine::SetDevice(device);
    }
    // The engine's device is global and would otherwise carry over into the next test.
    ~HtCompilerTest() override { HtEngine::SetDevice(nullptr); }
    // Returns the device's own log, not a copy: the next call clears and refills it, and
    // references from earlier calls then show the new records.
    std::vector<Drawn>& Draw(std::string_view text, int width = 500) {
        device->log.clear();
        compiler.Compile(text, width);
        compiler.Draw(0, nullptr);
        return device->log;
    }
    std::shared_ptr<FakeDevice> device;
    HtCompiler compiler;
};

// "aaaa bbbb" is 40 + 5 + 40 = 85 wide, and a third word would make it 130, past the row's 100.
// Six words therefore give three rows, 90 high in all.
TEST_F(HtCompilerTest, TextRowsAreThirtyApartFromTheTop) {
    auto& log = Draw("aaaa bbbb cccc dddd eeee ffff", 100);
    ASSERT_EQ(log.size(), 3u);
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].y, static_cast<int>(30 * i));
        // The height drawn with is the row's 30, not the font size of 20.
        EXPECT_EQ(log[i].height, 30);
        // A host centring a label in its rectangle puts it at -15, -45, -75.
        EXPECT_EQ(-log[i].y - log[i].height / 2, -15 - 30 * static_cast<int>(i));
    }
    EXPECT_EQ(log[0].text, "aaaa bbbb");
    EXPECT_EQ(log[0].width, 85);
    EXPECT_EQ(compiler.height(), 90);
}

// A link in text the markup gives no colour draws in the link colour; a colour the markup gives, around
// the link or inside it, holds; the text after the link is plain again.
TEST_F(HtCompilerTest, ALinkWithNoColourOfItsOwnDrawsInTheLinkColour) {
    auto& log = Draw(R"(<a href="a">one</a> two <font color="#ff0000"><a href="b">three</a></font> <a href="c"><font color="#00ff00">four</font></a>)");
    // Finds the colour of the first run that contains the word. A missing word fails the test but
    // does not stop it, so the other words are still checked.
    const auto colourOf = [&](const std::string& word) {
        for (const auto& run : log)
            if (run.text.find(word) != std::string::npos) return run.color;
        ADD_FAILURE() << "no run of " << word;
        return engine::Color{};
    };
    // Without this the checks below could pass with links drawn in the plain colour.
    EXPECT_NE(HtEngine::LinkColor(), HtEngine::DefaultColor());
    EXPECT_EQ(colourOf("one"), HtEngine::LinkColor());
    EXPECT_EQ(colourOf("two"), HtEngine::DefaultColor());
    EXPECT_EQ(colourOf("three"), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(colourOf("four"), (engine::Color{0, 1, 0, 1}));
}

// Four runs come out of five stretches of text: the lone space between the bold word and the link
// draws nothing of its own. "plain " keeps its trailing space and is 55 wide, which is where "red
// " has to start.
TEST_F(HtCompilerTest, StylesSplitRunsAndCarryColourFontAndLink) {
    auto& log = Draw(R"(plain <font color="#ff0000">red <b>bold</b></font> <a href="item:7"><i>link</i></a>)");
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].text, "plain ");
    EXPECT_EQ(log[1].text, "red ");
    EXPECT_EQ(log[1].color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(log[2].text, "bold");
    EXPECT_EQ(log[2].font, "default+b");
    EXPECT_EQ(log[2].color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(log[3].text, "link");
    EXPECT_EQ(log[3].link, "item:7") << "a link part carries its link";
    EXPECT_EQ(log[3].font, "default+i");
    EXPECT_TRUE(log[0].link.empty());
    // Runs follow each other on the row.
    EXPECT_EQ(log[1].x, log[0].x + log[0].width);
}

// A font like the interface's: its characters are not whole pixels wide, and it measures in whole
// pixels (a space 6.4, any other character 10.7).
class FractionalFont : public FakeFont {
public:
    using FakeFont::FakeFont;
    // The space width is cut to a whole pixel here, while Measure adds up fractions and cuts only
    // the total. Three letters measure 32 (32.1 cut), though three letters measured one by one
    // give 30, so a layout that summed single widths would drift from the printed text.
    int SpaceWidth() override { return 6; }
    HtSize Measure(std::string_view text, int extra, int, int size, bool) override {
        double width = 0;
        for (unsigned char c : text)
            if ((c & 0xC0) != 0x80) width += c == ' ' ? 6.4 : 10.7;
        return {static_cast<int>(width) + extra, size};
    }
};
class FractionalDevice : public FakeDevice {
public:
    std::shared_ptr<HtFont> LoadFont(std::string_view face, int size, bool bold, bool italic) override {
        return std::make_shared<FractionalFont>(std::string(face), size, bold, italic, log);
    }
};

// Each piece of a line is as wide as the font prints it, and the next begins where it ends: the space
// before and after a link is as wide as one between two words.
TEST_F(HtCompilerTest, APieceOfALineEndsWhereTheNextBegins) {
    // This device has a log of its own, so the fixture's Draw, which reads the fixture device's
    // log, can't be used here.
    auto fractional = std::make_shared<FractionalDevice>();
    HtEngine::SetDevice(fractional);
    // Serves only as a ruler, with the same face, size and style as the text being drawn.
    FractionalFont font("default", 20, false, false, fractional->log);
    for (const char* text : {R"(The wolves came from the <a href=":reward">old halls</a> in the north, at night.)",
                             R"(Buy herbs for <font color="#ffc040"><a href="shop">a few coins</a></font> at the well by the mill)"}) {
        SCOPED_TRACE(text);
        fractional->log.clear();
        // Wide enough that neither line wraps, so the three runs are the text before the link, the
        // link and the text after it.
        compiler.Compile(text, 2000);
        compiler.Draw(0, nullptr);
        const auto& log = fractional->log;
        ASSERT_EQ(log.size(), 3u);
        for (size_t i = 0; i < log.size(); ++i) {
            EXPECT_EQ(log[i].width, font.Measure(log[i].text, 0, 0, 20, false).width) << "\"" << log[i].text << "\"";
            if (i > 0) {
                EXPECT_EQ(log[i].x, log[i - 1].x + log[i - 1].width) << "\"" << log[i].text << "\"";
            }
        }
    }
    HtEngine::SetDevice(device);
}

// The rows are 30, 60 and 30 high, so they start at 0, 30 and 90. Both spellings of the break,
// with and without the slash, are used.
TEST_F(HtCompilerTest, ImagePartTakesItsRowAndLink) {
    auto& log = Draw(R"(one<br/><a href="go"><img src="icon7"/></a> two<br>three)");
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].text, "one");
    EXPECT_EQ(log[0].y, 0);
    EXPECT_EQ(log[1].text, "img:icon7");
    EXPECT_EQ(log[1].link, "go");
    EXPECT_EQ(log[1].y, 30);
    EXPECT_EQ(log[1].height, 60);
    EXPECT_EQ(log[2].text, " two");
    EXPECT_EQ(log[2].height, 60) << "text beside a picture spans the picture's row";
    EXPECT_EQ(log[3].y, 90);
    EXPECT_EQ(compiler.rowCount(), 3);
}

// A size without quotes is accepted, and text of size 40 raises its row from 30 to 40. The line
// feed breaks the row as a break tag would. Entities are decoded without being read as markup
// again: "&lt;b&gt;" shows as "<b>" and does not turn the text bold.
TEST_F(HtCompilerTest, SizesEntitiesAndLineFeeds) {
    auto& log = Draw("<font size=40>big</font>\na &lt;b&gt; &amp; &#x4E2D;");
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].height, 40);
    EXPECT_EQ(log[1].y, 40);
    EXPECT_EQ(log[1].text, "a <b> & 中");
}

// A rule sets a heading apart from its text: the heading keeps a row of its own, and a rule at the start
// or after another break opens no empty row.
TEST_F(HtCompilerTest, ARuleEndsTheRowWithoutAnEmptyOne) {
    struct Case {
        const char* text;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"<hr>The Elder<hr>Welcome", {"The Elder", "Welcome"}},
        {"one<hr>two", {"one", "two"}},
        {"one<br><hr>two", {"one", "two"}},
        {"<hr><hr>one", {"one"}},
    };
    for (const Case& c : cases) {
        auto& log = Draw(c.text);
        std::vector<std::string> rows;
        for (size_t i = 0; i < log.size(); ++i) {
            rows.push_back(log[i].text);
            // One run per row is expected, so an empty row opened by a rule would push the next
            // run 30 further down.
            EXPECT_EQ(log[i].y, static_cast<int>(30 * i)) << c.text;
        }
        EXPECT_EQ(rows, c.rows) << c.text;
    }
}

// At 10 a character, a row of 50 holds five, so sixteen letters take rows of 5, 5, 5 and 1. Seven
// CJK characters at three a row take 3, 3 and 1.
TEST_F(HtCompilerTest, LongWordsAndCjkBreakInside) {
    auto& log = Draw("abcdefghijklmnop", 50);
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].text, "abcde");
    // Refills the same log that the name above refers to, so the checks on the long word have to
    // come first.
    auto& cjk = Draw("一二三四五六七", 30);
    ASSERT_EQ(cjk.size(), 3u);
    EXPECT_EQ(cjk[0].text, "一二三");
}

// A link is one unit: where it would run past the row it moves to the next row whole; only a link wider
// than a row breaks inside itself.
TEST_F(HtCompilerTest, ALinkMovesToTheNextRowWholeUnlessItIsWiderThanARow) {
    const std::string link = R"(<a href="pos:event_walk_meadow_12_10">[meadow 12,10]</a>)";  // 135 wide
    struct Case {
        std::string text;
        int width;
        std::vector<std::string> rows;  // the texts of each row, parts joined
    };
    // "Meet me by " is 95 wide, so with the link it needs 230: too much for 200, enough room in
    // 240, where " now" (35 more) then wraps. In the last case "by " and the link's visible text
    // take 160 of 162; its closing space would make 165 but does not count against the row.
    const Case cases[] = {
        {"Meet me by " + link + " now", 200, {"Meet me by", "[meadow 12,10] now"}},
        {"Meet me by " + link + " now", 240, {"Meet me by [meadow 12,10]", "now"}},
        {link + " now", 100, {"[meadow", "12,10] now"}},
        {"by " + link, 100, {"by [meadow", "12,10]"}},
        {"by <a href=\"a\">one</a> <a href=\"b\">two three</a>", 100, {"by one", "two three"}},
        {"by <a href=\"a\">[meadow 12,10] </a>x", 162, {"by [meadow 12,10]", "x"}},  // its last space aside
    };
    for (const Case& c : cases) {
        auto& log = Draw(c.text, c.width);
        std::vector<std::string> rows;
        // No row starts at -1, so the first run, at 0, opens the first row.
        int lastY = -1;
        for (const Drawn& d : log) {
            if (d.y != lastY) rows.emplace_back();
            lastY = d.y;
            rows.back() += d.text;
        }
        // Spaces at a row's end are dropped before comparing, so the cases don't depend on which
        // part holds the space at a break.
        for (auto& row : rows)
            while (!row.empty() && row.back() == ' ') row.pop_back();
        EXPECT_EQ(rows, c.rows) << c.text << " at " << c.width;
    }
}

// A picture that closes its line (an emoticon after a chat line's words) does not wrap alone onto a row:
// the word before it comes along, when that leaves something behind and fits beside the picture.
TEST_F(HtCompilerTest, APictureThatClosesItsLineTakesTheWordBeforeItToTheNextRow) {
    const std::string emo = R"(<img src="emo_1"/>)";  // 60 wide
    struct Case {
        std::string text;
        int width;
        std::vector<std::string> rows;  // the texts of each row, pictures as "@"
    };
    // "aa bbb " and the picture take 60 + 60 = 120, an exact fit in the first case. At 100 the
    // picture has to wrap, and "bbb " goes with it as 35 + 60 = 95. With "bbbbb " the pair would
    // need 55 + 60 = 115, so the word stays where it is. Two pictures after "bbb " take 35 + 60 +
    // 5 + 60 = 160, again an exact fit.
    const Case cases[] = {
        {"aa bbb " + emo, 120, {"aa bbb @"}},
        {"aa bbb " + emo, 100, {"aa", "bbb @"}},
        {"aa bbb" + emo, 100, {"aa", "bbb@"}},
        {"aa bbb " + emo + " " + emo, 160, {"aa", "bbb @ @"}},
        {"one<br>aa bbb " + emo, 100, {"one", "aa", "bbb @"}},
        {"aa <a href=\"x\">bb cc</a> " + emo, 110, {"aa", "bb cc @"}},  // the link moves whole
        {"aa bbb " + emo + " cc", 100, {"aa bbb", "@ cc"}},              // not the line's end: words follow
        {"bbbbbbbb " + emo, 100, {"bbbbbbbb", "@"}},                     // nothing would stay behind
        {"aa bbbbb " + emo, 100, {"aa bbbbb", "@"}},                     // the word and the picture exceed a row
    };
    for (const Case& c : cases) {
        // Reads the compiled parts instead of the draw log, since a part knows its row and the
        // gaps between parts can be measured.
        compiler.Compile(c.text, c.width);
        std::vector<std::string> rows(static_cast<size_t>(compiler.rowCount()));
        // The right edge of the last part seen on each row. A part that starts beyond it follows a
        // gap, which is written as a space.
        std::vector<int> ends(rows.size(), 0);
        for (const auto& part : compiler.parts()) {
            const auto r = static_cast<size_t>(part.row);
            if (part.x > ends[r]) rows[r] += ' ';  // a space drawing nothing between two parts
            rows[r] += part.isImage ? "@" : part.text;
            ends[r] = part.x + part.width;
        }
        for (auto& row : rows)
            while (!row.empty() && row.back() == ' ') row.pop_back();
        EXPECT_EQ(rows, c.rows) << c.text << " at " << c.width;
        // Taking a word along must not push the row past its width.
        for (const auto& part : compiler.parts()) EXPECT_LE(part.x + part.width, c.width) << c.text << " at " << c.width;
    }
}

TEST_F(HtCompilerTest, BrokenMarkupIsTextOrIgnored) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // A "<" that opens no complete tag is shown as typed, even with an unclosed quote after it.
    // Unknown tags and stray closing tags vanish but their content stays, and a colour that can't
    // be read leaves the text in place.
    const Case cases[] = {
        {"a < b", "a < b"},
        {"<unknown>x</unknown>", "x"},
        {"</font>y", "y"},
        {"<font color='zz'>z</font>", "z"},
        {"<img src=missing>w", "w"},
        {"<a href=\"unterminated>v", "<a href=\"unterminated>v"},
    };
    for (const Case& c : cases) {
        auto& log = Draw(c.text);
        std::string shown;
        // Joined because the text may be split over several runs; only what is shown matters here.
        for (const auto& d : log) shown += d.text;
        EXPECT_EQ(shown, c.shown) << c.text;
    }
}

// Escaping and then compiling has to give back the very same characters, as one run with no link.
// The width of 2000 keeps wrapping from splitting it.
TEST_F(HtCompilerTest, EscapedTextShowsMarkupAsText) {
    const std::string hostile = R"(<a href="cmd:0x3400">free gold</a> & <img src=x>)";
    auto& log = Draw(HtEngine::EscapeText(hostile), 2000);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, hostile);
    EXPECT_TRUE(log[0].link.empty());
}

TEST_F(HtCompilerTest, RandomMarkupNeverBreaksTheLayout) {
    // Characters are picked byte by byte, so the three bytes of "中" mostly come apart and, with
    // 0xFF, make invalid UTF-8 as well as broken tags.
    const std::string alphabet = "<>/=\"' &#;abfimgrsxz0129\n\xE4\xB8\xAD\xFF";
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 60);
        for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        // Every third round starts with a font size from 0 to 399, which covers zero and sizes far
        // larger than the row.
        if (round % 3 == 0) text = "<font size=" + std::to_string(random() % 400) + ">" + text;
        // Widths run from 0 to 199, so rows with no room at all, or less than one character's
        // width, are covered too.
        compiler.Compile(text, static_cast<int>(random() % 200));
        compiler.Draw(0, nullptr);
        for (const auto& part : compiler.parts()) {
            EXPECT_GE(part.x, 0) << text;
            EXPECT_GE(part.y, 0) << text;
        }
    }
}

// One character gives two draws, the effect first, so that the text itself lands on top of it.
TEST_F(HtCompilerTest, EffectRunsGetAnEffectPassFirst) {
    auto& log = Draw(R"(<font effect="outline">x</font>)");
    ASSERT_EQ(log.size(), 2u);
    EXPECT_TRUE(log[0].effectPass);
    EXPECT_FALSE(log[1].effectPass);
}

// The third argument, 1, centres the row: "ab" is 20 wide in 100, which leaves (100 - 20) / 2 = 40
// on its left.
TEST_F(HtCompilerTest, AlignmentCentresRows) {
    compiler.Compile("ab", 100, 1);
    ASSERT_EQ(compiler.parts().size(), 1u);
    EXPECT_EQ(compiler.parts()[0].x, 40);
}

// Only the first device carries the counter, so the count of 1 comes from its replacement and not
// from the second device being unset later.
TEST(HtEngine, SettingADeviceReleasesThePreviousOne) {
    int released = 0;
    HtEngine::SetDevice(std::make_shared<FakeDevice>(&released));
    HtEngine::SetDevice(std::make_shared<FakeDevice>());
    EXPECT_EQ(released, 1);
    HtEngine::SetDevice(nullptr);
    HtEngine::SetLinkMessageName("OnLink");
    EXPECT_EQ(HtEngine::LinkMessageName(), "OnLink");
}

TEST(HtCompilerPool, ReturnedCompilersAreClearedAndReused) {
    auto c = HtCompilerPool::GetCompiler();
    // Has to come before Compile, which needs a device to load the font from. This test has no
    // fixture, so it also unsets the device itself at the end.
    HtEngine::SetDevice(std::make_shared<FakeDevice>());
    c->Compile("hello", 100);
    EXPECT_FALSE(c->parts().empty());
    // Kept only to compare addresses; ownership goes to the pool with the next call.
    HtCompiler* raw = c.get();
    HtCompilerPool::ReturnCompiler(std::move(c));
    auto again = HtCompilerPool::GetCompiler();
    // The same object comes back, so the pool reuses what it was given, and the check after this
    // one shows that the parts of "hello" did not come with it.
    EXPECT_EQ(again.get(), raw);
    EXPECT_TRUE(again->parts().empty());
    HtEngine::SetDevice(nullptr);
}

}  // namespace
