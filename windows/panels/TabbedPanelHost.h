#pragma once
// Window 6: five tabs, one panel each. Only the current tab's panel exists: it is downloaded as a
// window bundle when its tab is chosen, built under the panel parent, and destroyed when another tab
// is chosen. The interface manager reaches the panels only through this host, which forwards server
// replies, refresh notices and icon-ready calls to whichever panel is loaded.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Hook.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/MessageArg.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "windows/widgets/OptionGridShared.h"

namespace engine {
class Asset;
}
class MainUiManager;
class UISprite;

class TabbedPanelHost : public OptionGridHostShared {
public:
    static constexpr int WindowId = 6;
    // Bundle (and behaviour) names of the five panels, by tab 1..5.
    static constexpr std::array<std::string_view, 5> PanelNames{"OptionGridPanel", "FourValuePanel", "OptionListPanel",
                                                                "OptionRowPanel", "CommandListPanel"};
    static constexpr std::string_view SelectedTabSprite = "button_pressed";
    static constexpr std::string_view NormalTabSprite = "button";
    static constexpr int32_t PlainGoodsId = 139000;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<engine::GameObject> OptionGridObject;
    OptionGridShared* OptionGrid() const override;
    engine::Ref<engine::GameObject> OptionRowObject;
    engine::Ref<engine::GameObject> FourValueObject;
    engine::Ref<engine::GameObject> OptionListObject;
    engine::Ref<engine::GameObject> CommandListObject;
    engine::Ref<engine::GameObject> PanelParent;
    std::vector<engine::Ref<UISprite>> TabSprites;       // tabs 1 to 5
    std::vector<engine::Ref<engine::GameObject>> TabButtons;  // tabs 1 to 4: their colliders switch
    static constexpr const char* HookOwner = "TabbedPanelHost";
    CELLREALM_HOOK(Manager, engine::Ref<MainUiManager>);
    int32_t CurrentTab = 1;
    bool OptionGridRequested = false;
    bool FourValueRequested = false;
    bool OptionListRequested = false;
    bool OptionRowRequested = false;
    bool CommandListRequested = false;
    int32_t CurrentIndex = 0;
    int32_t PreviousIndex = 0;
    int32_t PendingCommandSelection = -1;

    // Tab buttons.
    void OnOptionGridTab();
    void OnFourValueTab();
    void OnOptionListTab();
    void OnOptionRowTab();
    void OnCommandListTab();
    void OnCloseClick();

    // From the interface manager.
    void SetPendingCommandSelection(int32_t selection) { PendingCommandSelection = selection; }
    void ForwardRowReply(engine::MessageArg data);
    void ForwardRowNotice(engine::MessageArg data);
    void ForwardFourValueReply(engine::MessageArg data);
    void RefreshListPanels();
    void RefreshForPosition(int32_t position);
    void RefreshGridPanel();
    void ForwardGridDetail(engine::MessageArg data);
    void ForwardCommandListText(std::string text);
    void ForwardCommandListResult(std::string text);
    void OnIconReady(std::string key);
    void OnIconReadyListPanel(std::string key);
    void OnIconReadyGridPanels(std::string key);
    void OnIconReadyFourValuePanel(std::string key);
    void OnIconReadyFourValuePanel2(std::string key);

    // From the option grid panel.
    void SetTabButtonsEnabled(bool enabled);

    void SelectTab(int32_t index);
    void PlayClick();

protected:
    void Start() override;

private:
    void ShowCurrentPanel();
    void DestroyPreviousPanel();
    void LoadPanelBundle(int tab);
    void RequestTabDefinitions();
    engine::Coroutine PanelBundleDownload(std::string address, int tab);
    void OnPanelLoaded(int tab, const std::shared_ptr<engine::Asset>& asset);
    engine::Ref<engine::GameObject>& PanelObject(int tab);
    bool& Requested(int tab);
    static void Forward(const engine::Ref<engine::GameObject>& panel, const char* method, const engine::MessageArg& arg = {});
    void ShowCover(bool shown);
};
