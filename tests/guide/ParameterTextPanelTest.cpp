// Window 39 opened the manager's way (local event 0x1022 with the server text's table): the number and
// the bar, the sprite cycle, the talk request only near the character, and its gallery picture.
#include <gtest/gtest.h>

#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterMapInfo.h"
#include "scene/DisplayPixesObject.h"
#include "tests/support/ui/GalleryStage.h"
#include "tests/ui_manager/ManagerFixture.h"
#include "windows/guide/ParameterTextPanel.h"

namespace {

// The panel runs without a map until a test calls Place, which the first click of the talk test
// relies on.
class ParameterTextPanelTest : public uitest::ManagerTest {
protected:

    // Returns an empty reference when the window does not open in time, so a caller must assert
    // the result before using it.
    engine::Ref<ParameterTextPanel> Open(uint32_t id, const std::string& text) {
        auto table = std::make_shared<KeyedTable>();
        table->Set(PayloadKey::CharacterId, Value::UInt32(id));
        table->Set(PayloadKey::Text, Value::Text(text));
        Post(0x1022, Value::Table(table));
        if (!OpenWithin(39)) return {};
        return manager->WindowObject(39)->GetComponent<ParameterTextPanel>();
    }
    // The hero at (x, y) and the character of the panel at (cx, cy) on the current map.
    void Place(int x, int y, int cx, int cy) {
        // The decoy with kind 501 stands on the hero's own cell and the panel's character, kind
        // 500, stands at the distance under test. A lookup that picked the decoy would measure a
        // distance of zero and send in the {6, 0} case, where no send is expected.
        auto info = std::make_shared<InterMapInfo>();
        auto character = std::make_shared<InterCharacter>();
        character->Kind = 500;
        character->Name = std::string("Old ") + std::string(ParameterTextPanel::CharacterText);
        character->CellX = cx;
        character->CellY = cy;
        auto other = std::make_shared<InterCharacter>();
        other->Kind = 501;
        other->Name = std::string(ParameterTextPanel::CharacterText);
        other->CellX = x;
        other->CellY = y;
        {
            // The map's monitor is held while its character table is filled, and released before
            // the map is published to the session.
            std::lock_guard lock(info->Monitor());
            info->CharactersByKey.Set("1", other);
            info->CharactersByKey.Set("2", character);
        }
        session->MapInfo.Set(info);
        // The object and its component are reused on later calls, so a loop over positions moves
        // one hero instead of adding more.
        if (!heroObject) heroObject = engine::GameObject::Create("Hero");
        auto hero = heroObject->GetComponent<DisplayPixesObject>();
        if (!hero) hero = heroObject->AddComponent<DisplayPixesObject>();
        hero->CellX = x;
        hero->CellY = y;
        WorldState::Hero = hero;
    }
    engine::Ref<engine::GameObject> heroObject;
};

TEST_F(ParameterTextPanelTest, NumberFillsTheBarInFortyFiveFramesAndTheRestIsIgnored) {
    // Underscores separate the fields: index 2 is the number 25, index 3 is the detail line, and
    // the fields after that must have no effect.
    auto panel = Open(42, "skip_skip_25_Clear skies tonight_x?9_9_50_other");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->Value, 42);
    EXPECT_EQ(panel->ValueLabel->text(), "25");
    EXPECT_EQ(panel->DetailLabel->text(), "Clear skies tonight");
    // Setting the width to 0 gives the frame count a known start. At 10 per frame, 44 frames reach
    // 440 and the next reaches 450; the end piece sits at half the width, 225.
    panel->BarPanel->SetClipRange({1, 0, 0, 60});
    Frames(44);
    EXPECT_FLOAT_EQ(panel->BarPanel->clipRange().z, 440.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(panel->BarPanel->clipRange().z, 450.0f);
    EXPECT_FLOAT_EQ(panel->BarEnd->transform()->localPosition().x, 225.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(panel->BarPanel->clipRange().z, 450.0f) << "the bar stops at its target";
    EXPECT_FALSE(panel->BarGrowing);
    EXPECT_FLOAT_EQ(panel->BarPanel->clipRange().w, 60.0f);
}

TEST_F(ParameterTextPanelTest, ZeroShortAndNonNumericTexts) {
    struct Case {
        const char* text;
        const char* value;   // ValueLabel afterwards
        const char* detail;  // DetailLabel afterwards
        bool grows;
    };
    const Case cases[] = {
        {"a_b_0_Nothing", "0", "Nothing", false},
        {"a_b_many_Words", "many", "Words", false},
        {"a_b_30", "30", "", true},      // three fields: the detail keeps its text
        {"a_b", "0", "", false},         // fewer: nothing changes
        {"", "0", "", false},
    };
    for (const Case& c : cases) {
        auto panel = Open(1, c.text);
        ASSERT_TRUE(panel) << c.text;
        EXPECT_EQ(panel->ValueLabel->text(), c.value) << c.text;
        EXPECT_EQ(panel->DetailLabel->text(), c.detail) << c.text;
        EXPECT_EQ(panel->BarGrowing, c.grows) << c.text;
        // The width of a growing bar depends on the frames passed since opening, so the exact
        // width is compared just for bars that stay still.
        if (!c.grows) {
            EXPECT_FLOAT_EQ(panel->BarPanel->clipRange().z, 1.0f) << c.text;
            EXPECT_FLOAT_EQ(panel->BarPanel->clipRange().w, 60.0f) << c.text;
        }
        // Closing the window lets the next case begin with a new panel. The "a_b" case depends on
        // it: it expects "0" although the case before it left "30".
        Post(0x1023);
        Step();
        EXPECT_FALSE(manager->WindowObject(39)) << c.text;
    }
}

TEST_F(ParameterTextPanelTest, SpriteNamesCycleThroughOneToSix) {
    auto panel = Open(1, "a_b_10_x");
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->AnimatedSprites.size(), 3u);
    std::vector<std::string> seen;
    // Names are recorded on change, so a name held over several steps counts once. The loop ends
    // at eight names, enough to see the wrap from 6 to 1, or after 60 steps if the cycle stalls.
    for (int i = 0; i < 60 && seen.size() < 8; ++i) {
        Step(0.05);
        const std::string& name = panel->AnimatedSprites[0]->spriteName();
        if (seen.empty() || seen.back() != name) seen.push_back(name);
    }
    const std::vector<std::string> expected{"icon_1", "icon_2", "icon_3", "icon_4", "icon_5", "icon_6", "icon_1", "icon_2"};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(panel->AnimatedSprites[2]->spriteName(), seen.back());
}

TEST_F(ParameterTextPanelTest, TalkRequestGoesOnlyWithinFiveCells) {
    auto panel = Open(77, "a_b_10_x");
    ASSERT_TRUE(panel);
    panel->OnGoClick();
    EXPECT_EQ(packets.Count(0x3400), 0) << "no map";
    EXPECT_TRUE(manager->Posted_(0x0C02));

    struct Case {
        int dx, dy;
        bool sent;
    };
    // The limit applies to each axis separately: {5, 5} still sends although its straight distance
    // is about 7.1, while {6, 0} fails on one axis alone.
    const Case cases[] = {{5, 5, true}, {-5, -5, true}, {6, 0, false}, {0, -6, false}, {0, 0, true}};
    // The packet count accumulates over the loop, so it is compared with a running total: 1, 2, 2,
    // 2, 3.
    int expected = 0;
    for (const Case& c : cases) {
        Place(20, 30, 20 + c.dx, 30 + c.dy);
        // The flag is static and survives from one case to the next; without this reset the {6, 0}
        // case would see the true left by {-5, -5}.
        ParameterTextPanel::TalkActionSent = false;
        panel->gameObject()->SendMessage("OnGoClick");
        if (c.sent) ++expected;
        EXPECT_EQ(packets.Count(0x3400, std::string(ParameterTextPanel::TalkText)), expected) << c.dx << "," << c.dy;
        EXPECT_EQ(ParameterTextPanel::TalkActionSent, c.sent) << c.dx << "," << c.dy;
    }
    // Cases {5,5}, {-5,-5} and {0,0} send; the other two show the notice.
    EXPECT_EQ(expected, 3);
}

TEST_F(ParameterTextPanelTest, Gallery) {
    std::string error;
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    auto panel = Open(5, "a_b_32_The stars favour a bold journey._x");
    ASSERT_TRUE(panel);
    // Sixty frames give the bar time to grow before the picture is taken.
    Frames(60);
    EXPECT_TRUE(stage.Shoot("ParameterTextPanel", &error)) << error;
}

}  // namespace
