// One picture per window of this directory, opened through the interface manager's real opener and fed
// the way the interface queue hands its texts over; the pictures come from the package folder. They go
// to <build>/gallery/cmdscene (skipped where no GLES 3 context opens).
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "scene/ActorObject.h"
#include "tests/cmdscene/CmdSceneFixture.h"
#include "tests/support/ui/GalleryStage.h"
#include "ui/WindowTable.h"

namespace cmdscenetest {
namespace {

using GalleryTest = CmdSceneTest;

// Four windows are shot in turn through the same two helpers: one opens a window, the other lets
// it settle and writes the picture. The windows share one manager, so each is closed before the
// next appears.
TEST_F(GalleryTest, EveryWindowOfTheDirectoryWithSampleData) {
    std::string error;
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    {
        // The atlas and fonts are statics that outlive this test. They are set only once the stage
        // is ready, so the skip above leaves them untouched, and they are cleared again at the end
        // while the stage still exists.
        SpinnerCellHost::FrameAtlas() = stage.Atlas();
        GameGlobals::Font1 = GameGlobals::Font2 = stage.Font();
        const uint32_t colours[] = {0xB0704AFF, 0x4A80B0FF, 0x6AA050FF, 0xC0A040FF, 0x8A5AB0FF};
        for (int i = 0; i < 5; ++i) {
            WriteFile(package / "scenes" / ("strip" + std::to_string(i) + ".png"), PicturePng(colours[i], 180, 64));
            // Rows take the colours in reverse, so strip 0 and row 4 share one. Strip and row
            // pictures with the same index therefore differ, except at index 2, where both use the
            // middle colour.
            WriteFile(package / "scenes" / ("row" + std::to_string(i) + ".png"), PicturePng(colours[4 - i], 340, 136));
        }
        WriteFile(package / "scenes" / "stripon.png", PicturePng(0xF0D070FF, 180, 64));
        WriteFile(package / "scenes" / "hall.png", PicturePng(0x384C70FF, 660, 480));
        WriteFile(package / "scenes" / "door.png", PicturePng(0xE0B050FF, 120, 60));
        CacheIcon(11, 0x60A0E0FF);
        AddGoods(1001, 11, 4, "Gate key");
        int written = 0;
        // A picture that fails is reported without ending the test, so the remaining windows are
        // still shot; the count is compared at the end.
        auto shoot = [&](const std::string& name) {
            Frames(14);
            if (stage.Shoot(name, &error)) ++written;
            else ADD_FAILURE() << error;
        };
        // Closing first and stepping once keeps the previous window out of the next picture. The
        // result is false when the window with this id does not appear within the limit of 20, and
        // the callers assert on it.
        auto open = [&](int32_t kind, int id, EnvelopeData data = {}) {
            manager->CloseCurrentWindow(true);
            Step();
            Post(kind, std::move(data));
            return OpenWithin(id, 20);
        };

        ASSERT_TRUE(open(0x3510, 70));
        // Cells are joined by "*" and their fields by "_". For i = 1 the loop appends
        // "*pkg:strip1.png_pkg:stripon.png_1_s1"; it is the one strip cell whose third field is 1.
        std::string strip;
        for (int i = 0; i < 5; ++i)
            strip += (i ? "*" : "") + std::string("pkg:strip") + std::to_string(i) + ".png_pkg:stripon.png_" + (i == 1 ? "1" : "0") + "_s" + std::to_string(i);
        Command(32, 100, strip + ";1");
        Command(32, 0, "pkg:row0.png_1_r0*pkg:row1.png_0_r1*pkg:row2.png_0_r2*pkg:row3.png_0_r3;1");
        Command(32, 5, "1#pkg:hall.png#1#enter#pkg:door.png#120#-80#0?1#-200#120");
        // The pictures load after the texts arrive, so the shot waits for the spinner to go off;
        // otherwise it could lie over the scene.
        RunUntil([&] { return !manager->WindowObject(70)->GetComponent<CommandSceneWindow>()->Spinner->activeSelf(); }, 60);
        shoot("CommandSceneWindow");

        // The manager's retry value and the posted payload carry the same number, as in the peer
        // test of this page.
        manager->CornerRetry.value = 754;
        ASSERT_TRUE(open(0x3523, 52, Value::Int32(754)));
        Command(46, 0, "1001_x1_-_Bring it to the warden before the gate closes_The northern gate");
        shoot("CommandCellPage");

        manager->CloseCurrentWindow(true);
        Step();
        // The menu looks up its character and the hero here and closes itself when the character
        // is missing, so both must be registered before the message is queued.
        WorldState::Registry = std::make_shared<EntityRegistry>();
        for (uint32_t id : {4242u, 1u}) {
            auto object = engine::GameObject::Create("Actor");
            object->SetActive(false);
            auto actor = object->AddComponent<ActorObject>();
            actor->Id = id;
            WorldState::Registry->Add(actor.get());
            if (id == 1) WorldState::Hero = actor.get();
        }
        // This must equal the registered id and the one in the payload below, or the menu finds
        // nobody to talk to.
        tasks->talkId = 4242;
        auto table = std::make_shared<KeyedTable>();
        // 3 selects the NPC menu's panel and 1 is the mode that opens it; mode 0 would close it.
        table->Set(PayloadKey::NoticeA, Value::Int32(3));
        table->Set(PayloadKey::NoticeB, Value::Int32(1));
        table->Set(PayloadKey::Text, Value::Text("Master smith Orin_45_Repairs, forging and the old trade roads?400"));
        table->Set(PayloadKey::CharacterId, Value::UInt32(4242));
        Queue(0x0D00, Value::Table(table));
        Step();
        ASSERT_TRUE(OpenWithin(16, 20));
        shoot("NpcFunctionMenu");
        // The hero is a plain pointer into an actor, so it is cleared together with the registry
        // before anything later could read it.
        WorldState::Hero = nullptr;
        WorldState::Registry = nullptr;
        manager->CloseCurrentWindow(true);
        Step();

        // The notice hangs below the manager's notice anchor, which the HUD places near the top.
        auto anchor = engine::GameObject::Create("NoticeAnchor");
        anchor->transform()->SetParent(root->transform(), false);
        anchor->transform()->SetLocalPosition({0, 200, 0});
        manager->NoticeAnchor = anchor;
        // The leading 11 counts the fields that follow: three texts and eight more, which make (11
        // - 3) / 2 = 4 rows, from Start to Servers.
        session->SetServerNoticeText("11_Server notice_Maintenance tonight_Please log out in time_Start_22:00_End_23:30_Reward_50 gems_Servers_All");
        Queue(0x8007);
        Step();
        ASSERT_TRUE(OpenWithin(window_ids::SplitLabel, 20));
        shoot("SplitLabelPanel");

        EXPECT_EQ(written, 4);
        SpinnerCellHost::FrameAtlas() = nullptr;
        GameGlobals::Font1 = GameGlobals::Font2 = nullptr;
    }
}

}  // namespace
}  // namespace cmdscenetest
