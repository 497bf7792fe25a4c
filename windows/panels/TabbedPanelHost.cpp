/*
 * Runs a five-tab window in which choosing a tab starts a bundle download and the finished
 * download becomes a panel under the panel parent. SelectTab is the centre: it restyles the tabs,
 * tears down the panel being left and then starts the next load. A requested flag and an object
 * slot per tab are the shared state by which a late download learns whether its panel is still
 * wanted. Calls from outside are passed on by message name to the slot concerned and are dropped
 * while it is empty. The pending command selection must be set before Start, which picks the first
 * tab from it.
 */
#include "windows/panels/TabbedPanelHost.h"

#include <mutex>
#include <typeindex>

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "data/ResourceLoader.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/media/engine/AssetBundle.h"
#include "platform/media/engine/WWW.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "ui/MainUiManager.h"

namespace {

// The chosen tab keeps its width of 170 and grows from 39 to 50 in height; the size is set through
// the transform's scale.
constexpr engine::Vector3 SelectedTabScale{170, 50, 1};
constexpr engine::Vector3 NormalTabScale{170, 39, 1};

// Tab numbers in the order of the bundle name table.
constexpr int kOptionGrid = 1, kFourValue = 2, kOptionList = 3, kOptionRow = 4, kCommandList = 5;

// Does the object carry the behaviour registered under the name? A bundle names only registered
// behaviours, but a bundle under one panel's name may still carry another's layout.
bool Carries(const engine::GameObject& object, std::string_view behaviour) {
    const UILayoutBehaviourClass* type = UILayoutRegistry::FindBehaviour(behaviour);
    if (!type) return false;
    // The exact dynamic type is compared, so a component of a class derived from the registered
    // one does not count.
    for (engine::Component* c : object.components())
        if (c && std::type_index(typeid(*c)) == type->type()) return true;
    return false;
}

}  // namespace

// Makes these methods reachable by name through SendMessage. The names are plain strings, so a
// rename must be carried over to the route declarations that use them, such as ForwardGridDetail
// for kind 0x8505.
void TabbedPanelHost::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnOptionGridTab", &TabbedPanelHost::OnOptionGridTab);
    table.Add("OnFourValueTab", &TabbedPanelHost::OnFourValueTab);
    table.Add("OnOptionListTab", &TabbedPanelHost::OnOptionListTab);
    table.Add("OnOptionRowTab", &TabbedPanelHost::OnOptionRowTab);
    table.Add("OnCommandListTab", &TabbedPanelHost::OnCommandListTab);
    table.Add("OnCloseClick", &TabbedPanelHost::OnCloseClick);
    table.Add("SetPendingCommandSelection", &TabbedPanelHost::SetPendingCommandSelection);
    table.Add("ForwardRowReply", &TabbedPanelHost::ForwardRowReply);
    table.Add("ForwardRowNotice", &TabbedPanelHost::ForwardRowNotice);
    table.Add("ForwardFourValueReply", &TabbedPanelHost::ForwardFourValueReply);
    table.Add("RefreshListPanels", &TabbedPanelHost::RefreshListPanels);
    table.Add("RefreshForPosition", &TabbedPanelHost::RefreshForPosition);
    table.Add("RefreshGridPanel", &TabbedPanelHost::RefreshGridPanel);
    table.Add("ForwardGridDetail", &TabbedPanelHost::ForwardGridDetail);
    table.Add("ForwardCommandListText", &TabbedPanelHost::ForwardCommandListText);
    table.Add("ForwardCommandListResult", &TabbedPanelHost::ForwardCommandListResult);
    table.Add("OnIconReady", &TabbedPanelHost::OnIconReady);
    table.Add("OnIconReadyListPanel", &TabbedPanelHost::OnIconReadyListPanel);
    table.Add("OnIconReadyGridPanels", &TabbedPanelHost::OnIconReadyGridPanels);
    table.Add("OnIconReadyFourValuePanel", &TabbedPanelHost::OnIconReadyFourValuePanel);
    table.Add("OnIconReadyFourValuePanel2", &TabbedPanelHost::OnIconReadyFourValuePanel2);
    table.Add("SetTabButtonsEnabled", &TabbedPanelHost::SetTabButtonsEnabled);
    table.Add("PlayClick", &TabbedPanelHost::PlayClick);
}

void TabbedPanelHost::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<TabbedPanelHost>("TabbedPanelHost")
        .Field("panelParent", &TabbedPanelHost::PanelParent)
        .Field("tabSprites", &TabbedPanelHost::TabSprites)
        .Field("tabButtons", &TabbedPanelHost::TabButtons);
}

// ---- Start and tabs

void TabbedPanelHost::Start() {
    if (GameGlobals::UiRoot) Manager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
    CurrentIndex = 0;
    // The first tab is styled here because the direct path below does not pass through SelectTab,
    // which would otherwise do it.
    if (!TabSprites.empty() && TabSprites[0]) {
        TabSprites[0]->SetSpriteName(std::string(SelectedTabSprite));
        TabSprites[0]->transform()->SetLocalScale(SelectedTabScale);
    }
    // -1 means no command entry was asked for, and the first tab opens without a click sound or
    // teardown. Any other value opens the command list through SelectTab, which turns the first
    // tab's sprite back to normal.
    if (PendingCommandSelection == -1) {
        CurrentTab = 1;
        ShowCurrentPanel();
    } else {
        SelectTab(4);
    }
    RequestTabDefinitions();
}

// Sends a goods command for each template id listed here that the session's table does not hold
// yet. Without a session or a table nothing is sent.
void TabbedPanelHost::RequestTabDefinitions() {
    auto session = GameGlobals::Session.Get();
    auto table = session ? session->GetGoodsTemplates() : nullptr;
    if (!table) return;
    auto ask = [&](int32_t id) {
        bool missing = false;
        {
            // The lock covers just the lookup and is released before the command is sent, so the
            // table's monitor is not held during the send.
            std::lock_guard lock(table->Monitor());
            missing = !table->Contains(id);
        }
        if (missing) session->SendGoodsCommand(id, "");
    };
    ask(PlainGoodsId);
    // Six blocks of seven consecutive ids, the blocks ten apart: i = 6 gives 130006, i = 7 gives
    // 130010 and i = 41 gives 130056.
    for (int i = 0; i < 42; ++i) ask(130000 + 10 * (i / 7) + i % 7);
}

// A tab already requested ignores the click, so its panel is not rebuilt and no sound plays. The
// flag drops when the tab is left. The other four tab handlers work the same way with their own
// flags.
void TabbedPanelHost::OnOptionGridTab() {
    if (!OptionGridRequested) SelectTab(0);
}
void TabbedPanelHost::OnFourValueTab() {
    if (!FourValueRequested) SelectTab(1);
}
void TabbedPanelHost::OnOptionListTab() {
    if (!OptionListRequested) SelectTab(2);
}
void TabbedPanelHost::OnOptionRowTab() {
    if (!OptionRowRequested) SelectTab(3);
}
void TabbedPanelHost::OnCommandListTab() {
    if (!CommandListRequested) SelectTab(4);
}

void TabbedPanelHost::OnCloseClick() {
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(0x3000, EnvelopeData(std::make_shared<engine::Ref<engine::GameObject>>(gameObject()))));
    // The event above only reports the close; the window goes by its opener's closing partner.
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(0x0701, EnvelopeData()));
}

void TabbedPanelHost::PlayClick() { GameGlobals::PlayClickSound(); }

// Takes an index of 0 to 4, while CurrentTab and the helpers count from 1 to 5. An index outside
// the range plays the click and changes nothing else.
void TabbedPanelHost::SelectTab(int32_t index) {
    PlayClick();
    if (index < 0 || index > 4) return;
    // Must be saved before CurrentIndex is overwritten, as DestroyPreviousPanel works from it.
    PreviousIndex = CurrentIndex;
    CurrentIndex = index;
    for (size_t k = 0; k < TabSprites.size(); ++k) {
        if (!TabSprites[k]) continue;
        const bool chosen = static_cast<int32_t>(k) == index;
        TabSprites[k]->SetSpriteName(std::string(chosen ? SelectedTabSprite : NormalTabSprite));
        TabSprites[k]->transform()->SetLocalScale(chosen ? SelectedTabScale : NormalTabScale);
    }
    // Teardown has to precede the new load. If the same index were selected twice, the reverse
    // order would clear the flag just raised and the finished download would be dropped.
    DestroyPreviousPanel();
    CurrentTab = index + 1;
    ShowCurrentPanel();
}

// The cover is the manager's loading indicator, not an object of this window. Showing it sets its
// y to 0 and keeps x and z; hiding it leaves the position alone.
void TabbedPanelHost::ShowCover(bool shown) {
    if (!Manager || !Manager->LoadingIndicator) return;
    if (shown) {
        auto* t = Manager->LoadingIndicator->transform();
        const engine::Vector3 p = t->localPosition();
        t->SetLocalPosition({p.x, 0, p.z});
    }
    Manager->LoadingIndicator->SetActive(shown);
}

void TabbedPanelHost::ShowCurrentPanel() {
    ShowCover(true);
    if (CurrentTab >= 1 && CurrentTab <= 5) LoadPanelBundle(CurrentTab);
}

// Returns the slot itself, so callers can fill or reset it. Numbers outside 1 to 4 fall through to
// the command list, so the caller has to pass a valid tab.
engine::Ref<engine::GameObject>& TabbedPanelHost::PanelObject(int tab) {
    switch (tab) {
        case kOptionGrid: return OptionGridObject;
        case kFourValue: return FourValueObject;
        case kOptionList: return OptionListObject;
        case kOptionRow: return OptionRowObject;
        default: return CommandListObject;
    }
}

// The flag stays true from the start of the download until the tab is left, not just while the
// download runs.
bool& TabbedPanelHost::Requested(int tab) {
    switch (tab) {
        case kOptionGrid: return OptionGridRequested;
        case kFourValue: return FourValueRequested;
        case kOptionList: return OptionListRequested;
        case kOptionRow: return OptionRowRequested;
        default: return CommandListRequested;
    }
}

void TabbedPanelHost::LoadPanelBundle(int tab) {
    // Raised before the coroutine starts, because OnPanelLoaded discards a download whose flag is
    // down.
    Requested(tab) = true;
    // Panels come the way windows do: bundles next to the window bundles.
    const std::string address =
        ResourceLoader::PackageDataUrl(std::string(PanelNames[static_cast<size_t>(tab - 1)]) + std::string(ResourceLoader::WindowBundleSuffix));
    StartCoroutine(PanelBundleDownload(address, tab));
}

// The address is taken by value so that the coroutine frame owns it; the caller's string is gone
// before the download ends.
engine::Coroutine TabbedPanelHost::PanelBundleDownload(std::string address, int tab) {
    engine::WWW request(address);
    co_await request;
    // A request can finish without an error and still yield no bundle. Both cases end below and
    // differ in the logged text.
    std::shared_ptr<engine::AssetBundle> bundle = request.error().empty() ? request.assetBundle() : nullptr;
    if (!bundle) {
        // The cover stays and the tab stays requested until another tab is chosen.
        engine::Debug::LogError("panel bundle " + address + ": " + (request.error().empty() ? "not a bundle" : request.error()));
        co_return;
    }
    // Exceptions from building the panel stop here, so the bundle is unloaded after a failed build
    // as well.
    try {
        OnPanelLoaded(tab, bundle->mainAsset());
    } catch (...) {
        engine::Debug::LogException("panel bundle " + address, std::current_exception());
    }
    bundle->Unload(false);
}

// Leaving a tab and returning before its first download ends leaves two downloads running: the
// first to finish fills the slot, and the second finds it taken and returns.
void TabbedPanelHost::OnPanelLoaded(int tab, const std::shared_ptr<engine::Asset>& asset) {
    engine::Ref<engine::GameObject>& slot = PanelObject(tab);
    // A download whose tab was left meanwhile, or a second download of the shown panel.
    if (!Requested(tab) || slot) return;
    const std::string_view name = PanelNames[static_cast<size_t>(tab - 1)];
    // A null asset ends in the same error as one of another kind, with the slot still empty and
    // the cover still up.
    auto prefab = std::dynamic_pointer_cast<engine::Prefab>(asset);
    if (!prefab) {
        engine::Debug::LogError("panel bundle " + std::string(name) + ": its main asset is not a panel");
        return;
    }
    engine::Ref<engine::GameObject> panel = engine::Object::Instantiate(*prefab);
    if (!panel) return;
    // Checked before the slot is filled, so a panel with the wrong behaviour gets no forwarded
    // messages.
    if (!Carries(*panel, name)) {
        engine::Debug::LogError("panel bundle " + std::string(name) + ": the panel has no " + std::string(name));
        engine::Object::DestroyImmediate(panel);
        return;
    }
    slot = panel;
    // Without a panel parent the panel hangs directly under this host. Position and scale are set
    // after parenting, so they are relative to that parent.
    panel->transform()->SetParent(PanelParent ? PanelParent->transform() : transform(), false);
    panel->transform()->SetLocalPosition({0, 0, -1});
    panel->transform()->SetLocalScale({1, 1, 1});
    if (tab == kOptionGrid)
        if (auto grid = panel->GetComponent<OptionGridShared>()) grid->Host = engine::Ref<engine::Component>(this);
    // The selection is passed on as it stands, including -1, and is not reset here, so reopening
    // the tab presets the same entry.
    if (tab == kCommandList) panel->SendMessage("PresetEntry", PendingCommandSelection);
    ShowCover(false);
}

// Null while the grid's panel is not loaded. The pointer is not owning and must not be kept past a
// tab change.
OptionGridShared* TabbedPanelHost::OptionGrid() const {
    return OptionGridObject ? OptionGridObject->GetComponent<OptionGridShared>().get() : nullptr;
}

void TabbedPanelHost::DestroyPreviousPanel() {
    if (PreviousIndex >= 0 && PreviousIndex <= 4) {
        const int tab = PreviousIndex + 1;
        // Clearing the flag is what cancels a download still under way for this tab: it runs on,
        // but OnPanelLoaded ignores its result.
        Requested(tab) = false;
        engine::Ref<engine::GameObject>& slot = PanelObject(tab);
        // The clearing messages must go out while the slot still holds the panel.
        if (slot && tab == kFourValue) slot->SendMessage("ClearBonusList");
        if (slot && tab == kOptionList) slot->SendMessage("ClearBagGrid");
        engine::Object::Destroy(slot);
        // Emptied explicitly so that later forwards and the slot check in OnPanelLoaded see no
        // panel.
        slot.reset();
    }
    engine::Resources::UnloadUnusedAssets();
}

// ---- Forwarding

void TabbedPanelHost::Forward(const engine::Ref<engine::GameObject>& panel, const char* method, const engine::MessageArg& arg) {
    // Nothing is queued: a message that arrives before the panel is loaded is lost to it.
    if (panel) panel->SendMessage(method, arg);
}

void TabbedPanelHost::ForwardRowReply(engine::MessageArg data) { Forward(OptionRowObject, "ShowReply", data); }
void TabbedPanelHost::ForwardRowNotice(engine::MessageArg data) { Forward(OptionRowObject, "OnSideReply", data); }
void TabbedPanelHost::ForwardFourValueReply(engine::MessageArg data) { Forward(FourValueObject, "Reload", data); }

// Both slots are tried because the host does not check which tab is current; an empty one is
// skipped by Forward.
void TabbedPanelHost::RefreshListPanels() {
    Forward(OptionListObject, "Refresh");
    Forward(FourValueObject, "Refresh");
}

// The four value panel's own check of its bonus goods hears of the position from the manager.
void TabbedPanelHost::RefreshForPosition(int32_t) { RefreshListPanels(); }

void TabbedPanelHost::RefreshGridPanel() { Forward(OptionGridObject, "Refresh"); }

void TabbedPanelHost::ForwardGridDetail(engine::MessageArg data) {
    // The new-player guide at its upgrade step shows the result first; it checks its own step.
    if (Manager && Manager->WindowExists(55)) Manager->WindowObject(55)->SendMessage("ShowUpgradeResultAt", int32_t{4});
    Forward(OptionGridObject, "ShowDetail", data);
}

void TabbedPanelHost::ForwardCommandListText(std::string text) { Forward(CommandListObject, "BuildList", text); }
void TabbedPanelHost::ForwardCommandListResult(std::string text) { Forward(CommandListObject, "ShowResult", text); }

// The same key goes out under two method names: the option list takes it as a cell icon here and
// gets its bag icons through OnIconReadyListPanel.
void TabbedPanelHost::OnIconReady(std::string key) {
    Forward(OptionRowObject, "OnIconReady", key);
    Forward(OptionListObject, "OnCellIconReady", key);
}
void TabbedPanelHost::OnIconReadyListPanel(std::string key) { Forward(OptionListObject, "OnBagIconReady", key); }
void TabbedPanelHost::OnIconReadyGridPanels(std::string key) { Forward(OptionGridObject, "OnIconReady", key); }
void TabbedPanelHost::OnIconReadyFourValuePanel(std::string key) { Forward(FourValueObject, "OnIconReady", key); }
void TabbedPanelHost::OnIconReadyFourValuePanel2(std::string key) { Forward(FourValueObject, "OnMaterialIconReady", key); }

// Switches the colliders alone, so the buttons stay visible while disabled. Empty entries and
// buttons without a collider are skipped.
void TabbedPanelHost::SetTabButtonsEnabled(bool enabled) {
    for (const auto& button : TabButtons)
        if (button)
            if (auto collider = button->GetComponent<engine::Collider>()) collider->SetEnabled(enabled);
}
