/*
 * Turns the entries of a parsed bundle into engine assets on demand. Load finds an entry by name,
 * runs the maker registered for its kind and caches the result, so later loads return the same
 * object. The makers sit in one table shared by all bundles, which RegisterMaker changes. A maker
 * receives the bundle and may call Load for other entries, so Load has to cope with being
 * re-entered and with the bundle being unloaded while a maker runs.
 */
#include "platform/media/engine/AssetBundle.h"

#include <algorithm>
#include <map>

#include "platform/engine/Debug.h"
#include "platform/base/Text.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/media/bundle/BundleReader.h"
#include "platform/media/engine/AudioClip.h"
#include "platform/render/Texture2D.h"

namespace engine {

namespace {

using media::BundleEntry;
using media::BundleEntryKind;

std::string EntryText(const BundleEntry& entry) {
    return base::DecodeUtf8(std::string_view(reinterpret_cast<const char*>(entry.data.data()), entry.data.size()));
}

std::shared_ptr<Asset> MakeText(const BundleEntry& entry, AssetBundle&, std::string*) {
    return std::make_shared<TextAsset>(entry.name, EntryText(entry));
}

std::shared_ptr<Asset> MakeImage(const BundleEntry& entry, AssetBundle&, std::string* error) {
    std::shared_ptr<Texture2D> texture = Texture2D::FromImage(entry.data);
    if (!texture && error) *error = "not a PNG or JPEG image";
    return texture;
}

// FromBytes takes name and bytes by value, so the clip gets a copy and the entry keeps its own
// data.
std::shared_ptr<Asset> MakeAudio(const BundleEntry& entry, AssetBundle&, std::string* error) {
    return AudioClip::FromBytes(entry.name, entry.data, error);
}

// A prefab entry only names a factory the program registered; the bundle brings no code.
std::shared_ptr<Asset> MakePrefab(const BundleEntry& entry, AssetBundle&, std::string* error) {
    std::string factory(entry.data.begin(), entry.data.end());
    std::shared_ptr<Prefab> prefab = Resources::Load<Prefab>(factory);
    if (!prefab && error) *error = "no prefab factory registered as \"" + factory + "\"";
    return prefab;
}

// Never changed after it is built, so RegisterMaker can restore a replaced maker from it.
const std::map<BundleEntryKind, AssetBundle::Maker>& BuiltInMakers() {
    static const std::map<BundleEntryKind, AssetBundle::Maker> makers{
        {BundleEntryKind::Image, MakeImage},
        {BundleEntryKind::Text, MakeText},
        {BundleEntryKind::Audio, MakeAudio},
        {BundleEntryKind::Prefab, MakePrefab},
    };
    return makers;
}

// The table in use. It starts as a copy, so replacing a maker here leaves the built-in one intact.
std::map<BundleEntryKind, AssetBundle::Maker>& Makers() {
    static std::map<BundleEntryKind, AssetBundle::Maker> makers = BuiltInMakers();
    return makers;
}

}  // namespace

void AssetBundle::RegisterMaker(BundleEntryKind kind, Maker maker) {
    if (maker) {
        Makers()[kind] = std::move(maker);
        return;
    }
    auto builtIn = BuiltInMakers().find(kind);
    if (builtIn != BuiltInMakers().end()) {
        Makers()[kind] = builtIn->second;
    } else {
        // Without a table entry for the kind, Load reports that there is no maker for it.
        Makers().erase(kind);
    }
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(const std::vector<uint8_t>& bytes, std::string* error) {
    media::BundleReadResult read = media::ReadBundle(bytes);
    if (!read.ok()) {
        if (error) *error = read.error;
        return nullptr;
    }
    auto bundle = std::shared_ptr<AssetBundle>(new AssetBundle());
    bundle->entries_ = std::move(read.entries);
    return bundle;
}

std::shared_ptr<Asset> AssetBundle::mainAsset() {
    if (unloaded_ || entries_.empty()) return nullptr;
    // Goes through Load, so the main asset shares the cache with loads by name.
    return Load(entries_.front().name);
}

std::shared_ptr<Asset> AssetBundle::Load(std::string_view name) {
    if (unloaded_) {
        Debug::LogError("asset bundle: load of \"" + std::string(name) + "\" after Unload");
        return nullptr;
    }
    // The name alone is enough as a key, because ReadBundle refuses a bundle with repeated names.
    for (const Loaded& loaded : loaded_) {
        if (loaded.name == name) return loaded.asset;
    }
    for (const BundleEntry& entry : entries_) {
        if (entry.name != name) continue;
        auto found = Makers().find(entry.kind);
        std::string error;
        std::shared_ptr<Asset> asset;
        if (found == Makers().end() || !found->second) {
            error = std::string("no maker for ") + media::BundleKindName(entry.kind) + " entries";
        } else if (std::find(making_.begin(), making_.end(), entry.name) != making_.end()) {
            // A damaged or hostile bundle whose entries name each other in a ring.
            error = "needs itself to be made";
        } else {
            const Maker maker = found->second;  // a maker may register others meanwhile
            // Works as a stack of the makers now running. If the maker of a loads b and the maker
            // of b loads a, the stack holds a and b when a is asked for again, so that inner Load
            // logs an error and returns null instead of recursing without end.
            making_.push_back(entry.name);
            try {
                asset = maker(entry, *this, &error);
            } catch (const std::exception& e) {
                // The exception's text becomes the logged reason, and control goes on to the pop
                // below, so the entry can be tried again later.
                error = e.what();
            }
            making_.pop_back();
        }
        // The maker may have called Unload, which destroys entries_ and leaves the entry reference
        // dangling. This test must therefore stay ahead of each later use of entry, and it keeps
        // an unloaded bundle from caching anything.
        if (unloaded_) return nullptr;
        // A failure is not cached: the next Load of this name runs the maker again and logs again.
        if (!asset) {
            Debug::LogError("asset bundle: \"" + entry.name + "\": " + (error.empty() ? "cannot be loaded" : error));
            return nullptr;
        }
        // Only fills in a missing name; an asset that its maker already named keeps that name.
        if (asset->name().empty()) asset->SetName(entry.name);
        loaded_.push_back(Loaded{entry.name, asset});
        return asset;
    }
    Debug::LogError("asset bundle: no entry \"" + std::string(name) + "\"");
    return nullptr;
}

bool AssetBundle::Contains(std::string_view name) const { return Entry(name) != nullptr; }

// The pointer leads into entries_, which stays unchanged from loading until Unload, so it must not
// be kept beyond that call.
const BundleEntry* AssetBundle::Entry(std::string_view name) const {
    if (unloaded_) return nullptr;
    for (const BundleEntry& entry : entries_) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

std::vector<std::string> AssetBundle::AllAssetNames() const {
    std::vector<std::string> names;
    if (unloaded_) return names;
    for (const BundleEntry& entry : entries_) names.push_back(entry.name);
    return names;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (unloadAllLoadedObjects) {
        // Has to run before loaded_ is cleared, since that list is how the bundle reaches the
        // clips it made. Assets of other kinds are only let go of.
        for (const Loaded& loaded : loaded_) {
            if (auto clip = std::dynamic_pointer_cast<AudioClip>(loaded.asset)) clip->Release();
        }
    }
    loaded_.clear();
    entries_.clear();
    // clear() keeps the vector's capacity; this asks for that memory back as well.
    entries_.shrink_to_fit();
    unloaded_ = true;
}

}  // namespace engine
