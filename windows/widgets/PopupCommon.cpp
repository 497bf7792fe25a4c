/*
 * Small helpers the pop-ups share for events, session access, icons, text and placement. Most pass
 * straight on to the client's globals or caches; the text filter and the on-screen correction do
 * work of their own.
 */
#include "windows/widgets/PopupCommon.h"

#include <optional>

#include "core/DirectionUtil.h"
#include "core/GameGlobals.h"
#include "core/loading/CachedIcon.h"
#include "core/loading/DisplayOffsets.h"
#include "core/map/MapView.h"
#include "core/map/WorldState.h"
#include "platform/base/Text.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterPlayer.h"
#include "windows/widgets/DrawnBoxes.h"
#include "windows/widgets/TipPlacement.h"

namespace pops {

void PostLocalEvent(int32_t kind, EnvelopeData data, int32_t param) {
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(kind, std::move(data), param));
}

bool MapIsReady() { return WorldState::MapView && WorldState::MapView->LoadState == 2; }

std::shared_ptr<GameSession> Session() { return GameGlobals::Session.Get(); }

std::shared_ptr<InterPlayer> Player() { return session_view::Player(); }

std::string GoodsIconKey(int32_t iconId) { return goods_icons::FileName(iconId); }

bool QualityShown(int32_t quality) {
    switch (quality) {
        case 1: return WorldState::ShowQuality1;
        case 2: return WorldState::ShowQuality2;
        case 3: return WorldState::ShowQuality3;
        case 4: return WorldState::ShowQuality4;
        case 5: return WorldState::ShowQuality5;
        // Qualities outside 1..5 have no switch and count as hidden.
        default: return false;
    }
}

std::shared_ptr<engine::Material> IconMaterial(const std::shared_ptr<engine::Shader>& shader, const std::string& key,
                                               int32_t requester, bool* hadTexture) {
    return cached_icon::Material(shader, key, requester, hadTexture);
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) { base::ReplaceAll(text, from, to); }

std::string FilterText(const std::string& text) {
    if (text.empty()) return text;
    std::string out = text;
    // The pairs run in order, each on the result of the one before, and the display replacements
    // then see the finished text.
    for (auto [from, to] : FilterPairs) ReplaceAll(out, from, to);
    return DisplayOffsets::TextReplacements.Apply(std::move(out));
}

void KeepOnScreen(engine::GameObject& shown) {
    // The screen and the drawn boxes are both measured in the parent's space, so the shift can be
    // added directly to the local position. An object without a parent is left where it is.
    const engine::Transform* space = shown.transform()->parent().get();
    if (!space) return;
    const auto screen = tip_place::ScreenIn(*space, shown.layer());
    std::optional<drawn::Box> box;
    // Joins all drawn parts into one box; if nothing is drawn there is nothing to place.
    for (const auto& b : drawn::OfSubtree(shown, drawn::Shown::All, space)) box = box ? box->Joined(b) : b;
    if (!screen || !box) return;
    const auto shift = [](float low, float high, float from, float to) {
        // A box larger than the screen is centred, since it can't fit at both edges. Otherwise it
        // moves just enough: 350..450 on a screen of -400..400 shifts by -50, and a box already
        // inside by 0.
        if (high - low > to - from) return (from + to) / 2 - (low + high) / 2;
        return low < from ? from - low : high > to ? to - high : 0.0f;
    };
    engine::Vector3 at = shown.transform()->localPosition();
    at.x += shift(box->left, box->right, screen->left, screen->right);
    at.y += shift(box->bottom, box->top, screen->bottom, screen->top);
    shown.transform()->SetLocalPosition(at);
}

}  // namespace pops
