// The new-function guide as the screen shows it: while its mask grows, the screen away from the pointer
// is the backdrop darkened by the mask (black at 45 %) and nothing else; the copy of the button the step
// leads to stays a button-sized picture under the pointer.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "tests/support/ui/GalleryStage.h"
#include "tests/tasks_ui/TasksUiFixture.h"

namespace tasksui {
namespace {

class GuideMaskTest : public TasksUiTest {
protected:
    // The server's guide command (queue kind 0x0500, mode 1).
    void ServerGuide(const std::string& key) {
        auto table = std::make_shared<KeyedTable>();
        table->Set(PayloadKey::Shared7, Value::Int32(1));
        table->Set(PayloadKey::Goods3FD9A, Value::Text(key));
        table->Set(PayloadKey::Text, Value::Text(""));
        table->Set(PayloadKey::Goods3FD9B, Value::Text(""));
        Queue(0x0500, Value::Table(table));
    }
    static bool Near(uint8_t got, float want) { return std::fabs(static_cast<float>(got) - want) <= 3; }
    // got is was darkened by some part of the mask: the same colour scaled by a factor in 0.55..1 (the
    // mask's soft edge dims part way).
    static bool Dimmed(const render::Color32& got, const render::Color32& was) {
        const float f = static_cast<float>(got.r) / std::max<float>(was.r, 1);
        return f >= 0.53f && f <= 1.02f && Near(got.g, was.g * f) && Near(got.b, was.b * f);
    }
    static bool Darkened(const render::Color32& got, const render::Color32& was) {
        return Near(got.r, was.r * 0.55f) && Near(got.g, was.g * 0.55f) && Near(got.b, was.b * 0.55f);
    }
};

TEST_F(GuideMaskTest, TheGrowingMaskDarkensTheScreenAndTheButtonCopyStaysButtonSized) {
    ui::testing::GalleryStage stage(engine, *root, std::string(CELLREALM_GALLERY_DIR) + "/tasks");
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    stage.Camera()->SetBackgroundColor({0.8f, 0.6f, 0.4f, 1});  // bright, so that a darkening shows
    auto panel = BuildHud();
    ASSERT_TRUE(panel);
    Frames(2);
    const std::vector<render::Color32> before = stage.Capture().Read();
    ASSERT_EQ(before.size(), 800u * 480u);

    // The upper third of the screen: clear of the pointer's ring and button copy at the centre, the
    // caption and the bar at the bottom.
    std::vector<size_t> probes;
    for (int row = 330; row < 480; row += 15)
        for (int column = 5; column < 800; column += 30) probes.push_back(static_cast<size_t>(row) * 800 + static_cast<size_t>(column));

    ServerGuide("ride");
    bool covered = false;
    for (int frame = 0; frame < 30 && !covered; ++frame) {
        Step();
        ASSERT_TRUE(panel->Mask->activeInHierarchy()) << "frame " << frame;
        const engine::Vector3 scale = panel->Mask->transform()->localScale();
        covered = scale.x >= 2 * 800 - 1 && scale.y >= 2 * 480 - 1;  // grown to twice the screen
        const std::vector<render::Color32> now = stage.Capture().Read();
        for (size_t at : probes) {
            const render::Color32 got = now[at], was = before[at];
            if (covered)
                ASSERT_TRUE(Darkened(got, was)) << "frame " << frame << ", pixel (" << at % 800 << ", " << at / 800 << "): " << int(got.r)
                                                << "," << int(got.g) << "," << int(got.b) << " over " << int(was.r) << ","
                                                << int(was.g) << "," << int(was.b);
            else
                ASSERT_TRUE(Dimmed(got, was))
                    << "frame " << frame << ", pixel (" << at % 800 << ", " << at / 800 << "): " << int(got.r) << "," << int(got.g)
                    << "," << int(got.b) << " over " << int(was.r) << "," << int(was.g) << "," << int(was.b);
        }
    }
    EXPECT_TRUE(covered) << "the mask grows to twice the screen";
    std::string error;
    EXPECT_TRUE(stage.Shoot("GuideMaskGrown", &error)) << error;

    // The copy of the button under the pointer stays about the size of the bar's button it stands for.
    auto mount = ButtonByKey(*panel, "mount");
    ASSERT_TRUE(mount);
    const float button = mount->transform()->Find("Frame")->lossyScale().x;
    ASSERT_TRUE(panel->Highlight);
    for (const auto& part : panel->Highlight->GetComponentsInChildren<UIWidget>(true)) {
        const engine::Vector3 size = part->transform()->lossyScale();
        EXPECT_LE(std::fabs(size.x), 2.0f * button) << part->gameObject()->name();
        EXPECT_LE(std::fabs(size.y), 2.0f * button) << part->gameObject()->name();
    }
}

}  // namespace
}  // namespace tasksui
