/*
 * Builds item pages from a server list and fills each cell once the goods behind its name are
 * known. ShowItems checks the list, stores the mode, sets the header and places the cells;
 * FillNamedCell then looks the names up in the session's goods templates. A name that is not found
 * goes through a delayed coroutine back to FillNamedCell, until it is found or its cell is gone.
 * Confirm sends the mode of the last accepted list.
 */
#include "windows/pages/CategoryPages.h"

#include <mutex>

#include "core/GameGlobals.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "ui/GoodsShowcasePage.h"
#include "windows/widgets/ServerText.h"
#include "windows/widgets/SpinnerIconCell.h"
#include "windows/widgets/Templates.h"

void CategoryPageBase::DescribeMessages(engine::MessageTable& table) {
    SpinnerCellHost::DescribeMessages(table);
    table.Add("ShowItems", &CategoryPageBase::ShowItems);
    table.Add("ApplyResult", &CategoryPageBase::ApplyResult);
    table.Add("Confirm", &CategoryPageBase::Confirm);
    table.Add("PlayClick", &CategoryPageBase::PlayClick);
    table.Add("RetryNamedCell", &CategoryPageBase::RetryNamedCell);
    table.Add("WaitForDefinition", &CategoryPageBase::WaitForDefinition);
}

// Each trailing comma would add an empty name and so an empty cell: "a,b,," gives a and b, while
// "a,,b" still gives three names.
std::vector<std::string> CategoryPageBase::SplitNames(std::string names) {
    while (!names.empty() && names.back() == ',') names.pop_back();
    return server_text::Split(names, ',');
}

void CategoryPageBase::ShowItems(std::shared_ptr<KeyedTable> table) {
    if (!table) return;
    const Value& mode = table->Get(PayloadKey::Kind);
    const Value& names = table->Get(PayloadKey::Feature3F97Text);
    // Both values are checked before anything changes, so a bad list leaves the mode, the header
    // and the cells of the previous one in place.
    if (!mode.IsInteger() || names.GetKind() != Value::Kind::Text) {
        engine::Debug::LogWarning("category page: an item list without its mode or names; ignored");
        return;
    }
    Mode = static_cast<int32_t>(mode.AsInteger());
    ItemNames = SplitNames(names.AsText());
    // Needs Mode already set, since the first page picks its header by it.
    ApplyHeader();
    // A second list replaces the cells of the first rather than laying new ones over them.
    if (CellParent) templates::DestroyChildren(CellParent.get());
    for (size_t i = 0; i < ItemNames.size(); ++i) {
        // The x position grows by 140 from 265, so the first three cells stand at 265, 405 and
        // 545.
        auto cellObject = templates::Place(CellPrefab, CellParent.get(), {FirstCellX + CellSpacing * static_cast<float>(i), 25, -1});
        // A failed placement ends the row, while a prefab without the cell component only skips
        // that cell.
        if (!cellObject) return;
        auto cell = cellObject->GetComponent<SpinnerIconCell>();
        if (!cell) continue;
        cell->ClickTarget = engine::Ref<engine::GameObject>(gameObject());
        // A worded cell names the goods it gives: a row of one word for every cell says nothing.
        if (cell->Label) cell->Label->SetText(Caption().empty() ? std::string() : ItemNames[i]);
        FillNamedCell(cell, ItemNames[i]);
    }
}

void CategoryPageBase::FillNamedCell(const engine::Ref<SpinnerIconCell>& cell, const std::string& name) {
    if (!cell) return;
    auto session = GameGlobals::Session.Get();
    auto table = session ? session->GetGoodsTemplates() : nullptr;
    bool found = false;
    if (table) {
        // The lock covers the whole walk, because the cell is filled straight from the goods
        // records. The walk does not stop at a match: with ids 5 and 9 under the same name, the
        // cell is filled twice and ends with the one visited last.
        std::lock_guard lock(table->Monitor());
        for (const auto& [id, goods] : *table) {
            if (!goods || goods->Name.Get() != name) continue;
            found = true;
            cell->ItemId = goods->Id.Get();
            KeepFoundCell(cell, false);
            ShowDefinition(*cell, *goods);
        }
    }
    if (found) return;
    // Sent after the table's lock is let go: the send path never runs under a table lock.
    if (session) session->SendGoodsCommand(0, name);
    // The retry owns a copy of the name, because ItemNames, which the reference may point into,
    // can be replaced by another list during the wait.
    auto retry = std::make_shared<NameRetry>();
    retry->Name = name;
    retry->Cell = cell;
    StartCoroutine(WaitForDefinition(std::move(retry)));
}

// Takes the shared pointer by value so that the coroutine itself keeps the retry alive across the
// wait.
engine::Coroutine CategoryPageBase::WaitForDefinition(std::shared_ptr<NameRetry> retry) {
    co_await engine::WaitForSeconds{RetryDelay};
    RetryNamedCell(std::move(retry));
}

// A cell reference that has become empty in the meantime ends its chain of retries here.
void CategoryPageBase::RetryNamedCell(std::shared_ptr<NameRetry> retry) {
    if (retry && retry->Cell) FillNamedCell(retry->Cell, retry->Name);
}

void CategoryPageBase::ApplyResult(std::shared_ptr<KeyedTable> table) {
    if (!table) return;
    using K = PayloadKey;
    // A result is taken whole or not at all: the three numbers and both texts must have the right
    // type before the notice is shown.
    for (auto key : {K::Notice3F75A, K::Notice3F75C, K::Notice3F75D})
        if (!table->Get(key).IsInteger()) {
            engine::Debug::LogWarning("category page: a result without its numbers; ignored");
            return;
        }
    const Value& notice = table->Get(K::Notice3F75B);
    if (notice.GetKind() != Value::Kind::Text || table->Get(K::Notice3F75E).GetKind() != Value::Kind::Text) {
        engine::Debug::LogWarning("category page: a result without its texts; ignored");
        return;
    }
    if (!notice.AsText().empty()) GameGlobals::ShowNotice(GoodsShowcasePage::CleanText(notice.AsText()));
}

void CategoryPageBase::Confirm() {
    PlayClick();
    if (auto session = GameGlobals::Session.Get()) session->SendTabWindowRequest(Mode);
}

void CategoryPageBase::PlayClick() { GameGlobals::PlayClickSound(); }

namespace {

template <class T>
UILayoutBehaviour<T> RegisterPage(const char* name) {
    auto layout = UILayoutRegistry::AddBehaviour<T>(name);
    // These members are declared in CategoryPageBase, so &T::CellPrefab is a pointer to a member
    // of the base and not of T; the field types are therefore spelled out. The layout is returned
    // so that a page can add fields of its own.
    layout.template Field<engine::Ref<engine::GameObject>>("cellPrefab", &T::CellPrefab)
        .template Field<engine::Ref<engine::Transform>>("cellParent", &T::CellParent)
        .template Field<engine::Ref<UILabel>>("title", &T::TitleLabel);
    return layout;
}

void SetTitle(const engine::Ref<UILabel>& label, std::string_view title) {
    if (label) label->SetText(std::string(title));
}

}  // namespace

void CategoryPageOne::RegisterLayout() {
    RegisterPage<CategoryPageOne>("CategoryPageOne")
        .Field("headerA", &CategoryPageOne::HeaderSpriteA)
        .Field("headerB", &CategoryPageOne::HeaderSpriteB)
        .Field("headerC", &CategoryPageOne::HeaderSpriteC)
        .Field("headerAtlas", &CategoryPageOne::HeaderAtlasSource);
}
void CategoryPageTwo::RegisterLayout() { RegisterPage<CategoryPageTwo>("CategoryPageTwo"); }
void CategoryPageThree::RegisterLayout() { RegisterPage<CategoryPageThree>("CategoryPageThree"); }
void CategoryPageFour::RegisterLayout() { RegisterPage<CategoryPageFour>("CategoryPageFour"); }

void CategoryPageOne::ApplyHeader() {
    auto atlas = HeaderAtlasSource ? HeaderAtlasSource->atlas() : nullptr;
    for (auto* sprite : {HeaderSpriteC.get(), HeaderSpriteB.get(), HeaderSpriteA.get()})
        if (sprite && atlas) sprite->SetAtlas(atlas);
    // Other modes keep the names, positions and title already there, including those of an earlier
    // list.
    if (Mode != 4 && Mode != 6) return;
    const auto& names = Mode == 4 ? Mode4Sprites : Mode6Sprites;
    if (HeaderSpriteA) HeaderSpriteA->SetSpriteName(std::string(names[0]));
    if (HeaderSpriteB) {
        HeaderSpriteB->SetSpriteName(std::string(names[1]));
        HeaderSpriteB->MakePixelPerfect();
        HeaderSpriteB->transform()->SetLocalPosition(Mode == 4 ? engine::Vector3{70, 5, 0} : engine::Vector3{26, 20, 0});
    }
    if (HeaderSpriteC) {
        HeaderSpriteC->SetSpriteName(std::string(names[2]));
        HeaderSpriteC->MakePixelPerfect();
    }
    SetTitle(TitleLabel, Mode == 4 ? Mode4Title : Mode6Title);
}

void CategoryPageTwo::ApplyHeader() { SetTitle(TitleLabel, Title); }
void CategoryPageThree::ApplyHeader() { SetTitle(TitleLabel, Title); }
void CategoryPageFour::ApplyHeader() { SetTitle(TitleLabel, Title); }
