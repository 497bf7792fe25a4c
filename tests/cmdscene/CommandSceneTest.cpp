// The command scene window opened the player's way, with the engine's temporary cache folder and the
// content server of the test: the version sync (stored lower, equal, missing), the strip with an empty
// entry, taps that echo their argument, the detail view, a task link, the sweep while loading, and a
// refused traversal.
#include <thread>

#include "platform/base/Files.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/render/Texture.h"
#include "platform/ui/UITexture.h"
#include "tests/cmdscene/CmdSceneFixture.h"
#include "windows/cmdscene/CommandSceneCell.h"
#include "windows/cmdscene/ScenePictures.h"

namespace cmdscenetest {
namespace {

namespace sp = scene_pictures;

// Gives nullptr for a null root, a missing child or a child without the cell component. The
// pointer does not own the cell, so it has to be looked up again after a rebuild of the rows.
CommandSceneCell* CellAt(engine::Transform* root, const std::string& name) {
    auto child = root ? root->Find(name) : engine::Ref<engine::Transform>();
    return child ? child->gameObject()->GetComponent<CommandSceneCell>().get() : nullptr;
}

TEST_F(CmdSceneTest, TheOpeningShowsTheLoadingMarkAndAsksForTheFirstLevel) {
    auto* scene = OpenScene();
    ASSERT_TRUE(scene);
    EXPECT_TRUE(scene->Spinner->activeSelf());
    EXPECT_TRUE(scene->SpinnerWanted);
    // Nothing has been sent to the window yet, so the loading mark stays until the first pictures
    // arrive.
    EXPECT_EQ(Commands({"ow70", "win"}), 1) << "the opening request";
}

TEST_F(CmdSceneTest, VersionSyncDownloadsTheSetsWhoseStoredVersionIsLowerOrMissing) {
    auto* scene = OpenScene();
    ASSERT_TRUE(scene);
    const std::string a1 = Serve("scenes/a/s1/1.png"), a2 = Serve("scenes/a/s1/2.png");
    const std::string b1 = Serve("scenes/b/s1/1.png");
    const std::string c1 = Serve("scenes/c/s1/1.png"), c2 = Serve("scenes/c/s1/2.png");
    // A version file belongs to one set and one player; "Hero" is the name the fixture gives the
    // player.
    const auto versionA = *sp::VersionPath(scene->CacheFolder, sp::VersionFilePrefixA, "Hero");
    const auto versionB = *sp::VersionPath(scene->CacheFolder, sp::VersionFilePrefixB, "Hero");
    const auto versionC = *sp::VersionPath(scene->CacheFolder, sp::VersionFilePrefixC, "Hero");
    // Set A is stored below the coming version and set B equal to it. Set C gets no file, which
    // stands for a first visit.
    ASSERT_TRUE(sp::WriteVersion(versionA, "3"));
    ASSERT_TRUE(sp::WriteVersion(versionB, "12"));

    // Sets are parted by "*", and inside a set the version comes first, followed by its picture
    // addresses, parted by "_". The doubled "_" between c1 and c2 makes an empty address on
    // purpose.
    Command(32, 99, "12_" + a1 + "_" + a2 + "*12_" + b1 + "*7_" + c1 + "__" + c2 + "?");
    auto cached = [&](const std::string& url) { return base::files::Exists(*sp::CachePath(scene->CacheFolder, url)); };
    // Downloads finish over several frames, so the test waits for the files. b1 is left out of the
    // condition because it must not arrive.
    ASSERT_TRUE(RunUntil([&] { return cached(a1) && cached(a2) && cached(c1) && cached(c2); }));
    EXPECT_EQ(sp::ReadVersion(versionA), 12) << "stored 3 < 12: downloaded and written";
    EXPECT_EQ(sp::ReadVersion(versionB), 12) << "equal: kept";
    // The picture of set B is on the server and could be fetched, so a count of zero shows that
    // the equal version held the download back.
    EXPECT_EQ(content.CountRequests("scenes/b/s1/1.png"), 0u);
    EXPECT_EQ(sp::ReadVersion(versionC), 7) << "missing: downloaded and written";
    EXPECT_EQ(content.CountRequests("scenes/c/s1/1.png"), 1u);
    EXPECT_EQ(content.CountRequests("scenes/c/s1/2.png"), 1u) << "the empty entry between two '_' is skipped";
    // The cached file keeps the whole path of its address in one name, with "~" for each "/", so
    // pictures with the same name in different folders do not overwrite each other.
    EXPECT_TRUE(std::filesystem::exists(CacheFolder() / "scenes~c~s1~2.png"));
}

TEST_F(CmdSceneTest, AStripEntryThatIsEmptyKeepsItsIndexAndTheSelectedCellAsksForTheNextLevel) {
    auto* scene = OpenScene();
    ASSERT_TRUE(scene);
    const std::string p = Serve("scenes/a/s1/p.png");
    // A cell has four fields: two pictures, the selected flag and the argument. The set's version
    // follows the ";". The third entry is empty, so four entries give three cells.
    scene->BuildRowsA(p + "_" + p + "_0_arg0*" + p + "_" + p + "_1_arg1**" + p + "_" + p + "_0_arg3;4?");
    ASSERT_EQ(scene->StripRoot->children().size(), 3u);
    // A cell stands at -400 + 200 x its index. The empty entry 2 leaves its gap at 0, and the last
    // cell keeps the name strip3 and the place 200 and does not move up.
    const std::pair<const char*, float> places[] = {{"strip0", -400}, {"strip1", -200}, {"strip3", 200}};
    for (auto [name, x] : places) {
        auto* cell = CellAt(scene->StripRoot.get(), name);
        ASSERT_TRUE(cell) << name;
        EXPECT_FLOAT_EQ(cell->transform()->localPosition().x, x) << name;
        EXPECT_EQ(cell->gameObject()->GetComponent<engine::BoxCollider>()->size(), engine::Vector3(200, 80, 0));
    }
    // The flag of 1 in the second entry selects that cell during the build, and its argument is
    // sent without a tap.
    EXPECT_EQ(scene->SelectedA, 1);
    EXPECT_EQ(Commands({"ow70", "arg1"}), 1);
    EXPECT_TRUE(scene->FreshA) << "no stored version: the pictures are fetched";

    auto* third = CellAt(scene->StripRoot.get(), "strip3");
    third->OnClick();
    EXPECT_EQ(Commands({"ow70", "arg3"}), 1) << "a tap sends its argument";
    EXPECT_EQ(scene->SelectedA, 3);
    // One cell at a time is selected, so choosing strip3 must also put strip1 back to its normal
    // state.
    EXPECT_EQ(CellAt(scene->StripRoot.get(), "strip1")->State, CommandSceneWindow::CellStateNormal) << "the previous cell is reset";
    EXPECT_EQ(third->State, CommandSceneWindow::CellStateSelected);
    third->OnClick();
    // The count covers all commands sent so far, so it stays at 1 from the first tap when the
    // second one sends nothing.
    EXPECT_EQ(Commands({"ow70", "arg3"}), 1) << "a tap on the selected cell sends nothing";
}

TEST_F(CmdSceneTest, AnEqualStoredVersionShowsTheCachedPictureAndALowerOneDownloadsIt) {
    auto* scene = OpenScene();
    ASSERT_TRUE(scene);
    const std::string url = Serve("scenes/b/s2/row.png");
    const auto cachedPath = *sp::CachePath(scene->CacheFolder, url);
    // The cached picture is 40 wide while the served one is 180, so the width of the shown texture
    // tells which of the two was used.
    WriteFile(cachedPath, PicturePng(0x3060C0FF, 40, 30));
    ASSERT_TRUE(sp::WriteVersion(*sp::VersionPath(scene->CacheFolder, sp::VersionFilePrefixB, "Hero"), "4"));

    // The version 4 after the ";" equals the stored one, so the row must come from the cache with
    // no request.
    scene->BuildRowsB(url + "_1_row0;4?");
    EXPECT_FALSE(scene->FreshB);
    auto* row = CellAt(scene->ListRoot.get(), "list0");
    ASSERT_TRUE(row);
    ASSERT_TRUE(row->Picture->mainTexture()) << "shown from the cache at once";
    EXPECT_EQ(row->Picture->mainTexture()->width(), 40);
    EXPECT_TRUE(row->Marker->activeSelf()) << "the selected row shows its marker";
    EXPECT_EQ(scene->ListRoot->localPosition(), engine::Vector3(-370, 0, 0));
    EXPECT_EQ(content.CountRequests("scenes/b/s2/row.png"), 0u);

    // The address is the same and only the version rises, from 4 to 5. The file in the cache no
    // longer counts as current, although it is still there.
    scene->BuildRowsB(url + "_0_row0;5?");
    EXPECT_TRUE(scene->FreshB);
    // The rebuild replaces the rows, so the cell has to be looked up again.
    row = CellAt(scene->ListRoot.get(), "list0");
    // The wait is for the width of 180 and not just for a texture, since the old picture of 40
    // would satisfy the weaker condition.
    ASSERT_TRUE(RunUntil([&] { return row->Picture->mainTexture() && row->Picture->mainTexture()->width() == 180; }));
    EXPECT_EQ(content.CountRequests("scenes/b/s2/row.png"), 1u) << "a lower stored version forces the download";
    EXPECT_FALSE(row->Marker->activeSelf());
}

TEST_F(CmdSceneTest, TheSceneCellOpensItsDetailViewWhoseConfirmSendsTheDetailArgument) {
    auto* scene = OpenScene();
    ASSERT_TRUE(scene);
    const std::string main = Serve("scenes/c/s3/main.png"), second = Serve("scenes/c/s3/second.png"), detail = Serve("scenes/c/s3/detail.png");
    // Fields are parted by "#": version, picture, selected flag, argument, second picture, its x
    // and y, detail flag, detail picture and caption. The piece after the "?" places the animated
    // mark, here at (100, -60).
    scene->BuildRowsC("7#" + main + "#1#enter9#" + second + "#30#40#1#" + detail + "#A grand hall?5#100#-60");
    auto* cell = scene->SceneRoot->childCount() ? scene->SceneRoot->GetChild(0)->gameObject()->GetComponent<CommandSceneCell>().get() : nullptr;
    ASSERT_TRUE(cell);
    // With the detail flag set, the cell's own argument becomes a marker that opens the view on a
    // tap. The real argument, enter9, waits in DetailArgument until the view is confirmed.
    EXPECT_EQ(cell->Argument, CommandSceneWindow::DetailMarker);
    EXPECT_EQ(cell->DetailArgument, "enter9");
    EXPECT_TRUE(cell->AnimatedMark->gameObject()->activeSelf());
    EXPECT_EQ(cell->AnimatedMark->transform()->localPosition(), engine::Vector3(100, -60, 0));
    EXPECT_EQ(cell->SecondPicture->transform()->localPosition(), engine::Vector3(30, 40, -1));
    // The tap area is centred on the second picture at (30, 40), not on the scene picture behind
    // it.
    EXPECT_EQ(cell->gameObject()->GetComponent<engine::BoxCollider>()->center(), engine::Vector3(30, 40, -0.25f));
    // Either picture's load ends the loading mark; the second may come in first.
    ASSERT_TRUE(RunUntil([&] { return !scene->Spinner->activeSelf(); })) << "a picture's load ends the loading mark";
    ASSERT_TRUE(RunUntil([&] { return cell->Picture->mainTexture() != nullptr; })) << "the scene picture";

    cell->OnClick();
    // The view is a child of the cell and uses the same component, so its DetailKey is what sets
    // it apart from an ordinary scene cell.
    auto view = cell->transform()->Find(std::string(CommandSceneWindow::DetailViewName));
    ASSERT_TRUE(view);
    auto* detailCell = view->gameObject()->GetComponent<CommandSceneCell>().get();
    EXPECT_EQ(detailCell->SetKey, CommandSceneWindow::DetailKey);
    EXPECT_EQ(detailCell->Caption->text(), "A grand hall");
    EXPECT_TRUE(detailCell->DetailButtonA->activeSelf());
    // The collider is as large as the whole view, so a tap beside the buttons lands on the view
    // and not on what lies behind it.
    EXPECT_EQ(view->gameObject()->GetComponent<engine::BoxCollider>()->size(), engine::Vector3(1080, 600, 0));
    ASSERT_TRUE(RunUntil([&] { return detailCell->Picture->mainTexture() != nullptr; })) << "the detail picture arrives";
    detailCell->OnClick();
    // Opening the view and tapping it must send nothing; the argument goes out on ConfirmDetail
    // alone.
    EXPECT_EQ(Commands({"ow70", "enter9"}), 0) << "the view swallows taps";
    detailCell->ConfirmDetail();
    EXPECT_EQ(Commands({"ow70", "enter9"}), 1);
    Step();
    EXPECT_FALSE(cell->transform()->Find(std::string(CommandSceneWindow::DetailViewName))) << "confirm closes the view";
}

TEST_F(CmdSceneTest, ALinkArgumentGoesToTheTaskManagerAndOthersToTheServer) {
    auto* scene = OpenScene();
    ASSERT_TRUE(scene);
    tasks->talkId = 77;
    // The detail flag is 0 here, so the tap uses the argument directly. Its "link:" prefix sends
    // it to the task manager, not to the server as a window command.
    scene->BuildRowsC("7#pkg:hall.png#1#link:option_buy#pkg:mark.png#0#0#0?");
    auto* cell = scene->SceneRoot->GetChild(0)->gameObject()->GetComponent<CommandSceneCell>().get();
    cell->OnClick();
    // The count runs in a lambda, so the lock on the packets is released when it returns and
    // before Commands looks at them.
    const int links = [&] {
        std::lock_guard lock(packets.mutex);
        int n = 0;
        for (auto& [opcode, raw] : packets.sent) n += opcode == 0x3400 && raw.find("buy") != std::string::npos;
        return n;
    }();
    EXPECT_EQ(links, 1) << "HandleLink answers the talk option";
    EXPECT_EQ(Commands({"ow70", "link:option_buy"}), 0);

    // With the selected flag at 0 the text may end after the picture, since a cell that takes no
    // taps needs neither argument nor second picture.
    scene->BuildRowsC("8#pkg:hall.png#0?");
    cell = scene->SceneRoot->GetChild(0)->gameObject()->GetComponent<CommandSceneCell>().get();
    EXPECT_FALSE(cell->gameObject()->GetComponent<engine::BoxCollider>()->enabled()) << "a normal scene cell takes no taps";
    EXPECT_FALSE(cell->AnimatedMark->gameObject()->activeSelf()) << "no mark piece: the mark is hidden";
}

TEST_F(CmdSceneTest, TheSweepRepeatsWhileThePictureLoadsAndStopsOnceItIsShown) {
    auto* scene = OpenScene();
    ASSERT_TRUE(scene);
    auto x = [&] { return scene->SweepObject->transform()->localPosition().x; };
    Frames(2);
    EXPECT_NEAR(x(), CommandSceneWindow::SweepFrom, 50) << "each sweep starts at the left edge";
    Frames(22);
    // 24 frames have run by now, and x is near 0, the middle of the way.
    EXPECT_NEAR(x(), 0, 60) << "half way after 0.75 s";
    Frames(26);
    // After 50 frames in all, one sweep is over and the next has begun, so x is back on the left.
    EXPECT_LT(x(), -500) << "the spinner is still wanted: the sweep starts again";

    scene->HideSpinner();
    // Hiding the spinner does not cut the sweep short: it runs on to SweepTo. The second wait of
    // 50 frames is long enough to show a restart if there were one.
    Frames(50);
    EXPECT_NEAR(x(), CommandSceneWindow::SweepTo, 0.5) << "with the picture shown it ends at the right edge";
    Frames(50);
    EXPECT_NEAR(x(), CommandSceneWindow::SweepTo, 0.5);
}

TEST_F(CmdSceneTest, ATraversalNameIsRefusedAndAHostilePlayerNameStaysInTheCache) {
    // The name is changed before the window opens, because the version files are named after the
    // player.
    session->Player.Get()->Name = "../../outside";
    auto* scene = OpenScene();
    ASSERT_TRUE(scene);
    WriteFile(package / "scenes" / "hall.png", PicturePng(0x40A040FF));
    WriteFile(folder.path() / "secret.png", PicturePng(0xFF0000FF));
    // The reference climbs out of the folder in which package pictures are looked up, and it names
    // a file that was just written, so an empty picture comes from the refusal and not from a
    // missing file.
    scene->BuildRowsC("3#pkg:../../../secret.png#0?");
    auto* cell = scene->SceneRoot->GetChild(0)->gameObject()->GetComponent<CommandSceneCell>().get();
    // A refusal must end the loading mark just as a loaded picture does, or the window would go on
    // waiting for it.
    ASSERT_TRUE(RunUntil([&] { return !scene->Spinner->activeSelf(); })) << "a refused reference ends the loading";
    EXPECT_FALSE(cell->Picture->mainTexture()) << "nothing outside the package folder is read";
    EXPECT_TRUE(log.Contains("refused reference"));

    // The same window then takes a plain name, which shows that the refusal concerned that one
    // reference and did not stop later loads.
    scene->BuildRowsC("4#pkg:hall.png#0?");
    cell = scene->SceneRoot->GetChild(0)->gameObject()->GetComponent<CommandSceneCell>().get();
    ASSERT_TRUE(RunUntil([&] { return cell->Picture->mainTexture() != nullptr; })) << "a plain package picture loads";
    EXPECT_FALSE(std::filesystem::exists(CacheFolder() / "hall.png")) << "local pictures are never cached";

    // The folder above the cache is searched for a file that the dots in the player's name could
    // have put there.
    for (const auto& entry : std::filesystem::directory_iterator(CacheFolder().parent_path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("outside")) << entry.path();
    // The version can still be read back under the odd name, so the name is turned into a file
    // name in the same way for writing and for reading.
    EXPECT_TRUE(sp::ReadVersion(*sp::VersionPath(scene->CacheFolder, sp::VersionFilePrefixC, "../../outside")));
}

}  // namespace
}  // namespace cmdscenetest

namespace cmdscenetest {
namespace {

TEST_F(CmdSceneTest, MissingFieldsEndTheBuildOfTheirSetAndKeepWhatWasBuilt) {
    auto* scene = OpenScene();
    ASSERT_TRUE(scene);
    // The second cell lacks one of its two pictures. The build stops there and does not skip it,
    // so the complete third cell is not built either and only the first remains.
    scene->BuildRowsA("pkg:a.png_pkg:b.png_0_a0*pkg:c.png_0_a1*pkg:d.png_pkg:e.png_0_a2;1");
    EXPECT_EQ(scene->StripRoot->childCount(), 1) << "the cell with three fields ends the strip";
    // The version is looked for before the old cells are cleared, so a text without one leaves the
    // strip with its one cell.
    scene->BuildRowsA("no version here");
    EXPECT_EQ(scene->StripRoot->childCount(), 1) << "without its version the text builds nothing";

    // The second row has no argument, so the list ends after the first row.
    scene->BuildRowsB("pkg:r.png_0_r0*pkg:s.png_0;1");
    EXPECT_EQ(scene->ListRoot->childCount(), 1);
    auto scroll = scene->ListRoot->gameObject()->GetComponent<UIScrollPanel>();
    ASSERT_TRUE(scroll);
    EXPECT_TRUE(scroll->enabled()) << "the list scrolls again however its build ended";

    scene->BuildRowsC("7#pkg:hall.png#0?");
    // A scene text needs at least version, picture and flag. This one stops after two fields, so
    // the scene of version 7 stays.
    scene->BuildRowsC("8#pkg:hall.png");
    EXPECT_EQ(scene->SceneRoot->childCount(), 1) << "a scene text of two fields leaves the scene as it was";
    // The flag is 1 but the second picture has no x and y. The cell is built with its picture, yet
    // its argument stays empty, so the half-read text leaves nothing for a tap to send.
    scene->BuildRowsC("9#pkg:hall.png#1#arg#pkg:x.png");
    EXPECT_EQ(scene->SceneRoot->childCount(), 1);
    EXPECT_TRUE(scene->SceneRoot->GetChild(0)->gameObject()->GetComponent<CommandSceneCell>()->Argument.empty())
        << "a selected scene without its second picture's place ends after the cell's first fields";
}

}  // namespace
}  // namespace cmdscenetest
