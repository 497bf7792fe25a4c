/*
 * Finds assets by path and keeps them alive. The Resources functions forward to the registry of
 * the current engine, which searches registered assets first, then the cache, and then runs the
 * loaders. What a loader returns enters the cache, from which UnloadUnused can drop it, while
 * registered assets are left alone. One mutex guards all three collections.
 */
#include "platform/engine/Resources.h"

#include <algorithm>


#include "platform/base/Files.h"
#include "platform/engine/Application.h"
#include "platform/engine/AssetRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

namespace engine {

namespace detail {

void AssetRegistry::AddBuiltInKinds() {
    AddKind(typeid(TextAsset), "text", [](std::string_view path) -> std::shared_ptr<Asset> {
        auto file = Resources::FindFile(path, {".txt", ".bytes", ".json", ".xml", ".csv", ".html", ".htm"});
        if (!file) return nullptr;
        auto text = base::files::ReadAll(*file);
        if (!text) return nullptr;
        // The name is the last path segment: "Texts/intro" gives "intro", and a path without a
        // slash is used whole.
        std::string name(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
        return std::make_shared<TextAsset>(std::move(name), std::move(*text));
    });
}

void AssetRegistry::Register(std::string path, std::shared_ptr<Asset> asset) {
    if (!asset) return;
    std::lock_guard lock(mutex_);
    auto& list = registered_[std::move(path)];
    // one asset per kind and path: a new one replaces the old
    const Asset& added = *asset;
    std::erase_if(list, [&added](const auto& a) {
        const Asset& old = *a;
        return typeid(old) == typeid(added);
    });
    list.push_back(std::move(asset));
}

// Adding a kind again replaces its name and loader in place, so it keeps its turn in the order in
// which loaders are asked.
void AssetRegistry::AddKind(std::type_index kind, std::string kindName, Loader loader) {
    std::lock_guard lock(mutex_);
    for (auto& k : kinds_) {
        if (k.type == kind) {
            k.name = std::move(kindName);
            k.loader = std::move(loader);
            return;
        }
    }
    kinds_.push_back({kind, std::move(kindName), std::move(loader)});
}

// Without matches, only an asset of exactly this kind fits, or any asset when kind is Asset
// itself. With matches, derived types fit as well. The lock stays held while loaders run, so a
// loader that loads another path takes it again on the same thread, and mutex_ must allow that.
std::shared_ptr<Asset> AssetRegistry::Load(std::string_view path, std::type_index kind,
                                           const std::function<bool(const Asset&)>& matches) {
    std::lock_guard lock(mutex_);
    bool any = kind == std::type_index(typeid(Asset));
    auto fits = [&](const Asset& a) {
        const std::type_index type = typeid(a);
        return any || type == kind || (matches && matches(a));
    };
    if (auto it = registered_.find(path); it != registered_.end()) {
        for (auto& a : it->second)
            if (fits(*a)) return a;
    }
    // The key holds the kind of the loader, which may differ from the kind asked for, so the
    // entries are scanned and tested rather than looked up.
    for (auto& [key, asset] : loaded_)
        if (key.first == path && fits(*asset)) return asset;
    // copy: a loader may register kinds or load other paths
    auto kinds = kinds_;
    // When a base kind has its own loader, only that one is asked. When it has none, the loaders
    // of other kinds are tried and matches decides whether their result will do.
    bool exactKind = std::any_of(kinds.begin(), kinds.end(), [&](const Kind& k) { return k.type == kind; });
    for (auto& k : kinds) {
        // a kind's own loader; for a base kind nobody registered, every loader whose result fits
        if (!any && k.type != kind && (exactKind || !matches)) continue;
        std::shared_ptr<Asset> asset;
        try {
            asset = k.loader(path);
        } catch (...) {
            // A loader that throws counts as having found nothing, and the search goes on with the
            // next one.
            Debug::LogException("loading the " + k.name + " '" + std::string(path) + "'", std::current_exception());
        }
        if (asset && fits(*asset)) {
            // Only a fitting result is cached. A miss leaves no entry, so the next Load asks the
            // loaders again.
            loaded_[{std::string(path), k.type}] = asset;
            return asset;
        }
    }
    return nullptr;
}

int AssetRegistry::UnloadUnused() {
    std::lock_guard lock(mutex_);
    int dropped = 0;
    for (auto it = loaded_.begin(); it != loaded_.end();) {
        // A count of 1 is the cache's own pointer. Erasing an asset may free others that it held:
        // those later in the map go in this same pass, earlier ones wait for the next call.
        if (it->second.use_count() == 1) {
            it = loaded_.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

int AssetRegistry::loadedCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(loaded_.size());
}

}  // namespace detail

std::shared_ptr<Asset> Resources::Load(std::string_view path) { return LoadKind(path, typeid(Asset)); }

// Passes no matches, so an asset of a type derived from kind is not returned, unlike with the
// typed Load.
std::shared_ptr<Asset> Resources::LoadKind(std::string_view path, std::type_index kind) {
    return Engine::Current().assets().Load(path, kind);
}

std::shared_ptr<Asset> Resources::LoadMatching(std::string_view path, std::type_index kind,
                                               const std::function<bool(const Asset&)>& matches) {
    return Engine::Current().assets().Load(path, kind, matches);
}

void Resources::RegisterPrefab(std::string path, Prefab::Factory factory) {
    // The name must be taken before path is moved from in the next statement.
    std::string name(path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1));
    Register(std::move(path), std::make_shared<Prefab>(std::move(name), std::move(factory)));
}

void Resources::RegisterText(std::string path, std::string text) {
    std::string name(path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1));
    Register(std::move(path), std::make_shared<TextAsset>(std::move(name), std::move(text)));
}

void Resources::Register(std::string path, std::shared_ptr<Asset> asset) {
    Engine::Current().assets().Register(std::move(path), std::move(asset));
}

void Resources::AddKind(std::type_index kind, std::string kindName, Loader loader) {
    Engine::Current().assets().AddKind(kind, std::move(kindName), std::move(loader));
}

int Resources::UnloadUnusedAssets() { return Engine::Current().assets().UnloadUnused(); }

int Resources::loadedCount() { return Engine::Current().assets().loadedCount(); }

std::optional<std::filesystem::path> Resources::FindFile(std::string_view path,
                                                         std::initializer_list<std::string_view> extensions) {
    std::filesystem::path root = std::filesystem::path(Application::dataPath()) / "Resources";
    auto file = base::JoinUnder(root, path);
    if (!file) return std::nullopt;
    std::error_code ec;
    for (std::string_view ext : extensions) {
        std::filesystem::path candidate = *file;
        // Appends the extension instead of replacing one, so "level.1" becomes "level.1.txt". The
        // first extension with a regular file wins.
        candidate += std::string(ext);
        // The error_code form reports a file system error as false instead of throwing.
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

}  // namespace engine
