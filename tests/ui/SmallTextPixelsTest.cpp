// On the real GL path: small labels draw every letter. Glyphs are rasterised at 32 pixels and drawn at
// a third of that; the thin stems of "l" and "i" must leave ink wherever the label stands, also when
// they reached the atlas in a later upload than the label's first letters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "tests/support/render/OffscreenCapture.h"

namespace {

constexpr int kWidth = 800, kHeight = 480;

struct Placed {
    std::string text;
    float size;
    float x, y;  // the label's top-left corner, world units (one a pixel, origin mid-screen)
};

class SmallTextPixelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        capture = std::make_unique<render::testing::OffscreenCapture>(engine, kWidth, kHeight);
        if (!capture->Ready()) GTEST_SKIP() << capture->Reason();
        engine::Screen::SetResolution(kWidth, kHeight);
        auto cameraObject = engine::GameObject::Create("ui camera");
        cameraObject->transform()->SetPosition({0, 0, -100});
        auto camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(kHeight / 2.0f);
        camera->SetBackgroundColor({0, 0, 0, 1});
        cameraObject->AddComponent<UICamera>();
        // A font of its own, so that which glyphs go up in which upload is this test's doing.
        font = UIFont::CreateDefault(32);
        ASSERT_TRUE(font);
    }
    void TearDown() override { capture.reset(); }

    void Show(const Placed& p) {
        auto object = engine::GameObject::Create("label " + p.text);
        auto label = object->AddComponent<UILabel>();
        label->SetFont(font);
        label->SetText(p.text);
        label->SetPivot(UIWidget::Pivot::TopLeft);
        label->SetColor({1, 1, 1, 1});
        object->transform()->SetLocalPosition({p.x, p.y, 0});
        object->transform()->SetLocalScale({p.size, p.size, 1});
        objects.push_back(object);
    }

    // One line a glyph of the label whose box on the screen shows no ink.
    std::vector<std::string> Blank(const std::vector<render::Color32>& screen, const Placed& p) {
        std::vector<std::string> found;
        const UIFont::Layout layout = font->Print(p.text, engine::Color::white(), false);
        const float k = p.size / static_cast<float>(font->size());
        size_t letter = 0;
        for (const UIFont::Placed& g : layout.glyphs) {
            const UIFont::Glyph& glyph = *g.glyph;
            // The glyph's box in screen pixels, rows from the bottom.
            const float x0 = kWidth / 2.0f + p.x + (g.x + static_cast<float>(glyph.offsetX)) * k;
            const float x1 = x0 + static_cast<float>(glyph.width) * k;
            const float top = kHeight / 2.0f + p.y - static_cast<float>(font->ascent() - glyph.offsetY) * k;
            const float bottom = top - static_cast<float>(glyph.height) * k;
            int ink = 0;
            // Pixels whose centres lie within half a pixel of the box.
            for (int row = static_cast<int>(std::floor(bottom - 1)); row <= static_cast<int>(std::ceil(top + 1)); ++row)
                for (int col = static_cast<int>(std::floor(x0 - 1)); col <= static_cast<int>(std::ceil(x1 + 1)); ++col) {
                    const float cx = static_cast<float>(col) + 0.5f, cy = static_cast<float>(row) + 0.5f;
                    if (cx < x0 - 0.5f || cx > x1 + 0.5f || cy < bottom - 0.5f || cy > top + 0.5f) continue;
                    if (col < 0 || row < 0 || col >= kWidth || row >= kHeight) continue;
                    const render::Color32 c = screen[static_cast<size_t>(row) * kWidth + static_cast<size_t>(col)];
                    ink = std::max({ink, static_cast<int>(c.r), static_cast<int>(c.g), static_cast<int>(c.b)});
                }
            // A third of full white: a stem spread over two pixels still shows half of it in each.
            if (ink < 85) {
                char at[64];
                std::snprintf(at, sizeof at, "%.3f", p.x);
                found.push_back("\"" + p.text + "\" at " + std::to_string(static_cast<int>(p.size)) + " px, x " + at +
                                ": letter " + std::to_string(letter) + " has no ink (brightest " + std::to_string(ink) + ")");
            }
            ++letter;
        }
        return found;
    }

    // The screen rows the labels below the first one take (rows from the bottom).
    static std::vector<render::Color32> Rows(const std::vector<render::Color32>& screen, int from, int to) {
        return {screen.begin() + static_cast<std::ptrdiff_t>(from) * kWidth, screen.begin() + static_cast<std::ptrdiff_t>(to) * kWidth};
    }

    engine::Engine engine;
    std::unique_ptr<render::testing::OffscreenCapture> capture;
    std::shared_ptr<UIFont> font;
    std::vector<engine::Ref<engine::GameObject>> objects;
};

TEST_F(SmallTextPixelsTest, ThinLettersAddedInALaterUploadDrawAtEveryPlaceAndSmallSize) {
    // The first letters go up with the atlas's first upload, the rest in a block of their own later.
    Show({"Hea", 11, -390, 230});
    engine.Step(1.0 / 30);
    std::vector<Placed> labels;
    const std::string texts[] = {"Health", "lil", "Magic II"};
    float y = 200;
    for (float size : {9.0f, 10.0f, 11.0f, 12.0f})
        for (const std::string& text : texts) {
            // Eight places a pixel apart by an eighth, so that the stems meet every phase of the pixels.
            for (int phase = 0; phase < 8; ++phase)
                labels.push_back({text, size, -390.0f + 95.0f * static_cast<float>(phase) + static_cast<float>(phase) / 8.0f, y});
            y -= 20;
        }
    for (const Placed& p : labels) Show(p);
    engine.Step(1.0 / 30);
    engine.Step(1.0 / 30);
    const std::vector<render::Color32> screen = capture->Read();
    ASSERT_EQ(screen.size(), static_cast<size_t>(kWidth) * kHeight);
#ifdef SMALL_TEXT_PICTURE
    capture->Save(SMALL_TEXT_PICTURE);
#endif
    std::vector<std::string> blank;
    for (const Placed& p : labels)
        for (std::string& line : Blank(screen, p)) blank.push_back(std::move(line));
    std::string all;
    for (const std::string& line : blank) all += line + "\n";
    EXPECT_TRUE(blank.empty()) << blank.size() << " letters drawn blank:\n" << all;
}

// The smaller level under each block of glyphs is made on the CPU; glyphs that came in two blocks must
// draw as they do from the level the driver makes for the whole atlas.
TEST_F(SmallTextPixelsTest, GlyphsOfALaterUploadDrawAsFromTheDriversLevels) {
    std::vector<Placed> labels;
    float y = 200;
    for (float size : {9.0f, 10.0f, 11.0f, 16.0f}) {
        for (int phase = 0; phase < 4; ++phase)
            labels.push_back({"Health lil Magic II", size, -390.0f + 190.0f * static_cast<float>(phase) + static_cast<float>(phase) / 4.0f, y});
        y -= 24;
    }
    for (const Placed& p : labels) Show(p);
    engine.Step(1.0 / 30);
    // The sampler set again has the driver make the smaller level of the whole atlas anew.
    font->texture()->SetFilterMode(render::FilterMode::Bilinear);
    font->texture()->SetFilterMode(render::FilterMode::Trilinear);
    engine.Step(1.0 / 30);
    const std::vector<render::Color32> first = Rows(capture->Read(), 100, 460);
    for (auto& object : objects) object->SetActive(false);
    objects.clear();
    // A new font whose first upload has three letters; the rest follow in a block.
    font = UIFont::CreateDefault(32);
    ASSERT_TRUE(font);
    Show({"Hea", 11, -390, 235});
    engine.Step(1.0 / 30);
    for (const Placed& p : labels) Show(p);
    engine.Step(1.0 / 30);
    engine.Step(1.0 / 30);
    const std::vector<render::Color32> later = Rows(capture->Read(), 100, 460);
    ASSERT_EQ(first.size(), later.size());
    int differ = 0, worst = 0, inked = 0;
    for (size_t i = 0; i < first.size(); ++i) {
        const int d = std::abs(static_cast<int>(first[i].r) - static_cast<int>(later[i].r));
        if (first[i].r > 40) ++inked;
        if (d > 2) ++differ;
        worst = std::max(worst, d);
    }
    EXPECT_GT(inked, 500) << "the labels drew";
    EXPECT_EQ(differ, 0) << "pixels off by more than rounding; worst " << worst;
}

// The atlas starts a few rows high and grows as glyphs come; labels drawn before it grew draw the same
// after, and the text that made it grow draws too.
TEST_F(SmallTextPixelsTest, LabelsDrawTheSameAfterTheirFontsAtlasGrew) {
    const int firstRows = font->texture()->height();
    EXPECT_LE(firstRows, 256) << "a new font's atlas holds the rows its first glyphs need, not the whole square";
    std::vector<Placed> labels;
    float y = 200;
    for (float size : {9.0f, 11.0f, 16.0f, 24.0f}) {
        for (int phase = 0; phase < 2; ++phase)
            labels.push_back({"Health lil Magic II", size, -390.0f + 380.0f * static_cast<float>(phase) + static_cast<float>(phase) / 4.0f, y});
        y -= 32;
    }
    for (const Placed& p : labels) Show(p);
    engine.Step(1.0 / 30);
    engine.Step(1.0 / 30);
    const std::vector<render::Color32> before = Rows(capture->Read(), 100, 460);
    // Some hundreds of letters more (Latin, Greek, Cyrillic, Han), in a line below the others.
    std::string many;
    const auto append = [&many](char32_t c) {
        if (c < 0x800) {
            many += static_cast<char>(0xC0 | (c >> 6));
        } else {
            many += static_cast<char>(0xE0 | (c >> 12));
            many += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        }
        many += static_cast<char>(0x80 | (c & 0x3F));
    };
    for (char32_t c = 0x100; c < 0x180; ++c) append(c);
    for (char32_t c = 0x391; c < 0x3CA; ++c) append(c);
    for (char32_t c = 0x410; c < 0x450; ++c) append(c);
    for (char32_t c = 0x4E00; c < 0x4E80; ++c) append(c);
    const Placed line{many, 7, -395, -170};
    Show(line);
    engine.Step(1.0 / 30);
    engine.Step(1.0 / 30);
    const std::vector<render::Color32> screen = capture->Read();
    EXPECT_GT(font->texture()->height(), firstRows) << "the letters filled the first rows and the atlas grew";
    const std::vector<render::Color32> after = Rows(screen, 100, 460);
    ASSERT_EQ(before.size(), after.size());
    // The grown atlas goes up whole and the driver makes its smaller level (as on a font's first upload),
    // which rounds as the level made for a block does to within a step or two.
    int differ = 0, worst = 0, inked = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        const int d = std::max({std::abs(before[i].r - after[i].r), std::abs(before[i].g - after[i].g),
                                std::abs(before[i].b - after[i].b)});
        if (before[i].r > 40) ++inked;
        if (d > 2) ++differ;
        worst = std::max(worst, d);
    }
    EXPECT_GT(inked, 500) << "the labels drew";
    EXPECT_EQ(differ, 0) << "pixels of the labels drawn before the atlas grew changed; worst " << worst;
    int lineInk = 0;
    for (const render::Color32& c : Rows(screen, 40, 100)) lineInk += c.r > 40 ? 1 : 0;
    EXPECT_GT(lineInk, 500) << "the line of new letters drew";
}

}  // namespace
