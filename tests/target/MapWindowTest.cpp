// The map window (window 40, local event 0x1024): the current map's picture comes from the content
// server and is fitted into 782 x 533 keeping its shape; the list holds the map's NPCs and exits; a
// touch on an open cell walks the hero there, a blocked one shows the notice; on another map's
// picture a request map asks the server (0x3F91) only with the travel privilege.
#include <filesystem>
#include <fstream>

#include "platform/media/bundle/BundleWriter.h"
#include "platform/render/backend/Image.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UITexture.h"
#include "protocol/records/InterTextRecord.h"
#include "protocol/records/InterTextRecordB.h"
#include "tests/target/TargetFixture.h"
#include "tools/devserver/ContentServer.h"
#include "windows/target/MapWindow.h"

namespace targettest {
namespace {

// The smaller of the two ratios sets the scale. For 400 x 100 that is 782 / 400 = 1.955, so the
// height is 195.5 and half of the 337.5 left over, 168.75, goes above. For 100 x 533 the scale is
// 1 and (782 - 100) / 2 = 341 is left at each side. A picture without a size takes the full width,
// with no division by zero.
TEST(MapRules, PicturesKeepTheirShape) {
    const auto wide = PlayerTouchObject::FitPicture(400, 100, 782, 533);
    EXPECT_FLOAT_EQ(wide.width, 782);
    EXPECT_FLOAT_EQ(wide.height, 195.5f);
    EXPECT_FLOAT_EQ(wide.offsetY, 168.75f);  // centred vertically
    EXPECT_FLOAT_EQ(wide.offsetX, 0);
    const auto tall = PlayerTouchObject::FitPicture(100, 533, 782, 533);
    EXPECT_FLOAT_EQ(tall.width, 100);
    EXPECT_FLOAT_EQ(tall.offsetX, 341);
    const auto none = PlayerTouchObject::FitPicture(0, 0, 782, 533);
    EXPECT_FLOAT_EQ(none.width, 782);
}

// The base may end in a slash or not; the address has a single one either way. Slashes, question
// marks and hashes in a name are encoded, so the name stays one part of the path and can't start a
// query. Text beyond ASCII is encoded byte by byte from its UTF-8 form.
TEST(MapRules, ThePlaceNameIsPercentEncodedInTheAddress) {
    EXPECT_EQ(PlayerTouchObject::PictureAddress("http://h:1/", "meadow"), "http://h:1/maps/picture/meadow.bundle");
    EXPECT_EQ(PlayerTouchObject::PictureAddress("http://h:1", "../../etc/pass wd?x=1#"),
              "http://h:1/maps/picture/..%2F..%2Fetc%2Fpass%20wd%3Fx%3D1%23.bundle");
    EXPECT_EQ(PlayerTouchObject::PercentEncode("\xE5\x9F\x8E"), "%E5%9F%8E");
}

// The exit comes first and the walker second; each axis is worked out alone. From (2, 30) to an
// exit at (10, 10) the walker is 8 away on x and 20 on y, so both stop 3 cells short on his own
// side: 10 - 3 = 7 and 10 + 3 = 13.
TEST(MapRules, AnExitIsApproachedToThreeCellsOnEachFarAxis) {
    EXPECT_EQ(MapWindow::ExitApproach(10, 10, 20, 10), std::make_pair(13, 10));
    EXPECT_EQ(MapWindow::ExitApproach(10, 10, 12, 10), std::make_pair(10, 10));  // 2 away: exactly there
    EXPECT_EQ(MapWindow::ExitApproach(10, 10, 2, 30), std::make_pair(7, 13));
}

class MapWindowTest : public TargetTest {
protected:
    MapWindowTest() : content(folder.path() / "content") {
        std::filesystem::create_directories(folder.path() / "content" / "maps" / "picture");
        std::vector<render::Color32> pixels(400 * 100, render::Color32{60, 110, 60, 255});
        const auto png = render::EncodePng(400, 100, pixels);
        auto bundle = media::WriteBundle({media::BundleEntry{media::BundleEntryKind::Image, "meadow", png}});
        std::ofstream out(folder.path() / "content" / "maps" / "picture" / "meadow.bundle", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bundle.bytes.data()), static_cast<std::streamsize>(bundle.bytes.size()));
        // Closed by hand because the stream lives to the end of the constructor, while the server
        // starts before that and must find the whole file.
        out.close();
        EXPECT_NE(content.Start(), 0);
        GameGlobals::ResourceBaseUrl = content.BaseUrl();
        // Ten cells by six, with # for a blocked one. Row 2 has a wall over columns 3 to 6 and row
        // 3 is open below it; the touches in the tests are aimed at these two rows.
        LoadGrid({"##########", "#........#", "#..####..#", "#........#", "#........#", "##########"});
        hero = MakeHero(2, 1);
    }
    ~MapWindowTest() override {
        content.Stop();
        GameGlobals::ResourceBaseUrl.clear();
        // The address and the privilege are static, so they would outlast this test and change
        // what the next one sees.
        MainUiManager::PrivilegeSeconds = 0;
    }
    void AddNpc(const std::string& name, int32_t x, int32_t y) {
        auto r = std::make_shared<InterTextRecord>();
        r->TextA = "meadow";
        r->TextB = name;
        r->Value1 = x;
        r->Value2 = y;
        std::lock_guard lock(Map()->Monitor());
        Map()->TextRecords.push_back(r);
    }
    // An exit's cell is in Value2 and Value3, unlike an NPC's, which is in Value1 and Value2.
    void AddExit(const std::string& target, int32_t x, int32_t y) {
        auto r = std::make_shared<InterTextRecordB>();
        r->TextA = "meadow";
        r->TextB = target;
        r->Value2 = x;
        r->Value3 = y;
        std::lock_guard lock(Map()->Monitor());
        Map()->TextRecordsB.push_back(r);
    }
    // Gives null if the window doesn't open in time, so callers assert before using it. The
    // pointer is borrowed and holds only while the window exists.
    MapWindow* OpenMap() {
        Post(0x1024);
        if (!OpenWithin(40, 30)) return nullptr;
        auto window = manager->WindowObject(40)->GetComponent<MapWindow>();
        Step();
        return window.get();
    }
    // The world point of a place on the picture, 0..1 across and down.
    engine::Vector3 At(const PlayerTouchObject& touch, float u, float v) {
        // The picture's own space runs from 0 to 1 across and from 0 to -1 down, hence the minus
        // sign.
        return touch.Picture->transform()->TransformPoint({u, -v, 0});
    }
    // Counts all notices posted since the test began, so a check that nothing new came compares
    // with the earlier total and not with 0.
    int Notices() const {
        int n = 0;
        for (const auto& p : manager->posted) n += p.kind == 0x0C02;
        return n;
    }
    devserver::ContentServer content;
    engine::Ref<PlayerActor> hero;
};

TEST_F(MapWindowTest, ThePictureFromTheContentServerIsFittedAndATouchWalksThere) {
    AddNpc("Elder", 3, 3);
    AddExit("riverside", 8, 4);
    MapWindow* window = OpenMap();
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->Touch);
    PlayerTouchObject& touch = *window->Touch;
    ASSERT_TRUE(RunUntil([&] { return touch.PictureSize.x > 0; }));
    // One request, although many frames may pass before the picture is there: waiting must not ask
    // again.
    EXPECT_EQ(content.CountRequests("maps/picture/meadow.bundle"), 1u);
    EXPECT_EQ(touch.Picture->transform()->localScale(), (engine::Vector3{782, 195.5f, 1}));
    EXPECT_FLOAT_EQ(touch.Picture->transform()->localPosition().y, -168.75f);
    ASSERT_EQ(window->Items.size(), 2u);
    EXPECT_FALSE(window->ListScroll->enabled());
    EXPECT_EQ(touch.PlaceLabels.size(), 2u);

    // 0.55 of 10 columns is 5.5 and 0.35 of 6 rows is 2.1, which round down to column 5 of the
    // wall in row 2.
    touch.TouchAt(At(touch, 0.55f, 0.35f));  // cell (5, 2): blocked
    EXPECT_EQ(Notices(), 1);
    EXPECT_NE(WorldState::AutoWalkX, 5);

    // 0.6 of 6 rows is 3.6, so row 3, just under the wall. The notice count stays at 1 because
    // this touch adds none.
    touch.TouchAt(At(touch, 0.55f, 0.6f));  // cell (5, 3): open
    EXPECT_EQ(Notices(), 1);
    EXPECT_EQ(WorldState::TravelMapName, "meadow");
    EXPECT_EQ(WorldState::AutoWalkX, 5);
    EXPECT_EQ(WorldState::AutoWalkY, 3);
    EXPECT_EQ(hero->GoalX, 5);
    EXPECT_EQ(hero->GoalY, 3);
    ASSERT_TRUE(touch.DestinationLabel);
    EXPECT_EQ(touch.DestinationLabel->text(), "(5, 3)");
    EXPECT_TRUE(touch.DestinationMarker && touch.DestinationMarker->activeSelf());
}

TEST_F(MapWindowTest, EightEntriesScrollSevenDoNot) {
    for (int i = 0; i < 7; ++i) AddNpc("Npc" + std::to_string(i), 1 + i, 1);
    MapWindow* window = OpenMap();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Items.size(), 7u);
    EXPECT_FALSE(window->ListScroll->enabled());
    AddExit("riverside", 8, 4);
    // A new record doesn't reach a list already built; choosing the tab again builds it from the
    // records.
    window->ShowCurrentMapTab();
    Step();
    EXPECT_EQ(window->Items.size(), 8u);
    EXPECT_TRUE(window->ListScroll->enabled());
    // Entries stand 75 apart going down, so the eighth, index 7, is at -525.
    EXPECT_EQ(window->Items[7]->transform()->localPosition(), (engine::Vector3{0, -525, -5}));
}

TEST_F(MapWindowTest, ARequestMapAsksTheServerOnlyWithTheTravelPrivilege) {
    MapWindow* window = OpenMap();
    ASSERT_TRUE(window);
    window->ShowWorldMapTab();
    Step();
    ASSERT_TRUE(window->Touch);
    PlayerTouchObject& touch = *window->Touch;
    // The map and kind are set by hand in place of choosing one on the world map. The request
    // names the place to arrive at, "fort_gate", and not the map's own name.
    touch.MapName = "old_fort";
    touch.Kind = 0;
    touch.TouchAt(At(touch, 0.5f, 0.5f));
    EXPECT_EQ(Notices(), 1);
    EXPECT_EQ(packets.Count(0x3F91), 0);
    MainUiManager::PrivilegeSeconds = 30;
    touch.TouchAt(At(touch, 0.5f, 0.5f));
    EXPECT_EQ(packets.Count(0x3F91, "fort_gate"), 1);
    // Taken again here because the check is only that the unknown map adds no notice, whatever the
    // granted request may have posted.
    const int notices = Notices();
    touch.MapName = "nowhere";
    touch.TouchAt(At(touch, 0.5f, 0.5f));  // a map outside the known ones: nothing
    EXPECT_EQ(packets.Count(0x3F91), 1);
    EXPECT_EQ(Notices(), notices);
}

}  // namespace
}  // namespace targettest
