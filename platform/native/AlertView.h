#pragma once
// The alert dialog drawn by the interface kit where the system has none of its own (the desktop): a
// small box over everything with the alert's title, text and its buttons (cancel on the left). A
// press answers the alert as the system's dialog would (PressAlertButton) and closes the box.
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace native {

struct Alert;

class AlertView : public engine::MonoBehaviour {
public:
    static constexpr std::string_view ObjectName = "AlertView";

    static void DescribeMessages(engine::MessageTable& table);

    // Builds the box under the interface root, in place of one still shown; none without a root.
    static engine::Ref<AlertView> Show(const Alert& alert);
    // Closes the box shown, if any.
    static void Close();

    void OnCancel();
    void OnOther();
};

}  // namespace native
