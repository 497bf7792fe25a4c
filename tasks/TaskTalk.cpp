// The current NPC talk: its action and kind, options, marked values, tag value and heading.
#include <regex>

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/engine/Debug.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskTexts.h"

namespace T = task_texts;

namespace {

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

void RemoveAll(std::string& text, std::string_view part) {
    // Without this return an empty part would match forever, since erasing nothing leaves it in
    // place.
    if (part.empty()) return;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

const std::regex& ValueRegex() {
    static const std::regex expression{std::string(T::ValueExpression)};
    return expression;
}

const std::regex& TagRegex() {
    static const std::regex expression{std::string(T::TagExpression)};
    return expression;
}

const std::regex& HeadingRegex() {
    static const std::regex expression{std::string(T::HeadingStrip)};
    return expression;
}

bool IsTalkKey(std::string_view kind) { return kind == T::FirstTalkKey || kind == T::SecondTalkKey; }

// The value of key='value' found after the start of the first occurrence of key at or after from; empty
// when either is missing.
std::string QuotedValue(const std::string& text, size_t from, std::string_view key, size_t skip) {
    // The skip is counted from the start of the key and covers the key, the equals sign and the
    // opening quote. For key "k" in "k='go'" it is 3, so the value runs from index 3 up to the
    // quote at 5.
    const size_t at = text.find(key, from);
    if (at == std::string::npos || at + skip > text.size()) return {};
    const size_t end = text.find('\'', at + skip);
    if (end == std::string::npos) return {};
    return text.substr(at + skip, end - at - skip);
}

}  // namespace

void TaskManager::ApplyTalkMessage(const EnvelopePtr& envelope) {
    if (!envelope) return;
    auto table = envelope->Data.AsValue().AsTable();
    if (!table) {
        engine::Debug::LogWarning("talk message without its table");
        return;
    }
    ApplyTalkText(table->GetText(PayloadKey::NoticeText), table->GetText(PayloadKey::Text),
                  table->GetUInt32(PayloadKey::CharacterId));
}

// Reads action and kind out of the raw text, then hands over to PrepareTalk, which relies on
// talkKind being set.
void TaskManager::ApplyTalkText(const std::string& title, const std::string& text, uint32_t id) {
    talkOptions.clear();
    talkExtra.clear();
    // Tests the kind of the talk being replaced, so it must stand before talkKind is cleared
    // below.
    if (talkKind == T::SecondTalkKey) talkDelayOpen = true;
    talkId = static_cast<int32_t>(id);
    // Markers are cut from a copy used only for finding action and kind; PrepareTalk receives the
    // text as it came.
    std::string plain = text;
    RemoveAll(plain, T::CutMarker);
    talkAction.clear();
    talkKind.clear();
    if (Contains(plain, T::ActionPresence)) {
        const size_t start = plain.find(T::ActionStart);
        if (start != std::string::npos) {
            // Both searches begin at the same start, so the two attributes may stand in either
            // order. A missing one leaves its field empty.
            talkAction = QuotedValue(plain, start, T::ActionKey, T::ActionKey.size() + 2);
            talkKind = QuotedValue(plain, start, T::KindKey, T::KindKey.size() + 2);
        }
    }
    PrepareTalk(title, text);
}

// Appends in text order without clearing, so the caller has to empty talkOptions first.
void TaskManager::CollectTalkOptions(const std::string& part) {
    for (auto it = std::sregex_iterator(part.begin(), part.end(), ValueRegex()); it != std::sregex_iterator(); ++it) {
        std::string value = it->str();
        RemoveAll(value, T::ValueMarker);
        talkOptions.push_back(std::string(T::OptionPrefix) + value);
    }
}

// The passes depend on their order: options are cut off, marked values taken out and icons
// expanded, then the tag is removed and the heading read from what is left.
void TaskManager::PrepareTalk(const std::string& title, const std::string& text) {
    talkValues.clear();
    AwaitingFirstAction = false;
    talkVariant = title;
    talkText = text;
    if (IsTalkKey(talkKind)) {
        // Done before the icon pass, which looks for the same expression and would replace or drop
        // the option tags.
        if (const size_t marker = text.find(T::OptionsMarker); marker != std::string::npos) {
            CollectTalkOptions(text.substr(marker));
            talkText = text.substr(0, marker);
        }
    }
    if (Contains(title, T::ValueTitleMark)) {
        // The shortened text is gathered separately because the iterators point into talkText,
        // which may change only after the loop.
        std::string kept;
        auto last = talkText.cbegin();
        for (auto it = std::sregex_iterator(talkText.begin(), talkText.end(), ValueRegex()); it != std::sregex_iterator(); ++it) {
            std::string value = it->str();
            RemoveAll(value, T::ValueMarker);
            talkValues.push_back(value);
            kept.append(last, (*it)[0].first);
            last = (*it)[0].second;
        }
        kept.append(last, talkText.cend());
        talkText = kept;
    }
    bool plainTitle = false;
    for (std::string_view whole : T::PlainTitles) plainTitle = plainTitle || title == whole;
    for (std::string_view part : T::PlainTitleParts) plainTitle = plainTitle || Contains(title, part);
    // Under a plain title the tags stay in the text as they are.
    if (!plainTitle) talkText = ExpandTalkIcons(talkText);

    std::smatch tag;
    if (std::regex_search(talkText, tag, TagRegex()) && Contains(tag.str(), T::TagMarker)) {
        std::string value = tag.str();
        const size_t at = static_cast<size_t>(tag.position(0));
        // Text and position were copied out first, since erasing invalidates the match. The length
        // must be taken before the markers are removed from value.
        talkText.erase(at, value.size());
        RemoveAll(value, T::TagMarker);
        talkTagValue = value;
    }

    if (IsTalkKey(talkKind)) {
        talkShownKind = talkKind;
        // A delimiter at the very beginning is skipped. With | as the delimiter, "|Smith|Hello"
        // and "Smith|Hello" both give "Smith", while "Smith" alone gives no heading.
        const size_t start = talkText.compare(0, T::HeadingDelimiter.size(), T::HeadingDelimiter) == 0 ? T::HeadingDelimiter.size() : 0;
        const size_t end = talkText.find(T::HeadingDelimiter, start);
        // The heading runs from its start to the next delimiter; without one there is none.
        talkHeading = end == std::string::npos ? std::string() : talkText.substr(start, end - start);
        talkHeading = std::regex_replace(talkHeading, HeadingRegex(), "");
    } else {
        talkShownKind.clear();
        talkHeading.clear();
        talkExtra.clear();
    }

    if (talkDelayOpen) {
        talkDelayOpen = false;
        // Drops an opening still waiting from an earlier talk, so that delayed openings do not
        // pile up.
        CancelInvoke(PostTalkOpenName);
        Invoke(PostTalkOpenName, 1.5f);
    } else {
        PostTalkOpen();
    }
}

// Shows a ready text without PrepareTalk, so no tags are expanded. The cleared kind makes
// SendTalkAction do nothing for it.
void TaskManager::ShowTalkDialog(const std::string& text, int32_t a, int32_t b) {
    talkOptions.clear();
    talkArgA = a;
    talkArgB = b;
    // Such a text only raises an event; the current talk's text and kind stay, though its options
    // are gone and the two arguments are already stored.
    if (Contains(text, T::PlainEventMarker)) {
        Post(PlainEventKind, Value::Int32(1));
        return;
    }
    talkKind.clear();
    talkShownKind.clear();
    talkText = text;
    Post(TalkOpenKind);
}

void TaskManager::PostTalkOpen() { Post(TalkOpenKind); }

void TaskManager::SendTalkAction() {
    if (!IsTalkKey(talkKind)) return;
    if (talkKind == T::FirstTalkKey) {
        // The hold applies only to these pairs of character id and action, and only for the first
        // talk kind. It is armed before the request goes out.
        const bool hold = (talkId == 1029 && talkAction == T::HoldAction1029) || (talkId == 1049 && talkAction == T::HoldAction1049) ||
                          (talkId == 1035 && talkAction == T::HoldAction1035) ||
                          ((talkId == 1113 || talkId == 1007 || talkId == 1107) && talkAction == T::HoldActionShared);
        if (hold) ArmTalkHold();
    }
    // Sent for both talk kinds, with or without a hold; the cast restores the unsigned id that
    // ApplyTalkText stored as signed.
    if (auto session = GameGlobals::Session.Get()) session->SendIdTextRequest(static_cast<uint32_t>(talkId), talkAction);
}

// Only the shared flag is cleared; the talk's id, kind and action remain.
void TaskManager::ClearTalkHold() { WorldState::TalkActive = false; }
