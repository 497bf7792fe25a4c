#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Application-wide settings and scene changes.
struct Application {
    // Frames per second the frame loop aims at (-1: as fast as it can).
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Writable per-user data ($XDG_DATA_HOME/cellrealm), cache ($XDG_CACHE_HOME/cellrealm), the install's
    // data folder ($CELLREALM_DATA_DIR, else ./assets) and its StreamingAssets folder.
    static std::string persistentDataPath();
    static std::string temporaryCachePath();
    static std::string dataPath();
    static std::string streamingAssetsPath();
    static void SetPersistentDataPath(std::string path);
    static void SetTemporaryCachePath(std::string path);
    static void SetDataPath(std::string path);

    // A setting (tests switch it); the client's default is reachable over a local network.
    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

    // Asks the frame loop to end; OnApplicationQuit runs when it does.
    static void Quit();
    static bool quitRequested();
    static bool isPlaying() { return true; }

    // Replaces the scene with the named one at the end of this frame (at once outside a frame). Objects
    // kept by DontDestroyOnLoad stay. An unknown name is logged and changes nothing.
    static void LoadLevel(std::string_view name);
    // By registration order (0: the first scene registered).
    static void LoadLevel(int index);
    static const std::string& loadedLevelName();
    static int loadedLevel();
    static bool isLoadingLevel();
};

// Scene descriptions: a named scene is a factory that builds its root objects.
struct Scenes {
    using Factory = std::function<void()>;
    static void Register(std::string name, Factory build);
    static bool Has(std::string_view name);
};

}  // namespace engine
