// Local events: the window requests with the standard opening sequence, their closing partners, the
// overlay events the toast stack and the spinner need, and the feature-data download.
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

namespace {

enum class Payload : uint8_t { None, Data, Param, Envelope };
enum class Special : uint8_t { None, LevelGate9, LevelGate29, StoryCheck, SlideFromRight, SlideFromLeft, ScaleIn, Feature, Location, ClearNewRole, TaskTracker };

}  // namespace

struct MainUiManager::WindowRequest {
    int32_t kind;
    int window;
    std::string_view steps;
    WindowFrame::Layout layout;
    float titleY;
    bool hideInner, hideOrnament, hideClose;
    Payload payload;
    int32_t partner;
    char partnerAction;  // C close, E close when shown, M the corner map's feature step, D destroy
    Special special = Special::None;
    int shownTest = 0;   // step W tests this window's object instead (0: the requested one)
};

namespace {

using L = WindowFrame::Layout;
constexpr L kNoLayout{0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr L kCategory{0, 0, 1111, 697, 64, -530, 284, 1061, 625};
constexpr L kBag{0, -7, 1113, 680, 64, -540, 267, 1065, 608};

const MainUiManager::WindowRequest* FindRequest(int32_t kind);

}  // namespace

namespace {
using R = MainUiManager::WindowRequest;
// The window requests: kind, window, steps, frame layout, title bar y, show flags, payload, partner.
const R kRequests[] = {
    {0x0100, 3, "ABWCGYFIKO", {0, 0, 1115, 668, 110, -532, 224, 1065, 550}, 0, false, false, false, Payload::None, 0x0101, 'C'},
    {0x0200, 2, "ABWCGYFIKO", {0, 0, 575, 668, 110, -262, 224, 525, 550}, 0, false, false, false, Payload::None, 0x0201, 'C', Special::SlideFromRight},
    {0x0300, 1, "ABWCGFIKO", {0, -5, 1113, 675, 108, -532, 215, 1065, 548}, 0, false, false, false, Payload::None, 0x0301, 'C'},
    {0x0400, 4, "ABWCGFTIKO", {0, -7, 1113, 680, 64, -531, 269, 1063, 608}, 0, false, false, false, Payload::Data, 0x0401, 'C'},
    {0x0500, 5, "ABWCGFIKO", {0, -5, 1136, 700, 64, -543, 281, 1086, 628}, 0, false, false, false, Payload::None, 0x0501, 'C'},
    {0x0600, 10, "ABWCGFIKO", {0, 0, 1115, 668, 110, -532, 224, 1065, 550}, 0, false, false, false, Payload::None, 0x0601, 'C', Special::LevelGate9},
    {0x0700, 6, "ABWCGYFIKO", {0, 0, 1115, 681, 126, -532, 214, 1065, 547}, 20, false, false, false, Payload::Param, 0x0701, 'C', Special::StoryCheck},
    {0x0800, 8, "ABWCGFTIKO", {0, 0, 1113, 669, 104, -531, 230, 1063, 557}, 0, false, false, false, Payload::None, 0x0801, 'C', Special::LevelGate29},
    {0x0A00, 11, "ABWCGFIKO", {0, 0, 1115, 668, 114, -532, 220, 1065, 546}, 0, false, false, false, Payload::None, 0x0A01, 'C'},
    {0x0A03, window_ids::SystemMenuPart1, "IKO", kNoLayout, 0, false, false, false, Payload::None, 0x0A04, 'D'},
    {0x0A05, window_ids::SystemMenuPart2, "IKO", kNoLayout, 0, false, false, false, Payload::None, 0x0A06, 'D'},
    {0x0A07, window_ids::SystemMenuPart3, "IKO", kNoLayout, 0, false, false, false, Payload::None, 0x0A08, 'D'},
    {0x0B00, 9, "ABWCKO", kNoLayout, 0, false, false, false, Payload::Data, 0x0B01, 'C'},
    {0x0C00, 12, "ABWCIKO", kNoLayout, 0, false, false, false, Payload::Data, 0, 0},
    {0x0E00, 7, "ABWCGFIKO", {0, 0, 1111, 675, 104, -530, 233, 1061, 563}, 0, false, false, false, Payload::None, 0x0E01, 'C'},
    {0x0F03, 68, "ABWCGFIKO", {0, -5, 800, 675, 1000, 0, 0, 0, 0}, 0, true, false, false, Payload::Envelope, 0x0F04, 'E'},
    {0x1008, 20, "ABWCIKO", kNoLayout, 0, false, false, false, Payload::None, 0x1009, 'C'},
    {0x1010, 22, "ABWCGYFTIKO", kCategory, 0, false, true, false, Payload::None, 0x1011, 'M'},
    {0x1012, 21, "ABWCGYFTIKO", kCategory, 0, false, true, false, Payload::None, 0x1013, 'M'},
    {0x1014, 19, "ABWCIKO", kNoLayout, 0, false, false, false, Payload::None, 0x1015, 'M'},
    {0x1016, 24, "ABWCGYFTIKO", kCategory, 0, false, true, false, Payload::None, 0x1017, 'M'},
    {0x1018, 23, "ABWCGYFTIKO", kCategory, 0, false, true, false, Payload::None, 0x1019, 'M'},
    {0x1020, 25, "ABWCIKO", kNoLayout, 0, false, false, false, Payload::None, 0x1021, 'C'},
    {0x1022, 39, "ABWCGFIKO", {0, -7, 951, 602, 64, -454, 232, 903, 530}, 0, false, false, false, Payload::Data, 0x1023, 'C'},
    {0x1024, 40, "ABWCGFIKO", {0, -7, 1115, 668, 105, -532, 222, 1065, 555}, 0, false, false, false, Payload::Data, 0x1025, 'C'},
    {0x1026, 41, "WIKO", kNoLayout, 0, false, false, false, Payload::None, 0x1027, 'D'},
    {0x1028, 42, "ABWCIKO", kNoLayout, 0, false, false, false, Payload::None, 0x1029, 'C'},
    {0x1041, 38, "ABWCGFIKO", {0, 0, 1111, 697, 63, -530, 285, 1061, 626}, 0, false, false, true, Payload::None, 0x1042, 'M'},
    {0x1043, 15, "ABWCGFTIKO", kBag, 0, false, false, false, Payload::None, 0x1044, 'C'},
    {0x1045, 67, "ABWCGFHIKO", {0, -40, 1113, 630, 1000, 0, 0, 0, 0}, 0, true, true, true, Payload::None, 0x1046, 'C'},
    {0x1047, 69, "ABWCGFIKO", {0, 0, 1115, 668, 114, -532, 220, 1065, 546}, 0, false, false, false, Payload::None, 0x1048, 'M', Special::Feature},
    {0x1101, 46, "ABWCGFTIKO", kBag, 0, false, false, false, Payload::None, 0x1102, 'C'},
    {0x1700, 47, "ABWCGFIKO", {0, 0, 1013, 606, 110, -532, 224, 1065, 550}, 0, true, false, false, Payload::Data, 0x1701, 'C'},
    {0x1702, 13, "ABWCGYFIKO", {0, 0, 1115, 681, 63, -532, 277, 218, 610}, 0, false, false, false, Payload::None, 0x1703, 'C'},
    {0x1900, 43, "ABWCGFTIKO", {0, 0, 1000, 520, 64, -475, 196, 942, 438}, 0, false, false, false, Payload::None, 0x1901, 'C', Special::TaskTracker},
    {0x2101, 59, "ABWCGFIKO", {0, -5, 1136, 690, 1000, 0, 0, 0, 0}, 0, true, false, false, Payload::None, 0x2102, 'C'},
    {0x3100, 50, "ABWCIKO", kNoLayout, 0, false, false, false, Payload::None, 0x3101, 'C', Special::ClearNewRole},
    {0x3102, 53, "ABWCIKO", kNoLayout, 0, false, false, false, Payload::None, 0x3103, 'C'},
    {0x3500, 60, "ABWCGFIKO", {0, -7, 1113, 730, 64, -520, 285, 1050, 648}, 0, false, false, false, Payload::Data, 0x3501, 'E'},
    {0x3502, 61, "ABWCGYFTIKO", {0, 0, 1146, 697, 85, -548, 263, 1096, 604}, 21, false, true, false, Payload::None, 0x3503, 'M'},
    {0x3504, 62, "WCGYFTIO", {0, 0, 1111, 590, 64, -530, 231, 1061, 518}, 0, false, false, false, Payload::Param, 0, 0, Special::Location},
    {0x3508, 18, "ABWCGYFTI", {0, 0, 1146, 697, 159, -548, 189, 1096, 530}, 39, false, true, false, Payload::None, 0x3509, 'M', Special::ScaleIn},
    {0x3510, 70, "ABWCGYFIKO", {0, 0, 1135, 670, 110, -542, 225, 1085, 552}, 0, false, false, false, Payload::None, 0x3511, 'M'},
    {0x3513, 71, "ABWCGYFTIKO", kCategory, 0, false, true, false, Payload::None, 0x3514, 'M'},
    {0x3515, 72, "ABWCGYFTIKO", kCategory, 0, false, true, false, Payload::None, 0x3516, 'M'},
    {0x3517, 74, "ABWCGYFIKO", kCategory, 0, false, true, false, Payload::None, 0x3518, 'M'},
    {0x3519, 76, "ABWCGYFIKO", {0, 0, 1111, 697, 73, -530, 275, 1061, 616}, 10, false, true, false, Payload::None, 0x3520, 'M'},
    {0x3521, 51, "ABWCGYFTIKO", {0, 0, 1146, 697, 90, -548, 258, 1096, 599}, 20, false, true, false, Payload::None, 0x3522, 'M'},
    {0x3523, 52, "ABWCGYFTIKO", {0, 0, 816, 382, 65, -383, 126, 766, 309}, 0, false, false, false, Payload::Data, 0, 0},
    {0x3600, 65, "ABWCIKO", kNoLayout, 0, false, false, false, Payload::Data, 0x3601, 'E'},
    {0x3800, 73, "ABWCGYFTKO", {0, 0, 1121, 680, 64, -530, 267, 1061, 594}, 0, false, true, false, Payload::Data, 0x3801, 'M'},
    {0x3900, 45, "ABWCGYFIKO", {0, 0, 575, 668, 62, -262, 267, 525, 593}, 0, false, false, false, Payload::None, 0x3901, 'C', Special::SlideFromLeft, 2},
    {0x3D00, 80, "ABWCGYFTIKO", {0, 0, 1146, 697, 85, -548, 263, 1096, 604}, 21, false, true, false, Payload::None, 0x3D01, 'M', Special::None, 61},
};

const R* FindRequest(int32_t kind) {
    for (const R& r : kRequests)
        if (r.kind == kind) return &r;
    return nullptr;
}

const R* FindPartner(int32_t kind) {
    for (const R& r : kRequests)
        if (r.partner != 0 && r.partner == kind) return &r;
    return nullptr;
}

using session_view::Session;

}  // namespace

void MainUiManager::ShowNoticeText(std::string_view text) { GameGlobals::ShowNotice(text); }

bool MainUiManager::GuardA() {
    if (!WindowExists(78)) return true;
    ShowNoticeText(NoticeA);
    return false;
}

bool MainUiManager::GuardB() {
    // Window 62's open mode 0 (its location step) holds every other request back.
    if (!WindowExists(62) || LocationOpenMode != 0) return true;
    ShowNoticeText(NoticeB);
    return false;
}

bool MainUiManager::RunWindowRequest(const WindowRequest& row, const MessageEnvelope& envelope) {
    const int shownId = row.shownTest ? row.shownTest : row.window;
    for (char step : row.steps) {
        // Steps of their own, at their place in the sequence.
        if (step == 'W') {
            if (row.special == Special::LevelGate9 || row.special == Special::LevelGate29) {
                const int limit = row.special == Special::LevelGate9 ? 9 : 29;
                auto session = Session();
                auto player = session ? session->Player.Get() : nullptr;
                if (!player || player->Level <= limit) {
                    ShowNoticeText(limit == 9 ? LevelGateText9 : LevelGateText29);
                    return true;
                }
            }
        }
        if (step == 'C' && row.special == Special::StoryCheck && WindowExists(55)) CurrentWindowId = 0;
        switch (step) {
            case 'A':
                if (!GuardA()) return true;
                break;
            case 'B':
                if (!GuardB()) return true;
                break;
            case 'W':
                if (WindowExists(shownId)) return true;
                break;
            case 'C':
                CloseCurrentWindow(true);
                if (row.special == Special::Location && WindowExists(55)) OnMessage(0x3301);
                break;
            case 'G':
                if (Frame) Frame->SetLayout(row.layout);
                break;
            case 'Y':
                if (Frame) Frame->SetTitleBarY(row.titleY);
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
                CloseBeforeLoad = true;
                if (row.special == Special::Feature) StartCoroutine("FeatureDataDownload");
                break;
            case 'O': {
                // The task tracker comes from the application's resources, at once.
                if (row.special == Special::TaskTracker) {
                    CreateTaskTracker();
                    break;
                }
                EnvelopeData payload;
                if (row.payload == Payload::Data) payload = envelope.Data;
                if (row.payload == Payload::Param) payload = Value::Int32(envelope.Param);
                if (row.payload == Payload::Envelope) payload = std::make_shared<MessageEnvelope>(envelope);
                LoadWindow(std::string(Window(row.window).name), OpenerFor(row.window), payload);
                break;
            }
            default:
                break;
        }
    }
    return true;
}

bool MainUiManager::HandleWindowRequest(const MessageEnvelope& envelope) {
    const WindowRequest* row = FindRequest(envelope.Kind);
    if (!row) return false;
    RunWindowRequest(*row, envelope);
    return true;
}

bool MainUiManager::HandleCloseKind(int32_t kind) {
    char action = 0;
    int window = 0;
    if (const WindowRequest* row = FindPartner(kind)) {
        action = row->partnerAction;
        window = row->window;
    } else if (kind == 0x1001 || kind == 0x1037 || kind == 0x3B01 || kind == 0x3C01 || kind == 0x0F05) {
        action = 'C';
    } else if (kind == 0x3A01) {
        action = 'M';
    } else if (kind == 0x0404) {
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

bool MainUiManager::HandleOverlayKind(const MessageEnvelope& envelope) {
    auto open = [this, &envelope](int id) {
        CurrentOverlayId = id;
        OpenOverlayIds.push_back(id);
        LoadStackedOverlay(envelope.Data);
    };
    switch (envelope.Kind) {
        case 0x0C02:
            // A notice becomes a toast entry, posted by send-message like any producer would.
            if (GameGlobals::UiRoot)
                GameGlobals::UiRoot->SendMessage(GameGlobals::LocalEventEntry,
                                                 std::make_shared<MessageEnvelope>(0x1308, envelope.Data));
            return true;
        case 0x1308:
            open(30);
            return true;
        case 0x1309:
            DestroyWindow(30, true);
            return true;
        case 0x1310:
            if (!WindowExists(75)) open(75);  // the pay confirmation
            return true;
        case 0x1312:
            DestroyWindow(82, true);
            return true;
        default:
            return false;
    }
}

void MainUiManager::HandleLocalMessage(const MessageEnvelope& envelope) {
    if (HandleWindowRequest(envelope)) return;
    if (HandleCloseKind(envelope.Kind)) return;
    if (HandleOverlayKind(envelope)) return;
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
    if (version.error().empty()) {
        std::string text = version.text();
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), remote);
        parsed = ec == std::errc() && end == text.data() + text.size() && !text.empty();
    }
    if (parsed) {
        const int stored = engine::PlayerPrefs::GetInt(FeatureVersionPrefKey, 0);
        const std::string folder = ResourceLoader::CacheDirectory + std::string(FeatureFolder);
        bool missing = false;
        std::error_code ec;
        for (std::string_view name : FeatureFiles)
            if (!std::filesystem::exists(folder + std::string(name), ec)) missing = true;
        if (remote > stored || missing) {
            std::filesystem::create_directories(folder, ec);
            std::vector<std::unique_ptr<engine::WWW>> requests;
            for (std::string_view name : FeatureFiles)
                requests.push_back(std::make_unique<engine::WWW>(base + std::string(FeatureRemoteFolder) + std::string(name)));
            bool allWritten = true;
            for (size_t i = 0; i < requests.size(); ++i) {
                co_await *requests[i];
                if (!requests[i]->error().empty()) {
                    allWritten = false;
                    engine::Debug::LogWarning("feature data: " + std::string(FeatureFiles[i]) + ": " + requests[i]->error());
                    continue;
                }
                if (!GameGlobals::WriteFileBytes(folder + std::string(FeatureFiles[i]), requests[i]->bytes())) allWritten = false;
            }
            if (allWritten) engine::PlayerPrefs::SetInt(FeatureVersionPrefKey, remote);
        }
    }
    FeatureDataReady = 1;
}

// The NPC dialogue (window 44, a permanent object) and the map change cover.
