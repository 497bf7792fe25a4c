// Window slots, closing and destroying, loading from window bundles, and the openers.
#include <algorithm>
#include <exception>
#include <string>

#include "core/GameGlobals.h"
#include "data/ResourceLoader.h"
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/media/engine/AssetBundle.h"
#include "platform/media/engine/AudioClip.h"
#include "platform/media/engine/AudioSource.h"
#include "platform/engine/Input.h"
#include "platform/ui/UIKeyBinding.h"
#include "platform/ui/UILabel.h"
#include "platform/media/engine/WWW.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/records/InterPlayer.h"
#include "scene/DisplayPixesObject.h"
#include "scene/StatusEffects.h"
#include "tween/TweenEngine.h"
#include "ui/HudSeams.h"
#include "ui/WindowBody.h"
#include "ui/MainUiManager.h"
#include "ui/StartupFlowBase.h"
#include "ui/WindowCloseButton.h"
#include "ui/WindowWiring.h"

namespace {

using session_view::Session;

// Id 0 stands for no window, so valid slots run from 1 to SlotCount - 1. The methods below make
// this test before they cast an outside id to an array index.
bool IsSlot(int id) { return id > 0 && id < window_ids::SlotCount; }

using window_wiring::ArgOf;

// An empty reference gives a default vector, so the openers can compute a position from an anchor
// without testing it first.
engine::Vector3 LocalPositionOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->transform()->localPosition() : engine::Vector3{};
}

// The flag is stored even when there is no registry; the registry is told only when one exists.
void HideActorOverlays(bool hidden) {
    WorldState::OverlaysHidden = hidden;
    if (WorldState::Registry) WorldState::Registry->SetOverlaysHidden(hidden);
}

// The dialogs that displace one another, in the order ReplaceDialogs takes them down. Ids 54 and
// 37 are not listed, so the login base and the banner stay up when one dialog replaces another.
constexpr int kDialogReplaceOrder[] = {31, 32, 36, 33, 49, 48};

// A window with a close control of its own (the one Escape presses) shows that one only: the frame's
// would be a second one, at the screen's corner. Any other window needs the frame's, whatever the
// window before it wanted.
void SettleFrameClose(const engine::Ref<WindowCloseButton>& close, engine::GameObject& window) {
    if (!close) return;
    bool ownClose = false;
    for (const auto& binding : window.GetComponentsInChildren<UIKeyBinding>(true))
        ownClose = ownClose || (binding && binding->keyCode == static_cast<int>(engine::KeyCode::Escape));
    close->gameObject()->SetActive(!ownClose);
}

}  // namespace

// ---- Slots

bool MainUiManager::WindowExists(int id) const { return IsSlot(id) && windows_[static_cast<size_t>(id)]; }

// The pointer is borrowed from the reference in the map. Null means either that the id has no
// entry or that its entry is empty, so callers test the result and not the map.
engine::GameObject* MainUiManager::Companion(int id) const {
    auto it = companions_.find(id);
    return it != companions_.end() ? it->second.get() : nullptr;
}

engine::Ref<engine::GameObject> MainUiManager::WindowObject(int id) const {
    return IsSlot(id) ? windows_[static_cast<size_t>(id)] : engine::Ref<engine::GameObject>();
}

bool MainUiManager::OpenFlag(int id) const { return IsSlot(id) && flags_[static_cast<size_t>(id)]; }

// Forgets a window without destroying it, so callers destroy the object first, while the slot
// still refers to it. Clearing the reference, the flag and the kept component together lets the id
// be asked for again. The landing_ count is left alone because it follows bundles on their way,
// not windows on screen.
void MainUiManager::ClearSlot(int id) {
    if (!IsSlot(id)) return;
    windows_[static_cast<size_t>(id)].reset();
    flags_[static_cast<size_t>(id)] = false;
    kept_[static_cast<size_t>(id)].reset();
}

// ---- Closing

void MainUiManager::CloseCurrentWindow(bool unload) {
    // Brings back the overlays that a CurrentHiding load hid. With no current window the id is 0,
    // WindowExists fails, and only the shared parts further down (container, frame, button,
    // indicator) are reset.
    HideActorOverlays(false);
    const int id = CurrentWindowId;
    // The NPC dialogue and the task list are part of the display: they are hidden, never destroyed.
    if (id == 44) HideConversation();
    if (WindowExists(id)) {
        engine::GameObject& window = *windows_[static_cast<size_t>(id)];
        bool destroy = true;
        // These messages go out before the Destroy below, while the window can still receive them
        // and let go of what it holds.
        switch (id) {
            case 1: window.SendMessage("ReleaseEffectSheets"); break;
            case 5: window.SendMessage("ResetSlots"); break;
            case 9:
            case 73:
                if (LoadingIndicator) {
                    // Only x returns to 0; y and z are kept. OpenStandard moves the indicator to x
                    // 100 for windows marked indicatorAside, so (100, 20, -250) becomes (0, 20,
                    // -250) here.
                    auto p = LoadingIndicator->transform()->localPosition();
                    LoadingIndicator->transform()->SetLocalPosition({0, p.y, p.z});
                }
                break;
            case 11: window.SendMessage("HidePage"); break;
            case 47: window.SendMessage("ResumeTaskOnClose"); break;
            case 46:
                // The storage grid beside the storage bag goes with it.
                if (auto storage = Companion(46)) storage->SendMessage("PutAway");
                break;
            case 59: window.SendMessage("ReleaseModelSheets"); break;
            case 79: window.SendMessage("ReleaseSheets"); break;
            case 64:
                if (!AvatarRecordText().empty())
                    if (auto session = Session()) session->SendManagerQuery();
                break;
            case 45:
                if (LoadingIndicator) LoadingIndicator->transform()->SetLocalPosition({0, 0, -250});
                break;
            // These two keep their slot and flag after this call although CurrentWindowId becomes
            // 0, so WindowExists still reports them until DestroyWindow runs.
            case 53:
            case 82: destroy = false; break;  // DestroyWindow takes them down
            default: break;
        }
        if (destroy) {
            // Destroy reads the reference in the slot, so it has to come before ClearSlot empties
            // it.
            engine::Object::Destroy(windows_[static_cast<size_t>(id)]);
            ClearSlot(id);
        }
        // The corner map folds back when the skill panel goes, even when the player unfolded it.
        if (id == 5 && MinimapObject) MinimapObject->SendMessage("FoldBack");
        // The hero's status panel shows what the tabbed window changed; the pay overlay goes with it.
        if (id == 6 && WorldState::Hero) {
            status_effects::ShowEntityStatus(WorldState::Hero->Id);
            // While window 55 stands, LoadWindow turns away requests for nearly every other
            // window. Left behind without window 6, it would keep blocking them.
            if (WindowExists(55)) {
                engine::Object::Destroy(windows_[55]);
                ClearSlot(55);
            }
        }
    }
    CurrentWindowId = 0;
    if (WindowContainer) {
        // The tween is stopped before scale and position are set; one still running would write
        // over these values on its next step.
        TweenEngine::Stop(WindowContainer);
        WindowContainer->transform()->SetLocalScale({1, 1, 1});
        WindowContainer->transform()->SetLocalPosition({0, 0, -50});
    }
    if (Frame) Frame->Hide();
    // A window whose table entry has a negative mode does not set the button in OpenStandard, so
    // it opens with this value still in place.
    if (CloseButton) CloseButton->Mode = 6;
    if (LoadingIndicator) LoadingIndicator->SetActive(false);
    // Unloading comes last, once the slot no longer refers to the window. Callers pass false to
    // skip it.
    if (unload) engine::Resources::UnloadUnusedAssets();
}

// Takes a window down by the destroy case in its table entry, whether or not it is the current
// one. Unlike CloseCurrentWindow it leaves CurrentWindowId, the frame and the container as they
// are, so it suits dialogs and overlays that stand beside the current window.
void MainUiManager::DestroyWindow(int windowId, bool unload) {
    const auto slot = static_cast<size_t>(windowId);
    const WindowInfo& info = Window(windowId);
    switch (info.destroy) {
        case DestroyCase::StackFront:
            // The front is the oldest toast. Its entry leaves both vectors together, because index
            // i must name the same toast in each of them.
            if (!StackEntries.empty()) {
                engine::Object::Destroy(StackEntries.front());
                StackEntries.erase(StackEntries.begin());
                StackEntryPositions.erase(StackEntryPositions.begin());
            }
            break;
        case DestroyCase::Slot:
            // Leaves the switch and not the method, so a requested unload still runs when the
            // window is already gone. WindowExists also turns away ids outside the slot range
            // before the array is indexed.
            if (!WindowExists(windowId)) break;
            if (!info.destroyMessage.empty()) windows_[slot]->SendMessage(std::string(info.destroyMessage));
            // x and y go home while z is kept: from (137, 0, -250), where dialog 36 may have put
            // it, to (0, 0, -250).
            if (info.indicatorHome && LoadingIndicator)
                LoadingIndicator->transform()->SetLocalPosition({0, 0, LocalPositionOf(LoadingIndicator).z});
            engine::Object::Destroy(windows_[slot]);
            ClearSlot(windowId);
            break;
        case DestroyCase::Kept: break;
    }
    if (unload) engine::Resources::UnloadUnusedAssets();
}

// ---- Loading

void MainUiManager::LoadWindow(const std::string& name, WindowLoadedCallback callback, EnvelopeData extra) {
    // A name missing from the table gives null. Its bundle is still loaded and its callback still
    // runs, but with id 0, so no slot, flag or count is touched.
    const WindowInfo* info = WindowByName(name);
    // While window 55 is up, only windows 6, 75 and the two prompts may load. Any other request
    // ends here without its callback being called, and CurrentWindowId falls back to 6 if that
    // window stands, or to 0 with the frame hidden.
    if (WindowExists(55)) {
        const bool passes = info && (info->id == 6 || info->id == window_ids::ValuePrompt || info->id == window_ids::TextPrompt ||
                                     info->id == 75);
        if (!passes) {
            if (WindowExists(6)) {
                CurrentWindowId = 6;
            } else {
                if (Frame) Frame->Hide();
                CurrentWindowId = 0;
            }
            return;
        }
    }
    // The old window must close before the new id is stored, because CloseCurrentWindow acts on
    // CurrentWindowId and then zeroes it. Going from 5 to 11, it takes down 5 and leaves 0, and 11
    // is set afterwards. In the other order it would look for window 11 and leave 5 standing.
    if (CurrentWindowId != 0 && CloseBeforeLoad) CloseCurrentWindow(true);
    std::string bundle = name;
    int id = 0;
    if (info && info->load != LoadCase::None) {
        id = info->id;
        // The request is recorded now, before the bundle arrives. When it lands, the openers
        // compare this state with their guard to tell whether the window is still wanted.
        switch (info->load) {
            case LoadCase::CurrentHiding:
                // This has to follow the close above, which shows the overlays again.
                HideActorOverlays(true);
                [[fallthrough]];
            case LoadCase::Current:
                CurrentWindowId = id;
                flags_[static_cast<size_t>(id)] = true;
                break;
            // With no flag set, a failed load cannot be recognised by OpenFlag, which is why
            // LoadWindowRoutine has a separate branch for this case that looks at CurrentWindowId.
            case LoadCase::CurrentNoFlag: CurrentWindowId = id; break;
            case LoadCase::Overlay:
                // CurrentWindowId is untouched, so the window beneath stays the current one.
                // LoadStackedOverlay later reads CurrentOverlayId to know which overlay to load
                // again.
                CurrentOverlayId = id;
                flags_[static_cast<size_t>(id)] = true;
                break;
            case LoadCase::FlagOnly: flags_[static_cast<size_t>(id)] = true; break;
            case LoadCase::None: break;
        }
        // Window 2's own load has already passed the close above. From here on, loads leave the
        // current window standing until something sets the flag again, as RequestCellListWindow
        // does.
        if (id == 2) CloseBeforeLoad = false;
        // The four bag windows share window 4's prefab.
        if (id == 15 || id == 46 || id == 66) bundle = std::string(Window(4).name);
    } else if (info) {
        id = info->id;
    }
    // A count and not a flag, since the same window can be asked for twice before the first bundle
    // lands. Two requests for 31 give 2, and the first landing leaves 1, so the slot still counts
    // as on its way.
    if (id > 0 && id < window_ids::SlotCount) ++landing_[static_cast<size_t>(id)];
    // The routine gets the window's own id even when the bundle is another's: a request for 15
    // loads window 4's bundle but lands in slot 15. CurrentWindowId goes along as it stands now,
    // so that a failure can tell whether a later request has overtaken this one.
    StartCoroutine(LoadWindowRoutine(ResourceLoader::PackageDataUrl(bundle + std::string(ResourceLoader::WindowBundleSuffix)), std::move(callback), std::move(extra), id,
                                     CurrentWindowId));
}

// The parameters are taken by value because the coroutine suspends at the request and outlives the
// call that started it; references to the caller's strings or data would dangle.
engine::Coroutine MainUiManager::LoadWindowRoutine(std::string address, WindowLoadedCallback callback, EnvelopeData extra,
                                                   int windowId, int32_t requestedId) {
    engine::WWW request(address);
    co_await request;
    const bool counted = windowId > 0 && windowId < window_ids::SlotCount;
    const size_t slot = static_cast<size_t>(windowId);
    // The count drops before the callback runs, so an opener that looks at landing_ sees only the
    // bundles still on their way.
    if (counted && landing_[slot] > 0) --landing_[slot];
    // A close held for this bundle lasts only while one is on its way: each exit below clears it when
    // no other is.
    std::shared_ptr<engine::AssetBundle> bundle = request.error().empty() ? request.assetBundle() : nullptr;
    if (!bundle) {
        engine::Debug::LogError("window bundle " + address + ": " + (request.error().empty() ? "not a bundle" : request.error()));
        // Undo the request while it is still the current one, so that the window can be asked for again.
        const WindowInfo& info = Window(windowId);
        const bool setsCurrent = info.load == LoadCase::Current || info.load == LoadCase::CurrentHiding;
        // A request that made itself current is undone only if nothing has replaced it. Suppose 11
        // is asked for and then 5, both as Current: when 11 fails, CurrentWindowId is 5 but
        // requestedId is 11, so the state belonging to 5 is left alone. Overlays and flag-only
        // windows need just their flag to be set.
        if (windowId != 0 && OpenFlag(windowId) && (!setsCurrent || CurrentWindowId == requestedId)) {
            flags_[static_cast<size_t>(windowId)] = false;
            if (setsCurrent && CurrentWindowId == windowId) CurrentWindowId = 0;
            if (LoadingIndicator) LoadingIndicator->SetActive(false);
        } else if (windowId != 0 && info.load == LoadCase::CurrentNoFlag && CurrentWindowId == windowId) {
            CurrentWindowId = 0;
            if (LoadingIndicator) LoadingIndicator->SetActive(false);
        }
        if (counted && landing_[slot] == 0) closedBeforeLanding_[slot] = false;
        co_return;
    }
    std::shared_ptr<engine::Asset> asset = bundle->mainAsset();
    if (callback) {
        // An exception from an opener is logged and stops here, so the bundle is still unloaded
        // and a held close is still cleared.
        try {
            callback(asset, extra);
        } catch (...) {
            engine::Debug::LogException("window opener of " + address, std::current_exception());
        }
    }
    // The asset has to outlive its bundle: the role selection opener, for one, waits before it
    // instantiates what it was given. Passing false lets go of the bundle but keeps what was
    // loaded from it.
    bundle->Unload(false);
    // This comes after the callback because OpenDialog reads the mark to drop a dialog closed
    // while its bundle was on the way. Cleared earlier, that dialog would open after all.
    if (counted && landing_[slot] == 0) closedBeforeLanding_[slot] = false;
}

void MainUiManager::LoadStackedOverlay(EnvelopeData data) {
    // Turned off before LoadWindow reads it, so the window under the overlay is not closed. It
    // stays off afterwards, even when there is no overlay to load again.
    CloseBeforeLoad = false;
    if (CurrentOverlayId > 0 && Window(CurrentOverlayId).restacks)
        LoadWindow(std::string(Window(CurrentOverlayId).name), OpenerFor(CurrentOverlayId), std::move(data));
}

void MainUiManager::LoadDialogWindow(int id, EnvelopeData data) {
    // The banner's id (37) asks for the return dialog its opener keeps; that dialog is not asked by its own.
    const int dialog = id == 37 ? window_ids::ReturnDialog : id;
    if (id != window_ids::ReturnDialog && Window(dialog).opener == Opener::Dialog)
        LoadWindow(std::string(Window(dialog).name), OpenerFor(dialog), std::move(data));
    if (LoadingIndicator) LoadingIndicator->SetActive(false);
    // The login base is requested along with a dialog when it is not up yet. If two requests for
    // it overlap, OpenDialog drops the second landing because the slot is already filled.
    if (!WindowExists(54) && id != 37 && id != 54) LoadWindow(std::string(Window(54).name), OpenerFor(54), {});
}

void MainUiManager::RequestReturnBanner() { LoadWindow(std::string(Window(37).name), OpenerFor(37), {}); }

void MainUiManager::RequestCellListWindow() {
    // LoadWindow reads this at once, so it must be set first for the current window to be closed.
    CloseBeforeLoad = true;
    LoadWindow(std::string(Window(18).name), OpenerFor(18), {});
}

// ---- Openers

WindowLoadedCallback MainUiManager::OpenerFor(int id) {
    // The callback runs after the load, so it holds a reference to the manager and tests it before
    // use. Only the id is captured; the opener family is looked up when the bundle lands.
    engine::Ref<MainUiManager> self(this);
    return [self, id](const std::shared_ptr<engine::Asset>& asset, const EnvelopeData& extra) {
        if (!self) return;
        switch (Window(id).opener) {
            case Opener::Overlay: self->OpenOverlay(id, asset, extra); return;
            case Opener::Toast: self->OpenToast(asset, extra); return;
            case Opener::Dialog: self->OpenDialog(id, asset, extra); return;
            case Opener::WhenFeatureReady: self->OpenFeatureWindowWhenReady(asset, extra); return;
            case Opener::Standard: self->OpenStandard(id, asset, extra); return;
        }
    };
}

// Null means either WindowParent::None or a root that has not been set, and callers cannot tell
// the two apart.
engine::Transform* MainUiManager::ParentOf(WindowParent parent) const {
    auto of = [](const engine::Ref<engine::GameObject>& g) -> engine::Transform* { return g ? g->transform() : nullptr; };
    switch (parent) {
        case WindowParent::WindowRoot: return of(WindowRoot);
        case WindowParent::UpperRoot: return of(UpperWindowRoot);
        case WindowParent::Frame: return Frame ? Frame->transform() : nullptr;
        case WindowParent::SystemMenu: return SystemMenuRoot.get();
        case WindowParent::Popups: return of(HudPopupsObject);
        case WindowParent::LoginRoot: return of(LoginWindowRoot);
        case WindowParent::Minimap: return of(MinimapObject);
        case WindowParent::None: return nullptr;
    }
    return nullptr;
}

// Undoes a failed opening so that the window can be asked for again: the object goes, then
// ClearSlot drops its flag. CurrentWindowId is reset only if it still names this window, so a
// newer request survives. Pointers to the window are dead afterwards, which is why the callers
// return null at once.
void MainUiManager::FailOpening(int id, std::string_view reason) {
    engine::Debug::LogError("window " + std::to_string(id) + " (" + std::string(Window(id).name) + "): " + std::string(reason));
    if (WindowExists(id)) engine::Object::DestroyImmediate(windows_[static_cast<size_t>(id)]);
    ClearSlot(id);
    if (CurrentWindowId == id) CurrentWindowId = 0;
    if (LoadingIndicator) LoadingIndicator->SetActive(false);
}

engine::GameObject* MainUiManager::Instantiate(int id, const std::shared_ptr<engine::Asset>& asset) {
    // A null asset gives a null prefab too, so a bundle without a main asset fails in the same
    // branch as one holding another kind of asset.
    auto prefab = std::dynamic_pointer_cast<engine::Prefab>(asset);
    if (!prefab) {
        FailOpening(id, "the bundle's main asset is not a window");
        return nullptr;
    }
    engine::Ref<engine::GameObject> window = engine::Object::Instantiate(*prefab);
    if (!window) {
        FailOpening(id, "the window could not be built");
        return nullptr;
    }
    // The slot is filled before anything else is done to the window, so a later FailOpening can
    // find it and destroy it. The caller still has to set parent, scale and position.
    windows_[static_cast<size_t>(id)] = window;
    WindowBody::Give(*window);
    if (Tasks) Tasks->PutHintAside();
    return window.get();
}

engine::Component* MainUiManager::MainComponent(int id, engine::GameObject& window) const {
    const WindowInfo& info = Window(id);
    // Null can mean no declared behaviour, an unregistered one, or a component that is absent.
    // OpenStandard rules out the first two before it calls, so there null means the component is
    // missing.
    if (info.behaviour.empty()) return nullptr;
    const UILayoutBehaviourClass* type = UILayoutRegistry::FindBehaviour(info.behaviour);
    if (!type) return nullptr;
    // The dynamic type must match exactly; a class derived from the registered one is not found.
    for (engine::Component* c : window.components())
        if (c && std::type_index(typeid(*c)) == type->type()) return c;
    return nullptr;
}

void MainUiManager::SendOpenNotice(int id) {
    auto session = Session();
    if (!session) return;
    session->SendTextCommand(NoticeCommand(id), "", NoticeShortText(id));
    // Window 13 sends its command twice, the second time with its own short text.
    if (id == 13) session->SendTextCommand(NoticeCommand(id), "", Window13SecondShortText);
}

engine::GameObject* MainUiManager::OpenStandard(int id, const std::shared_ptr<engine::Asset>& asset, const EnvelopeData& extra) {
    if (!IsSlot(id)) return nullptr;
    const WindowInfo& info = Window(id);
    const auto slot = static_cast<size_t>(id);
    const bool absent = !windows_[slot];
    bool guard = false;
    // Each guard compares the state now with what LoadWindow recorded at the request. If 11 was
    // asked for and then 5 became current before 11 landed, a guard of Asked fails for 11 because
    // CurrentWindowId is 5. Every case also requires an empty slot, so a second landing never
    // builds a second window.
    switch (info.guard) {
        case OpenGuard::Asked: guard = CurrentWindowId == id && flags_[slot] && absent; break;
        case OpenGuard::AskedUnlessKept: guard = CurrentWindowId == id && flags_[slot] && absent && !kept_[slot]; break;
        case OpenGuard::Current: guard = CurrentWindowId == id && absent; break;
        case OpenGuard::Flagged: guard = flags_[slot] && absent; break;
        // Such a window opens over its host and is not current itself. Host 0 is ruled out because
        // CurrentWindowId is 0 when nothing is open, and the two would match.
        case OpenGuard::HostCurrent: guard = info.host != 0 && CurrentWindowId == info.host && absent; break;
    }
    if (!guard) return nullptr;  // overtaken or already shown: the asset is dropped
    // Tested before Instantiate, so there is no object to take down again. FailOpening still
    // clears the flag and the current id that the request set.
    if (info.needsPayload && extra.IsNull()) {
        FailOpening(id, "opened without its payload");
        return nullptr;
    }
    engine::GameObject* window = Instantiate(id, asset);
    if (!window) return nullptr;
    // The server's notice stands over the map's upper middle, where the window comes: it goes as a press
    // on it would take it (the server's next notice brings it again).
    if (WindowExists(window_ids::SplitLabel)) windows_[window_ids::SplitLabel]->SendMessage("Dismiss");
    if (info.menuSound) GameGlobals::PlayMenuSound();
    engine::Transform* parent = ParentOf(info.parent);
    // A page of the system menu asked for while the menu is closed opens among the other windows: at
    // the scene's root it would be drawn at world scale, hundreds of times the screen.
    if (!parent && info.parent == WindowParent::SystemMenu) parent = ParentOf(WindowParent::WindowRoot);
    // Scale and position are local to the parent, so the parent is set first.
    window->transform()->SetParent(parent, false);
    window->transform()->SetLocalScale({info.scale, info.scale, info.scale});
    window->transform()->SetLocalPosition(info.position);
    // A window marked both ways only moves the indicator aside; the hiding branch is not reached.
    // Just x changes, so CloseCurrentWindow can undo it for windows 9 and 73 by setting x to 0.
    if (info.indicatorAside && LoadingIndicator) {
        auto p = LoadingIndicator->transform()->localPosition();
        LoadingIndicator->transform()->SetLocalPosition({100, p.y, p.z});
    } else if (info.hidesIndicator && LoadingIndicator) {
        LoadingIndicator->SetActive(false);
    }
    if (info.mode >= 0 && CloseButton) CloseButton->Mode = info.mode;
    SettleFrameClose(CloseButton, *window);
    if (!info.behaviour.empty()) {
        // An unregistered behaviour only warns and the layout still opens. A registered one whose
        // component is not on the window is an error, and the opening is undone.
        if (!UILayoutRegistry::FindBehaviour(info.behaviour)) {
            engine::Debug::LogWarning("window " + std::to_string(id) + ": its behaviour " + std::string(info.behaviour) +
                                      " is not built yet; it opens as its layout");
        } else if (engine::Component* main = MainComponent(id, *window)) {
            // The kept component makes an AskedUnlessKept guard refuse another opening until
            // ClearSlot resets it.
            if (info.kept) kept_[slot] = engine::Ref<engine::Component>(main);
        } else {
            FailOpening(id, "the window has no " + std::string(info.behaviour));
            return nullptr;
        }
    }
    // The start of the window, as its family declares it.
    if (window_wiring::Wiring wiring = window_wiring::For(id)) wiring(*this, id, *window, extra);
    // The notice goes last: the failed openings above have returned by now, so the server is not
    // told of a window that did not open.
    if (info.notice) SendOpenNotice(id);
    return window;
}

void MainUiManager::OpenFeatureWindowWhenReady(const std::shared_ptr<engine::Asset>& asset, const EnvelopeData&) {
    // The coroutine takes its own shared pointer to the asset, because the feature data may arrive
    // long after this call has returned.
    StartCoroutine(FeatureWindowRoutine(asset));
}

engine::Coroutine MainUiManager::FeatureWindowRoutine(std::shared_ptr<engine::Asset> asset) {
    while (FeatureDataReady == 0) co_await engine::NextFrame{};
    // The wait may have been long, so the request is checked again: window 69 must still be
    // current and flagged, and its slot empty. Otherwise the asset is dropped.
    if (CurrentWindowId == 69 && flags_[69] && !windows_[69]) {
        if (engine::GameObject* window = Instantiate(69, asset)) {
            GameGlobals::PlayMenuSound();
            window->transform()->SetParent(ParentOf(WindowParent::Frame), false);
            window->transform()->SetLocalScale({1, 1, 1});
            window->transform()->SetLocalPosition({0, 0, 0});
            if (LoadingIndicator) LoadingIndicator->SetActive(false);
            if (CloseButton) CloseButton->Mode = 13;
            SettleFrameClose(CloseButton, *window);
        }
    }
    // Reset even when the window did not open, so the next opening waits until the data is
    // reported ready again.
    FeatureDataReady = 0;
}

void MainUiManager::OpenOverlay(int id, const std::shared_ptr<engine::Asset>& asset, const EnvelopeData& extra) {
    const auto slot = static_cast<size_t>(id);
    // These three can be shown again while they stand. They need only their flag, and an existing
    // window skips the building below and just gets its message. The plain overlay needs no flag
    // but must be absent; the other overlays need both their flag and an empty slot.
    const bool banner = id == window_ids::ScrollingBanner || id == window_ids::SlideIn || id == window_ids::SplitLabel;
    if (banner) {
        if (!flags_[slot]) return;
    } else if (id == window_ids::PlainOverlay) {
        if (windows_[slot]) return;
    } else if (!flags_[slot] || windows_[slot]) {
        return;
    }
    engine::GameObject* window = windows_[slot].get();
    if (!window) {
        window = Instantiate(id, asset);
        if (!window) return;
        window->transform()->SetParent(ParentOf(Window(id).parent), false);
        window->transform()->SetLocalScale({1, 1, 1});
        engine::Vector3 position = Window(id).position;
        const bool grows = id == 28 || id == 75;
        if (grows) {
            // Both pop-ups take x from one anchor and y from the other. With anchor x 500 and
            // anchor y -100, window 28 goes to (67, 108, -150) and window 75 to (16, 99, -160).
            position = id == 28 ? engine::Vector3{LocalPositionOf(ItemPopupAnchorX).x - 433, LocalPositionOf(ItemPopupAnchorY).y + 208, -150}
                                : engine::Vector3{LocalPositionOf(ItemPopupAnchorX).x - 484, LocalPositionOf(ItemPopupAnchorY).y + 199, -160};
            // The pop-up starts at a hundredth of its width and height; the tween below brings it
            // to full size in 0.3 seconds.
            window->transform()->SetLocalScale({0.01f, 0.01f, 1});
        }
        // The notice anchor gives only the height: at y 300, window 82 stands at y 170, and the
        // split label below at y 202.
        if (id == 82) position = {0, LocalPositionOf(NoticeAnchor).y - 130, -330};
        if (id == window_ids::SlideIn) position = {LocalPositionOf(SlideAnchor).x - 100, 0, -280};
        if (id == window_ids::SplitLabel) position = {20, LocalPositionOf(NoticeAnchor).y - 98, -40};
        window->transform()->SetLocalPosition(position);
        if (grows)
            TweenEngine::ScaleTo(engine::Ref<engine::GameObject>(window),
                                 TweenEngine::BuildArgs({std::string(TweenKeys::ScaleKey), engine::Vector3{1, 1, 1},
                                                         std::string(TweenKeys::DurationKey), 0.3f, std::string(TweenKeys::InLocalSpaceKey),
                                                         true, std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21)}));
        if ((id == window_ids::ValuePrompt || id == window_ids::TextPrompt) && LoadingIndicator) LoadingIndicator->SetActive(false);
    }
    switch (id) {
        case 75: case 82: case window_ids::PlainOverlay: break;
        case window_ids::SlideIn:
            // The anchor goes first, so the window already has it when Show arrives.
            window->SendMessage("SetExitAnchor", ItemPopupAnchorX);
            window->SendMessage("Show", 6);
            break;
        case window_ids::SplitLabel: {
            auto session = Session();
            window->SendMessage("Show", session ? session->ServerNoticeText.Get() : std::string());
            break;
        }
        case 26: {
            // Only text is passed on; a payload of another kind makes Show arrive with an empty
            // argument.
            const Value& v = extra.AsValue();
            window->SendMessage("Show", v.GetKind() == Value::Kind::Text ? engine::MessageArg(v.AsText()) : engine::MessageArg());
            break;
        }
        default: window->SendMessage("Show", ArgOf(extra)); break;
    }
}

void MainUiManager::OpenToast(const std::shared_ptr<engine::Asset>& asset, const EnvelopeData& extra) {
    // Flag 30 is set when a toast is requested. If it has been cleared before the bundle lands,
    // the toast is dropped.
    if (!flags_[30]) return;
    for (size_t i = 0; i < StackEntries.size(); ++i) {
        engine::Ref<engine::GameObject>& toast = StackEntries[i];
        // The resting places are kept apart from the objects, so a toast caught halfway through a
        // push still gets an exact target. One that came in at y -224 goes to -144 on the next
        // toast and to -64 on the one after.
        StackEntryPositions[i] = StackEntryPositions[i] + engine::Vector3{0, 80, 0};
        if (!toast) continue;
        toast->SetActive(true);
        TweenEngine::Stop(toast);
        // The last entry is the one standing where the new toast will appear. Its move is shorter,
        // 0.2 seconds against 0.3, and ends by calling ShowToasts, which reveals the new toast
        // once the place is free.
        const bool newest = i + 1 == StackEntries.size();
        if (newest)
            TweenEngine::MoveTo(toast, TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), StackEntryPositions[i],
                                                               std::string(TweenKeys::DurationKey), 0.2f,
                                                               std::string(TweenKeys::InLocalSpaceKey), true,
                                                               std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21),
                                                               std::string(TweenKeys::OnFinishKey), std::string("ShowToasts"),
                                                               std::string(TweenKeys::OnFinishKey) + std::string(TweenKeys::ReceiverSuffix),
                                                               TweenObjectRef(gameObject())}));
        else
            TweenEngine::MoveTo(toast, TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), StackEntryPositions[i],
                                                               std::string(TweenKeys::DurationKey), 0.3f,
                                                               std::string(TweenKeys::InLocalSpaceKey), true,
                                                               std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21)}));
    }
    auto prefab = std::dynamic_pointer_cast<engine::Prefab>(asset);
    engine::Ref<engine::GameObject> toast = prefab ? engine::Object::Instantiate(*prefab) : engine::Ref<engine::GameObject>();
    if (!toast) {
        engine::Debug::LogError("toast: the bundle's main asset is not a window");
        return;
    }
    toast->transform()->SetParent(ParentOf(WindowParent::UpperRoot), false);
    toast->transform()->SetLocalScale({1, 1, 1});
    toast->transform()->SetLocalPosition({0, -224, -310});
    // Its text first: a hidden object hears no message, and a toast shown later without its text would
    // stay an empty box with no fade to end it.
    toast->SendMessage("Show", ArgOf(extra));
    // With older toasts present, the new one stays hidden until the push above has finished. The
    // first toast has nothing to push and shows at once.
    if (!StackEntries.empty()) toast->SetActive(false);
    // At most three toasts stay: with three entries the oldest goes, leaving two, and the new one
    // makes three again.
    if (StackEntries.size() > 2) {
        engine::Object::Destroy(StackEntries.front());
        StackEntries.erase(StackEntries.begin());
        StackEntryPositions.erase(StackEntryPositions.begin());
    }
    // Both vectors grow together, newest last, so that an index keeps naming the same toast in
    // each.
    StackEntryPositions.push_back(toast->transform()->localPosition());
    StackEntries.push_back(toast);
}

// The push in OpenToast calls this by its name in a string, so renaming the method means changing
// that string as well.
void MainUiManager::ShowToasts() {
    for (auto& toast : StackEntries)
        if (toast) toast->SetActive(true);
}

bool MainUiManager::RemoveToast(engine::GameObject* toast, float olderReach) {
    const auto at = std::find_if(StackEntries.begin(), StackEntries.end(), [&](const auto& entry) { return entry.get() == toast; });
    // An unknown toast and the oldest one are both refused with false. The front entry is taken
    // down through the StackFront case of DestroyWindow.
    if (at == StackEntries.end() || at == StackEntries.begin()) return false;
    const size_t index = static_cast<size_t>(at - StackEntries.begin());
    // Lower indexes are older toasts standing above the removed one, so they come down to close
    // the gap while newer ones stay. With y values -64, -144 and -224, removing index 1 with a
    // reach of 80 brings index 0 to -144 and leaves index 2 at -224.
    for (size_t i = 0; i < index && i < StackEntryPositions.size(); ++i) {
        StackEntryPositions[i] = StackEntryPositions[i] - engine::Vector3{0, olderReach, 0};
        if (!StackEntries[i]) continue;
        // Stopped before the position is set, or the running push would carry the toast back
        // towards its old target.
        TweenEngine::Stop(StackEntries[i]);
        StackEntries[i]->transform()->SetLocalPosition(StackEntryPositions[i]);
    }
    if (index < StackEntryPositions.size()) StackEntryPositions.erase(StackEntryPositions.begin() + static_cast<std::ptrdiff_t>(index));
    StackEntries.erase(at);
    // A push stopped above would have shown a newer one at its end.
    ShowToasts();
    // The object is destroyed only after both of its entries are gone, so ShowToasts no longer
    // meets it.
    engine::Object::Destroy(toast);
    return true;
}

void MainUiManager::KeepLoginMusic() {
    if (MapMusic) MapMusic->Stop();
    if (!LoginMusic) return;
    // Login music already playing the right clip is left alone, so moving from one login dialog to
    // the next does not start it over.
    if (LoginMusic->isPlaying() && LoginMusicClip && LoginMusic->clip() == LoginMusicClip) return;
    LoginMusic->Stop();
    LoginMusicClip = engine::Resources::Load<engine::AudioClip>(LoginMusicResource);
    LoginMusic->SetClip(LoginMusicClip);
    // The login music source belongs to the scene audio player, which puts its stored clip on it.
    LoginMusic->gameObject()->SendMessage("Play", LoginMusicId);
}

// Called once the new dialog stands, with its id as the exception, so the old ones go only when
// there is something to take their place. It reaches dialogs already built; ReplaceLandingDialogs
// handles those still loading.
void MainUiManager::ReplaceDialogs(int except) {
    for (int id : kDialogReplaceOrder)
        if (id != except && WindowExists(id)) DestroyWindow(id, true);
}

void MainUiManager::ReplaceLandingDialogs(int except) {
    // A dialog still loading has no object to destroy, so it is marked instead. OpenDialog refuses
    // a marked slot when the bundle lands, and the mark is cleared once no bundle for that slot is
    // on its way.
    for (int id : kDialogReplaceOrder)
        if (id != except && !WindowExists(id) && landing_[static_cast<size_t>(id)] > 0)
            closedBeforeLanding_[static_cast<size_t>(id)] = true;
}

bool MainUiManager::OtherDialogShownOrLanding(int except) const {
    for (int id : kDialogReplaceOrder) {
        const auto slot = static_cast<size_t>(id);
        // A dialog marked as closed does not count even while its bundle is loading, because it
        // will not open.
        if (id != except && (WindowExists(id) || (landing_[slot] > 0 && !closedBeforeLanding_[slot]))) return true;
    }
    return false;
}

void MainUiManager::ScheduleStartStep() {
    // Cancelling first leaves a single pending step, 0.15 seconds after the latest call, however
    // many dialogs open in quick succession. Both calls use the method's name as text, so it must
    // match ResumeStartFlow.
    CancelInvoke("ResumeStartFlow");
    Invoke("ResumeStartFlow", 0.15f);
}

void MainUiManager::ResumeStartFlow() {
    // Once a hero exists the start flow has nothing more to show, so a step that fires late does
    // nothing.
    if (!WorldState::Hero && FlowController) FlowController->ShowOrQueue(true);
}

void MainUiManager::RefreshBanner() {
    // Dialog 31 invokes this by name after a delay; if the banner is not up by then, the call does
    // nothing.
    if (WindowExists(37)) windows_[37]->SendMessage("Refresh");
}

engine::Coroutine MainUiManager::RoleSelectOpenRoutine(std::shared_ptr<engine::Asset> asset) {
    // Until the window stands it is still landing: a close or a replace in the wait holds for it.
    ++landing_[32];
    co_await engine::WaitForSeconds{0.2f};
    if (landing_[32] > 0) --landing_[32];
    // Read before the next line can clear it, so a close asked for during the wait is still
    // honoured.
    const bool closed = closedBeforeLanding_[32];
    if (landing_[32] == 0) closedBeforeLanding_[32] = false;
    // Another landing may have filled the slot during the wait, in which case this asset is
    // dropped.
    if (closed || windows_[32]) co_return;
    engine::GameObject* window = Instantiate(32, asset);
    if (!window) co_return;
    window->transform()->SetParent(ParentOf(WindowParent::LoginRoot), false);
    window->transform()->SetLocalScale({1, 1, 1});
    window->transform()->SetLocalPosition(Window(32).position);
    window->SendMessage("ShowRoles");
    KeepLoginMusic();
    ScheduleStartStep();
    // The other dialogs go last, when the role selection is already in place; if it could not be
    // built, the routine has returned and they stay.
    ReplaceDialogs(32);
}

void MainUiManager::OpenDialog(int id, const std::shared_ptr<engine::Asset>& asset, const EnvelopeData& extra) {
    const auto slot = static_cast<size_t>(id);
    // A second bundle for a dialog that already stands is dropped, payload included.
    if (windows_[slot]) return;
    // A close asked after any bundle still on its way holds for all of them; the last to land ends it.
    if (closedBeforeLanding_[slot]) return;
    // Shows the login base if it is up. If it is not, orPending decides whether the wish is
    // remembered in LoginBaseShowPending; dialogs 31 and 32 do so, while 33, 36 and 48 do not.
    auto showBase = [this](bool orPending) {
        if (WindowExists(54))
            windows_[54]->SetActive(true);
        else if (orPending)
            LoginBaseShowPending = true;
    };
    if (id == 32) {
        showBase(true);
        // The role selection is built later, in the coroutine, so nothing further down in this
        // method applies to it.
        StartCoroutine(RoleSelectOpenRoutine(asset));
        return;
    }
    if (id == 31) showBase(true);
    if (id == 33 || id == 36 || id == 48) showBase(false);
    // Only z is kept. DestroyWindow puts x back to 0 for windows whose table entry has
    // indicatorHome.
    if (id == 36 && LoadingIndicator) LoadingIndicator->transform()->SetLocalPosition({137, 0, LocalPositionOf(LoadingIndicator).z});
    engine::GameObject* window = Instantiate(id, asset);
    if (!window) return;
    window->transform()->SetParent(ParentOf(WindowParent::LoginRoot), false);
    window->transform()->SetLocalScale({1, 1, 1});
    window->transform()->SetLocalPosition(Window(id).position);
    if (id == 31 || id == 33 || id == 36) KeepLoginMusic();
    switch (id) {
        case 31: {
            // The banner is requested only while the return cover is up and no banner stands. When
            // it lands, case 37 below hides the cover.
            if (FlowController && FlowController->ReturnCover && FlowController->ReturnCover->activeSelf() && !WindowExists(37))
                RequestReturnBanner();
            // The quiet text shows nothing more; the busy text shows the status box.
            if (extra.AsValue().GetKind() == Value::Kind::Text && extra.AsValue().AsText() == LoginBusyText && FlowController) {
                if (FlowController->StatusLabel) FlowController->StatusLabel->SetText(std::string(LoginBusyStatus));
                if (FlowController->StatusBox) FlowController->StatusBox->SetActive(true);
            }
            Invoke("RefreshBanner", 0.1f);
            ReplaceDialogs(31);
            ScheduleStartStep();
            break;
        }
        case 33:
        case 36:
            ScheduleStartStep();
            ReplaceDialogs(id);
            break;
        case 48:
            ScheduleStartStep();
            ReplaceDialogs(48);
            if (FlowController) FlowController->CloseWaiting = false;
            // If the login base lands after this dialog, mode 3 makes case 54 show it at once
            // instead of leaving it hidden.
            LoginWindowMode = 3;
            OnMessage(0x1416);
            break;
        case 49: ReplaceDialogs(49); break;
        case 54:
            // The base starts hidden, and only mode 3 shows it again right here. In mode 1 its
            // arrival is the moment to ask for login dialog 31, unless that one already stands.
            window->SetActive(false);
            if (LoginWindowMode == 1) {
                if (!WindowExists(31)) {
                    // A dialog asked for while the base was on its way came later than this login one.
                    if (!OtherDialogShownOrLanding(31)) LoadWindow(std::string(Window(31).name), OpenerFor(31), {});
                    // The mode is spent even when another dialog kept 31 from being requested, so
                    // a later landing of the base does not ask for it again.
                    LoginWindowMode = -1;
                }
            } else if (LoginWindowMode == 3) {
                window->SetActive(true);
            }
            break;
        case window_ids::ReturnDialog: Invoke("RequestReturnBanner", 0.5f); break;
        case 37:
            // The teardown waits for the banner to stand, so the screen is covered while the game
            // goes. Modes other than 1 and 2 tear nothing down.
            if (BannerTeardownMode == 1)
                TearDownGame();
            else if (BannerTeardownMode == 2)
                TearDownForRelogin();
            // The dialog that led here has done its part once the banner stands behind it; kept, it
            // would show over the login screen's dialogs until the map is entered again.
            DestroyPlain(window_ids::ReturnDialog);
            // The cover goes last, after the teardown and with the banner already in place.
            if (FlowController && FlowController->ReturnCover) FlowController->ReturnCover->SetActive(false);
            break;
        default: break;
    }
}
