// Gain reports through the interface queue to toasts on screen: their timing, the push-up, the oldest
// sent away, and the gain sound at most once in five seconds; value changes and hero values.
#include <algorithm>

#include "scene/ActorObject.h"
#include "tests/pops/PopsFixture.h"

namespace popstest {
namespace {

struct ToastEvent {
    int frame;
    float time;
};

TEST_F(PopsTest, TenGainNoticesShowOneAtATimeAndPushTheOthersUp) {
    for (int i = 0; i < 10; ++i) {
        AddTemplate(3000 + i, "Herb " + std::to_string(i));
        AddItem(i, 3000 + i);
    }
    Frames(40);  // a quiet second: the notice clock runs on
    for (int i = 0; i < 10; ++i) QueueGain(i, 1);

    std::vector<ToastEvent> shown;
    std::vector<engine::Ref<NoticeToast>> created;
    // Height of the first toast, frame by frame while it is pushed up.
    std::vector<float> firstHeights;
    bool sawOldestSentAway = false;
    for (int frame = 0; frame < 400; ++frame) {
        Step();
        if (!hud->LiveToasts.empty() && (created.empty() || hud->LiveToasts.back() != created.back())) {
            created.push_back(hud->LiveToasts.back());
            shown.push_back({frame, engine::Time::time()});
            if (created.size() == 4) {
                ASSERT_TRUE(created[0]);
                EXPECT_EQ(created[0]->State, NoticeToast::SentAway) << "the fourth toast sends the oldest away";
                EXPECT_EQ(hud->LiveToasts.size(), 3u);
                EXPECT_EQ(std::count(hud->LiveToasts.begin(), hud->LiveToasts.end(), created[0]), 0);
                sawOldestSentAway = true;
            }
        }
        if (created.size() <= 2 && !created.empty() && created[0]) firstHeights.push_back(created[0]->transform()->localPosition().y);
    }
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_TRUE(sawOldestSentAway);
    EXPECT_LE(shown[0].frame, 2) << "the first notice shows on the next frame after the map is ready";
    // Toast 1 waits at -57 until the next notice is due, then rises 5 a frame: 40 units in 8 frames.
    auto firstRise = std::find_if(firstHeights.begin(), firstHeights.end(), [](float y) { return y > -57; });
    ASSERT_NE(firstRise, firstHeights.end());
    ASSERT_GE(firstHeights.end() - firstRise, 8);
    for (int k = 0; k < 8; ++k) EXPECT_FLOAT_EQ(*(firstRise + k), -52.0f + 5.0f * static_cast<float>(k));
    EXPECT_EQ(shown[1].frame - shown[0].frame, 30 + 8) << "one second, then the eight frames of the push-up";
    // With six or more notices ready the interval is half a second (plus the push-up's frames).
    EXPECT_EQ(shown[2].frame - shown[1].frame, 15) << "0.5 s after the timer step that started the push-up";
    // The gain sound: at the first toast, then not again within five seconds.
    ASSERT_FALSE(sound->times.empty());
    for (size_t i = 1; i < sound->times.size(); ++i) EXPECT_GE(sound->times[i] - sound->times[i - 1], 5.0f - 1e-3f);
    EXPECT_EQ(sound->ids.front(), 1);
}

TEST_F(PopsTest, GainTextsCountAndDropsWithoutRecordOrTemplate) {
    AddTemplate(3001, "Herb");
    AddItem(0, 3001);
    AddItem(1, 3999);  // no template
    QueueGain(0, 1);
    QueueGain(0, 3);
    QueueGain(1, 1);
    QueueGain(5, 1);  // no record
    Step();
    ASSERT_EQ(hud->WaitingNotices.size() + hud->ReadyNotices.size(), 2u);
    std::vector<std::string> texts;
    for (auto& n : hud->ReadyNotices) texts.push_back(n.Text);
    for (auto& n : hud->WaitingNotices) texts.push_back(n.Text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "+ Herb"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "+ Herb x3"), texts.end());
}

TEST_F(PopsTest, PausedGainsAreDroppedUntilHalfASecondLater) {
    AddTemplate(3001, "Herb");
    AddItem(0, 3001);
    HudPopupController::ItemNoticesPaused = true;
    QueueGain(0, 1);
    Step();
    EXPECT_TRUE(hud->WaitingNotices.empty() && hud->ReadyNotices.empty());
    Frames(16);
    EXPECT_FALSE(HudPopupController::ItemNoticesPaused);
    QueueGain(0, 1);
    Step();
    EXPECT_EQ(hud->WaitingNotices.size() + hud->ReadyNotices.size(), 1u);
}

TEST_F(PopsTest, ValueChangeTakesTheFirstNonZeroValueInItsOrder) {
    struct Case {
        std::array<int32_t, 4> values;  // values 1 to 4
        bool mapReady;
        std::string text;
        int kind;
    };
    const Case cases[] = {
        {{0, -3, 0, 0}, true, "Gold -", 2},   // value 2's negative prefix ... (the text is checked below)
        {{0, 7, 9, 0}, true, "Coupons +9", 1}, // value 3 comes before value 2
        {{5, 7, 9, 1}, true, "Gold +5", 1},
        {{0, 0, 0, 0}, true, "", 0},
        {{4, 0, 0, 0}, false, "", 0},         // while the map loads nothing is kept
    };
    for (const Case& c : cases) {
        hud->WaitingNotices.clear();
        map->LoadState = c.mapReady ? 2 : 1;
        auto table = std::make_shared<KeyedTable>();
        const std::array<std::string_view, 6> keys{PayloadKey::Currency1, PayloadKey::Currency2, PayloadKey::Currency3,
                                                   PayloadKey::Currency4, PayloadKey::Currency5, PayloadKey::Currency6};
        for (size_t i = 0; i < 6; ++i) table->Set(keys[i], Value::Int32(i < 4 ? c.values[i] : 0));
        hud->HandleValueChange(table);
        if (c.text.empty()) {
            EXPECT_TRUE(hud->WaitingNotices.empty());
            continue;
        }
        ASSERT_EQ(hud->WaitingNotices.size(), 1u);
        EXPECT_EQ(hud->WaitingNotices[0].Kind, c.kind);
        if (c.values[0] == 0 && c.values[2] == 0)
            EXPECT_EQ(hud->WaitingNotices[0].Text, std::string(HudPopupController::ValuePrefixes[5]) + "-3");
        else
            EXPECT_EQ(hud->WaitingNotices[0].Text, c.text);
    }
    auto missing = std::make_shared<KeyedTable>();
    missing->Set(PayloadKey::Currency1, Value::Int32(3));
    hud->WaitingNotices.clear();
    map->LoadState = 2;
    hud->HandleValueChange(missing);
    EXPECT_TRUE(hud->WaitingNotices.empty()) << "a table without its six values is malformed";
}

TEST_F(PopsTest, PictureEventAndFilterEdges) {
    auto picture = [&](int32_t x, int32_t y) {
        auto t = std::make_shared<KeyedTable>();
        t->Set(PayloadKey::ActionA, Value::Int32(x));
        t->Set(PayloadKey::SkillValueD, Value::Int32(y));
        Queue(0x0C10, Value::Table(t));
        Step();
    };
    picture(401, 1);
    EXPECT_EQ(PostedCount(0x1300), 0);
    picture(401, 0);
    EXPECT_EQ(PostedCount(0x1300), 1);
    EXPECT_EQ(HudPopupController::FilterText(""), "");
    EXPECT_EQ(HudPopupController::FilterText("a<br>b[hidden-detail]"), "a\nb");
}

}  // namespace
}  // namespace popstest
