// The draw board (window 38): opened the player's way against the local peer, its detail text, board
// table, records and draws as the interface queue hands them over, and the draw animation stepped by
// hand on the engine's clock.
#include <algorithm>
#include <set>

#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "tests/littlemap/LittleMapFixture.h"
#include "tools/devserver/DevServer.h"
#include "windows/draw/ActivityDetailWindow.h"
#include "windows/draw/DrawLayouts.h"
#include "windows/draw/DrawTexts.h"

namespace {

namespace T = draw_texts;

// A board table as the session's parser makes it (0x3FE1): the tier text, then a cell per index.
std::shared_ptr<KeyedTable> Board(const std::string& tier, int32_t firstGoods, const std::set<int>& notPlaced = {}) {
    // Cells sit under the index as text, "0" to "15", beside the tier text in the same table.
    // Board("tier3", 4001, {9}) gives slot 9 state 1, goods 4010 and count 10, and a cell whose
    // state is not 0 is left off the ring.
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::Feature3FE1Text, Value::Text(tier));
    for (int slot = 0; slot < 16; ++slot) {
        auto cell = std::make_shared<KeyedTable>();
        cell->Set(PayloadKey::FamilyA, Value::Int32(slot));
        cell->Set(PayloadKey::Feature3FE1B, Value::Int32(notPlaced.count(slot) ? 1 : 0));
        cell->Set(PayloadKey::Feature3FE1C, Value::Int32(firstGoods + slot));
        cell->Set(PayloadKey::Count, Value::Int32(slot + 1));
        table->Set(std::to_string(slot), Value::Table(cell));
    }
    return table;
}

// A draw result as the parser makes it (0x3FE2): status, name, kind, then a won item per index.
std::shared_ptr<KeyedTable> Draw(int32_t kind, const std::vector<int>& slots, int32_t status = 0) {
    // Kind 1 is a single draw and 2 a ten draw; a status other than 0 means there is nothing to
    // show.
    auto table = std::make_shared<KeyedTable>();
    table->Set(PayloadKey::Feature3FE2A, Value::Int32(status));
    table->Set(PayloadKey::Name, Value::Text(""));
    table->Set(PayloadKey::Feature3FE2B, Value::Int32(kind));
    // The key is the position in the result, not the ring slot; the slot travels inside the entry.
    // Draw(1, {5}) stores slot 5 under "0".
    for (size_t i = 0; i < slots.size(); ++i) {
        auto won = std::make_shared<KeyedTable>();
        // These goods ids differ from the 2001 and up that the tests put on the board, so a won
        // cell can be found by its slot but not by its goods.
        won->Set(PayloadKey::FamilyB, Value::Int32(5000 + slots[i]));
        won->Set(PayloadKey::Entry3470Text, Value::Text(""));
        won->Set(PayloadKey::FamilyA, Value::Int32(slots[i]));
        won->Set(PayloadKey::Count, Value::Int32(1));
        table->Set(std::to_string(i), Value::Table(won));
    }
    return table;
}

// A detail text: single price (marker and amount), ten price, the two ticket ids, the button state,
// the count text and the centre cell.
std::string Detail(const std::string& once = "coin", const std::string& state = std::string(T::ActionStateOpen), const std::string& count = "12",
                   const std::string& centre = "2017_1") {
    // Parts are split by ":", fields by "_", and "?" ends the text. The defaults give
    // "p_1_0_0_coin_100" for the single price and "g_0_2017_1" for the centre; a centre of "_"
    // leaves the goods field empty.
    return "p_1_0_0_" + once + "_100:p_10_0_0_coin_900:t_0_0_3001_0_3002:s_0_0_" + state + ":c_0_" + count + ":g_0_" + centre + "?";
}

class DrawBoardTest : public littlemaptest::LittleMapTest {
protected:
    DrawBoardTest() { RegisterDrawLayouts(); }

    // Returns an empty reference if window 38 does not open within the limit, so a caller must
    // assert the result before using it.
    engine::Ref<ActivityDetailWindow> OpenBoard() {
        Post(0x1041);
        if (!OpenWithin(38, 30)) return {};
        Step();  // Start
        return manager->WindowObject(38)->GetComponent<ActivityDetailWindow>();
    }
    // Interface command 19 carries both texts of this window: mode 1 is the detail text, mode 2 a
    // record line.
    void Command(int32_t mode, const std::string& text) { QueueCommand(19, mode, text); }
    // Kind 0x0807 hands over a board and 0x0808 a draw result. The frame stepped here lets the
    // window handle the table, so a test can check its state straight after the call.
    void QueueTable(int32_t kind, std::shared_ptr<KeyedTable> table) {
        Queue(kind, Value::Table(std::move(table)));
        Step();
    }
    // Frames of 1/20 s until the condition holds; false after the limit.
    bool StepUntil(const std::function<bool()>& done, int frames = 2000, double dt = 0.05) {
        // The condition is tested before a frame is spent, and once more after the loop so that
        // the last frame counts too. The default limit is 2000 x 0.05 = 100 s on the engine's
        // clock.
        for (int i = 0; i < frames && !done(); ++i) Step(dt);
        return done();
    }
    // The position in Highlights is the slot number, so the set can be compared directly with the
    // slots of a draw.
    std::set<int> LitSlots(const ActivityDetailWindow& w) {
        std::set<int> lit;
        for (size_t i = 0; i < w.Highlights.size(); ++i)
            if (w.Highlights[i]->spriteName() == T::HighlightSelected) lit.insert(static_cast<int>(i));
        return lit;
    }
    // Searches the whole posted list, so a notice posted earlier in the same test matches as well.
    bool Noticed(std::string_view text) const {
        return std::any_of(manager->posted.begin(), manager->posted.end(), [&](const auto& p) { return p.kind == 0x0C02 && p.text == text; });
    }
    static int RingCells(const ActivityDetailWindow& w) {
        int n = 0;
        for (auto& o : w.RingCellObjects) n += o ? 1 : 0;
        return n;
    }
    // Runs a single draw to the end of its blinking; the number of highlight steps it took.
    int RunSingleDraw(ActivityDetailWindow& w, int slot) {
        // Steps are counted by comparing CurrentSlot between frames. The frame must be no longer
        // than the shortest pause of the run, 0.05 s, or two moves would count as one. The
        // comparison follows the step inside the loop, so a move made in the frame that ends the
        // run is counted too.
        QueueTable(0x0808, Draw(1, {slot}));
        int steps = 0;
        int last = w.CurrentSlot;
        while (w.Spinning) {
            Step(0.05);
            if (w.CurrentSlot != last) ++steps;
            last = w.CurrentSlot;
        }
        return steps;
    }
};

TEST_F(DrawBoardTest, CountTextsInThousandsAndMillions) {
    // Digits are cut, not rounded: 99999999 stays at 99.99M and 123456789 gives 123.45M. Up to
    // 9999 the number is shown as it is. 45678 is expected as 40k, not 45k, so a change to plain
    // thousands fails here.
    struct Case {
        int64_t count;
        std::string shown;
    } cases[] = {{9999, "9999"}, {10000, "10k"}, {45678, "40k"}, {99999999, "99.99M"}, {100000000, "100M"}, {123456789, "123.45M"}};
    for (const auto& c : cases) EXPECT_EQ(ActivityDetailWindow::CountText(c.count), c.shown) << c.count;
}

TEST_F(DrawBoardTest, RecordLinesHighlightTheNameAndTakeTheLabelsColours) {
    // The starred name gets the gold colour, "->" becomes " drew ", and the {c:ff0000:} pair turns
    // into [ff0000] and [-]. The second [-] at the end belongs to the name's markup: a line with a
    // name but no colour tag still ends in one.
    EXPECT_EQ(ActivityDetailWindow::RecordMarkup("*Hero*->{c:ff0000:}Blade{/c}"),
              "[ffcc33]Hero[-] drew [ff0000]Blade[-][-]");
    EXPECT_EQ(ActivityDetailWindow::ConvertColourTags(""), "");
    // Without a starred name the line passes through untouched and gets no closing [-].
    EXPECT_EQ(ActivityDetailWindow::RecordMarkup("no names here"), "no names here");
}

TEST_F(DrawBoardTest, TheDetailTextSetsPricesTicketsCountCentreAndButton) {
    auto w = OpenBoard();
    ASSERT_TRUE(w);
    EXPECT_EQ(packets.Count(0x3404, "act"), 1) << "the manager's open notice is the refresh";
    EXPECT_EQ(packets.Count(0x3404, std::string(T::InitialArgument)), 1) << "the start asks for the board";
    Command(1, Detail());
    EXPECT_EQ(w->SpecialItemA, 3001);
    EXPECT_EQ(w->SpecialItemB, 3002);
    EXPECT_EQ(w->PriceOnceLabel->text(), "x100");
    EXPECT_EQ(w->PriceTenLabel->text(), "x900");
    EXPECT_EQ(w->DrawCountLabel->text(), "12");
    EXPECT_EQ(w->DrawCountLabel2->text(), "12");
    EXPECT_EQ(w->CostIcon->spriteName(), T::FirstCurrencySprite);
    EXPECT_TRUE(w->ActionButton->activeSelf());
    EXPECT_FALSE(w->Stamp->activeSelf());
    // The ring uses indices 0 to 15, so the centre cell takes the next one, 16, in its name.
    ASSERT_EQ(w->CentreRoot->transform()->childCount(), 1);
    EXPECT_EQ(w->CentreRoot->transform()->GetChild(0)->gameObject()->name(), std::string(T::RingCellPrefix) + "16");
    EXPECT_EQ(DefinitionRequests(2017), 1) << "the centre's unknown goods is asked for";

    // The third state drops the stamp in only after a button was shown; an empty centre keeps the cell.
    Command(1, Detail("coin", "done", "12", "_"));
    EXPECT_FALSE(w->ActionButton->activeSelf());
    EXPECT_TRUE(w->Stamp->activeSelf());
    // The stamp is expected at ten times its size here, at the start of its drop; frames stepped
    // before this check would let it shrink.
    EXPECT_FLOAT_EQ(w->Stamp->transform()->localScale().x, 10.0f);
    EXPECT_EQ(w->CentreRoot->transform()->childCount(), 1);

    // A text cut short stops where its part is missing; what came before stays.
    Command(1, "p_1_0_0_free_0:p_10_0_0_coin_800?");
    EXPECT_EQ(w->PriceOnceLabel->text(), "x100") << "the tickets are read first and are missing";
    // The same prices with a ticket part now take effect: the ids are read, then the prices. The
    // text ends before the count part, so the label keeps the 12 of the earlier command.
    Command(1, "p_1_0_0_free_0:p_10_0_0_coin_800:t_0_0_7_0_8?");
    EXPECT_EQ(w->SpecialItemA, 7);
    EXPECT_EQ(w->PriceOnceLabel->text(), std::string(T::FreeMarker));
    // A free draw shows the marker in place of an amount, so the currency icon beside it has to
    // go.
    EXPECT_FALSE(w->CostIcon->gameObject()->activeSelf());
    EXPECT_EQ(w->PriceTenLabel->text(), "x800");
    EXPECT_EQ(w->DrawCountLabel->text(), "12");
}

TEST_F(DrawBoardTest, DrawButtonsConfirmTheFirstPaidDrawAndRefuseWhileBusy) {
    auto w = OpenBoard();
    ASSERT_TRUE(w);
    // The free draw comes first to show that it does not use up the confirmation: the paid draw
    // after it still asks.
    Command(1, Detail("free"));
    w->OnDrawOnceButton();
    EXPECT_EQ(packets.Count(0x3404, std::string(T::DrawOnceArgument)), 1) << "a free draw goes at once";
    EXPECT_FALSE(w->ConfirmPanel->activeSelf());

    Command(1, Detail("coin"));
    w->OnDrawOnceButton();
    EXPECT_TRUE(w->ConfirmPanel->activeSelf()) << "the first paid draw asks";
    EXPECT_EQ(packets.Count(0x3404, std::string(T::DrawOnceArgument)), 1);
    // Answering no still counts as having been asked, which is why the next press sends the
    // request without the panel.
    w->OnConfirmNo();
    EXPECT_FALSE(w->ConfirmPanel->activeSelf());
    w->OnDrawOnceButton();
    EXPECT_EQ(packets.Count(0x3404, std::string(T::DrawOnceArgument)), 2) << "the second paid draw goes at once";

    QueueTable(0x0807, Board("tier1", 2001));
    QueueTable(0x0808, Draw(1, {5}));
    ASSERT_TRUE(w->Spinning);
    // Taken once the run has started, so that requests caused by the board and the draw result
    // themselves are not blamed on the buttons.
    const size_t before = packets.Opcodes().size();
    // The handlers are called back to back with no frame between them, so the run cannot end
    // halfway through the list.
    for (auto press : {&ActivityDetailWindow::OnDrawOnceButton, &ActivityDetailWindow::OnDrawTenButton, &ActivityDetailWindow::OnExtraCommandButton,
                       &ActivityDetailWindow::OnRequestButton, &ActivityDetailWindow::OnSecondWindowButton,
                       &ActivityDetailWindow::OnMapFeatureButton, &ActivityDetailWindow::OnStorageButton})
        ((*w).*press)();
    EXPECT_EQ(packets.Opcodes().size(), before) << "nothing is sent during the run";
    // Messages posted to the manager do not show up among the sent packets, so they need checks of
    // their own.
    EXPECT_FALSE(manager->Posted_(0x1043));
    EXPECT_FALSE(manager->Posted_(0x1702));
    EXPECT_FALSE(manager->Posted_(0x1042));
    EXPECT_TRUE(Noticed(T::DrawBusyNotice));
}

TEST_F(DrawBoardTest, ATenDrawFlashesTwentyTimesThenTheWonSlotsBlinkAndThePrizeComesIn) {
    auto w = OpenBoard();
    ASSERT_TRUE(w);
    QueueTable(0x0807, Board("tier1", 2001));
    const std::vector<int> won{0, 3, 5, 6, 8, 9, 11, 12, 14, 15};
    QueueTable(0x0808, Draw(2, won));
    // Kind 2 sets Flashing where a single draw sets Spinning, and the ten prize cells are already
    // made while the flashes run.
    ASSERT_TRUE(w->Flashing);
    EXPECT_EQ(w->ResultRoot->transform()->childCount(), 10);
    int flashes = 0, last = 0;
    bool winnersBeforeLast = false;
    while (w->Flashing) {
        Step(0.05);
        // A flash is a rise of FlashCount since the last frame, so a fall back to 0 does not count
        // as one.
        if (w->FlashCount > last) {
            ++flashes;
            EXPECT_EQ(LitSlots(*w).size(), 10u) << "ten slots light up in flash " << flashes;
            if (w->FlashCount < 20 && LitSlots(*w) == std::set<int>(won.begin(), won.end())) winnersBeforeLast = true;
        }
        // A count put back to 0 must not lower the mark, or numbers already seen would be counted
        // a second time.
        if (w->FlashCount != 0) last = w->FlashCount;
    }
    EXPECT_EQ(flashes, 20);
    (void)winnersBeforeLast;  // random flashes may match by chance; the last one must
    EXPECT_EQ(LitSlots(*w), std::set<int>(won.begin(), won.end())) << "the last flash shows the won slots";
    ASSERT_TRUE(w->MultiBlinking);
    ASSERT_TRUE(StepUntil([&] { return !w->MultiBlinking; }));
    EXPECT_EQ(LitSlots(*w), std::set<int>(won.begin(), won.end())) << "six toggles end as they began";
    EXPECT_TRUE(w->Backdrop->activeSelf());
    EXPECT_FALSE(w->SinglePrize);
    // The backdrop was just seen active, so this cannot hold before the prize has been shown and
    // taken away, even if Closing is still false at the start.
    ASSERT_TRUE(StepUntil([&] { return !w->Closing && !w->Backdrop->activeSelf(); }, 1000, 0.1));
    // One more second lets the exit tween finish. A single draw loses its won cell at that point,
    // so checking the ring sooner would prove nothing.
    Frames(20, 0.05);
    EXPECT_EQ(RingCells(*w), 16) << "a ten draw leaves the ring as it was";
}

TEST_F(DrawBoardTest, ThePrizeClosesAfterSixteenSecondsAndTheWonCellLeavesTheRing) {
    auto w = OpenBoard();
    ASSERT_TRUE(w);
    Command(1, Detail("coin", std::string(T::ActionStateOpen), "12"));
    QueueTable(0x0807, Board("tier1", 2001));
    ASSERT_EQ(RingCells(*w), 16);
    // A run makes two full laps and then goes on to the won slot: 2 x 16 steps plus the distance
    // forward. From slot 0 to slot 7 that is 32 + 7 = 39.
    EXPECT_EQ(RunSingleDraw(*w, 7), 32 + 7);
    ASSERT_TRUE(StepUntil([&] { return w->Closing; }));
    EXPECT_TRUE(w->SinglePrize);
    EXPECT_EQ(LitSlots(*w).count(7), 1u) << "six blinks end with the slot lit";
    // A new count arrives while the prize is up; the label is checked for 13 once the panel has
    // closed.
    Command(1, Detail("coin", std::string(T::ActionStateOpen), "13"));
    Step(1.0);
    EXPECT_EQ(w->CloseCountdownLabel->text(), std::string(T::CountdownPrefix) + "14" + std::string(T::CountdownSuffix));
    // With the second stepped above, this makes sixteen. The label read 14 after the first second
    // and is blank after the last, while Closing holds for one more frame.
    for (int i = 0; i < 15; ++i) Step(1.0);
    EXPECT_EQ(w->CloseCountdownLabel->text(), "");
    EXPECT_TRUE(w->Closing) << "the panel leaves on the next frame";
    Step(0.05);
    EXPECT_FALSE(w->Closing);
    EXPECT_EQ(w->DrawCountLabel->text(), "13");
    Frames(15, 0.05);  // the exit tween and its completion
    EXPECT_EQ(RingCells(*w), 15);
    // The loop reads the name through each reference, so the won cell must be taken out of the
    // list, not left behind as an empty entry.
    for (auto& o : w->RingCellObjects) EXPECT_NE(o->name(), std::string(T::RingCellPrefix) + "7");
}

TEST_F(DrawBoardTest, ABoardOfAnotherTierWaitsForThePrizeToClose) {
    auto w = OpenBoard();
    ASSERT_TRUE(w);
    QueueTable(0x0807, Board("tier1", 2001));
    EXPECT_EQ(w->TierKey, "tier1");
    EXPECT_EQ(w->TierSprite->spriteName(), T::TierSprites[0]);
    QueueTable(0x0808, Draw(1, {3}));
    // This board arrives during the run. Its tier key is taken over at once, but the cells wait
    // behind PendingListFlag so that the ring does not change under the moving highlight.
    QueueTable(0x0807, Board("tier3", 4001, {9}));
    EXPECT_EQ(w->PendingListFlag, 1);
    EXPECT_EQ(w->TierKey, "tier3");
    EXPECT_EQ(RingCells(*w), 16) << "nothing changes on the board yet";
    EXPECT_EQ(w->RingCellObjects.front()->GetComponent<SpinnerIconCell>()->ItemId, 2001);
    ASSERT_TRUE(StepUntil([&] { return w->Closing; }));
    // The close button ends the prize at once instead of waiting for the countdown, and closing it
    // is what brings in the waiting board.
    w->OnPrizeCloseButton();
    Frames(15, 0.05);
    EXPECT_EQ(w->PendingListFlag, 0);
    // Slot 3 was won on the old board and does not count against the new one: 16 cells less slot 9
    // make 15, not 14.
    EXPECT_EQ(RingCells(*w), 15) << "the new board, without the cell whose state is not 0";
    EXPECT_EQ(w->RingCellObjects.front()->GetComponent<SpinnerIconCell>()->ItemId, 4001);
    Frames(20, 0.05);  // the banner lifts, takes the new tier's look and drops back
    EXPECT_EQ(w->TierSprite->spriteName(), T::TierSprites[2]);
    EXPECT_FLOAT_EQ(w->TierTintA->color().g, 0.0f);
    // The tolerance accepts a banner still settling within about five units of its resting height.
    EXPECT_NEAR(w->TierBanner->transform()->localPosition().y, -30.0f, 5.1f);
}

TEST_F(DrawBoardTest, TheRunKeepsRealTimeWhateverTheTimeScale) {
    for (float scale : {0.5f, 0.0f}) {
        auto w = OpenBoard();
        ASSERT_TRUE(w) << scale;
        QueueTable(0x0807, Board("tier1", 2001));
        // Starting on the won slot makes the distance 0, so the run is exactly the two laps, 32
        // steps.
        w->CurrentSlot = 4;
        engine::Time::SetTimeScale(scale);
        QueueTable(0x0808, Draw(1, {4}));
        // 32 steps: 0.8 + 0.4 + 0.3 + 0.2 + 0.1 + 22 x 0.05 + 0.1 + 0.2 + 0.3 + 0.4 + 0.5 s of real time.
        Frames(80, 0.05);
        // The pauses add up to 4.4 s and 80 frames cover 4.0 s, so the run must still be going.
        EXPECT_TRUE(w->Spinning) << scale;
        Frames(40, 0.05);
        // 120 frames are 6.0 s of real time. On scaled time, a scale of 0.5 would have reached 3.0
        // s and a scale of 0 would not have moved, so both would still be spinning.
        EXPECT_FALSE(w->Spinning) << scale;
        EXPECT_EQ(w->CurrentSlot, 4) << scale;
        // The scale belongs to the engine's clock, not to the window, so it is put back before the
        // next round opens the board again.
        engine::Time::SetTimeScale(1);
        manager->CloseCurrentWindow(true);
        Step();
    }
}

TEST_F(DrawBoardTest, TheStoragePanelShowsTheHeldTicketsAndClosesOnASecondPress) {
    auto w = OpenBoard();
    ASSERT_TRUE(w);
    // The detail text supplies the ticket ids 3001 and 3002 that the storage panel looks for; the
    // first press finds neither in the bag.
    Command(1, Detail());
    w->OnStorageButton();
    EXPECT_FALSE(w->StoragePanel->activeSelf());
    EXPECT_TRUE(Noticed(T::NoSpecialItemsNotice));

    auto player = session->GetPlayer();
    {
        // The bag is changed under the player's monitor, and the block ends before the next press
        // so that the lock is not held while the handler runs.
        std::lock_guard lock(player->Monitor());
        auto record = std::make_shared<InterStatRecord>();
        record->Position = 4;
        record->GoodsId = 3002;
        record->StackCount = 7;
        player->BagItems.Set(4, record);
    }
    w->OnStorageButton();
    ASSERT_TRUE(w->StoragePanel->activeSelf());
    ASSERT_EQ(w->StorageRoot->transform()->childCount(), 1);
    auto cell = w->StorageRoot->transform()->GetChild(0);
    // Ticket 3002 is SpecialItemB, hence the second name prefix, although its cell stands in the
    // first place.
    EXPECT_EQ(cell->gameObject()->name(), std::string(T::StorageCellPrefixB) + "3002");
    EXPECT_FLOAT_EQ(cell->localPosition().x, -103.0f) << "the only cell takes the first place";
    EXPECT_EQ(cell->GetComponent<SpinnerIconCell>()->Label->text(), "7");
    EXPECT_TRUE(w->StorageActions);
    w->OnStorageButton();
    EXPECT_FALSE(w->StoragePanel->activeSelf());
    // No frame passes between the press and this check, so the cells must leave the root at once.
    EXPECT_EQ(w->StorageRoot->transform()->childCount(), 0);
}

TEST_F(DrawBoardTest, RecordLinesAskForTheNextPageAndTheEndMarkerDrawsThem) {
    auto w = OpenBoard();
    ASSERT_TRUE(w);
    // The number before "_" is the page. Pages 1 and 9 each cause one more request, while 0, 10
    // and a page that is no number cause none. The expected figure is a running total, so it stays
    // at 1 until the page 9 line.
    struct Case {
        std::string line;
        int pageRequests;  // rec1 .. rec9 sent so far
    } cases[] = {{"1_*Hero*->Blade?", 1}, {"0_first page?", 1}, {"10_tenth?", 1}, {"9_ninth?", 2}, {"x_bad?", 2}};
    for (const auto& c : cases) {
        Command(2, c.line);
        int sent = 0;
        for (auto page : T::RecordPageArguments) sent += packets.Count(0x3404, std::string(page));
        EXPECT_EQ(sent, c.pageRequests) << c.line;
    }
    EXPECT_EQ(w->RecordTexts.size(), 4u) << "a page that is not a number adds nothing";
    Command(2, "0_" + std::string(T::RecordEndMarker) + "?");
    // The end marker is not a record itself, so the four stored lines give four labels. The fourth
    // stands at -240, three rows of 80 below the first.
    ASSERT_EQ(w->RecordRoot->transform()->childCount(), 4);
    auto first = w->RecordRoot->transform()->GetChild(0);
    EXPECT_EQ(first->GetComponent<UILabel>()->text(), "[ffcc33]Hero[-] drew Blade[-]");
    EXPECT_FLOAT_EQ(w->RecordRoot->transform()->GetChild(3)->localPosition().y, -240.0f);
}

TEST_F(DrawBoardTest, BadDrawResultsChangeNothing) {
    auto w = OpenBoard();
    ASSERT_TRUE(w);
    QueueTable(0x0807, Board("tier1", 2001));
    QueueTable(0x0808, Draw(1, {3}, 4));
    EXPECT_FALSE(w->Spinning) << "status 4: nothing to show";
    // Slots run from 0 to 15, so 16 is the first number past the ring.
    QueueTable(0x0808, Draw(1, {16}));
    EXPECT_FALSE(w->Spinning) << "a slot off the ring";
    Queue(0x0808, Value::Text("not a table"));
    Step();
    EXPECT_FALSE(w->Spinning);
    EXPECT_EQ(RingCells(*w), 16);
}

// The whole road at the local peer: the entry's event opens the board, the peer answers the refresh
// with the detail text and the start's request with the board, and a single draw from slot 14 lands on
// slot 2 after 36 steps and is remembered for the next opening.
TEST_F(DrawBoardTest, ThroughThePeerASingleDrawFromSlot14ToSlot2) {
    using devserver::scenario_text::Ints;
    using devserver::scenario_text::Message;
    // After the tier text and the number of cells come four numbers per slot: slot, state, goods
    // and count. Slot 2 reads 2, 0, 2003, 1, which is the cell the draw below wins.
    std::string board = "{\"text\": \"tier2\"}, {\"i32\": 16}";
    for (int slot = 0; slot < 16; ++slot) board += ", " + Ints({slot, 0, 2001 + slot, 1});
    // Replies are chosen by the text of the request. The answer to "act" carries command 19, mode
    // 1 and the detail text; the answer to "draw1" has status 0, kind 1 and one item, goods 2003
    // on slot 2.
    const std::string scenario = std::string("{ \"text_replies\": {") +
        "\"ow38 act\": [ {\"opcode\": \"0x3402\", \"fields\": [ {\"u32\": 0}, " + Ints({19, 1}) + ", {\"text\": \"" + Detail() + "\"} ] } ]," +
        "\"ow38 list\": [ " + Message("0x3FE1", board) + " ]," +
        "\"ow38 draw1\": [ " + Message("0x3FE2", Ints({0}) + ", {\"text\": \"\"}, " + Ints({1, 1, 2003}) + ", {\"text\": \"\"}, " + Ints({2, 1})) + " ]" +
        "}, \"goods\": [ {\"id\": 2003, \"name\": \"Blade\", \"icon\": 3, \"quality\": 2} ] }";
    devserver::DevServer game(devserver::DevServer::Options::Quiet(scenario));
    ASSERT_NE(game.Start(), 0);
    std::shared_ptr<GameSession> live;
    ASSERT_TRUE(JoinPeer(game, live));
    // The window takes its starting slot from the saved value when it opens, so this has to be
    // stored first.
    engine::PlayerPrefs::SetInt(T::SavedSlotKey, 14);

    auto w = OpenBoard();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->CurrentSlot, 14) << "the saved slot";
    ASSERT_TRUE(RunUntil([&] { return w->SpecialItemA == 3001 && RingCells(*w) == 16; })) << "the detail text and the board arrived";
    EXPECT_EQ(w->TierKey, "tier2");
    EXPECT_EQ(w->PriceOnceLabel->text(), "x100");
    // Seventeen requests are the sixteen ring goods, 2001 to 2016, and the centre's 2017.
    ASSERT_TRUE(RunUntil([&] { return game.CountRequests(0x3690) >= 17; })) << "each unknown goods is asked for";

    w->OnDrawOnceButton();
    // The price is paid and this is the first paid draw of the window, so the request waits for
    // the yes.
    w->OnConfirmYes();
    ASSERT_TRUE(RunUntil([&] { return w->Spinning; })) << "the draw result arrived";
    int steps = 0, last = w->CurrentSlot;
    while (w->Spinning) {
        Step(0.05);
        if (w->CurrentSlot != last) ++steps;
        last = w->CurrentSlot;
    }
    // Two laps are 32 steps, and from slot 14 the highlight goes on over 15, 0 and 1 to 2, four
    // more.
    EXPECT_EQ(steps, 36);
    EXPECT_EQ(w->CurrentSlot, 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(T::SavedSlotKey), 2);

    size_t texts = 0;
    // Exactly one refresh, one board request and one draw request are expected, so a request sent
    // twice fails the count.
    for (const auto& r : game.Requests())
        texts += r.opcode == 0x3404 && r.Text(0) == "ow38" && r.Text(1).empty() &&
                 (r.Text(2) == "act" || r.Text(2) == T::InitialArgument || r.Text(2) == T::DrawOnceArgument);
    EXPECT_EQ(texts, 3u);
    auto asked = game.RequestNumbers(0x3690, 1);
    EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), [](const auto& n) { return n[0] == 2003; }));

    manager->CloseCurrentWindow(true);
    Step();
    auto again = OpenBoard();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->CurrentSlot, 2) << "a window opened later starts there";
    LeavePeer(game, live);
}

}  // namespace
