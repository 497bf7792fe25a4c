// Pictures of the player windows opened the player's way at the local peer: the player list with its
// popup, the group window on the group list, with the name entry and with the application panel. They
// go to <build>/gallery/activities, named players_* (skipped where no GLES 3 context opens).
#include "platform/ui/UILabel.h"
#include "tests/activities/PlayersFixture.h"
#include "tests/support/ui/GalleryStage.h"
#include "windows/widgets/LabelClickInfo.h"
#include "windows/players/GroupNameDialog.h"
#include "windows/players/LabelClickReporter.h"
#include "windows/players/PlayerListWindow.h"

namespace playerstest {
namespace {

class PlayersGallery : public PlayersTest {
protected:
    std::vector<Relation> Relations() override {
        return {{"Ann", 100, 1, 100, 0, 30}, {"Bob", 100, 0, 101, 2, 20}, {"Cid", 100, 1, 101, 3, 40},
                {"Dee", 100, 1, 102, 0, 25}, {"Eve", 50, 1, 100, 0, 10}};
    }
};

TEST_F(PlayersGallery, ThePlayerListAndTheGroupWindow) {
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    std::string error;
    int written = 0;
    auto shoot = [&](const std::string& name) {
        for (int i = 0; i < 10; ++i) Step();
        if (stage.Shoot(name, &error)) ++written;
    };

    Post(0x0200);
    ASSERT_TRUE(OpenWithin(2, 40));
    auto list = manager->WindowObject(2)->GetComponent<PlayerListWindow>();
    ASSERT_TRUE(list);
    RunUntil([&] { return list->RowGrid->transform()->children().size() == 4; });
    shoot("players_PlayerListWindow");
    // Cid's row tapped near its class label, as a player would.
    engine.input().MoveMouse({420, 250});
    Step();
    for (auto* t : list->RowGrid->transform()->children())
        if (auto row = t->gameObject()->GetComponent<LabelClickReporter>(); row && row->NameLabel->text() == "Cid") row->OnClick();
    ASSERT_TRUE(list->ActionPopup->activeSelf());
    shoot("players_PlayerListWindow_popup");
    manager->CloseCurrentWindow(true);
    manager->DestroyWindow(2, false);
    Step();

    Post(0x0600);
    ASSERT_TRUE(OpenWithin(10, 40));
    auto dialog = manager->WindowObject(10)->GetComponent<GroupNameDialog>();
    ASSERT_TRUE(dialog);
    shoot("players_GroupNameDialog");
    dialog->OpenNameEntry();
    ASSERT_TRUE(dialog->NameEntry);
    dialog->NameEntry->GetComponent<GroupNameEntry>()->InputLabel->SetText("Oakshield");
    shoot("players_GroupNameDialog_found");
    dialog->OnNameCancelled();
    dialog->Submit("[S1]Pine");
    shoot("players_GroupNameDialog_applied");
    EXPECT_EQ(written, 5) << error;
}

}  // namespace
}  // namespace playerstest
