// The controller's message lines, chat history, announcements and marquee.

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/base/Pattern.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/htmltext/HtEngine.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/StaticTextTable.h"
#include "ui/html/HtmlLinkRelay.h"
#include "windows/pops/HudPopupController.h"
#include "windows/pops/ChatMarkup.h"
#include "windows/widgets/PopSeams.h"
#include "windows/widgets/PopupCommon.h"

namespace {

// The mark value of a chat table: 1 marks the sender; missing or not an integer counts as unmarked.
bool Marked(const KeyedTable& data) {
    const Value v = data.Get(PayloadKey::ChatValue1);
    return v.IsInteger() && v.AsInteger() == 1;
}

// The UILabel runs and picture widgets a rich-text line drew under its object.
std::vector<engine::Ref<UILabel>> LabelsOf(engine::GameObject& line) {
    // Passing true takes in inactive children as well, so runs that LayoutMessageLines has
    // switched off are still measured when it runs again.
    std::vector<engine::Ref<UILabel>> out;
    for (auto& l : line.GetComponentsInChildren<UILabel>(true))
        if (l && l->gameObject() != &line) out.push_back(l);
    return out;
}

// Pictures are textures (downloaded images) and sprites (emoticons and icons of the atlas), in their
// order under the line: an emoticon's row is as tall as a picture's.
std::vector<engine::Ref<UIWidget>> PicturesOf(engine::GameObject& line) {
    std::vector<engine::Ref<UIWidget>> out;
    for (auto& w : line.GetComponentsInChildren<UIWidget>(true))
        if (w && w->gameObject() != &line && (dynamic_cast<UITexture*>(w.get()) || dynamic_cast<UISprite*>(w.get())))
            out.push_back(w);
    return out;
}

// A box collider's extent in world x and y (of its four corners: the shortcut wheel turns its slots).
struct Extent {
    // Meets compares strictly, so two boxes that merely share an edge do not meet.
    float left, bottom, right, top;
    bool Meets(const Extent& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};
Extent ExtentOf(const engine::BoxCollider& box) {
    const engine::Vector3 c = box.center(), s = box.size();
    const engine::Transform* t = box.transform();
    // The box starts inside out, so the first corner sets all four sides.
    Extent e{1e30f, 1e30f, -1e30f, -1e30f};
    for (const float dx : {-0.5f, 0.5f})
        for (const float dy : {-0.5f, 0.5f}) {
            // A box of 100 by 40 centred on 0 has corners at x -50 and 50 and y -20 and 20; turned
            // a quarter, it reaches 20 to each side and 50 up and down. Taking all four corners
            // covers any turn.
            const engine::Vector3 p = t->TransformPoint({c.x + dx * s.x, c.y + dy * s.y, c.z});
            e = {std::min(e.left, p.x), std::min(e.bottom, p.y), std::max(e.right, p.x), std::max(e.top, p.y)};
        }
    return e;
}

}  // namespace

// Trims from the front before it adds, so outside the chat window the history settles at
// HistoryBound + 1 entries. While the window is open nothing is trimmed; the first append after it
// closes drops the whole surplus at once. Texts and channels are parallel: the same index means
// the same line.
void HudPopupController::AppendHistory(const std::string& text, int32_t channel) {
    if (HistoryTexts.size() > HistoryBound && !ChatWindowOpen) {
        const auto drop = static_cast<std::ptrdiff_t>(HistoryTexts.size() - HistoryBound);
        HistoryTexts.erase(HistoryTexts.begin(), HistoryTexts.begin() + drop);
        // The cut is limited to the channels' own length, so a shorter channel list cannot be
        // erased past its end.
        HistoryChannels.erase(HistoryChannels.begin(), HistoryChannels.begin() + std::min<std::ptrdiff_t>(drop, static_cast<std::ptrdiff_t>(HistoryChannels.size())));
    }
    HistoryTexts.push_back(text);
    HistoryChannels.push_back(channel);
}

// Builds one chat line and puts it in the pending queue for StepPending and in the history. Kind 0
// takes the private form and 1 to 5 the channel form; ShowMessageLine later uses the same number
// to pick the line's colour and tag. A missing table or another kind is ignored.
void HudPopupController::HandleCommand(int kind, std::shared_ptr<KeyedTable> data) {
    if (!data || kind < 0 || kind >= 6) return;
    // Other players write the sender and the message: the sender is escaped whole, the message too
    // except the emoticon, item link and position link forms this client writes, which stay live.
    const std::string raw = data->GetText(PayloadKey::Name);
    const std::string message = chat_markup::PlayerText(data->GetText(PayloadKey::Text));
    const bool marked = Marked(*data);
    std::string t;
    if (kind == 0) {
        std::string shown = raw;
        static const base::Pattern clean(NameCleanPattern);
        // The raw name goes first and the cleaned one after the separator, so cleaning changes
        // just the second copy. All occurrences of the first match are removed; an empty match
        // leaves the name as it is.
        if (const auto match = clean.Find(raw); match && !match->empty()) pops::ReplaceAll(shown, std::string(*match), "");
        t = std::string(PrivateOpening) + HtEngine::EscapeText(raw) + std::string(NameSeparator) + HtEngine::EscapeText(shown) +
            std::string(marked ? PrivateClosingMarked : PrivateClosingPlain) + message;
    } else {
        // A world line's sender comes wrapped by the protocol library; the name is what lies inside.
        std::string v = raw;
        // An empty mark would count as a prefix of any name, so it is ruled out first. Closing
        // brackets are stripped just when the opening mark was found; other names keep theirs.
        if (const std::string_view mark = StaticTextTable::Text(StaticText::WorldNameOpen); !mark.empty() && v.starts_with(mark)) {
            v.erase(0, mark.size());
            while (!v.empty() && v.back() == ']') v.pop_back();
        }
        // With no name the sender part stays empty, and the line begins with the joiner or
        // separator.
        std::string sender;
        if (!v.empty())
            sender = std::string(ChannelOpening) + HtEngine::EscapeText(v) + std::string(NameSeparator) + HtEngine::EscapeText(v) +
                     std::string(ChannelClosing);
        t = sender + std::string(marked ? MarkedJoiner : Separator) + message;
    }
    // The text and its kind are pushed together, because the two queues are matched by index.
    PendingTexts.push_back(t);
    PendingKinds.push_back(kind);
    AppendHistory(t, kind);
}

// Replaces the item tags in s with their expansions. False means that a tag had no expansion yet
// and a retry is scheduled: the caller must then stop, since the retry goes through
// HandleAnnouncement from the start. Without an expander the text passes unchanged.
bool HudPopupController::ExpandTags(std::string& s, const std::shared_ptr<KeyedTable>& data) {
    if (!PopSeams::ExpandTextTagsShort) return true;
    static const base::Pattern tag(ItemTagPattern);
    // The matches are copied to strings of their own, because ReplaceAll changes the text that the
    // views point into.
    std::vector<std::string> matches;
    for (const std::string_view match : tag.FindAll(s)) matches.emplace_back(match);
    for (const std::string& m : matches) {
        const std::string e = PopSeams::ExpandTextTagsShort(m);
        if (e.empty()) {
            // An empty expansion counts as not ready. Once the counter has reached the limit it
            // goes back to zero and the tag is replaced by nothing, so the announcement goes out
            // without it.
            if (AnnounceRetries < AnnounceRetryLimit) {
                RetryAnnouncement(data);
                return false;
            }
            AnnounceRetries = 0;
        } else {
            AnnounceRetries = 0;
        }
        pops::ReplaceAll(s, m, e);
    }
    return true;
}

// The decimal digits of the first code choose where the text goes, and the second code adjusts
// that. A units digit of 1 or a tens digit of 1 leads to lines and perhaps the marquee; the last
// two tests need all lower digits to be zero. So 100 gives a waiting notice, 110 a line and no
// notice, and 10000 an effect text unless the second code is 10.
void HudPopupController::HandleAnnouncement(std::shared_ptr<KeyedTable> data) {
    if (!data) return;
    int32_t a = 0, b = 0;
    const Value va = data->Get(PayloadKey::Notice3F21), vb = data->Get(PayloadKey::PendingLinked);
    // The kinds are checked before anything is converted, so a table of the wrong shape leaves the
    // queues untouched.
    if (!va.IsInteger() || !vb.IsInteger() || data->Get(PayloadKey::Text).GetKind() != Value::Kind::Text) {
        engine::Debug::LogWarning("announcement: the table lacks its codes or text; ignored");
        return;
    }
    a = static_cast<int32_t>(va.AsInteger());
    b = static_cast<int32_t>(vb.AsInteger());
    const std::string text = data->GetText(PayloadKey::Text);
    if (text == SilentAnnouncement) return;
    std::string s = text;
    if (a % 10 == 1 && b % 10 != 1) {
        if (!ExpandTags(s, data)) return;
        // Kind 7 is the marquee and kind 6 the announcement line. The marquee copy needs the map;
        // the line is queued either way.
        if (pops::MapIsReady()) {
            PendingTexts.push_back(s);
            PendingKinds.push_back(7);
        }
        PendingTexts.push_back(s);
        PendingKinds.push_back(6);
        AppendHistory(s, 6);
    }
    // Takes the tens digit: 110 % 100 is 10, and 10 / 10 is 1.
    if ((a % 100) / 10 == 1) {
        bool skip = false;
        // With a second code of 4 this branch depends on the map: if it is not ready, both the
        // marquee and the line are left out.
        if (b == 4) {
            s = text;
            if (!ExpandTags(s, data)) return;
            if (!pops::MapIsReady())
                skip = true;
            else {
                PendingTexts.push_back(s);
                PendingKinds.push_back(7);
            }
        }
        if (!skip) {
            // Starts again from the untouched text, since s may already hold expanded tags.
            s = text;
            if (!ExpandTags(s, data)) return;
            PendingTexts.push_back(s);
            PendingKinds.push_back(6);
            AppendHistory(s, 6);
        }
    }
    if (a % 1000 == 100 && pops::MapIsReady()) WaitingNotices.push_back({text, 0});
    if (a % 100000 == 10000 && b != 10) EffectTexts.push_back(text);
}

void HudPopupController::RetryAnnouncement(std::shared_ptr<KeyedTable> data) { StartCoroutine(AnnouncementRetry(std::move(data))); }

// The table is held by value, so it stays alive through the wait. The count goes up before the
// announcement is handled again, so ExpandTags compares the new number with the limit.
engine::Coroutine HudPopupController::AnnouncementRetry(std::shared_ptr<KeyedTable> data) {
    co_await engine::WaitForSeconds{0.1f};
    ++AnnounceRetries;
    HandleAnnouncement(data);
}

// Handles at most one queue entry a call. PendingTexts must not be empty, as its front is read
// unchecked; an entry without a kind counts as 6. Chat and announcement lines wait for
// NextLineWaits, while a marquee may overtake them and takes several calls to finish.
void HudPopupController::StepPending() {
    int32_t k = PendingKinds.empty() ? 6 : PendingKinds.front();
    // The order of the tests matters: NextLineWaits can drop a queued line, so it is not asked for
    // a marquee or while the chat window is open.
    if (k != 7 && !ChatWindowOpen && NextLineWaits()) {
        // A marquee behind lines that wait their turn goes on: it stands elsewhere.
        const auto marquee = std::find(PendingKinds.begin(), PendingKinds.end(), 7);
        if (marquee == PendingKinds.end() || PendingTexts.size() != PendingKinds.size()) return;
        const auto at = marquee - PendingKinds.begin();
        // Brings the marquee to the front and keeps the others in order: kinds 0, 2, 7, 1 become
        // 7, 0, 2, 1. The texts are turned by the same index, which is why both queues had to be
        // equally long.
        std::rotate(PendingKinds.begin(), marquee, marquee + 1);
        std::rotate(PendingTexts.begin(), PendingTexts.begin() + at, PendingTexts.begin() + at + 1);
        k = 7;
    }
    if (k == 7) {
        // A marquee needs at least two calls. The first draws the text into the holder and leaves
        // the entry queued; the next looks for the drawn labels.
        if (MarqueeSetPhase) {
            MarqueeSetPhase = false;
            if (MarqueeLabel && MarqueeHolder) PopSeams::ApplyRichText(*MarqueeLabel, *MarqueeHolder, PendingTexts.front(), 0);
            return;
        }
        std::vector<engine::Ref<UILabel>> runs;
        if (MarqueeHolder)
            for (auto& l : MarqueeHolder->GetComponentsInChildren<UILabel>(true)) runs.push_back(l);
        // Labels with a font mean the text is drawn and can be published. Otherwise the entry
        // stays in front, and setting the phase again makes the next call draw it anew.
        if (!runs.empty() && runs.front()->font()) {
            // Just the text is removed here; PublishMarquee removes the matching kind.
            PendingTexts.erase(PendingTexts.begin());
            PublishMarquee();
        }
        MarqueeSetPhase = true;
        return;
    }
    // With the chat window open the lines on the HUD and the queue are cleared. HandleCommand and
    // HandleAnnouncement put their lines in the history when they queued them, so those can still
    // be read there.
    if (ChatWindowOpen) {
        for (auto& line : MessageLines)
            if (line) engine::Object::Destroy(line);
        MessageLines.clear();
        LineShownAt.clear();
        UnseenLines.clear();
        LinesWaiting = false;
        PendingTexts.clear();
        PendingKinds.clear();
        return;
    }
    // ShowMessageLine reads the kind from the front of the queue, so the entry may be removed only
    // after the call.
    ShowMessageLine(PendingTexts.front());
    PendingTexts.erase(PendingTexts.begin());
    if (!PendingKinds.empty()) PendingKinds.erase(PendingKinds.begin());
}

// True while some line has not yet come into sight, which holds the next one back. It first
// forgets unseen entries whose line is gone, since such an entry would block the queue for good;
// the pointers are merely compared, not followed.
bool HudPopupController::NextLineWaits() {
    for (auto it = UnseenLines.begin(); it != UnseenLines.end();)
        it = std::any_of(MessageLines.begin(), MessageLines.end(), [&](const auto& l) { return l.get() == *it; }) ? std::next(it)
                                                                                                              : UnseenLines.erase(it);
    if (UnseenLines.empty()) return false;
    // Too many lines wait: the oldest of them goes by the lines (it is in the history).
    size_t waiting = 0;
    for (const int32_t k : PendingKinds) waiting += k != 7 ? 1 : 0;
    // Marquees are not counted and not dropped here. One line at most goes a call, so a long queue
    // shrinks step by step.
    if (waiting > MaxWaitingLines && !PendingKinds.empty() && PendingKinds.front() != 7) {
        PendingTexts.erase(PendingTexts.begin());
        PendingKinds.erase(PendingKinds.begin());
    }
    return true;
}

// Joins the drawn runs into one text, destroys their labels and posts the text if the map is
// ready. StepPending has already removed the queued text, so the kind must go here even when
// nothing is posted, or the queues would fall out of step.
void HudPopupController::PublishMarquee() {
    MarqueeText.clear();
    if (MarqueeHolder)
        for (auto& l : MarqueeHolder->GetComponentsInChildren<UILabel>(true)) {
            MarqueeText += l->text();
            engine::Object::Destroy(l);
        }
    if (pops::MapIsReady()) {
        // Its toast opens once its window has loaded, perhaps after the next announcement: it is known
        // by this mark, not by the marquee's text then.
        if (!MarqueeText.empty()) AnnouncementToasts.push_back(MarqueeText);
        // Marks whose toast never came would pile up, so the oldest gives way past the limit.
        if (AnnouncementToasts.size() > MostAnnouncementToasts) AnnouncementToasts.erase(AnnouncementToasts.begin());
        pops::PostLocalEvent(0x1308, Value::Text(MarqueeText));
    }
    if (!PendingKinds.empty()) PendingKinds.erase(PendingKinds.begin());
}

// Uses up one mark. If the same text was announced twice there are two marks, and each call takes
// one.
bool HudPopupController::TakeAnnouncementToast(const std::string& text) {
    const auto at = std::find(AnnouncementToasts.begin(), AnnouncementToasts.end(), text);
    if (at == AnnouncementToasts.end()) return false;
    AnnouncementToasts.erase(at);
    return true;
}

// Makes the line object, draws its text and adds it as the newest line. It starts as unseen, and
// LayoutMessageLines decides when it comes into sight. Without the panels or the prefab nothing is
// shown, but StepPending still removes the entry.
void HudPopupController::ShowMessageLine(const std::string& text) {
    if (!MessagePanel || !LinePanel) return;
    if (PopSeams::HudBarState() == 0) {
        auto p = MessagePanel->transform()->localPosition();
        MessagePanel->transform()->SetLocalPosition({p.x, MessagePanelBaseY, p.z});
    }
    MessagePanel->SetActive(true);
    // The kind indexes the colour and tag tables, so it is held to 0 to 6; a missing kind counts
    // as an announcement.
    const int32_t k = PendingKinds.empty() ? 6 : std::clamp(PendingKinds.front(), 0, 6);
    const std::string lineText = std::string(LineMarkupOpen) + std::string(ChannelColours[static_cast<size_t>(k)]) +
                                 std::string(ChannelTags[static_cast<size_t>(k)]) + std::string(LinePrefixClosing) +
                                 std::string(Separator) + text;
    if (!LinePrefab) {
        engine::Debug::LogWarning("HUD message line: no line prefab; the line is dropped");
        return;
    }
    auto line = engine::Object::Instantiate(*LinePrefab);
    if (!line) return;
    auto relay = line->GetComponent<HtmlLinkRelay>();
    if (!relay) relay = line->AddComponent<HtmlLinkRelay>();
    relay->LinkTarget = engine::Ref<engine::GameObject>(gameObject());
    // Chat lines pass only the link kinds chat makes; announcements keep every kind.
    if (k < 6) relay->RestrictToChatLinks();
    line->transform()->SetParent(LinePanel->transform(), false);
    line->transform()->SetLocalPosition({-250, NewLineY, 0});
    line->transform()->SetLocalScale({1, 1, 1});
    PopSeams::ApplyRichText(*line, *line, lineText, static_cast<int>(LineWidth));
    MessageLines.push_back(line);
    // A new object can get the address of a destroyed one, so a time left under that address is
    // removed before the line counts as unseen.
    LineShownAt.erase(line.get());
    UnseenLines.insert(line.get());
    // The oldest lines go first. Their entries in the unseen set and the time table are cleared
    // later, by NextLineWaits and LayoutMessageLines.
    while (MessageLines.size() > MaxMessageLines) {
        if (MessageLines.front()) engine::Object::Destroy(MessageLines.front());
        MessageLines.erase(MessageLines.begin());
    }
    LinesVisible = true;
    LastLineTime = engine::Time::realtimeSinceStartup();
    LayoutMessageLines();
}

// Works in three steps: measure the drawn lines, decide how many of them stand in the stack, then
// place them from the newest upwards and fit the backdrop. It can be run again at any time, and
// calls itself again while a line is not drawn.
void HudPopupController::LayoutMessageLines() {
    if (ChatWindowOpen) return;
    const size_t n = MessageLines.size();
    // Each line's height in the stack (rows of 30, rows with a picture 50); -1 while it is not drawn yet.
    std::vector<int> height(n, -1);
    for (size_t i = n; i-- > 0;) {
        auto& line = MessageLines[i];
        if (!line) continue;
        int rows = 1, small = 0, big = 0;
        auto labels = LabelsOf(*line);
        auto pictures = PicturesOf(*line);
        if (labels.empty() && pictures.empty()) {
            // Cancelling first leaves a single repeat pending, however many lines are still
            // undrawn.
            CancelInvoke("LayoutMessageLines");
            Invoke("LayoutMessageLines", 0.1f);
            continue;
        }
        if (!labels.empty()) {
            // Rows go downwards, so a lower y is a later row, and ref is the row reached so far.
            // Labels at -15 and -45 count as two small rows, making 60 high.
            int ref = static_cast<int>(labels.front()->transform()->localPosition().y);
            if (ref == -15) ++small;
            for (auto& l : labels) {
                const int h = static_cast<int>(l->transform()->localPosition().y);
                if (h >= ref) continue;
                if (rows >= 6) l->gameObject()->SetActive(false);
                if ((ref - h) % 50 == 30) ++small;
                // A gap of more than 50 holds rows without text. From -15 to -95 is 80: one row of
                // 50 lies between, so rows goes from 1 to 3, counting the label's own. An exact
                // multiple such as 100 also means one row between.
                if (h < ref - 50) {
                    const int q = (ref - h) / 50;
                    rows += (ref - h) % 50 == 0 ? q - 1 : q;
                }
                if (rows < 6) {
                    ++rows;
                    ref = h;
                } else {
                    l->gameObject()->SetActive(false);
                }
            }
        }
        if (!pictures.empty()) {
            // Pictures at one height share a row, and a lower one opens the next. Once small and
            // big rows make six, a picture at a new height is hidden, while those on the last
            // counted row stay.
            if (small < 6) ++big;
            int ref2 = static_cast<int>(pictures.front()->transform()->localPosition().y);
            for (auto& w : pictures) {
                const int h = static_cast<int>(w->transform()->localPosition().y);
                if (small + big >= 6 && h != ref2) {
                    w->gameObject()->SetActive(false);
                } else if (h < ref2) {
                    ++big;
                    ref2 = h;
                }
            }
        }
        height[i] = small * 30 + big * 50;
    }

    // The lines that stand in the stack: those that have been in sight, and as many newer ones (drawn)
    // as can come without pushing a line out of the room before it has been read. The newest of the
    // stack rests at the foot and every older line sits on top of the newer ones.
    const float now = engine::Time::realtimeSinceStartup();
    for (auto it = LineShownAt.begin(); it != LineShownAt.end();)
        it = std::any_of(MessageLines.begin(), MessageLines.end(), [&](const auto& l) { return l.get() == it->first; })
                 ? std::next(it)
                 : LineShownAt.erase(it);
    // A line is unread until it has been in sight for LineReadSeconds.
    auto unread = [&](size_t i) {
        const engine::GameObject* line = MessageLines[i].get();
        if (UnseenLines.count(line)) return true;
        const auto shown = LineShownAt.find(line);
        return shown != LineShownAt.end() && now - shown->second < LineReadSeconds;
    };
    // Tries a stack of the first count lines, adding heights from the newest up. Three lines of 60
    // in a room of 150 would reach 180, so an unread oldest line keeps the newest waiting. The
    // newest itself is exempt, so a line taller than the room can still come.
    auto pushesNoneOut = [&](size_t count) {
        int acc = 0;
        for (size_t i = count; i-- > 0;) {
            if (!MessageLines[i] || height[i] < 0) continue;
            acc += height[i];
            if (i + 1 != count && static_cast<float>(acc) > LinesRoom && unread(i)) return false;
        }
        return true;
    };
    // Counts from the oldest line. Lines already seen are passed first, then newer ones join one
    // at a time until one is undrawn or would push an unread line out.
    size_t stacked = 0;
    while (stacked < n && (!MessageLines[stacked] || !UnseenLines.count(MessageLines[stacked].get()))) ++stacked;
    while (stacked < n && height[stacked] >= 0 && pushesNoneOut(stacked + 1)) ++stacked;

    int acc = 0;
    LinesWaiting = false;
    // A huge time stands for no check due.
    NextLineCheck = 1e30f;
    for (size_t i = n; i-- > 0;) {
        auto& line = MessageLines[i];
        // An undrawn line is left active where it is, since it still has to draw before it can be
        // measured.
        if (!line || height[i] < 0) continue;
        if (i >= stacked) {
            // Waits its turn out of sight.
            LinesWaiting = true;
            line->transform()->SetLocalPosition({-250, WaitingLineY, 0});
            if (line->activeSelf()) line->SetActive(false);
            continue;
        }
        acc += height[i];
        // The position is the line's top edge, so its own height is added first. A newest line of
        // 30 stands at -7.17, and one of 50 above it at 42.83.
        line->transform()->SetLocalPosition({-250, static_cast<float>(acc) - 37.17f, 0});
        // An older line that would reach over the lines' room waits in the history; the newest shows.
        const bool fits = i + 1 == stacked || static_cast<float>(acc) <= LinesRoom;
        if (line->activeSelf() != fits) line->SetActive(fits);
        // The erase succeeds just the first time a line is in sight. That moment starts its
        // reading time and restarts the idle time of HideLinesWhenIdle.
        if (fits && UnseenLines.erase(line.get())) {
            LineShownAt[line.get()] = now;
            LastLineTime = now;
        }
        if (fits)
            if (const auto shown = LineShownAt.find(line.get()); shown != LineShownAt.end() && now - shown->second < LineReadSeconds)
                NextLineCheck = std::min(NextLineCheck, shown->second + LineReadSeconds);
    }
    // Lines wait but none in sight is still being read, so no time was set above; look again
    // shortly.
    if (LinesWaiting && NextLineCheck > now + LineReadSeconds) NextLineCheck = now + 0.1f;
    // Forgetting the walked lines makes LetLinksGiveWay walk the links again after this layout.
    LinkWalkLines.clear();
    FitLineBackdrop();
}

// A band a drawn row of the lines, each spanning what its row draws with a margin (in the message
// panel's space); the margin shrinks where two rows lie closer, so the bands meet without overlapping.
void HudPopupController::FitLineBackdrop() {
    if (!LineBackdrop || !MessagePanel) return;
    constexpr float Margin = 6;
    const engine::Transform* area = MessagePanel->transform();
    struct Row {
        engine::Vector2 lo, hi;
    };
    std::vector<Row> rows;
    for (auto& line : MessageLines) {
        if (!line) continue;
        for (auto& w : line->GetComponentsInChildren<UIWidget>(false)) {
            if (!w || w->gameObject() == line.get()) continue;
            engine::Vector2 min, max;
            w->LocalCorners(min, max);
            // The corners go from the widget's space through world space into the panel's, where
            // all rows can be compared.
            const engine::Vector3 a = area->InverseTransformPoint(w->transform()->TransformPoint({min.x, min.y, 0}));
            const engine::Vector3 b = area->InverseTransformPoint(w->transform()->TransformPoint({max.x, max.y, 0}));
            Row box{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
            if (box.hi.x - box.lo.x < 1 || box.hi.y - box.lo.y < 1) continue;
            rows.push_back(box);
        }
    }
    // Boxes whose heights cross are one row; merged until none cross.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rows.size() && !merged; ++i)
            for (size_t j = i + 1; j < rows.size() && !merged; ++j) {
                Row& r = rows[i];
                const Row& o = rows[j];
                // An overlap of up to 1 still counts as two rows: 0 to 30 and 29.5 to 60 stay
                // apart.
                if (std::min(r.hi.y, o.hi.y) - std::max(r.lo.y, o.lo.y) <= 1) continue;
                // The joined box is written before the erase, because o refers to the element that
                // goes. The search then starts over, as the larger box may now cross one already
                // passed.
                r = {{std::min(r.lo.x, o.lo.x), std::min(r.lo.y, o.lo.y)}, {std::max(r.hi.x, o.hi.x), std::max(r.hi.y, o.hi.y)}};
                rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
    }
    // Sorted from top to bottom, so that below the row before n is the one above it.
    std::sort(rows.begin(), rows.end(), [](const Row& l, const Row& r) { return l.hi.y > r.hi.y; });
    // The art may have come after the panel was made.
    if (auto* sprite = dynamic_cast<UISprite*>(LineBackdrop.get()); sprite && !sprite->atlas())
        sprite->SetAtlas(UILayoutRegistry::ResolveAtlas("ui"));
    while (RowBackdrops.size() + 1 < rows.size()) RowBackdrops.push_back(MakeLineBand("Backdrop" + std::to_string(RowBackdrops.size() + 1)));
    // Band 0 is LineBackdrop and band n is RowBackdrops[n - 1]. Bands beyond the rows are switched
    // off and kept for later use.
    for (size_t n = 0; n <= RowBackdrops.size(); ++n) {
        UIWidget* band = n == 0 ? LineBackdrop.get() : RowBackdrops[n - 1].get();
        if (!band) continue;
        band->gameObject()->SetActive(n < rows.size());
        if (n >= rows.size()) continue;
        const Row& r = rows[n];
        // Between rows 8 apart each band takes 4 instead of 6, and they meet in the middle. Rows
        // that overlap slightly give a negative half, which is raised to 0 below.
        const float above = n == 0 ? Margin : std::min(Margin, (rows[n - 1].lo.y - r.hi.y) / 2);
        const float below = n + 1 == rows.size() ? Margin : std::min(Margin, (r.lo.y - rows[n + 1].hi.y) / 2);
        const float top = r.hi.y + std::max(0.f, above), bottom = r.lo.y - std::max(0.f, below);
        auto* t = band->transform();
        t->SetLocalPosition({(r.lo.x + r.hi.x) / 2, (top + bottom) / 2, t->localPosition().z});
        t->SetLocalScale({r.hi.x - r.lo.x + 2 * Margin, top - bottom, 1});
    }
}

void HudPopupController::HideLinesWhenIdle() {
    if (!LinesVisible || engine::Time::realtimeSinceStartup() - LastLineTime < 10.0f) return;
    DropMessageLines();
}

// Clears the lines together with everything that refers to them by pointer. The pending queue and
// the history are left alone.
void HudPopupController::DropMessageLines() {
    if (MessagePanelFade) MessagePanelFade->SetAlpha(0);
    if (LinePanel) LinePanel->SetAlpha(0);
    LinesVisible = false;
    LinesWaiting = false;
    LineShownAt.clear();
    UnseenLines.clear();
    LinkWalkLines.clear();
    for (auto& line : MessageLines)
        if (line) engine::Object::Destroy(line);
    MessageLines.clear();
    if (MessagePanel) MessagePanel->SetActive(false);
}

// A link of the lines over a held control gives way to it: a press there is meant for the control. The
// links are walked again only when a control or a shown line has moved, come, gone or been laid out again
// since the last walk.
void HudPopupController::LetLinksGiveWay() {
    std::vector<Extent> controls;
    if (PopSeams::HeldControls)
        for (engine::GameObject* control : PopSeams::HeldControls()) {
            if (!control || !control->activeInHierarchy()) continue;
            auto box = control->GetComponent<engine::BoxCollider>();
            if (box && box->enabled()) controls.push_back(ExtentOf(*box));
        }
    std::vector<float> places;
    std::vector<const engine::GameObject*> lines;
    // The places form one flat list, four numbers a control and four a line. The child count shows
    // that runs were drawn or removed, even if the line itself stood still.
    for (const Extent& c : controls) places.insert(places.end(), {c.left, c.bottom, c.right, c.top});
    for (auto& line : MessageLines)
        if (line) {
            const engine::Vector3 at = line->transform()->position();
            places.insert(places.end(), {at.x, at.y, static_cast<float>(line->transform()->childCount()),
                                         line->activeInHierarchy() ? 1.f : 0.f});
            lines.push_back(line.get());
        }
    // The numbers are compared exactly, so the slightest move brings a new walk. The line pointers
    // are compared too, since a new line may stand just where an old one did.
    if (places == LinkWalkPlaces && lines == LinkWalkLines) return;
    LinkWalkPlaces = std::move(places);
    LinkWalkLines = std::move(lines);
    for (auto& line : MessageLines) {
        if (!line) continue;
        for (auto& box : line->GetComponentsInChildren<engine::BoxCollider>(false)) {
            if (!box) continue;
            const Extent link = ExtentOf(*box);
            const bool under = std::any_of(controls.begin(), controls.end(), [&](const Extent& c) { return c.Meets(link); });
            // The collider is touched just when its state is wrong. A link whose control has moved
            // away or gone is switched on again here.
            if (box->enabled() == under) box->SetEnabled(!under);
        }
    }
}
