// The event notice panel behind queue kind 0x0C06, the relay panel's sends and the cell showcase page.
#include "core/map/WorldState.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "tests/pages/PagesFixture.h"
#include "ui/MainUiManager.h"
#include "windows/pages/CellShowcasePage.h"
#include "windows/pages/EventNoticePanel.h"
#include "windows/widgets/MessageRelayPanel.h"

namespace pagestest {
namespace {

// Drives three separate parts of the UI through the fixture's manager. Event notices go in as
// queue kind 0x0C06 and are judged by whether the panel shows and where its travel leads. Relay
// sends are caught by a small receiving behaviour that records what arrives, and the showcase page
// is built and measured. The countdown is static in MainUiManager and would outlive a test, so the
// destructor sets it back to 0 even when an assertion ends a test early.
class NoticeAndRelayTest : public PagesTest {
protected:
    ~NoticeAndRelayTest() override { MainUiManager::CountdownValue = 0; }
    // Both integer fields stay 0 and only the text, the event's number as a string, varies. The
    // closing Step hands the queued table over, so callers may assert right after.
    void Notice(const std::string& text) {
        auto table = std::make_shared<KeyedTable>();
        table->Set(PayloadKey::Notice3F21, Value::Int32(0));
        table->Set(PayloadKey::PendingLinked, Value::Int32(0));
        table->Set(PayloadKey::Text, Value::Text(text));
        Queue(0x0C06, Value::Table(table));
        Step();
    }
};

class Receiver : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table) {
        MonoBehaviour::DescribeMessages(table);
        // Both message names are bound to one handler, so got keeps the texts in order of arrival
        // whichever message carried them.
        table.Add(std::string(MessageRelayPanel::ValueMessage), &Receiver::Got);
        table.Add(std::string(MessageRelayPanel::LabelAMessage), &Receiver::Got);
    }
    void Got(std::string text) { got.push_back(std::move(text)); }
    std::vector<std::string> got;
};

TEST_F(NoticeAndRelayTest, EventNoticesReachThePanelAboveLevelOneAndTravelAsksTheServerDuringATimedAction) {
    EventNoticePanel::LoadInto(*manager);
    // The panel is not there as soon as LoadInto returns; up to 20 frames are granted for AuxPanel
    // to be set.
    for (int i = 0; i < 20 && !manager->AuxPanel; ++i) Step();
    ASSERT_TRUE(manager->AuxPanel);
    auto panel = manager->AuxPanel->GetComponent<EventNoticePanel>();
    EXPECT_FALSE(manager->AuxPanel->activeSelf());
    session->Player.Get()->Level = 1;
    Notice("3");
    EXPECT_FALSE(manager->AuxPanel->activeSelf()) << "level 1 never sees it";
    session->Player.Get()->Level = 5;
    for (const char* unknown : {"2", "8", "x"}) {
        Notice(unknown);
        EXPECT_FALSE(manager->AuxPanel->activeSelf()) << unknown;
    }
    Notice("17");
    ASSERT_TRUE(manager->AuxPanel->activeSelf());
    // Copied into a string because the next notice rewrites the same label.
    const std::string caption17 = panel->Caption->text();
    Notice("3");
    EXPECT_NE(panel->Caption->text(), caption17) << "3 and 17 share a place, not a caption";
    EXPECT_EQ(panel->MapName, "forest");
    EXPECT_EQ(panel->CellX, 122);
    EXPECT_EQ(panel->CellY, 128);
    // With the countdown running, GoToEvent hides the panel and sends 0x3F91 with the map name.
    // With it at 0 the second call fills WorldState's travel target instead, and the packet count
    // stays at 1.
    MainUiManager::CountdownValue = 30;
    panel->GoToEvent();
    EXPECT_FALSE(manager->AuxPanel->activeSelf());
    EXPECT_EQ(packets.Count(0x3F91, "forest"), 1);
    EXPECT_NEAR(manager->AuxPanel->transform()->localScale().x, 0.001, 1e-6);
    MainUiManager::CountdownValue = 0;
    panel->GoToEvent();
    EXPECT_EQ(WorldState::TravelMapName, "forest");
    EXPECT_EQ(WorldState::AutoWalkX, 122);
    EXPECT_EQ(packets.Count(0x3F91), 1);
}

TEST_F(NoticeAndRelayTest, RelaysPassTheValueAndTheLabelAsItIsAtThePress) {
    auto target = engine::GameObject::Create("Target");
    auto receiver = target->AddComponent<Receiver>();
    auto row = engine::GameObject::Create("Row");
    auto relay = row->AddComponent<MessageRelayPanel>();
    auto labelObject = engine::GameObject::Create("Name");
    labelObject->transform()->SetParent(row->transform(), false);
    relay->LabelA = labelObject->AddComponent<UILabel>();
    relay->SetTarget(target);
    // Nothing has set a value on the relay, so this send delivers the empty string that heads the
    // expected list.
    relay->SendValue();
    relay->LabelA->SetText("Anna");
    relay->SendLabelAText();
    EXPECT_EQ(receiver->got, (std::vector<std::string>{"", "Anna"}));
}

TEST_F(NoticeAndRelayTest, TheShowcaseBuildsThreeRowsOfSixCells) {
    auto page = Build("CellShowcasePage");
    ASSERT_TRUE(page);
    Step();
    auto showcase = page->GetComponent<CellShowcasePage>();
    for (auto& parent : showcase->RowParents) {
        ASSERT_EQ(parent->children().size(), 6u);
        EXPECT_FLOAT_EQ(parent->children()[5]->localPosition().x, 525);
    }
    EXPECT_EQ(showcase->RowLabels[2]->text(), CellShowcasePage::RowTitle);
}

}  // namespace
}  // namespace pagestest
