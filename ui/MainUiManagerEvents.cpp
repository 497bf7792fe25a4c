// Local events: the window requests with the standard opening sequence, their closing partners, and the
// feature-data download.
#include <charconv>
#include <filesystem>
#include <string>

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "data/ResourceLoader.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/media/engine/WWW.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterPlayer.h"
#include "tween/TweenEngine.h"
#include "ui/MainUiManager.h"
#include "ui/WindowRequests.h"

namespace {

using session_view::Session;

}  // namespace

void MainUiManager::ShowNoticeText(std::string_view text) { GameGlobals::ShowNotice(text); }

// Gives true when the caller may go on. With window 78 present it shows its own notice and gives
// false, so callers simply stop and add no message of their own.
bool MainUiManager::GuardA() {
    if (!WindowExists(78)) return true;
    ShowNoticeText(NoticeA);
    return false;
}

// Both conditions must hold to block: window 62 present in mode 1 passes, and so does mode 0
// without the window. As in GuardA, the notice is shown here and the caller just stops.
bool MainUiManager::GuardB() {
    // Window 62's open mode 0 (its location step) holds every other request back.
    if (!WindowExists(62) || LocationOpenMode != 0) return true;
    ShowNoticeText(NoticeB);
    return false;
}

// Interprets the row's step letters from left to right, so the row decides both which steps run
// and in what order. Returning from inside the loop drops the remaining letters: a request stopped
// at A, B or W never reaches a C or O placed after it. The result is true on each path, whether or
// not a window was opened.
bool MainUiManager::RunWindowRequest(const window_table::Request& row, const MessageEnvelope& envelope) {
    using window_table::Special;
    using window_table::Carry;
    // A shownTest of 0 means the window tests for itself. A nonzero one makes step W look for a
    // different window, while step O still loads row.window.
    const int shownId = row.shownTest ? row.shownTest : row.window;
    for (char step : row.steps) {
        // Steps of their own, at their place in the sequence.
        if (step == 'W') {
            // The level gate belongs to step W but runs ahead of its window test, so a player
            // below the level gets the notice even if the window is already there.
            if (row.special == Special::LevelGate9 || row.special == Special::LevelGate29) {
                const int limit = row.special == Special::LevelGate9 ? 9 : 29;
                auto session = Session();
                auto player = session ? session->Player.Get() : nullptr;
                // The limit itself is still refused: with limit 9, level 9 gets the notice and
                // level 10 passes. Without a session or player the level is unknown and the
                // request is refused in the same way.
                if (!player || player->Level <= limit) {
                    ShowNoticeText(limit == 9 ? LevelGateText9 : LevelGateText29);
                    return true;
                }
            }
        }
        // This has to come before the switch, because case C calls CloseCurrentWindow. With window
        // 55 present, the close then finds 0 as the current window id instead of the one recorded
        // earlier.
        if (step == 'C' && row.special == Special::StoryCheck && WindowExists(55)) CurrentWindowId = 0;
        switch (step) {
            case 'A':
                if (!GuardA()) return true;
                break;
            case 'B':
                if (!GuardB()) return true;
                break;
            case 'W':
                // A window that is already present ends the request here, which keeps a repeated
                // request from running the later steps a second time.
                if (WindowExists(shownId)) return true;
                break;
            case 'C':
                CloseCurrentWindow(true);
                // 0x3301 is the closing event of window 55, handled by CloseStory, so the story
                // window goes away as well as the current one.
                if (row.special == Special::Location && WindowExists(55)) OnMessage(0x3301);
                break;
            case 'G':
                if (Frame) Frame->SetLayout(row.layout);
                break;
            case 'Y':
                if (Frame) Frame->SetTitleBarY(row.titleY);
                // Puts the container at the starting point of its slide; the movement itself
                // begins in step F. With the anchor at x 400, a slide from the right starts at 687
                // and one from the left at 113. Without an anchor, x0 counts as 0.
                if (WindowContainer && (row.special == Special::SlideFromRight || row.special == Special::SlideFromLeft)) {
                    engine::GameObject* anchor = (row.special == Special::SlideFromRight ? ItemPopupAnchorX : SlideAnchor).get();
                    const float x0 = anchor ? anchor->transform()->localPosition().x : 0.0f;
                    const float shift = row.special == Special::SlideFromRight ? 287.0f : -287.0f;
                    WindowContainer->transform()->SetLocalPosition({x0 + shift, 0, -50});
                }
                if (WindowContainer && row.special == Special::ScaleIn) WindowContainer->transform()->SetLocalScale({0.01f, 0.01f, 1});
                break;
            case 'F':
                if (Frame) Frame->Show(row.hideInner, row.hideOrnament, row.hideClose);
                // Second half of the slide set up in step Y, using the same anchor with the shift
                // reversed. With the anchor at x 400, a slide from the right runs from 687 to 113.
                // The two shifts must stay opposite in sign, or the container would have no
                // distance to travel.
                if (WindowContainer && (row.special == Special::SlideFromRight || row.special == Special::SlideFromLeft)) {
                    engine::GameObject* anchor = (row.special == Special::SlideFromRight ? ItemPopupAnchorX : SlideAnchor).get();
                    const float x0 = anchor ? anchor->transform()->localPosition().x : 0.0f;
                    const float shift = row.special == Special::SlideFromRight ? -287.0f : 287.0f;
                    TweenEngine::MoveTo(WindowContainer, TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), engine::Vector3{x0 + shift, 0, -50},
                                                                                 std::string(TweenKeys::DurationKey), 1.0f,
                                                                                 std::string(TweenKeys::EasingKey), static_cast<TweenEase>(27),
                                                                                 std::string(TweenKeys::InLocalSpaceKey), true}));
                }
                break;
            case 'H':
                if (Frame) Frame->SetHeaderSprite(std::string(TitleSprite));
                break;
            case 'T':
                if (Frame) Frame->SetTitleSprite(std::string(TitleSprite));
                break;
            case 'I':
                if (LoadingIndicator) LoadingIndicator->SetActive(true);
                if (row.special == Special::ClearNewRole) WorldState::NewCharacter = false;
                // The tween calls RequestCellListWindow by its name on this manager's object, so
                // renaming that method means changing the string here too.
                if (row.special == Special::ScaleIn && WindowContainer) {
                    // Nothing loads before the tween ends: its completion requests the window.
                    TweenEngine::ScaleTo(WindowContainer,
                                         TweenEngine::BuildArgs({std::string(TweenKeys::ScaleKey), engine::Vector3{1, 1, 1},
                                                                 std::string(TweenKeys::DurationKey), 0.4f,
                                                                 std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21),
                                                                 std::string(TweenKeys::InLocalSpaceKey), true,
                                                                 std::string(TweenKeys::OnFinishKey), std::string("RequestCellListWindow"),
                                                                 std::string(TweenKeys::OnFinishKey) + std::string(TweenKeys::ReceiverSuffix),
                                                                 TweenObjectRef(gameObject())}));
                }
                break;
            case 'K':
                // Set ahead of step O, because LoadWindow is called there and the flag has to be
                // in place by then. The feature download runs as a coroutine beside the remaining
                // steps and reports its end through FeatureDataReady.
                CloseBeforeLoad = true;
                if (row.special == Special::Feature) StartCoroutine("FeatureDataDownload");
                break;
            case 'O': {
                // The task tracker comes from the application's resources, at once.
                if (row.special == Special::TaskTracker) {
                    CreateTaskTracker();
                    break;
                }
                // Stays empty unless the row names something to carry. Carry::Envelope copies the
                // whole envelope into shared ownership, so the payload does not depend on the
                // caller's reference staying alive.
                EnvelopeData payload;
                if (row.payload == Carry::Data) payload = envelope.Data;
                if (row.payload == Carry::Param) payload = Value::Int32(envelope.Param);
                if (row.payload == Carry::Envelope) payload = std::make_shared<MessageEnvelope>(envelope);
                LoadWindow(std::string(Window(row.window).name), OpenerFor(row.window), payload);
                break;
            }
            default:
                break;
        }
    }
    return true;
}

// True means that the kind has a row, not that a window opened. A request stopped by a guard or a
// level gate is still used up here and is not offered to the later handlers.
bool MainUiManager::HandleWindowRequest(const MessageEnvelope& envelope) {
    const std::optional<window_table::Request> row = window_table::RequestFor(envelope.Kind);
    if (!row) return false;
    RunWindowRequest(*row, envelope);
    return true;
}

// Looks for the kind first as the closing partner of a window request, then among the fixed kinds.
// Those leave window at 0, which is harmless because actions C and M do not use it; a fixed kind
// given action E or D would need a window number as well.
bool MainUiManager::HandleCloseKind(int32_t kind) {
    char action = 0;
    int window = 0;
    if (const std::optional<window_table::Request> row = window_table::RequestWithPartner(kind)) {
        action = row->partnerAction;
        window = row->window;
    } else if (kind == 0x1001 || kind == 0x1037 || kind == 0x3B01 || kind == 0x3C01 || kind == 0x0F05) {
        action = 'C';
    } else if (kind == 0x3A01) {
        action = 'M';
    } else if (kind == 0x0404) {
        // The refresh is sent only while window 4 is present, but the kind counts as handled
        // either way.
        if (WindowExists(4)) windows_[4]->SendMessage("RefreshCellLabels");
        return true;
    } else {
        return false;
    }
    switch (action) {
        case 'C':
            CloseCurrentWindow(true);
            break;
        case 'E':
            if (WindowExists(window)) CloseCurrentWindow(true);
            break;
        case 'M':
            // The corner map's feature step requests window 67 (whose step C closes this one).
            if (MinimapObject) MinimapObject->SendMessage("OpenFeature");
            break;
        case 'D':
            if (WindowExists(window)) {
                // The object has to be taken from its slot before ClearSlot empties it. Unused
                // assets are unloaded last, once the slot no longer refers to the window.
                engine::Object::Destroy(windows_[window]);
                ClearSlot(window);
                engine::Resources::UnloadUnusedAssets();
            }
            break;
        default:
            break;
    }
    return true;
}

void MainUiManager::HandleLocalMessage(const MessageEnvelope& envelope) {
    // The handlers are asked in a fixed order and the first to return true ends the search, so a
    // kind known to two of them reaches only the earlier one.
    if (HandleWindowRequest(envelope)) return;
    if (HandleCloseKind(envelope.Kind)) return;
    if (HandleLoginKind(envelope)) return;
    if (HandleGameplayKind(envelope)) return;
    // Kinds of the other event families are not built yet; a kind without a handler does nothing.
}

// ---- The feature-data download (window 69)

engine::Coroutine MainUiManager::FeatureDataDownload() {
    const std::string base = ResourceLoader::RemoteBaseUrl;
    engine::WWW version(base + std::string(FeatureVersionPath));
    co_await version;
    int remote = 0;
    bool parsed = false;
    // A failed request leaves parsed false, which skips the whole update and goes straight to the
    // final line.
    if (version.error().empty()) {
        std::string text = version.text();
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), remote);
        // The entire text must be one number once trailing blanks and line ends are cut. "12\n"
        // gives 12, while "12a" stops early and is refused, as is " 12", because from_chars does
        // not skip leading spaces. This keeps an error page from being read as a version.
        parsed = ec == std::errc() && end == text.data() + text.size() && !text.empty();
    }
    if (parsed) {
        const int stored = engine::PlayerPrefs::GetInt(FeatureVersionPrefKey, 0);
        const std::string folder = ResourceLoader::CacheDirectory + std::string(FeatureFolder);
        bool missing = false;
        // With an error code the file calls report trouble without throwing. A file whose
        // existence cannot be checked therefore counts as missing and is fetched again.
        std::error_code ec;
        for (std::string_view name : FeatureFiles)
            if (!std::filesystem::exists(folder + std::string(name), ec)) missing = true;
        // A missing file forces the download even when the versions agree: stored 5 and remote 5
        // skip it only if each file is in place. When it runs, the whole set is fetched, not just
        // the missing files.
        if (remote > stored || missing) {
            std::filesystem::create_directories(folder, ec);
            // The requests are all created before the first is awaited, and the vector owns them
            // until the loop is done. Their order matches FeatureFiles, which is why index i can
            // name the file below.
            std::vector<std::unique_ptr<engine::WWW>> requests;
            for (std::string_view name : FeatureFiles)
                requests.push_back(std::make_unique<engine::WWW>(base + std::string(FeatureRemoteFolder) + std::string(name)));
            bool allWritten = true;
            for (size_t i = 0; i < requests.size(); ++i) {
                co_await *requests[i];
                if (!requests[i]->error().empty()) {
                    allWritten = false;
                    engine::Debug::LogWarning("feature data: " + std::string(FeatureFiles[i]) + ": " + requests[i]->error());
                    // One failed file does not stop the others from being fetched and written; it
                    // only keeps the new version from being recorded.
                    continue;
                }
                if (!GameGlobals::WriteFileBytes(folder + std::string(FeatureFiles[i]), requests[i]->bytes())) allWritten = false;
            }
            // Recording the version last, and only for a full set, makes a partial update repeat:
            // with stored 5 and remote 6, one failed file leaves 5 stored, so the next run
            // downloads again.
            if (allWritten) engine::PlayerPrefs::SetInt(FeatureVersionPrefKey, remote);
        }
    }
    // Reached after a failure too, so 1 means that the attempt is over, not that the files are
    // present or current.
    FeatureDataReady = 1;
}

// The NPC dialogue (window 44, a permanent object) and the map change cover.
