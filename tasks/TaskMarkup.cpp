/*
 * Finds, cuts out and strips the marked values and tags of task and talk text. FindMarked does the
 * scanning, and FirstMarked and RemoveMarked work from its spans, so the three agree on what
 * counts as one. An unclosed marker or tag is no error: it stays in the text as ordinary
 * characters.
 */
#include "tasks/TaskMarkup.h"

#include "platform/base/Text.h"

namespace task_markup {

std::vector<MarkedSpan> FindMarked(std::string_view text, std::string_view marker) {
    std::vector<MarkedSpan> spans;
    // A marker that isn't two equal characters matches nothing, so RemoveMarked then returns the
    // text whole.
    if (marker.size() != 2 || marker[0] != marker[1]) return spans;
    const char mark = marker[0];
    for (size_t at = text.find(marker); at != std::string_view::npos; at = text.find(marker, at)) {
        const size_t close = text.find(mark, at + 2);
        if (close == std::string_view::npos) break;  // no later span can close either
        // With marker ##, "###a##" fails at 0, since the mark at 2 is followed by 'a', then gives
        // position 1, length 5, value "a". "####" gives an empty value.
        if (close + 1 < text.size() && text[close + 1] == mark) {
            spans.push_back({at, close + 2 - at, std::string(text.substr(at + 2, close - at - 2))});
            at = close + 2;
        } else {
            ++at;  // a lone marker character ends nothing; the next opening may start one later
        }
    }
    return spans;
}

std::optional<MarkedSpan> FirstMarked(std::string_view text, std::string_view marker) {
    std::vector<MarkedSpan> spans = FindMarked(text, marker);
    if (spans.empty()) return std::nullopt;
    return spans.front();
}

std::string RemoveMarked(std::string_view text, std::string_view marker, std::vector<std::string>* values) {
    std::string out;
    size_t last = 0;
    for (MarkedSpan& span : FindMarked(text, marker)) {
        out.append(text.substr(last, span.position - last));
        last = span.position + span.length;
        if (values) values->push_back(std::move(span.value));
    }
    out.append(text.substr(last));
    return out;
}

std::string StripTags(std::string_view text) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('<', at);
        if (open == std::string_view::npos) break;
        const size_t close = text.find('>', open + 1);
        // An unclosed '<' ends the scan and the tail is kept: "a<b>c<d" becomes "ac<d".
        if (close == std::string_view::npos) break;
        out.append(text.substr(at, open - at));
        at = close + 1;
    }
    out.append(text.substr(at));
    return out;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

void RemoveAll(std::string& text, std::string_view part) {
    // An empty part would be found at the same place forever, erasing nothing.
    if (part.empty()) return;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) { base::ReplaceAll(text, from, to); }

}  // namespace task_markup
