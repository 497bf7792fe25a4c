// The new-item decision and the new-item pop-up: a gain of wearable goods opens window 28, whose
// countdown uses the item with exactly one request 0x3600 and then closes with 0x1305.
#include "platform/ui/UILabel.h"
#include "tests/pops/PopsFixture.h"
#include "windows/pops/NewItemPopup.h"

namespace popstest {
namespace {

// Checks how the HUD answers a gain of goods and what the pop-up does afterwards. The tests fill
// the parallel lists NewItemIds and NewItemPositions, either through a gain report or directly,
// then call the decision or run frames until window 28 is open. Results are read from posted
// events, sent requests and the pop-up's labels. PopupBusy is static and outlives a single pop-up,
// so tests set it before relying on it.
class NewItemTest : public PopsTest {
protected:
    NewItemTest() {
        auto player = session->GetPlayer();
        player->Level = 20;
        player->ClassCode = 100;
    }
    // A template the player can wear (required level and class met).
    std::shared_ptr<InterGoodsTemplate> Wearable(int32_t id, int32_t rating) {
        auto t = AddTemplate(id, "Gear " + std::to_string(id), rating, 2);
        t->LevelRequirement = 1;
        return t;
    }
};

TEST_F(NewItemTest, DecisionRules) {
    struct Case {
        const char* what;
        int32_t id;
        std::vector<std::pair<int32_t, int32_t>> equipped;  // position, goods id
        int32_t newRating;
        int posts;
    };
    // Ratings of equipped goods: 50 for every id below.
    const Case cases[] = {
        {"category 4 better", 40001, {{-8, 40009}}, 60, 1},
        {"category 4 weaker", 40001, {{-8, 40009}}, 40, 0},
        {"category 4 empty", 40001, {}, 10, 1},
        {"category 5 weaker at -10, better at -11", 50001, {{-10, 50008}, {-11, 50009}}, 55, 1},
        {"category 12 occupied", 120001, {{-24, 120009}}, 99, 0},
        {"category 12 empty", 120001, {}, 1, 1},
        {"category without a rule", 130001, {}, 99, 0},
    };
    for (const Case& c : cases) {
        {
            // The rounds share one player, so the goods of the previous row must go first.
            // Otherwise 40009 (rating 50) would still sit at -8 in the "category 4 empty" row, and
            // a new rating of 10 would lose to it.
            auto player = session->GetPlayer();
            std::lock_guard lock(player->Monitor());
            player->BagItems.Clear();
        }
        manager->posted.clear();
        Wearable(c.id, c.newRating);
        AddItem(3, c.id);
        // Each equipped item gets rating 50, so in category 4 a new rating of 60 posts and 40 does
        // not. Category 12 ignores the rating: 99 against an occupied slot still posts nothing.
        for (auto [position, id] : c.equipped) {
            Wearable(id, 50);
            AddItem(position, id);
        }
        // The two lists go together by index: goods c.id lies at bag position 3.
        hud->NewItemIds = {c.id};
        hud->NewItemPositions = {3};
        // Set beforehand to show that the decision itself releases the flag when it posts nothing;
        // after a post it must stay set.
        HudPopupController::PopupBusy = true;
        hud->SlotEmpty = false;
        hud->DecideNewItemPopup(c.id);
        EXPECT_EQ(PostedCount(0x1304), c.posts) << c.what;
        EXPECT_EQ(HudPopupController::PopupBusy, c.posts > 0) << c.what;
        // The queue is used up whichever way the decision goes.
        EXPECT_TRUE(hud->NewItemIds.empty());
        manager->DestroyWindow(28, false);
    }
}

// Position 4 is reported twice and gives one queue entry. Position 6 holds goods of level 25,
// above the player's 20, so it gives none. Notices do not depend on the queue: three reports make
// three.
TEST_F(NewItemTest, SameGoodsAtOnePositionQueuesOnceAndLevelGatesTheQueue) {
    Wearable(40001, 60);
    AddItem(4, 40001);
    AddItem(5, 40001);
    hud->HandleItemGain([] {
        auto t = std::make_shared<IntegerTable>();
        t->Set(PayloadKey::ItemPosition, 4);
        t->Set(PayloadKey::ItemValue22, 1);
        return t;
    }());
    hud->HandleItemGain([] {
        auto t = std::make_shared<IntegerTable>();
        t->Set(PayloadKey::ItemPosition, 4);
        t->Set(PayloadKey::ItemValue22, 1);
        return t;
    }());
    EXPECT_EQ(hud->NewItemIds.size(), 1u);
    auto high = Wearable(40002, 60);
    high->LevelRequirement = 25;
    AddItem(6, 40002);
    auto gain6 = std::make_shared<IntegerTable>();
    gain6->Set(PayloadKey::ItemPosition, 6);
    gain6->Set(PayloadKey::ItemValue22, 1);
    hud->HandleItemGain(gain6);
    EXPECT_EQ(hud->NewItemIds.size(), 1u) << "a level-20 player does not queue goods of level 25";
    EXPECT_EQ(hud->WaitingNotices.size(), 3u) << "the toast comes all the same";
}

TEST_F(NewItemTest, GainOpensThePopupWhoseCountdownUsesTheItemOnce) {
    Wearable(40001, 60);
    AddItem(7, 40001);
    QueueGain(7, 1);
    // The decision runs on the frame after the report; the pop-up window loads from its bundle.
    ASSERT_TRUE(OpenWithin(28, 20));
    EXPECT_EQ(PostedCount(0x1304), 1);
    EXPECT_TRUE(HudPopupController::PopupBusy);
    auto popup = manager->WindowObject(28)->GetComponent<NewItemPopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->GoodsId, 40001);
    EXPECT_EQ(popup->NameLabel->text(), "Gear 40001");
    EXPECT_EQ(popup->NumberLabel->text(), "Rating +60");
    // A frame is 1/30 s here, so 150 frames are five seconds: the countdown still shows the text
    // at index 4. The 65 frames that follow carry it past its end.
    Frames(5 * 30);
    EXPECT_EQ(SentCount(0x3600), 0) << "nothing is used before the countdown ends";
    EXPECT_EQ(popup->CountdownLabel->text(), std::string(NewItemPopup::CountdownTexts[4]));
    Frames(2 * 30 + 5);
    // Stops the test on a wrong count, because the request is dereferenced below.
    ASSERT_EQ(SentCount(0x3600), 1);
    const auto* use = LastSent(0x3600);
    EXPECT_TRUE(use->exact);
    ASSERT_GE(use->fields.size(), 2u);
    EXPECT_EQ(use->fields[0].number, 7) << "the bag position";
    EXPECT_EQ(use->fields[1].number, 40001);
    // The pop-up grows and shrinks away, clears the busy flag and posts its close event.
    Frames(30);
    EXPECT_EQ(PostedCount(0x1305), 1);
    EXPECT_FALSE(HudPopupController::PopupBusy);
    // One more frame lets the close event be handled before the window is looked for.
    Step();
    EXPECT_FALSE(manager->WindowExists(28));
    EXPECT_EQ(SentCount(0x3600), 1) << "exactly one use";
}

TEST_F(NewItemTest, UseByButtonStopsTheCountdownAndGoodsNoLongerInTheBagSendNothing) {
    Wearable(40001, 60);
    AddItem(7, 40001);
    hud->NewItemIds = {40001};
    hud->NewItemPositions = {7};
    ASSERT_TRUE(OpenWithin(28, 20));
    auto popup = manager->WindowObject(28)->GetComponent<NewItemPopup>();
    // 175 frames, still inside the countdown. The second UseItem call and the 60 frames that pass
    // the countdown's usual end must both add nothing.
    Frames(5 * 30 + 25);
    popup->UseItem();
    popup->UseItem();
    Frames(60);
    EXPECT_EQ(SentCount(0x3600), 1) << "a use shortly before the countdown's end is the only one";

    // Starts the second round with the flag down, whatever the first one left.
    HudPopupController::PopupBusy = false;
    {
        auto player = session->GetPlayer();
        std::lock_guard lock(player->Monitor());
        player->BagItems.Clear();
    }
    AddItem(-8, 40009);  // equipped, not in the bag
    hud->NewItemIds = {40001};
    hud->NewItemPositions = {7};
    AddItem(7, 40001);
    ASSERT_TRUE(OpenWithin(28, 20));
    popup = manager->WindowObject(28)->GetComponent<NewItemPopup>();
    {
        // The goods vanish after the pop-up has opened, so UseItem has to look at the bag again at
        // the moment of use. The expected count of 1 is the request from the first round.
        auto player = session->GetPlayer();
        std::lock_guard lock(player->Monitor());
        player->BagItems.Remove(7);
    }
    popup->UseItem();
    Frames(60);
    EXPECT_EQ(SentCount(0x3600), 1) << "goods gone from the bag are not used";
    EXPECT_FALSE(manager->WindowExists(28));
}

TEST_F(NewItemTest, MissingTemplateIsFetchedOnceAndFilledWhenItArrives) {
    AddItem(7, 40005);
    hud->NewItemIds = {40005};
    hud->NewItemPositions = {7};
    HudPopupController::PopupBusy = true;
    // The decision needs no template to post for an empty slot; the pop-up then asks for it.
    hud->DecideNewItemPopup(40005);
    ASSERT_TRUE(OpenWithin(28, 20));
    EXPECT_EQ(SentCount(0x3690), 1);
    auto popup = manager->WindowObject(28)->GetComponent<NewItemPopup>();
    // Added only now, with the pop-up already open. Its name must appear within 20 frames and
    // without a second request.
    Wearable(40005, 70);
    Frames(20);
    EXPECT_EQ(popup->NameLabel->text(), "Gear 40005");
    EXPECT_EQ(SentCount(0x3690), 1);
}

}  // namespace
}  // namespace popstest
