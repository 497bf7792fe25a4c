#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/engine/Asset.h"
#include "platform/engine/Prefab.h"

namespace engine {

// Assets by resource path ("Prefabs/BagWindow"). A path holds registered assets (prefab factories,
// texts) or is found by the loaders that each asset kind registers. Loaded assets stay cached until
// UnloadUnusedAssets finds nobody else holding them; registered ones stay.
struct Resources {
    using Loader = std::function<std::shared_ptr<Asset>(std::string_view path)>;

    // Any asset at the path, or null.
    static std::shared_ptr<Asset> Load(std::string_view path);
    // The asset of kind T (or derived from T) at the path, or null (also when the path holds another
    // kind).
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::dynamic_pointer_cast<T>(
            LoadMatching(path, typeid(T), [](const Asset& a) { return dynamic_cast<const T*>(&a) != nullptr; }));
    }
    static std::shared_ptr<Asset> LoadKind(std::string_view path, std::type_index kind);
    static std::shared_ptr<Asset> LoadMatching(std::string_view path, std::type_index kind,
                                               const std::function<bool(const Asset&)>& matches);

    static void RegisterPrefab(std::string path, Prefab::Factory factory);
    static void RegisterText(std::string path, std::string text);
    static void Register(std::string path, std::shared_ptr<Asset> asset);
    // Adds an asset kind: Load<T> asks the loader (after registered assets and the cache); an untyped
    // Load asks every kind's loader in the order they were added. The loader returns null when the path
    // holds nothing of its kind.
    template <class T>
    static void RegisterKind(std::string kindName, std::function<std::shared_ptr<T>(std::string_view path)> loader) {
        AddKind(typeid(T), std::move(kindName),
                [loader = std::move(loader)](std::string_view path) -> std::shared_ptr<Asset> { return loader(path); });
    }
    static void AddKind(std::type_index kind, std::string kindName, Loader loader);

    // Drops cached assets that nobody else holds; returns how many.
    static int UnloadUnusedAssets();
    // Cached (loaded, not registered) assets.
    static int loadedCount();

    // A file for a resource path under the data folder's "Resources" folder, with one of the extensions
    // (".png"); null when the path is not a plain relative path or no such file exists.
    static std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                         std::initializer_list<std::string_view> extensions);
};

}  // namespace engine
