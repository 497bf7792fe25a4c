#pragma once
// Window 12, the full chat: the shared chat history (kept by the HUD pop-up controller) as a column of
// rich-text lines filtered by seven view tabs and paged in from the oldest end, the input row that
// sends to one of six channels, links in lines (item tips, the player menu) and the quick phrases.
// At most one exists; the interface manager opens and closes it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Hook.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "ui/TapAway.h"

class HudPopupController;
class KeyedTable;
class ItemTipPanel;
class MainUiManager;
class TaskManager;
class UIInput;
class UILabel;
class UIPanel;
class UIScrollBar;
class UISprite;
class UIWidget;
namespace engine {
class BoxCollider;
class Camera;
class Prefab;
class Shader;
class Transform;
}  // namespace engine

// One displayed line: its rich-text object and the channel of the history entry it shows.
struct MessObj {
    engine::Ref<engine::GameObject> Line;
    int32_t Channel = 0;
};

class ChatWindow : public engine::MonoBehaviour {
public:
    // ---- Fixed texts
    static constexpr std::string_view LinePath = "Prefabs/Chat/ChatLine";
    static constexpr std::string_view PlayerMenuPath = "Prefabs/Chat/ChatPlayerMenu";
    static constexpr std::string_view TipPath = "Prefabs/Hud/ItemLinkTip";
    static constexpr std::string_view QuickPanelPath = "Prefabs/Chat/ChatQuickPanel";
    static constexpr std::string_view AtlasPath = "Atlases/ui";
    static constexpr std::string_view CameraObjectName = "Camera";
    static constexpr std::string_view TaskObjectName = "Task";
    static constexpr std::string_view TipAnchorName = "TipAnchor";
    static constexpr std::array<std::string_view, 7> TabSpriteNames{"tab_all", "tab_loc", "tab_grp", "tab_team", "tab_wld", "tab_chan", "tab_pm"};
    static constexpr std::array<std::string_view, 7> TabCaptions{"All", "Notice", "Group", "Team", "Guild", "World", "Private"};
    static constexpr std::array<std::string_view, 6> ChannelSpriteNames{"chan_priv", "chan_wrld", "chan_grp", "chan_guild", "chan_team", "chan_sys"};
    static constexpr std::array<std::string_view, 6> ChannelCaptions{"Private", "World", "Guild", "Team", "Group", "System"};
    static constexpr std::string_view SelectedSuffix = "_1";
    static constexpr std::string_view UnselectedSuffix = "_0";
    static constexpr std::string_view EmptyHintText = "Say what?";
    static constexpr std::string_view TooLongNotice = "Text too long";
    static constexpr std::string_view NoTargetNotice = "No one to whisper to: tap a name first";
    static constexpr std::string_view OwnNameNotice = "That's you";
    static constexpr int MaxTextBytes = 496;
    static constexpr int32_t IconRequester = 1031;
    // The view tab that shows a channel, by channel code (-1: only under tab 0).
    static constexpr std::array<int, 7> TabOfChannel{6, 5, 4, 3, 2, -1, 1};
    // The channel a view tab shows (tab 0: all).
    static constexpr std::array<int, 7> ChannelOfTab{-1, 6, 4, 3, 2, 1, 0};

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    // ---- Core
    void AddMessageLine(const std::string& text, int32_t historyIndex, bool atTop);
    void AddOwnMessage(int32_t channel, const std::string& text, const std::string& target);
    void OnViewTabClick(int32_t tab);
    void SelectViewTab();
    void ClearPagingBusy();
    void ScrollToNewest();
    void Close();
    void RequestClose();
    void OnClickSound();

    // ---- Layout and screen fit
    void LayoutLines(int32_t viewTab);
    void Relayout();
    void HidePanelForRebuild();
    void ShowPanelAfterRebuild();
    void FitInputRow();

    // ---- Input and sending
    void OpenPrivate(bool useDefault, const std::string& name);
    void OpenPrivateTo(std::string name) { OpenPrivate(false, name); }
    void OpenDefault() { OpenPrivate(true, {}); }
    void OpenWithText(std::string text);
    void Submit();
    void SendText(int32_t channel, const std::string& text, const std::string& target);
    void InsertText(const std::string& text);
    void HideHint();
    void OnEmoticonClick(engine::Ref<engine::GameObject> button);
    void ToggleEmoticonPanel();
    void ToggleQuickPanel();
    void CloseQuickPanel();
    void SendMyPosition();
    void ToggleChannelMenu();
    void AnimateChannelMenu();
    void PickChannel(int32_t channel);
    // Folded channel buttons sit behind the channel button; they are hidden once folded.
    void HideFoldedChannels();

    // ---- Links, item tip, player menu
    void OnLinkClick(std::string link);
    bool ShowItemLinkTip(const std::string& payload);
    void OnIconReady(std::string key);
    static std::string FilterTipText(const std::string& text);
    void OpenPlayerMenu();
    void ClosePlayerMenu();
    void OnPlayerMenuButtonA();
    void OnPlayerMenuButtonB();
    void OnPlayerMenuPrivate();
    void OnPlayerMenuButtonD();

    // The buttons' handlers by name: view tabs 0 to 6, send channels 0 to 5, the input's Return.
    void OnSubmit(std::string) { Submit(); }
    // The interface manager's own echoes: channels 1 to 4 carry the text, a private echo a table
    // with the target's name and the text.
    void AddEchoChannel1(std::string text) { AddOwnMessage(1, text, {}); }
    void AddEchoChannel2(std::string text) { AddOwnMessage(2, text, {}); }
    void AddEchoChannel3(std::string text) { AddOwnMessage(3, text, {}); }
    void AddEchoChannel4(std::string text) { AddOwnMessage(4, text, {}); }
    void AddPrivateEcho(std::shared_ptr<KeyedTable> table);

    // The input's text.
    std::string InputText() const;
    void SetInputText(std::string text);

    // ---- Scene references (from the layout)
    std::vector<engine::Ref<UISprite>> TabSprites;
    std::vector<engine::Ref<engine::GameObject>> TabButtons;  // placed along the top; each holds its sprite
    engine::Ref<UISprite> ChannelSprite;
    engine::Ref<UILabel> ChannelLabel;
    std::vector<engine::Ref<engine::GameObject>> ChannelButtons;
    engine::Ref<UIInput> Input;
    engine::Ref<UIScrollBar> ScrollBar;
    engine::Ref<UIPanel> MessagePanel;
    engine::Ref<engine::Transform> Background;
    engine::Ref<engine::GameObject> TabBar;
    engine::Ref<engine::GameObject> ScaledRoot;
    engine::Ref<engine::GameObject> InputBox;
    engine::Ref<engine::GameObject> LeftButton;
    engine::Ref<engine::GameObject> RightButton;
    std::vector<engine::Ref<engine::GameObject>> InputAnchors;
    engine::Ref<UILabel> HintLabel;
    engine::Ref<engine::GameObject> EmoticonPanel;

    // ---- State
    std::vector<MessObj> Lines;
    static constexpr const char* HookOwner = "ChatWindow";
    CELLREALM_HOOK(UiManager, engine::Ref<MainUiManager>);
    engine::Ref<HudPopupController> Hud;
    engine::Ref<TaskManager> Tasks;
    std::shared_ptr<engine::Prefab> LinePrefab;
    int32_t Channel = 1;
    std::string PrivateTarget;
    int32_t ViewTab = 0;
    int32_t PreviousViewTab = 0;
    int32_t NextHistoryIndex = 0;
    int32_t WindowSize = 32;
    bool FirstFillPending = true;
    bool PagingBusy = true;
    bool TabReloadPending = false;
    float OrthoSize = 1;
    bool PanelHidden = false;
    engine::Vector3 PanelHome{};
    float PanelClipY = 0;
    int ScreenWidth = 0;
    int ScreenHeight = 0;
    engine::Ref<engine::Camera> UiCamera;
    float VirtualWidth = 800;
    float VirtualHeight = 480;
    float TabSpacing = 100;
    engine::Ref<engine::BoxCollider> Collider;
    bool ChannelMenuOpen = false;
    std::shared_ptr<engine::Prefab> QuickPanelPrefab;
    engine::Ref<engine::GameObject> QuickPanel;
    std::string PositionLinkText;
    engine::Vector3 ClickPoint{};
    std::shared_ptr<engine::Prefab> PlayerMenuPrefab;
    engine::Ref<engine::GameObject> PlayerMenu;
    std::string SelectedName;
    std::shared_ptr<engine::Prefab> TipPrefab;
    engine::Ref<engine::GameObject> Tip;
    engine::Ref<ItemTipPanel> TipPanel;
    engine::Ref<UIWidget> TipPicture;
    engine::Ref<engine::Transform> TipAnchor;
    std::shared_ptr<engine::Shader> IconShader;
    int32_t TipItemId = 0;
    bool FetchAllowed = true;
    bool PopupOpen = false;
    TapAway ReleaseAway;

protected:
    void Start() override;
    void Update() override;
    // A window the manager destroys without closing it still gives the HUD its lines back.
    void OnDestroy() override;

private:
    int HistorySize() const;
    void FitScreenAtStart();
    void StepScreenChange();
    void StepPendingLinks();
    // True when the item tip closed (the rest of the frame is skipped).
    bool StepPopupClosing();
    void DestroyTip();
    void DestroyLine(MessObj& line);
    void AppendLocalNotice(std::string_view text);
    std::string OwnName() const;
    // The wrap width of a line placed in the list: the window's, clear of the scroll bar while it shows.
    int LineWidth(const engine::Transform& line) const;
    // Wraps every line again when the scroll bar comes or goes.
    void FitLinesToBar();
    // The lines wrap clear of the scroll bar (it shows: the list scrolls).
    bool WrapBesideBar = false;
    bool RewrapPending = false;
    static constexpr int LineMargin = 10;
    void SetChannelSprite();
    void PostLocal(int32_t kind, std::string data, int32_t param = -1);
};
