/*
 * Runs one cell of the goods list: each frame it steps the loading mark over the icon, and a click
 * goes up the object tree as a message carrying the cell's index. The cell keeps no selection
 * itself.
 */
#include "windows/widgets/PickIconCell.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "windows/widgets/LoadingMarkRule.h"

void PickIconCell::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    // The click arrives by name, so the handler must be in this table.
    table.Add("OnClick", &PickIconCell::OnClick);
}

void PickIconCell::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<PickIconCell>("PickIconCell")
        .Field("icon", &PickIconCell::Icon)
        .Field("loadingMark", &PickIconCell::LoadingMark)
        .Field("clickRelay", &PickIconCell::ClickRelay)
        .Field("cellCollider", &PickIconCell::CellCollider)
        .Field("countLabel", &PickIconCell::CountLabel)
        .Field("goodsId", &PickIconCell::GoodsId)
        .Field("iconId", &PickIconCell::IconId)
        .Field("bagPosition", &PickIconCell::BagPosition)
        .Field("index", &PickIconCell::Index);
}

void PickIconCell::Update() {
    // An icon id of 0 counts as empty, just like the default -1.
    if (IconId <= 0) return;
    // SpinTimer belongs to the cell, so each mark turns on its own time.
    options::StepLoadingMark(Icon.get(), LoadingMark.get(), SpinTimer, engine::Time::deltaTime());
}

void PickIconCell::OnClick() { gameObject()->SendMessageUpwards(ClickMethod, Index); }
