/*
 * Instantiates a panel's template under this object, keeps it as the current panel and routes its
 * button messages back here. ShowPanel names the new object after its Panels entry, and
 * OpenFeature finds that entry again by the object's name to choose the event kind for Manager, so
 * the name must not change while the panel is shown.
 */
#include "ui/FeaturePanelHost.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIButtonMessage.h"
#include "ui/MainUiManager.h"

namespace {
const FeaturePanelHost::Panel* FindPanel(std::string_view name) {
    for (const auto& panel : FeaturePanelHost::Panels)
        if (panel.name == name) return &panel;
    return nullptr;
}
}  // namespace

void FeaturePanelHost::DescribeMessages(engine::MessageTable& table) {
    engine::MonoBehaviour::DescribeMessages(table);
    table.Add("ShowPanel", &FeaturePanelHost::ShowPanelByName);
    table.Add("ClosePanel", &FeaturePanelHost::ClosePanel);
    table.Add("OpenFeature", &FeaturePanelHost::OpenFeature);
}

engine::Ref<engine::GameObject> FeaturePanelHost::ShowPanel(std::string_view name) {
    // Runs before the lookups, so an unknown name or an empty template leaves no panel shown.
    ClosePanel();
    const Panel* panel = FindPanel(name);
    if (!panel) return {};
    const auto& prefab = Templates[static_cast<size_t>(panel->templateIndex)];
    if (!prefab) return {};
    engine::Ref<engine::GameObject> object = engine::Object::Instantiate(prefab);
    if (!object) return {};
    CurrentPanel = object;
    object->SetName(std::string(panel->name));
    object->transform()->SetParent(transform(), false);
    object->transform()->SetLocalPosition({0, 0, -10});
    object->transform()->SetLocalScale({1, 1, 1});
    for (auto& button : object->GetComponentsInChildren<UIButtonMessage>(true)) button->target = gameObject();
    return object;
}

void FeaturePanelHost::ClosePanel() {
    if (CurrentPanel) engine::Object::Destroy(CurrentPanel);
    CurrentPanel = nullptr;
}

void FeaturePanelHost::OpenFeature() {
    // Keeps -1 when no panel is shown or its name matches no entry.
    auto envelope = std::make_shared<MessageEnvelope>(-1, EnvelopeData{});
    if (CurrentPanel)
        if (const Panel* panel = FindPanel(CurrentPanel->name())) envelope->Kind = panel->kind;
    if (Manager) Manager->OnMessage(envelope);
}
