/*
 * Serves shared assets by path and type from two sources, objects registered directly under a path
 * and loaders registered per asset kind, with a separate map keyed by path and type.
 */
#pragma once

// Engine-internal: the store behind Resources.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/engine/Asset.h"

namespace engine::detail {

class AssetRegistry {
public:
    using Loader = std::function<std::shared_ptr<Asset>(std::string_view path)>;

    void AddBuiltInKinds();
    void Register(std::string path, std::shared_ptr<Asset> asset);
    void AddKind(std::type_index kind, std::string kindName, Loader loader);
    // kind == typeid(Asset): any kind. matches (when given) also accepts assets of derived kinds.
    std::shared_ptr<Asset> Load(std::string_view path, std::type_index kind,
                                const std::function<bool(const Asset&)>& matches = nullptr);
    int UnloadUnused();
    int loadedCount() const;

private:
    struct Kind {
        std::type_index type;
        std::string name;
        Loader loader;
    };

    // Recursive, so the thread that holds it can lock it again; mutable, so that a const method
    // can lock it.
    mutable std::recursive_mutex mutex_;
    // std::less<> allows lookup by string_view without building a std::string. One path can hold
    // several assets.
    std::map<std::string, std::vector<std::shared_ptr<Asset>>, std::less<>> registered_;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<Asset>> loaded_;
    std::vector<Kind> kinds_;
};

}  // namespace engine::detail
