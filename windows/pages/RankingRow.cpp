/*
 * Registers a ranking row and turns a tap on it into a message for the list. ReportTap finds the
 * tap's world position, packs it with the name shown and sends it to Target, which
 * RankingListWindow sets when it places the row.
 */
#include "windows/pages/RankingRow.h"

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/MessageTable.h"
#include "platform/render/Camera.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "windows/widgets/LabelClickInfo.h"

void RankingRow::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("ReportTap", &RankingRow::ReportTap);
    table.Add("SetTarget", &RankingRow::SetTarget);
    table.Add("DropOwnPanel", &RankingRow::DropOwnPanel);
}

void RankingRow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<RankingRow>("RankingRow")
        .Field("numberLabel", &RankingRow::NumberLabel)
        .Field("nameLabel", &RankingRow::NameLabel)
        .Field("kindLabel", &RankingRow::KindLabel)
        .Field("valueLabel", &RankingRow::ValueLabel)
        .Field("medalSprite", &RankingRow::MedalSprite)
        .Field("medalWidget", &RankingRow::MedalWidget)
        .Field("backgroundA", &RankingRow::BackgroundSpriteA)
        .Field("backgroundB", &RankingRow::BackgroundSpriteB)
        .Field("target", &RankingRow::Target);
}

void RankingRow::DropOwnPanel() {
    // A row draws in the list's clipped panel, not in one of its own.
    if (auto panel = gameObject()->GetComponent<UIPanel>()) engine::Object::Destroy(panel);
}

void RankingRow::ReportTap() {
    engine::Vector3 world{};
    // Without a camera for layer 0 the position stays at the origin, but the name is still
    // reported.
    if (engine::Camera* camera = UICamera::FindCameraForLayer(0)) {
        const engine::Vector3 p = engine::Input::mousePosition();
        world = camera->ScreenToWorldPoint({p.x, p.y, -4});
    }
    TapX = world.x;
    TapY = world.y;
    auto info = std::make_shared<LabelClickInfo>();
    // The label's text serves as the player's name, so any decoration added to the label would end
    // up in the menu's actions.
    info->Text = NameLabel ? NameLabel->text() : std::string();
    info->X = TapX;
    info->Y = TapY;
    // RequireReceiver makes a target without an OnNameClicked method show up as an error instead
    // of a tap that silently does nothing.
    if (Target) Target->SendMessage(TapMessage, info, engine::SendMessageOptions::RequireReceiver);
}
