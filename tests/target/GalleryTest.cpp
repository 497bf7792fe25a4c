// Pictures of the target windows: the target panel with its menu, the request pop-up, the target
// marker half full, the inspect window of a sample player and the map window with its picture and
// list. They go to <build>/gallery/target (skipped where no GLES 3 context opens).
#include <filesystem>
#include <fstream>

#include "core/DirectionUtil.h"
#include "data/ResourceLoader.h"
#include "platform/media/bundle/BundleWriter.h"
#include "platform/render/Camera.h"
#include "platform/render/backend/Image.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterStatRecord.h"
#include "protocol/records/InterTextRecord.h"
#include "protocol/records/InterTextRecordB.h"
#include "tests/support/ui/GalleryStage.h"
#include "tests/target/TargetFixture.h"
#include "tools/devserver/ContentServer.h"
#include "windows/target/MapWindow.h"
#include "windows/target/PlayerInspectWindow.h"
#include "windows/target/TargetMarker.h"
#include "windows/target/TargetPanel.h"

namespace targettest {
namespace {

using GalleryTest = TargetTest;

// One test takes every picture in turn on one stage, so state carries over: the wolf, the hero's
// selection and the camera size set for one shot still hold for the next. A new picture has to fit
// into that order, and the count at the end has to grow with it.
TEST_F(GalleryTest, TheTargetWindowsWithSampleData) {
    std::string error;
    ui::testing::GalleryStage stage(engine, *root, CELLREALM_GALLERY_DIR);
    if (!stage.Ready()) GTEST_SKIP() << stage.Reason();
    int written = 0;
    // Frames run before each shot so the window has been updated and drawn in its new state. A
    // failed shot doesn't stop the test: it is left out of `written`, and its message stays in
    // `error` for the final check.
    auto shoot = [&](const std::string& name) {
        Frames(12, 0.02);
        if (stage.Shoot(name, &error)) ++written;
    };
    auto hero = MakeHero(5, 5);

    // The target panel over a monster, its menu open, then the request pop-up.
    auto panelObject = Build("TargetPanel", root->transform());
    panelObject->transform()->SetLocalPosition({0, 170, -10});
    auto panel = panelObject->GetComponent<TargetPanel>();
    manager->TargetPanelObject = panelObject;
    auto wolf = MakeActor(700, DisplayPixesObject::MonsterKind, "Grey Wolf 3", 6, 5);
    wolf->Level = 24;
    wolf->HealthCurrent = 84;
    wolf->HealthMax = 120;
    hero->SelectedTarget = engine::Ref<DisplayPixesObject>(wolf.get());
    panel->ShowTarget(700);
    shoot("TargetPanel");
    panel->OpenMenu();
    shoot("TargetPanel_menu");
    // The menu is shut first so that the request pop-up is pictured without it.
    panel->ShowMenu(false);
    panel->OnTargetEvent("Ayla");
    shoot("TargetRequestPopup");
    panel->DeclineRequest();
    panel->ClearTarget();
    Frames(12, 0.02);

    // The marker part way through, over the wolf the hero has selected again (the panel cleared it).
    auto markerObject = Build("TargetMarker", root->transform());
    auto marker = markerObject->GetComponent<TargetMarker>();
    hero->SelectedTarget = engine::Ref<DisplayPixesObject>(wolf.get());
    EXPECT_TRUE(marker->ShowOnTarget(1.0f)) << "the marker shows over a selected target";
    markerObject->transform()->SetLocalPosition({-90, 0, -10});
    // 0.6 of the 1.0 given to ShowOnTarget should read as 60 per cent. The step after it is tiny,
    // so the label is refreshed while the value stays at 60, and the text is checked before shoot
    // runs its further frames.
    marker->Elapsed = 0.6f;
    Step(0.0001);
    ASSERT_TRUE(marker->PercentLabel);
    EXPECT_TRUE(marker->PercentLabel->gameObject()->activeInHierarchy()) << "its bar is shown";
    // rfind with start 0 can only match at the beginning, so this asks whether the text starts
    // with "60" and leaves whatever follows the number open.
    EXPECT_EQ(marker->PercentLabel->text().rfind("60", 0), 0u) << marker->PercentLabel->text();
    shoot("TargetMarker");
    marker->Hide();

    // A sample player to inspect.
    auto viewed = std::make_shared<InterCharacter>();
    viewed->Id = 900;
    viewed->Name = "Kestrel";
    viewed->Level = 45;
    viewed->Value68 = 7;
    viewed->Value77 = 3120;
    viewed->Value53 = 6;
    viewed->ClassCode = 101;
    viewed->CurrencyA = 2500000;
    // Packed as red, green, blue, alpha from the highest byte down: 0xE05A50FF gives 224, 90, 80.
    // The lowest byte is not read; the pixels below are written with alpha 255. Colours and
    // positions are paired by index, so both arrays need an entry for each of the loop's seven
    // turns.
    const uint32_t colours[] = {0xE05A50FF, 0x50AAF0FF, 0x6ED264FF, 0xF0C846FF, 0xBE6EE6FF, 0xF08C3CFF, 0x5ADCD2FF};
    const int32_t positions[] = {-10, -12, -11, -22, -13, -14, -20};
    std::filesystem::create_directories(folder.path() / "cache" / "icons");
    // Icons are read from this folder under "icons", by the zero-padded icon number. It is set
    // before the window is built, so its cells find the files written below.
    ResourceLoader::CacheDirectory = (folder.path() / "cache").string();
    for (int i = 0; i < 7; ++i) {
        auto goods = std::make_shared<InterGoodsTemplate>();
        goods->Id = 20001 + i;
        goods->IconId = 101 + i;
        // Cycles through the qualities 1 to 5, so the seven goods get 1, 2, 3, 4, 5, 1, 2 and each
        // quality frame shows at least once.
        goods->Quality = 1 + i % 5;
        {
            // The inner block lets go of the template table's lock before the file is written and
            // the character's lock is taken, so the two locks are never held together here.
            auto table = session->GetGoodsTemplates();
            std::lock_guard lock(table->Monitor());
            table->Set(goods->Id, goods);
        }
        const uint32_t c = colours[i];
        std::vector<render::Color32> px(16 * 16, render::Color32{static_cast<uint8_t>(c >> 24), static_cast<uint8_t>(c >> 16),
                                                                 static_cast<uint8_t>(c >> 8), 255});
        const auto png = render::EncodePng(16, 16, px);
        // The stream is a temporary: it is closed at the end of this statement, which puts the
        // whole picture on disk before anything can ask for it.
        std::ofstream(folder.path() / "cache" / "icons" / (NumberFormat::ZeroPad(101 + i) + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        auto r = std::make_shared<InterStatRecord>();
        r->Position = positions[i];
        r->GoodsId = goods->Id;
        std::lock_guard lock(viewed->Monitor());
        viewed->ExtraTableA.Set(r->Position, r);
    }
    {
        // Her soul crystal, for the emblem page.
        auto crystal = std::make_shared<InterStatRecord>();
        crystal->Position = -100;
        // Reuses the first of the goods made above, so the crystal has a template and an icon
        // without a file of its own.
        crystal->GoodsId = 20001;
        crystal->Value38 = 21;
        crystal->Rating = 30;
        crystal->Value39 = 12, crystal->Value40 = 50, crystal->Value41 = 60, crystal->Value42 = 70, crystal->Value43 = 80;
        crystal->Value44 = 20, crystal->Value45 = 30, crystal->Value46 = 30, crystal->Value47 = 40, crystal->Value48 = 25, crystal->Value49 = 35;
        std::lock_guard lock(viewed->Monitor());
        viewed->ExtraTableA.Set(-100, crystal);
    }
    {
        // The character goes on the map only now, with its items and crystal in place. The window
        // works on a private copy made when it is shown, so later additions would not reach the
        // pictures.
        std::lock_guard lock(Map()->Monitor());
        Map()->CharactersById.Set(900, viewed);
    }
    // The full-size windows are laid out for a taller interface than the gallery's 480 rows.
    stage.Camera()->SetOrthographicSize(1.4f);
    auto inspectObject = Build("PlayerInspectWindow", windowRoot->transform());
    auto inspect = inspectObject->GetComponent<PlayerInspectWindow>();
    Step();
    inspect->ViewedId = 900;
    inspect->Show();
    shoot("PlayerInspectWindow");
    inspect->ShowBadgeTip(1);
    shoot("PlayerInspectWindow_badge");
    inspect->ShowFourthTab();
    shoot("PlayerInspectWindow_emblem");
    // Destroyed, and given a step to go, so that the inspect window doesn't stand in the map's
    // picture.
    engine::Object::Destroy(inspectObject.get());
    Step();

    // The map window with a picture from the content server.
    devserver::ContentServer content(folder.path() / "content");
    // The folders follow the address the map window asks for: maps/picture/<map name>.bundle under
    // the server's root.
    std::filesystem::create_directories(folder.path() / "content" / "maps" / "picture");
    {
        std::vector<render::Color32> px(900 * 600);
        // A chequerboard of 90-pixel squares, which makes a stretched or shifted picture easy to
        // see. The sum of the square's column and row picks the shade: pixel (0, 0) gives 0 and
        // the lighter green, pixel (95, 10) gives 1 and the darker.
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 900; ++x)
                px[static_cast<size_t>(y * 900 + x)] = ((x / 90 + y / 90) % 2) ? render::Color32{70, 120, 70, 255} : render::Color32{90, 150, 80, 255};
        auto bundle = media::WriteBundle({media::BundleEntry{media::BundleEntryKind::Image, "meadow", render::EncodePng(900, 600, px)}});
        std::ofstream(folder.path() / "content" / "maps" / "picture" / "meadow.bundle", std::ios::binary)
            .write(reinterpret_cast<const char*>(bundle.bytes.data()), static_cast<std::streamsize>(bundle.bytes.size()));
    }
    // The base address is read only after the start has succeeded; a result of 0 counts as
    // failure.
    ASSERT_NE(content.Start(), 0);
    GameGlobals::ResourceBaseUrl = content.BaseUrl();
    // 30 by 20 cells have the same 3:2 shape as the 900 x 600 picture, so a cell covers 30 x 30 of
    // its pixels and the places below are not distorted.
    WorldState::MapWidth = 30;
    WorldState::MapHeight = 20;
    struct Npc {
        const char* name;
        int32_t x, y;
    };
    for (const Npc& npc : {Npc{"Elder Moss", 4, 4}, Npc{"Smith Ada", 13, 11}, Npc{"Trader Pell", 20, 5}}) {
        auto r = std::make_shared<InterTextRecord>();
        r->TextB = npc.name;
        r->Value1 = npc.x;
        r->Value2 = npc.y;
        std::lock_guard lock(Map()->Monitor());
        Map()->TextRecords.push_back(r);
    }
    {
        auto r = std::make_shared<InterTextRecordB>();
        r->TextB = "riverside";
        r->Value2 = 24;
        r->Value3 = 16;
        std::lock_guard lock(Map()->Monitor());
        Map()->TextRecordsB.push_back(r);
    }
    // The event that opens the map window, window 40. The server, the map size and the NPC and
    // exit records are all set before it, because the window fills its list from them.
    Post(0x1024);
    ASSERT_TRUE(OpenWithin(40, 30));
    auto map = manager->WindowObject(40)->GetComponent<MapWindow>();
    Step();
    ASSERT_TRUE(map && map->Touch);
    // The picture arrives some frames after the window opens. PictureSize stays at zero until
    // then, and a shot taken earlier would show the window without its map.
    ASSERT_TRUE(RunUntil([&] { return map->Touch->PictureSize.x > 0; }));
    shoot("MapWindow");
    content.Stop();
    // The address is global and its server has stopped, so it is cleared rather than left for the
    // next test.
    GameGlobals::ResourceBaseUrl.clear();
    // Eight shots: three of the target panel, one of the marker, three of the inspect window and
    // one of the map. `error` tells why one is missing.
    EXPECT_EQ(written, 8) << error;
}

}  // namespace
}  // namespace targettest
