#pragma once
// Gives the scroll bar on its own object a fixed thumb size and locks it, so that a list's length no
// longer resizes the thumb.
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UIScrollBar;

class ScrollBarSizeLock : public engine::MonoBehaviour {
public:
    static constexpr float FixedSize = 0.2f;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<UIScrollBar> ScrollBar;
    bool FixSize = true;

protected:
    void Awake() override;
    void Start() override;
};
