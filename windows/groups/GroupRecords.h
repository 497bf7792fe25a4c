#pragma once
// The rows of the group windows as plain records, the orders they are shown in, and the cleaning of
// the server tag that group names carry.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "windows/widgets/GroupViewShared.h"

// One group of the list of all groups.
class ListRecord {
public:
    ListRecord() = default;
    ListRecord(std::string name, int32_t sortKey1, int32_t sortKey2, int32_t sortKey3, int32_t limit, int32_t position,
               std::optional<std::string> text)
        : Name(std::move(name)), SortKey1(sortKey1), SortKey2(sortKey2), Limit(limit), SortKey3(sortKey3), Position(position),
          Text(std::move(text)) {}

    std::string Name;
    int32_t SortKey1 = 0;
    int32_t SortKey2 = 0;
    int32_t Limit = 0;
    int32_t SortKey3 = 0;
    int32_t Position = 0;  // 1-based place on screen, written when the row is filled
    std::optional<std::string> Text;  // absent when the entry had none
};

// One member of the player's group.
class MemberRecord {
public:
    MemberRecord() = default;
    MemberRecord(std::string name, int32_t primary, int32_t secondary, int32_t role, std::string timeText, int32_t extra)
        : Name(std::move(name)), PrimaryValue(primary), SecondaryValue(secondary), Role(role), TimeText(std::move(timeText)),
          PrimaryExtra(extra) {}

    std::string Name;
    int32_t PrimaryValue = 0;
    int32_t SecondaryValue = 0;
    int32_t Role = 0;  // 1000 leader, 200 deputy, 102 member
    std::string TimeText;
    int32_t PrimaryExtra = 0;
};

// One applicant, kept with the captions chosen when the list was built so that a filter shows the same.
class ApplicantRecord {
public:
    ApplicantRecord() = default;
    ApplicantRecord(std::string name, int32_t primary, std::string caption1, std::string caption2)
        : Name(std::move(name)), PrimaryValue(primary), Caption1(std::move(caption1)), Caption2(std::move(caption2)) {}

    std::string Name;
    int32_t PrimaryValue = 0;
    std::string Caption1;
    std::string Caption2;
};

// 1, 2, 3: the record's first, second and third sortable number; 4: its second text; anything else the name.
using ListSortMode = int32_t;

// Locale-aware text order; an absent text is smaller than any present one.
int CompareTexts(const std::optional<std::string>& x, const std::optional<std::string>& y);

class ListRecordAscComparer {
public:
    explicit ListRecordAscComparer(ListSortMode mode) : Mode(mode) {}
    int Compare(const ListRecord& x, const ListRecord& y) const;
    bool operator()(const ListRecord& x, const ListRecord& y) const { return Compare(x, y) < 0; }
    ListSortMode Mode;
};

class ListRecordDescComparer {
public:
    explicit ListRecordDescComparer(ListSortMode mode) : Mode(mode) {}
    int Compare(const ListRecord& x, const ListRecord& y) const { return ListRecordAscComparer(Mode).Compare(y, x); }
    bool operator()(const ListRecord& x, const ListRecord& y) const { return Compare(x, y) < 0; }
    ListSortMode Mode;
};

class MemberRecordAscComparer {
public:
    explicit MemberRecordAscComparer(ListSortMode mode) : Mode(mode) {}
    int Compare(const MemberRecord& x, const MemberRecord& y) const;
    bool operator()(const MemberRecord& x, const MemberRecord& y) const { return Compare(x, y) < 0; }
    ListSortMode Mode;
};

class MemberRecordDescComparer {
public:
    explicit MemberRecordDescComparer(ListSortMode mode) : Mode(mode) {}
    int Compare(const MemberRecord& x, const MemberRecord& y) const { return MemberRecordAscComparer(Mode).Compare(y, x); }
    bool operator()(const MemberRecord& x, const MemberRecord& y) const { return Compare(x, y) < 0; }
    ListSortMode Mode;
};

namespace group_records {

// The group list's fixed order: descending by SortKey1, then SortKey2, then SortKey3; records equal in
// all three keep their order. A plain bubble sort with every pass run.
void SortByDefault(std::vector<ListRecord>& records);

// A column header: its toggle starts at 1, so the first use sorts descending and the next ascending.
template <class Asc, class Desc, class Record>
void SortByColumn(std::vector<Record>& records, ListSortMode mode, int32_t& toggle) {
    if (toggle == 0) {
        std::sort(records.begin(), records.end(), Asc(mode));
        toggle = 1;
    } else {
        std::sort(records.begin(), records.end(), Desc(mode));
        toggle = 0;
    }
}

// CleanName and CleaningPattern: windows/widgets/GroupViewShared.h.
inline std::string CleanOptional(const std::optional<std::string>& text) { return text ? CleanName(*text) : std::string(); }

// The member table's time: whole seconds since 1970-01-01 00:00:00, shown without a time zone.
std::string FormatTime(int64_t seconds);

// Diagnostic text of a record: a caption and the value of each property.
std::string ToText(const ListRecord& record);
std::string ToText(const MemberRecord& record);
std::string ToText(const ApplicantRecord& record);

}  // namespace group_records
