/*
 * Orders and prints the records of the group windows. The comparers pick a field by mode and hand
 * it to one of two helpers, numbers to CompareInts and texts to CompareTexts, both answering -1, 0
 * or 1. The descending comparers call the ascending ones with the arguments exchanged, so a change
 * to a mode here alters both directions.
 */
#include "windows/groups/GroupRecords.h"

#include <locale>

#include "platform/base/Format.h"
#include "platform/base/Ticks.h"

namespace {

// Compares instead of subtracting, because a difference such as INT32_MIN - 1 would overflow.
int CompareInts(int32_t x, int32_t y) { return x < y ? -1 : (x > y ? 1 : 0); }

}  // namespace

int CompareTexts(const std::optional<std::string>& x, const std::optional<std::string>& y) {
    // With one text absent the present one is greater; two absent texts are equal, which keeps the
    // order consistent for sorting.
    if (!x || !y) return x ? 1 : (y ? -1 : 0);
    const auto& collate = std::use_facet<std::collate<char>>(std::locale());
    const int result = collate.compare(x->data(), x->data() + x->size(), y->data(), y->data() + y->size());
    // The facet's result is reduced to its sign, so callers can rely on -1, 0 or 1.
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

int ListRecordAscComparer::Compare(const ListRecord& x, const ListRecord& y) const {
    switch (Mode) {
        case 1: return CompareInts(x.SortKey1, y.SortKey1);
        case 2: return CompareInts(x.SortKey2, y.SortKey2);
        case 3: return CompareInts(x.SortKey3, y.SortKey3);
        case 4: return CompareTexts(x.Text, y.Text);
        // Mode 0, which the name column uses, lands here along with any unlisted mode.
        default: return CompareTexts(x.Name, y.Name);
    }
}

int MemberRecordAscComparer::Compare(const MemberRecord& x, const MemberRecord& y) const {
    switch (Mode) {
        case 1: return CompareInts(x.PrimaryValue, y.PrimaryValue);
        case 2: return CompareInts(x.SecondaryValue, y.SecondaryValue);
        case 3: return CompareInts(x.Role, y.Role);
        case 4: return CompareTexts(x.TimeText, y.TimeText);
        default: return CompareTexts(x.Name, y.Name);
    }
}

namespace group_records {

void SortByDefault(std::vector<ListRecord>& records) {
    const size_t n = records.size();
    // Written as i + 1 < n because n is unsigned: n - 1 would wrap round for an empty list.
    for (size_t i = 0; i + 1 < n; ++i) {
        for (size_t j = 0; j < n - i - 1; ++j) {
            const ListRecord& a = records[j];
            const ListRecord& b = records[j + 1];
            // A later key counts when the earlier ones are equal: (2, 5, 9) before (2, 7, 0) is
            // swapped, since 5 < 7. Full equality gives no swap.
            const bool swap = a.SortKey1 < b.SortKey1 || (a.SortKey1 == b.SortKey1 && a.SortKey2 < b.SortKey2) ||
                              (a.SortKey1 == b.SortKey1 && a.SortKey2 == b.SortKey2 && a.SortKey3 < b.SortKey3);
            if (swap) std::swap(records[j], records[j + 1]);
        }
    }
}

std::string FormatTime(int64_t seconds) {
    // The seconds become ticks and are moved to the tick count of the Unix epoch, so 0 prints as
    // 1970-01-01 00:00:00 and 86399 as 1970-01-01 23:59:59.
    const base::CivilTime t = base::CivilFromTicks(seconds * base::kTicksPerSecond + base::kUnixEpochTicks);
    return base::ZeroPad(t.year, 4) + "-" + base::ZeroPad(t.month, 2) + "-" + base::ZeroPad(t.day, 2) + " " + base::ZeroPad(t.hour, 2) +
           ":" + base::ZeroPad(t.minute, 2) + ":" + base::ZeroPad(t.second, 2);
}

std::string ToText(const ListRecord& r) {
    // An absent Text prints the same as an empty one.
    return "Name: " + r.Name + " SortKey1: " + std::to_string(r.SortKey1) + " SortKey2: " + std::to_string(r.SortKey2) +
           " SortKey3: " + std::to_string(r.SortKey3) + " Limit: " + std::to_string(r.Limit) + " Position: " + std::to_string(r.Position) +
           " Text: " + r.Text.value_or("");
}

std::string ToText(const MemberRecord& r) {
    return "Name: " + r.Name + " PrimaryValue: " + std::to_string(r.PrimaryValue) + " SecondaryValue: " + std::to_string(r.SecondaryValue) +
           " Role: " + std::to_string(r.Role) + " TimeText: " + r.TimeText + " PrimaryExtra: " + std::to_string(r.PrimaryExtra);
}

std::string ToText(const ApplicantRecord& r) {
    return "Name: " + r.Name + " PrimaryValue: " + std::to_string(r.PrimaryValue) + " Caption1: " + r.Caption1 + " Caption2: " + r.Caption2;
}

}  // namespace group_records
