#pragma once
// The interface manager's test world with the heads-up layouts registered, a layout builder, a hero on
// a small registry and receivers that record the local events they get.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "core/MessageEnvelope.h"
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/ui/demo/PlaceholderArt.h"
#include "platform/ui/layout/UILayout.h"
#include "scene/PlayerActor.h"
#include "tests/ui_manager/ManagerFixture.h"

namespace hudtest {

// Records every local event it is sent.
class EventSink : public engine::MonoBehaviour {
public:
    std::vector<std::pair<int32_t, int32_t>> events;  // kind, parameter
    void OnMessage(EnvelopePtr envelope) {
        if (envelope) events.emplace_back(envelope->Kind, envelope->Param);
    }
    static void DescribeMessages(engine::MessageTable& table) {
        MonoBehaviour::DescribeMessages(table);
        table.Add("OnMessage", &EventSink::OnMessage);
    }
};

class HudTest : public uitest::ManagerTest {
protected:
    HudTest() {
        engine::Resources::Register("Atlases/ui", ui::demo::BuildPlaceholderAtlas(nullptr, nullptr));
        const std::string hint = "TargetActionHint.json";
        UILayout::Register("Layouts/TargetActionHint", uitest::ReadText(uitest::LayoutFolder() / hint), hint);
    }
    ~HudTest() override {
        if (::testing::Test::HasFailure())
            for (auto& line : log.lines()) std::cerr << line.text << "\n";
    }

    // The layout built under the window root.
    engine::Ref<engine::GameObject> Build(const std::string& name) { return BuildWindowLayout(name); }

    engine::Ref<PlayerActor> MakeHero() {
        auto object = engine::GameObject::Create("Hero");
        auto hero = object->AddComponent<PlayerActor>();
        WorldState::Hero = engine::Ref<DisplayPixesObject>(hero.get());
        return hero;
    }

    std::shared_ptr<InterPlayer> Player() { return session->GetPlayer(); }
};

}  // namespace hudtest
