/*
 * Turns a press on the close button into an envelope for the interface root, its kind looked up
 * from the mode, and closes the current window itself in mode 6.
 */
#include "ui/WindowCloseButton.h"

#include "core/GameGlobals.h"
#include "platform/engine/MessageTable.h"
#include "ui/MainUiManager.h"

void WindowCloseButton::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnClick", &WindowCloseButton::OnClick);
}

int32_t WindowCloseButton::KindForMode(int32_t mode) {
    static constexpr int32_t kKinds[] = {0x3514, -1,     0x1013, 0x1011, 0x1017, 0x1019, -1,     0x3516,
                                         0x3511, 0x3503, 0x3509, 0x1042, 0x3801, 0x1048, 0x3520, 0x3A01,
                                         0x3505, 0x3522, 0x3C01, 0x3518, 0x3524, 0x3D01};
    // The table covers modes 0 to 21; the bounds test keeps 22 or a negative mode from reading
    // past it.
    if (mode < 0 || mode >= static_cast<int32_t>(std::size(kKinds))) return -1;
    return kKinds[mode];
}

void WindowCloseButton::OnClick() {
    auto envelope = std::make_shared<MessageEnvelope>();
    envelope->Kind = KindForMode(Mode);
    // Mode 6 maps to -1, and that envelope is still sent after the close.
    if (Mode == 6 && Owner) Owner->CloseCurrentWindow(true);
    GameGlobals::SendToUi(envelope);
}
