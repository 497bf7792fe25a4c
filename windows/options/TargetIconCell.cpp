/*
 * Runs one catalogue cell: a caller hands over the numbers through Set, each frame steps the
 * loading mark, and a click goes up the object tree with the stored index. Set only stores the
 * numbers; the icon and the name are not touched here.
 */
#include "windows/options/TargetIconCell.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "windows/widgets/LoadingMarkRule.h"

void TargetIconCell::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnClick", &TargetIconCell::OnClick);
}

void TargetIconCell::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<TargetIconCell>("TargetIconCell")
        .Field("icon", &TargetIconCell::Icon)
        .Field("loadingMark", &TargetIconCell::LoadingMark)
        .Field("nameLabel", &TargetIconCell::NameLabel)
        .Field("clickRelay", &TargetIconCell::ClickRelay)
        .Field("iconId", &TargetIconCell::IconId)
        .Field("goodsId", &TargetIconCell::GoodsId)
        .Field("index", &TargetIconCell::Index);
}

void TargetIconCell::Set(int32_t index, int32_t iconId, int32_t goodsId) {
    Index = index;
    IconId = iconId;
    GoodsId = goodsId;
}

void TargetIconCell::Update() {
    // The turn is driven by the frame's elapsed time and SpinTimer carries it between frames, so
    // each cell keeps its own timer.
    options::StepLoadingMark(Icon.get(), LoadingMark.get(), SpinTimer, engine::Time::deltaTime());
}

void TargetIconCell::OnClick() { gameObject()->SendMessageUpwards(ClickMethod, Index); }
