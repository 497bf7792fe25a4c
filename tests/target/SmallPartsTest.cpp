// The fade-out widget, the manager data store and the local notification scheduler.
#include <ctime>
#include <filesystem>
#include <fstream>

#include "core/GameGlobals.h"
#include "platform/base/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/native/LocalNotificationScheduler.h"
#include "platform/native/LocalNotifications.h"
#include "platform/ui/UISprite.h"
#include "tests/support/engine/EngineFixture.h"
#include "windows/target/FadeOutWidget.h"
#include "windows/target/ManagerDataStore.h"

namespace targettest {
namespace {

using SmallPartsTest = engine::testing::EngineTest;

// The expected numbers fit a fade of 5 seconds: 25 frames of 0.1 make 2.5 seconds, so alpha is
// half, and a Factor of 0.02 equals one frame's share, 0.1 / 5.
TEST_F(SmallPartsTest, TheFadeReachesHalfAtHalfTimeAndTheObjectGoesAtTheEnd) {
    auto object = engine::GameObject::Create("Fading");
    auto widget = object->AddComponent<UISprite>();
    auto fade = object->AddComponent<FadeOutWidget>();
    fade->Widget = widget;
    for (int i = 0; i < 25; ++i) Step(0.1);
    EXPECT_NEAR(widget->alpha(), 0.5f, 1e-3);
    EXPECT_NEAR(fade->Factor, 0.02f, 1e-6);
    // These 24 frames bring the total to 4.9 seconds, one frame short of the end, so the object
    // must still exist. The two steps after the check cross 5 seconds and leave a spare frame for
    // the removal. The reference then tests false although the variable is still held.
    for (int i = 0; i < 24; ++i) Step(0.1);
    EXPECT_TRUE(object);
    Step(0.1);
    Step(0.1);
    EXPECT_FALSE(object);
}

TEST_F(SmallPartsTest, ADurationOfZeroTakesTheObjectAwayAtOnce) {
    auto object = engine::GameObject::Create("Fading");
    auto widget = object->AddComponent<UISprite>();
    auto fade = object->AddComponent<FadeOutWidget>();
    fade->Widget = widget;
    // Set before any Step, so no frame is run with the default duration.
    fade->Duration = 0;
    Step(0.02);
    Step(0.02);
    EXPECT_FALSE(object);
}

// Points the global cache folder at a directory of the fixture's own. The directory has to exist
// beforehand because the tests also write the file with a plain ofstream, which creates no
// directories. The destructor clears the global so the path does not outlast the test.
class StoreTest : public engine::testing::EngineTest {
protected:
    StoreTest() {
        GameGlobals::LocalCacheFolder = (folder.path() / "cache").string();
        std::filesystem::create_directories(GameGlobals::LocalCacheFolder);
        store = engine::GameObject::Create("Store")->AddComponent<ManagerDataStore>();
        Step();
    }
    ~StoreTest() override { GameGlobals::LocalCacheFolder.clear(); }
    std::filesystem::path File() const { return SerializationHelper::PathOf(ManagerDataStore::FileName); }
    engine::Ref<ManagerDataStore> store;
};

TEST_F(StoreTest, SaveThenLoadGivesTheFixedTextsBack) {
    store->Save();
    const std::string saved = store->Text();
    // With a start position of 0, rfind can match only at the very beginning, which makes this a
    // prefix check.
    EXPECT_EQ(saved.rfind("\xEF\xBB\xBF", 0), 0u);  // a byte-order mark first
    EXPECT_NE(saved.find("<ManagerData>"), std::string::npos);
    store->data = ManagerData{};
    ASSERT_TRUE(store->Load());
    EXPECT_EQ(store->data.Value.FirstText, ManagerDataStore::DefaultFirst);
    EXPECT_EQ(store->data.Value.SecondText, ManagerDataStore::DefaultSecond);
    // Load leaves the text it read in Text(), byte-order mark included, so it equals what Save
    // produced.
    EXPECT_EQ(store->Text(), saved);
}

TEST_F(StoreTest, SaveReplacesALongerFileWholeAndAlwaysWritesTheFixedTexts) {
    // Far longer than the saved text, so a write that did not truncate would leave a tail of x
    // behind. The temporary stream closes at the end of the statement, before Save runs.
    std::ofstream(File()) << std::string(5000, 'x');
    store->data.Value.FirstText = "loaded";
    store->Save();
    EXPECT_EQ(base::files::ReadAll(File()).value(), store->Text());
    // Save puts the fixed text back into the data in memory too, so "loaded" is lost there as well
    // as in the file.
    EXPECT_EQ(store->data.Value.FirstText, ManagerDataStore::DefaultFirst);
}

TEST_F(StoreTest, AMissingOrForeignFileLeavesTheData) {
    store->data.Value.FirstText = "kept";
    EXPECT_FALSE(store->Load());  // no file
    EXPECT_EQ(store->data.Value.FirstText, "kept");
    std::ofstream(File()) << "<Other><Data/></Other>";
    EXPECT_FALSE(store->Load());
    EXPECT_EQ(store->data.Value.FirstText, "kept");
    EXPECT_EQ(store->Text(), "<Other><Data/></Other>");  // the text read stays
    // Opening with trunc empties the file. Load reports true for an empty file yet fills nothing,
    // so a true result does not prove that the data was replaced.
    std::ofstream(File(), std::ios::trunc).flush();
    EXPECT_TRUE(store->Load());
    EXPECT_EQ(store->Text(), "");
    EXPECT_EQ(store->data.Value.FirstText, "kept");
}

class NotificationTest : public engine::testing::EngineTest {
protected:
    // The notification services hold static state shared between tests, hence the reset before and
    // after each one. The clock is replaced by a fixed local time of 15:00 on the 27th; tm_isdst
    // of -1 lets mktime work out daylight saving itself.
    NotificationTest() {
        native::NotificationServices::Reset();
        std::tm at{};
        at.tm_year = 126;
        at.tm_mon = 11;
        at.tm_mday = 27;
        at.tm_hour = 15;
        at.tm_isdst = -1;
        now = std::mktime(&at);
        native::NotificationServices::Now = [this] { return now; };
        scheduler = engine::GameObject::Create("Reminders")->AddComponent<LocalNotificationScheduler>();
    }
    ~NotificationTest() override {
        // The clock function captures this fixture, so it must be dropped before the fixture is
        // gone.
        native::NotificationServices::Now = nullptr;
        native::NotificationServices::Reset();
    }
    // Packs local day and hour into one number, day * 100 + hour: the 27th at 11:00 gives 2711.
    // Minutes are ignored. It converts back in the same time zone mktime used, so the result does
    // not depend on the machine's zone.
    static int HourOf(std::time_t t) {
        std::tm local{};
        localtime_r(&t, &local);
        return local.tm_mday * 100 + local.tm_hour;
    }
    std::time_t now = 0;
    engine::Ref<LocalNotificationScheduler> scheduler;
};

TEST_F(NotificationTest, PausingAtThreeSchedulesTodaysElevenAndEightDaily) {
    engine.SetPaused(true);
    const auto& scheduled = native::NotificationServices::ScheduledLocalNotifications();
    ASSERT_EQ(scheduled.size(), 2u);
    // At 15:00 a move to the next day would give 2811; the daily repeat covers the following days.
    EXPECT_EQ(HourOf(scheduled[0].fireDate), 2711);  // already passed today, handed over as it is
    EXPECT_EQ(HourOf(scheduled[1].fireDate), 2720);
    for (const auto& n : scheduled) {
        EXPECT_EQ(n.repeat, native::RepeatInterval::Day);
        EXPECT_EQ(n.badgeNumber, 1);
        EXPECT_EQ(n.soundName, native::NotificationServices::DefaultSoundName);
    }
    EXPECT_EQ(scheduled[0].alertBody, LocalNotificationScheduler::MorningBody);
    EXPECT_EQ(scheduled[1].alertBody, LocalNotificationScheduler::EveningBody);
}

TEST_F(NotificationTest, TwoPausesScheduleFourAndAResumeRemovesThemAll) {
    engine.SetPaused(true);
    // A pause does not remove what an earlier one scheduled, so two pauses without a resume add up
    // to 2 + 2 entries.
    engine.SetPaused(true);
    EXPECT_EQ(native::NotificationServices::ScheduledLocalNotifications().size(), 4u);
    engine.SetPaused(false);
    EXPECT_TRUE(native::NotificationServices::ScheduledLocalNotifications().empty());
    // One resume makes one clear and one cancel however many entries are waiting, and the counts
    // also show that neither pause made such a call.
    EXPECT_EQ(native::NotificationServices::ClearCount(), 1);
    EXPECT_EQ(native::NotificationServices::CancelCount(), 1);
    EXPECT_EQ(native::NotificationServices::ApplicationBadge(), 0);
}

}  // namespace
}  // namespace targettest
