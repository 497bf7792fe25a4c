// The heads-up display of the assembled client against the local peer, as a player meets it: on entering
// the game the function bar is rebuilt (its later buttons locked, the pointer guide there); a status the
// server puts on the hero shows the status bar; a press on the Elder opens the NPC dialogue with a
// coloured, clickable link, and a press on the link follows it. Screenshots go to the build folder.
#include <gtest/gtest.h>

#include "core/GameGlobals.h"
#include "core/loading/DisplayOffsets.h"
#include "core/map/WorldState.h"
#include "effects/image/ConeBlurEffects.h"
#include "platform/render/Camera.h"
#include "platform/ui/UILabel.h"
#include "tasks/HudFunctionButton.h"
#include "tasks/HudOverlayPanel.h"
#include "tests/support/e2e/SceneOnPeer.h"
#include "tests/support/protocol/builders/SocialBuilders.h"
#include "ui/MainUiManager.h"
#include "ui/StatusIconBar.h"
#include "ui/html/HtmlTextDevice.h"
#include "windows/pops/NpcDialogWindow.h"

namespace {

// The demo world, the Elder speaking this test's line, whose link is coloured.
devserver::Scenario HudWorld() {
    devserver::Scenario world = devserver::Scenario::FromFile(DEMO_WORLD_SCENARIO);
    std::erase_if(world.pushes, [](const auto& push) { return push.after == 0x3400 && push.delayMs == 0; });
    for (auto& push : devserver::Scenario::FromFile(HUD_SCENARIO).pushes) world.pushes.push_back(push);
    return world;
}

class HudOnScreenTest : public e2e::SceneOnPeer {
protected:
    // The pointer gets there first, so that what it is over is known when it presses.
    HudOnScreenTest() : SceneOnPeer({.scenario = HudWorld(), .touch = {.hoverFirst = true, .heldFrames = 2}}) {}

    // A press on a map cell, where the map camera shows it.
    void TapCell(int x, int y) {
        const engine::Vector3 map{static_cast<float>(x * 48 + 20), -static_cast<float>(y * 32 + 10), 0};
        const engine::Vector3 at =
            engine::Camera::main()->WorldToScreenPoint(GameGlobals::WorldRoot->transform()->TransformPoint(map));
        PressAt({at.x, at.y});
    }
};

TEST_F(HudOnScreenTest, TheFunctionBarTheStatusIconsAndTheNpcsLinks) {
    // The parts the interface manager reads are there from the start.
    EXPECT_TRUE(scene.manager->EventTextPanel && scene.manager->EventTextLabel) << "the event text";
    EXPECT_TRUE(scene.manager->Spinner1 && scene.manager->Spinner2) << "the spinners";
    EXPECT_TRUE(scene.manager->NoticeBarHolder && scene.manager->NoticeAreaObject) << "the notice bar's places";
    EXPECT_TRUE(scene.manager->SecondaryHud) << "the secondary display";
    EXPECT_TRUE(scene.manager->MapMusic) << "the map's music";
    EXPECT_TRUE(scene.manager->MainCamera->GetComponent<ConeBlurEffect>()) << "the map camera's blur";
    EXPECT_FALSE(engine::GameObject::FindObjectsOfType<DisplayOffsets>().empty()) << "the display offsets";
    Step();
    EXPECT_GT(DisplayOffsets::TextReplacements.size(), 0u) << "their texts";

    ASSERT_NO_FATAL_FAILURE(EnterTheMap()) << "the map is entered";
    Frames(20);
    // The function bar was rebuilt: the later functions locked, the guide's pointer made.
    auto* overlay = dynamic_cast<HudOverlayPanel*>(scene.manager->OverlayPanel.get());
    ASSERT_NE(overlay, nullptr) << "the function bar";
    EXPECT_TRUE(overlay->Pointer) << "the pointer guide";
    bool skillLocked = false;
    for (const auto& button : overlay->Buttons)
        if (button && button->gameObject()->name() == "SkillButtonNo1") skillLocked = button->Locked();
    EXPECT_TRUE(skillLocked) << "the skill button waits for the server";
    Screenshot("hud_1_entered");

    // The server puts a status on the hero: the status bar's button shows.
    auto bars = engine::GameObject::FindObjectsOfType<StatusIconBar>();
    ASSERT_EQ(bars.size(), 1u) << "the status icon bar";
    ASSERT_TRUE(bars[0]->BarButton);
    EXPECT_FALSE(bars[0]->BarButton->activeSelf());
    ASSERT_TRUE(game.Push(testsupport::social::Notification(0x3F42, {WorldState::Hero->Id, int32_t{3}, int32_t{60}, int32_t{0}})));
    ASSERT_TRUE(RunUntil([&] { return bars[0]->BarButton->activeInHierarchy(); })) << "the status bar shows";
    EXPECT_EQ(bars[0]->ActiveIcons.size(), 1u);
    Tap(*bars[0]->BarButton);
    Frames(5);
    EXPECT_TRUE(bars[0]->ListPanel->activeSelf()) << "its list opens on a press";
    Screenshot("hud_2_status");

    // A press on the Elder: the dialogue opens with its link drawn in its colour and clickable.
    Tap(*bars[0]->BarButton);  // the status list closes again
    Frames(5);
    TapCell(12, 5);
    ASSERT_TRUE(GameRequest(0x3400)) << "the talk request";
    ASSERT_TRUE(RunUntil([&] { return scene.manager->NpcDialogObject && scene.manager->NpcDialogObject->activeSelf(); }))
        << "the NPC dialogue";
    auto dialog = scene.manager->NpcDialogObject->GetComponent<NpcDialogWindow>();
    ASSERT_TRUE(dialog && dialog->TextRuns);
    engine::GameObject* link = nullptr;
    RunUntil([&] {
        for (auto& holder : dialog->TextRuns->GetComponentsInChildren<HtmlLinkText>())
            if (holder && holder->Link.find("reward") != std::string::npos) {
                auto shown = holder->gameObject()->GetComponent<UILabel>();
                if (shown && shown->text() == "old halls") link = holder->gameObject();
            }
        return link != nullptr;
    });
    ASSERT_NE(link, nullptr) << "the link is a part of its own";
    auto label = link->GetComponent<UILabel>();
    ASSERT_TRUE(label);
    const engine::Color c = label->color();
    EXPECT_FALSE(c.r == c.g && c.g == c.b) << "the link has a colour of its own";
    Frames(5);
    Screenshot("hud_3_npc_dialogue");
    Tap(*link);
    Frames(3);
    EXPECT_EQ(dialog->LastLink.find("reward") != std::string::npos, true) << "the press followed the link";
}

}  // namespace
