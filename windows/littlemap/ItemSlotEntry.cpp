/*
 * Fills one item cell from values its caller has already looked up. Set keeps the goods id and
 * name on the cell as well as showing them, because the row panel later finds a cell by its id and
 * opens the item popup by its name.
 */
#include "windows/littlemap/ItemSlotEntry.h"

#include "core/GameGlobals.h"
#include "platform/engine/MessageTable.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "core/loading/CachedIcon.h"

void ItemSlotEntry::DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }

void ItemSlotEntry::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<ItemSlotEntry>("ItemSlotEntry")
        .Field("icon", &ItemSlotEntry::Icon)
        .Field("name", &ItemSlotEntry::NameLabel)
        .Field("count", &ItemSlotEntry::CountLabel)
        .Field("goodsId", &ItemSlotEntry::GoodsId)
        .Field("itemName", &ItemSlotEntry::ItemName);
}

// The second text is not used. An icon missing from the cache leaves the cell's present picture in
// place, while labels, id and name are updated all the same.
void ItemSlotEntry::Set(const std::string& iconFile, const std::string&, const std::string& name, const std::string& count,
                        int32_t goodsId) {
    GoodsId = goodsId;
    ItemName = name;
    if (NameLabel) NameLabel->SetText(name);
    if (CountLabel) CountLabel->SetText(count);
    if (!Icon) return;
    if (auto texture = cached_icon::Texture(iconFile, 0)) Icon->SetMainTexture(texture);
}
