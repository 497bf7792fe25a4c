#pragma once
// What the group window (10) reaches on the group views it hosts: the messages the views send it, each
// list view's scroll bar, and the cleaning of the server tag that group names carry. Each view is one.
#include <string>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"

class UIScrollBar;

class GroupViewShared : public engine::MonoBehaviour {
public:
    // The group list's join request and the management view's result, sent to the group window.
    static constexpr std::string_view SubmitMessage = "Submit";
    static constexpr std::string_view ShowResultMessage = "ShowResult";

    // The list's scroll bar; null for a view without a list.
    virtual UIScrollBar* ListScrollBar() const { return nullptr; }
};

namespace group_records {

// The server tag of a group name ("[S3]"): the first bracketed text; every occurrence of it is removed.
inline constexpr std::string_view CleaningPattern = R"(\[[^\]]*\])";
std::string CleanName(std::string_view text);

}  // namespace group_records
