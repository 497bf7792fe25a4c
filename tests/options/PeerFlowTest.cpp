// The option panels against the local peer: the option records and the terms the peer sends fill the
// option grid, its upgrade and its batch reach the peer, the batch result comes back through the
// interface manager's queue to the panel under window 6, and the four value panel's combination and
// the option rows' three modes arrive with their fields.
#include <gtest/gtest.h>

#include <mutex>

#include "platform/ui/UILabel.h"
#include "protocol/MessageCallbackTable.h"
#include "tests/options/OptionsFixture.h"
#include "tools/devserver/DevServer.h"
#include "windows/options/FourValuePanel.h"
#include "windows/options/OptionGridPanel.h"
#include "windows/options/OptionRowPanel.h"

namespace optionstest {
namespace {

using devserver::scenario_text::Ints;

devserver::DevServer::Options PeerOptions() {
    // 0x34C3 brings the option's record (0x34C1) and its terms (0x34C2); a batch stops after 3 steps;
    // an add-on request is answered with a text and a value.
    const std::string scenario =
        "{\"replies\": {"
        "\"0x34C3\": [{\"opcode\": \"0x34C1\", \"fields\": [" + Ints({200, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 31}) + "]},"
        "             {\"opcode\": \"0x34C2\", \"fields\": [" + Ints({12, 700}) + ", {\"text\": \"\"}, " + Ints({35, 2, 60, 0}) + "]}],"
        "\"0x3FD6\": [{\"opcode\": \"0x3FD7\", \"fields\": [" + Ints({200, 4, 3, 0, 0, 0, 0, 0, 0}) + "]}],"
        "\"0x34B9\": [{\"opcode\": \"0x34BA\", \"fields\": [{\"text\": \"Frost suits it\"}, " + Ints({8}) + "]}],"
        "\"0x3A12\": [{\"opcode\": \"0x3A13\", \"fields\": [" + Ints({1, 130003, 0}) + "]}]"
        "}}";
    return devserver::DevServer::Options::Quiet(scenario);
}

class PeerFlowTest : public OptionsTest {
protected:
    PeerFlowTest() : game(PeerOptions()) {
        EXPECT_NE(game.Start(), 0);
        EXPECT_TRUE(JoinPeer(game, live));
        session = live;
        // What the tabbed host forwards (0x8504, 0x8505, 0x8506) is taken here from the session's events.
        for (MessageEvent* event : {&MessageCallbackTable::Message34C1, &MessageCallbackTable::Message34C2, &MessageCallbackTable::Message34BA})
            event->Add(this, [this, event](const Value& payload) {
                std::lock_guard lock(mutex);
                arrived.emplace_back(event, payload);
            });
    }
    ~PeerFlowTest() override {
        for (MessageEvent* event : {&MessageCallbackTable::Message34C1, &MessageCallbackTable::Message34C2, &MessageCallbackTable::Message34BA})
            event->Remove(this);
        LeavePeer(game, live);
    }
    std::vector<std::vector<int64_t>> AtPeer(uint16_t opcode, size_t fields) { return game.RequestNumbers(opcode, fields); }
    // The payload of the first arrival of an event not taken yet, or none.
    std::optional<Value> Take(const MessageEvent& event) {
        std::lock_guard lock(mutex);
        for (auto it = arrived.begin(); it != arrived.end(); ++it)
            if (it->first == &event) {
                Value v = it->second;
                arrived.erase(it);
                return v;
            }
        return std::nullopt;
    }
    template <class T>
    T* BuildUnderWindow6(const std::string& name) {
        auto host = Present(6);
        EXPECT_TRUE(host) << "window 6 stands";
        T* panel = Build<T>(name);
        if (panel && host) panel->transform()->SetParent(host->transform(), false);
        return panel;
    }

    devserver::DevServer game;
    std::shared_ptr<GameSession> live;
    std::mutex mutex;
    std::vector<std::pair<const MessageEvent*, Value>> arrived;
};

TEST_F(PeerFlowTest, TheOptionGridTrainsAtThePeer) {
    session->GetPlayer()->PlayerClassCode = 100;
    session->GetPlayer()->Level = 40;
    session->GetPlayer()->CurrencyA = 5000;
    AddGoods(70001, 5, std::string(OptionGridPanel::MaterialName));
    AddRecord(3, 70001, 9);
    auto* panel = BuildUnderWindow6<OptionGridPanel>("OptionGridPanel");
    ASSERT_TRUE(panel);
    ASSERT_TRUE(RunUntil([&] { return !AtPeer(0x34C3, 2).empty(); }));
    EXPECT_EQ(AtPeer(0x34C3, 2), (std::vector<std::vector<int64_t>>{{100, 0}}));

    // The record and the terms arrive; the host hands them on (0x8504, 0x8505).
    std::optional<Value> terms;
    ASSERT_TRUE(RunUntil([&] {
        if (Take(MessageCallbackTable::Message34C1)) panel->Refresh();
        if (!terms) terms = Take(MessageCallbackTable::Message34C2);
        return terms.has_value() && panel->Levels[0] == 6;
    }));
    EXPECT_EQ(panel->ShownValues[0], 31);
    panel->ShowDetail(terms->AsTable());
    EXPECT_EQ(panel->DetailLabels[1]->text(), "12");
    EXPECT_EQ(panel->DetailLabels[4]->text(), "700" + std::string(OptionGridPanel::CostSuffix));
    EXPECT_EQ(panel->DetailLabels[5]->text(), "60%");
    EXPECT_EQ(panel->RequiredCount, 2);

    panel->Upgrade();
    Frames(61);
    ASSERT_TRUE(RunUntil([&] { return !AtPeer(0x3A10, 2).empty(); }));
    EXPECT_EQ(AtPeer(0x3A10, 2), (std::vector<std::vector<int64_t>>{{100, -1}}));
    Frames(30);

    // The batch: its result (0x3FD7) comes back through the manager's queue as 0x8507.
    panel->UpgradeTen();
    Frames(61);
    ASSERT_TRUE(RunUntil([&] { return panel->BatchCount == 7; })) << "the batch result reached the panel";
    EXPECT_EQ(AtPeer(0x3FD6, 8), (std::vector<std::vector<int64_t>>{{100, 0, 0, 10, 0, 0, 0, 0}}));
    EXPECT_TRUE(panel->ConfirmDialog->activeSelf());
}

TEST_F(PeerFlowTest, CombinationAndAddOnRequestsReachThePeer) {
    AddCatalogue();
    AddRecord(4, 130002, 2);
    auto* four = BuildUnderWindow6<FourValuePanel>("FourValuePanel");
    ASSERT_TRUE(four);
    four->SelectTarget(3);
    for (auto& slot : four->RecipeSlots) ASSERT_TRUE(slot);
    // The icons are not cached here: the slots wait for their textures, so give them one.
    CacheIcon(102);
    four->OnIconReady("icons/00102.png");
    four->Refresh();
    four->Combine();
    ASSERT_TRUE(RunUntil([&] { return !AtPeer(0x3A12, 4).empty(); }));
    EXPECT_EQ(AtPeer(0x3A12, 4), (std::vector<std::vector<int64_t>>{{4, 4, 130003, -1}}));
    engine::Object::Destroy(four->gameObject());
    Step();

    AddGoods(20001, 7, "Axe");
    AddRecord(-4, 20001, 1)->AttrValue = 2;
    auto* rows = Build<OptionRowPanel>("OptionRowPanel");
    ASSERT_TRUE(rows);
    rows->SendMode0();
    std::optional<Value> reply;
    ASSERT_TRUE(RunUntil([&] { return (reply = Take(MessageCallbackTable::Message34BA)).has_value(); }));
    rows->ShowReply(reply->AsTable());
    EXPECT_EQ(rows->DetailLabels[1]->text(), "Frost suits it");
    EXPECT_EQ(rows->DetailLabels[2]->text(), "8");
    rows->SendMode1();
    rows->SendMode2();
    ASSERT_TRUE(RunUntil([&] { return AtPeer(0x34B9, 2).size() == 3; }));
    EXPECT_EQ(AtPeer(0x34B9, 2), (std::vector<std::vector<int64_t>>{{-4, 0}, {-4, 1}, {-4, 2}}));
}

}  // namespace
}  // namespace optionstest
