#pragma once
// The client's fixed start-up settings: where the local cache lives, where the package's data is read
// from, the texture format of textures made from downloads, the data folder's name and the signing text
// of the login web service. Computed once, on first read, from the engine's paths and build texts; the
// map view copies them into GameGlobals and the resource loader when it starts, and others read those.
//
// The signing text is a deployment setting ("login.signKey") with the build's value as its default; it
// is never logged or sent by itself.
#include <cstdint>
#include <string>
#include <string_view>

class AppSettings {
public:
    AppSettings() = delete;

    static constexpr std::string_view LocalUrlPrefix = "file://";
    // The content server's and the package's version folder ("v1/" below their roots).
    static constexpr std::string_view DataFolderNameText = "v1";
    static constexpr std::string_view RemoteDataPrefix = "res/client/data/files/";
    static constexpr std::string_view VersionFolderSuffix = "/";
    static constexpr int32_t TextureFormatValue = 33;  // 4-bit compressed with alpha
    static constexpr std::string_view SignKeySetting = "login.signKey";
    static constexpr std::string_view DefaultSignKey = "k7q";

    struct Values {
        std::string CacheFolder;
        std::string StreamingDataUrl;  // ends with the data folder's name
        int32_t TextureFormat = TextureFormatValue;
        std::string DataFolderName;
        std::string RemoteDataPath;
        std::string LoginSignKey;  // never logged
    };

    // Computed at the first call (in field order) and never changed.
    static const Values& Get();
    static const std::string& CacheFolder() { return Get().CacheFolder; }
    static const std::string& StreamingDataUrl() { return Get().StreamingDataUrl; }
    static int32_t TextureFormat() { return Get().TextureFormat; }
    static const std::string& DataFolderName() { return Get().DataFolderName; }
    static const std::string& LoginSignKey() { return Get().LoginSignKey; }
    static const std::string& RemoteDataPath() { return Get().RemoteDataPath; }

    // The copy the map view makes when it starts: GameGlobals and the resource loader.
    static void CopyToHolders();
    // Runs that keep their files in folders of their own (a test's temporary folders) name them here
    // before the map view starts: the cache folder, and the folder that holds the package's data (what
    // StreamingDataUrl points at). Every other value is computed as for any run, from the settings read now.
    static void OverrideFolders(const std::string& cacheFolder, const std::string& dataFolder);
};
