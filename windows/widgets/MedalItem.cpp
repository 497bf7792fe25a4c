/*
 * Binds the layout's field names to the references of a medal entry, so that whoever fills the
 * entry finds its widgets already set; a renamed string here must be renamed in the layouts too.
 */
#include "windows/widgets/MedalItem.h"

#include "platform/engine/MessageTable.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"

void MedalItem::DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }

void MedalItem::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<MedalItem>("MedalItem")
        .Field("icon", &MedalItem::Icon)
        .Field("frame", &MedalItem::Frame)
        .Field("nameLabel", &MedalItem::NameLabel)
        .Field("levelLabel", &MedalItem::LevelLabel)
        .Field("mark", &MedalItem::Mark);
}
