#pragma once
// Small helpers the pop-up family shares: posting local events to the interface root, the map-ready
// test, goods icon names and materials, the quality display switches and the template lookups.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/MessageEnvelope.h"
#include "ui/GoodsIcons.h"

class GameSession;
class InterGoodsTemplate;
class InterPlayer;
namespace engine {
class GameObject;
class Material;
class Shader;
}  // namespace engine

namespace pops {

// Requester codes of the image cache, spelled as the interface manager's image-ready fan-out routes them.
constexpr int32_t HudIconRequester = 0x0405;
constexpr int32_t NewItemIconRequester = 1032;
constexpr int32_t PictureIconRequester = 1033;

// Goods icons: prefix, zero-padded icon id, suffix, as the content server names them.
constexpr std::string_view IconPrefix = goods_icons::Prefix;
constexpr std::string_view IconSuffix = goods_icons::Suffix;

// A local event, handled by the interface manager before this returns.
void PostLocalEvent(int32_t kind, EnvelopeData data = {}, int32_t param = -1);
// The map view exists and has shown its map.
bool MapIsReady();
std::shared_ptr<GameSession> Session();
std::shared_ptr<InterPlayer> Player();
// The goods icon key of an icon id.
std::string GoodsIconKey(int32_t iconId);
// Whether the quality frame of quality 1 to 5 is switched on (false outside).
bool QualityShown(int32_t quality);
// A material of the shader (the default sprite shader when none) showing the texture made of bytes; the
// material has no texture when the bytes are missing or do not decode.
std::shared_ptr<engine::Material> IconMaterial(const std::shared_ptr<engine::Shader>& shader, const std::string& key,
                                               int32_t requester, bool* hadTexture = nullptr);
// Replaces every occurrence of `from` in text.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to);
// The seven literal replacements of the text filter: searched text, replacement.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> FilterPairs{{
    {"[hidden-detail]", ""}, {"<br>", "\n"}, {"<br/>", "\n"}, {"<nop>", ""}, {"[sender-mark]", "@"}, {"\\t", " "}, {"[end-d]", ""}}};
// A server text as the windows show it: the filter's replacements, then the display offsets' text replacements.
std::string FilterText(const std::string& text);

// Moves a pop-up shown over the screen (a player menu) by as little as keeps the whole of what it draws
// on the screen; nothing moves when it fits or no camera draws it.
void KeepOnScreen(engine::GameObject& shown);

}  // namespace pops
