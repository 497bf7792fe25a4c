/*
 * Runs the HUD's passing messages: toast notices, message lines, item tips and the player menu.
 * Message handlers mostly put data into queues, and Tick empties them frame by frame, holding
 * several back until the map is ready. A value notice goes from WaitingNotices through
 * QueueNotice, which filters its text, to ReadyNotices, and from there ShowNotices turns it into a
 * toast in LiveToasts. BuildOn supplies the scene parts, and Init must come after them, because it
 * records the resting heights that PlacePanels moves from.
 */
#include "windows/pops/HudPopupController.h"

#include <algorithm>
#include <charconv>

#include "core/GameGlobals.h"
#include "core/loading/DisplayOffsets.h"
#include "core/map/WorldState.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/media/engine/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "platform/htmltext/HtEngine.h"
#include "protocol/GameSession.h"
#include "protocol/IntegerTable.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "scene/ActorObject.h"
#include "tween/TweenEngine.h"
#include "ui/html/HtmlLinkRelay.h"
#include "ui/MainUiManager.h"
#include "windows/widgets/ItemTipPanel.h"
#include "windows/pops/NoticeToast.h"
#include "windows/widgets/PopSeams.h"
#include "windows/widgets/PopupCommon.h"
#include "windows/pops/TimedEventListWindow.h"
#include "protocol/ValueList.h"

namespace {

using pops::MapIsReady;
using pops::PostLocalEvent;

// An integer of a payload table; false (logged) when it is missing or of another kind.
bool ReadInt(const KeyedTable& table, std::string_view key, int32_t& out, std::string_view what) {
    const Value v = table.Get(key);
    // On failure out keeps its value, so callers must test the result before they use it.
    if (!v.IsInteger()) {
        engine::Debug::LogWarning(std::string(what) + ": the table has no integer " + std::string(key) + "; ignored");
        return false;
    }
    out = static_cast<int32_t>(v.AsInteger());
    return true;
}

// A missing object counts as height 0, so callers need no test of their own.
float LocalY(const engine::Ref<engine::GameObject>& g) { return g ? g->transform()->localPosition().y : 0.0f; }

void SetLocalY(const engine::Ref<engine::GameObject>& g, float y) {
    if (!g) return;
    auto p = g->transform()->localPosition();
    g->transform()->SetLocalPosition({p.x, y, p.z});
}

// An existing child of that name is returned where it stands; the position is applied to a new
// child only. Calling this again therefore makes no duplicates and moves nothing.
engine::Ref<engine::GameObject> MakeChild(engine::GameObject& parent, const char* name, engine::Vector3 at = {}) {
    if (auto found = parent.transform()->Find(name)) return engine::Ref<engine::GameObject>(found->gameObject());
    auto child = engine::GameObject::Create(name);
    child->transform()->SetParent(parent.transform(), false);
    child->transform()->SetLocalPosition(at);
    return child;
}

std::shared_ptr<engine::Prefab> LoadPrefab(std::string_view path) { return engine::Resources::Load<engine::Prefab>(path); }

}  // namespace

// ---------------------------------------------------------------- registration and set-up

void HudPopupController::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("HandleItemGain", &HudPopupController::HandleItemGain);
    // The interface manager's name for the gain report of queue kind 0x0400.
    table.Add("ApplyResourceCode", &HudPopupController::HandleItemGain);
    table.Add("HandleCommand0", &HudPopupController::HandleCommand0);
    table.Add("HandleCommand1", &HudPopupController::HandleCommand1);
    table.Add("HandleCommand2", &HudPopupController::HandleCommand2);
    table.Add("HandleCommand3", &HudPopupController::HandleCommand3);
    table.Add("HandleCommand4", &HudPopupController::HandleCommand4);
    table.Add("HandleCommand5", &HudPopupController::HandleCommand5);
    table.Add("HandleAnnouncement", &HudPopupController::HandleAnnouncement);
    table.Add("HandleHeroValue", &HudPopupController::HandleHeroValue);
    table.Add("HandleValueChange", &HudPopupController::HandleValueChange);
    table.Add("HandlePictureEvent", &HudPopupController::HandlePictureEvent);
    table.Add("OnIconReady", &HudPopupController::OnIconReady);
    table.Add("ClearAll", &HudPopupController::ClearAll);
    table.Add("ClearQueues", &HudPopupController::ClearQueues);
    // A second name for the same handler, so senders of either message clear the queues.
    table.Add("ResetPending", &HudPopupController::ClearQueues);
    table.Add("OnTalkClosed", &HudPopupController::OnTalkClosed);
    table.Add("CountUnreadEvents", &HudPopupController::CountUnreadEvents);
    table.Add("AddUnreadEvent", &HudPopupController::AddUnreadEvent);
    table.Add("EndItemNoticePause", &HudPopupController::EndItemNoticePause);
    table.Add("LayoutMessageLines", &HudPopupController::LayoutMessageLines);
    // Links reach the same handler under the relay's message name and under the method's own name.
    table.Add(HtmlLinkRelay::LinkMessageName, &HudPopupController::OnLinkClicked);
    table.Add("OnLinkClicked", &HudPopupController::OnLinkClicked);
    table.Add("OnPlayerMenuButtonA", &HudPopupController::OnPlayerMenuButtonA);
    table.Add("OnPlayerMenuButtonB", &HudPopupController::OnPlayerMenuButtonB);
    table.Add("OnPlayerMenuButtonC", &HudPopupController::OnPlayerMenuButtonC);
    table.Add("OnPlayerMenuButtonD", &HudPopupController::OnPlayerMenuButtonD);
    table.Add("RestoreCameraAndLines", &HudPopupController::RestoreCameraAndLines);
    table.Add("RestoreCameraSize", &HudPopupController::RestoreCameraSize);
    table.Add("PlayClick", &HudPopupController::PlayClick);
}

void HudPopupController::RegisterLayout() {
    // Parts bound here from a layout are already set when BuildOn runs, and it then leaves them
    // alone.
    UILayoutRegistry::AddBehaviour<HudPopupController>("HudPopupController")
        .Field("marqueeLabel", &HudPopupController::MarqueeLabel)
        .Field("marqueeHolder", &HudPopupController::MarqueeHolder)
        .Field("toastParent", &HudPopupController::ToastParent)
        .Field("linePanel", &HudPopupController::LinePanel)
        .Field("idleMarker", &HudPopupController::IdleMarker)
        .Field("messagePanel", &HudPopupController::MessagePanel)
        .Field("anchor", &HudPopupController::Anchor)
        .Field("follower", &HudPopupController::Follower)
        .Field("secondPanel", &HudPopupController::SecondPanel)
        .Field("noticeSound", &HudPopupController::NoticeSound);
}

// Can be called again on the same HUD: the component is reused and only empty references are
// filled. The order matters where parts nest: MessagePanel must exist before LinePanel and the
// backdrop, and MarqueeLabel before MarqueeHolder.
HudPopupController* HudPopupController::BuildOn(engine::GameObject& hud) {
    auto controller = hud.GetComponent<HudPopupController>();
    if (!controller) controller = hud.AddComponent<HudPopupController>();
    HudPopupController& c = *controller;
    // The notices go in the band under the top row of buttons: the bottom of the screen holds the hero's
    // bars and the marquee toasts, the middle the message lines.
    if (!c.ToastParent) {
        c.ToastParent = MakeChild(hud, "Toasts", {ToastParentX, ToastParentY, -20});
        c.ToastParent->transform()->SetLocalScale({ToastScale, ToastScale, 1});
    }
    if (!c.MessagePanel) {
        c.MessagePanel = MakeChild(hud, "MessagePanel", {MessagePanelX, MessagePanelY, -10});
        auto area = c.MessagePanel->GetComponent<UIPanel>();
        if (!area) area = c.MessagePanel->AddComponent<UIPanel>();
        area->SetDepth(LinesDepth);
    }
    if (!c.LinePanel) {
        auto lines = MakeChild(*c.MessagePanel, "Lines");
        c.LinePanel = lines->GetComponent<UIPanel>();
        if (!c.LinePanel) c.LinePanel = lines->AddComponent<UIPanel>();
        // Over the backdrop of the message panel.
        if (auto area = c.MessagePanel->GetComponent<UIPanel>()) c.LinePanel->SetDepth(area->depth() + 1);
    }
    if (!c.LineBackdrop) c.LineBackdrop = c.MakeLineBand("Backdrop");
    if (!c.IdleMarker) c.IdleMarker = MakeChild(hud, "IdleMarker");
    if (!c.MarqueeLabel) c.MarqueeLabel = MakeChild(hud, "MarqueeLabel", {0, 400, 0});
    if (!c.MarqueeHolder) c.MarqueeHolder = MakeChild(*c.MarqueeLabel, "Runs");
    if (!c.SecondPanel) c.SecondPanel = MakeChild(hud, "SecondPanel", {0, -190, 0});
    if (!c.Anchor) c.Anchor = MakeChild(hud, "Anchor", {0, -240, 0});
    if (!c.Follower) c.Follower = MakeChild(hud, "Follower");
    return &c;
}

// A sprite that is already there keeps its look; only a new one gets the atlas, sprite and colour.
// The band is handed back switched off, so whoever uses it must activate its object.
engine::Ref<UIWidget> HudPopupController::MakeLineBand(const std::string& name) {
    auto back = MakeChild(*MessagePanel, name.c_str(), {0, 0, 1});
    auto sprite = back->GetComponent<UISprite>();
    if (!sprite) {
        sprite = back->AddComponent<UISprite>();
        sprite->SetAtlas(UILayoutRegistry::ResolveAtlas("ui"));
        sprite->SetSpriteName("white");
        sprite->SetColor({0.05f, 0.06f, 0.1f, LineBandAlpha});
    }
    back->SetActive(false);
    return sprite;
}

void HudPopupController::Start() { Init(); }

void HudPopupController::Update() { Tick(); }

// Looks for a line that is still at its starting height and already has children, and lays the
// lines out before the frame is drawn. The exact comparison holds as long as new lines are put at
// NewLineY itself; once moved, a line no longer matches.
void HudPopupController::LateUpdate() {
    for (auto& line : MessageLines)
        if (line && UnseenLines.count(line.get()) && line->activeSelf() && line->transform()->localPosition().y == NewLineY &&
            line->transform()->childCount() > 0) {
            LayoutMessageLines();
            // One layout call is enough for the frame, and leaving at once avoids going on through
            // a list that the call may have changed.
            return;
        }
}

// Sets the starting state and loads the prefabs. Toast and line prefabs that were assigned
// beforehand are kept, while the menu and tip prefabs are loaded each time.
void HudPopupController::Init() {
    PopupBusy = false;
    SlotEmpty = LinesVisible = ChatWindowOpen = TapCloseArmed = FadingIn = false;
    if (MessagePanel) MessagePanel->SetActive(false);
    TaskObject = engine::GameObject::Find(TaskObjectName);
    PlayerMenuPrefab = LoadPrefab(PlayerMenuPath);
    TipPrefab = LoadPrefab(TipPath);
    if (!ToastPrefab) ToastPrefab = LoadPrefab(ToastPath);
    if (!LinePrefab) LinePrefab = LoadPrefab(LinePath);
    if (auto anchor = engine::GameObject::Find(TipAnchorName)) TipAnchor = engine::Ref<engine::Transform>(anchor->transform());
    GameGlobals::ChatPendingText.clear();
    GameGlobals::ChatPrivateTarget.clear();
    GameGlobals::ChatChannel = 1;
    if (engine::PlayerPrefs::GetInt(SoundOffPrefKey, 0) == 1) engine::AudioListener::SetVolume(0);
    // Taken while the panels are at rest, because PlacePanels adds its rise to these heights. If
    // this ran with a panel raised, the raised height would become the new base.
    MessagePanelBaseY = LocalY(MessagePanel);
    SecondPanelBaseY = LocalY(SecondPanel);
    if (MessagePanel) MessagePanelFade = MessagePanel->GetComponent<UIPanel>();
    // Starting at zero is what lets PlacePanels notice, when lines first become visible, that a
    // fade-in is due.
    if (MessagePanelFade) MessagePanelFade->SetAlpha(0);
    if (LinePanel) LinePanel->SetAlpha(0);
}

// ---------------------------------------------------------------- per frame

void HudPopupController::Tick() {
    const float dt = engine::Time::deltaTime();
    // Limits the notice sound: ShowNotices closes this gate when it plays, and it opens again
    // after five seconds. Notices in between appear silently.
    if (!SoundReady) {
        SoundClock += dt;
        if (SoundClock >= 5.0f) SoundReady = true;
    }
    if (Follower) SetLocalY(Follower, LocalY(Anchor) + 70);
    if (IdleMarker) SetLocalY(IdleMarker, LocalY(Anchor) + 55);
    // The toasts are pushed first, then a new one may be added, and only then is their visibility
    // set, so it matches the positions of this same frame.
    if (NoticesMoving) PushNoticesUp();
    StepNoticeTimer();
    DrawNoticesInBand();
    if (FadingIn) {
        auto raise = [dt](const engine::Ref<UIPanel>& p) {
            if (p) p->SetAlpha(std::min(1.0f, p->alpha() + dt));
        };
        raise(LinePanel);
        raise(MessagePanelFade);
        // Alpha grows by the frame time, so a full fade takes about a second. A missing panel
        // counts as finished, or the flag would never fall.
        if ((!LinePanel || LinePanel->alpha() >= 1) && (!MessagePanelFade || MessagePanelFade->alpha() >= 1)) FadingIn = false;
    }
    PlacePanels();
    if (LinesVisible) LetLinksGiveWay();
    if (!PopupBusy && !NewItemIds.empty()) {
        // Set before the decision, so one new item is dealt with at a time; the others wait in
        // NewItemIds while the flag is up.
        PopupBusy = true;
        DecideNewItemPopup(NewItemIds.front());
    }
    if (ChatWindowOpen && MessagePanel) MessagePanel->SetActive(false);
    auto& links = PopSeams::Links();
    if (PopSeams::PullLinks) PopSeams::PullLinks(links);
    if (links.itemLinkPending && !ChatWindowOpen) {
        // The lowered flag is pushed back before the tip opens; otherwise the next pull would
        // bring the same link again. While the chat window is open both link flags are left as
        // they are.
        links.itemLinkPending = false;
        if (PopSeams::PushLinks) PopSeams::PushLinks(links);
        ShowItemLinkTip(links.itemLinkText);
    }
    if (links.nameLinkPending && !ChatWindowOpen) {
        links.nameLinkPending = false;
        if (PopSeams::PushLinks) PopSeams::PushLinks(links);
        MenuPlayerName = links.nameLinkText;
        ShowPlayerMenu();
    }
    if (TapCloseArmed) {
        bool endFrame = false;
        StepTapToClose(endFrame);
        // Skips the rest of the frame, so the queues, the idle check and the backdrop wait for the
        // next one.
        if (endFrame) return;
    }
    // At most one text is posted in a frame, and none before the map is ready; until then they
    // stay queued in order.
    if (!EffectTexts.empty() && MapIsReady()) {
        std::string text = EffectTexts.front();
        EffectTexts.erase(EffectTexts.begin());
        PostLocalEvent(0x1302, Value::Text(std::move(text)));
    }
    if (!WaitingNotices.empty() && MapIsReady()) {
        // Copied out before the erase, which would leave a reference to the front entry dangling.
        HudNotice notice = WaitingNotices.front();
        WaitingNotices.erase(WaitingNotices.begin());
        QueueNotice(std::move(notice));
    }
    if (!PendingTexts.empty() && MapIsReady()) StepPending();
    // A line waiting for an older one to be read comes when that one has been.
    if (LinesWaiting && engine::Time::realtimeSinceStartup() >= NextLineCheck) LayoutMessageLines();
    HideLinesWhenIdle();
    // Lines go by several roads (pushed out, the chat window opening, destroyed with their parent); the
    // backdrop follows what is left of them.
    if (MessagePanel && MessagePanel->activeInHierarchy()) FitLineBackdrop();
}

// Chooses the panel that matters now, the message panel while lines show and the second panel
// otherwise, and moves it with the HUD bar. State 1 raises it above its base, state 0 brings it
// back, and any other state moves nothing.
void HudPopupController::PlacePanels() {
    engine::Ref<engine::GameObject> panel;
    float base = 0, rise = 0;
    if (LinesVisible) {
        if (IdleMarker) IdleMarker->SetActive(false);
        // A panel still at zero alpha starts the fade here. Tick handles FadingIn before it calls
        // this method, so the first step comes in the next frame.
        if ((LinePanel && LinePanel->alpha() == 0) || (MessagePanelFade && MessagePanelFade->alpha() == 0)) FadingIn = true;
        panel = MessagePanel;
        base = MessagePanelBaseY;
        rise = LinesUnfoldedRise;
    } else {
        if (IdleMarker) IdleMarker->SetActive(true);
        panel = SecondPanel;
        base = SecondPanelBaseY;
        rise = SecondPanelUnfoldedRise;
    }
    if (!panel) return;
    const auto p = panel->transform()->localPosition();
    const int bar = PopSeams::HudBarState();
    auto move = [&panel, p](float y, float seconds, int ease) {
        // A newer move replaces the running one, as it would in the tween engine's conflict rule.
        TweenEngine::Stop(panel);
        TweenEngine::MoveTo(panel, TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), engine::Vector3{p.x, y, p.z},
                                                           std::string(TweenKeys::DurationKey), seconds,
                                                           std::string(TweenKeys::InLocalSpaceKey), true,
                                                           std::string(TweenKeys::EasingKey), static_cast<TweenEase>(ease)}));
    };
    // Each move starts once: started again every frame it would never leave its start.
    auto moveOnce = [&](float y, float seconds, int ease) {
        // Panel and target height together identify a move, so a change of either starts a new
        // one, while repeated calls with the same pair let the running move finish.
        if (MovingPanel == panel && MovingTargetY == y) return;
        MovingPanel = panel;
        MovingTargetY = y;
        move(y, seconds, ease);
    };
    if (bar == 0 && p.y > base) moveOnce(base, 1.0f, 28);
    // For example, with a base of -190 and a rise of 60, state 1 moves the panel to -130, and
    // state 0 later returns it to -190. A panel already at or past its target is left alone.
    if (bar == 1 && p.y < base + rise) moveOnce(base + rise, 0.8f, 27);
}

// ---------------------------------------------------------------- toasts

void HudPopupController::QueueNotice(HudNotice notice) {
    // Filtered on entry, so everything in ReadyNotices is ready to show, even if ShowNotices has
    // to try the same notice several times.
    notice.Text = FilterText(notice.Text);
    ReadyNotices.push_back(std::move(notice));
}

// The clock also runs while nothing is queued, so the first notice after a quiet spell appears at
// once.
void HudPopupController::StepNoticeTimer() {
    NoticeClock += engine::Time::deltaTime();
    if (NoticeClock < NoticeInterval || ReadyNotices.empty()) return;
    NoticeClock = 0;
    ShowNotices(ReadyNotices.front());
    // Measured after ShowNotices has taken its notice. With eight queued, seven are left and the
    // next comes after 0.5 s; once five or fewer are left the pace returns to one a second.
    NoticeInterval = ReadyNotices.size() < 6 ? 1.0f : 0.5f;
}

// Takes its notice by value because the caller passes the front of ReadyNotices, which is erased
// in here. The notice leaves the queue when it is shown or cannot be built, but not when the
// toasts must move first.
void HudPopupController::ShowNotices(HudNotice notice) {
    // Drops toasts that have been destroyed, so the newest and oldest entries used below are live.
    // Walking backwards keeps the remaining indices valid after each erase.
    for (size_t i = LiveToasts.size(); i-- > 0;)
        if (!LiveToasts[i]) LiveToasts.erase(LiveToasts.begin() + static_cast<std::ptrdiff_t>(i));
    // The newest toast must have reached its resting height before another may start below it.
    // Until then the notice stays queued, and PushNoticesUp calls back here once the place is
    // free.
    if (!LiveToasts.empty() && LiveToasts.back()->transform()->localPosition().y != ToastRestY) {
        NoticesMoving = true;
        return;
    }
    // Only kind 1 makes a sound, the kind HandleValueChange gives to a gain.
    if (SoundReady && notice.Kind == 1) {
        if (NoticeSound) NoticeSound->SendMessage("Play", 1);
        SoundReady = false;
        SoundClock = 0;
    }
    if (!ToastPrefab || !ToastParent) {
        engine::Debug::LogWarning("HUD notice: no toast prefab; the notice is dropped");
        // Removed even though it was not shown; otherwise it would stay at the front and block the
        // notices behind it.
        if (!ReadyNotices.empty()) ReadyNotices.erase(ReadyNotices.begin());
        return;
    }
    auto object = engine::Object::Instantiate(*ToastPrefab);
    auto toast = object ? object->GetComponent<NoticeToast>() : engine::Ref<NoticeToast>();
    if (!toast) {
        if (object) engine::Object::Destroy(object);
        if (!ReadyNotices.empty()) ReadyNotices.erase(ReadyNotices.begin());
        return;
    }
    object->transform()->SetParent(ToastParent->transform(), false);
    object->transform()->SetLocalScale({1, 1, 1});
    object->transform()->SetLocalPosition({0, ToastStartY, 0});
    if (toast->Label) toast->Label->SetText(notice.Text);
    // Called after the text is set, since the fit depends on what the label holds.
    toast->FitWithin(NoticeBandWidth, NoticeMaxHeight);
    // The current notice is still in the queue here, so it is counted. With six or more the toast
    // steps at the shorter interval, to make room sooner.
    toast->StepInterval = ReadyNotices.size() <= 5 ? 0.01f : 0.006f;
    LiveToasts.push_back(toast);
    if (!ReadyNotices.empty()) ReadyNotices.erase(ReadyNotices.begin());
    if (LiveToasts.size() > MaxLiveToasts) {
        // Held in its own reference, because the list entry is erased before the toast is sent
        // away. From then on it is no longer pushed with the others.
        auto oldest = LiveToasts.front();
        LiveToasts.erase(LiveToasts.begin());
        oldest->State = NoticeToast::SentAway;
        oldest->Advance();
    }
}

// Raises all live toasts by the same step each frame, which keeps their spacing while the newest
// climbs to its resting height.
void HudPopupController::PushNoticesUp() {
    if (LiveToasts.empty()) return;
    for (size_t i = LiveToasts.size(); i-- > 0;) {
        auto& toast = LiveToasts[i];
        if (!toast) {
            LiveToasts.erase(LiveToasts.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        auto p = toast->transform()->localPosition();
        toast->transform()->SetLocalPosition({p.x, p.y + ToastPushStep, p.z});
        // Restarts the toast's own timer with each push, so the time it measures begins only when
        // the pushing stops.
        toast->Timer = 0;
    }
    // The comparison is exact, so the steps must land on ToastRestY itself. From -40 with a step
    // of 4, a resting height of 0 is met after ten pushes; a step of 3 would go from -1 to 2 and
    // miss it.
    if (!LiveToasts.empty() && LiveToasts.back()->transform()->localPosition().y == ToastRestY) {
        NoticesMoving = false;
        // The waiting notice is shown as soon as there is room, without waiting for the notice
        // timer.
        if (!ReadyNotices.empty()) ShowNotices(ReadyNotices.front());
    }
}

void HudPopupController::DrawNoticesInBand() {
    if (!ToastParent) return;
    // Goes through the parent's children instead of LiveToasts, because a toast that was sent away
    // has left that list but may still be on screen.
    for (engine::Transform* child : ToastParent->transform()->children()) {
        auto toast = child->gameObject()->GetComponent<NoticeToast>();
        if (!toast) continue;
        const bool inBand = child->localPosition().y <= ToastRestY;
        for (UIWidget* part : {static_cast<UIWidget*>(toast->Label.get()), toast->Background.get()})
            if (part && part->gameObject() != child->gameObject() && part->gameObject()->activeSelf() != inBand)
                part->gameObject()->SetActive(inBand);
    }
}

std::string HudPopupController::FilterText(const std::string& text) { return pops::FilterText(text); }

// ---------------------------------------------------------------- value notices and pictures

void HudPopupController::HandleValueChange(std::shared_ptr<KeyedTable> data) {
    if (!data) return;
    std::array<int32_t, 6> v{};
    const std::array<std::string_view, 6> keys{PayloadKey::Currency1, PayloadKey::Currency2, PayloadKey::Currency3,
                                               PayloadKey::Currency4, PayloadKey::Currency5, PayloadKey::Currency6};
    for (size_t i = 0; i < keys.size(); ++i)
        if (!ReadInt(*data, keys[i], v[i], "value change")) return;
    // Values 1, 3, 2 and 4 in this order; each has a prefix pair (positive, negative).
    const std::array<std::pair<int32_t, size_t>, 4> order{{{v[0], 0}, {v[2], 2}, {v[1], 4}, {v[3], 6}}};
    HudNotice notice;
    for (auto [value, prefix] : order) {
        if (value == 0) continue;
        // For example, with value 1 at 0, value 3 at -3 and value 2 at 5, the text is prefix 3
        // followed by -3, with kind 2, and the 5 is not reported. The minus sign comes from the
        // number itself.
        notice.Text = std::string(ValuePrefixes[value > 0 ? prefix : prefix + 1]) + std::to_string(value);
        notice.Kind = value > 0 ? 1 : 2;
        break;
    }
    // A change that arrives before the map is ready is dropped, not kept; WaitingNotices only
    // bridges the time until the next Tick.
    if (notice.Text.empty() || !MapIsReady()) return;
    WaitingNotices.push_back(std::move(notice));
}

// A gain floats over the hero and a loss becomes a notice of kind 0, which is silent; zero shows
// nothing. Without a hero or a ready map both are dropped.
void HudPopupController::HandleHeroValue(std::shared_ptr<KeyedTable> data) {
    if (!data) return;
    int32_t v = 0;
    if (!ReadInt(*data, PayloadKey::BarCValue, v, "hero value")) return;
    if (!WorldState::Hero || !MapIsReady()) return;
    if (v > 0) {
        if (auto* actor = dynamic_cast<ActorObject*>(WorldState::Hero.get())) actor->ShowFloatingEffect(v);
    } else if (v < 0) {
        // Goes straight to QueueNotice, since the map has already been found ready above.
        QueueNotice({std::string(HeroLossPrefix) + std::to_string(v), 0});
    }
}

void HudPopupController::HandlePictureEvent(std::shared_ptr<KeyedTable> data) {
    if (!data) return;
    int32_t x = 0, y = 0;
    if (!ReadInt(*data, PayloadKey::ActionA, x, "picture event") || !ReadInt(*data, PayloadKey::SkillValueD, y, "picture event")) return;
    // Both integers must be present, but only a second value of 0 posts the picture event;
    // otherwise nothing happens.
    if (y == 0 && MapIsReady()) PostLocalEvent(0x1300, Value::Int32(x));
}

// Empties what has not yet been processed. ReadyNotices and LiveToasts are not touched, so notices
// that have passed QueueNotice still appear.
void HudPopupController::ClearAll() {
    HistoryTexts.clear();
    HistoryChannels.clear();
    PendingTexts.clear();
    PendingKinds.clear();
    NewItemIds.clear();
    NewItemPositions.clear();
    WaitingNotices.clear();
    EffectTexts.clear();
}

void HudPopupController::OnTalkClosed() {
    if (WorldState::ItemLinkShown) DestroyTip();
    PopSeams::AutoTaskEnabled = false;
}

// Counts afresh from the list, replacing whatever AddUnreadEvent has added up. An entry is unread
// when its flag is 0, and entries that are not integer tables are passed over. A null list leaves
// the old count.
void HudPopupController::CountUnreadEvents(std::shared_ptr<ValueList> list) {
    if (!list) return;
    int unread = 0;
    for (size_t i = 0; i < list->Size(); ++i)
        if (auto entry = list->At(i).AsIntTable(); entry && entry->Get(PayloadKey::FeatureKey3) == 0) ++unread;
    // Stored before the refresh, so that anything the refresh reads already sees the new count.
    PopSeams::SetUnreadEvents(unread);
    if (PopSeams::RefreshActivityCountdowns) PopSeams::RefreshActivityCountdowns();
    TimedEventListWindow::PostNewEventMarker(unread != 0);
}

// Raises the stored count by one without a list; the next CountUnreadEvents with a list overwrites
// it. The badge is turned on outright, as the count has just grown.
void HudPopupController::AddUnreadEvent() {
    PopSeams::SetUnreadEvents(PopSeams::UnreadEvents() + 1);
    PopSeams::ShowUnreadBadge(true);
    if (PopSeams::RefreshActivityCountdowns) PopSeams::RefreshActivityCountdowns();
}
