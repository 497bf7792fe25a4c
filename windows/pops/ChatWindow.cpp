/*
 * Shows the chat history that the HUD controller keeps as a column of rich text lines, with view
 * tabs, paging, private and public echoes and an input row fitted to the screen. Messages enter
 * through Hud's two parallel lists, HistoryTexts and HistoryChannels; Update notices new entries,
 * AddMessageLine turns them into objects in Lines, and LayoutLines stacks them from the newest
 * upwards. Drawing a line takes time, so layout may be repeated through the delayed "Relayout"
 * message while the panel is held out of view. Start must find Hud on the parent object, or Update
 * does no more than follow screen changes. Lines runs from oldest to newest, and the code that
 * adds or drops lines relies on that order.
 */
#include "windows/pops/ChatWindow.h"

#include <algorithm>

#include "core/GameGlobals.h"
#include "platform/base/Pattern.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterPlayer.h"
#include "tasks/TaskManager.h"
#include "ui/MainUiManager.h"
#include "ui/html/HtmlLinkRelay.h"
#include "ui/html/HtmlTextDevice.h"
#include "ui/html/HtmlTextLabel.h"
#include "windows/pops/ChatMarkup.h"
#include "windows/pops/ChatPanels.h"
#include "windows/pops/HudPopupController.h"
#include "windows/widgets/PopupCommon.h"

// The names are the contract with layouts, button messages and delayed calls. "ClearPagingBusy"
// and "Relayout" are also used as text by Invoke, CancelInvoke or IsInvoking in this class, so
// renaming one means changing those strings too.
void ChatWindow::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    // The seven view tabs and the six channel buttons, each with its number.
    table.Add("OnViewTabClick", &ChatWindow::OnViewTabClick);
    table.Add("PickChannel", &ChatWindow::PickChannel);
    table.Add("OpenPrivateTo", &ChatWindow::OpenPrivateTo);
    table.Add("OpenWithText", &ChatWindow::OpenWithText);
    table.Add("OpenDefault", &ChatWindow::OpenDefault);
    table.Add("AddEchoChannel1", &ChatWindow::AddEchoChannel1);
    table.Add("AddEchoChannel2", &ChatWindow::AddEchoChannel2);
    table.Add("AddEchoChannel3", &ChatWindow::AddEchoChannel3);
    table.Add("AddEchoChannel4", &ChatWindow::AddEchoChannel4);
    table.Add("AddPrivateEcho", &ChatWindow::AddPrivateEcho);
    table.Add("ClearPagingBusy", &ChatWindow::ClearPagingBusy);
    table.Add("ScrollToNewest", &ChatWindow::ScrollToNewest);
    table.Add("Close", &ChatWindow::Close);
    table.Add("RequestClose", &ChatWindow::RequestClose);
    table.Add("OnClickSound", &ChatWindow::OnClickSound);
    table.Add("Relayout", &ChatWindow::Relayout);
    table.Add("Submit", &ChatWindow::Submit);
    table.Add("OnSubmit", &ChatWindow::OnSubmit);
    table.Add("HideHint", &ChatWindow::HideHint);
    table.Add("OnEmoticonClick", &ChatWindow::OnEmoticonClick);
    table.Add("ToggleEmoticonPanel", &ChatWindow::ToggleEmoticonPanel);
    table.Add("ToggleQuickPanel", &ChatWindow::ToggleQuickPanel);
    table.Add("CloseQuickPanel", &ChatWindow::CloseQuickPanel);
    table.Add("SendMyPosition", &ChatWindow::SendMyPosition);
    table.Add("ToggleChannelMenu", &ChatWindow::ToggleChannelMenu);
    table.Add("HideFoldedChannels", &ChatWindow::HideFoldedChannels);
    table.Add(HtmlLinkRelay::LinkMessageName, &ChatWindow::OnLinkClick);
    table.Add("OnIconReady", &ChatWindow::OnIconReady);
    table.Add("OnPlayerMenuButtonA", &ChatWindow::OnPlayerMenuButtonA);
    table.Add("OnPlayerMenuButtonB", &ChatWindow::OnPlayerMenuButtonB);
    // Two names lead to the same handler; the player menu's layout sends the second one.
    table.Add("OnPlayerMenuButtonC", &ChatWindow::OnPlayerMenuPrivate);
    table.Add("OnPlayerMenuPrivate", &ChatWindow::OnPlayerMenuPrivate);
    table.Add("OnPlayerMenuButtonD", &ChatWindow::OnPlayerMenuButtonD);
}

void ChatWindow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<ChatWindow>("ChatWindow")
        .Field("tabSprites", &ChatWindow::TabSprites)
        .Field("tabButtons", &ChatWindow::TabButtons)
        .Field("channelSprite", &ChatWindow::ChannelSprite)
        .Field("channelLabel", &ChatWindow::ChannelLabel)
        .Field("channelButtons", &ChatWindow::ChannelButtons)
        .Field("input", &ChatWindow::Input)
        .Field("scrollBar", &ChatWindow::ScrollBar)
        .Field("messagePanel", &ChatWindow::MessagePanel)
        .Field("background", &ChatWindow::Background)
        .Field("tabBar", &ChatWindow::TabBar)
        .Field("scaledRoot", &ChatWindow::ScaledRoot)
        .Field("inputBox", &ChatWindow::InputBox)
        .Field("leftButton", &ChatWindow::LeftButton)
        .Field("rightButton", &ChatWindow::RightButton)
        .Field("inputAnchors", &ChatWindow::InputAnchors)
        .Field("hintLabel", &ChatWindow::HintLabel)
        .Field("emoticonPanel", &ChatWindow::EmoticonPanel);
}

// ---------------------------------------------------------------- start and frame

void ChatWindow::Start() {
    if (auto manager = GameGlobals::UiRoot ? GameGlobals::UiRoot->GetComponent<MainUiManager>() : engine::Ref<MainUiManager>())
        UiManager = manager;
    if (UiManager && UiManager->TaskManagerObject) Tasks = UiManager->TaskManagerObject->GetComponent<TaskManager>();
    // The task manager is looked up by object name only when the UI manager did not supply one.
    if (!Tasks)
        if (auto task = engine::GameObject::Find(TaskObjectName)) Tasks = task->GetComponent<TaskManager>();
    LinePrefab = engine::Resources::Load<engine::Prefab>(std::string(LinePath));
    PlayerMenuPrefab = engine::Resources::Load<engine::Prefab>(std::string(PlayerMenuPath));
    TipPrefab = engine::Resources::Load<engine::Prefab>(std::string(TipPath));
    QuickPanelPrefab = LoadPanelPrefab(QuickPanelPath, "ChatQuickPanel");
    FitScreenAtStart();
    if (ScrollBar) {
        // The bar ends at 1, the newest end. Going through 0 first makes the second call a real
        // change even if the bar already stood at 1.
        ScrollBar->SetValue(0);
        ScrollBar->SetValue(1);
    }
    FirstFillPending = true;
    TabReloadPending = false;
    ViewTab = 0;
    WindowSize = 32;
    // Paging is blocked for the first half second, until ClearPagingBusy runs, so a bar still
    // settling near 0 does not load older lines.
    PagingBusy = true;
    NextHistoryIndex = 0;
    for (size_t i = 0; i < TabSprites.size() && i < TabSpriteNames.size(); ++i)
        if (TabSprites[i]) TabSprites[i]->SetSpriteName(std::string(TabSpriteNames[i]) + std::string(i == 0 ? SelectedSuffix : UnselectedSuffix));
    // The history belongs to the parent's controller, not to this window, so it outlives the lines
    // shown here.
    if (transform()->parent()) Hud = transform()->parent()->gameObject()->GetComponent<HudPopupController>();
    if (Hud) Hud->ChatWindowOpen = true;
    Invoke("ClearPagingBusy", 0.5f);
    if (MessagePanel) {
        // These are the resting height and clip centre that ShowPanelAfterRebuild puts back after
        // a tab change, so they must be read before anything scrolls the panel.
        PanelHome = MessagePanel->transform()->localPosition();
        PanelClipY = MessagePanel->clipRange().y;
    }
}

int ChatWindow::HistorySize() const { return Hud ? static_cast<int>(Hud->HistoryTexts.size()) : 0; }

void ChatWindow::Update() {
    StepScreenChange();
    if (!Hud) return;
    auto& texts = Hud->HistoryTexts;
    auto& channels = Hud->HistoryChannels;
    // The two lists grow together; a mismatch would index past one of them.
    if (channels.size() != texts.size()) {
        // Both lists are cut to the shorter length, dropping the unpaired tail: 12 texts and 11
        // channels leave 11 of each.
        const size_t n = std::min(channels.size(), texts.size());
        texts.resize(n);
        channels.resize(n);
    }
    const int H = HistorySize();
    const int L = static_cast<int>(Lines.size());
    // First fill.
    if (H > 0 && FirstFillPending) {
        // Takes the newest WindowSize entries: with 50 in the history and a window of 32, entries
        // 18 to 49. AddMessageLine does not lay out while FirstFillPending is set, so the flag is
        // cleared after the single layout below.
        for (int i = H > WindowSize ? H - WindowSize : 0; i < H; ++i) AddMessageLine(texts[static_cast<size_t>(i)], i, false);
        LayoutLines(ViewTab);
        NextHistoryIndex = H;
        FirstFillPending = false;
    }
    // A filtered tab loads the whole history above what is shown.
    if (ViewTab != 0 && TabReloadPending) {
        // SelectViewTab set WindowSize to the size of the history, so this loads what is older
        // than the lines present. With 100 entries and 32 shown it adds 67 down to 0; counting
        // down keeps the order, because each line goes in at the front.
        TabReloadPending = false;
        const int shown = static_cast<int>(Lines.size());
        if (shown < WindowSize) {
            for (int i = H - shown - 1; i >= 0; --i) AddMessageLine(texts[static_cast<size_t>(i)], i, true);
            LayoutLines(ViewTab);
        }
    }
    // Paging at the oldest end of tab 0.
    const float scroll = ScrollBar ? ScrollBar->value() : 1.0f;
    if (scroll <= 0.1f && H > WindowSize && !PagingBusy && ViewTab == 0) {
        PagingBusy = true;
        // The window grows by 16 up to 200. From 32 lines of 100 it becomes 48, and entries 67
        // down to 52 are added. With just 40 entries, 7 down to 0 are added.
        WindowSize = std::min(WindowSize + 16, 200);
        if (static_cast<int>(Lines.size()) < WindowSize) {
            int from = H - WindowSize + 15;
            int to = H >= WindowSize ? H - WindowSize : 0;
            if (H >= WindowSize || H > WindowSize - 16) {
                from = std::min(from, H - 1);
                for (int i = from; i >= to; --i) AddMessageLine(texts[static_cast<size_t>(i)], i, true);
                LayoutLines(ViewTab);
            }
        }
        // PagingBusy holds for a second, so a bar resting near the oldest end loads one step at a
        // time rather than one per frame.
        Invoke("ClearPagingBusy", 1.0f);
    }
    // Back at the newest end of tab 0: the column shrinks to 32 again.
    if (scroll == 1.0f && ViewTab == 0 && static_cast<int>(Lines.size()) > 32) {
        // The oldest lines stand at the front, so those go. The history keeps their texts, and
        // paging can build them again.
        const size_t drop = Lines.size() - 32;
        for (size_t i = 0; i < drop; ++i) DestroyLine(Lines[i]);
        Lines.erase(Lines.begin(), Lines.begin() + static_cast<std::ptrdiff_t>(drop));
        WindowSize = 32;
    }
    // New entries.
    const int H2 = HistorySize();
    // NextHistoryIndex is the first entry not yet turned into a line. It waits for the first fill,
    // which would otherwise show the same entries twice.
    if (H2 > 0 && H2 > NextHistoryIndex && !FirstFillPending) {
        for (int i = NextHistoryIndex; i < H2; ++i) AddMessageLine(texts[static_cast<size_t>(i)], i, false);
        LayoutLines(ViewTab);
        if (H2 >= 200) {
            if (Lines.size() >= 200) {
                const size_t drop = Lines.size() - 199;
                for (size_t i = 0; i < drop; ++i) DestroyLine(Lines[i]);
                Lines.erase(Lines.begin(), Lines.begin() + static_cast<std::ptrdiff_t>(drop));
            }
            // The history is cut to its newest 199 entries, both lists by the same amount so that
            // texts and channels stay paired. At 203 entries 4 are removed, and NextHistoryIndex
            // moves to 199, where the next message will land.
            const size_t cut = static_cast<size_t>(H2 - 199);
            texts.erase(texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(cut));
            channels.erase(channels.begin(), channels.begin() + static_cast<std::ptrdiff_t>(cut));
            NextHistoryIndex = static_cast<int>(texts.size());
        }
    }
    (void)L;
    // Something else moved the message panel: it goes home.
    if (!PanelHidden && MessagePanel && MessagePanel->transform()->localPosition().z > -9) {
        // ShowPanelAfterRebuild returns at once unless the panel counts as hidden, so the flag is
        // raised just to let it run. A panel parked by HidePanelForRebuild already has the flag
        // set and is not touched here.
        PanelHidden = true;
        ShowPanelAfterRebuild();
    }
    FitLinesToBar();
    StepPendingLinks();
    if (StepPopupClosing()) return;
    FitInputRow();
}

// Works over several frames: when the bar starts or stops being needed, the lines are wrapped
// anew, and once they are drawn again they are stacked anew. The early returns keep it from
// judging the bar by a half-finished list.
void ChatWindow::FitLinesToBar() {
    if (!ScrollBar) return;
    // Read only once every line is drawn and laid out: a line waiting for its place stands below the list.
    for (const MessObj& m : Lines)
        if (auto label = m.Line ? m.Line->GetComponent<HtmlTextLabel>() : nullptr; label && label->dirty()) return;
    if (IsInvoking("Relayout")) return;
    if (RewrapPending) {
        RewrapPending = false;
        LayoutLines(ViewTab);
        return;
    }
    // Wrapping beside the bar never makes the list shorter, nor wrapping wide longer: one change settles.
    const bool scrolls = UIScrollPanel::BarScrolls(*ScrollBar, *gameObject());
    if (scrolls == WrapBesideBar) return;
    WrapBesideBar = scrolls;
    for (const MessObj& m : Lines)
        if (auto label = m.Line ? m.Line->GetComponent<HtmlTextLabel>() : nullptr) {
            // The width has to be in place before the text is set again, since the text is wrapped
            // to it. The new row heights are not known yet, so the stacking is left to a later
            // pass through RewrapPending.
            label->LayoutWidth = LineWidth(*m.Line->transform());
            label->SetText(label->Text());
        }
    RewrapPending = true;
}

// ---------------------------------------------------------------- lines

void ChatWindow::DestroyLine(MessObj& line) {
    if (line.Line) engine::Object::Destroy(line.Line);
    // The emptied reference lets LayoutLines skip the record; taking it out of Lines is the
    // caller's job.
    line.Line.reset();
}

void ChatWindow::AddMessageLine(const std::string& text, int32_t historyIndex, bool atTop) {
    if (!Hud || historyIndex < 0 || historyIndex >= static_cast<int32_t>(Hud->HistoryChannels.size())) return;
    // The index moves on before the checks that can still fail, so an entry whose line cannot be
    // built is passed over and not tried again every frame.
    if (!atTop) NextHistoryIndex = historyIndex + 1;
    int32_t code = Hud->HistoryChannels[static_cast<size_t>(historyIndex)];
    // An unknown channel is treated as 6 for colour, tag and tab filter alike; the number in the
    // history is left unchanged.
    if (code < 0 || code > 6) code = 6;
    const auto c = static_cast<size_t>(code);
    const std::string line = std::string(HudPopupController::LineMarkupOpen) + std::string(HudPopupController::ChannelColours[c]) +
                             std::string(HudPopupController::ChannelTags[c]) + std::string(HudPopupController::LinePrefixClosing) +
                             std::string(HudPopupController::Separator) + text;
    if (!LinePrefab || !MessagePanel) return;
    engine::Ref<engine::GameObject> object = engine::Object::Instantiate(*LinePrefab);
    if (!object) return;
    if (auto relay = object->GetComponent<HtmlLinkRelay>()) {
        relay->LinkTarget = engine::Ref<engine::GameObject>(gameObject());
        relay->RestrictToChatLinks();
    }
    object->transform()->SetParent(MessagePanel->transform(), false);
    const float w = MessagePanel->clipRange().z;
    // The line waits at -500, under the list, until LayoutLines knows its height. Parent, position
    // and scale are set before the text because LineWidth reads the line's world position and
    // scale.
    object->transform()->SetLocalPosition({-w / 2, -500, 0});
    object->transform()->SetLocalScale({OrthoSize, OrthoSize, OrthoSize});
    HtmlTextDevice::Install(false);
    if (auto label = object->GetComponent<HtmlTextLabel>()) {
        label->LayoutWidth = LineWidth(*object->transform());
        // Rows 30 apart, the first centred at -15: the grid the line measure reads.
        label->LayoutValueC = 30;
        label->SetText(line);
    }
    MessObj record{object, code};
    if (atTop) {
        // Lines added at the top are refused once the column holds more than WindowSize, and the
        // object just made is destroyed again. Lines added at the bottom have no such limit;
        // Update trims them.
        if (static_cast<int>(Lines.size()) <= WindowSize) {
            Lines.insert(Lines.begin(), record);
        } else {
            engine::Object::Destroy(object);
            return;
        }
    } else {
        Lines.push_back(record);
    }
    // A line of another channel is hidden but stays in Lines, so changing tabs just switches it
    // on.
    if (ViewTab >= 1 && ViewTab <= 6 && code != ChannelOfTab[static_cast<size_t>(ViewTab)]) object->SetActive(false);
    // Loops that add at the top, and the first fill, lay out once at their end instead.
    if (!atTop && !FirstFillPending) LayoutLines(ViewTab);
}

int ChatWindow::LineWidth(const engine::Transform& line) const {
    int width = Background ? static_cast<int>(Background->localScale().x) : 760;
    // A line wraps before the scroll bar: at the window's width it ran under the bar to the edge.
    const UIWidget* bar = ScrollBar ? ScrollBar->background.get() : nullptr;
    const float scale = line.lossyScale().x;
    // The bar hidden (nothing scrolls), its room is the lines'.
    if (!WrapBesideBar) return width - LineMargin;
    // Without a bar there is nothing to measure against, and a scale of zero would divide by zero,
    // so the full width is used.
    if (!bar || scale <= 0) return width;
    engine::Vector2 min, max;
    bar->LocalCorners(min, max);
    const float barLeft = bar->transform()->TransformPoint({min.x, min.y, 0}).x;
    // The distance to the bar is in world units, and dividing by the line's scale turns it into
    // layout units. A bar edge 3 units to the right at scale 0.005 leaves 600, less the margin.
    const int room = static_cast<int>((barLeft - line.position().x) / scale) - LineMargin;
    return room > 0 ? std::min(width, room) : width;
}

std::string ChatWindow::OwnName() const {
    auto player = pops::Player();
    return player ? player->Name.Get() : std::string();
}

// Writes the player's own message into the shared history, as channel 0 for private and 1 to 4 for
// public; other channels are ignored. No line is made here: the next Update finds the new entry
// and builds it.
void ChatWindow::AddOwnMessage(int32_t channel, const std::string& text, const std::string& target) {
    if (text.empty() || !Hud) return;
    std::string line;
    if (channel == 0) {
        std::string clean = target;
        static const base::Pattern cleanName(HudPopupController::NameCleanPattern);
        // The cleaned name is just what is shown. The link keeps the raw name, so a click still
        // reaches the right player. An empty match is skipped, as there is nothing to remove.
        if (const auto match = cleanName.Find(target); match && !match->empty()) pops::ReplaceAll(clean, std::string(*match), "");
        line = "<font color=\"#ff80ff\">[" + chat_markup::NameLink(target, clean) + "]</font> " + chat_markup::PlayerText(text);
    } else if (channel >= 1 && channel <= 4) {
        const std::string own = OwnName();
        const bool marked = (channel == 1 || channel == 4) && MainUiManager::PrivilegeSeconds > 0;
        // A public text carries the channel marker in front, and substr(1) takes it off: "~hello"
        // is echoed as "hello". The empty text was turned away above, so the cut stays in range.
        line = chat_markup::NameLink(own, own) +
               std::string(marked ? HudPopupController::MarkedJoiner : HudPopupController::Separator) + chat_markup::PlayerText(text.substr(1));
    } else {
        return;
    }
    // Text and channel must be added together, or Update will cut the longer list back.
    Hud->HistoryTexts.push_back(line);
    Hud->HistoryChannels.push_back(channel);
}

void ChatWindow::AddPrivateEcho(std::shared_ptr<KeyedTable> table) {
    if (!table) return;
    AddOwnMessage(0, table->GetText(PayloadKey::Text), table->GetText(PayloadKey::Notice3111));
}

// ---------------------------------------------------------------- tabs, scrolling, closing

void ChatWindow::OnViewTabClick(int32_t tab) {
    if (tab < 0 || tab > 6) return;
    PreviousViewTab = ViewTab;
    ViewTab = tab;
    // A click on the current tab ends here, with no rebuild and no jump of the scroll bar.
    if (PreviousViewTab == tab) return;
    SelectViewTab();
    if (ScrollBar) {
        ScrollBar->SetValue(0);
        ScrollBar->SetValue(1);
    }
    // A waiting relayout is replaced, so quick clicks leave one pending. The delay gives Update a
    // chance to load the lines of the new tab first.
    CancelInvoke("Relayout");
    Invoke("Relayout", 0.1f);
}

void ChatWindow::SelectViewTab() {
    if (PreviousViewTab == ViewTab) return;
    // The panel is taken out of view first, and LayoutLines brings it back when the lines are in
    // place.
    HidePanelForRebuild();
    auto sprite = [this](int tab, std::string_view suffix) {
        if (tab >= 0 && static_cast<size_t>(tab) < TabSprites.size() && TabSprites[static_cast<size_t>(tab)])
            TabSprites[static_cast<size_t>(tab)]->SetSpriteName(std::string(TabSpriteNames[static_cast<size_t>(tab)]) + std::string(suffix));
    };
    sprite(ViewTab, SelectedSuffix);
    sprite(PreviousViewTab, UnselectedSuffix);
    if (ViewTab != 0) {
        // A filtered tab needs the whole history, since its matches may be far back. On return to
        // tab 0 the extra lines are dropped by Update once the bar stands at 1.
        WindowSize = HistorySize();
        TabReloadPending = true;
    }
}

void ChatWindow::ClearPagingBusy() { PagingBusy = false; }

void ChatWindow::ScrollToNewest() {
    if (ScrollBar) ScrollBar->SetValue(1);
}

void ChatWindow::OnDestroy() {
    // Covers a window destroyed without Close, so that the controller does not go on believing the
    // chat is open.
    if (Hud) Hud->ChatWindowOpen = false;
}

void ChatWindow::Close() {
    if (Hud) Hud->ChatWindowOpen = false;
    for (auto& line : Lines) DestroyLine(line);
    Lines.clear();
    // The chosen channel is kept in the globals, as this object may not live on.
    GameGlobals::ChatChannel = Channel;
    pops::PostLocalEvent(0x0C01);
}

// Just asks for the close by posting this object's name; the clean-up is done in Close.
void ChatWindow::RequestClose() { pops::PostLocalEvent(0x3000, Value::Text(gameObject()->name())); }

void ChatWindow::OnClickSound() { GameGlobals::PlayClickSound(); }

// ---------------------------------------------------------------- layout and screen fit

namespace {

// Drawn parts of a line, in drawing order: text chunks (labels) and pictures (sprites, textures).
void DrawnParts(engine::GameObject& line, std::vector<engine::GameObject*>& texts, std::vector<engine::GameObject*>& pictures) {
    for (engine::Transform* child : line.transform()->children()) {
        engine::GameObject* part = child->gameObject();
        // The label test comes first, so a label counts as text even if it is also a widget.
        // Children that are neither are left out of the measure.
        if (part->GetComponent<UILabel>())
            texts.push_back(part);
        else if (part->GetComponent<UIWidget>())
            pictures.push_back(part);
    }
}

// Rows are compared as whole numbers; the cast drops the fraction, so -15.4 counts as -15.
int RowY(engine::GameObject* part) { return static_cast<int>(part->transform()->localPosition().y); }

}  // namespace

void ChatWindow::LayoutLines(int32_t viewTab) {
    int matching = 0;
    float height = 0;
    const int code = viewTab >= 1 && viewTab <= 6 ? ChannelOfTab[static_cast<size_t>(viewTab)] : -1;
    const float w = MessagePanel ? MessagePanel->clipRange().z : 0;
    for (int n = static_cast<int>(Lines.size()) - 1; n >= 0; --n) {
        MessObj& line = Lines[static_cast<size_t>(n)];
        if (!line.Line) continue;
        std::vector<engine::GameObject*> T, P;
        DrawnParts(*line.Line, T, P);
        if (viewTab == 0) {
            line.Line->SetActive(true);
        } else {
            if (line.Channel != code) {
                line.Line->SetActive(false);
                continue;
            }
            // From the 25th match on the panel is shown even if an older line is still undrawn and
            // stops this pass early.
            if (++matching >= 25) ShowPanelAfterRebuild();
            line.Line->SetActive(true);
        }
        if (T.empty() && P.empty()) {
            // Not drawn yet: try again shortly.
            CancelInvoke("Relayout");
            // The height of an undrawn line is unknown, and the lines above depend on it, so the
            // pass stops and starts over in 0.1 seconds. A hidden panel stays hidden meanwhile.
            Invoke("Relayout", 0.1f);
            return;
        }
        int rows = 1, half = 0, picRows = 0;
        if (!T.empty()) {
            int top = RowY(T[0]);
            // half counts text rows of 30 and picRows picture rows of 60. A first text row at -15
            // is a plain one. Rows at -15, -45 and -75 lie 30 apart and give half = 3, a height of
            // 90.
            if (top == -15) ++half;
            for (engine::GameObject* t : T) {
                const int y = RowY(t);
                // Chunks on the same row as the last one add nothing.
                if (y >= top) continue;
                if (rows >= 6) {
                    t->SetActive(false);
                    continue;
                }
                if ((top - y) % 60 == 30) ++half;
                if (y < top - 60) {
                    // A gap over 60 means picture rows lie between two texts, and they count
                    // towards the six. From -15 to -105 the gap is 90: one row is added for the
                    // picture and one for the text. A gap of 120 also adds one in between, as the
                    // last 60 belong to the text's own row.
                    const int d = (top - y) / 60;
                    rows += (top - y) % 60 == 0 ? d - 1 : d;
                }
                if (rows < 6) {
                    ++rows;
                    top = y;
                } else {
                    t->SetActive(false);
                }
            }
        }
        if (!P.empty()) {
            if (half < 6) picRows = 1;
            int ptop = RowY(P[0]);
            for (engine::GameObject* p : P) {
                const int y = RowY(p);
                // With six rows used up, pictures on deeper rows are hidden, while those on the
                // row last counted stay.
                if (half + picRows >= 6) {
                    if (y != ptop) p->SetActive(false);
                } else if (y < ptop) {
                    ++picRows;
                    ptop = y;
                }
            }
        }
        // Two text rows with a picture row between them give 2 * 30 + 60 = 120.
        height += static_cast<float>(half * 30 + picRows * 60);
        line.Line->transform()->SetLocalPosition({-w / 2, (height - 300) * OrthoSize, 0});
    }
    ShowPanelAfterRebuild();
}

void ChatWindow::Relayout() { LayoutLines(ViewTab); }

void ChatWindow::HidePanelForRebuild() {
    PanelHidden = true;
    if (UiManager && UiManager->LoadingIndicator) UiManager->LoadingIndicator->SetActive(true);
    if (MessagePanel) {
        auto p = MessagePanel->transform()->localPosition();
        // The panel is pushed back in depth rather than switched off, so its lines stay active
        // while they are built. PanelHidden, set above, keeps Update from calling it home in the
        // meantime.
        MessagePanel->transform()->SetLocalPosition({p.x, p.y, 1000});
    }
}

void ChatWindow::ShowPanelAfterRebuild() {
    // Makes the call harmless when nothing is hidden, so LayoutLines can end with it every time
    // without undoing the player's scrolling.
    if (!PanelHidden) return;
    PanelHidden = false;
    if (!MessagePanel) return;
    auto clip = MessagePanel->clipRange();
    MessagePanel->SetClipRange({clip.x, PanelClipY, clip.z, clip.w});
    if (UiManager && UiManager->LoadingIndicator) UiManager->LoadingIndicator->SetActive(false);
    auto p = MessagePanel->transform()->localPosition();
    // Height and clip centre return to the values read in Start, which drops any scroll offset.
    // The depth of -10 must stay below the -9 that Update tests, or the panel would be reset every
    // frame.
    MessagePanel->transform()->SetLocalPosition({p.x, PanelHome.y, -10});
}

void ChatWindow::FitScreenAtStart() {
    if (auto atlas = engine::Resources::Load<UIAtlas>(std::string(AtlasPath))) {
        for (auto& sprite : TabSprites)
            if (sprite) sprite->SetAtlas(atlas);
    }
    PanelHidden = false;
    ScreenWidth = engine::Screen::width();
    ScreenHeight = engine::Screen::height();
    if (auto cameraObject = engine::GameObject::Find(CameraObjectName)) UiCamera = cameraObject->GetComponent<engine::Camera>();
    // The camera's size is the factor between layout units and world units used throughout;
    // without a camera it is 1.
    OrthoSize = UiCamera ? UiCamera->orthographicSize() : 1.0f;
    if (auto anchor = engine::GameObject::Find(TipAnchorName)) TipAnchor = engine::Ref<engine::Transform>(anchor->transform());
    Collider = GetComponent<engine::BoxCollider>();
    auto root = GetComponentInParent<UIRoot>();
    const int h0 = root ? root->manualHeight() : 480;
    VirtualHeight = static_cast<float>(h0);
    // The width follows the screen's shape at the fixed height: 1280 by 720 at height 480 gives
    // about 853. A screen height of zero falls back to 800.
    VirtualWidth = ScreenHeight > 0 ? static_cast<float>((ScreenWidth * h0) / ScreenHeight) : 800.0f;
    TabSpacing = VirtualWidth / 8;
    const float W = VirtualWidth, H = VirtualHeight, s = OrthoSize;
    // This must come early: the clip width below and LineWidth later both read the width back from
    // the background's scale.
    if (Background) Background->SetLocalScale({W, H, 1});
    if (Collider) {
        Collider->SetCenter({0, 0, 5});
        Collider->SetSize({W * s, H * s, 0});
    }
    if (TabBar) {
        TabBar->transform()->SetLocalPosition({W / 2 - 10, H / 2 - 10, 0});
        const auto bar = TabBar->transform()->localPosition();
        for (size_t i = 0; i < TabButtons.size(); ++i)
            if (TabButtons[i])
                TabButtons[i]->transform()->SetLocalPosition({bar.x - TabSpacing * static_cast<float>(7 - i), bar.y, 0});
        if (ScrollBar) ScrollBar->transform()->SetLocalPosition({bar.x - 11, bar.y - 50, bar.z});
    }
    FitInputRow();
    if (HintLabel) HintLabel->gameObject()->SetActive(false);
    HideFoldedChannels();
    if (ScaledRoot) {
        auto scale = ScaledRoot->transform()->localScale();
        ScaledRoot->transform()->SetLocalScale({scale.x * s, scale.y * s, scale.z * s});
    }
    if (MessagePanel) {
        auto clip = MessagePanel->clipRange();
        const float width = (Background ? Background->localScale().x : W) * s;
        // The layout's clip centre places the column above the input row.
        MessagePanel->SetClipRange({0, clip.y, width, clip.w * s});
    }
}

void ChatWindow::StepScreenChange() {
    const int width = engine::Screen::width(), height = engine::Screen::height();
    const float size = UiCamera ? UiCamera->orthographicSize() : OrthoSize;
    // Nearly every frame ends here. Without a camera the stored size is compared with itself, so
    // only a new screen size counts as a change.
    if (width == ScreenWidth && height == ScreenHeight && size == OrthoSize) return;
    ScreenWidth = width;
    ScreenHeight = height;
    OrthoSize = size;
    if (ScaledRoot) ScaledRoot->transform()->SetLocalScale({size, size, size});
    if (Collider) Collider->SetSize({VirtualWidth * size, VirtualHeight * size, 0});
}

void ChatWindow::FitInputRow() {
    // The input box is sized from both anchors and both buttons, so with any of them absent it
    // keeps the size it has.
    if (!InputBox || !LeftButton || !RightButton || InputAnchors.size() < 2 || !InputAnchors[0] || !InputAnchors[1]) return;
    const float left = InputAnchors[0]->transform()->localPosition().x + LeftButton->transform()->localPosition().x +
                       LeftButton->transform()->localScale().x / 2;
    const float right = InputAnchors[1]->transform()->localPosition().x + RightButton->transform()->localPosition().x -
                        RightButton->transform()->localScale().x / 2;
    // The box fills the gap between the buttons' inner edges, less 10. With edges at -330 and 330
    // it becomes 650 wide, and the label wraps at 640. A button's x scale is its width, hence the
    // halves above.
    const float width = right - left - 10;
    auto scale = InputBox->transform()->localScale();
    InputBox->transform()->SetLocalScale({width, scale.y, scale.z});
    if (Input && Input->label) Input->label->SetLineWidth(static_cast<int>(width) - 10);
}
