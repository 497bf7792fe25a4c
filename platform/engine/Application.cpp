/*
 * Gives static access to settings and requests that are stored in the current Engine. Without an
 * engine the Application getters return fallbacks and the setters do nothing. Scenes are kept in
 * registration order, which gives the indices that LoadLevel accepts; a level is then requested
 * from the engine by name. Quit likewise only sets a flag there.
 */
#include "platform/engine/Application.h"

#include <algorithm>
#include <string>

#include "platform/base/Files.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

namespace engine {

namespace {

Engine* Current() { return Engine::TryCurrent(); }
// loadedLevelName returns a reference, so its fallback must be an object that outlives the call.
const std::string kEmpty;

}  // namespace

int Application::targetFrameRate() { return Current() ? Current()->targetFrameRate_ : -1; }
void Application::SetTargetFrameRate(int framesPerSecond) {
    // Zero and negative rates are stored as -1, the value the getter also gives without an engine.
    if (Current()) Current()->targetFrameRate_ = framesPerSecond > 0 ? framesPerSecond : -1;
}

// Both folders exist once asked for, as callers expect of them.
std::string Application::persistentDataPath() {
    if (!Current()) return {};
    // The folder is created on each request, because SetPersistentDataPath only stores the path
    // and may have changed it since the last one.
    base::files::CreateDirectories(Current()->persistentDataPath_);
    return Current()->persistentDataPath_;
}
std::string Application::temporaryCachePath() {
    if (!Current()) return {};
    base::files::CreateDirectories(Current()->temporaryCachePath_);
    return Current()->temporaryCachePath_;
}
std::string Application::dataPath() { return Current() ? Current()->dataPath_ : std::string(); }
std::string Application::streamingAssetsPath() { return dataPath() + "/StreamingAssets"; }
void Application::SetPersistentDataPath(std::string path) {
    if (Current()) Current()->persistentDataPath_ = std::move(path);
}
void Application::SetTemporaryCachePath(std::string path) {
    if (Current()) Current()->temporaryCachePath_ = std::move(path);
}
void Application::SetDataPath(std::string path) {
    if (Current()) Current()->dataPath_ = std::move(path);
}

NetworkReachability Application::internetReachability() {
    return Current() ? Current()->reachability_ : NetworkReachability::NotReachable;
}
void Application::SetInternetReachability(NetworkReachability reachability) {
    if (Current()) Current()->reachability_ = reachability;
}

void Application::Quit() {
    if (Current()) Current()->quitRequested_ = true;
}
bool Application::quitRequested() { return Current() && Current()->quitRequested_; }

void Application::LoadLevel(std::string_view name) {
    if (Current()) Current()->RequestLevel(name);
}
void Application::LoadLevel(int index) {
    Engine* e = Current();
    if (!e) return;
    // Checked before the cast to size_t below, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(e->scenes_.size())) {
        Debug::LogError("Level " + std::to_string(index) + " couldn't be loaded: no scene has that index");
        return;
    }
    e->RequestLevel(e->scenes_[static_cast<size_t>(index)].first);
}

const std::string& Application::loadedLevelName() { return Current() ? Current()->loadedLevelName_ : kEmpty; }
int Application::loadedLevel() { return Current() ? Current()->loadedLevel_ : -1; }
bool Application::isLoadingLevel() { return Current() && Current()->levelToLoad_.has_value(); }

void Scenes::Register(std::string name, Factory build) {
    // The result is used without a null test, unlike that of TryCurrent above, so registering
    // needs an engine to exist first.
    Engine& e = Engine::Current();
    auto it = std::find_if(e.scenes_.begin(), e.scenes_.end(), [&name](const auto& s) { return s.first == name; });
    // A known name gets its builder replaced in place, so scene indices stay the same: after
    // registering A, B and A again, A is still 0 and B is 1.
    if (it != e.scenes_.end())
        it->second = std::move(build);
    else
        e.scenes_.emplace_back(std::move(name), std::move(build));
}

bool Scenes::Has(std::string_view name) {
    Engine* e = Current();
    return e && std::any_of(e->scenes_.begin(), e->scenes_.end(), [name](const auto& s) { return s.first == name; });
}

}  // namespace engine
