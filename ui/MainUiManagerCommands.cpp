// The server's generic way to drive windows (queue kind 0x0D00), resource codes (0x0400), the
// scrolling banner (0x8006), the server notice bar (0x8007), the personal overlay (0x8008) and the
// nameplate refresh (0x8119). Windows are reached by message name; a window that is not shown, or
// whose behaviour does not list the operation, gets nothing.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <string>

#include "core/GameGlobals.h"
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/IntegerTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/messages/CharacterLookup.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "scene/ActorObject.h"
#include "scene/SceneController.h"
#include "scene/SceneEvents.h"
#include "core/loading/ImageCache.h"
#include "ui/HudSeams.h"
#include "ui/MainUiManager.h"
#include "ui/WindowCommand.h"

namespace {

using session_view::Session;

// How a routed command hands its values to the window's operation.
enum class Pass : uint8_t { None, Text, Command };
// Both markers are negative, so they can't collide with the sub-codes the table lists, which run
// from 0 to 100.
constexpr int kAnySub = -1;    // every sub-code
constexpr int kOtherSub = -2;  // every sub-code no other row of the code names

// One row ties a code and sub-code to a method of one window. The method is a plain string handed
// to SendMessage, so the compiler doesn't notice when a window's method is renamed and its row is
// not. The mode reaches the window only with Pass::Command; for the other two kinds it is ignored.
struct Route {
    int32_t code;
    int32_t sub;
    int window;
    const char* method;
    Pass pass;
    int32_t mode = 0;
};

// The plain rows of the routing table: the window must be shown; sub-codes not listed do nothing.
constexpr Route kRoutes[] = {
    {5, 3, 7, "ApplyText3", Pass::Text},
    {5, 4, 7, "ApplyText4", Pass::Text},
    {17, 0, 60, "AddRecord", Pass::Text},
    {17, 1, 60, "ParseKeyword", Pass::Text},
    {17, 2, 60, "BuildGrid", Pass::Text},
    {18, kAnySub, 59, "ApplyModeText", Pass::Command},
    {19, 1, 38, "Open", Pass::Text},
    {19, 2, 38, "AddRecordLine", Pass::Text},
    {20, kAnySub, 1, "ApplyDetailText", Pass::Command},
    {21, 0, 61, "ApplyText", Pass::Text},
    {21, 1, 61, "MarkStep", Pass::Text},
    {22, 0, 18, "BuildRows", Pass::Text},
    {22, 1, 18, "MarkRows", Pass::Text},
    {25, 0, 73, "BuildItemRows", Pass::Command, 0},
    {25, 1, 73, "BuildTextRows", Pass::Command, 0},
    {25, 2, 73, "PlayOpenTween", Pass::None},
    {26, 0, 73, "BuildItemRows", Pass::Command, 1},
    {26, 1, 73, "BuildTextRows", Pass::Command, 1},
    {26, 2, 73, "PlayOpenTween", Pass::None},
    {27, 0, 73, "OpenTab", Pass::Text},
    {27, 1, 73, "BuildTabItems", Pass::Text},
    {27, 2, 73, "SelectItemByName", Pass::Text},
    {28, 0, 73, "OpenTabIfText", Pass::Text},
    {28, 1, 73, "ApplyModeText", Pass::Command, 1},
    {28, 2, 73, "SelectItemByName", Pass::Text},
    {29, 0, 73, "OpenTabIfText", Pass::Text},
    {29, 1, 73, "ApplyModeText", Pass::Command, 2},
    {29, 2, 73, "SelectItemByName", Pass::Text},
    {30, 0, 73, "OpenTabIfText", Pass::Text},
    {30, 1, 73, "ApplyModeText", Pass::Command, 3},
    {30, 2, 73, "SelectItemByName", Pass::Text},
    {31, 0, 73, "OpenTabIfText", Pass::Text},
    {31, 1, 73, "ApplyModeText", Pass::Command, 4},
    {31, 2, 73, "SelectItemByName", Pass::Text},
    {32, 99, 70, "SyncCachedFiles", Pass::Text},
    {32, 100, 70, "BuildRowsA", Pass::Text},
    {32, 0, 70, "BuildRowsB", Pass::Text},
    {32, kOtherSub, 70, "BuildRowsC", Pass::Text},
    {33, 0, 76, "ApplyText", Pass::Text},
    {34, 0, 71, "BuildRows", Pass::Text},
    {34, 1, 71, "ShowFromText", Pass::Text},
    {35, 0, 73, "SetTitle", Pass::Text},
    {36, 0, 72, "BuildRows", Pass::Text},
    {37, 0, 13, "ApplyModeText", Pass::Text},
    {37, 1, 13, "ShowPanel", Pass::Text},
    {38, 0, 13, "SelectFromText", Pass::Text},
    {39, 0, 13, "BuildCells", Pass::Text},
    {42, 0, 6, "ForwardCommandListText", Pass::Text},
    {42, 1, 6, "ForwardCommandListResult", Pass::Text},
    {43, 0, 62, "BuildList", Pass::Text},
    {43, 1, 62, "ShowEntryText", Pass::Text},
    {44, 0, 51, "BuildGrid", Pass::Text},
    {44, 1, 51, "MarkStep", Pass::Text},
    {45, 0, 79, "RebuildView", Pass::Text},
    {45, 1, 79, "ShowCountEffect", Pass::Text},
    {45, 2, 79, "RefreshCurrent", Pass::None},
    {45, 3, 79, "RemoveEntry", Pass::None},
    {46, 0, 52, "BuildRows", Pass::Text},
    {47, 0, 80, "ApplyText", Pass::Text},
    {47, 1, 80, "SelectCellByKey", Pass::Text},
    {48, 0, 1, "ApplyStatsText", Pass::Text},
    {48, 1, 1, "ApplyValueText", Pass::Text},
    {48, 2, 1, "ApplyLabelText", Pass::Text},
    {48, 10, 1, "ShowSubPanel", Pass::Text},
};

// Finds the row for a command by scanning the table once. An exact or kAnySub row wins at once,
// while a kOtherSub row is only remembered until the scan ends, so it may stand anywhere among the
// rows of its code. Code 32 with sub 99 gives SyncCachedFiles, and code 32 with sub 5 matches
// nothing exactly and gives BuildRowsC.
const Route* FindRoute(int32_t code, int32_t sub) {
    const Route* other = nullptr;
    bool codeKnown = false;
    for (const Route& r : kRoutes) {
        if (r.code != code) continue;
        codeKnown = true;
        if (r.sub == sub || r.sub == kAnySub) return &r;
        if (r.sub == kOtherSub) other = &r;
    }
    // Null covers both an unknown code and a known code without a fitting row, such as 33 with sub
    // 5. The caller drops the command in either case.
    return codeKnown ? other : nullptr;
}

// The integer before the first '?' of a text; 0 when it does not read as one.
int32_t LeadingInt(const std::string& text) {
    // Without a '?' find returns npos, and substr then takes the whole text.
    const std::string head = text.substr(0, text.find('?'));
    int32_t n = 0;
    auto [end, ec] = std::from_chars(head.data(), head.data() + head.size(), n);
    // The number must fill the whole head: "15?x" gives 15 and "-1" gives -1, but "12a?x", an
    // empty head, a leading space or a value too large for 32 bits gives 0. A caller therefore
    // can't tell a real 0 from unreadable text.
    if (ec != std::errc() || end != head.data() + head.size()) return 0;
    return n;
}

// Frame settings for the windows that a command can open by itself. The code is the lookup key,
// and the window number supplies both the asset name and the opener.
struct OpeningFrame {
    int32_t code;
    int window;
    WindowFrame::Layout layout;
    float titleY;  // < 0: the title bar is not moved
};
constexpr OpeningFrame kOpeningFrames[] = {
    {3, 16, {0, -33, 904, 737, 137, -427, 189, 854, 583}, 33},
    {40, 77, {0, -7, 1113, 680, 133, -535, 190, 1073, 608}, 70},
    {41, 78, {0, -10, 840, 660, 78, -388, 228, 777, 552}, 12},
    {45, 79, {0, -5, 1136, 700, 64, -543, 281, 1086, 628}, -1},
};

}  // namespace

// Opens the window listed for a code in kOpeningFrames: the current window is closed, the shared
// frame is laid out and shown, and the load starts with the payload for the window's opener. A
// code without a row does nothing.
void MainUiManager::OpenCommandWindow(int32_t code, EnvelopeData extra) {
    for (const OpeningFrame& f : kOpeningFrames) {
        if (f.code != code) continue;
        CloseCurrentWindow(true);
        if (Frame) {
            Frame->SetLayout(f.layout);
            // Zero is a valid height, so only a negative value skips the move. The row of code 45
            // holds -1 and leaves the title bar where it was.
            if (f.titleY >= 0) Frame->SetTitleBarY(f.titleY);
            Frame->Show(false, false, false);
            if (code == 40) Frame->SetTitleSprite(std::string(TitleSprite));
        }
        if (LoadingIndicator) LoadingIndicator->SetActive(true);
        // This flag is a member that keeps its value between loads, so it has to be set before
        // each LoadWindow call. The banner and the notice bar set it to false for theirs.
        CloseBeforeLoad = true;
        // Moving the payload out inside the loop is fine because the method returns right after,
        // so no later row can use the emptied value.
        LoadWindow(std::string(Window(f.window).name), OpenerFor(f.window), std::move(extra));
        return;
    }
}

// Without a session nothing is sent, and the caller isn't told.
void MainUiManager::SendRetryCommand() {
    if (auto session = Session()) session->SendTextCommand(RetryCommand, "", RetryCommandTail);
}

// Handles a window command in two stages. The switch takes the cases that need more than one plain
// send, such as opening a window, guards or retry state, and those return. Cases that break go on
// to the routing table: code 5 with sub 1 is finished in the switch, while code 5 with sub 3
// reaches ApplyText3 of window 7 through its row.
void MainUiManager::RouteWindowCommand(const MessageEnvelope& envelope) {
    auto table = envelope.Data.AsValue().AsTable();
    if (!table) {
        engine::Debug::LogWarning("interface queue 0x0D00: the payload is not a table; ignored");
        return;
    }
    // The command is shared because windows receive it as a shared pointer to const. The text
    // reference taken below points into this object, which stays alive until the method ends.
    auto command = std::make_shared<WindowCommand>();
    command->code = table->GetInt32(PayloadKey::NoticeA);
    command->subCode = table->GetInt32(PayloadKey::NoticeB);
    command->text = table->GetText(PayloadKey::Text);
    command->id = table->GetUInt32(PayloadKey::CharacterId);
    const int32_t code = command->code;
    const int32_t sub = command->subCode;
    const std::string& text = command->text;
    // Every send to a window in this method goes through here, so a command for a window that is
    // not shown is dropped without a log line.
    auto send = [this](int window, const char* method, const engine::MessageArg& arg = {}) {
        if (WindowExists(window)) windows_[static_cast<size_t>(window)]->SendMessage(method, arg);
    };
    switch (code) {
        case 3:
            // The guards run in order and the first that fails ends the command, so GuardB isn't
            // asked after GuardA has refused. This holds even when window 16 is already shown.
            if (!GuardA() || !GuardB()) return;
            if (!WindowExists(16)) {
                // The sub-code doesn't matter while the window is closed: any of them opens it,
                // and the untouched payload goes along to the opener. Sub-codes 0 and 1 differ
                // only once the window is shown.
                OpenCommandWindow(3, envelope.Data);
            } else if (sub == 0) {
                OnMessage(0x1001);
            } else if (sub == 1) {
                send(16, "Open", engine::MessageArg(std::shared_ptr<const WindowCommand>(command)));
            }
            return;
        case 5:
            // Two windows take the same text, which one table row can't express. The nameplate is
            // refreshed even when neither window is shown.
            if (sub == 1) {
                send(7, "ApplyFlagsText", text);
                send(1, "ApplyFlagsText", text);
                RefreshHeroNameplate();
                return;
            }
            break;
        case 8: OnMessage(0x1022, envelope.Data); return;
        case 14: OnMessage(0x1028, envelope.Data); return;
        // Unlike code 3, no guard is asked and the sub-code isn't looked at: a shown window gets
        // the command, otherwise the window is opened with the payload.
        case 40:
            if (WindowExists(77))
                send(77, "Open", engine::MessageArg(std::shared_ptr<const WindowCommand>(command)));
            else
                OpenCommandWindow(40, envelope.Data);
            return;
        case 41:
            // Sub 1 only opens the window; if it is already shown, nothing happens. Every other
            // sub-code goes on to the retry step below.
            if (sub == 1) {
                if (!WindowExists(78)) OpenCommandWindow(41, envelope.Data);
                return;
            }
            // Only the part before the first '?' is compared, so the mark may be followed by more
            // text. After the countdown is ended the code still goes on to the retry check.
            if (sub == 2 && text.substr(0, text.find('?')) == CountdownMark) {
                CornerRetry.countdownActive = 0;
                OnMessage(0x3B01);
            }
            // Modes 2 and 3 hold back another send. The mode becomes 2 before the command goes
            // out, so repeats of this message send nothing more until the mode changes to some
            // other value.
            if (CornerRetry.mode != 2 && CornerRetry.mode != 3) {
                CornerRetry.mode = 2;
                SendRetryCommand();
            }
            return;
        case 45:
            // Sub 0 opens the window only when it is not shown. For a shown window the same
            // command breaks out to the table and arrives as RebuildView.
            if (sub == 0 && !WindowExists(79)) {
                // The same notices as code 3, but the window opens all the same.
                GuardA();
                GuardB();
                // The opener gets only the text, wrapped as a value, and not the whole table that
                // codes 3, 40 and 41 pass on.
                OpenCommandWindow(45, Value::Text(text));
                return;
            }
            break;
        case 46:
            // The text carries a number: above 0 it is stored as the retry value, -1 asks for
            // another try, and 0, other negatives or unreadable text change nothing. "15?x" stores
            // 15.
            if (sub == 10) {
                const int32_t n = LeadingInt(text);
                if (n > 0) {
                    CornerRetry.value = n;
                } else if (n == -1) {
                    // The count is checked before it is raised, and it is raised in both branches.
                    // With count 9, a -1 sets mode 3, starts the routine and leaves 10; the next
                    // -1 sets mode 2, starts nothing and leaves 11.
                    if (CornerRetry.count < 10) {
                        CornerRetry.mode = 3;
                        StartCoroutine("RetryCommandRoutine");
                    } else {
                        CornerRetry.mode = 2;
                    }
                    ++CornerRetry.count;
                }
                return;
            }
            if (sub == 1) {
                // The value is cleared even when no window is closed. Window 52 is closed only if
                // it is also the current one, because CloseCurrentWindow acts on whichever window
                // is current.
                CornerRetry.value = 0;
                if (CurrentWindowId == 52 && WindowExists(52)) CloseCurrentWindow(true);
                return;
            }
            break;
        default: break;
    }
    const Route* route = FindRoute(code, sub);
    if (!route) return;
    switch (route->pass) {
        case Pass::None: send(route->window, route->method); break;
        case Pass::Text: send(route->window, route->method, text); break;
        case Pass::Command: {
            // The row's mode is set on a copy, and the window gets that copy. The mode is what
            // separates codes that share a method: 25 and 26 with sub 0 both call BuildItemRows on
            // window 73, with mode 0 and mode 1.
            auto withMode = std::make_shared<WindowCommand>(*command);
            withMode->mode = route->mode;
            send(route->window, route->method, engine::MessageArg(std::shared_ptr<const WindowCommand>(withMode)));
            break;
        }
    }
}

// ---- Resource codes (0x0400)

void MainUiManager::RouteResourceCode(const MessageEnvelope& envelope) {
    // The table is fetched here just to check the payload's type. No code is read from it; the
    // whole table is passed on and the receiver picks out what it needs.
    auto table = envelope.Data.AsValue().AsIntTable();
    if (!table) {
        engine::Debug::LogWarning("interface queue 0x0400: the payload is not an integer table; ignored");
        return;
    }
    // The windows (and the trading panel's sell dialog) hear the code through their families' routes,
    // in step order around this one.
    if (HudPopupsObject) HudPopupsObject->SendMessage("ApplyResourceCode", envelope.Data.AsValue().AsIntTable());
}

// ---- Banner, notice bar, personal overlay

void MainUiManager::ToggleScrollingBanner(const MessageEnvelope& envelope) {
    // A non-zero flag in the table loads the banner with the full payload, and zero takes it down.
    // The load is not skipped when a banner is already shown.
    auto table = envelope.Data.AsValue().AsTable();
    if (!table) {
        engine::Debug::LogWarning("interface queue 0x8006: the payload is not a table; ignored");
        return;
    }
    const int id = window_ids::ScrollingBanner;
    if (table->GetInt32(PayloadKey::Notice3FAC) != 0) {
        CloseBeforeLoad = false;
        // Each load takes the next number, and its callback raises bannerOpened_ to that number at
        // least. If request 2 finishes before request 1, the value goes to 2 and stays there when
        // 1 arrives.
        const int request = ++bannerRequests_;
        // The callback may run after the manager is gone, so it holds a reference that it tests
        // before touching bannerOpened_.
        engine::Ref<MainUiManager> self(this);
        LoadWindow(std::string(Window(id).name),
                   [self, request, open = OpenerFor(id)](const std::shared_ptr<engine::Asset>& asset, const EnvelopeData& extra) {
                       if (self) self->bannerOpened_ = std::max(self->bannerOpened_, request);
                       open(asset, extra);
                   },
                   envelope.Data);
        return;
    }
    if (!WindowExists(id)) return;
    // The window must still exist to act on DestroyHolder, so the message goes before Destroy. The
    // slot is cleared after that, since both calls reach the window through it.
    windows_[id]->SendMessage("DestroyHolder");
    engine::Object::Destroy(windows_[id]);
    ClearSlot(id);
    engine::Resources::UnloadUnusedAssets();
}

// Brings the notice bar in line with the session's current text: an empty text removes the bar, a
// shown bar gets the new text, and otherwise the bar is loaded. A missing session counts as an
// empty text.
void MainUiManager::UpdateServerNoticeBar() {
    auto session = Session();
    const std::string text = session ? session->GetServerNoticeText() : std::string();
    const int id = window_ids::SplitLabel;
    if (text.empty()) {
        if (WindowExists(id)) {
            engine::Object::Destroy(windows_[id]);
            ClearSlot(id);
            engine::Resources::UnloadUnusedAssets();
        }
        // Runs for every empty text, even when no bar was shown, so RestoreNoticeArea has to cope
        // with an area that was never changed.
        RestoreNoticeArea();
        return;
    }
    if (WindowExists(id)) {
        windows_[id]->SendMessage("Show", text);
        return;
    }
    // Not under a window that stands over the map: the window's opening would put it away.
    if (CurrentWindowId != 0 && WindowExists(CurrentWindowId)) return;
    if (NoticeAreaObject) NoticeAreaObject->SetActive(false);
    if (TargetSubPanel && NoticeBarHolder) {
        // The parent is changed first because the local position below is measured from the new
        // parent. Both objects must exist, or the panel stays where it is.
        TargetSubPanel->transform()->SetParent(NoticeBarHolder->transform(), false);
        TargetSubPanel->transform()->SetLocalPosition({138, -600, 0});
    }
    CloseBeforeLoad = false;
    LoadWindow(std::string(Window(id).name), OpenerFor(id), {});
}

// The payload is a character id. For the hero it toggles overlay 82 and then queues an action in
// the scene; for any other character it only refreshes that one's nameplate.
void MainUiManager::TogglePersonalOverlay(const MessageEnvelope& envelope) {
    const Value& v = envelope.Data.AsValue();
    if (!v.IsInteger()) {
        engine::Debug::LogWarning("interface queue 0x8008: the payload is not a number; ignored");
        return;
    }
    const int64_t e = v.AsInteger();
    auto* hero = WorldState::Hero ? WorldState::Hero.get() : nullptr;
    // The comparison is made in 64 bits. Cast down to 32 bits, a payload of -1 would become
    // 4294967295 and could pass for an id.
    const bool isHero = hero && e == static_cast<int64_t>(hero->Id);
    if (!isHero) {
        // Negative values name no character and are dropped before the cast to unsigned.
        if (e >= 0) RefreshNameplate(static_cast<uint32_t>(e));
        return;
    }
    if (!WindowExists(82)) {
        CloseCurrentWindow(true);
        // The overlay is entered as current and as open before its load is started. The current
        // window is closed ahead of that, so the new entries are not in place while it closes.
        CurrentOverlayId = 82;
        OpenOverlayIds.push_back(82);
        LoadStackedOverlay(envelope.Data);
        RefreshHeroNameplate();
    } else {
        DestroyWindow(82, true);
    }
    // The scene builds the payload: its handler reads the keys it writes.
    EffectRequest cast;
    // The action is queued after closing the overlay as well as after opening it. Source and
    // target are both the hero, and the position is taken from the hero's pixel coordinates.
    cast.Text = std::string(PersonalActionText);
    cast.Kind = 602;
    cast.SourceId = cast.TargetId = hero->Id;
    cast.CellX = hero->PixelX;
    cast.CellY = hero->PixelY;
    // Without a world root or a scene controller on it the action is dropped, but the overlay has
    // already been toggled.
    if (GameGlobals::WorldRoot)
        if (auto scene = GameGlobals::WorldRoot->GetComponent<SceneController>())
            scene->EnqueueMessage(std::make_shared<MessageEnvelope>(0x8109, Value::Table(scene_events::ActionWithGainsPayload(cast))));
}

// Applies the session's player record to the hero's nameplate. The hero, the session and the
// player record must all be there and the hero must be an ActorObject; otherwise nothing changes.
void MainUiManager::RefreshHeroNameplate() {
    if (!WorldState::Hero) return;
    auto session = Session();
    auto player = session ? session->Player.Get() : nullptr;
    if (auto* actor = dynamic_cast<ActorObject*>(WorldState::Hero.get()); actor && player) WorldState::ApplyActorNameplate(player, actor);
}

// Changes the marker by setting the hero's name again. SetName takes name, colour and marker
// together, so the present name and colour are read back and passed in unchanged.
void MainUiManager::UpdateHeroMarker(bool marker) {
    auto* hero = WorldState::Hero.get();
    if (!hero) return;
    // The colour the name plate last chose for the hero is the one its label shows.
    int32_t rgb = 0;
    if (UILabel* label = hero->NameLabel.get()) {
        const engine::Color c = label->color();
        // The clamp keeps each channel within 0 to 255, so none can spill into its neighbour when
        // they are packed. A colour of 1.0, 0.5, 0.0 becomes 255, 128, 0 and packs to 0xFF8000.
        // Without a label the colour stays 0, which is black.
        auto channel = [](float v) { return static_cast<int32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        rgb = channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
    }
    hero->SetName(hero->Name, rgb, marker);
}

// Finds a character's record in the session's map and its actor in the registry, and applies one
// to the other. If either can't be found, nothing happens.
void MainUiManager::RefreshNameplate(uint32_t id) {
    auto session = Session();
    auto registry = WorldState::Registry;
    if (!session || !registry) return;
    std::shared_ptr<InterCharacter> record;
    if (auto map = session->MapInfo.Get()) {
        // The lock covers only the lookup. The shared pointer copied out keeps the record alive,
        // so the nameplate is updated after the monitor has been released.
        std::lock_guard lock(map->Monitor());
        if (auto* found = map->CharactersByKey.Find(characterlookup::KeyOf(id))) record = *found;
    }
    if (!record) return;
    // The cast gives null both for an id the registry doesn't find and for an object that is not
    // an ActorObject, so one test covers both.
    if (auto* actor = dynamic_cast<ActorObject*>(registry->FindById(id))) WorldState::ApplyActorNameplate(record, actor);
}

// ---- Image-ready notices (0x0401)

namespace {

// One row tells one window that a picture for a requester code is ready. As in the routing table,
// the method is found by its string name. A false passName is for a method called without the
// picture's name, as in the row for 0x1908.
struct ImageTarget {
    int32_t code;
    int window;  // 0: the manager's own reference named by the method
    const char* method;
    bool passName = true;
};

// Rows of one code run in table order; every shown window of the code is told.
constexpr ImageTarget kImageTargets[] = {
    {0x0120, 6, "OnIconReady"},
    {0x0302, 1, "OnIconReady"},
    {0x0302, 68, "OnIconReady"},
    {0x0303, 1, "OnIconReadyB"},
    {0x0406, 6, "OnIconReadyGridPanels"},
    {0x0407, 12, "OnIconReady"},
    {0x0408, 28, "OnIconReady"},
    {0x0409, 27, "OnIconReady"},
    {0x0410, 9, "OnIconReady"},
    {0x0412, 6, "OnIconReadyFourValuePanel"},
    {0x0413, 6, "OnIconReadyFourValuePanel2"},
    {0x0414, 6, "OnIconReadyListPanel"},
    {0x0415, 38, "OnIconReady"},
    {0x0416, 61, "OnRowIconReady"},
    {0x0417, 18, "OnRowIconReady"},
    {0x0418, 71, "OnIconReady"},
    {0x0419, 72, "OnIconReady"},
    {0x0420, 13, "OnIconReady"},
    {0x0421, 62, "OnIconReady"},
    {0x0422, 51, "OnIconReady"},
    {0x0423, 52, "OnIconReady"},
    {0x0502, 5, "OnIconReady"},
    {0x0E02, 7, "OnIconReady"},
    {0x0F01, 64, "OnIconReady"},
    {0x0F02, 68, "OnIconReady"},
    {0x1036, 19, "OnIconReady"},
    {0x1036, 24, "OnIconReady"},
    {0x1036, 20, "OnIconReady"},
    {0x1036, 21, "OnIconReady"},
    {0x1036, 23, "OnIconReady"},
    {0x1036, 22, "OnIconReady"},
    {0x1908, 60, "OnIconReady", false},
    {0x2103, 59, "OnIconReady"},
    {0x3A02, 77, "OnIconReady"},
    {0x3E00, 81, "OnIconReady"},
};

}  // namespace

// Tells the interface that a requested picture has arrived, choosing receivers by the requester's
// id. The switch serves receivers that need a choice between windows or have no window slot, and
// those cases return. Ids that break out of it are looked up in the table.
void MainUiManager::NotifyImageReady(const MessageEnvelope& envelope) {
    auto request = envelope.Data.AsObject<ImageRequest>();
    if (!request) {
        engine::Debug::LogWarning("interface queue 0x0401: the payload is not an image request; ignored");
        return;
    }
    const std::string& name = request->Name;
    switch (request->RequesterId) {
        case 0x0402:
            // Only the first bag that is shown hears of it.
            for (int bag : {4, 66, 15, 46})
                if (WindowExists(bag)) {
                    windows_[static_cast<size_t>(bag)]->SendMessage("OnIconReady", name);
                    return;
                }
            return;
        case 0x0405:
            if (HudPopupsObject) HudPopupsObject->SendMessage("OnIconReady", name);
            return;
        case 0x3700:
            // The item information popup lives in the interface scene without a window id.
            if (auto popup = engine::GameObject::Find("ItemInfoPopup")) popup->SendMessage("OnIconReady", name);
            return;
        case 0x0D02:
            // The bar reloads its layout, which redraws every slot.
            if (ShortcutBarRef) ShortcutBarRef->gameObject()->SendMessage("OnIconReady");
            return;
        case 0x0B02:
            // The trading panel has no window slot: it is found by its object's name.
            if (auto panel = engine::GameObject::Find("CostActionPanel")) panel->SendMessage("OnIconReady", name);
            return;
        case 0x1909:
            // The NPC dialog is told only when window 69 is not shown. Neither call passes the
            // picture's name.
            if (WindowExists(69))
                windows_[69]->SendMessage("OnIconReady");
            else if (NpcDialogObject)
                NpcDialogObject->SendMessage("RebuildOptions");
            return;
        case 0x0F02:
            // The target panel's own inspect window shows pictures of the same requester (and window 68 below).
            if (TargetPanelObject) TargetPanelObject->SendMessage("OnIconReady", name);
            break;
        default: break;
    }
    for (const ImageTarget& t : kImageTargets) {
        // The loop goes on after a match because a code may have several rows: 0x0302 reaches
        // windows 1 and 68, each only if shown. An id without a row ends here with no effect.
        if (t.code != request->RequesterId || !WindowExists(t.window)) continue;
        if (t.passName)
            windows_[static_cast<size_t>(t.window)]->SendMessage(t.method, name);
        else
            windows_[static_cast<size_t>(t.window)]->SendMessage(t.method);
    }
}
