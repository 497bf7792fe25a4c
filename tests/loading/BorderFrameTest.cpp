// The nine-part frame's layouts.
#include <gtest/gtest.h>

#include "core/loading/BorderFrame.h"
#include "platform/engine/GameObject.h"
#include "tests/support/engine/EngineFixture.h"

namespace {

using engine::Vector3;

class BorderFrameTest : public engine::testing::EngineTest {
protected:
    BorderFrameTest() {
        auto root = engine::GameObject::Create("Frame");
        frame = root->AddComponent<BorderFrame>();
        for (BorderFrame::Part* part : {&frame->Centre, &frame->TopLeft, &frame->Top, &frame->TopRight, &frame->Left,
                                        &frame->Right, &frame->BottomLeft, &frame->Bottom, &frame->BottomRight}) {
            *part = engine::GameObject::Create("part")->transform();
        }
        for (BorderFrame::Part corner : {frame->TopLeft, frame->TopRight, frame->BottomLeft, frame->BottomRight}) {
            corner->SetLocalScale({20, 20, 1});
        }
        frame->Left->SetLocalScale({12, 1, 1});
        frame->Bottom->SetLocalScale({1, 12, 1});
        frame->Top->SetLocalScale({1, 12, 1});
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
    ExpectVector(frame->Left->localPosition(), {0, -10, 0});
    ExpectVector(frame->Left->localScale(), {12, 80, 0});
    ExpectVector(frame->Bottom->localPosition(), {10, -100, 0});
    ExpectVector(frame->Bottom->localScale(), {180, 12, 1});
    ExpectVector(frame->Top->localPosition(), {195, 0, 0});
    ExpectVector(frame->Top->localScale(), {190, 12, 1});
    ExpectVector(frame->Centre->localScale(), {200, 90, 1});
    ExpectVector(frame->Centre->localPosition(), {0, -10, 0});
    ExpectVector(frame->Right->localPosition(), {200, -90, 0});
    ExpectVector(frame->Right->localScale(), {1, 80, 0});
    ExpectVector(frame->BottomLeft->localPosition(), {0, -100, 1});
    ExpectVector(frame->BottomRight->localPosition(), {200, -100, 0});

    frame->TopOrnament = engine::GameObject::Create("ornament")->transform();
    frame->CornerOrnament = engine::GameObject::Create("corner")->transform();
    frame->Layout();
    ExpectVector(frame->TopOrnament->localPosition(), {100, -10, 0});
    ExpectVector(frame->CornerOrnament->localPosition(), {196, -6, 0});
}

TEST_F(BorderFrameTest, NothingWhileAutoLayoutIsOff) {
    frame->AutoLayout = false;
    frame->Layout();
    ExpectVector(frame->Centre->localScale(), {1, 1, 1});
    ExpectVector(frame->Left->localPosition(), {0, 0, 0});
}

TEST_F(BorderFrameTest, ThinLayoutSetsPivotsAndThinEdges) {
    std::vector<int> pivots;
    frame->SetPivot = [&](engine::Transform&, int pivot) { pivots.push_back(pivot); };
    frame->AutoLayout = false;  // not looked at
    frame->LayoutThin();
    EXPECT_EQ(pivots, (std::vector<int>{0, 6, 6, 2, 0, 8, 6, 2, 2}));
    ExpectVector(frame->Left->localScale(), {80, 5, 1});
    ExpectVector(frame->Right->localScale(), {80, 5, 1});
    ExpectVector(frame->Bottom->localScale(), {180, 5, 1});
    ExpectVector(frame->Top->localScale(), {190, 5, 1});
    ExpectVector(frame->Top->localPosition(), {195, 0, 0});
    ExpectVector(frame->Centre->localScale(), {200, 100, 1});
}

}  // namespace
