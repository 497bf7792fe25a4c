#pragma once
// The interface manager's test world with the shared widgets registered, the interface atlas under its
// resource path, the manager's screen-edge anchors and tip parent, and layouts built under the window root.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/ui/demo/PlaceholderArt.h"
#include "platform/ui/layout/UILayout.h"
#include "tests/ui_manager/ManagerFixture.h"
#include "windows/widgets/ManagerParts.h"

namespace widgetstest {

class WidgetsTest : public uitest::ManagerTest {
protected:
    WidgetsTest() {
        engine::Resources::Register("Atlases/ui", ui::demo::BuildPlaceholderAtlas(nullptr, nullptr));
        parts = root->AddComponent<ManagerParts>();
        auto edge = [&](const std::string& name, engine::Vector3 at) {
            auto object = engine::GameObject::Create(name);
            object->transform()->SetParent(root->transform(), false);
            object->transform()->SetLocalPosition(at);
            return engine::Ref<engine::Transform>(object->transform());
        };
        parts->RightAnchor = edge("RightEdge", {400, 0, 0});
        parts->TopAnchor = edge("TopEdge", {0, 240, 0});
        parts->BottomAnchor = edge("BottomEdge", {0, -240, 0});
        parts->TipParent = windowRoot;
    }

    // The layout built under the window root.
    engine::Ref<engine::GameObject> Build(const std::string& name) {
        std::string error;
        auto layout = UILayout::Parse(uitest::ReadText(uitest::LayoutFolder() / (name + ".json")), name + ".json", &error);
        EXPECT_TRUE(layout) << error;
        if (!layout) return {};
        auto window = layout->Build(&error);
        EXPECT_TRUE(window) << error;
        if (window) window->transform()->SetParent(windowRoot->transform(), false);
        return window;
    }

    engine::Ref<ManagerParts> parts;
};

}  // namespace widgetstest
