#include "core/AppSettings.h"

#include <optional>

#include "core/GameGlobals.h"
#include "data/ResourceLoader.h"
#include "platform/base/Settings.h"
#include "platform/engine/Application.h"

namespace {
std::optional<AppSettings::Values>& Overridden() {
    static std::optional<AppSettings::Values> values;
    return values;
}
}  // namespace

void AppSettings::Override(Values values) { Overridden() = std::move(values); }

const AppSettings::Values& AppSettings::Get() {
    if (Overridden()) return *Overridden();
    static const Values values = [] {
        Values v;
        v.CacheFolder = engine::Application::temporaryCachePath();
        v.DataFolderName = std::string(DataFolderNameText);
        std::string streaming = engine::Application::streamingAssetsPath();
        if (!streaming.empty() && streaming.back() != '/') streaming += '/';
        v.StreamingDataUrl = std::string(LocalUrlPrefix) + streaming + v.DataFolderName;
        v.TextureFormat = TextureFormatValue;
        v.LoginSignKey = base::settings::GetString(SignKeySetting, DefaultSignKey);
        v.RemoteDataPath = std::string(RemoteDataPrefix) + v.DataFolderName;
        return v;
    }();
    return values;
}

void AppSettings::CopyToHolders() {
    const Values& v = Get();
    GameGlobals::LocalCacheFolder = v.CacheFolder;
    // The holders keep the package data as a folder, which files are joined under; the address form is
    // made again where a request needs one.
    std::string folder = v.StreamingDataUrl;
    if (folder.starts_with(LocalUrlPrefix)) folder.erase(0, LocalUrlPrefix.size());
    GameGlobals::PackageDataPath = folder;
    ResourceLoader::AppDataPath = folder;
    GameGlobals::RemoteVersionPath = v.RemoteDataPath;
    GameGlobals::VersionFolder = v.DataFolderName;
    GameGlobals::IconTextureFormat = v.TextureFormat;
    ResourceLoader::TextureFormat = v.TextureFormat;
    ResourceLoader::VersionFolder = v.DataFolderName + std::string(VersionFolderSuffix);
    GameGlobals::LoginSignatureSuffix = v.LoginSignKey;
}
