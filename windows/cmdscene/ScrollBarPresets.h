#pragma once
// Four more members of the fixed-thumb scroll bar family, placed on the scroll bars of window prefabs.
#include "windows/widgets/ScrollThumbs.h"

class ScrollBarPresetD : public ResettableScrollThumb {
    float BarSize() const override { return 0.1032f; }
    engine::Vector3 ThumbScale() const override { return {5, 53, 1}; }
};
class ScrollBarPresetE : public ScrollThumb {
    float BarSize() const override { return 0.1402f; }
};
class ScrollBarPresetF : public ScrollThumb {
    float BarSize() const override { return 0.1068f; }
    engine::Vector3 ThumbScale() const override { return {5, 53, 1}; }
};
// A short bar: its background gets a fixed height too.
class ScrollBarPresetG : public ScrollThumb {
public:
    static void DescribeMessages(engine::MessageTable& table);
    void NoAction() {}

protected:
    void Start() override;
    float BarSize() const override { return 0.244f; }
    engine::Vector3 ThumbScale() const override { return {5, 20, 1}; }
};

void RegisterScrollBarPresets();
