// Frame sheets: the file format, the definitions, the stores and handles, and the scene's start-up.
#include <gtest/gtest.h>

#include "core/loading/FrameSheets.h"
#include "data/FrameSheet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneObjectAsset.h"
#include "platform/media/engine/AssetBundle.h"
#include "platform/render/Texture2D.h"
#include "platform/sprite2d/tk2dSpriteCollection.h"
#include "protocol/PacketBuffer.h"
#include "tests/loading/LoadingFixture.h"

namespace {

using loadingtest::LoadingTest;

PacketBuffer Buffer(std::vector<uint8_t> bytes) { return PacketBuffer::Wrap(std::move(bytes)); }

std::vector<uint8_t> CountOnly(int32_t count) {
    std::vector<uint8_t> bytes(12, 0);
    for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(count) >> (8 * i));
    return bytes;
}

TEST_F(LoadingTest, SheetFileCountsAndShortFiles) {
    struct Case {
        std::vector<uint8_t> bytes;
        bool loaded;
        size_t frames;
    };
    std::vector<uint8_t> cut = contentgen::SheetFile(1, 2, {{5, -6, 7, 8}, {9, 10, 11, 12}});
    cut.resize(12 + 12 + 4);  // the second record's last two values missing
    const Case cases[] = {
        {CountOnly(0), true, 0},      {CountOnly(32767), true, 32767}, {CountOnly(32768), false, 0},
        {CountOnly(-1), false, 0},    {std::vector<uint8_t>(11, 0), false, 0}, {cut, true, 2},
    };
    for (const Case& c : cases) {
        auto sheet = std::make_shared<FrameSheet>();
        PacketBuffer buffer = Buffer(c.bytes);
        sheet->Parse(buffer, "1/7/1", false);
        EXPECT_EQ(sheet->IsLoaded, c.loaded) << c.bytes.size();
        EXPECT_EQ(sheet->OffsetX.size(), c.frames);
    }
    auto sheet = std::make_shared<FrameSheet>();
    PacketBuffer buffer = Buffer(cut);
    sheet->Parse(buffer, "1/7/1", false);
    EXPECT_EQ(sheet->HeaderA, 1);
    EXPECT_EQ(sheet->HeaderB, 2);
    EXPECT_EQ(sheet->GetOffsetX(0), 5);
    EXPECT_EQ(sheet->GetOffsetY(0), -6);
    EXPECT_EQ(sheet->GetOffsetX(1), 9);
    EXPECT_EQ(sheet->ValueA[1], 0);  // cut short: zeros
    EXPECT_EQ(sheet->ValueB[1], 0);
    EXPECT_EQ(sheet->GetOffsetX(2), 0);
    EXPECT_EQ(sheet->GetOffsetY(-1), 0);
    sheet->Release();
    EXPECT_FALSE(sheet->IsLoaded);
    EXPECT_EQ(sheet->GetOffsetX(0), 0);
}

TEST(SheetDefinitionTest, TimelineAndDirections) {
    SheetDefinitionTable table;
    ASSERT_TRUE(table.Parse("defs/1", "# bodies\r\n|7,1,5,3,2,1,4|7,2,8,2,1,1,99|1000,1,5,1,6|3,3"));
    const SheetDefinition* walk = table.Lookup("1/7/1");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->StepCount, 7);
    EXPECT_EQ(std::vector<int32_t>(walk->Timeline.begin(), walk->Timeline.begin() + 7),
              (std::vector<int32_t>{0, 0, 1, 2, 2, 2, 2}));

    FrameSheetHandle five(nullptr, "1/7/1", &table, false);
    FrameSheetHandle eight(nullptr, "1/7/2", &table, false);
    struct Case {
        const FrameSheetHandle* handle;
        int32_t direction, step, frame;
    };
    const Case cases[] = {
        {&five, 2, 3, 22}, {&five, 6, 0, 40},  {&five, 7, 0, 40},  {&eight, 6, 0, 20}, {&eight, 9, 0, 10},
        {&five, 0, 99, 2}, {&five, 0, -3, 0},  {&eight, 3, 1, 31},
    };
    for (const Case& c : cases) EXPECT_EQ(c.handle->FrameFor(c.direction, c.step), c.frame) << c.direction << "," << c.step;

    // A model without an entry takes its thousand's group; an unknown action or set gives nothing.
    EXPECT_EQ(table.Lookup("1/1234/1"), table.Lookup("1/1000/1"));
    EXPECT_NE(table.Lookup("1/1234/1"), nullptr);
    EXPECT_EQ(table.Lookup("1/1234/5"), nullptr);
    EXPECT_EQ(table.Lookup("9/7/1"), nullptr);
    EXPECT_EQ(table.Lookup("1/x/1"), nullptr);
    EXPECT_EQ(table.Lookup("1/7"), nullptr);
    FrameSheetHandle none(nullptr, "1/55/5", &table, false);
    EXPECT_EQ(none.FrameFor(0, 0), -1);
    EXPECT_EQ(none.StepCount, 0);
}

TEST(SheetDefinitionTest, DamagedTextsStoreNothing) {
    const std::string damaged[] = {"7,1,5,x,1", "7,1,5,3,2,1", "7,1,5,1,129", "7,1,5,2,-1,3", "7,1,5,2,100,29",
                                   // Counts no sheet can hold, and a hold count that overflows the position.
                                   "1,1,1,2,1,2147483647", "1,1,-2147483648,1,1", "1,1,300000000,1,1", "1,1,9,1,1",
                                   "1,1,-1,1,1", "1,1,5,11,1,1,1,1,1,1,1,1,1,1,1"};
    for (const std::string& text : damaged) {
        SheetDefinitionTable table;
        EXPECT_FALSE(table.Parse("defs/1", text)) << text;
        EXPECT_TRUE(table.Sets.empty()) << text;
    }
    SheetDefinitionTable table;
    EXPECT_TRUE(table.Parse("defs/1", "7,1,5,2,100,28"));  // exactly 128 steps
    EXPECT_TRUE(table.Parse("defs/2", "7,1,8,10,1,1,1,1,1,1,1,1,1,1|7,2,0,0"));  // the largest and smallest counts
    FrameSheetHandle widest(nullptr, "2/7/1", &table, false);
    EXPECT_EQ(widest.FrameFor(5, 9), 39);
}

TEST_F(LoadingTest, SceneSheetsLoadTheBaseSheetThenTheDefinitions) {
    int ready = 0;
    LoadEvents::SheetDefinitionsReady.Add(this, [&](const EnvelopeData& data) {
        EXPECT_TRUE(data.IsNull());
        ++ready;
    });
    auto scene = SceneSheets::Create("", "a", "b");
    ASSERT_TRUE(Settle());
    Frames(3);
    EXPECT_EQ(ready, 1);                  // after the fourth of five sets, once
    EXPECT_EQ(scene->DefinitionsDone, 1);  // the fifth counts again
    ASSERT_TRUE(scene->BaseSheet);
    EXPECT_TRUE(scene->BaseSheet->IsLoaded);
    ASSERT_TRUE(scene->BaseSheet->Collection);
    EXPECT_EQ(scene->BaseSheet->Collection->Count(), 4);  // the map labels' four blink frames
    EXPECT_EQ(scene->Definitions->Sets.size(), 5u);
    // Packaged data never reaches the network.
    EXPECT_TRUE(server.Requests().empty());

    // A sheet and its definition: downloaded, parsed, its image fetched and both saved in the cache.
    auto handle = scene->Cache->GetOrCreate("1/7/1", false);
    EXPECT_EQ(scene->Cache->GetOrCreate("1/7/1", false), handle);
    EXPECT_EQ(handle->GetImage(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return handle->GetImage() != nullptr; }));
    EXPECT_TRUE(handle->IsLoaded());
    // The image bundle's sprite collection: one sprite per frame of the sheet.
    EXPECT_EQ(handle->GetImage().get(), handle->Sheet->Collection.get());
    EXPECT_EQ(handle->GetImage()->Count(), 50);
    EXPECT_EQ(handle->GetImage()->GetSpriteSize(22), engine::Vector2(16, 16));
    EXPECT_EQ(handle->FrameFor(2, 3), 22);
    EXPECT_EQ(handle->Sheet->GetOffsetX(22), 22);
    EXPECT_EQ(handle->Sheet->GetOffsetY(22), -22);
    EXPECT_EQ(handle->GetBaseOffset(), 16);
    EXPECT_EQ(handle->Sheet->ValueB[3], 3000);
    EXPECT_TRUE(base::files::Exists(cache / "sheets/v1/1/7/1.fsb"));
    Settle();
    EXPECT_TRUE(base::files::Exists(cache / "sheets/v1/1/7/1.bundle"));
    EXPECT_EQ(scene->Store->Requested, 1);
    EXPECT_EQ(scene->Store->Finished, 1);

    // A new store finds both files in the cache: no further request.
    const size_t before = server.Requests().size();
    auto store = std::make_shared<FrameSheetStore>();
    auto again = store->Load("1/7/1", false);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->IsLoaded);
    ASSERT_TRUE(RunUntil([&] { return again->Collection != nullptr; }));
    EXPECT_EQ(server.Requests().size(), before);

    scene->Cache->Remove("1/7/1");
    EXPECT_EQ(scene->Store->Sheets->count("1/7/1"), 0u);
}

// The collection is the sprite kit's component on the bundle's main object, and nothing else.
TEST_F(LoadingTest, TheSheetsCollectionIsTheComponentOfTheBundlesMainObject) {
    auto bundle = engine::AssetBundle::LoadFromMemory(contentgen::SheetImageBundle("frames", 12, 0xFF0000FF));
    ASSERT_TRUE(bundle);
    auto main = bundle->mainAsset();
    bundle->Unload(false);  // as the loader does after the callback
    auto bare = std::make_shared<engine::SceneObjectAsset>("bare");
    auto stale = engine::GameObject::Create("stale")->AddComponent<tk2dSpriteCollection>();
    struct Case {
        const char* what;
        std::shared_ptr<engine::Asset> asset;
        bool hasCollection;
    };
    const Case cases[] = {
        {"a scene object carrying a collection", main, true},
        {"a scene object without one", bare, false},
        {"a plain image", engine::Texture2D::Create(4, 4), false},
        {"nothing", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto sheet = std::make_shared<FrameSheet>();
        sheet->Collection = stale;  // an earlier one is dropped
        sheet->OnImageArrived({}, c.asset, nullptr);
        EXPECT_EQ(static_cast<bool>(sheet->Collection), c.hasCollection);
        if (!c.hasCollection) continue;
        EXPECT_EQ(sheet->Collection->Count(), 12);
        EXPECT_EQ(sheet->Collection->GetSpriteIdByName("11"), 11);
        ASSERT_TRUE(sheet->Collection->texture());
        EXPECT_EQ(sheet->Collection->texture()->width(), 160);
        main.reset();
        Step();
        EXPECT_TRUE(sheet->Collection) << "the sheet keeps the bundle's object alive";
        sheet->Release();
        Step();
        EXPECT_FALSE(sheet->Collection);
    }
}

TEST_F(LoadingTest, ACorruptCachedSheetIsReplacedByADownload) {
    ASSERT_TRUE(base::files::WriteAtomic(cache / "sheets/v1/2/1000/0.fsb", "bad"));
    auto store = std::make_shared<FrameSheetStore>();
    auto sheet = store->Load("2/1000/0", false);
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(sheet->IsLoaded);
    EXPECT_EQ(store->Requested, 1);
    ASSERT_TRUE(RunUntil([&] { return sheet->IsLoaded; }));
    EXPECT_EQ(sheet->GetOffsetX(1), -13);
    EXPECT_EQ(server.CountRequests("sheets/v1/2/1000/0.fsb"), 1u);
    // Later loads return the same sheet and queue nothing.
    EXPECT_EQ(store->Load("2/1000/0", false), sheet);
    EXPECT_EQ(store->Requested, 1);
}

// A sheet whose download failed for good stays unloaded, and the next ask fetches it again once the
// pause after the failure is over: an outage does not leave a figure without its look for the session.
TEST_F(LoadingTest, AFailedSheetDownloadStaysUnloadedAndIsAskedForAgainAfterItsPause) {
    server.Fail("sheets/v1/1/7/1.fsb", 404);
    auto shared = std::make_shared<FrameSheetStore>();
    auto store = std::make_shared<FrameSheetStore>(shared);
    auto sheet = store->Load("1/7/1", true);  // created into the fallback
    EXPECT_EQ(shared->Sheets->count("1/7/1"), 1u);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(sheet->IsLoaded);
    EXPECT_EQ(shared->Sheets->count("1/7/1"), 0u) << "no longer waiting for a download";
    server.ClearControls();
    auto again = store->Load("1/7/1", false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(store->Load("1/7/1", false), again) << "one download at a time";
    EXPECT_EQ(store->Requested, 2);
    EXPECT_EQ(server.CountRequests("sheets/v1/1/7/1.fsb"), 1u) << "fetched again within its pause";
    ASSERT_TRUE(RunUntil([&] { return again->IsLoaded; }));
    EXPECT_EQ(store->Load("../x", false), nullptr);
    store->Clear();
    EXPECT_EQ(store->Load("1/7/1", false), nullptr);
}

}  // namespace
