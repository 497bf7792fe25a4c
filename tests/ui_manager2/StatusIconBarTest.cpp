// The status icon bar through update cycles of the map scene: icons created, counted down, kept,
// restored and removed; their layout; the detail box; the remaining-time text.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "tests/support/engine/EngineFixture.h"
#include "scene/StatusEffects.h"
#include "ui/StatusIconBar.h"

namespace {

class StatusIconBarTest : public engine::testing::EngineTest {
protected:
    StatusIconBarTest() {
        bar = engine::GameObject::Create("Bar")->AddComponent<StatusIconBar>();
        bar->ListPanel = engine::GameObject::Create("List");
        bar->BarButton = engine::GameObject::Create("Button");
        bar->DetailPanel = engine::GameObject::Create("Detail");
        bar->DetailPanel->SetActive(false);
        bar->DetailLabel = engine::GameObject::Create("Label")->AddComponent<UILabel>();
        Step();
    }
    StatusIcon* Icon(int32_t id) {
        for (auto& icon : bar->ActiveIcons)
            if (icon && icon->StatusId == id) return icon.get();
        return nullptr;
    }
    engine::Ref<StatusIconBar> bar;
};

TEST_F(StatusIconBarTest, FormatRemaining) {
    EXPECT_EQ(StatusIconBar::FormatRemaining(90061), "\n1d1h 1m 1s");
    EXPECT_EQ(StatusIconBar::FormatRemaining(59.9f), "\n59s");
    EXPECT_EQ(StatusIconBar::FormatRemaining(0), "\n0s");
    EXPECT_EQ(StatusIconBar::FormatRemaining(-5), "\n0s");
    EXPECT_EQ(StatusIconBar::FormatRemaining(3600), "\n1h 0s");
}

TEST_F(StatusIconBarTest, DetailHeightByRows) {
    EXPECT_EQ(StatusIconBar::DetailHeight("one"), 104);
    EXPECT_EQ(StatusIconBar::DetailHeight("one\ntwo"), 104);
    EXPECT_EQ(StatusIconBar::DetailHeight("a\nb\nc"), 156);
}

TEST_F(StatusIconBarTest, CyclesKeepRestoreAndDropIcons) {
    bar->SetIcon("haste", 50103, "faster", 10);
    bar->SetIcon("shield", -10, "guarded", StatusIconBar::PermanentSeconds);
    bar->SetIcon("regen", 50104, "healing", StatusIconBar::PermanentSeconds - 1);
    bar->Refresh();
    ASSERT_EQ(bar->ActiveIcons.size(), 3u);
    EXPECT_EQ(Icon(-10)->RemainingSeconds, 0) << "100 days and more is permanent";
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(bar->ActiveIcons[i]->transform()->localPosition(), engine::Vector3(180.0f + 100.0f * static_cast<float>(i), -198, -1));
    EXPECT_TRUE(bar->BarButton->activeSelf());

    Frames(30, 0.1);  // 3 s
    EXPECT_NEAR(Icon(50103)->RemainingSeconds, 7.0f, 0.15f);
    EXPECT_EQ(Icon(-10)->RemainingSeconds, 0);

    // The same id again only updates seconds and text; no second countdown.
    bar->SetIcon("other", 50103, "faster still", 20);
    Frames(10, 0.1);
    EXPECT_NEAR(Icon(50103)->RemainingSeconds, 19.0f, 0.15f);
    EXPECT_EQ(Icon(50103)->Text, "faster still");

    // A cycle with two statuses left: the third icon goes, the others come back in order.
    bar->MarkAllRemoved();
    bar->RestoreIcon("haste", 50103, "faster", 99);
    bar->RestoreIcon("shield", -10, "guarded", 0);
    bar->Refresh();
    ASSERT_EQ(bar->ActiveIcons.size(), 2u);
    EXPECT_FALSE(Icon(50104));
    EXPECT_NEAR(Icon(50103)->RemainingSeconds, 19.0f, 0.15f) << "a restored icon keeps its time";
    Frames(10, 0.1);
    EXPECT_NEAR(Icon(50103)->RemainingSeconds, 18.0f, 0.15f) << "restored in the same frame: still counting";

    bar->RemoveIcon(12345);
    EXPECT_EQ(bar->ActiveIcons.size(), 2u);
    bar->RemoveIcon(-10);
    EXPECT_EQ(bar->ActiveIcons.size(), 1u);

    // A new status restored with more than 100 days keeps its time and counts down.
    bar->RestoreIcon("long", 50111, "long", 9000000);
    Frames(10, 0.1);
    EXPECT_NEAR(Icon(50111)->RemainingSeconds, 8999999.0f, 1.0f);

    // A cycle with no status left.
    bar->DetailPanel->SetActive(true);
    bar->MarkAllRemoved();
    bar->Refresh();
    Step();
    EXPECT_TRUE(bar->ActiveIcons.empty());
    EXPECT_FALSE(bar->BarButton->activeSelf());
    EXPECT_FALSE(bar->DetailPanel->activeSelf());
    EXPECT_TRUE(bar->ListPanel->GetComponentsInChildren<StatusIcon>(true).empty()) << "the icons are gone";
}

TEST_F(StatusIconBarTest, TheDetailBoxShowsTheTextWithALiveRemainingTime) {
    bar->SetIcon("haste", 50103, "faster", 61);
    bar->Refresh();
    StatusIcon* icon = Icon(50103);
    icon->OnClicked();
    EXPECT_TRUE(bar->DetailPanel->activeSelf());
    EXPECT_EQ(bar->DetailPanel->transform()->localPosition(), engine::Vector3(220, -270, -20));
    EXPECT_EQ(bar->DetailLabel->text(), "faster\n1m 0s");
    Frames(15, 0.1);
    EXPECT_EQ(bar->DetailLabel->text(), "faster\n59s");
    // Once the box is hidden its countdown ends.
    bar->DetailPanel->SetActive(false);
    Frames(15, 0.1);
    EXPECT_EQ(bar->DetailLabel->text(), "faster\n59s");
}

}  // namespace

namespace {

// The map scene's status handling reaches the bar through its seam, and nothing once the bar is gone.
TEST_F(StatusIconBarTest, TheMapScenesStatusCallsReachTheBar) {
    status_effects::StatusEffect slowed{3, 90, 20};
    status_effects::AddStatusIcon(true, 3, slowed, nullptr, false, true);
    status_effects::AddStatusIcon(false, 2, slowed, nullptr, false, true);  // another character's: no icon
    ASSERT_TRUE(Icon(3));
    EXPECT_NEAR(Icon(3)->RemainingSeconds, 90.0f, 0.5f);
    EXPECT_FALSE(Icon(2));
    status_effects::StatusBar().RemoveIcon(3);
    Step();
    EXPECT_FALSE(Icon(3));

    engine::Object::Destroy(bar);
    Step();
    EXPECT_FALSE(status_effects::StatusBar().SetIcon);
    status_effects::AddStatusIcon(true, 3, slowed, nullptr, false, true);  // an empty seam does nothing
}

}  // namespace
