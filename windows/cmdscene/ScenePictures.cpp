/*
 * Turns server URLs, player names and package references into file paths or addresses, and handles
 * version files and capped downloads. No function keeps state between calls. A refused input comes
 * back as an empty string, nullopt or false, so callers must test the result before using it.
 * Fetch checks nothing itself: IsDownloadUrl comes before it, and IsImage judges the bytes that
 * arrive.
 */
#include "windows/cmdscene/ScenePictures.h"

#include <algorithm>
#include <cctype>

#include "platform/base/Files.h"
#include "platform/media/engine/WWW.h"
#include "platform/media/web/WebRequest.h"
#include "platform/media/web/WebRequestPump.h"
#include "platform/render/backend/Image.h"
#include "windows/widgets/NameFiles.h"
#include "windows/widgets/ServerText.h"

namespace scene_pictures {

std::string CacheFileName(std::string_view url) {
    const auto parts = server_text::Split(url, '/');
    const size_t n = parts.size();
    if (n <= 4) return {};
    std::string name = parts[n - 4];
    for (size_t i = n - 3; i < n; ++i) name += std::string(CacheNameSeparator) + parts[i];
    return name;
}

std::optional<std::filesystem::path> CachePath(const std::string& folder, std::string_view url) {
    const std::string name = CacheFileName(url);
    // A name of the four parts holds no '/', so JoinUnder sees one plain file name.
    if (name.empty() || folder.empty()) return std::nullopt;
    return base::JoinUnder(folder, name);
}

std::optional<std::filesystem::path> VersionPath(const std::string& folder, std::string_view prefix, std::string_view playerName) {
    if (folder.empty()) return std::nullopt;
    const std::string name = std::string(prefix) + name_files::EncodeName(playerName) + std::string(VersionFileSuffix);
    return base::JoinUnder(folder, name);
}

std::optional<int32_t> ReadVersion(const std::filesystem::path& path) {
    if (!base::files::Exists(path)) return std::nullopt;
    auto text = base::files::ReadAll(path);
    // A file that exists but cannot be read also gives 0, so none means only that no file is
    // there.
    return text ? server_text::ToInt(*text) : 0;
}

// A lost version file only fetches the set again.
bool WriteVersion(const std::filesystem::path& path, std::string_view versionText) {
    return base::files::WriteAtomic(path, versionText, base::files::Flush::None);
}

bool IsLocalReference(std::string_view reference) {
    const size_t colon = reference.find(':');
    return colon != std::string_view::npos && reference.substr(0, colon) == LocalScheme;
}

std::optional<std::string> LocalUrl(const std::string& localFolder, std::string_view reference) {
    if (!IsLocalReference(reference)) return std::nullopt;
    const std::string_view name = reference.substr(reference.find(':') + 1);
    if (name.empty() || name.front() == '/' || name.find(':') != std::string_view::npos ||
        name.find('\\') != std::string_view::npos || name.find("..") != std::string_view::npos)
        return std::nullopt;
    // The cast matters where char is signed: bytes of a UTF-8 name above 0x7f would be negative
    // there and be refused as control characters.
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        return std::nullopt;
    return localFolder + std::string(name);
}

bool IsDownloadUrl(std::string_view url) {
    std::string scheme(url.substr(0, url.find(':')));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool schemeOk = scheme == "http" || scheme == "https";
    return schemeOk && url.size() > scheme.size() + 3 && url.substr(scheme.size(), 3) == "://";
}

std::shared_ptr<media::WebRequest> Fetch(const std::string& url) {
    media::WebRequestOptions options;
    options.maxBytes = MaxDownloadBytes;
    return engine::WWW::Pump().Get(url, options);
}

// A null request ends the wait at once, so test it before reading a result.
bool Download::keepWaiting() const { return request && !request->IsDone(); }

bool IsImage(const std::vector<uint8_t>& bytes) {
    render::Image image;
    return !bytes.empty() && render::DecodeImage(bytes, image);
}

}  // namespace scene_pictures
