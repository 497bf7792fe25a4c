#include "data/ResourceLoader.h"

#include "core/GameGlobals.h"
#include "core/loading/FetchBackoff.h"
#include "core/loading/LoadQueueWorker.h"
#include "platform/base/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefab.h"
#include "platform/media/engine/AssetBundle.h"

void ResourceLoader::Append(int32_t kind, std::string url, LoadCallback callback, std::shared_ptr<void> context,
                            LoadFailure failure) {
    if (Loader == nullptr) EnsureLoader();
    auto request = std::make_shared<LoadRequest>();
    request->Url = std::move(url);
    request->Callback = std::move(callback);
    request->Failure = std::move(failure);
    request->Context = std::move(context);
    request->Kind = kind;
    QueueOf(kind).push_back(std::move(request));
}

void ResourceLoader::QueueDownload(std::string url, LoadCallback callback, std::shared_ptr<void> context,
                                   LoadFailure failure) {
    Append(LoadRequest::DownloadKind, std::move(url), std::move(callback), std::move(context), std::move(failure));
}

void ResourceLoader::QueueImageDownload(std::string url, LoadCallback callback, std::shared_ptr<void> context,
                                        LoadFailure failure) {
    Append(LoadRequest::AssetDownloadKind, std::move(url), std::move(callback), std::move(context), std::move(failure));
}

void ResourceLoader::QueueLocalLoad(std::string url, LoadCallback callback, std::shared_ptr<void> context,
                                    LoadFailure failure) {
    Append(LoadRequest::LocalLoadKind, std::move(url), std::move(callback), std::move(context), std::move(failure));
}

void ResourceLoader::EnsureLoader() {
    if (LoaderHost != nullptr && Loader != nullptr) return;
    // An ordinary object of the current scene: a scene change destroys it, and the next queue operation
    // makes a new one whose worker serves what is left in the lists (a request in flight from the start).
    if (LoaderHost == nullptr) LoaderHost = engine::GameObject::Create("ResourceLoader");
    Loader = LoaderHost->AddComponent<LoadQueueWorker>();
}

ResourceLoader::Queue& ResourceLoader::QueueOf(int32_t kind) {
    switch (kind) {
        case LoadRequest::DownloadKind: return DownloadRequests;
        case LoadRequest::AssetDownloadKind: return ImageDownloadRequests;
        default: return LocalLoadRequests;
    }
}

std::string ResourceLoader::EncodePath(std::string_view relative) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(relative.size());
    for (unsigned char c : relative) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '~' || c == '/';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string ResourceLoader::LocalFileUrl(const std::filesystem::path& path) {
    return std::string(LocalFilePrefix) + EncodePath(path.generic_string());
}

std::string ResourceLoader::RemoteUrl(std::string_view relative) { return RemoteBaseUrl + EncodePath(relative); }

std::string ResourceLoader::PackageDataUrl(std::string_view relative) {
    std::string base = GameGlobals::PackageDataPath;
    if (!base.empty() && base.find("://") == std::string::npos) base = LocalFileUrl(base);
    if (!base.empty() && base.back() != '/') base += '/';
    while (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
    return base + EncodePath(relative);
}

ResourceLoader::PackagedWindow ResourceLoader::ReadPackagedWindow(std::string_view name) {
    PackagedWindow out;
    std::string folder = GameGlobals::PackageDataPath;
    if (folder.starts_with(LocalFilePrefix)) folder.erase(0, LocalFilePrefix.size());
    out.path = folder + "/" + std::string(name) + std::string(WindowBundleSuffix);
    auto bytes = GameGlobals::ReadFileBytes(out.path);
    auto bundle = bytes ? engine::AssetBundle::LoadFromMemory(*bytes, &out.error) : nullptr;
    out.prefab = bundle ? std::dynamic_pointer_cast<engine::Prefab>(bundle->mainAsset()) : nullptr;
    if (bundle) bundle->Unload(false);
    return out;
}

std::optional<std::filesystem::path> ResourceLoader::CachePath(std::string_view relative) {
    return base::JoinUnder(CacheDirectory, relative);
}

std::optional<std::filesystem::path> ResourceLoader::AppDataFile(std::string_view relative) {
    return base::JoinUnder(AppDataPath, relative);
}

void ResourceLoader::ResetForTests() {
    VersionFolder.clear();
    RemoteBaseUrl.clear();
    CacheDirectory.clear();
    AppDataPath.clear();
    TextureFormat = 0;
    LoaderHost = nullptr;
    Loader = nullptr;
    DownloadRequests.clear();
    ImageDownloadRequests.clear();
    LocalLoadRequests.clear();
    FetchBackoff::Shared().Clear();
}
