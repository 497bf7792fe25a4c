// The nine-part frame's layouts.
#include <gtest/gtest.h>

#include "core/loading/BorderFrame.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UISprite.h"
#include "tests/support/engine/EngineFixture.h"

namespace {

using engine::Vector3;

// Builds a 200 x 100 frame with 20 x 20 corners, a left side 12 wide and top and bottom edges 12
// high. The tests run a layout on it and read back the positions, scales and pivots it wrote, so
// the expected numbers all follow from these sizes.
class BorderFrameTest : public engine::testing::EngineTest {
protected:
    BorderFrameTest() {
        auto root = engine::GameObject::Create("Frame");
        frame = root->AddComponent<BorderFrame>();
        // The list holds the addresses of the frame's own fields, so assigning through them fills
        // the frame. The corner loop below can copy the handles, because it changes the sprites'
        // transforms and not the fields.
        for (BorderFrame::Part* part : {&frame->Centre, &frame->TopLeft, &frame->Top, &frame->TopRight, &frame->Left,
                                        &frame->Right, &frame->BottomLeft, &frame->Bottom, &frame->BottomRight}) {
            *part = engine::GameObject::Create("part")->AddComponent<UISprite>();
        }
        for (BorderFrame::Part corner : {frame->TopLeft, frame->TopRight, frame->BottomLeft, frame->BottomRight}) {
            corner->transform()->SetLocalScale({20, 20, 1});
        }
        // The right side gets no scale here and keeps 1, which is why StandardLayout expects a
        // width of 1 for it and 12 for the left.
        frame->Left->transform()->SetLocalScale({12, 1, 1});
        frame->Bottom->transform()->SetLocalScale({1, 12, 1});
        frame->Top->transform()->SetLocalScale({1, 12, 1});
        frame->Width = 200;
        frame->Height = 100;
    }
    engine::Ref<BorderFrame> frame;
};

void ExpectVector(Vector3 actual, Vector3 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

TEST_F(BorderFrameTest, StandardLayout) {
    frame->Layout();  // no ornaments: skipped
    ExpectVector(frame->Left->transform()->localPosition(), {0, -10, 0});
    // The height of 100 less 20 for the corners leaves 80. The thickness stays 12 as set above,
    // while z goes from 1 to 0.
    ExpectVector(frame->Left->transform()->localScale(), {12, 80, 0});
    ExpectVector(frame->Bottom->transform()->localPosition(), {10, -100, 0});
    ExpectVector(frame->Bottom->transform()->localScale(), {180, 12, 1});
    // The top edge does not mirror the bottom one: it is 190 long and placed at x 195, where the
    // bottom is 180 long and placed at x 10.
    ExpectVector(frame->Top->transform()->localPosition(), {195, 0, 0});
    ExpectVector(frame->Top->transform()->localScale(), {190, 12, 1});
    ExpectVector(frame->Centre->transform()->localScale(), {200, 90, 1});
    ExpectVector(frame->Centre->transform()->localPosition(), {0, -10, 0});
    ExpectVector(frame->Right->transform()->localPosition(), {200, -90, 0});
    ExpectVector(frame->Right->transform()->localScale(), {1, 80, 0});
    ExpectVector(frame->BottomLeft->transform()->localPosition(), {0, -100, 1});
    ExpectVector(frame->BottomRight->transform()->localPosition(), {200, -100, 0});

    // The first pass ran with both ornaments null. With them set, a second pass over the same
    // frame centres the top one at 200 / 2 = 100.
    frame->TopOrnament = engine::GameObject::Create("ornament")->AddComponent<UISprite>();
    frame->CornerOrnament = engine::GameObject::Create("corner")->AddComponent<UISprite>();
    frame->Layout();
    ExpectVector(frame->TopOrnament->transform()->localPosition(), {100, -10, 0});
    ExpectVector(frame->CornerOrnament->transform()->localPosition(), {196, -6, 0});
}

TEST_F(BorderFrameTest, NothingWhileAutoLayoutIsOff) {
    frame->AutoLayout = false;
    frame->Layout();
    // The fixture never scales the centre, so a scale of 1 shows that nothing was written to it.
    ExpectVector(frame->Centre->transform()->localScale(), {1, 1, 1});
    ExpectVector(frame->Left->transform()->localPosition(), {0, 0, 0});
}

TEST_F(BorderFrameTest, ThinLayoutSetsPivotsAndThinEdges) {
    frame->AutoLayout = false;  // not looked at
    frame->LayoutThin();
    using Pivot = UIWidget::Pivot;
    EXPECT_EQ(frame->Centre->pivot(), Pivot::TopLeft);
    EXPECT_EQ(frame->Left->pivot(), Pivot::TopRight);
    EXPECT_EQ(frame->Right->pivot(), Pivot::BottomLeft);
    EXPECT_EQ(frame->BottomRight->pivot(), Pivot::BottomRight);
    // The thin layout puts a side's length in x and its thickness of 5 in y, so the left side's 12
    // x 1 becomes 80 x 5. The standard layout has the length in y.
    ExpectVector(frame->Left->transform()->localScale(), {80, 5, 1});
    ExpectVector(frame->Right->transform()->localScale(), {80, 5, 1});
    ExpectVector(frame->Bottom->transform()->localScale(), {180, 5, 1});
    ExpectVector(frame->Top->transform()->localScale(), {190, 5, 1});
    ExpectVector(frame->Top->transform()->localPosition(), {195, 0, 0});
    ExpectVector(frame->Centre->transform()->localScale(), {200, 100, 1});
}

}  // namespace
