#pragma once
// What exists once per run of the client: the server session, the image cache, the two root objects,
// the start-up settings the map view copies in, the chosen server, the interface fonts and clips, a
// little shared chat state; and the small operations nearly every window uses.
//
// Everything here belongs to the main thread, except Session, which the session's own threads also
// read: it is replaced whole under a small lock, and holders keep the old session alive until they
// let go of it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/MessageEnvelope.h"
#include "core/loading/ImageCache.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "protocol/SessionFields.h"

class GameSession;
class InterCharacter;
class InterMapInfo;
class InterPlayer;
class UIFont;
namespace engine {
class GameObject;
class Texture2D;
class AudioClip;
}  // namespace engine

// The globals' fields that a client scene fills, each with its value at load. GameGlobals names each of
// them as a static of its own; GameGlobals::Reset() gives the whole record its initialisers again, so a
// field added here is reset with the others. A field declared in GameGlobals itself instead would be
// missed.
struct GameGlobalsFields {
    engine::Ref<engine::GameObject> WorldRoot;  // root object of the map scene
    engine::Ref<engine::GameObject> UiRoot;     // the interface root: target of local events
    engine::Ref<engine::GameObject> HudObject;  // the HUD's root; the interface manager sets it
    std::string LocalCacheFolder;               // folder of cached downloads
    std::string PackageDataPath;                // data shipped with the application
    std::string RemoteVersionPath;              // current resource version below the content base
    std::string VersionFolder;                  // the resource version's folder in the cache
    int32_t IconTextureFormat = 0;              // format of placeholder textures
    std::string LoginServiceUrl;                // login web service of the chosen server
    std::string ServerHost;                     // the chosen game server
    int32_t ServerPort = 0;
    std::string LoginSignatureSuffix;           // signing text of the login form: never log it
    std::string ResourceBaseUrl;                // content server of the chosen server
    std::shared_ptr<engine::Texture2D> FallbackTexture;
    std::shared_ptr<engine::AudioClip> ClickClip;
    std::shared_ptr<engine::AudioClip> MenuClip;
    std::shared_ptr<UIFont> Font1;
    std::shared_ptr<UIFont> Font2;
    std::shared_ptr<UIFont> Font3;
    std::shared_ptr<UIFont> Font4;
    std::shared_ptr<UIFont> Font5;
    std::string ChatPendingText;    // handed to the chat window when a button opens it
    std::string ChatPrivateTarget;  // private-chat partner
    int32_t ChatChannel = 0;        // the chat channel last used
    std::string LastChatText;       // the last text sent to a public channel (the quick panel repeats it)
    std::string LastPrivateTarget;  // the player last whispered to
    int32_t TwoTextRequestValue = 100;

    bool operator==(const GameGlobalsFields&) const = default;
};

class GameGlobals {
public:
    GameGlobals() = delete;

    // Name of the interface manager's local-event entry: the method that send-message reaches on UiRoot.
    static constexpr std::string_view LocalEventEntry = "OnMessage";
    // Kind of the notice text posted by ShowNotice.
    static constexpr int32_t NoticeKind = 0x0C02;

    // Outside the record: the session is read from other threads and replaced whole under its lock.
    static inline SharedField<GameSession> Session;  // the one current server session; none before connect
    // The image cache, made when the class is first used and kept for the whole run.
    static inline const std::shared_ptr<ImageCache> Images = std::make_shared<ImageCache>();

    // The other fields, one record; each name below is bound to its field for the whole run (a reference
    // to a static's member is constant-initialised, so the names are good before any start-up code runs).
    static inline GameGlobalsFields Shared{};
    static inline auto& WorldRoot = Shared.WorldRoot;
    static inline auto& UiRoot = Shared.UiRoot;
    static inline auto& HudObject = Shared.HudObject;
    static inline auto& LocalCacheFolder = Shared.LocalCacheFolder;
    static inline auto& PackageDataPath = Shared.PackageDataPath;
    static inline auto& RemoteVersionPath = Shared.RemoteVersionPath;
    static inline auto& VersionFolder = Shared.VersionFolder;
    static inline auto& IconTextureFormat = Shared.IconTextureFormat;
    static inline auto& LoginServiceUrl = Shared.LoginServiceUrl;
    static inline auto& ServerHost = Shared.ServerHost;
    static inline auto& ServerPort = Shared.ServerPort;
    static inline auto& LoginSignatureSuffix = Shared.LoginSignatureSuffix;
    static inline auto& ResourceBaseUrl = Shared.ResourceBaseUrl;
    static inline auto& FallbackTexture = Shared.FallbackTexture;
    static inline auto& ClickClip = Shared.ClickClip;
    static inline auto& MenuClip = Shared.MenuClip;
    static inline auto& Font1 = Shared.Font1;
    static inline auto& Font2 = Shared.Font2;
    static inline auto& Font3 = Shared.Font3;
    static inline auto& Font4 = Shared.Font4;
    static inline auto& Font5 = Shared.Font5;
    static inline auto& ChatPendingText = Shared.ChatPendingText;
    static inline auto& ChatPrivateTarget = Shared.ChatPrivateTarget;
    static inline auto& ChatChannel = Shared.ChatChannel;
    static inline auto& LastChatText = Shared.LastChatText;
    static inline auto& LastPrivateTarget = Shared.LastPrivateTarget;
    static inline auto& TwoTextRequestValue = Shared.TwoTextRequestValue;

    // Resource name of the image shown where a picture is missing.
    static constexpr std::string_view FallbackTextureName = "Textures/Fallback";
    // Volume of the interface's click and menu sounds.
    static constexpr float InterfaceSoundVolume = 0.03f;
    // Map cell size in world units, for WorldToCellPoint.
    static constexpr float CellWidth = 48.0f;
    static constexpr float CellHeight = 32.0f;

    // Every field back to its value at load (no session, no roots, no chosen server, no fonts or clips,
    // the image cache waiting for nothing), so that a client scene built after another one starts clean.
    // The client scene's teardown calls it once the session is closed.
    static void Reset();

    // Plays ClickClip (ordinary buttons) or MenuClip (menus and windows) on the interface root's audio
    // source. Without an interface root or its audio source nothing is played.
    static void PlayClickSound();
    static void PlayMenuSound();

    // A texture made from PNG/JPEG bytes, clamped at its edges; null only for no bytes. Bytes that are no
    // image still give a texture (of one pixel), as its callers expect an object.
    static std::shared_ptr<engine::Texture2D> TextureFromBytes(const std::vector<uint8_t>* bytes);
    static std::shared_ptr<engine::Texture2D> TextureFromBytes(const std::vector<uint8_t>& bytes) {
        return TextureFromBytes(&bytes);
    }
    // The fallback image from the application's resources, loaded once; a failed load is tried again at
    // the next call.
    static std::shared_ptr<engine::Texture2D> GetFallbackTexture();

    // The main camera's screen point of the world point (x, y, 0), divided by the interface scale
    // (before the scene controller sets it, the screen's height stands in). (0, 0) without a main camera.
    static engine::Vector2 WorldToUiPoint(float x, float y);
    // The same, in map cells.
    static engine::Vector2 WorldToCellPoint(float x, float y);

    // Real time since start-up in milliseconds; never decreases.
    static uint32_t NowMilliseconds();

    // The bits of a hexadecimal text, four per digit, bit 0 of the last digit first. A character that is
    // no hexadecimal digit gives four 0 bits.
    static std::vector<int32_t> HexToBits(std::string_view text);
    // count bits from start, most significant first; a position outside the list reads as 0.
    static int32_t BitsToInt(const std::vector<int32_t>& bits, int32_t start, int32_t count);

    // Posts a notice: local event 0x0C02 with the text, delivered synchronously to the interface root.
    static void ShowNotice(std::string_view text);
    // Delivers a local event synchronously to the interface root's local-event entry (main thread).
    // Without an interface root the envelope is logged and dropped.
    static void SendToUi(const EnvelopePtr& envelope);

    // The whole file; nullopt when it is no plain file or cannot be read to its end.
    static std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path);
    // Writes the file whole (a temporary file renamed over it), creating its folder; false on failure.
    // It does not wait for the disk: for caches, which a lost file only sends to fetch again.
    static bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& data);
};

// The current session's records as most code reads them; each is empty without a session (or map).
namespace session_view {
std::shared_ptr<GameSession> Session();
std::shared_ptr<InterMapInfo> CurrentMap();
std::shared_ptr<InterPlayer> Player();
// A character of the current map by id (its table is keyed by the id's decimal text), read under the
// table's lock.
std::shared_ptr<InterCharacter> FindCharacter(uint32_t id);
}  // namespace session_view
