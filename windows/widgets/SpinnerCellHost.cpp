/*
 * Fills item cells from goods definitions and keeps trying until the definition and its icon are
 * there. FillCell shows a known definition at once; otherwise it may ask the server, then retries
 * through a coroutine that calls it again. ApplyIcon puts the icon on the cell, or leaves it to
 * OnIconReady when the texture has yet to arrive. The goods table is read under its Monitor lock,
 * and the cell's own Update does the animating.
 */
#include "windows/widgets/SpinnerCellHost.h"

#include <mutex>

#include "platform/base/Hook.h"
#include "core/DirectionUtil.h"
#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/engine/Debug.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Random.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "windows/widgets/PopupCommon.h"
#include "windows/widgets/SpinnerIconCell.h"
#include "core/loading/CachedIcon.h"

void SpinnerCellHost::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("RetryCell", &SpinnerCellHost::RetryCell);
    table.Add("RetryCellLater", &SpinnerCellHost::RetryCellLater);
    table.Add("OnIconReady", &SpinnerCellHost::OnIconReady);
    // Must match SpinnerIconCell::ClickMessage, the name a clicked cell sends.
    table.Add("ShowItemInfo", &SpinnerCellHost::ShowItemInfo);
}

namespace {
::base::Hook<std::function<void(int32_t)>> hookItemInfoHandler{"SpinnerCellHost", "ItemInfoHandler"};  // listed from the start
::base::Hook<std::function<void(const std::string&)>> hookItemInfoByNameHandler{"SpinnerCellHost", "ItemInfoByNameHandler"};
}  // namespace

// Returned by reference, so assigning to the result installs the handler for all hosts.
std::function<void(int32_t)>& SpinnerCellHost::ItemInfoHandler() {
    return hookItemInfoHandler;
}

std::function<void(const std::string&)>& SpinnerCellHost::ItemInfoByNameHandler() {
    return hookItemInfoByNameHandler;
}

// One atlas for all hosts, null until somebody assigns it.
std::shared_ptr<UIAtlas>& SpinnerCellHost::FrameAtlas() {
    static std::shared_ptr<UIAtlas> atlas;
    return atlas;
}

std::string SpinnerCellHost::IconKey(const InterGoodsTemplate& goods) { return NumberFormat::ZeroPad(goods.IconId); }

std::string SpinnerCellHost::IconFile(const InterGoodsTemplate& goods) {
    return std::string(IconPrefix) + IconKey(goods) + std::string(IconSuffix);
}

// FillCell calls this with the goods table locked, so an override should stay short. The cells
// kept here are the ones OnIconReady looks through.
void SpinnerCellHost::KeepFoundCell(const engine::Ref<SpinnerIconCell>& cell, bool) { ReadyCells.push_back(cell); }

void SpinnerCellHost::ApplyIcon(SpinnerIconCell& cell, const std::string& file, const std::string& key) {
    // Missing, the cache downloads it and reports back with our code.
    auto texture = cached_icon::Texture(file, NoticeCode());
    // The texture is asked for before the Icon check, so a cell without an Icon still gets the
    // file loaded. Without a texture the cell keeps its material until the file arrives.
    if (!texture || !cell.Icon) return;
    if (!IconMaterials) IconMaterials = std::make_shared<MaterialMap>();
    auto found = IconMaterials->find(key);
    if (found != IconMaterials->end()) {
        // A known key reuses its material, and with it the texture that material was first made
        // with.
        cell.Icon->SetMaterial(found->second);
        return;
    }
    auto shader = IconShader ? IconShader : engine::Shader::Find("Sprites/Default");
    auto material = std::make_shared<engine::Material>(shader);
    material->SetMainTexture(texture);
    cell.Icon->SetMaterial(material);
    IconMaterials->emplace(key, std::move(material));
}

void SpinnerCellHost::ShowDefinition(SpinnerIconCell& cell, const InterGoodsTemplate& goods) {
    if (cell.FrameSprite && FrameAtlas()) cell.FrameSprite->SetAtlas(FrameAtlas());
    cell.FrameEnabled = true;
    cell.SpinEnabled = true;
    // A random first frame, so that cells filled together need not animate in step; the cell
    // itself wraps after frame 3.
    cell.FrameIndex = engine::Random::Range(0, 4);
    const int32_t grade = goods.Quality;
    if (grade >= 1 && grade <= 5) {
        // Grade 3 gives "qframe3". With that grade's frame switched off the prefix is empty, which
        // the cell's Animate takes as no frame.
        cell.FramePrefix = pops::QualityShown(grade) ? std::string(FramePrefixes[static_cast<size_t>(grade - 1)]) : std::string();
    } else {
        cell.FrameEnabled = false;
    }
    if (cell.NameLabel) cell.NameLabel->SetText(goods.Name.Get());
    ApplyIcon(cell, IconFile(goods), IconKey(goods));
}

// Returns false both for a missing cell and for a definition not there yet; in the second case a
// retry is already scheduled.
bool SpinnerCellHost::FillCell(const engine::Ref<SpinnerIconCell>& cell, int32_t goodsId, bool requestMissing) {
    if (!cell) return false;
    auto session = GameGlobals::Session.Get();
    auto table = session ? session->GetGoodsTemplates() : nullptr;
    std::shared_ptr<InterGoodsTemplate> goods;
    if (table) {
        // Find points into the table, so the definition is copied out and used under the lock. The
        // lock ends with this block, before the request is sent and the retry starts.
        std::lock_guard lock(table->Monitor());
        if (auto* found = table->Find(goodsId)) goods = *found;
        if (goods) {
            // Set before the cell is kept, because ApplyArrivedIcon finds a cell's definition
            // through its ItemId.
            cell->ItemId = goodsId;
            KeepFoundCell(cell, !requestMissing);
            ShowDefinition(*cell, *goods);
            return true;
        }
    }
    if (requestMissing && session) session->SendGoodsCommand(goodsId, "");
    auto args = std::make_shared<RetryArgs>();
    args->ItemId = goodsId;
    args->Cell = cell;
    StartCoroutine(RetryCellLater(std::move(args)));
    return false;
}

// The arguments are taken by value, so the coroutine keeps them alive over the wait.
engine::Coroutine SpinnerCellHost::RetryCellLater(std::shared_ptr<RetryArgs> args) {
    co_await engine::WaitForSeconds{RetryDelay};
    RetryCell(std::move(args));
}

void SpinnerCellHost::RetryCell(std::shared_ptr<RetryArgs> args) {
    if (!args || !args->Cell) return;  // destroyed with its row or window
    // False, so a retry does not send the request again. If the definition is still missing,
    // FillCell schedules the next retry, half a second later each time, until it is found or the
    // cell is gone.
    FillCell(args->Cell, args->ItemId, false);
}

void SpinnerCellHost::ApplyArrivedIcon(const std::vector<engine::Ref<SpinnerIconCell>>& cells, const std::string& fileName) {
    auto session = GameGlobals::Session.Get();
    auto table = session ? session->GetGoodsTemplates() : nullptr;
    if (!table) return;
    for (const auto& cell : cells) {
        if (!cell) continue;
        // Locked anew for each cell and held while the icon is applied, since the definition is
        // read through the table's own entry.
        std::lock_guard lock(table->Monitor());
        auto* found = table->Find(cell->ItemId);
        if (!found || !*found) continue;
        // Compared with the goods the cell shows now, so an icon arriving late for goods it showed
        // before is not put on it.
        if (IconFile(**found) == fileName) ApplyIcon(*cell, fileName, IconKey(**found));
    }
}

void SpinnerCellHost::OnIconReady(std::string fileName) { ApplyArrivedIcon(ReadyCells, fileName); }

void SpinnerCellHost::ShowItemInfo(int32_t goodsId) {
    // An empty handler tests false, and the click is just logged.
    if (auto& handler = ItemInfoHandler()) {
        handler(goodsId);
    } else {
        engine::Debug::Log("item information for goods " + std::to_string(goodsId) + ": no popup is installed");
    }
}
