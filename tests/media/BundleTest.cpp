/*
 * Checks the bundle format from four sides: the reader and writer in memory, damaged input, the
 * command-line packer, and a download over local HTTP. One sample list of entries is packed afresh
 * where needed, and tests compare what is read back with it or break chosen bytes first. Tests
 * that aim at a structural check must recompute the checksum after their change. A refused bundle
 * is expected to give an error text and no entries.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>

#include "platform/media/bundle/BundleReader.h"
#include "platform/media/bundle/BundleWriter.h"
#include "platform/media/web/WebRequestPump.h"
#include "tests/support/http/LoopbackHttpServer.h"

namespace {

using media::BundleEntry;
using media::BundleEntryKind;

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Order matters, since the corruption cases address entries by index: entry 5 has to stay the
// prefab. The last entry has no data, which is allowed for text.
std::vector<BundleEntry> SampleEntries() {
    return {
        {BundleEntryKind::Image, "overview", {0x89, 'P', 'N', 'G', 0, 1, 2}},
        {BundleEntryKind::Text, "notes/readme.txt", Bytes("first line\nsecond")},
        {BundleEntryKind::SpriteCollection, "actors", Bytes(R"({"sprites":[]})")},
        {BundleEntryKind::Atlas, "interface", Bytes(R"({"frames":{}})")},
        {BundleEntryKind::Audio, "click", Bytes("RIFF....WAVE")},
        {BundleEntryKind::Prefab, "BagWindow", Bytes("windows/BagWindow")},
        {BundleEntryKind::Text, "empty", {}},
    };
}

std::vector<uint8_t> Packed() {
    media::BundleWriteResult packed = media::WriteBundle(SampleEntries());
    // Not fatal, because googletest's fatal assertions work only in functions that return void.
    EXPECT_TRUE(packed.ok()) << packed.error;
    return packed.bytes;
}

// Overwrites four bytes in place, lowest first. The buffer does not grow, so at + 3 must lie
// inside it.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
// Recomputes the checksum so that a test reaches the structure check it aims at.
void Reseal(std::vector<uint8_t>& bytes) {
    // The checksum sits at byte 20 and covers everything from byte 24 on, so it does not protect
    // the fields before it. With fewer than 24 bytes the subtraction would wrap, so callers check
    // the size first.
    PutU32(bytes, 20, media::BundleChecksum(bytes.data() + 24, bytes.size() - 24));
}
// Entries are records of fixed size straight after the header. As the cases below use them, the
// kind is at 0, flags at 1, the two-byte name length at 2, the name offset at 4, the data offset
// at 8 and the data length at 12.
size_t EntryAt(size_t index) { return media::kBundleHeaderSize + index * media::kBundleEntrySize; }

void ExpectSameEntries(const std::vector<BundleEntry>& got, const std::vector<BundleEntry>& want) {
    // A different count ends this helper before the loop could index past the shorter list, but
    // the calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].kind, want[i].kind) << i;
        EXPECT_EQ(got[i].name, want[i].name) << i;
        EXPECT_EQ(got[i].data, want[i].data) << i;
    }
}

TEST(BundleTest, RoundTripKeepsEveryEntryInOrder) {
    media::BundleReadResult read = media::ReadBundle(Packed());
    ASSERT_TRUE(read.ok()) << read.error;
    ExpectSameEntries(read.entries, SampleEntries());
}

TEST(BundleTest, EveryTruncationIsRefused) {
    std::vector<uint8_t> bytes = Packed();
    for (size_t length = 0; length < bytes.size(); ++length) {
        // The prefix is copied into a vector of its own, so the missing bytes are not lying behind
        // the cut.
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        media::BundleReadResult read = media::ReadBundle(cut.data(), cut.size());
        ASSERT_FALSE(read.ok()) << length;
        EXPECT_TRUE(read.entries.empty());
        // Nothing at all is "not a bundle". From one byte on, even inside the magic, the answer is
        // "bundle truncated".
        EXPECT_EQ(read.error, length == 0 ? "not a bundle" : "bundle truncated") << length;
    }
}

TEST(BundleTest, CorruptHeaderAndTableAreRefused) {
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> corrupt;
        const char* error;
    };
    // The values are picked to hit one check. A data length of 0xFFFFFFF0 added to an offset in 32
    // bits would wrap to a small number and seem to fit. Name offset 4 lies in the file but within
    // the header. Copying bytes 2 to 7 gives entry 1 the name length and offset of entry 0, and
    // thus the same name.
    const Case cases[] = {
        {"magic", [](auto& b) { b[0] = 'X'; }, "not a bundle"},
        {"version", [](auto& b) { PutU32(b, 8, 2); }, "unsupported bundle version 2"},
        {"no entries", [](auto& b) { PutU32(b, 12, 0); }, "bundle corrupt: no entries"},
        {"huge count", [](auto& b) { PutU32(b, 12, 0xFFFFFFFF); }, "bundle corrupt: entry table too long"},
        {"trailing bytes", [](auto& b) { b.push_back(0); PutU32(b, 16, static_cast<uint32_t>(b.size() - 1)); },
         "bundle corrupt: bytes after the end"},
        {"unknown kind", [](auto& b) { b[EntryAt(1)] = 99; }, "bundle corrupt: entry 1: unknown kind 99"},
        {"flags", [](auto& b) { b[EntryAt(0) + 1] = 1; }, "bundle corrupt: entry 0: unknown flags"},
        {"name past end", [](auto& b) { PutU32(b, EntryAt(2) + 4, static_cast<uint32_t>(b.size())); },
         "bundle corrupt: entry 2: name outside the file"},
        {"name in table", [](auto& b) { PutU32(b, EntryAt(2) + 4, 4); },
         "bundle corrupt: entry 2: name outside the file"},
        {"data length wraps", [](auto& b) { PutU32(b, EntryAt(3) + 12, 0xFFFFFFF0); },
         "bundle corrupt: entry 3: data outside the file"},
        {"data offset past end", [](auto& b) { PutU32(b, EntryAt(4) + 8, 0xFFFFFFFF); },
         "bundle corrupt: entry 4: data outside the file"},
        {"empty name", [](auto& b) { b[EntryAt(1) + 2] = 0; b[EntryAt(1) + 3] = 0; },
         "bundle corrupt: entry 1: invalid name"},
        {"repeated name", [](auto& b) { for (int i = 2; i < 8; ++i) b[EntryAt(1) + i] = b[EntryAt(0) + i]; },
         "bundle corrupt: entry 1: repeated name"},
        {"prefab factory empty", [](auto& b) { PutU32(b, EntryAt(5) + 12, 0); },
         "bundle corrupt: entry 5: invalid prefab factory name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = Packed();
        c.corrupt(bytes);
        // Without a fresh checksum, damage in the entry table could be reported as a mismatch
        // instead of the error expected here.
        if (bytes.size() >= 24) Reseal(bytes);
        media::BundleReadResult read = media::ReadBundle(bytes);
        EXPECT_EQ(read.error, c.error);
        EXPECT_TRUE(read.entries.empty());
    }
}

TEST(BundleTest, ChangedDataFailsTheChecksum) {
    std::vector<uint8_t> bytes = Packed();
    bytes[bytes.size() - 3] ^= 0x40;
    EXPECT_EQ(media::ReadBundle(bytes).error, "bundle corrupt: checksum mismatch");
    media::BundleReadOptions unchecked;
    unchecked.verifyChecksum = false;
    // The same bytes are accepted once the checksum is skipped, so the change touched contents and
    // no structural rule.
    EXPECT_TRUE(media::ReadBundle(bytes, unchecked).ok());
}

TEST(BundleTest, WriterRefusesWhatTheReaderWould) {
    struct Case {
        const char* what;
        std::vector<BundleEntry> entries;
    };
    // A name may not repeat even between entries of different kinds, and 256 characters are too
    // many. The prefab fails because its data is the factory name, which must not be empty.
    const Case cases[] = {
        {"no entries", {}},
        {"empty name", {{BundleEntryKind::Text, "", {}}}},
        {"control character", {{BundleEntryKind::Text, "a\nb", {}}}},
        {"long name", {{BundleEntryKind::Text, std::string(256, 'a'), {}}}},
        {"repeated", {{BundleEntryKind::Text, "a", {}}, {BundleEntryKind::Image, "a", {}}}},
        {"prefab without factory", {{BundleEntryKind::Prefab, "p", {}}}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(media::WriteBundle(c.entries).ok()) << c.what;
    }
}

class BundlePackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock count in the name gives each test its own folder, which TearDown removes with
        // everything in it.
        dir = std::filesystem::temp_directory_path() /
              ("cellrealm_bundlepack_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path Write(const std::string& name, const std::string& content) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the packer starts.
        std::ofstream(dir / name, std::ios::binary) << content;
        return dir / name;
    }
    int Pack(const std::string& arguments) {
        // The arguments go to the shell unquoted. A test can therefore add a redirection of its
        // own, but paths must not contain spaces.
        std::string command = std::string(BUNDLEPACK_PATH) + " " + arguments + " 2>/dev/null";
        // This is the raw status from system, so tests compare it with zero and nothing else.
        return std::system(command.c_str());
    }
    std::vector<uint8_t> ReadBack(const std::filesystem::path& path) {
        // A file that cannot be opened gives an empty vector, which the reader then refuses as
        // "not a bundle".
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    std::filesystem::path dir;
};

TEST_F(BundlePackTest, PacksFilesAndPrefabNamesWithTheFirstAsMain) {
    auto image = Write("map.png", std::string("\x89PNG\r\n", 6));
    auto text = Write("list.txt", "a,b,c");
    auto out = dir / "map.bundle";
    // An argument has the form kind:name=value. The value is a file path for image and text, but
    // for a prefab it is the factory name itself. The image holds just six bytes, so the packer
    // evidently stores files without decoding them.
    ASSERT_EQ(Pack(out.string() + " image:overview=" + image.string() + " text:list=" + text.string() +
                   " prefab:tile=MapTile"),
              0);
    media::BundleReadResult read = media::ReadBundle(ReadBack(out));
    ASSERT_TRUE(read.ok()) << read.error;
    ExpectSameEntries(read.entries, {{BundleEntryKind::Image, "overview", Bytes(std::string("\x89PNG\r\n", 6))},
                                     {BundleEntryKind::Text, "list", Bytes("a,b,c")},
                                     {BundleEntryKind::Prefab, "tile", Bytes("MapTile")}});
    EXPECT_EQ(Pack("--list " + out.string() + " >/dev/null"), 0);
}

TEST_F(BundlePackTest, RefusesBadArgumentsAndWritesNothing) {
    auto text = Write("a.txt", "a");
    auto out = dir / "bad.bundle";
    const std::string cases[] = {
        "script:x=" + text.string(),                     // unknown kind
        "text:x",                                        // no value
        "text:x=" + (dir / "missing.txt").string(),      // unreadable file
        "text:x=" + text.string() + " text:x=" + text.string(),  // repeated name
    };
    for (const std::string& c : cases) {
        EXPECT_NE(Pack(out.string() + " " + c), 0) << c;
        // The cases share one output path, so a file left by one of them would fail the later ones
        // too.
        EXPECT_FALSE(std::filesystem::exists(out)) << c;
    }
}

TEST(BundleDownloadTest, BundleSurvivesTheTripOverHttp) {
    testsupport::LoopbackHttpServer server;
    std::vector<uint8_t> packed = Packed();
    server.Serve("/maps/first.bundle", std::string(packed.begin(), packed.end()), "application/octet-stream");
    // The server sends these 40 bytes as a complete response, so the transfer itself succeeds and
    // the loss shows only when the bundle is read.
    server.Serve("/maps/cut.bundle", std::string(packed.begin(), packed.begin() + 40), "application/octet-stream");
    ASSERT_TRUE(server.Start());

    media::WebRequestPump pump;
    auto whole = pump.Get(server.Url("/maps/first.bundle"));
    auto cut = pump.Get(server.Url("/maps/cut.bundle"));
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Both requests advance through the Poll calls made here. If the 20 seconds run out, the loop
    // ends and the success checks below report it.
    while ((!whole->IsDone() || !cut->IsDone()) && std::chrono::steady_clock::now() < giveUp) {
        pump.Poll();
        pump.WaitForActivity(20);
    }
    ASSERT_TRUE(whole->Succeeded()) << whole->Error();
    ASSERT_TRUE(cut->Succeeded()) << cut->Error();
    media::BundleReadResult read = media::ReadBundle(whole->Bytes());
    ASSERT_TRUE(read.ok()) << read.error;
    ExpectSameEntries(read.entries, SampleEntries());
    EXPECT_EQ(media::ReadBundle(cut->Bytes()).error, "bundle truncated");
}

}  // namespace
