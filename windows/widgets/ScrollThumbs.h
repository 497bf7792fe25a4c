#pragma once
// Scroll bars whose thumb keeps one size whatever the list's length: each member of the family fixes
// its own bar size and thumb scale at start and locks the size.
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

class UIScrollBar;

class ScrollThumb : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    engine::Ref<UIScrollBar> ScrollBar;

    // Fixes the bar: its size first, then the lock, then the thumb's scale.
    void FixThumb();

protected:
    void Start() override { FixThumb(); }
    virtual float BarSize() const = 0;
    virtual engine::Vector3 ThumbScale() const { return {60, 60, 1}; }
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

protected:
    float BarSize() const override { return 0.1222f; }
};

// The group list's scroll bar.
class GroupListHelper : public ResettableScrollThumb {
    float BarSize() const override { return 0.1364f; }
};
// Presets placed on the scroll bars of list prefabs; C is the ranking list's, reset on every tab change.
class ScrollBarPresetA : public ResettableScrollThumb {
    float BarSize() const override { return 0.10038f; }
    engine::Vector3 ThumbScale() const override { return {5, 53, 1}; }
};
class ScrollBarPresetB : public ResettableScrollThumb {
    float BarSize() const override { return 0.28649f; }
    engine::Vector3 ThumbScale() const override { return {8, 53, 1}; }
};
class ScrollBarPresetC : public ResettableScrollThumb {
    float BarSize() const override { return 0.1126f; }
};

void RegisterScrollThumbLayouts();
