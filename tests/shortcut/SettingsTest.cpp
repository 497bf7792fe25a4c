// The settings window opened the player's way (local event 0x0A00): its tabs and pages, the display
// page's preferences and the sound page's switches with the listener's volume.
#include "platform/engine/PlayerPrefs.h"
#include "platform/media/engine/AudioSource.h"
#include "platform/ui/UISprite.h"
#include "tests/shortcut/ShortcutFixture.h"
#include "windows/shortcut/DisplaySettingsPanel.h"
#include "windows/widgets/SettingsKeys.h"
#include "windows/shortcut/SoundSettingsPanel.h"
#include "windows/shortcut/SystemMenuWindow.h"

namespace shortcuttest {
namespace {

namespace keys = settings_keys;

// Opens the settings window through its local event, works its tabs and switches by message or
// direct call, and compares what follows: the marks shown in the layout, the stored preferences
// and the live values in WorldState or the audio listener. The constructor empties the
// preferences, so a test begins as a first run unless it stores keys itself, which it does before
// Open. After a tab is shown one Step runs before its marks are read, giving the page a frame to
// set them.
class SettingsTest : public ShortcutTest {
protected:
    SettingsTest() { engine::PlayerPrefs::DeleteAll(); }
    // Posts the event, waits for window 11 and runs one more step. If the window object is missing
    // the result is an empty reference, so callers assert on it before use.
    engine::Ref<SystemMenuWindow> Open() {
        Post(0x0A00);
        EXPECT_TRUE(OpenWithin(11, 20));
        Step();
        auto window = manager->WindowObject(11);
        return window ? window->GetComponent<SystemMenuWindow>() : engine::Ref<SystemMenuWindow>();
    }
    // Reads the object's own active flag, not its parents', so a mark can count as shown while its
    // page is hidden. A path that isn't found fails the test, so it can't pass for a hidden mark.
    bool Shown(SystemMenuWindow& w, const std::string& path) {
        auto found = w.transform()->Find(path);
        EXPECT_TRUE(found) << path;
        return found && found->gameObject()->activeSelf();
    }
    // Gives -1 for a key that was never stored, which keeps it apart from a stored 0.
    static int Pref(std::string_view key) { return engine::PlayerPrefs::HasKey(key) ? engine::PlayerPrefs::GetInt(key, -1) : -1; }
};

TEST_F(SettingsTest, TheWindowOpensOnTheScreenTabAndEachTabShowsItsPage) {
    auto window = Open();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->CurrentTab, 1);
    struct Case {
        const char* button;
        int tab;
        std::array<bool, 4> extras;
        bool extra;
    };
    // The cases run in order on one window. "Open" comes last and returns from tab 2 to tab 1,
    // which is why the closing check below looks at page 1.
    const Case cases[] = {{"ShowSoundTab", 3, {false, false, true, true}, true},
                          {"ShowAutoPlayTab", 0, {false, false, false, false}, false},
                          {"ShowDisplayTab", 2, {false, false, true, true}, true},
                          {"Open", 1, {true, true, true, true}, true}};
    for (const Case& c : cases) {
        window->gameObject()->SendMessage(c.button);
        EXPECT_EQ(window->CurrentTab, c.tab) << c.button;
        // Pages are indexed by tab number and exactly one may be active: for tab 3, pages 0 to 2
        // must be off.
        for (int p = 0; p < 4; ++p) EXPECT_EQ(window->Pages[static_cast<size_t>(p)]->activeSelf(), p == c.tab) << c.button << p;
        for (int e = 0; e < 4; ++e) EXPECT_EQ(window->TabExtras[static_cast<size_t>(e)]->activeSelf(), c.extras[static_cast<size_t>(e)]) << c.button << e;
        EXPECT_EQ(window->ExtraObject->activeSelf(), c.extra);
        for (int t = 0; t < 4; ++t)
            EXPECT_EQ(window->TabSprites[static_cast<size_t>(t)]->spriteName(),
                      std::string(t == c.tab ? SystemMenuWindow::SelectedTabSprite : SystemMenuWindow::UnselectedTabSprite));
    }
    // Closing hides the current page; the two leave buttons post their events.
    window->gameObject()->SendMessage("HidePage");
    EXPECT_FALSE(window->Pages[1]->activeSelf());
    window->PostEvent1601();
    window->PostEvent1600();
    EXPECT_TRUE(manager->Posted_(0x1601));
    EXPECT_TRUE(manager->Posted_(0x1600));
}

TEST_F(SettingsTest, TheDisplayPageShowsTheDefaultsAndStoresEachSwitch) {
    // Starts from a value other than the default, so the 50 expected below must have been set by
    // the page.
    WorldState::VisibleLimit = 0;
    auto window = Open();
    ASSERT_TRUE(window);
    window->ShowDisplayTab();
    Step();
    for (int q = 1; q <= 5; ++q) EXPECT_TRUE(Shown(*window, "Content/Pages/Display/Quality" + std::to_string(q) + "/Mark"));
    EXPECT_FALSE(Shown(*window, "Content/Pages/Display/Limit0/Mark"));
    EXPECT_FALSE(Shown(*window, "Content/Pages/Display/Limit20/Mark"));
    EXPECT_TRUE(Shown(*window, "Content/Pages/Display/Limit50/Mark"));
    // The default limit is also written to the preferences on the first showing, not just marked.
    EXPECT_EQ(Pref(keys::VisibleLimit), 50);
    EXPECT_EQ(WorldState::VisibleLimit, 50);

    auto panel = window->Pages[2]->GetComponent<DisplaySettingsPanel>();
    ASSERT_TRUE(panel);
    // Set by hand so that the false expected after the first toggle is a real change.
    WorldState::ShowQuality3 = true;
    window->Pages[2]->SendMessage("ToggleQualityEffect", engine::MessageArg(int32_t{3}));
    EXPECT_FALSE(Shown(*window, "Content/Pages/Display/Quality3/Mark"));
    // Qualities count from 1 and their keys from 0, so quality 3 is stored in Quality[2]; 1 means
    // shown, 0 hidden.
    EXPECT_EQ(Pref(keys::Quality[2]), 0);
    EXPECT_FALSE(WorldState::ShowQuality3);
    window->Pages[2]->SendMessage("ToggleQualityEffect", engine::MessageArg(int32_t{3}));
    EXPECT_EQ(Pref(keys::Quality[2]), 1);
    EXPECT_TRUE(WorldState::ShowQuality3);

    WorldState::Registry = std::make_shared<EntityRegistry>();
    // The limits exclude one another: choosing 20 must also clear the mark at 50.
    window->Pages[2]->SendMessage("SetVisibleLimit", engine::MessageArg(int32_t{20}));
    EXPECT_TRUE(Shown(*window, "Content/Pages/Display/Limit20/Mark"));
    EXPECT_FALSE(Shown(*window, "Content/Pages/Display/Limit50/Mark"));
    EXPECT_EQ(Pref(keys::VisibleLimit), 20);
    EXPECT_EQ(WorldState::VisibleLimit, 20);

    // The window's reset button on this tab restores the page.
    window->Pages[2]->SendMessage("ToggleQualityEffect", engine::MessageArg(int32_t{1}));
    // Both kinds of setting differ from the defaults here, quality 1 being off and the limit 20,
    // so the restore has something to undo in each.
    window->RestoreDefaults();
    EXPECT_TRUE(Shown(*window, "Content/Pages/Display/Quality1/Mark"));
    EXPECT_TRUE(Shown(*window, "Content/Pages/Display/Limit50/Mark"));
    EXPECT_EQ(Pref(keys::VisibleLimit), 50);
    EXPECT_EQ(Pref(keys::Quality[0]), 1);
}

// 35 matches none of the choices 0, 20 and 50. Quality 2 is stored as off to prove that the page
// did read its preferences, so the untouched limit marks aren't just a page that never ran.
TEST_F(SettingsTest, AStoredLimitOutsideTheChoicesLeavesTheMarksAsTheyAre) {
    engine::PlayerPrefs::SetInt(keys::VisibleLimit, 35);
    engine::PlayerPrefs::SetInt(keys::Quality[1], 0);
    auto window = Open();
    ASSERT_TRUE(window);
    window->ShowDisplayTab();
    Step();
    EXPECT_FALSE(Shown(*window, "Content/Pages/Display/Quality2/Mark"));
    // The layout's marks are all shown at first; nothing changes them.
    EXPECT_TRUE(Shown(*window, "Content/Pages/Display/Limit0/Mark"));
    EXPECT_TRUE(Shown(*window, "Content/Pages/Display/Limit20/Mark"));
    EXPECT_TRUE(Shown(*window, "Content/Pages/Display/Limit50/Mark"));
    // The odd value is kept as stored, not replaced by the default 50.
    EXPECT_EQ(Pref(keys::VisibleLimit), 35);
}

TEST_F(SettingsTest, SoundSwitchesFollowTheirRulesAndSetTheVolume) {
    auto window = Open();
    ASSERT_TRUE(window);
    window->ShowSoundTab();
    Step();
    auto page = window->Pages[3];
    // Same order as the keys checked below: mute all, sound, third. The last two marks are the
    // reverse of their keys, being shown while the "off" key is 0 or absent.
    auto marks = [&] {
        return std::array<bool, 3>{Shown(*window, "Content/Pages/Sound/MuteAll/Mark"), Shown(*window, "Content/Pages/Sound/Effects/Mark"),
                                   Shown(*window, "Content/Pages/Sound/Music/Mark")};
    };
    EXPECT_EQ(marks(), (std::array<bool, 3>{false, true, true}));  // the first run
    // The volume is global to the process, so it is set to 1 to make the first case's drop to 0
    // visible.
    engine::AudioListener::SetVolume(1);
    struct Case {
        const char* action;
        std::array<bool, 3> marks;
        std::array<int, 3> prefs;  // mute all, sound off, third off (-1: never stored)
        float volume;
    };
    // Each case starts from the state the one before it left, so the order can't be changed
    // freely. In every row the volume is 1 just where sound off is 0. Mute all sets both "off"
    // keys to 1, and lifting it leaves them there. Switching either one on clears mute all but not
    // the other: after {1, 1, 1}, ToggleThird gives {0, 1, 0}, and the volume stays 0 because
    // sound is still off.
    const Case cases[] = {
        {"ToggleSound", {false, false, true}, {-1, 1, -1}, 0},
        {"ToggleSound", {false, true, true}, {-1, 0, -1}, 1},
        {"ToggleMuteAll", {true, false, false}, {1, 1, 1}, 0},
        {"ToggleSound", {false, true, false}, {0, 0, 1}, 1},  // sound on clears mute all
        {"ToggleMuteAll", {true, false, false}, {1, 1, 1}, 0},
        {"ToggleMuteAll", {false, false, false}, {0, 1, 1}, 0},  // mute off leaves the volume at 0
        {"ToggleMuteAll", {true, false, false}, {1, 1, 1}, 0},
        {"ToggleThird", {false, false, true}, {0, 1, 0}, 0},
        {"ToggleThird", {false, false, false}, {0, 1, 1}, 0},
        {"RestoreDefaults", {false, true, true}, {0, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        page->SendMessage(c.action);
        EXPECT_EQ(marks(), c.marks) << c.action;
        // The first two rows expect -1 for mute all and third, as ToggleSound writes only its own
        // key there; RestoreDefaults stores zeros and does not delete the keys.
        EXPECT_EQ((std::array<int, 3>{Pref(keys::MuteAll), Pref(keys::SoundOff), Pref(keys::ThirdOff)}), c.prefs) << c.action;
        EXPECT_FLOAT_EQ(engine::AudioListener::volume(), c.volume) << c.action;
    }
}

TEST_F(SettingsTest, StoredSoundKeysSetTheMarksAtStartWithoutTouchingTheVolume) {
    engine::PlayerPrefs::SetInt(keys::MuteAll, 1);
    // Neither 0 nor 1, the values the switches set, so a write by the page at its start would
    // show.
    engine::AudioListener::SetVolume(0.5f);
    auto window = Open();
    ASSERT_TRUE(window);
    window->ShowSoundTab();
    Step();
    EXPECT_TRUE(Shown(*window, "Content/Pages/Sound/MuteAll/Mark"));
    EXPECT_FALSE(Shown(*window, "Content/Pages/Sound/Effects/Mark"));
    EXPECT_FALSE(Shown(*window, "Content/Pages/Sound/Music/Mark"));
    // Only mute all was stored; the page itself adds the other two keys as off to agree with it.
    EXPECT_EQ(Pref(keys::SoundOff), 1);
    EXPECT_EQ(Pref(keys::ThirdOff), 1);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.5f);
}

}  // namespace
}  // namespace shortcuttest
