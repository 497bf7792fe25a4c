/*
 * Each concrete applier supplies one shared font through Font, and the common Start hands it to
 * the labels that the layout put in its list.
 */
#include "windows/littlemap/LabelFontAppliers.h"

#include "core/GameGlobals.h"
#include "platform/engine/MessageTable.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"

void LabelFontApplier::DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }

// The font is fetched once, so a shared font replaced later does not reach these labels. Empty
// references in the list are skipped.
void LabelFontApplier::Start() {
    auto font = Font();
    for (auto& label : Labels)
        if (label) label->SetFont(font);
}

std::shared_ptr<UIFont> UiFont1Applier::Font() const { return GameGlobals::Font1; }
std::shared_ptr<UIFont> UiFont3Applier::Font() const { return GameGlobals::Font3; }
std::shared_ptr<UIFont> UiFont4Applier::Font() const { return GameGlobals::Font4; }
std::shared_ptr<UIFont> UiFont5Applier::Font() const { return GameGlobals::Font5; }

namespace {
template <class T>
void Register(const char* name) {
    // Labels is inherited, so &T::Labels is a pointer to a member of the base class; the field's
    // type is therefore spelled out.
    UILayoutRegistry::AddBehaviour<T>(name).template Field<std::vector<engine::Ref<UILabel>>>("labels", &T::Labels);
}
}  // namespace

void RegisterFontApplierLayouts() {
    Register<UiFont1Applier>("UiFont1Applier");
    Register<UiFont3Applier>("UiFont3Applier");
    Register<UiFont4Applier>("UiFont4Applier");
    Register<UiFont5Applier>("UiFont5Applier");
}
