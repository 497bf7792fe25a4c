/*
 * Splits the work between a base class that walks the labels and small subclasses that differ just
 * in the font they return.
 */
#pragma once
// Give every label of a list one of the shared interface fonts at start.
#include <memory>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UIFont;
class UILabel;

class LabelFontApplier : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    std::vector<engine::Ref<UILabel>> Labels;

protected:
    void Start() override;
    // Called from Start, so the shared font should be set before the applier starts.
    virtual std::shared_ptr<UIFont> Font() const = 0;
};

class UiFont1Applier : public LabelFontApplier {
    std::shared_ptr<UIFont> Font() const override;
};
class UiFont3Applier : public LabelFontApplier {
    std::shared_ptr<UIFont> Font() const override;
};
class UiFont4Applier : public LabelFontApplier {
    std::shared_ptr<UIFont> Font() const override;
};
class UiFont5Applier : public LabelFontApplier {
    std::shared_ptr<UIFont> Font() const override;
};

// Makes the four concrete appliers known to layouts by their class names; a new applier needs its
// own entry there.
void RegisterFontApplierLayouts();
