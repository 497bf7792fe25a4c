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
#include "tests/ui_manager/ScreenEdges.h"
#include "windows/widgets/ManagerParts.h"

namespace widgetstest {

class WidgetsTest : public uitest::ManagerTest {
protected:
    WidgetsTest() {
        engine::Resources::Register("Atlases/ui", ui::demo::BuildPlaceholderAtlas(nullptr, nullptr));
        parts = uitest::AddScreenEdges(root, 400, 240, -240, windowRoot);
    }

    // The layout built under the window root.
    engine::Ref<engine::GameObject> Build(const std::string& name) { return BuildWindowLayout(name); }

    engine::Ref<ManagerParts> parts;
};

}  // namespace widgetstest
