// Where the command scene keeps its pictures and versions, and which references it accepts: cache names
// of the last four URL parts, player names that stay inside the cache folder, local references of one
// plain package file, http(s) downloads only.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/Files.h"
#include "tests/support/engine/EngineFixture.h"
#include "windows/cmdscene/ScenePictures.h"
#include "windows/pages/PageLayouts.h"
#include "windows/cmdscene/CmdSceneLayouts.h"
#include "tests/support/families/SuiteFamilies.h"
#include "windows/widgets/WidgetLayouts.h"

namespace {

namespace sp = scene_pictures;

// Checks the string and path rules of scene_pictures, without any window or network. A reference
// passes through them in stages: it is first judged as local or as a download, then turned into a
// package URL or a cache file name, and finally set below a root folder. Refusals come back as an
// empty name or an empty optional, so a caller has to test the result before using the path. Where
// a folder is needed, the test makes its own temporary one, so the cases share no files.
TEST(ScenePictures, CacheNamesJoinTheLastFourPartsOfTheUrl) {
    struct Case {
        const char* url;
        const char* name;
    };
    const Case cases[] = {
        {"http://host/a/b/c.png", "host~a~b~c.png"},
        {"http://host:81/x/a/b/c.png", "x~a~b~c.png"},
        {"http://host/a/b", "~host~a~b"},   // five parts: the empty one after the scheme counts
        {"http://host/a", ""},              // four parts: no cache name
        {"a/b/c", ""},
        {"http://h/../../etc/passwd", "..~..~etc~passwd"},  // one plain name: the dots traverse nothing
    };
    for (const Case& c : cases) EXPECT_EQ(sp::CacheFileName(c.url), c.name) << c.url;
}

TEST(ScenePictures, CachedFilesStayInTheirFolderAndANameLessUrlHasNone) {
    engine::testing::TemporaryFolder folder;
    const std::string root = folder.path().string() + "/";
    auto inside = sp::CachePath(root, "http://h/../../etc/passwd");
    ASSERT_TRUE(inside);
    // Both sides are made canonical because the temporary folder may itself be reached through a
    // link, and the cached file need not exist for this call to work.
    EXPECT_EQ(std::filesystem::weakly_canonical(inside->parent_path()), std::filesystem::weakly_canonical(folder.path()));
    EXPECT_FALSE(sp::CachePath(root, "http://host/a")) << "nothing is written for an empty name";
    // This URL has enough parts for a cache name, so the empty result comes from the backslash
    // alone.
    EXPECT_FALSE(sp::CachePath(root, "http://h/a\\b/c/d")) << "a backslash is refused";
    // The URL is good here too: without a root folder there is no path, rather than one relative
    // to the working directory.
    EXPECT_FALSE(sp::CachePath("", "http://h/a/b/c/d"));
}

TEST(ScenePictures, PlayerNamesAreEncodedIntoTheVersionFileName) {
    engine::testing::TemporaryFolder folder;
    const std::string root = folder.path().string() + "/";
    auto plain = sp::VersionPath(root, sp::VersionFilePrefixA, "Hero");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->filename(), "scene_va_Hero.ver");
    auto hostile = sp::VersionPath(root, sp::VersionFilePrefixB, "../../x/y");
    ASSERT_TRUE(hostile);
    EXPECT_EQ(std::filesystem::weakly_canonical(hostile->parent_path()), std::filesystem::weakly_canonical(folder.path())) << "the name stays in the folder";
    // Dots are encoded as well as slashes: "." becomes %2E and "/" becomes %2F, so no ".."
    // survives as a path step.
    EXPECT_EQ(hostile->filename(), "scene_vb_%2E%2E%2F%2E%2E%2Fx%2Fy.ver");
    // The percent sign has to be encoded too. If it were left alone, "a/b" and "a%2Fb" would both
    // end up as a%2Fb and two players would share one version file.
    EXPECT_NE(sp::VersionPath(root, sp::VersionFilePrefixA, "a/b"), sp::VersionPath(root, sp::VersionFilePrefixA, "a%2Fb"))
        << "the encoding is reversible, so two names never share a file";
}

TEST(ScenePictures, StoredVersionsReadAsNumbersAndMissingFilesAsNone) {
    engine::testing::TemporaryFolder folder;
    const auto path = folder.path() / "v.ver";
    // A missing file gives no value, while an unreadable number further down gives 0. Callers can
    // therefore tell "never stored" from "stored but useless".
    EXPECT_FALSE(sp::ReadVersion(path));
    ASSERT_TRUE(sp::WriteVersion(path, "12"));
    EXPECT_EQ(sp::ReadVersion(path), 12);
    ASSERT_TRUE(sp::WriteVersion(path, "twelve"));
    EXPECT_EQ(sp::ReadVersion(path), 0) << "a file that does not parse counts as version 0";
}

TEST(ScenePictures, LocalReferencesNameOnePlainFileOfThePackage) {
    struct Case {
        const char* reference;
        const char* url;  // empty: refused
    };
    // Subfolders are allowed, but a "..", a leading slash, a backslash, a nested URL or an empty
    // rest makes the whole reference refused. Nothing is trimmed or repaired.
    const Case cases[] = {
        {"pkg:hall.png", "file:///pkg/scenes/hall.png"},
        {"pkg:rooms/hall.png", "file:///pkg/scenes/rooms/hall.png"},
        {"pkg:../secret.png", ""},
        {"pkg:rooms/../../x.png", ""},
        {"pkg:/etc/passwd", ""},
        {"pkg:a\\b.png", ""},
        {"pkg:http://evil/x.png", ""},
        {"pkg:", ""},
        {"http://host/a/b/c/d.png", ""},
    };
    for (const Case& c : cases) {
        auto url = sp::LocalUrl("file:///pkg/scenes/", c.reference);
        // An empty optional is mapped to "", so one table column covers both the accepted and the
        // refused references.
        EXPECT_EQ(url.value_or(""), c.url) << c.reference;
    }
    EXPECT_TRUE(sp::IsLocalReference("pkg:hall.png"));
    // Only the leading "pkg:" marks a local reference; a host that happens to be called pkg does
    // not.
    EXPECT_FALSE(sp::IsLocalReference("http://pkg/a"));
}

TEST(ScenePictures, OnlyHttpAndHttpsAreDownloaded) {
    EXPECT_TRUE(sp::IsDownloadUrl("http://h/a.png"));
    EXPECT_TRUE(sp::IsDownloadUrl("HTTPS://h/a.png"));
    // "http:/h" is refused for its single slash: the scheme name alone is not enough.
    for (const char* url : {"file:///etc/passwd", "ftp://h/a", "javascript:x", "http:/h", "", "pkg:a.png"})
        EXPECT_FALSE(sp::IsDownloadUrl(url)) << url;
    EXPECT_FALSE(sp::IsImage({'G', 'I', 'F', '8'}));
}

}  // namespace

// The families the manager fixture registers for this suite: the command scene windows and the pages beside them.
void uitest::RegisterSuiteFamilies() { uitest::RegisterBaseFamilies({&RegisterWidgetLayouts, &RegisterPageLayouts, &RegisterCmdSceneLayouts}); }
