#pragma once
// Where the command scene's pictures and version numbers live, and which references and downloads it
// accepts. Every name that reaches the file system comes from the server or the player's name, so each
// is checked here: cache names never hold a path separator and stay inside the cache folder, player
// names are encoded reversibly, local references name one plain file of the package, and downloads are
// http(s) only, capped in size and kept only when they are images.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace media {
class WebRequest;
}

namespace scene_pictures {

// Scheme of a picture shipped with the application ("pkg:name.png").
inline constexpr std::string_view LocalScheme = "pkg";
// The package's picture folder below the package data address.
inline constexpr std::string_view LocalSubfolder = "/scenes/";
// Joins the last four parts of a picture URL into one file name.
inline constexpr std::string_view CacheNameSeparator = "~";
inline constexpr std::string_view VersionFilePrefixA = "scene_va_";
inline constexpr std::string_view VersionFilePrefixB = "scene_vb_";
inline constexpr std::string_view VersionFilePrefixC = "scene_vc_";
inline constexpr std::string_view VersionFileSuffix = ".ver";
// Larger downloads are cut off and count as failed.
inline constexpr size_t MaxDownloadBytes = size_t{4} << 20;

// The cache file name of a URL: its last four '/'-separated parts joined by CacheNameSeparator, or ""
// when the URL has four parts or fewer.
std::string CacheFileName(std::string_view url);
// The cached file of a URL inside the folder; none when the URL has no cache name or the name would
// leave the folder.
std::optional<std::filesystem::path> CachePath(const std::string& folder, std::string_view url);
// The version file of one set (its prefix) and player inside the folder.
std::optional<std::filesystem::path> VersionPath(const std::string& folder, std::string_view prefix, std::string_view playerName);
// The stored version: none without a file, 0 for a file that does not read as a number.
std::optional<int32_t> ReadVersion(const std::filesystem::path& path);
bool WriteVersion(const std::filesystem::path& path, std::string_view versionText);

// A reference whose scheme (the text before the first ':') is LocalScheme.
bool IsLocalReference(std::string_view reference);
// The address of a local reference under the local folder; none for a reference whose name is empty,
// absolute, holds "..", a backslash, a control character or a second scheme.
std::optional<std::string> LocalUrl(const std::string& localFolder, std::string_view reference);
// An http or https address.
bool IsDownloadUrl(std::string_view url);
// Starts a download with the size cap (the caller checks the address first).
std::shared_ptr<media::WebRequest> Fetch(const std::string& url);
// What a coroutine waits on for a download: `Download d{Fetch(url)}; co_await d;`.
struct Download {
    std::shared_ptr<media::WebRequest> request;
    bool keepWaiting() const;
};
// PNG or JPEG bytes.
bool IsImage(const std::vector<uint8_t>& bytes);

}  // namespace scene_pictures
