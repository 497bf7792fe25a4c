// The writing side of the chat window: the input row, the send channel and its menu, the private
// target, emoticons, the position link and the submit path into the six chat requests.
#include <charconv>

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/base/Pattern.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "scene/DisplayPixesObject.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskMarkup.h"
#include "tasks/TaskTexts.h"
#include "tween/TweenEngine.h"
#include "ui/MainUiManager.h"
#include "windows/pops/ChatMarkup.h"
#include "windows/pops/ChatWindow.h"
#include "windows/pops/HudPopupController.h"
#include "windows/widgets/PopupCommon.h"

namespace {

// Gives 0 unless the whole text is a number that fits an int: "12" gives 12, while "12a", "" and
// an overflowing number give 0. Callers take numbers from 1 up, so 0 means not valid.
int ParseDecimal(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

void RemoveAll(std::string& text, const std::string& part) { pops::ReplaceAll(text, part, ""); }

}  // namespace

std::string ChatWindow::InputText() const { return Input ? Input->text() : std::string(); }

void ChatWindow::SetInputText(std::string text) {
    if (Input) Input->SetText(std::move(text));
}

void ChatWindow::SetChannelSprite() {
    // The sprite and caption tables have six entries; channel 6, used for local notices, has none
    // and must not index them.
    if (Channel < 0 || Channel > 5) return;
    const auto c = static_cast<size_t>(Channel);
    if (ChannelSprite) ChannelSprite->SetSpriteName(std::string(ChannelSpriteNames[c]));
    if (ChannelLabel) ChannelLabel->SetText(std::string(ChannelCaptions[c]));
}

void ChatWindow::OpenPrivate(bool useDefault, const std::string& name) {
    if (useDefault) {
        // A remembered channel outside 0 to 5 falls back to 1.
        Channel = GameGlobals::ChatChannel >= 0 && GameGlobals::ChatChannel <= 5 ? GameGlobals::ChatChannel : 1;
    } else {
        // Returns before anything changes, so the channel, target and input stay as they were.
        if (name.empty() || name == OwnName()) return;
        PrivateTarget = name;
        Channel = 0;
        // Text already typed is kept and moved behind the new head, which is the prefix, the name
        // and the separator.
        const std::string former = InputText();
        SetInputText(std::string(1, chat_markup::PrivatePrefix) + name + std::string(1, chat_markup::PrivateSeparator) + former);
    }
    SetChannelSprite();
}

void ChatWindow::OpenWithText(std::string text) {
    // Replaces the typed text, where InsertText appends to it.
    Channel = 4;
    SetInputText(std::move(text));
    SetChannelSprite();
}

void ChatWindow::AppendLocalNotice(std::string_view text) {
    if (!Hud) return;
    // The two history lists run in parallel by index, so both must grow together. Channel 6 maps
    // to view tab 1 in TabOfChannel, and no request is sent.
    Hud->HistoryChannels.push_back(6);
    Hud->HistoryTexts.push_back(std::string(text));
}

// Turns the typed text into its wire form, checks it and sends it on the current channel. The
// order matters: tags and emoticon codes grow into markup first, so the length limit applies to
// what is really sent.
void ChatWindow::Submit() {
    const std::string typed = InputText();
    std::string a = typed;
    // Item tags become item links (the task manager knows the player's goods).
    const size_t tags = task_markup::FindMarked(a, task_texts::ValueMarker).size();
    // The tags are counted once before the loop, since each pass rewrites the text they were found
    // in.
    if (tags > 0 && Tasks)
        for (size_t i = 0; i < tags; ++i) a = Tasks->ExpandTextTags(a);
    // Emoticon codes: 1 to 24 for everyone, 25 to 48 with the privilege; others stay as typed.
    static const base::Pattern emoticon(chat_markup::EmoticonPattern);
    // The matches are views into the text that the loop below rewrites, so they are copied out
    // first.
    std::vector<std::string> codes;
    for (const std::string_view match : emoticon.FindAll(a)) codes.emplace_back(match);
    for (const std::string& code : codes) {
        std::string digits = code;
        RemoveAll(digits, std::string(chat_markup::EmoticonDelimiter));
        const int n = ParseDecimal(digits);
        const bool accepted = (n >= 1 && n <= chat_markup::FreeEmoticons) ||
                              (n > chat_markup::FreeEmoticons && n <= chat_markup::AllEmoticons && MainUiManager::PrivilegeSeconds > 0);
        // Replaces all occurrences at once. Code 24 passes for everyone, 25 only while privilege
        // time is left, and 49 or 0 never.
        if (accepted) pops::ReplaceAll(a, code, chat_markup::EmoticonMarkup(n));
    }
    // The protocol writes strings as UTF-8: the byte count is the string's size.
    if (a.size() > static_cast<size_t>(MaxTextBytes)) {
        // 496 bytes still pass and 497 do not; accented or non-Latin letters take several bytes
        // each, so the limit can be reached with far fewer characters.
        GameGlobals::ShowNotice(TooLongNotice);
        SetInputText({});
        return;
    }
    if (Channel != 0) {
        // The typed form is remembered, not the expanded one, so the repeat button brings back the
        // short codes. The position link is cut out so that an old position is not repeated.
        std::string last = typed;
        if (!PositionLinkText.empty()) RemoveAll(last, PositionLinkText);
        GameGlobals::LastChatText = last;
    }
    const size_t privateHead = PrivateTarget.size() + 1;
    // A private text shorter than its prefix and target has no body to send.
    if (a.empty() || (Channel == 0 && !PrivateTarget.empty() && a.size() <= privateHead)) {
        if (HintLabel) {
            HintLabel->gameObject()->SetActive(true);
            HintLabel->SetText(std::string(EmptyHintText));
        }
        // Drops a timer still running from an earlier empty submit, so the hint stays for the full
        // 1.5 seconds.
        CancelInvoke("HideHint");
        Invoke("HideHint", 1.5f);
        return;
    }
    if (Channel == 0) {
        if (PrivateTarget.empty()) {
            // The typed text stays in the input, so the player can pick a name and go on.
            AppendLocalNotice(NoTargetNotice);
            return;
        }
        const std::string body = a.substr(privateHead);
        SendText(0, body, PrivateTarget);
        std::string last = body;
        if (!PositionLinkText.empty()) RemoveAll(last, PositionLinkText);
        GameGlobals::LastChatText = last;
        // The reply button of the quick-phrase panel reads this name and becomes active once it is
        // filled.
        GameGlobals::LastPrivateTarget = PrivateTarget;
        // The head is put back so the next text goes to the same player.
        SetInputText(std::string(1, chat_markup::PrivatePrefix) + PrivateTarget + std::string(1, chat_markup::PrivateSeparator));
        return;
    }
    if (Channel == 4) {
        auto player = pops::Player();
        if (player && player->Level.Get() >= 20) {
            SendText(4, a, {});
        } else {
            SetInputText({});
            SendText(4, {}, {});
        }
    } else {
        SendText(Channel, a, {});
    }
    SetInputText({});
}

// Hands the text to the request of its channel. Without a session, or with a channel outside 0 to
// 5, nothing is sent.
void ChatWindow::SendText(int32_t channel, const std::string& text, const std::string& target) {
    auto session = pops::Session();
    if (!session) return;
    const std::string m = std::string(1, chat_markup::ChannelMarker) + text;
    switch (channel) {
        // The marker put in front above belongs to the channel requests; the private one drops it
        // again and carries the target separately.
        case 0: session->SendChatPrivate(target, m.substr(1)); break;
        case 1: session->SendChatChannel1(m); break;
        case 2: session->SendChatChannel2(m); break;
        case 3: session->SendChatChannel3(m); break;
        case 4: session->SendChatChannel4(m); break;
        case 5: session->SendChatChannel5(m); break;
        default: break;
    }
}

void ChatWindow::InsertText(const std::string& text) {
    // Adds at the end of the typed text, and the empty-input hint goes at once without waiting for
    // its timer.
    SetInputText(InputText() + text);
    HideHint();
}

void ChatWindow::HideHint() {
    if (HintLabel) HintLabel->gameObject()->SetActive(false);
}

void ChatWindow::OnEmoticonClick(engine::Ref<engine::GameObject> button) {
    if (!button) return;
    const std::string name = button->name();
    // The button's object name is the emoticon's number. A button named "7" adds 7 between two
    // delimiters, the form that Submit later turns into markup.
    const int n = ParseDecimal(name);
    if (n < 1 || n > chat_markup::AllEmoticons) return;
    if (n > chat_markup::FreeEmoticons && MainUiManager::PrivilegeSeconds <= 0) {
        // Without the privilege the player gets a hint and the input stays unchanged.
        if (Tasks) Tasks->ShowHintPrefab(1);
        return;
    }
    const std::string d(chat_markup::EmoticonDelimiter);
    SetInputText(InputText() + d + name + d);
}

// The emoticons and the phrases stand in the same place: one panel at a time.
void ChatWindow::ToggleEmoticonPanel() {
    if (!EmoticonPanel) return;
    const bool show = !EmoticonPanel->activeSelf();
    // Only needed when showing; hiding the emoticons leaves the phrases alone.
    if (show) CloseQuickPanel();
    EmoticonPanel->SetActive(show);
}

void ChatWindow::ToggleQuickPanel() {
    // The panel is built anew on each opening and destroyed on closing, so QuickPanel being set is
    // what tells that it is open.
    if (!QuickPanel) {
        if (!QuickPanelPrefab) return;
        QuickPanel = engine::Object::Instantiate(*QuickPanelPrefab);
        if (!QuickPanel) return;
        if (EmoticonPanel) EmoticonPanel->SetActive(false);
        // The panel must hang under this object, because ChatWindowButtons::Start looks for the
        // chat window on its parent.
        QuickPanel->transform()->SetParent(transform(), false);
        // Half the screen width less 60: at a width of 800 the panel stands at x = 340.
        QuickPanel->transform()->SetLocalPosition({static_cast<float>(engine::Screen::width()) / 2 - 60, 0, -20});
        QuickPanel->transform()->SetLocalScale({1, 1, 1});
    } else {
        CloseQuickPanel();
    }
}

void ChatWindow::CloseQuickPanel() {
    if (QuickPanel) engine::Object::Destroy(QuickPanel);
    // The cleared reference makes the next toggle build a new panel.
    QuickPanel.reset();
}

void ChatWindow::SendMyPosition() {
    DisplayPixesObject* hero = WorldState::Hero.get();
    auto session = pops::Session();
    if (!hero || !session) return;
    const auto map = session->MapInfo.Get();
    const std::string link = chat_markup::PositionLink(map ? map->MapName.Get() : std::string(), hero->GetCellX(), hero->GetCellY());
    SetInputText(InputText() + link);
    // Set before Submit, which removes exactly this link from the text it remembers for repeating.
    PositionLinkText = link;
    Submit();
    SetInputText({});
}

void ChatWindow::ToggleChannelMenu() {
    ChannelMenuOpen = !ChannelMenuOpen;
    AnimateChannelMenu();
}

void ChatWindow::AnimateChannelMenu() {
    // A hide left over from an earlier fold would otherwise strike the menu just opened again.
    CancelInvoke("HideFoldedChannels");
    // The slowest fold, button 5, takes 0.05 * 6 = 0.3 seconds, so hiding after 0.35 lets the
    // movement finish. Keep the delay above that time if the durations change.
    if (!ChannelMenuOpen) Invoke("HideFoldedChannels", 0.35f);
    for (size_t i = 0; i < ChannelButtons.size() && i < 6; ++i) {
        const engine::Ref<engine::GameObject>& button = ChannelButtons[i];
        if (!button) continue;
        // The system channel's button stays hidden.
        if (ChannelMenuOpen && i < 5) button->SetActive(true);
        const auto at = button->transform()->localPosition();
        const float step = static_cast<float>(i + 1);
        engine::Vector3 to;
        // Button 2 has step 3: it opens to y = 180 in 0.15 seconds, but only from y = 111 or
        // below. Higher up it counts as open and is left alone.
        if (ChannelMenuOpen && at.y <= step * 37)
            to = {at.x, step * 60, at.z};
        else if (!ChannelMenuOpen && at.y >= 0)
            to = {0, 0, 0};
        else
            continue;
        TweenEngine::MoveTo(button, TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), to, std::string(TweenKeys::InLocalSpaceKey),
                                                            true, std::string(TweenKeys::DurationKey), 0.05f * step,
                                                            std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21)}));
    }
}

void ChatWindow::PickChannel(int32_t channel) {
    if (channel < 0 || channel > 5) return;
    // Cleared before the call, since AnimateChannelMenu reads it to choose between opening and
    // folding.
    ChannelMenuOpen = false;
    AnimateChannelMenu();
    Channel = channel;
    SetChannelSprite();
}

void ChatWindow::HideFoldedChannels() {
    // The menu may have been opened again since this call was scheduled; its buttons must then
    // stay visible.
    if (ChannelMenuOpen) return;
    for (auto& button : ChannelButtons)
        if (button) button->SetActive(false);
}
