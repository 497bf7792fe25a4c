// Which toast is the server's announcement, which keeps off the windows, and which a window's own
// notice, which shows over it: the announcement's own post marks its toast, whatever came in between.
#include "platform/ui/UILabel.h"
#include "tests/pops/PopsFixture.h"
#include "windows/pops/ToastLabel.h"

namespace popstest {
namespace {

class ToastKindTest : public PopsTest {
protected:
    // The marquee as the message lines hand it over: its words in a label under the holder, published.
    void PublishAnnouncement(const std::string& words) {
        // The runs of one published before are gone by the end of its frame; here at once.
        for (auto& label : hud->MarqueeHolder->GetComponentsInChildren<UILabel>(true)) label->transform()->SetParent(nullptr, false);
        auto run = engine::GameObject::Create("Run");
        run->transform()->SetParent(hud->MarqueeHolder->transform(), false);
        run->AddComponent<UILabel>()->SetText(words);
        hud->PublishMarquee();
    }
    // Frames until `count` toasts have opened (their windows load meanwhile).
    bool UntilToasts(size_t count) {
        for (int i = 0; i < 300 && manager->StackEntries.size() < count; ++i) Step();
        return manager->StackEntries.size() >= count;
    }
    // Whether the toast that opened with `words` is taken for an announcement; none when none opened.
    std::optional<bool> AnnouncementWith(const std::string& words) const {
        for (auto& entry : manager->StackEntries)
            if (auto toast = entry ? entry->GetComponent<ToastLabel>() : engine::Ref<ToastLabel>(); toast && toast->Label && toast->Label->text() == words)
                return toast->Announcement;
        return std::nullopt;
    }
};

// Two announcements in one frame: the first one's toast opens after the marquee has moved on to the
// second, and is still the announcement it was (it was taken for a window's notice, over the window).
TEST_F(ToastKindTest, AnAnnouncementsToastIsOneWhenTheNextAnnouncementCameBeforeItOpened) {
    PublishAnnouncement("Castle siege");
    PublishAnnouncement("Harbour fair");
    ASSERT_TRUE(UntilToasts(2));
    EXPECT_EQ(AnnouncementWith("Castle siege"), std::optional<bool>(true));
    EXPECT_EQ(AnnouncementWith("Harbour fair"), std::optional<bool>(true));
}

// A window's notice with the words of the announcement shown before it is the window's notice (it was
// taken for the announcement and waited hidden under the window that posted it).
TEST_F(ToastKindTest, AWindowsNoticeWithTheLastAnnouncementsWordsIsANotice) {
    PublishAnnouncement("Castle siege");
    ASSERT_TRUE(UntilToasts(1));
    EXPECT_EQ(AnnouncementWith("Castle siege"), std::optional<bool>(true));
    for (auto& entry : manager->StackEntries) engine::Object::Destroy(entry);
    manager->StackEntries.clear();
    manager->StackEntryPositions.clear();
    Step();
    Post(0x1308, Value::Text("Castle siege"));
    ASSERT_TRUE(UntilToasts(1));
    EXPECT_EQ(AnnouncementWith("Castle siege"), std::optional<bool>(false));
    Post(0x1308, Value::Text("Not enough gold"));
    ASSERT_TRUE(UntilToasts(2));
    EXPECT_EQ(AnnouncementWith("Not enough gold"), std::optional<bool>(false));
}

}  // namespace
}  // namespace popstest
