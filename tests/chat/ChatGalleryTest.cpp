// Gallery pictures of the chat family with sample content: the chat window with lines of several
// channels, its quick-phrase panel, its emoticons and the player menu (written to <build>/gallery).
#include "tests/chat/ChatFixture.h"
#include "tests/support/ui/GalleryStage.h"
#include "core/map/WorldState.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/records/InterPlayer.h"
#include "scene/DisplayPixesObject.h"
#include "windows/pops/ChatMarkup.h"
#include "windows/pops/MultiValuePanel.h"
#include "windows/widgets/PlayerBarPanel.h"
#include "windows/pops/TaskListWindow.h"

namespace chattest {
namespace {

TEST_F(ChatTest, GalleryShowsTheChatFamily) {
    std::string error;
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    {
        auto shot = [&](const std::string& name) {
            Frames(8);
            EXPECT_TRUE(stage.Shoot(name, &error)) << error;
        };

        // A notice of the system, then other players' lines as the server hands them on.
        hud->HistoryTexts.push_back("Welcome to the meadow. The market opens at dusk.");
        hud->HistoryChannels.push_back(6);
        Receive(1, "Aldo", "anyone for the wolf den?");
        Receive(3, "Brina", "team of three, need a healer " + chat_markup::PositionLink("meadow", 13, 9));
        Receive(4, "Cato", "<b>not bold</b> as typed, and " +
                               std::string(R"(<a href="item:event_itemlk_1001,5"><font color="#ffc040ff">Dragon blade</font></a>)"));
        Receive(0, "Dara", "see you at the gate");
        Receive(2, "Eon", "the group meets tonight");
        OpenChat();
        Type("Hello there");
        shot("ChatWindow_lines");
        chat->ToggleQuickPanel();
        shot("ChatQuickPanel");
        chat->CloseQuickPanel();
        chat->ToggleEmoticonPanel();
        shot("ChatWindow_emoticons");
        chat->ToggleEmoticonPanel();
        chat->ToggleChannelMenu();
        Frames(30);  // the buttons' slide out ends
        shot("ChatWindow_channels");
        chat->ToggleChannelMenu();
        chat->SelectedName = "Aldo";
        chat->ClickPoint = {-200, -40, 0};
        chat->OpenPlayerMenu();
        shot("ChatPlayerMenu");
        chat->Close();
        Frames(2);

        // The panels, with a player record worth showing.
        auto player = session->GetPlayer();
        player->BarACurrent.Set(820);
        player->BarAMax.Set(1000);
        player->BarBCurrent.Set(140);
        player->BarBMax.Set(400);
        player->BarCCurrent.Set(6300);
        player->BarCMax.Set(10000);
        auto hero = engine::GameObject::Create("Hero")->AddComponent<DisplayPixesObject>();
        WorldState::Hero = hero;
        MultiValuePanel::ReadValues = [](const InterPlayer&) { return SampleMultiValues(); };
        for (const char* name : {"PlayerBarPanel", "MultiValuePanel", "LinkHintPanel"}) {
            auto layout = UILayout::Parse(uitest::ReadText(uitest::LayoutFolder() / (std::string(name) + ".json")), name, &error);
            ASSERT_TRUE(layout) << error;
            engine::Ref<engine::GameObject> panel = engine::Object::Instantiate(*layout);
            ASSERT_TRUE(panel);
            panel->transform()->SetParent(root->transform(), false);
            if (auto bar = panel->GetComponent<PlayerBarPanel>()) {
                Step();
                bar->Refresh();
                bar->RefreshBars();
                Frames(40);
            }
            if (auto multi = panel->GetComponent<MultiValuePanel>()) {
                Step();
                multi->PendingCounts[2] = 3;
                multi->RefreshCosts();
            }
            shot(name);
            engine::Object::Destroy(panel);
            Frames(1);
        }
        MultiValuePanel::ReadValues = nullptr;

        // The task list with a shop talk: its three links become the header rows, and the purchase panel.
        {
            auto layout = UILayout::Parse(uitest::ReadText(uitest::LayoutFolder() / "TaskListWindow.json"), "TaskListWindow", &error);
            ASSERT_TRUE(layout) << error;
            engine::Ref<engine::GameObject> list = engine::Object::Instantiate(*layout);
            ASSERT_TRUE(list);
            list->transform()->SetParent(root->transform(), false);
            tasks->TalkCode = "Shop";
            // A talk's links stand inside its sentences: each is also a button below.
            tasks->DialogueText = "Welcome, traveller. <a href=\":buy_herb_small\">Buy herbs</a> for the road, or "
                              "<a href=\":buy_tonic_bottle\">Buy tonics</a>, fresh today. <a href=\":option_leave\">Leave</a> "
                              "when you will.";
            auto window = list->GetComponent<TaskListWindow>();
            window->Open();
            Frames(20);
            shot("TaskListWindow");
            window->ShowPurchase("tonic");
            shot("TaskListWindow_purchase");
            engine::Object::Destroy(list);
            Frames(1);
        }
        WorldState::Hero = nullptr;

    }
}

}  // namespace
}  // namespace chattest
