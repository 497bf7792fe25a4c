/*
 * Keeps seven phrases in step between the player preferences, their labels and their editors, and
 * passes taps on to the chat window. Start seeds and loads the phrases and finds the window on the
 * parent object. Refresh then runs each frame from Update and sets the repeat and reply buttons
 * from the last texts in GameGlobals, which ChatWindow::Submit writes. An edit tap goes from
 * OnEditClick through ApplyEditState to ShowPhrase, which stores a phrase when its editor closes.
 * The insert and reply handlers end by closing the panel, which destroys its object.
 */
#include "windows/pops/ChatWindowButtons.h"

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIImageButton.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "windows/pops/ChatWindow.h"

void ChatWindowButtons::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Refresh", &ChatWindowButtons::Refresh);
    // The seven phrase and edit buttons, each with its row.
    table.Add("OnPhraseClick", &ChatWindowButtons::OnPhraseClick);
    table.Add("OnEditClick", &ChatWindowButtons::OnEditClick);
    table.Add("OnRepeatClick", &ChatWindowButtons::OnRepeatClick);
    table.Add("OnReplyClick", &ChatWindowButtons::OnReplyClick);
    table.Add("OnClickSound", &ChatWindowButtons::OnClickSound);
}

void ChatWindowButtons::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<ChatWindowButtons>("ChatWindowButtons")
        .Field("phraseLabels", &ChatWindowButtons::PhraseLabels)
        .Field("phraseEditors", &ChatWindowButtons::PhraseEditors)
        .Field("phraseSprites", &ChatWindowButtons::PhraseSprites)
        .Field("repeatSprite", &ChatWindowButtons::RepeatSprite)
        .Field("replySprite", &ChatWindowButtons::ReplySprite)
        .Field("phraseButtons", &ChatWindowButtons::PhraseButtons);
}

// Key of one phrase's text in the preferences: k = 3 gives "qp_t_3".
std::string ChatWindowButtons::PhraseKey(int k) { return std::string(PhraseKeyPrefix) + std::to_string(k); }

void ChatWindowButtons::Start() {
    CurrentIndex = PreviousIndex = -1;
    // The flag makes the defaults a one-time write, so phrases the player has edited survive later
    // starts.
    const bool stored = engine::PlayerPrefs::GetInt(StoredKey, 0) != 0;
    if (!stored) engine::PlayerPrefs::SetInt(StoredKey, 1);
    for (size_t k = 0; k < DefaultPhrases.size(); ++k) {
        if (!stored) engine::PlayerPrefs::SetString(PhraseKey(static_cast<int>(k)), DefaultPhrases[k]);
        const std::string phrase = engine::PlayerPrefs::GetString(PhraseKey(static_cast<int>(k)));
        if (k < PhraseLabels.size() && PhraseLabels[k]) PhraseLabels[k]->SetText(phrase);
        Editing[k] = false;
    }
    if (!stored) engine::PlayerPrefs::Save();
    // Without a parent Chat stays null, and the phrase, repeat and reply handlers then return at
    // once.
    if (transform()->parent()) Chat = transform()->parent()->gameObject()->GetComponent<ChatWindow>();
}

void ChatWindowButtons::Refresh() {
    // An empty text picks name 0 and switches the collider off, so the button looks inactive and
    // takes no taps. A filled text picks name 1 and switches it back on.
    auto fit = [](const engine::Ref<UISprite>& sprite, const std::array<std::string_view, 2>& names, const std::string& text) {
        if (!sprite) return;
        const bool on = !text.empty();
        sprite->SetSpriteName(std::string(names[on ? 1 : 0]));
        if (auto box = sprite->GetComponent<engine::BoxCollider>()) box->SetEnabled(on);
    };
    fit(RepeatSprite, RepeatSprites, GameGlobals::LastChatText);
    fit(ReplySprite, ReplySprites, GameGlobals::LastPrivateTarget);
    for (size_t k = 0; k < DefaultPhrases.size(); ++k) {
        const std::string key = PhraseKey(static_cast<int>(k));
        // A phrase cannot stay empty: if row 1 is stored blank, the next frame writes "Thanks"
        // back to the preferences and to the label.
        if (engine::PlayerPrefs::GetString(key).empty()) engine::PlayerPrefs::SetString(key, DefaultPhrases[k]);
        if (k < PhraseLabels.size() && PhraseLabels[k] && PhraseLabels[k]->text().empty())
            PhraseLabels[k]->SetText(std::string(DefaultPhrases[k]));
    }
}

// Inserts what the label holds, so a row still being edited gives its last stored text and not the
// editor's.
void ChatWindowButtons::OnPhraseClick(int k) {
    if (k < 0 || static_cast<size_t>(k) >= PhraseLabels.size() || !PhraseLabels[static_cast<size_t>(k)] || !Chat) return;
    Chat->InsertText(PhraseLabels[static_cast<size_t>(k)]->text());
    // Kept last because it destroys the object this handler runs on.
    Chat->CloseQuickPanel();
}

void ChatWindowButtons::OnRepeatClick() {
    if (!Chat) return;
    Chat->InsertText(GameGlobals::LastChatText);
    Chat->CloseQuickPanel();
}

void ChatWindowButtons::OnReplyClick() {
    if (!Chat) return;
    // OpenPrivate ignores an empty name and the player's own, leaving the input as it was; the
    // panel closes either way.
    Chat->OpenPrivate(false, GameGlobals::LastPrivateTarget);
    Chat->CloseQuickPanel();
}

void ChatWindowButtons::OnEditClick(int k) {
    if (k < 0 || k >= static_cast<int>(Editing.size())) return;
    // The old row must be saved before the new one is taken. With row 2 open, a tap on 5 gives
    // previous 2 and current 5, so ApplyEditState can store and close row 2 before opening 5.
    PreviousIndex = CurrentIndex;
    CurrentIndex = k;
    Editing[static_cast<size_t>(k)] = !Editing[static_cast<size_t>(k)];
    ApplyEditState();
}

void ChatWindowButtons::OnClickSound() { GameGlobals::PlayClickSound(); }

// Phrase k as a label (editing false: the editor's text is stored and shown) or as its editor.
void ChatWindowButtons::ShowPhrase(size_t k, bool editing) {
    const std::string base(SpriteBases[editing ? 1 : 0]);
    if (k < PhraseSprites.size() && PhraseSprites[k]) {
        PhraseSprites[k]->SetSpriteName(base + std::string(ShownSuffix));
        PhraseSprites[k]->MakePixelPerfect();
        if (auto box = PhraseSprites[k]->GetComponent<engine::BoxCollider>())
            box->SetSize(editing ? engine::Vector3{1.4f, 1.9f, 1} : engine::Vector3{2.9f, 1.4f, 1});
    }
    if (k < PhraseButtons.size() && PhraseButtons[k]) {
        PhraseButtons[k]->hoverSprite = base + std::string(ShownSuffix);
        PhraseButtons[k]->normalSprite = base + std::string(NormalSuffix);
    }
    // Rows missing from the layout become null references, so the steps below work with whichever
    // parts exist.
    const engine::Ref<UIInput> editor = k < PhraseEditors.size() ? PhraseEditors[k] : engine::Ref<UIInput>();
    const engine::Ref<UILabel> label = k < PhraseLabels.size() ? PhraseLabels[k] : engine::Ref<UILabel>();
    const std::string key = PhraseKey(static_cast<int>(k));
    if (editing) {
        if (label) label->gameObject()->SetActive(false);
        if (editor) {
            editor->gameObject()->SetActive(true);
            // The editor starts from the stored text, and opening it writes nothing.
            editor->SetText(engine::PlayerPrefs::GetString(key));
        }
        return;
    }
    // With no editor the stored text is written back unchanged.
    const std::string edited = editor ? editor->text() : engine::PlayerPrefs::GetString(key);
    engine::PlayerPrefs::SetString(key, edited);
    engine::PlayerPrefs::Save();
    if (editor) editor->gameObject()->SetActive(false);
    if (label) {
        label->gameObject()->SetActive(true);
        label->SetText(edited);
    }
}

void ChatWindowButtons::ApplyEditState() {
    const int p = PreviousIndex, c = CurrentIndex;
    // A second tap on the same row gives p == c; that row was already toggled in OnEditClick and
    // is handled once, below. On the first tap p is -1 and nothing is closed.
    if (p >= 0 && p < static_cast<int>(Editing.size()) && Editing[static_cast<size_t>(p)] && p != c) {
        Editing[static_cast<size_t>(p)] = false;
        ShowPhrase(static_cast<size_t>(p), false);
    }
    if (c < 0 || c >= static_cast<int>(Editing.size())) return;
    ShowPhrase(static_cast<size_t>(c), Editing[static_cast<size_t>(c)]);
}
