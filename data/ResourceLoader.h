#pragma once
// The entry point through which the game asks for files: a plain download, an asset-bundle download or
// a local load. It keeps the path settings and the three request queues; the LoadQueueWorker component
// serves them, one request at a time per queue, on the main thread.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/loading/LoadRequest.h"
#include "platform/engine/Ref.h"

class LoadQueueWorker;
namespace engine {
class Prefab;
class GameObject;
}

class ResourceLoader {
public:
    ResourceLoader() = delete;

    using Queue = std::deque<std::shared_ptr<LoadRequest>>;

    static inline std::string VersionFolder;   // the data version's folder, ending with '/'
    static inline std::string RemoteBaseUrl;   // the content server, ending with '/'
    static inline std::string CacheDirectory;  // local folder of cached downloads
    static inline std::string AppDataPath;     // the data shipped with the application (a folder)
    static inline int32_t TextureFormat = 0;   // texture format of placeholder textures
    static inline engine::Ref<engine::GameObject> LoaderHost;
    static inline engine::Ref<::LoadQueueWorker> Loader;
    static inline Queue DownloadRequests;       // kind 1
    static inline Queue ImageDownloadRequests;  // kind 2
    static inline Queue LocalLoadRequests;      // kind 3

    // Each appends a request and returns at once; a failed load never calls the callback, but the
    // failure, when given, once it has failed for good.
    static void QueueDownload(std::string url, LoadCallback callback, std::shared_ptr<void> context,
                              LoadFailure failure = {});
    static void QueueImageDownload(std::string url, LoadCallback callback, std::shared_ptr<void> context,
                                   LoadFailure failure = {});
    static void QueueLocalLoad(std::string url, LoadCallback callback, std::shared_ptr<void> context,
                               LoadFailure failure = {});
    // Creates the loader's host object (an object of the current scene) with its worker when it is missing.
    static void EnsureLoader();
    static Queue& QueueOf(int32_t kind);

    // "file://" + the percent-encoded path: how local files are fetched.
    static constexpr std::string_view LocalFilePrefix = "file://";
    static std::string LocalFileUrl(const std::filesystem::path& path);
    // Percent-encodes everything but unreserved characters and '/'.
    static std::string EncodePath(std::string_view relative);
    // RemoteBaseUrl + the encoded relative path.
    static std::string RemoteUrl(std::string_view relative);
    // A file of the package's data by its relative path: the data folder (GameGlobals::PackageDataPath)
    // as a file address, or an address as it is given.
    static std::string PackageDataUrl(std::string_view relative);
    // A window bundle of the package's data folder (GameGlobals::PackageDataPath, a folder or its file
    // address), read at once: its main layout, or null with the file's path and why it gave none.
    static constexpr std::string_view WindowBundleSuffix = ".window.pack";
    struct PackagedWindow {
        std::shared_ptr<engine::Prefab> prefab;
        std::string path;
        std::string error;  // empty when the file is missing or holds no layout without saying why
    };
    static PackagedWindow ReadPackagedWindow(std::string_view name);
    // CacheDirectory joined with a relative path; nullopt when the path is not a plain name under it.
    static std::optional<std::filesystem::path> CachePath(std::string_view relative);
    static std::optional<std::filesystem::path> AppDataFile(std::string_view relative);

    // Every queue emptied and the settings cleared (start-up of a test).
    static void ResetForTests();

private:
    static void Append(int32_t kind, std::string url, LoadCallback callback, std::shared_ptr<void> context,
                       LoadFailure failure);
};
