// The display page: defaults that fit the screen, the sliders' stored sizes, the control side.
#include "platform/engine/PlayerPrefs.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "tasks/ScreenFitController.h"
#include "ui/MainUiManager.h"
#include "tests/tasks_ui/TasksUiFixture.h"

namespace tasksui {
namespace {

// Stands in for the HUD's control layout: records the side it was told.
class SideSpy : public engine::MonoBehaviour {
public:
    // Keeps every call rather than the last one, so a test can check how often the side was sent
    // as well as its value.
    std::vector<bool> sides;
    void SetSide(bool side) { sides.push_back(side); }
    // The base class's messages go in first, then SetSide under ControlLayoutMessage. No test
    // calls SetSide itself, so whatever lands in sides came through this message.
    static void DescribeMessages(engine::MessageTable& table) {
        MonoBehaviour::DescribeMessages(table);
        table.Add(ScreenFitController::ControlLayoutMessage, &SideSpy::SetSide);
    }
};

TEST(ScreenFitDefaults, InterfaceSizeByAspectAndMapSizeByHeight) {
    struct Case {
        int width, height;
        float interfaceSize, mapSize;
    };
    // The expected map size is 280 / height held within 0.3 to 0.7: 280 / 768 = 0.3646, while 280
    // / 1536 = 0.18 rises to 0.3 and 280 / 320 = 0.875 drops to 0.7. The interface size depends on
    // r = height / width and is 1.2 only near 0.75, with 0.73 and 0.78 already outside.
    const Case cases[] = {
        {1024, 768, 1.2f, 0.3646f},  // 4:3
        {960, 640, 1.0f, 0.4375f},
        {1000, 730, 1.0f, 0.3836f},  // r = 0.73 exactly is not 4:3
        {1000, 780, 1.0f, 0.3590f},  // nor is 0.78
        {2048, 1536, 1.2f, 0.3f},    // clamped low
        {480, 320, 1.0f, 0.7f},      // clamped high
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ScreenFitController::DefaultInterfaceSize(c.width, c.height), c.interfaceSize) << c.width << "x" << c.height;
        // The table's map sizes are rounded to four digits, hence the tolerance. Only the height
        // goes in, because the width has no part in this default.
        EXPECT_NEAR(ScreenFitController::DefaultMapSize(c.height), c.mapSize, 1e-4) << c.width << "x" << c.height;
    }
}

class ScreenFitTest : public TasksUiTest {
protected:
    // The side flag and the screen resolution are static state that outlives a test, so both are
    // put back here even when a test stops early on a failed assertion.
    ~ScreenFitTest() override {
        ScreenFitController::SideFlag = true;
        engine::Screen::SetResolution(800, 480);
    }
};

TEST_F(ScreenFitTest, ResetFitsA1024By768ScreenAndFlipsBackToTheDefaultSide) {
    // The object's name matters: the page is given no reference to the spy, so ControlLayoutName
    // and the message are all that connect them.
    auto spyObject = engine::GameObject::Create(std::string(ScreenFitController::ControlLayoutName));
    auto spy = spyObject->AddComponent<SideSpy>();
    // A stored 1 means SideFlag false and option A, the opposite of the default. Starting there
    // gives the reset something to flip; from a stored 0 the later side checks would pass without
    // any change.
    engine::PlayerPrefs::SetInt(ScreenFitController::SidePrefKey, 1);
    auto page = Build("SettingsPage");
    Step();
    auto fit = page->GetComponent<ScreenFitController>();
    ASSERT_TRUE(fit);
    EXPECT_FALSE(ScreenFitController::SideFlag);
    EXPECT_TRUE(page->transform()->Find("Side/OptionA")->gameObject()->activeSelf());
    EXPECT_EQ(fit->OptionSprite->spriteName(), ScreenFitController::SpriteA);

    // The resolution must change before ApplyScreenScale, which works out its defaults from the
    // screen as it is at the call.
    engine::Screen::SetResolution(1024, 768);
    fit->ApplyScreenScale();
    EXPECT_FLOAT_EQ(WorldState::CameraZoom, 1.2f);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(ScreenFitController::InterfaceSizePrefKey), 1.2f);
    EXPECT_NEAR(engine::PlayerPrefs::GetFloat(ScreenFitController::MapSizePrefKey), 0.3646f, 1e-4);
    // The slider runs from 0 to 1 over interface sizes 0.8 to 1.3, so 1.2 sits at (1.2 - 0.8) /
    // 0.5 = 0.8. The map slider covers 0.2 to 0.7 in the same way.
    EXPECT_NEAR(fit->InterfaceSlider->value(), 0.8f, 1e-5);
    EXPECT_NEAR(fit->MapSlider->value(), (0.3646f - 0.2f) / 0.5f, 1e-4);
    // The layout hears the new side within ApplyScreenScale itself, before any frame runs, and
    // exactly once. The preference and the option objects are checked only after the next frame.
    ASSERT_EQ(spy->sides.size(), 1u);
    EXPECT_TRUE(spy->sides[0]);
    Step();  // the page stores the side and shows option B
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ScreenFitController::SidePrefKey), 0);
    EXPECT_TRUE(page->transform()->Find("Side/OptionB")->gameObject()->activeSelf());
    EXPECT_FALSE(page->transform()->Find("Side/OptionA")->gameObject()->activeSelf());
    EXPECT_EQ(fit->OptionSprite->spriteName(), ScreenFitController::SpriteB);
}

TEST_F(ScreenFitTest, MissingStoredSizesAreReplacedAndTheSlidersDriveTheCameras) {
    // With both keys deleted, these two globals are what the page falls back on, so they have to
    // be set before it is built. The odd values make it plain that the sliders took them and not
    // the screen defaults.
    WorldState::ScreenFitFactor = 0.45f;
    WorldState::CameraSize = 1.1f;
    engine::PlayerPrefs::DeleteKey(ScreenFitController::MapSizePrefKey);
    engine::PlayerPrefs::DeleteKey(ScreenFitController::InterfaceSizePrefKey);
    auto page = Build("SettingsPage");
    Step();
    auto fit = page->GetComponent<ScreenFitController>();
    ASSERT_TRUE(fit);
    EXPECT_NEAR(fit->MapSlider->value(), 0.5f, 1e-5);        // 0.45 read back
    EXPECT_NEAR(fit->InterfaceSlider->value(), 0.6f, 1e-5);  // 1.1 read back
    // The two sliders go to opposite ends to reach both limits: 0.8 + 0.5 * 1 = 1.3 for the
    // interface and 0.2 + 0.5 * 0 = 0.2 for the map. Stored values and camera zoom are read after
    // a frame has passed.
    fit->InterfaceSlider->SetValue(1.0f);
    fit->MapSlider->SetValue(0.0f);
    Step();
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(ScreenFitController::InterfaceSizePrefKey), 1.3f);
    EXPECT_FLOAT_EQ(WorldState::CameraZoom, 1.3f);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(ScreenFitController::MapSizePrefKey), 0.2f);
}

// The interface manager's screen fit takes the page's pending refresh once: the fit object follows
// whether the page is shown, and without a pending refresh it is left alone.
TEST_F(ScreenFitTest, TheManagersScreenFitTakesThePagesPendingRefreshOnce) {
    auto page = Build("SettingsPage");
    Step();
    ASSERT_TRUE(ScreenFitController::PanelShown) << "the page shows itself at start";
    auto manager = engine::GameObject::Create("Manager")->AddComponent<MainUiManager>();
    auto fitted = engine::GameObject::Create("Fitted");
    manager->ScreenFitObject = fitted;
    // Hidden although the page is shown, so that a fit acting without a pending refresh would be
    // noticed at once.
    fitted->SetActive(false);

    manager->ApplyScreenFit();
    EXPECT_FALSE(fitted->activeSelf()) << "nothing pending";
    ScreenFitController::PanelRefresh = true;
    manager->ApplyScreenFit();
    EXPECT_TRUE(fitted->activeSelf()) << "shown with the page";
    EXPECT_FALSE(ScreenFitController::PanelRefresh) << "taken";
    // The page's state changes here but no refresh is requested, so the object has to keep its
    // earlier state until PanelRefresh is set again.
    ScreenFitController::PanelShown = false;
    manager->ApplyScreenFit();
    EXPECT_TRUE(fitted->activeSelf()) << "taken once: a second fit waits for the next refresh";
    ScreenFitController::PanelRefresh = true;
    manager->ApplyScreenFit();
    EXPECT_FALSE(fitted->activeSelf()) << "hidden with the page";
    // PanelShown is static and the fixture's destructor doesn't restore it, so it is cleared here,
    // along with the manager's reference to the object.
    manager->ScreenFitObject = {};
    ScreenFitController::PanelShown = false;
}

}  // namespace
}  // namespace tasksui
