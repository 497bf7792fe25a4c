// The text frame's geometry and screen test, and the item tip built from its layout: frame placement
// from the screen-edge anchors, compare frames, the reveal and the overlay animation.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "tests/widgets/WidgetsFixture.h"
#include "windows/widgets/AvatarPreview.h"
#include "windows/widgets/IconCell.h"
#include "windows/widgets/TextFrame.h"

namespace widgetstest {
namespace {

class TipTest : public WidgetsTest {
protected:
    TipTest() {
        tip = Build("AvatarPreview");
        preview = tip->GetComponent<AvatarPreview>();
        preview->Manager = engine::Ref<MainUiManager>(manager.get());
        preview->Bind();
        Step();
    }
    engine::Vector3 At(const engine::Ref<engine::GameObject>& object) const { return object->transform()->localPosition(); }
    engine::Vector3 At(const engine::Ref<engine::Transform>& part) const { return part->localPosition(); }

    engine::Ref<engine::GameObject> tip;
    engine::Ref<AvatarPreview> preview;
};

TEST_F(TipTest, TheBackdropFollowsTheTextAndTheClipTheHeight) {
    struct Case {
        int32_t height;
        float backdrop;
        float clip;
    };
    // 10 lines at font size 26 need 10 x 42 = 420 units.
    const Case cases[] = {{300, 380, 270}, {500, 480, 470}};
    auto& frame = *preview->MainFrame;
    frame.KeepInside = false;
    for (const Case& c : cases) {
        frame.Width = 400;
        frame.Height = c.height;
        frame.FitToLabel(10, nullptr);
        EXPECT_FLOAT_EQ(frame.ContentBackground->transform()->localScale().y, c.backdrop) << "height " << c.height;
        EXPECT_FLOAT_EQ(frame.ClipPanel->clipRange().w, c.clip) << "height " << c.height;
    }
}

TEST_F(TipTest, TheNinePartsFollowTheSizeWithIntegerHalves) {
    auto& frame = *preview->MainFrame;
    frame.KeepInside = false;
    frame.Width = 401;
    frame.Height = 301;
    frame.Layout();
    const auto origin = At(frame.Centre);
    EXPECT_EQ(frame.Centre->localScale(), engine::Vector3(401, 301, 1));
    EXPECT_EQ(At(frame.TopEdge), engine::Vector3(origin.x + 200, origin.y, 0)) << "the half width is an integer";
    EXPECT_EQ(At(frame.BottomEdge), engine::Vector3(origin.x + 200, origin.y - 301, 0));
    EXPECT_EQ(At(frame.LeftEdge), engine::Vector3(origin.x, origin.y - 150, 0));
    EXPECT_EQ(At(frame.RightEdge), engine::Vector3(origin.x + 401, origin.y - 150, 1));
    EXPECT_EQ(frame.LeftEdge->localScale(), engine::Vector3(251, 50, 1));
    EXPECT_EQ(frame.TopEdge->localScale(), engine::Vector3(351, 50, 0));
    EXPECT_EQ(At(frame.BottomRightCorner), engine::Vector3(origin.x + 401, origin.y - 301, 0));

    const auto top = At(frame.TopEdge);
    EXPECT_EQ(At(frame.Picture->gameObject()), engine::Vector3(top.x - 144.4f, top.y - 52, -4));
    auto title = engine::GameObject::Create("Title");
    frame.TitleObject = title;
    frame.Layout();
    EXPECT_EQ(At(title), engine::Vector3(top.x + 160, top.y - 40, -4));
    EXPECT_EQ(At(frame.Picture->gameObject()), engine::Vector3(top.x - 144.5f, top.y - 52, -4)) << "with a title";
    EXPECT_EQ(frame.Picture->transform()->localScale(), engine::Vector3(90, 90, 1));
}

TEST_F(TipTest, AFramePastTheRightLimitMovesItsRootBack) {
    auto& frame = *preview->MainFrame;
    auto shifted = engine::GameObject::Create("Shifted");
    frame.ShiftedRoot = shifted;
    frame.ParentObject = {};
    frame.Holder = preview->MainHolder;  // at x -200
    frame.Height = 100;
    const float x0 = At(frame.Centre).x;
    frame.Width = 837;
    frame.Layout();
    const float past = -200 + x0 + 837 - 400;  // 37 with the centre at -200
    EXPECT_NEAR(past, 37, 1);
    EXPECT_FLOAT_EQ(At(shifted).x, -past);
    frame.Width = 400;
    shifted->transform()->SetLocalPosition({0, 0, 0});
    frame.Layout();
    EXPECT_EQ(At(shifted), engine::Vector3(0, 0, 0)) << "a frame inside stays";

    // Below the bottom limit: the lower shift object, when there is one, goes up instead.
    auto lower = engine::GameObject::Create("Lower");
    frame.LowerShiftObject = lower;
    frame.Height = 600;  // bottom at y0 - 600 = -410 with the holder at 0
    frame.Layout();
    EXPECT_FLOAT_EQ(At(lower).y, -240 - (At(frame.Centre).y - 600 + At(preview->MainHolder).y));
    EXPECT_FLOAT_EQ(At(shifted).y, 0);
}

TEST_F(TipTest, ThePictureStopsTheSpinnerInTheNextFrame) {
    auto& frame = *preview->MainFrame;
    frame.Picture->SetMaterial(nullptr);
    Frames(3);
    EXPECT_TRUE(frame.Spinner->activeSelf()) << "no picture: the spinner turns";
    EXPECT_EQ(At(frame.Spinner), At(frame.Picture->gameObject()));
    frame.FitToLabel(1, engine::Texture2D::Create(8, 8));
    EXPECT_TRUE(frame.Picture->material()->mainTexture());
    Step();
    EXPECT_FALSE(frame.Spinner->activeSelf());
}

// The main frame alone stands from the screen's top, as tall as what it holds (here three empty lines:
// its least height), never taller than the screen, with its clipped words over the whole of it.
TEST_F(TipTest, TheMainFrameAloneStandsFromTheScreenTopAsTallAsWhatItHolds) {
    preview->SetPartsVisible(false);
    const float hostY = At(tip).y + At(windowRoot).y;
    preview->BuildLayeredView(3, nullptr, nullptr, nullptr);
    const int32_t height = preview->MainFrame->Height;
    EXPECT_GT(height, 0);
    EXPECT_LT(height, 480) << "the frame took the screen's height, empty under its words";
    EXPECT_EQ(preview->MainFrame->Width, AvatarPreview::MainFrameWidth);
    EXPECT_FLOAT_EQ(At(preview->MainHolder).y, 240 - 190 - hostY);
    // The frame's top 12 over the clip's place: the clip stands centred in the frame.
    EXPECT_FLOAT_EQ(preview->MainFrame->ClipPanel->clipRange().y, -12 - static_cast<float>(height) / 2) << "the interface camera's size is 1";
    EXPECT_FLOAT_EQ(preview->MainFrame->ClipPanel->clipRange().w, static_cast<float>(height) - 30);
    EXPECT_EQ(preview->FirstCompareFrame->Height, 480) << "compare frames keep what the layout gave them";
    EXPECT_FALSE(preview->FirstCompareFrame->gameObject()->activeInHierarchy());

    // The reveal comes a fifth of a second after the layout.
    Frames(5, 0.03);
    EXPECT_FLOAT_EQ(preview->MainHolderPanel->alpha(), 0);
    Frames(3, 0.03);
    EXPECT_FLOAT_EQ(preview->MainHolderPanel->alpha(), 1);
    for (auto& panel : preview->PartPanels) EXPECT_FLOAT_EQ(panel->alpha(), 1);
}

// Hidden, the tip is walked for what takes presses once, and again only when something comes under it
// (a button its owner adds or shows), which is then held with the rest until the tip shows.
TEST_F(TipTest, AHiddenTipIsWalkedAgainOnlyWhenSomethingComesUnderIt) {
    preview->SetPartsVisible(false);
    Frames(2);  // the first frame lays the tip's parts out
    const auto settled = preview->PressHold().Walks();
    Frames(10);
    EXPECT_EQ(preview->PressHold().Walks(), settled) << "walked every frame while nothing under it changed";
    EXPECT_TRUE(preview->PressHold().Holding());

    auto button = engine::GameObject::Create("Button");
    button->transform()->SetParent(preview->MainHolder->transform(), false);
    auto box = button->AddComponent<engine::BoxCollider>();
    Frames(2);
    EXPECT_FALSE(box->enabled()) << "a button added under the hidden tip takes presses";
    const auto walked = preview->PressHold().Walks();
    EXPECT_GT(walked, settled);
    Frames(10);
    EXPECT_EQ(preview->PressHold().Walks(), walked);

    preview->SetPartsVisible(true);
    Frames(1);
    EXPECT_TRUE(box->enabled()) << "the shown tip's button takes no press";
    EXPECT_FALSE(preview->PressHold().Holding());
}

// Two compare frames share the height: each at most half of it, the second right under the first.
TEST_F(TipTest, TwoCompareFramesShareTheHeightAndStayInsideTheScreen) {
    parts->TopAnchor->SetLocalPosition({0, 241, 0});  // H = 481: halves and quarters are integer divisions
    preview->FirstCompareHolder->SetActive(true);
    preview->SecondCompareHolder->SetActive(true);
    const float hostY = At(tip).y + At(windowRoot).y;
    preview->BuildLayeredView(3, nullptr, nullptr, nullptr);
    const auto main = At(preview->MainHolder);
    const int32_t upper = preview->FirstCompareFrame->Height, lower = preview->SecondCompareFrame->Height;
    EXPECT_GT(upper, 0);
    EXPECT_LE(upper, 240);
    EXPECT_GT(lower, 0);
    EXPECT_LE(lower, 240);
    EXPECT_FLOAT_EQ(At(preview->FirstCompareHolder).x, main.x + 400);
    EXPECT_FLOAT_EQ(At(preview->FirstCompareHolder).y, 120 - 30 - hostY);
    EXPECT_FLOAT_EQ(At(preview->SecondCompareHolder).x, main.x + 400);
    EXPECT_FLOAT_EQ(At(preview->SecondCompareHolder).y, At(preview->FirstCompareHolder).y - static_cast<float>(upper) - 4);
    EXPECT_FLOAT_EQ(preview->FirstCompareFrame->ClipPanel->clipRange().y, -12 - static_cast<float>(upper) / 2);
    EXPECT_FLOAT_EQ(preview->SecondCompareFrame->ClipPanel->clipRange().y, -12 - static_cast<float>(lower) / 2);
    // Each frame's right side stays left of the right edge: the tip's own object moves left.
    for (auto* frame : {preview->MainFrame.get(), preview->FirstCompareFrame.get(), preview->SecondCompareFrame.get()}) {
        const float right = At(frame->Holder).x + At(frame->Centre).x + static_cast<float>(frame->Width) + At(tip).x + At(windowRoot).x;
        EXPECT_LE(right, 400.0f + 1e-3f);
    }
}

TEST_F(TipTest, ASecondCompareAloneLaysOutNoCompareFrame) {
    preview->SecondCompareHolder->SetActive(true);
    const auto before = At(preview->SecondCompareHolder);
    preview->BuildLayeredView(3, nullptr, nullptr, nullptr);
    EXPECT_EQ(At(preview->SecondCompareHolder), before);
    EXPECT_FALSE(preview->SecondCompareFrame->gameObject()->activeSelf() && preview->SecondCompareFrame->Height == 240);
}

TEST_F(TipTest, OverlaysCycleAtHalfAlphaAndHideWhenSwitchedOff) {
    preview->EffectNames[AvatarPreview::Main] = "quality";
    preview->EffectSwitches[AvatarPreview::Main] = true;
    auto& overlay = *preview->OverlaySprites[AvatarPreview::Main];
    overlay.SetColor({1, 0, 0, 1});
    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i) {
        Frames(8, 0.0315);  // 0.252 s
        names.push_back(overlay.spriteName());
    }
    EXPECT_TRUE(overlay.gameObject()->activeSelf());
    EXPECT_TRUE(overlay.atlas()) << "the manager's atlas";
    const std::string infix(IconCell::FrameInfix);
    const std::string first = names.front();
    const int start = first.back() - '0';
    for (int i = 0; i < 5; ++i) EXPECT_EQ(names[static_cast<size_t>(i)], "quality" + infix + std::to_string((start + i) % 4));
    EXPECT_EQ(overlay.color(), engine::Color(1, 1, 1, 0.5f));
    const auto picture = At(preview->MainFrame->Picture->gameObject());
    EXPECT_EQ(overlay.transform()->localPosition(), engine::Vector3(picture.x, picture.y, -5));
    preview->EffectSwitches[AvatarPreview::Main] = false;
    Frames(8, 0.0315);
    EXPECT_FALSE(overlay.gameObject()->activeSelf());
}

}  // namespace
}  // namespace widgetstest
