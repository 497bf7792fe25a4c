// The map grid file: decoding, damaged files, and the load through the local queue.
#include <gtest/gtest.h>

#include "core/loading/MapGrid.h"
#include "tests/loading/LoadingFixture.h"

namespace {

using contentgen::GridCell;
using loadingtest::LoadingTest;

// Each record is checked against the layers it is split into. In the first, 0x8000 has its top bit
// set, so the cell is blocked, and the low 15 bits, 0, less one give -1 in Layer2. 0x0002 gives 2
// - 1 = 1 in Layer5 by the same step.
TEST(MapGridTest, CellsAreDecodedColumnByColumn) {
    // 2 x 2 cells in file order (0,0), (0,1), (1,0), (1,1).
    const std::vector<GridCell> cells = {
        {static_cast<int16_t>(-1), 0x8000, 3, 0x0002, 0x40},
        {4, 0x0005, -2, 0x8001, 0x41},
        {5, 0x0000, 0, 0x0000, 0x00},
        {6, 0x7FFF, 7, 0x0000, 0x40},
    };
    MapGrid grid;
    ASSERT_TRUE(grid.Parse(contentgen::GridFile(2, 2, cells)));
    EXPECT_EQ(grid.Width, 2);
    EXPECT_EQ(grid.Height, 2);
    struct Case {
        int x, y;
        bool blocked;
        int layer1, layer2, layer4, layer5, marked;
    };
    // The last record has 0x7FFF, the largest value without the top bit, so it is not blocked and
    // Layer2 is 0x7FFE. The mark needs more than bit 0x40: 0x40 gives 1 but 0x41 gives 0.
    const Case cases[] = {
        {0, 0, true, -1, -1, 3, 1, 1},
        {0, 1, false, 4, 4, -2, 0, 0},  // the second record is cell (0, 1)
        {1, 0, false, 5, -1, 0, -1, 0},
        {1, 1, false, 6, 0x7FFE, 7, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(grid.Blocked->At(c.x, c.y), c.blocked);
        EXPECT_EQ(grid.Layer1->At(c.x, c.y), c.layer1);
        EXPECT_EQ(grid.Layer2->At(c.x, c.y), c.layer2);
        EXPECT_EQ(grid.Layer4->At(c.x, c.y), c.layer4);
        EXPECT_EQ(grid.Layer5->At(c.x, c.y), c.layer5);
        EXPECT_EQ(grid.Marked->At(c.x, c.y), c.marked);
    }
    EXPECT_EQ(grid.OutsideValue, 0);
}

// Each case breaks a copy of one good 3 x 2 file, except the first, which is 55 zero bytes.
// Blocked must stay unset after a refusal, so a caller never meets a half-filled grid.
TEST(MapGridTest, DamagedFilesAreRefusedBeforeAllocating) {
    const std::vector<uint8_t> good = contentgen::GridFile(3, 2, std::vector<GridCell>(6));
    std::vector<uint8_t> cutStream = good;
    cutStream.resize(good.size() - 4);  // the stream's end missing, the length still claiming it
    std::vector<uint8_t> corrupt = good;
    corrupt[60] ^= 0xFF;
    std::vector<uint8_t> huge = good;  // 65535 x 65535 cells announced over a few bytes of data
    huge[20] = huge[21] = huge[22] = huge[23] = 0xFF;
    std::vector<uint8_t> more = good;  // more cells announced than the data holds
    // The width's low byte goes from 3 to 4, so the header announces 4 x 2 = 8 cells over data for
    // 6.
    more[20] = 4;
    std::vector<uint8_t> badLength = good;
    badLength[32] = 0xFF;
    badLength[33] = 0xFF;
    const std::vector<uint8_t> cases[] = {std::vector<uint8_t>(55, 0), cutStream, corrupt, huge, more, badLength};
    for (const auto& bytes : cases) {
        MapGrid grid;
        EXPECT_FALSE(grid.Parse(bytes));
        EXPECT_FALSE(grid.Blocked);
    }
}

TEST_F(LoadingTest, TheGeneratedGridLoadsAndATruncatedOneRaisesNothing) {
    std::vector<std::shared_ptr<MapGrid>> grids;
    LoadEvents::MapGridLoaded.Add(this, [&](const EnvelopeData& data) {
        auto envelope = data.AsObject<MessageEnvelope>();
        // A failed ASSERT in a lambda leaves just the lambda, so the count of grids checked after
        // the load is what stops the test.
        ASSERT_TRUE(envelope);
        EXPECT_EQ(envelope->Kind, 0x1001);
        grids.push_back(envelope->Data.AsObject<MapGrid>());
    });
    auto loader = std::make_shared<MapGridLoader>();
    const auto path = MapGridLoader::PathFor("meadow");
    ASSERT_TRUE(path);
    loader->Load(*path);
    ASSERT_TRUE(Settle());
    Frames(2);
    ASSERT_EQ(grids.size(), 1u);
    ASSERT_TRUE(grids[0]);
    // The event carries the loader's own grid, not a copy.
    EXPECT_EQ(grids[0], loader->Grid);
    EXPECT_EQ(grids[0]->Width, 60);
    EXPECT_EQ(grids[0]->Height, 40);
    EXPECT_TRUE(grids[0]->Blocked->At(0, 5));
    EXPECT_FALSE(grids[0]->Blocked->At(1, 5));
    EXPECT_EQ(grids[0]->Marked->At(2, 3), 1);

    // A truncated file: no event, the queue moves on.
    std::string bytes = *base::files::ReadAll(*path + ".grid");
    // Half of a good file keeps a believable start, so the damage shows only once the data is
    // read.
    bytes.resize(bytes.size() / 2);
    ASSERT_TRUE(base::files::WriteAtomic(generated.package / "grids/short.grid", bytes));
    loader->Load(*MapGridLoader::PathFor("short"));
    loader->Load(*MapGridLoader::PathFor("missing"));
    ASSERT_TRUE(Settle());
    // The extra frames give a wrongly raised event time to arrive before the count is checked.
    Frames(2);
    EXPECT_EQ(grids.size(), 1u);
    EXPECT_FALSE(MapGridLoader::PathFor("../../etc/passwd"));
    loader->Release();
    // Release drops the loader's reference; the grid itself lives on in the vector above.
    EXPECT_FALSE(loader->Grid);
}

}  // namespace
