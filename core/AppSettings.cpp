/*
 * Builds one record of start-up values and hands it out by reference. Get prefers the record that
 * OverrideFolders stored and otherwise builds its own once from the engine's paths; both go
 * through Compute, so the same rules shape either one. CopyToHolders writes the result into
 * GameGlobals and ResourceLoader, so an override must come before that copy to reach their
 * readers.
 */
#include "core/AppSettings.h"

#include <optional>

#include "core/GameGlobals.h"
#include "data/ResourceLoader.h"
#include "platform/base/Settings.h"
#include "platform/engine/Application.h"

namespace {
// A function-local static, made on first use, so it does not depend on the order in which other
// files' statics start.
std::optional<AppSettings::Values>& Overridden() {
    static std::optional<AppSettings::Values> values;
    return values;
}

AppSettings::Values Compute(const std::string& cacheFolder, const std::string& dataFolder) {
    AppSettings::Values v;
    v.CacheFolder = cacheFolder;
    v.DataFolderName = std::string(AppSettings::DataFolderNameText);
    v.StreamingDataUrl = std::string(AppSettings::LocalUrlPrefix) + dataFolder;
    v.TextureFormat = AppSettings::TextureFormatValue;
    v.LoginSignKey = base::settings::GetString(AppSettings::SignKeySetting, AppSettings::DefaultSignKey);
    v.RemoteDataPath = std::string(AppSettings::RemoteDataPrefix) + v.DataFolderName;
    return v;
}

}  // namespace

void AppSettings::OverrideFolders(const std::string& cacheFolder, const std::string& dataFolder) {
    Overridden() = Compute(cacheFolder, dataFolder);
}

const AppSettings::Values& AppSettings::Get() {
    if (Overridden()) return *Overridden();
    static const Values values = [] {
        std::string streaming = engine::Application::streamingAssetsPath();
        // The separator is added only where it is missing: "/app/data" and "/app/data/" both give
        // "/app/data/v1", while an empty path gives plain "v1".
        if (!streaming.empty() && streaming.back() != '/') streaming += '/';
        return Compute(engine::Application::temporaryCachePath(), streaming + std::string(DataFolderNameText));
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
    // This holder gets the folder with its slash, "v1/", while GameGlobals::VersionFolder gets
    // "v1".
    ResourceLoader::VersionFolder = v.DataFolderName + std::string(VersionFolderSuffix);
    GameGlobals::LoginSignatureSuffix = v.LoginSignKey;
}
