/*
 * Turns the hero's goods records into rows laid out in two columns, rebuilt from scratch on each
 * pass. Rebuild destroys the old rows, takes a fresh snapshot from Entries, asks the session for
 * definitions it lacks, then places and fills one row per entry. Start makes the first pass, and
 * later ones can come through the "Rebuild" message. Each row keeps its goods id, which ShowInfo
 * hands to the shared item information handler when the row is pressed.
 */
#include "windows/littlemap/ItemListWindow.h"

#include <algorithm>
#include <cmath>

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterStatRecord.h"
#include "windows/widgets/BagGoods.h"
#include "windows/widgets/QualityColours.h"
#include "windows/widgets/SpinnerCellHost.h"
#include "windows/widgets/Templates.h"

void ItemListRow::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("ShowInfo", &ItemListRow::ShowInfo);
}

void ItemListRow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<ItemListRow>("ItemListRow").Field("nameLabel", &ItemListRow::NameLabel).Field("countLabel", &ItemListRow::CountLabel);
}

void ItemListRow::ShowInfo() {
    GameGlobals::PlayClickSound();
    // A row that was not filled still has id 0 and opens nothing; the handler is tested because it
    // may not be set.
    if (GoodsId > 0 && SpinnerCellHost::ItemInfoHandler()) SpinnerCellHost::ItemInfoHandler()(GoodsId);
}

void ItemListWindow::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Rebuild", &ItemListWindow::Rebuild);
}

void ItemListWindow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<ItemListWindow>("ItemListWindow")
        .Field("rowParent", &ItemListWindow::RowParent)
        .Field("rowTemplate", &ItemListWindow::RowTemplate)
        .Field("emptyLabel", &ItemListWindow::EmptyLabel);
}

std::vector<ItemListWindow::Entry> ItemListWindow::Entries() const {
    std::vector<Entry> entries;
    auto session = GameGlobals::Session.Get();
    for (const auto& record : bag::GoodsRecords(session)) {
        const int32_t id = record->GoodsId;
        if (id <= 0) continue;
        // The entry starts as an unknown goods: at least one piece even if the record's stack
        // count is 0, the id as its name, quality 0. A definition that is found then replaces the
        // name, unless its own is empty, and the quality.
        Entry e{id, std::max<int32_t>(1, record->StackCount), std::string(UnnamedPrefix) + std::to_string(id), 0, false};
        if (auto goods = bag::Template(session, id)) {
            e.known = true;
            if (!goods->Name.Get().empty()) e.name = goods->Name.Get();
            e.quality = goods->Quality;
        }
        entries.push_back(std::move(e));
    }
    // In the order of their positions: the worn goods, then the bag.
    if (entries.size() > MostRows) entries.resize(MostRows);
    return entries;
}

void ItemListWindow::Start() { Rebuild(); }

void ItemListWindow::Rebuild() {
    if (!RowParent || !RowTemplate) return;
    templates::DestroyChildren(RowParent->transform());
    const std::vector<Entry> entries = Entries();
    // A goods whose definition has not come is asked for once; its row is named when it comes.
    if (auto session = GameGlobals::Session.Get())
        for (const Entry& e : entries)
            if (!e.known && asked_.insert(e.goodsId).second) session->SendGoodsCommand(e.goodsId, "");
    if (EmptyLabel) {
        EmptyLabel->SetText(std::string(EmptyText));
        EmptyLabel->gameObject()->SetActive(entries.empty());
    }
    // Rounds up, so an odd last goods gets a line of its own: 5 entries give (5 + 1) / 2 = 3
    // lines.
    const size_t rows = (entries.size() + Columns - 1) / Columns;
    // Up to 4 lines keep the full step of 105, since 420 / 4 = 105; the most, 16 entries in 8
    // lines, close up to 52.5. The zero case avoids a division by zero.
    const float step = rows == 0 ? RowStep : std::min(RowStep, ListHeight / static_cast<float>(rows));
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        const float column = static_cast<float>(i % Columns), line = static_cast<float>(i / Columns);
        // Columns are centred on the parent: with two of them the offsets are -0.5 and +0.5 steps,
        // so x is -185 and +185. Lines go down from y = 0.
        auto object = templates::Place(RowTemplate, RowParent->transform(), {(column - (Columns - 1) / 2.0f) * ColumnStep, -step * line, -1});
        if (!object) continue;
        // Rows closed up shrink with their step, so that they do not lie over each other.
        if (step < RowStep) {
            const float s = step / RowStep;
            object->transform()->SetLocalScale({s, s, 1});
        }
        object->SetName(std::to_string(e.goodsId));
        auto row = object->GetComponent<ItemListRow>();
        if (!row) continue;
        row->GoodsId = e.goodsId;
        if (row->NameLabel) {
            row->NameLabel->SetText(e.name);
            if (const auto colour = quality_colours::Colour(e.quality)) row->NameLabel->SetColor(*colour);
        }
        if (row->CountLabel) row->CountLabel->SetText(std::string(CountPrefix) + std::to_string(e.count));
    }
}
