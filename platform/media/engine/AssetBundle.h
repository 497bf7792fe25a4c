#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media/bundle/BundleFormat.h"

namespace engine {

class Asset;

// A loaded asset bundle: named entries of data (images, texts, sprite collections, atlases, audio
// clips) and prefab entries that name a registered prefab factory. Loading one never runs code from
// it. Entries become assets when first loaded; the bundle keeps them until Unload.
class AssetBundle {
public:
    // Makes the asset of one entry; null (with a reason in *error) when the entry cannot be one. The
    // bundle is the entry's own, for makers whose asset takes other entries (a sprite collection's image).
    using Maker = std::function<std::shared_ptr<Asset>(const media::BundleEntry& entry, AssetBundle& bundle,
                                                       std::string* error)>;

    // Null, with the reason in *error, for bytes that are not a valid bundle.
    static std::shared_ptr<AssetBundle> LoadFromMemory(const std::vector<uint8_t>& bytes, std::string* error = nullptr);

    // The first entry's asset.
    std::shared_ptr<Asset> mainAsset();
    // The named entry's asset; null (logged) for a name the bundle lacks, an entry that cannot be made,
    // or after Unload.
    std::shared_ptr<Asset> Load(std::string_view name);
    template <class T>
    std::shared_ptr<T> Load(std::string_view name) {
        return std::dynamic_pointer_cast<T>(Load(name));
    }
    bool Contains(std::string_view name) const;
    // The named entry's data as the bundle holds it; null for a name the bundle lacks or after Unload.
    const media::BundleEntry* Entry(std::string_view name) const;
    std::vector<std::string> AllAssetNames() const;

    // Drops the bundle's data. With unloadAllLoadedObjects false, assets already loaded live on with
    // whoever holds them; with true they are also emptied where their kind allows it (audio clips stop
    // and go silent), as if destroyed.
    void Unload(bool unloadAllLoadedObjects);
    bool unloaded() const { return unloaded_; }

    // Images (Texture2D), texts (TextAsset), audio clips and prefab names are built in; the kits
    // register sprite collections and atlases. A maker registered for a kind replaces the one before;
    // nullptr restores the built-in one (or none).
    static void RegisterMaker(media::BundleEntryKind kind, Maker maker);

private:
    struct Loaded {
        std::string name;
        std::shared_ptr<Asset> asset;
    };

    std::vector<media::BundleEntry> entries_;
    std::vector<Loaded> loaded_;
    std::vector<std::string> making_;  // entries whose maker runs now: an entry may not need itself
    bool unloaded_ = false;
};

}  // namespace engine
