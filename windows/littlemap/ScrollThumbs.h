#pragma once
// Scroll bars whose thumb keeps one size whatever the list's length: each member of the family fixes
// its own bar size at start and locks it.
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UIScrollBar;

class ScrollThumb : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    engine::Ref<UIScrollBar> ScrollBar;

protected:
    void Start() override;
    virtual float BarSize() const = 0;
};

class ListScrollThumb : public ScrollThumb {
    float BarSize() const override { return 0.1212f; }
};
class GridScrollThumb : public ScrollThumb {
    float BarSize() const override { return 0.1071f; }
};
class WideScrollThumb : public ScrollThumb {
    float BarSize() const override { return 0.125f; }
};
class ResettableScrollThumb : public ScrollThumb {
public:
    static void DescribeMessages(engine::MessageTable& table);
    // The list scrolls back to its start.
    void ResetScroll();

private:
    float BarSize() const override { return 0.1222f; }
};

void RegisterScrollThumbLayouts();
