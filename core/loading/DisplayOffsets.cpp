/*
 * Fills the offset table and the text replacements. DownloadOffsets fetches the server's list
 * version, compares it with the saved one and then hands ParseList either a fresh list, which it
 * also saves, or the saved copy. After a failed list download it waits and starts itself again by
 * name. RestartIfEmpty begins a new run while no offsets have been stored. Both tables are static,
 * so they outlast the component and every instance shares them.
 */
#include "core/loading/DisplayOffsets.h"

#include <charconv>
#include <optional>

#include "core/GameGlobals.h"
#include "data/ContentLayout.h"
#include "data/ResourceLoader.h"
#include "platform/base/Files.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MessageTable.h"
#include "platform/media/engine/WWW.h"

namespace {

// The parts are views into the given text, which must outlive them.
std::vector<std::string_view> Parts(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        // Dropping empty parts moves later fields forward: "5##7" yields two fields and not three,
        // so ParseList skips that entry.
        if (end > start) parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

int32_t Number(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole trimmed text has to be a number. "12a" gives 0, and so do a value beyond 32 bits
    // and "+5", since from_chars accepts no plus sign.
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

std::optional<std::filesystem::path> LocalFile(std::string_view relative) {
    return base::JoinUnder(GameGlobals::LocalCacheFolder, relative);
}

}  // namespace

void DisplayOffsets::ReplacementMap::Set(std::string key, std::string replacement) {
    for (auto& pair : pairs_) {
        if (pair.first == key) {
            pair.second = std::move(replacement);
            return;
        }
    }
    pairs_.emplace_back(std::move(key), std::move(replacement));
}

std::string DisplayOffsets::ReplacementMap::Apply(std::string text) const {
    for (const auto& [key, replacement] : pairs_) {
        // An empty key would match at every position, and the loop below would never end.
        if (key.empty()) continue;
        size_t at = 0;
        while ((at = text.find(key, at)) != std::string::npos) {
            text.replace(at, key.size(), replacement);
            // Stepping over the inserted text keeps a replacement that contains its own key from
            // being replaced again: with "a" -> "aa", the text "a" becomes "aa" and the search
            // stops. Pairs further down the list do see the inserted text, which is why their
            // order counts.
            at += replacement.size();
        }
    }
    return text;
}

void DisplayOffsets::DescribeMessages(engine::MessageTable& table) {
    engine::MonoBehaviour::DescribeMessages(table);
    // The coroutine is started and stopped by this name further down, so the texts must stay the
    // same.
    table.Add("DownloadOffsets", &DisplayOffsets::DownloadOffsets);
    table.Add("RestartIfEmpty", &DisplayOffsets::RestartIfEmpty);
}

void DisplayOffsets::Start() { FillReplacements(); }

void DisplayOffsets::FillReplacements() {
    // Full-width and typographic forms shown as the interface font's plain forms: 27 keys, 12 texts.
    static const std::pair<const char*, const char*> pairs[] = {
        {"\uFF08", "("}, {"\u3010", "("}, {"\u300C", "("},  {"\uFF09", ")"},  {"\u3011", ")"},  {"\u300D", ")"},
        {"\uFF0C", ","}, {"\u3001", ","}, {"\u3002", "."},  {"\uFF1A", ":"},  {"\uFE55", ":"},  {"\uFF1B", ";"},
        {"\uFE54", ";"}, {"\uFF01", "!"}, {"\uFE57", "!"},  {"\uFF1F", "?"},  {"\uFE56", "?"},  {"\u201C", "\""},
        {"\u201D", "\""}, {"\uFF02", "\""}, {"\u2018", "'"}, {"\u2019", "'"}, {"\uFF07", "'"}, {"\u2014", "-"},
        {"\uFF0D", "-"}, {"\u3000", " "}, {"\u00A0", " "},
    };
    // Running this again changes nothing, because Set overwrites the pair that has the same key.
    for (const auto& [key, replacement] : pairs) TextReplacements.Set(key, replacement);
}

void DisplayOffsets::ParseList(std::string_view text) {
    const std::vector<std::string_view> entries = Parts(text, ';');
    // Walking backwards stores the first entry of the text last, so it wins over later ones with
    // the same id: "7#1#1;7#2#2" leaves (1, 1) for 7.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        const std::vector<std::string_view> fields = Parts(*entry, '#');
        if (fields.size() < 3) continue;
        Offsets[Number(fields[0])] = engine::Vector2{static_cast<float>(Number(fields[1])), static_cast<float>(Number(fields[2]))};
    }
}

int32_t DisplayOffsets::ParseVersion(std::string_view text) { return Number(text); }

engine::Coroutine DisplayOffsets::DownloadOffsets() {
    engine::WWW serverVersion(ResourceLoader::RemoteUrl(content::OffsetsVersionFile));
    co_await serverVersion;

    const auto localVersionPath = LocalFile(content::OffsetsVersionFile);
    const auto localListPath = LocalFile(content::OffsetsListFile);
    // Downloading is the default. It stays so when a local path is not available, when no version
    // was saved, or when the saved one cannot be read.
    bool download = true;
    if (localVersionPath && localListPath && base::files::Exists(*localVersionPath)) {
        engine::WWW localVersion(ResourceLoader::LocalFileUrl(*localVersionPath));
        co_await localVersion;
        if (localVersion.error().empty()) {
            // Only a strictly newer version triggers a download. A server answer that is not a
            // number counts as 0, so with a saved version of 3 the test is 0 > 3 and the saved
            // list is used.
            download = ParseVersion(serverVersion.text()) > ParseVersion(localVersion.text());
        }
    }

    if (download) {
        engine::WWW list(ResourceLoader::RemoteUrl(content::OffsetsListFile));
        co_await list;
        if (!list.error().empty()) {
            co_await engine::WaitForSeconds{RetrySeconds};
            // The retry is a new run and not a loop, so the server's version is fetched again as
            // well.
            StartCoroutine("DownloadOffsets");
            co_return;
        }
        // The offsets are stored before anything is saved, so they can be used even when writing
        // the files fails.
        ParseList(list.text());
        if (localVersionPath && localListPath) {
            const auto& version = serverVersion.bytes();
            const auto& listBytes = list.bytes();
            // The list first and the version last: the version names a list that is really there, so a
            // disk that fills in between leaves the old version and the next start downloads again.
            if (!base::files::WriteAtomic(*localListPath, std::string_view(reinterpret_cast<const char*>(listBytes.data()), listBytes.size()))) {
                engine::Debug::LogError("display offsets could not be saved: " + localListPath->string());
            } else if (!base::files::WriteAtomic(*localVersionPath, std::string_view(reinterpret_cast<const char*>(version.data()), version.size()))) {
                engine::Debug::LogError("display offsets version could not be saved: " + localVersionPath->string());
            }
        }
        co_return;
    }

    // This point is reached only after a saved version was read, which required both local paths,
    // so localListPath holds a value here.
    engine::WWW localList(ResourceLoader::LocalFileUrl(*localListPath));
    co_await localList;
    if (localList.error().empty()) ParseList(localList.text());
}

void DisplayOffsets::RestartIfEmpty() {
    if (!Offsets.empty()) return;
    // Stopping first keeps an earlier run, perhaps waiting out its retry pause, from going on
    // beside the new one.
    StopCoroutine("DownloadOffsets");
    StartCoroutine("DownloadOffsets");
}
