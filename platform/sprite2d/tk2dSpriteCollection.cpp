/*
 * Builds sprite sheets from JSON and a texture, and makes them loadable from asset bundles. The
 * bundle maker finds the sheet's image through SheetTexture, which reuses a live texture made from
 * the same bytes, then hands it with the JSON to LoadData. LoadData checks every entry before
 * Build replaces the contents. Lookups then go by id, the index in the definition list, with names
 * mapped to ids.
 */
#include "platform/sprite2d/tk2dSpriteCollection.h"

#include <mutex>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneObjectAsset.h"
#include "platform/media/engine/AssetBundle.h"

#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/render/backend/Device.h"

// Pointers from GetDefinition point into the old list, so fetch them again after this call.
void tk2dSpriteCollection::Build(std::shared_ptr<engine::Texture2D> texture,
                                 std::vector<tk2dSpriteDefinition> definitions) {
    texture_ = std::move(texture);
    definitions_ = std::move(definitions);
    byName_.clear();
    // emplace keeps the first of equal names: with duplicates at ids 2 and 5 the name finds 2, and
    // 5 stays reachable by id.
    for (size_t i = 0; i < definitions_.size(); ++i) byName_.emplace(definitions_[i].name, static_cast<int>(i));
    // Without the shader the collection has no material, and sprites that switch to it keep the
    // one they had.
    if (auto shader = engine::Shader::Find("Sprites/Default")) {
        material_ = engine::Material::Create(shader);
        material_->SetName("sprite collection");
        material_->SetMainTexture(texture_);
    } else {
        material_.reset();
    }
}

bool tk2dSpriteCollection::LoadData(std::string_view json, std::shared_ptr<engine::Texture2D> texture,
                                    std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    // The false turns parse exceptions off; malformed text gives a discarded value, caught on the
    // next line.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("sprite collection data is not a JSON object");
    const auto sprites = doc.find("sprites");
    if (sprites == doc.end() || !sprites->is_array()) return fail("sprite collection data has no sprite list");
    // Entries gather here rather than in the members, so a failure halfway leaves the collection
    // untouched.
    std::vector<tk2dSpriteDefinition> definitions;
    definitions.reserve(sprites->size());
    auto integer = [](const nlohmann::json& o, const char* key) -> int {
        const auto it = o.find(key);
        if (it == o.end() || !it->is_number()) return 0;
        const double v = it->get<double>();
        // The limit keeps the cast within int and leaves room for adding y and height in UvRect.
        // Fractions are cut: 12.7 becomes 12.
        return v < -1e6 || v > 1e6 ? 0 : static_cast<int>(v);
    };
    for (const auto& s : *sprites) {
        if (!s.is_object()) return fail("a sprite entry is not an object");
        tk2dSpriteDefinition d;
        if (auto n = s.find("name"); n != s.end() && n->is_string()) d.name = n->get<std::string>();
        d.x = integer(s, "x");
        d.y = integer(s, "y");
        d.width = integer(s, "w");
        d.height = integer(s, "h");
        d.anchor = {static_cast<float>(integer(s, "ax")), static_cast<float>(integer(s, "ay"))};
        // A missing "ax" centres the anchor on both axes, whatever "ay" says: a 64 by 32 sprite
        // gets (32, 16).
        if (!s.contains("ax")) d.anchor = {d.width / 2.0f, d.height / 2.0f};
        // Zero sizes pass, so such an entry still takes up an id and the ids after it match their
        // places in the list; IsValidSpriteId refuses it later.
        if (d.width < 0 || d.height < 0) return fail("a sprite has a negative size");
        definitions.push_back(std::move(d));
    }
    Build(std::move(texture), std::move(definitions));
    return true;
}

bool tk2dSpriteCollection::IsValidSpriteId(int id) const {
    // Stricter than GetDefinition, which also returns definitions with no area.
    return id >= 0 && id < Count() && definitions_[static_cast<size_t>(id)].valid();
}

int tk2dSpriteCollection::GetSpriteIdByName(std::string_view name) const {
    const auto it = byName_.find(std::string(name));
    return it == byName_.end() ? -1 : it->second;
}

const tk2dSpriteDefinition* tk2dSpriteCollection::GetDefinition(int id) const {
    return id >= 0 && id < Count() ? &definitions_[static_cast<size_t>(id)] : nullptr;
}

const tk2dSpriteDefinition* tk2dSpriteCollection::GetDefinition(std::string_view name) const {
    return GetDefinition(GetSpriteIdByName(name));
}

engine::Vector2 tk2dSpriteCollection::GetSpriteSize(int id) const {
    const tk2dSpriteDefinition* d = GetDefinition(id);
    return d ? engine::Vector2{static_cast<float>(d->width), static_cast<float>(d->height)} : engine::Vector2{};
}

engine::Rect tk2dSpriteCollection::UvRect(const tk2dSpriteDefinition& d) const {
    // With no usable texture size to divide by, the answer is the whole texture.
    if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    // Definitions count y down from the top, texture coordinates up from the bottom. On a 256 by
    // 128 texture, x 64, y 32, 64 by 32 pixels gives (0.25, 0.5, 0.25, 0.25).
    return {d.x / w, 1.0f - static_cast<float>(d.y + d.height) / h, d.width / w, d.height / h};
}

namespace {

// Sheets whose image entries hold the same bytes share one texture, as when several actions of a figure
// reuse one picture. A sheet's texture is only drawn (its pixels leave memory once on the device), so
// one copy on the device serves every sheet that shows it; on another device it would show nothing,
// so a texture is shared only while the device it went to draws.
struct SharedSheetImage {
    // The full bytes, compared on lookup because different images can share a hash.
    std::vector<uint8_t> bytes;
    std::uint64_t device = 0;
    // Weak, so the table doesn't keep a texture alive once its sheets are gone.
    std::weak_ptr<engine::Texture2D> texture;
};

std::uint64_t CurrentDeviceSerial() {
    const render::Device* device = render::CurrentDevice();
    // 0 stands for no current device.
    return device ? device->Serial() : 0;
}

// Guards sharedSheetImages; hold it for every read or change of the table.
std::mutex sharedSheetImagesLock;
std::unordered_multimap<size_t, SharedSheetImage> sharedSheetImages;

std::shared_ptr<engine::Texture2D> SheetTexture(engine::AssetBundle& bundle, const std::string& name) {
    const media::BundleEntry* entry = bundle.Entry(name);
    // Entries that aren't images go straight to the bundle's loader and are not shared.
    if (!entry || entry->kind != media::BundleEntryKind::Image) return bundle.Load<engine::Texture2D>(name);
    const std::string_view bytes(reinterpret_cast<const char*>(entry->data.data()), entry->data.size());
    const size_t key = std::hash<std::string_view>{}(bytes);
    {
        std::lock_guard lock(sharedSheetImagesLock);
        const auto [first, last] = sharedSheetImages.equal_range(key);
        for (auto it = first; it != last; ++it) {
            // Entries for the same picture on another device stay in the table and are passed
            // over.
            if (it->second.device != CurrentDeviceSerial() || it->second.bytes != entry->data) continue;
            if (auto texture = it->second.texture.lock()) return texture;
        }
    }
    // The lock is not held while loading, so two threads can both load the same picture; each then
    // adds its own entry, which the multimap allows.
    auto texture = bundle.Load<engine::Texture2D>(name);
    if (!texture) return nullptr;
    texture->Apply(false, true);
    std::lock_guard lock(sharedSheetImagesLock);
    // Expired entries leave only here, when another picture is added; until then their byte copies
    // stay in memory.
    std::erase_if(sharedSheetImages, [](const auto& item) { return item.second.texture.expired(); });
    sharedSheetImages.emplace(key, SharedSheetImage{entry->data, CurrentDeviceSerial(), texture});
    return texture;
}

}  // namespace

void tk2dSpriteCollection::RegisterBundleAssets() {
    engine::AssetBundle::RegisterMaker(
        media::BundleEntryKind::SpriteCollection,
        [](const media::BundleEntry& entry, engine::AssetBundle& bundle,
           std::string* error) -> std::shared_ptr<engine::Asset> {
            const std::string_view json(reinterpret_cast<const char*>(entry.data.data()), entry.data.size());
            const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
            const auto name = doc.is_object() ? doc.find("texture") : doc.end();
            if (!doc.is_object() || name == doc.end() || !name->is_string()) {
                *error = "sprite collection names no texture entry";
                return nullptr;
            }
            // Fetched before the scene object is made, so a missing image creates no object.
            auto texture = SheetTexture(bundle, name->get<std::string>());
            if (!texture) {
                *error = "sprite collection texture \"" + name->get<std::string>() + "\" is no image of the bundle";
                return nullptr;
            }
            auto asset = std::make_shared<engine::SceneObjectAsset>(entry.name);
            if (!asset->gameObject()) {
                *error = "no scene to hold the sprite collection";
                return nullptr;
            }
            auto collection = asset->gameObject()->AddComponent<tk2dSpriteCollection>();
            // LoadData parses the same text again and writes its own error; on failure the new
            // asset is dropped.
            if (!collection || !collection->LoadData(json, std::move(texture), error)) return nullptr;
            return asset;
        });
}
