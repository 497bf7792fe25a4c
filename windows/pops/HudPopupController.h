#pragma once
// The heads-up display's transient feedback: toast notices for gains, losses and value changes, the
// message lines above the HUD with chat and announcement lines, the announcement marquee, the effect
// text bubble, the new-item queue with its upgrade decision, and the item tip and player menu opened
// from links in drawn text. It owns the chat history the chat window shows. The other pop-ups are
// windows the interface manager opens on the local events this controller posts (0x1300, 0x1302,
// 0x1304, 0x1308).
#include <array>
#include <map>
#include <set>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/MonoBehaviour.h"
#include "ui/HudSeams.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "protocol/records/CurrencyNames.h"
#include "ui/HudSeams.h"
#include "ui/TapAway.h"
#include "windows/widgets/PopSeams.h"
#include "windows/widgets/PopupCommon.h"
#include "windows/widgets/SettingsKeys.h"

class IntegerTable;
class InterStatRecord;
class ItemTipPanel;
class KeyedTable;
class NoticeToast;
class UIPanel;
class UIWidget;
class UITexture;
class ValueList;
namespace engine {
class Prefab;
class Shader;
class Transform;
}  // namespace engine

class HudPopupController : public HudPopupsBase {
public:
    struct HudNotice {
        std::string Text;
        int Kind = 0;  // 0 plain, 1 gain (may play the notice sound), 2 loss
    };

    // ---- Fixed texts: resource paths, object names, keys and the texts of lines and notices.
    static constexpr std::string_view PlayerMenuPath = "Prefabs/Hud/PlayerActionMenu";
    static constexpr std::string_view TipPath = "Prefabs/Hud/ItemLinkTip";
    static constexpr std::string_view ToastPath = "Prefabs/Hud/NoticeToast";
    static constexpr std::string_view LinePath = "Prefabs/Hud/MessageLine";
    static constexpr std::string_view TaskObjectName = "Task";
    static constexpr std::string_view TipAnchorName = "TipAnchor";
    // The settings window's mute-all switch, read again at the next start.
    static constexpr std::string_view SoundOffPrefKey = settings_keys::MuteAll;
    // Channel tags and colours of a line's prefix, by channel 0 to 6 (the chat window shows the same).
    static constexpr std::array<std::string_view, 7> ChannelTags{"\">[Private]", "\">[World]", "\">[Guild]", "\">[Team]",
                                                                 "\">[Group]", "\">[Map]", "\">[Notice]"};
    static constexpr std::array<std::string_view, 7> ChannelColours{"#ff80ff", "#ffffff", "#80ff80", "#80c0ff", "#ffc040", "#ffe060", "#ffe060"};
    static constexpr std::string_view LineMarkupOpen = "<font color=\"";
    static constexpr std::string_view LinePrefixClosing = "</font>";
    static constexpr std::string_view Separator = ": ";
    // Sender names link as the chat window's do ("name:event_name_<raw>"): the task manager opens the player menu.
    static constexpr std::string_view PrivateOpening = "<font color=\"#ff80ff\">[<a href=\"name:event_name_";
    static constexpr std::string_view NameSeparator = "\">";
    static constexpr std::string_view PrivateClosingMarked = "</a>]</font><font color=\"#ffd700\">[VIP]</font> ";
    static constexpr std::string_view PrivateClosingPlain = "</a>]</font> ";
    static constexpr std::string_view ChannelOpening = "<a href=\"name:event_name_";
    static constexpr std::string_view ChannelClosing = "</a>";
    static constexpr std::string_view MarkedJoiner = "<font color=\"#ffd700\">[VIP]</font>: ";
    // A bracketed prefix of a sender name, removed from the name shown (the chat window cleans the same).
    static constexpr std::string_view NameCleanPattern = R"(^\[.*?\])";
    // An item tag of an announcement, expanded by the task manager.
    static constexpr std::string_view ItemTagPattern = R"(\{i:\d+\})";
    static constexpr std::string_view SilentAnnouncement = "<keepalive/>";
    // The envelope tables carry the protocol adapter's keys (protocol/PayloadKeys.def): chat lines Name,
    // Text and ChatValue1 (the mark); announcements Text, Notice3F21 (code a) and PendingLinked (code
    // b); gains ItemPosition and ItemValue22 (the count); value changes Currency1..6; the hero value
    // BarCValue; the picture event ActionA (the skill) and SkillValueD.
    // Notice texts.
    static constexpr std::string_view GainPrefix = "+ ";
    static constexpr std::string_view GainCountSeparator = " x";
    // Values 1, 3, 2 and 4 (the first to fourth currencies' changes), each positive then negative.
    static constexpr std::array<std::string_view, 8> ValuePrefixes{
        currency_names::GoldGain,      currency_names::GoldLoss,      currency_names::CouponsGain, currency_names::CouponsLoss,
        currency_names::BoundGoldGain, currency_names::BoundGoldLoss, currency_names::BoundCouponsGain, currency_names::BoundCouponsLoss};
    static constexpr std::string_view HeroLossPrefix = "HP ";
    static constexpr std::string_view OwnNameNotice = "That's you";
    // The seven literal replacements of the text filter: searched text, replacement.
    static constexpr auto& FilterPairs = pops::FilterPairs;
    // Keys of the table of local event 0x0D05 (a goods entry for the shortcut bar): the manager's own.
    static constexpr std::array<std::string_view, 6> ShortcutKeys{ShortcutBarBase::EntryIdKey,    ShortcutBarBase::EntryKindKey,
                                                                  ShortcutBarBase::EntryCountKey, ShortcutBarBase::EntryIconKey,
                                                                  ShortcutBarBase::EntrySlotKey,  ShortcutBarBase::EntryForceKey};

    // Toast geometry under the toast parent.
    static constexpr float ToastStartY = -57;
    static constexpr float ToastRestY = -17;
    static constexpr float ToastPushStep = 5;
    static constexpr size_t MaxLiveToasts = 3;
    static constexpr size_t MaxMessageLines = 5;
    // Local places under the pop-up root: the notices' parent and the message line area at rest. The
    // notices stand in the top area's gap, under the top row of buttons, between the More button and
    // the status list's button, over the lines' room, scaled so that the newest and the one before it
    // both fit there; an older one that is pushed on over the band is not drawn (it would lie over the
    // top row). The lines stand in the band of the map between the top row and the controls (the
    // direction stick, the shortcut wheel, automatic play's button), right of the task panel: the
    // newest line's foot lies just over the wheel's top slot, and older lines that would reach the
    // notices' band are not shown.
    static constexpr float ToastParentX = 26;
    static constexpr float ToastParentY = 196;
    static constexpr float ToastScale = 0.66f;
    // The band's width between the More button and the status list's (217 px, a few kept free at each
    // end), and the height a notice may take (its words no taller than the step between two notices),
    // in the toasts' parent's units: a longer notice shrinks, and wraps in rows, to read whole there.
    static constexpr float NoticeBandWidth = 209 / ToastScale;
    static constexpr float NoticeMaxHeight = ToastRestY - ToastStartY + 10;
    static constexpr float MessagePanelX = 135;
    static constexpr float MessagePanelY = 88;
    // How high the lines may stack over their foot (-37.17 in the line area), in the line area's units.
    static constexpr float LinesRoom = 98;
    // Where a new line draws in the line area until its rows are laid out and it is stacked.
    static constexpr float NewLineY = 52;
    // While the function bar is unfolded the lines stay where they are: their band lies above the bar's row.
    static constexpr float LinesUnfoldedRise = 0;
    static constexpr float SecondPanelUnfoldedRise = 100;
    // A message line's width: the band is as wide as the map between the task panel and the corner map's
    // countdown that hangs under it (a wider line ran under the countdown's caption).
    static constexpr float LineWidth = 350;
    // Under the HUD's own panels and lists (the status list a person opens in the lines' band stands over
    // them, and takes its presses), under every window.
    static constexpr int LinesDepth = 4;
    // A line that has come into sight stays there at least this long (real seconds), newer lines waiting
    // meanwhile when they would push it out of the room; at most MaxWaitingLines more wait their turn
    // in the pending entries, older ones going straight to the history (the chat window shows them).
    static constexpr float LineReadSeconds = 3.0f;
    static constexpr size_t MaxWaitingLines = 4;
    // Where a line that waits its turn stands (inactive), below the newest line's foot.
    static constexpr float WaitingLineY = -300;
    // Every drawn row of the lines keeps its band, over figures and their plates too: the hero stands in
    // the middle of the lines' room, so no place there is clear of plates, and words over a plate read
    // as neither.
    static constexpr float LineBandAlpha = 0.92f;
    static constexpr size_t HistoryBound = 200;
    static constexpr int AnnounceRetryLimit = 20;

    // ---- Statics
    // Set by the windows that pause the new-item notices (PopSeams, so that they need not include this class).
    static inline bool& ItemNoticesPaused = PopSeams::ItemNoticesPaused;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    // Gives a bare HUD object the children the controller works with (the client builds its HUD so).
    static HudPopupController* BuildOn(engine::GameObject& hud);

    // ---- Entry points of the interface manager
    void HandleItemGain(std::shared_ptr<IntegerTable> data);
    void HandleCommand(int kind, std::shared_ptr<KeyedTable> data);
    void HandleAnnouncement(std::shared_ptr<KeyedTable> data);
    void HandleHeroValue(std::shared_ptr<KeyedTable> data);
    void HandleValueChange(std::shared_ptr<KeyedTable> data);
    void HandlePictureEvent(std::shared_ptr<KeyedTable> data);
    void OnIconReady(std::string key);
    void ClearAll();
    // The talk window closed: a dialogue's item tip goes with it, and the automatic task stops.
    void OnTalkClosed();
    // Timed events: the list (0x1600) sets the unread count, an event that began (0x1603) adds one.
    void CountUnreadEvents(std::shared_ptr<ValueList> list);
    void AddUnreadEvent();
    // Each chat kind of the interface queue by name (0x0C00 to 0x0C05 give kinds 4, 0, 1, 2, 3, 5).
    void HandleCommand0(std::shared_ptr<KeyedTable> data) { HandleCommand(0, std::move(data)); }
    void HandleCommand1(std::shared_ptr<KeyedTable> data) { HandleCommand(1, std::move(data)); }
    void HandleCommand2(std::shared_ptr<KeyedTable> data) { HandleCommand(2, std::move(data)); }
    void HandleCommand3(std::shared_ptr<KeyedTable> data) { HandleCommand(3, std::move(data)); }
    void HandleCommand4(std::shared_ptr<KeyedTable> data) { HandleCommand(4, std::move(data)); }
    void HandleCommand5(std::shared_ptr<KeyedTable> data) { HandleCommand(5, std::move(data)); }

    // ---- Notices and texts
    void QueueNotice(HudNotice notice);
    void StepNoticeTimer();
    void ShowNotices(HudNotice notice);
    void PushNoticesUp();
    static std::string FilterText(const std::string& text);

    // ---- Message lines, marquee, announcements
    void ShowMessageLine(const std::string& text);
    void LayoutMessageLines();
    void FitLineBackdrop();
    // A link of the lines that lies over a held control (PopSeams::HeldControls) takes no press; the
    // others take theirs again. Run each frame while lines show; it walks the links only when the shown
    // lines or the controls moved.
    void LetLinksGiveWay();
    engine::Ref<UIWidget> MakeLineBand(const std::string& name);
    void PublishMarquee();
    // Whether a toast opening with `text` is one of the announcements on their way (it is taken: a
    // later notice with the same words is a notice).
    bool TakeAnnouncementToast(const std::string& text);
    void HideLinesWhenIdle();
    void DropMessageLines() override;
    void RetryAnnouncement(std::shared_ptr<KeyedTable> data);

    // ---- New items
    void EndItemNoticePause();
    void ReadEquippedSlot(int32_t position);
    void DecideNewItemPopup(int32_t goodsId);

    // ---- Link actions
    void OnLinkClicked(std::string link);
    bool ShowItemLinkTip(const std::string& payload);
    void ShowPlayerMenu();
    void ClosePlayerMenu();
    void OnPlayerMenuButtonA();
    void OnPlayerMenuButtonB();
    void OnPlayerMenuButtonC();
    void OnPlayerMenuButtonD();
    void RestoreCameraAndLines();
    void RestoreCameraSize();
    void PlayClick();
    // Fills a reset record from an item link payload (the chat window reads links the same way).
    static void FillRecordFromPayload(InterStatRecord& record, const std::vector<int32_t>& fields);
    // The tip of an item link as the HUD and the chat window show it.
    struct ItemLinkTip {
        int32_t GoodsId = 0;
        std::string Name;
        std::string Text;
        std::string IconKey;
        std::shared_ptr<InterStatRecord> Record;
    };
    // Reads an item link's payload; empty when it names no goods or the template is missing. A missing
    // template is fetched once while fetchAllowed is set, which is then cleared until a tip is shown.
    static std::optional<ItemLinkTip> ReadItemLink(const std::string& payload, bool& fetchAllowed);

    // ---- Data
    std::vector<std::string> HistoryTexts;
    std::vector<int32_t> HistoryChannels;
    std::vector<std::string> PendingTexts;
    std::vector<int32_t> PendingKinds;
    std::vector<engine::Ref<engine::GameObject>> MessageLines;
    std::vector<std::string> EffectTexts;
    std::vector<HudNotice> WaitingNotices;
    engine::Ref<engine::GameObject> MarqueeLabel;
    engine::Ref<engine::GameObject> MarqueeHolder;
    engine::Ref<engine::GameObject> ToastParent;
    std::vector<engine::Ref<NoticeToast>> LiveToasts;
    std::vector<HudNotice> ReadyNotices;
    std::shared_ptr<engine::Prefab> ToastPrefab;
    engine::Ref<UIPanel> LinePanel;
    engine::Ref<engine::GameObject> IdleMarker;
    std::shared_ptr<engine::Prefab> LinePrefab;
    engine::Ref<engine::GameObject> MessagePanel;
    // The dark band behind the message lines, so that they read over any part of the map: one band a
    // drawn row, fitted to it (the first row's is LineBackdrop), so the map between and beside the rows
    // still takes a press.
    engine::Ref<UIWidget> LineBackdrop;
    std::vector<engine::Ref<UIWidget>> RowBackdrops;
    std::shared_ptr<engine::Prefab> PlayerMenuPrefab;
    engine::Ref<engine::GameObject> PlayerMenu;
    std::string MenuPlayerName;
    std::shared_ptr<engine::Shader> IconShader;
    engine::Ref<UIWidget> TipIcon;
    std::shared_ptr<engine::Prefab> TipPrefab;
    std::string MarqueeText;
    // The announcements posted as toasts whose toast has not opened yet, oldest first: the toast that
    // opens with one of them is the server's announcement, not a window's own notice.
    std::vector<std::string> AnnouncementToasts;
    static constexpr size_t MostAnnouncementToasts = 3;  // as many as the toast stack keeps
    engine::Ref<engine::GameObject> TaskObject;
    engine::Ref<engine::GameObject> Anchor;
    engine::Ref<engine::GameObject> Follower;
    engine::Ref<engine::Transform> TipAnchor;
    engine::Ref<ItemTipPanel> TipPanel;
    engine::Ref<UIPanel> MessagePanelFade;
    engine::Ref<engine::GameObject> SecondPanel;
    engine::Ref<engine::GameObject> NoticeSound;  // plays the gain sound by the message "Play"
    float NoticeClock = 0;
    float NoticeInterval = 1.0f;
    bool NoticesMoving = false;
    int32_t TipGoodsId = 0;
    int32_t EquippedPower = 0;
    bool EquippedRegistered = false;
    bool SlotEmpty = false;
    bool LinesVisible = false;
    bool ChatWindowOpen = false;
    bool MarqueeSetPhase = true;
    bool TapCloseArmed = false;
    TapAway ReleaseAway;
    engine::Vector3 LinkPosition{};
    float MessagePanelBaseY = 0;
    // The panel the last move of PlacePanels was started on, and where to.
    engine::Ref<engine::GameObject> MovingPanel;
    float MovingTargetY = 0;
    // The controls' extents and the shown lines' places, and those lines, at the last walk over the links.
    std::vector<float> LinkWalkPlaces;
    std::vector<const engine::GameObject*> LinkWalkLines;
    float SecondPanelBaseY = 0;
    bool FadingIn = false;
    bool FetchAllowed = true;
    int AnnounceRetries = 0;
    float SoundClock = 0;
    bool SoundReady = true;
    float LastLineTime = 0;
    // Real time each line of MessageLines came into sight (lines made elsewhere have none: read).
    std::map<const engine::GameObject*, float> LineShownAt;
    // Lines that came through ShowMessageLine and have not been in sight yet.
    std::set<const engine::GameObject*> UnseenLines;
    // A line waits for an older one to be read: the next real time the lines are laid out again.
    bool LinesWaiting = false;
    float NextLineCheck = 0;

protected:
    void Start() override;
    void Update() override;
    // A new line is stacked in the frame its rich text drew it, before the frame shows it unstacked.
    void LateUpdate() override;

private:
    void Init();
    void Tick();
    void StepPending();
    void PlacePanels();
    // Only the notices in the band are drawn: one pushed on over it would lie over the top row.
    void DrawNoticesInBand();
    // Whether the next pending line must wait: a line waits its turn, or too many wait.
    bool NextLineWaits();
    void StepTapToClose(bool& endFrame);
    void AppendHistory(const std::string& text, int32_t channel);
    // Expands the item tags of an announcement text; false when the call must end for a retry.
    bool ExpandTags(std::string& s, const std::shared_ptr<KeyedTable>& data);
    bool PostWhenBetterOrEmpty(int32_t position, int32_t newPower, bool& posted);
    void DestroyTip();
    engine::Coroutine AnnouncementRetry(std::shared_ptr<KeyedTable> data);
};
