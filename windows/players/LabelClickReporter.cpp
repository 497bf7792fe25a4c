/*
 * Turns a tap on a row's name into a message for the window that owns the row. The click arrives
 * through the message table, the pointer becomes a world point, and a shared read-only record of
 * the text and that point goes to Target. The window has to set Target before the first tap,
 * because without one the tap is dropped.
 */
#include "windows/players/LabelClickReporter.h"

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/MessageTable.h"
#include "platform/render/Camera.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"
#include "windows/widgets/LabelClickInfo.h"

void LabelClickReporter::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnClick", &LabelClickReporter::OnClick);
    table.Add("SetTarget", &LabelClickReporter::SetTarget);
    table.Add("SetFrameRef", &LabelClickReporter::SetFrameRef);
}

void LabelClickReporter::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<LabelClickReporter>("LabelClickReporter")
        .Field("nameLabel", &LabelClickReporter::NameLabel)
        .Field("classLabel", &LabelClickReporter::ClassLabel)
        .Field("levelLabel", &LabelClickReporter::LevelLabel)
        .Field("target", &LabelClickReporter::Target)
        .Field("frameRef", &LabelClickReporter::FrameRef)
        .Requires({"Name", "Class", "Level"});
}

bool LabelClickReporter::TapWorldPoint(engine::Vector3& world) {
    engine::Camera* camera = UICamera::MainCamera();
    if (!camera) return false;
    engine::Vector3 p = engine::Input::mousePosition();
    // A touch replaces the mouse position when there is one. Its depth is left at 0 because the
    // conversion below puts in TapDepth instead.
    if (engine::Input::touchCount() > 0) {
        const engine::Vector2 touch = engine::Input::GetTouch(0).position;
        p = {touch.x, touch.y, 0};
    }
    world = camera->ScreenToWorldPoint({p.x, p.y, TapDepth});
    return true;
}

void LabelClickReporter::OnClick() {
    engine::Vector3 world{};
    // Without an interface camera there is no point to open a popup at.
    if (!TapWorldPoint(world)) return;
    WorldX = world.x;
    WorldY = world.y;
    auto info = std::make_shared<const LabelClickInfo>(LabelClickInfo{NameLabel ? NameLabel->text() : std::string(), {}, WorldX, WorldY});
    // The target must have a handler under ClickMessage; PlayerListWindow registers its own with
    // this same constant, so both sides follow a change of the name.
    if (Target) Target->SendMessage(ClickMessage, info, engine::SendMessageOptions::RequireReceiver);
}
