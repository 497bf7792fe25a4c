/*
 * Holds the operations that work on the client's shared state: resetting it, posting local events,
 * playing sounds, reading and writing files, and converting times, bits and coordinates. Notices
 * go through SendToUi, which finds its target in UiRoot; the sound methods look up their audio
 * source on the same root. The functions in session_view start from the current session and pass
 * on null when a step is absent, so callers have to check their results.
 */
#include "core/GameGlobals.h"

#include <cmath>
#include <mutex>
#include <filesystem>
#include <system_error>
#include <string>

#include "platform/base/Files.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/media/engine/AudioClip.h"
#include "platform/media/engine/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture2D.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "scene/SceneController.h"

void GameGlobals::Reset() {
    Session.Set(nullptr);
    // Assigned in place, so the references bound to the record's fields stay valid and read the
    // fresh values. The session is not part of the record and is cleared by itself above.
    Shared = {};
    // The cache itself lives for the whole run; what it waits for belonged to the scene.
    Images->PendingAddresses.clear();
    Images->PendingRequests.clear();
}

uint32_t GameGlobals::NowMilliseconds() {
    float milliseconds = engine::Time::realtimeSinceStartup() * 1000.0f;
    // Written as a negated test so that NaN also gives 0.
    if (!(milliseconds > 0.0f)) return 0;
    // Converting a float that does not fit into uint32_t is undefined, so the value stops at the
    // maximum. The literal rounds to 4294967296 as a float, and whatever lies below that fits.
    if (milliseconds >= 4294967295.0f) return UINT32_MAX;
    return static_cast<uint32_t>(milliseconds);
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 0;  // server texts are not trusted to be hexadecimal
}

}  // namespace

std::vector<int32_t> GameGlobals::HexToBits(std::string_view text) {
    std::vector<int32_t> bits;
    bits.reserve(text.size() * 4);
    // Walks from the last digit to the first, so index 0 is the lowest bit of the whole number:
    // "1A" gives 0,1,0,1 for the A and then 1,0,0,0 for the 1.
    for (size_t i = text.size(); i-- > 0;) {
        int digit = HexDigit(text[i]);
        for (int bit = 0; bit < 4; ++bit) bits.push_back((digit >> bit) & 1);
    }
    return bits;
}

int32_t GameGlobals::BitsToInt(const std::vector<int32_t>& bits, int32_t start, int32_t count) {
    uint32_t result = 0;  // unsigned: more than 31 bits wrap instead of overflowing
    for (int64_t i = 0; i < count; ++i) {
        // Added in 64 bits, so a start near the int32_t limit cannot overflow before the range
        // check.
        int64_t at = static_cast<int64_t>(start) + i;
        int32_t bit = (at >= 0 && at < static_cast<int64_t>(bits.size())) ? bits[static_cast<size_t>(at)] : 0;
        // Each step shifts the earlier bits up, so the bit at start ends up highest: 0,1,0,1 from
        // start 0 with count 4 gives 5. A count of zero or less skips the loop and gives 0.
        result = result * 2u + static_cast<uint32_t>(bit);
    }
    return static_cast<int32_t>(result);
}

void GameGlobals::ShowNotice(std::string_view text) {
    SendToUi(std::make_shared<MessageEnvelope>(NoticeKind, Value::Text(std::string(text))));
}

void GameGlobals::SendToUi(const EnvelopePtr& envelope) {
    engine::GameObject* root = UiRoot.get();
    if (!root) {
        engine::Debug::LogWarning("local event " + KindText(envelope ? envelope->Kind : -1) +
                                  " dropped: no interface root");
        return;
    }
    // The entry is found by its name, so renaming the receiving method without changing
    // LocalEventEntry would break delivery.
    root->SendMessage(LocalEventEntry, envelope);
}

std::optional<std::vector<uint8_t>> GameGlobals::ReadFileBytes(const std::string& path) {
    std::error_code error;
    // The overload with an error code reports a missing or unreadable path as false instead of
    // throwing; folders are turned away here as well.
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const std::optional<std::string> text = base::files::ReadAll(path);
    if (!text) return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

bool GameGlobals::WriteFileBytes(const std::string& path, const std::vector<uint8_t>& data) {
    std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
    // Its files are caches, written on a frame: one lost to a power cut is fetched again, as the
    // downloaded pictures are, so the write does not wait for the disk.
    if (base::files::WriteAtomic(path, bytes, base::files::Flush::None)) return true;
    engine::Debug::LogError("could not write " + path);
    return false;
}

namespace {

void PlayInterfaceSound(const std::shared_ptr<engine::AudioClip>& clip, const char* what) {
    engine::GameObject* root = GameGlobals::UiRoot.get();
    engine::Ref<engine::AudioSource> source = root ? root->GetComponent<engine::AudioSource>() : nullptr;
    if (!source) {
        engine::Debug::LogWarning(std::string(what) + " not played: the interface root has no audio source");
        return;
    }
    // Click and menu sounds share this one source, so volume and clip are set again before each
    // Play.
    source->SetVolume(GameGlobals::InterfaceSoundVolume);
    source->SetClip(clip);
    source->Play();
}

}  // namespace

void GameGlobals::PlayClickSound() {
    PlayInterfaceSound(ClickClip, "click sound");
}

void GameGlobals::PlayMenuSound() {
    PlayInterfaceSound(MenuClip, "menu sound");
}

std::shared_ptr<engine::Texture2D> GameGlobals::TextureFromBytes(const std::vector<uint8_t>* bytes) {
    if (!bytes) return nullptr;
    auto texture = engine::Texture2D::Create(0, 0, engine::TextureFormat::RGB24, false);
    // Bytes that are no image leave the texture as it was made: callers check nothing here.
    texture->LoadImage(*bytes);
    texture->SetWrapMode(engine::TextureWrapMode::Clamp);
    return texture;
}

std::shared_ptr<engine::Texture2D> GameGlobals::GetFallbackTexture() {
    // The texture is kept in the shared record, so Reset lets go of it and the next call loads it
    // again.
    if (!FallbackTexture) FallbackTexture = engine::Resources::Load<engine::Texture2D>(FallbackTextureName);
    return FallbackTexture;
}

engine::Vector2 GameGlobals::WorldToUiPoint(float x, float y) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return engine::Vector2(0, 0);
    // Unset (or broken), the scale is what the scene controller would set: 1 / screen height.
    const float scale = (SceneController::UiScale > 0.0f && std::isfinite(SceneController::UiScale)) ? 1.0f / SceneController::UiScale
                                                                    : static_cast<float>(engine::Screen::height());
    // The scale is the inverse of UiScale: with UiScale at 1/720 the camera's point is multiplied
    // by 720, the same factor a screen 720 high gives when UiScale is unset.
    const engine::Vector3 p = camera->WorldToScreenPoint(engine::Vector3(x, y, 0));
    return engine::Vector2(p.x * scale, p.y * scale);
}

engine::Vector2 GameGlobals::WorldToCellPoint(float x, float y) {
    const engine::Vector2 p = WorldToUiPoint(x, y);
    // The result keeps its fraction: an interface point of (72, 32) gives (1.5, 1), and a caller
    // that needs a whole cell has to round it.
    return engine::Vector2(p.x / CellWidth, p.y / CellHeight);
}

namespace session_view {

std::shared_ptr<GameSession> Session() { return GameGlobals::Session.Get(); }

std::shared_ptr<InterMapInfo> CurrentMap() {
    // Fetched once and held, so the session tested is the one used, even if another replaces it in
    // between.
    std::shared_ptr<GameSession> session = Session();
    return session ? session->MapInfo.Get() : nullptr;
}

std::shared_ptr<InterPlayer> Player() {
    std::shared_ptr<GameSession> session = Session();
    return session ? session->GetPlayer() : nullptr;
}

std::shared_ptr<InterCharacter> FindCharacter(uint32_t id) {
    std::shared_ptr<InterMapInfo> map = CurrentMap();
    if (!map) return nullptr;
    // The local map pointer is declared before the lock and so destroyed after it, which keeps the
    // monitor alive until it is released.
    std::lock_guard lock(map->Monitor());
    return map->CharactersByKey.Get(std::to_string(id));
}

}  // namespace session_view
