#pragma once
// Window 29: a plain text line that closes itself after 30 s (close event 0x1307).
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UILabel;

class TimedNoticeLabel : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void Show(std::string text);
    void PostDone(bool unload);
    void Expire() { PostDone(true); }

    engine::Ref<UILabel> Label;
};
