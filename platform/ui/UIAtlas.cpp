/*
 * Keeps the sprite entries of one atlas and stamps every change to them or to the texture with a
 * new generation number. Loading a description parses into a local list first, then feeds it
 * through the same add-or-replace path as single additions. Lookups are linear and hand out
 * pointers into the sprite vector, so a holder compares generations before reusing one.
 */
#include "platform/ui/UIAtlas.h"

#include <atomic>

#include <nlohmann/json.hpp>

#include "platform/render/Texture2D.h"

// One counter serves all atlases, and the atomic increment keeps values distinct across threads;
// the first value handed out is 1.
std::uint64_t UIAtlas::Generation::Next() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

void UIAtlas::SetTexture(std::shared_ptr<engine::Texture2D> texture) {
    texture_ = std::move(texture);
    generation_.value = Generation::Next();
}

void UIAtlas::AddSprite(Sprite sprite) {
    generation_.value = Generation::Next();
    // A known name is overwritten in place and keeps its position; a new one is appended, which
    // may reallocate the vector and invalidate pointers from GetSprite.
    for (Sprite& s : sprites_)
        if (s.name == sprite.name) {
            s = std::move(sprite);
            return;
        }
    sprites_.push_back(std::move(sprite));
}

const UIAtlas::Sprite* UIAtlas::GetSprite(std::string_view name) const {
    for (const Sprite& s : sprites_)
        if (s.name == name) return &s;
    return nullptr;
}

std::vector<std::string> UIAtlas::GetListOfSprites() const {
    std::vector<std::string> names;
    names.reserve(sprites_.size());
    for (const Sprite& s : sprites_) names.push_back(s.name);
    return names;
}

// Flips y, since entries count from the top: in a 256x128 texture, y 0 with height 32 gives v = 1
// - 32/128 = 0.75 and height 0.25. Without a usable texture the whole unit square is returned.
engine::Rect UIAtlas::UvRect(const Sprite& s) const {
    if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    return {s.x / w, 1.0f - static_cast<float>(s.y + s.height) / h, s.width / w, s.height / h};
}

bool UIAtlas::LoadDescription(std::string_view json, std::shared_ptr<engine::Texture2D> texture, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    // With exceptions turned off, malformed text yields a discarded value, tested next.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("atlas description is not a JSON object");
    const auto list = doc.find("sprites");
    if (list == doc.end() || !list->is_array()) return fail("atlas description has no sprite list");
    // Missing, non-numeric, negative or over-65536 values become 0, and fractions are cut: 12.7
    // gives 12.
    auto number = [](const nlohmann::json& o, const char* key) {
        const auto it = o.find(key);
        if (it == o.end() || !it->is_number()) return 0;
        const double v = it->get<double>();
        return v < 0 || v > 65536 ? 0 : static_cast<int>(v);
    };
    std::vector<Sprite> sprites;
    for (const auto& e : *list) {
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) return fail("a sprite has no name");
        Sprite s;
        s.name = e["name"].get<std::string>();
        s.x = number(e, "x");
        s.y = number(e, "y");
        s.width = number(e, "w");
        s.height = number(e, "h");
        s.borderLeft = number(e, "left");
        s.borderRight = number(e, "right");
        s.borderTop = number(e, "top");
        s.borderBottom = number(e, "bottom");
        sprites.push_back(std::move(s));
    }
    // Reached only once every entry has parsed, so a failure above leaves the old sprites in
    // place. Of duplicate names the later entry wins.
    sprites_.clear();
    for (Sprite& s : sprites) AddSprite(std::move(s));
    texture_ = std::move(texture);
    // Needed even after the additions: an empty list adds nothing, yet the contents changed.
    generation_.value = Generation::Next();
    return true;
}
