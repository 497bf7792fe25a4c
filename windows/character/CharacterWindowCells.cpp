// The equipment cells on their two pages, their icons and pictures from the image cache, the slot
// levels, the special item's effect; the badge row and its popup, the gem grade; and the item preview
// a cell tap opens.
#include <algorithm>
#include <mutex>
#include <string>

#include "core/loading/CachedIcon.h"
#include "core/DirectionUtil.h"
#include "core/loading/ImageCache.h"
#include "core/GameGlobals.h"
#include "core/loading/FrameSheets.h"
#include "core/map/WorldState.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Time.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/sprite2d/tk2dSprite.h"
#include "platform/engine/Input.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UIKeyBinding.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterEquipWindow.h"
#include "windows/widgets/CharacterTexts.h"
#include "windows/widgets/CharacterValues.h"
#include "windows/character/CharacterWidgets.h"
#include "windows/character/CharacterWindow.h"
#include "windows/widgets/PopupCommon.h"
#include "windows/widgets/AvatarPreview.h"
#include "windows/widgets/BadgeButton.h"
#include "windows/widgets/IconCell.h"
#include "windows/widgets/TextFrame.h"

namespace ct = character_texts;
namespace cv = character_values;

namespace {

using session_view::Session;

// The table's monitor is held just for the lookup, and the shared pointer keeps the template alive
// after the lock is gone. Null means there is no session, no table or no such template; callers
// take that as "cannot be drawn now" and skip the record.
std::shared_ptr<InterGoodsTemplate> Template(int32_t id) {
    auto session = Session();
    auto table = session ? session->GetGoodsTemplates() : nullptr;
    if (!table) return nullptr;
    std::lock_guard lock(table->Monitor());
    return table->Get(id);
}

// These three positions have a small icon cell and a large picture cell on the first page,
// matching the entries with a picture in FullRebuildCell. The two lists have to change together,
// because OnIconReady uses this test to decide which of two image keys to wait for.
bool IsDoubleOnPageA(int32_t position) { return position == -4 || position == -6 || position == -8; }

}  // namespace

// ---------------------------------------------------------------- the shared widgets

namespace character_widgets {

// Hands the preview its manager, binds it, and points the messages of its "Close" child at this
// window's object. A preview without a MainHolder is still bound, but its close button is left as
// it is.
void BindPreview(CharacterWindow& window) {
    if (!window.Preview) return;
    window.Preview->Manager = window.AtlasOwner;
    window.Preview->Bind();
    // The preview's close puts it away, Escape too while it shows or opens (not the window under it).
    if (!window.Preview->MainHolder) return;
    if (auto close = window.Preview->MainHolder->transform()->Find("Close")) {
        for (auto& button : close->gameObject()->GetComponents<UIButtonMessage>())
            button->target = engine::Ref<engine::GameObject>(window.gameObject());
        // The key binding is added only when there is none, so binding the preview a second time
        // does not stack another one on the button.
        if (!close->gameObject()->GetComponent<UIKeyBinding>())
            close->gameObject()->AddComponent<UIKeyBinding>()->keyCode = static_cast<int>(engine::KeyCode::Escape);
    }
}

// Reuses a collider already on the effect sprite, so repeated calls leave one box. Its size is
// fixed in the sprite's local units and does not follow the frame being shown.
void PrepareEffectCollider(CharacterWindow& window) {
    if (!window.EffectSprite) return;
    auto collider = window.EffectSprite->gameObject()->GetComponent<engine::BoxCollider>();
    if (!collider) collider = window.EffectSprite->gameObject()->AddComponent<engine::BoxCollider>();
    collider->SetCenter({0, 0, 0});
    collider->SetSize({2.2f, 1, 0});
}

// Tests the preview's own active flag, not its visibility. It is therefore already true while
// OnEquipCellClicked has the preview active with hidden parts and PreviewLayoutRoutine is still
// waiting.
bool PreviewShown(const CharacterWindow& window) { return window.Preview && window.Preview->gameObject()->activeSelf(); }

void HidePreview(CharacterWindow& window) {
    if (!window.Preview) return;
    window.Preview->SetPartsVisible(false);
    if (auto& detail = window.Preview->MainFrame) {
        detail->gameObject()->SetActive(false);
        // OnIconReady compares each arriving file name with this stored one. Clearing it keeps a
        // late icon from switching the picture back on in a preview that has been put away.
        detail->StoredFileName.clear();
        detail->StoredGoodsId = 0;
    }
    window.Preview->gameObject()->SetActive(false);
}

void PlaceBadge(const engine::Ref<BadgeButton>& badge, engine::Vector3 position) {
    if (badge) badge->transform()->SetLocalPosition(position);
}

bool CellActive(const engine::Ref<IconCell>& cell) { return cell && cell->gameObject()->activeSelf(); }

void PlaceCell(const engine::Ref<IconCell>& cell, engine::Vector3 position) {
    if (cell) cell->transform()->SetLocalPosition(position);
}

}  // namespace character_widgets

// ---------------------------------------------------------------- cells

namespace {

// What a position maps to on a page. An empty cell means the position has no place there, and
// callers skip it.
struct CellChoice {
    engine::Ref<IconCell> cell;
    engine::Ref<IconCell> picture;  // set for a double slot
};

// The key doubles as the name the image cache reports to OnIconReady, which compares whole
// strings. Prefix, zero padding and suffix must therefore be built the same way for loading and
// for comparing.
std::string IconKey(int32_t iconId, const std::string& suffix) {
    return std::string(ct::IconPrefix) + NumberFormat::ZeroPad(iconId) + suffix;
}
std::string PictureKey(int32_t iconId) {
    return std::string(ct::PicturePrefix) + NumberFormat::ZeroPad(iconId) + std::string(ct::PictureSuffix);
}

// The slot level label of a position (0-based), -1 when it has none.
int LevelLabelOf(int32_t position) {
    // The numbering must agree with the labels in kSlots of ShowSlotLevels: one side writes a
    // label and BuildItemIcons hides it again through this table. For example, -12 is label 2 in
    // both. Position -24 has a cell but no label, so it falls to -1.
    switch (position) {
        case -10: return 0;
        case -22: return 1;
        case -12: return 2;
        case -11: return 3;
        case -13: return 4;
        case -16: return 5;
        case -14: return 6;
        case -20: return 7;
        case -18: return 8;
        case -6: return 9;
        case -4: return 10;
        case -8: return 11;
        case -62: return 12;
        default: return -1;
    }
}

}  // namespace

void CharacterWindow::CollectIconCells() {
    // The list is gathered once and then kept, so a cell added to SlotCells afterwards would not
    // be emptied by BuildEquipIcons. Null references are copied in as they are, and EmptyCell
    // skips them.
    if (CellsCollected) return;
    IconCells.clear();
    for (auto& cell : SlotCells) IconCells.push_back(cell);
    for (auto* cell : {&IconCellA, &IconCellB, &IconCellC, &SpecialCell}) IconCells.push_back(*cell);
    CellsCollected = true;
}

namespace {

// The cell of a position in the full rebuild of a page.
CellChoice FullRebuildCell(const CharacterWindow& w, int32_t position, bool pageA) {
    // A layout with fewer cells than the tables expect gives an empty reference instead of an
    // index past the end, so the position is simply not drawn.
    auto slot = [&w](size_t i) { return i < w.SlotCells.size() ? w.SlotCells[i] : engine::Ref<IconCell>(); };
    auto picture = [&w](size_t i) { return i < w.PictureCells.size() ? w.PictureCells[i] : engine::Ref<IconCell>(); };
    if (pageA) {
        switch (position) {
            case -10: return {slot(0), {}};
            case -24: return {slot(1), {}};
            case -12: return {slot(2), {}};
            case -11: return {slot(3), {}};
            case -22: return {slot(4), {}};
            case -13: return {slot(5), {}};
            case -16: return {slot(6), {}};
            case -14: return {slot(7), {}};
            case -20: return {slot(8), {}};
            case -18: return {slot(9), {}};
            case -6: return {w.IconCellA, picture(0)};
            case -4: return {w.IconCellB, picture(1)};
            case -8: return {w.IconCellC, picture(2)};
            case -62: return {w.SpecialCell, {}};
            default: return {};
        }
    }
    // The second page reuses the cell objects of the first with other positions: slot 0 holds -10
    // there and -40 here. This is why BuildEquipIcons empties all the cells before it fills a
    // page.
    switch (position) {
        case -40: return {slot(0), {}};
        case -46: return {slot(1), {}};
        case -38: return {slot(2), {}};
        case -41: return {slot(3), {}};
        case -39: return {slot(5), {}};
        case -48: return {slot(7), {}};
        case -44: return {slot(8), {}};
        case -42: return {slot(9), {}};
        case -32: return {w.IconCellA, {}};
        case -30: return {w.IconCellB, {}};
        case -36: return {w.IconCellC, {}};
        default: return {};
    }
}

// The cell of a position refreshed on its own: the first page's table for both pages, -46 in slot 4
// on the second page, and the second page's icon cells as the double slots they share.
CellChoice SingleRefreshCell(const CharacterWindow& w, int32_t position, bool pageA) {
    if (position == -46) return pageA ? CellChoice{} : CellChoice{w.SlotCells.size() > 4 ? w.SlotCells[4] : engine::Ref<IconCell>(), {}};
    if (position == -22 && !pageA) return {};
    // Translates a second-page position into the first-page one that shares its cell. For example,
    // -36 becomes -8, which yields IconCellC together with picture 2, whereas the full rebuild of
    // the second page gives -36 no picture.
    const int32_t shared = position == -36 ? -8 : position == -32 ? -6 : position == -30 ? -4 : position;
    return FullRebuildCell(w, shared, true);
}

void LoadImage(const engine::Ref<UITexture>& widget, const std::shared_ptr<engine::Shader>& shader, const std::string& key, bool pixelSize) {
    if (!widget) return;
    bool drawn = false;
    auto material = cached_icon::Material(shader, key, CharacterWindow::IconRequester, &drawn);
    // Not cached yet: the widget stays empty until the cache's notice brings the file.
    widget->SetMaterial(drawn ? material : nullptr);
    // Pixel size needs a drawn image to measure. A large picture that is not cached yet therefore
    // gets the 90 by 90 scale for now, and OnIconReady calls this again with the same flag once
    // the file has come.
    if (drawn && pixelSize)
        widget->MakePixelPerfect();
    else
        widget->transform()->SetLocalScale({90, 90, 1});
}

}  // namespace

// Returns a cell to its unused state: no item, no effect, no icon material, inactive. Dropping the
// material matters because the same cell serves several positions and would otherwise show the
// previous item's icon until the new one is loaded.
void CharacterWindow::EmptyCell(const engine::Ref<IconCell>& cell) {
    if (!cell) return;
    cell->Owner = AtlasOwner;
    cell->EffectOn = false;
    cell->AwaitingIcon = false;
    cell->ItemId = 0;
    if (cell->EffectSprite) cell->EffectSprite->gameObject()->SetActive(false);
    if (cell->Icon) cell->Icon->SetMaterial(nullptr);
    if (cell->LoadingMark) cell->LoadingMark->SetActive(false);
    cell->gameObject()->SetActive(false);
    cell->ShowSprite();
}

// Puts the figure into the first picture cell, which the item at -6 also uses. Body code 201
// selects texture B; another code, or no player, selects A. If the texture cannot be loaded, the
// current material stays, while scale and position are still set.
void CharacterWindow::ApplyBodyPicture(float y) {
    if (PictureCells.empty() || !PictureCells[0] || !PictureCells[0]->Icon) return;
    auto session = Session();
    auto player = session ? session->GetPlayer() : nullptr;
    const bool second = player && cv::BodyCode(*player) == 201;
    auto texture = engine::Resources::Load<engine::Texture>(second ? BodyTextureB : BodyTextureA);
    auto& icon = PictureCells[0]->Icon;
    if (texture) {
        auto material = std::make_shared<engine::Material>(IconShader ? IconShader : engine::Shader::Find("Sprites/Default"));
        material->SetMainTexture(texture);
        icon->SetMaterial(material);
    }
    icon->transform()->SetLocalScale({101, 198, 1});
    PictureCells[0]->transform()->SetLocalPosition({-211, y, -2});
}

// Draws one record into its cell and registers it in ShownRecords and SlotWidgets, which the icon
// notice and the preview search later. The record must not be null. The position must have been
// taken out of ShownRecords before, or it would be listed twice; both callers clear it first.
void CharacterWindow::ShowRecord(const std::shared_ptr<InterStatRecord>& record, const engine::Ref<IconCell>& cell,
                                 const engine::Ref<IconCell>& picture) {
    if (!cell) return;
    auto goods = Template(record->GoodsId);
    if (!goods) return;  // asked for at start; the next refresh shows it
    const int32_t position = record->Position;
    cell->ItemId = position;
    cell->Owner = AtlasOwner;
    cell->EffectOn = true;
    cell->AwaitingIcon = true;
    // The starting frame is random, so cells filled in the same pass need not run their effects in
    // step.
    cell->EffectFrame = engine::Random::Range(0, 4);
    const int32_t quality = goods->Quality;
    // Qualities 1 to 5 index the effect names from 0, so quality 3 takes entry 2. A quality in
    // this range that QualityShown rejects keeps EffectOn with an empty name; a value outside it
    // switches the effect off.
    if (quality >= 1 && quality <= 5)
        cell->EffectBaseName = pops::QualityShown(quality) ? std::string(ct::QualityEffects[static_cast<size_t>(quality - 1)]) : "";
    else
        cell->EffectOn = false;
    std::string key = IconKey(goods->IconId, IconSuffix);
    engine::Ref<UITexture> main = cell->Icon;
    // A double slot loads two images: the small icon into the cell, then the large picture into
    // the picture cell. From here on `main` and `key` mean the large one, so that is the widget
    // SlotWidgets remembers and the preview is placed by.
    if (picture) {
        LoadImage(cell->Icon, IconShader, key, false);
        if (cell->Icon) cell->Icon->gameObject()->SetActive(true);
        key = PictureKey(goods->IconId);
        main = picture->Icon;
        picture->gameObject()->SetActive(true);
    }
    cell->gameObject()->SetActive(true);
    LoadImage(main, IconShader, key, static_cast<bool>(picture));
    if (main) main->gameObject()->SetActive(true);
    PlacePictureHolders();
    ShownRecords.push_back(record);
    // The texture widget is stored as its base type, and OnIconReady casts it back. The entry may
    // hold null when the cell has no icon widget, so readers test the reference as well as the
    // key.
    SlotWidgets[position] = engine::Ref<UIWidget>(main.get());
}

// Redraws the whole current page from the player's items. All cells and both registers are cleared
// before the player is looked up, so without a session or player the page is left empty rather
// than stale.
void CharacterWindow::BuildEquipIcons() {
    // Switched off first and back on only when position -62 finds a cell, which the first page
    // alone provides. On the second page, or without that item, StepEffectFrames therefore does
    // nothing.
    EffectRunning = false;
    SlotWidgets.clear();
    ShownRecords.clear();
    CollectIconCells();
    for (auto& cell : IconCells) EmptyCell(cell);
    if (EffectSprite) EffectSprite->gameObject()->SetActive(false);
    for (size_t i = 1; i < PictureCells.size() && i < 3; ++i)
        if (PictureCells[i]) PictureCells[i]->gameObject()->SetActive(false);
    // The body picture goes in before the records are drawn. An item at -6 uses the same picture
    // cell and replaces it, so the reverse order would cover the item with the body.
    if (!PictureCells.empty() && PictureCells[0]) {
        PictureCells[0]->gameObject()->SetActive(EquipPageA);
        ApplyBodyPicture(43);
    }
    auto session = Session();
    auto player = session ? session->GetPlayer() : nullptr;
    if (!player) return;
    if (!EquipPageA)
        for (auto& label : SlotLevelLabels)
            if (label) label->SetText("");
    // The records are copied out first: drawing them reads templates, whose lock is never taken while
    // the player's is held.
    std::vector<std::pair<int32_t, std::shared_ptr<InterStatRecord>>> records;
    {
        std::lock_guard lock(player->Monitor());
        for (const auto& [position, record] : player->BagItems)
            if (record) records.emplace_back(position, record);
    }
    for (const auto& [position, record] : records) {
        const CellChoice choice = FullRebuildCell(*this, position, EquipPageA);
        if (!choice.cell) continue;
        if (position == -62) {
            EffectRunning = true;
            // The sheet is marked for loading only when the icon id differs from the last one.
            // Turning the page and back restarts the effect with the sheet already held.
            if (auto goods = Template(record->GoodsId); goods && EffectId != goods->IconId) {
                EffectReload = true;
                EffectId = goods->IconId;
            }
            if (EffectSprite) EffectSprite->gameObject()->SetActive(true);
        }
        ShowRecord(record, choice.cell, choice.picture);
    }
}

// Brings one position up to date after a change. The old drawing is removed first and the record
// is then read anew from the player, so an item that has gone leaves its cell empty.
void CharacterWindow::BuildItemIcons(int32_t position) {
    CollectIconCells();
    for (size_t i = 0; i < ShownRecords.size(); ++i) {
        if (ShownRecords[i]->Position != position) continue;
        const CellChoice shown = SingleRefreshCell(*this, position, EquipPageA);
        const CellChoice page = FullRebuildCell(*this, position, EquipPageA);
        // Some second-page positions are missing from the single-refresh table. For -40 it gives
        // nothing, so the cell to clear comes from the page's own table, slot 0.
        EmptyCell(shown.cell ? shown.cell : page.cell);
        const int label = LevelLabelOf(position);
        if (label >= 0 && static_cast<size_t>(label) < SlotLevelLabels.size() && SlotLevelLabels[static_cast<size_t>(label)])
            SlotLevelLabels[static_cast<size_t>(label)]->gameObject()->SetActive(false);
        // Erasing shifts the list, which is harmless here because the loop breaks at the end of
        // this pass and does not use the index again.
        ShownRecords.erase(ShownRecords.begin() + static_cast<std::ptrdiff_t>(i));
        if (auto widget = SlotWidgets.find(position); widget != SlotWidgets.end()) {
            if (widget->second) widget->second->gameObject()->SetActive(false);
            SlotWidgets.erase(widget);
        }
        if (position == -62 && EffectSprite) EffectSprite->gameObject()->SetActive(false);
        break;
    }
    auto session = Session();
    auto player = session ? session->GetPlayer() : nullptr;
    if (player) {
        std::shared_ptr<InterStatRecord> record;
        {
            // The lock covers just the copy of the pointer. ShowRecord looks up the template under
            // that table's own lock, after this one has been released.
            std::lock_guard lock(player->Monitor());
            record = player->BagItems.Get(position);
        }
        const CellChoice choice = SingleRefreshCell(*this, position, EquipPageA);
        if (record && choice.cell) ShowRecord(record, choice.cell, choice.picture);
    }
    if (!PictureCells.empty() && PictureCells[0] && !PictureCells[0]->gameObject()->activeSelf()) {
        ApplyBodyPicture(37);
        PictureCells[0]->gameObject()->SetActive(true);
    }
    // The crystal tab follows the goods: a window opened before they came, or open when the crystal
    // goes, shows the tab as the hero's goods stand now.
    if (position == cv::SectionPosition) ShowProfessionMarks();
}

// Called with the key of an image that has arrived. The loop does not stop at the first hit,
// because several records can share one icon and each of their widgets has to be filled.
void CharacterWindow::OnIconReady(std::string name) {
    for (const auto& record : ShownRecords) {
        auto goods = Template(record->GoodsId);
        if (!goods) continue;
        const int32_t position = record->Position;
        std::string compared = IconKey(goods->IconId, IconSuffix);
        // A double slot waits for two files. The small icon is matched and loaded here, then
        // `compared` changes to the picture key, so the code below handles the large picture. A
        // notice for the small icon thus ends at the next test.
        if (IsDoubleOnPageA(position)) {
            const CellChoice choice = FullRebuildCell(*this, position, true);
            if (choice.cell && compared == name) LoadImage(choice.cell->Icon, IconShader, compared, false);
            compared = PictureKey(goods->IconId);
        }
        if (compared != name) continue;
        auto widget = SlotWidgets.find(position);
        if (widget == SlotWidgets.end() || !widget->second) continue;
        // SlotWidgets holds base widgets. If the cast fails the result is null, which LoadImage
        // ignores.
        auto texture = engine::Ref<UITexture>(dynamic_cast<UITexture*>(widget->second.get()));
        LoadImage(texture, IconShader, name, IsDoubleOnPageA(position));
        if (IsDoubleOnPageA(position)) PlacePictureHolders();
    }
    if (Preview && Preview->MainFrame && !name.empty() && Preview->MainFrame->StoredFileName == name) {
        auto& picture = Preview->MainFrame->Picture;
        if (picture) {
            bool drawn = false;
            auto material = cached_icon::Material(IconShader, name, IconRequester, &drawn);
            // The material is replaced only when the image really could be drawn, so a failed
            // lookup leaves the present picture in place.
            if (drawn) picture->SetMaterial(material);
            picture->gameObject()->SetActive(true);
        }
    }
}

// Rebuilds the level map and labels from the equip-window table. A label appears only if its
// first-page cell is active, so the cells have to be filled before this runs.
void CharacterWindow::ShowSlotLevels() {
    for (auto& label : SlotLevelLabels)
        if (label) label->SetText("");
    SlotLevels.clear();
    auto session = Session();
    auto table = session ? session->GetEquipWindows() : nullptr;
    if (!table) return;
    struct Slot {
        int32_t position;
        int label;  // 0-based
    };
    // By k = key mod 100 (k 11 names no slot of this window).
    static constexpr Slot kSlots[13] = {{-4, 10}, {-14, 6}, {-6, 9}, {-10, 0}, {-11, 3}, {-12, 2}, {-13, 4},
                                        {-16, 5}, {-18, 8}, {-20, 7}, {-22, 1}, {0, -1},  {-8, 11}};
    // Held for the whole walk over the table. Nothing in the loop calls Template, so the
    // goods-template lock is not taken inside this one.
    std::lock_guard lock(table->Monitor());
    for (const auto& [key, entry] : *table) {
        if (!entry) continue;
        const int32_t k = key % 100;
        // Keys from 100 to 399 count, and their last two digits pick the slot: key 205 gives k 5,
        // which is position -12 and label 2. Keys such as 105 and 205 share a slot, and the one
        // visited last sets its level. This test must come before kSlots is indexed, since k can
        // be as high as 99.
        if (key < 100 || key >= 400 || k > 12 || k == 11) continue;
        const Slot& slot = kSlots[k];
        // The level is stored even if no label can show it, because OnEquipCellClicked passes it
        // to the item description. An entry without field 3 counts as level 0.
        SlotLevels[slot.position] = entry->Field(3) ? entry->Field(3)->Get() : 0;
        const CellChoice choice = FullRebuildCell(*this, slot.position, true);
        if (choice.cell && choice.cell->gameObject()->activeSelf() && static_cast<size_t>(slot.label) < SlotLevelLabels.size() &&
            SlotLevelLabels[static_cast<size_t>(slot.label)]) {
            auto& label = SlotLevelLabels[static_cast<size_t>(slot.label)];
            label->SetText(std::string(ct::SlotLevelPrefix) + std::to_string(SlotLevels[slot.position]));
            label->gameObject()->SetActive(true);
        }
    }
}

void CharacterWindow::StepEffectFrames() {
    // A step of zero or less would never move EffectNextFrame forward, and the loop below would
    // not end. The clock also stands still while the effect is off, so there is no burst of frames
    // to catch up when it resumes.
    if (!EffectRunning || EffectStep <= 0) return;
    EffectClock += engine::Time::deltaTime();
    // Catches up after a slow frame. With both times at 0, a step of 0.06 and a delta of 0.2, it
    // runs four times and leaves EffectNextFrame at about 0.24; just the last sprite set is seen.
    while (EffectNextFrame < EffectClock) {
        if (EffectReload && FrameCache) {
            EffectSheet = FrameCache->GetOrCreate(std::string(ct::EffectSheetPrefix) + std::to_string(EffectId), false);
            EffectReload = false;
        }
        if (EffectSheet && EffectSprite) {
            // Without an image the sprite keeps what it shows, while the frame number goes on
            // counting. The effect then joins in mid-cycle when the image is there.
            if (auto image = EffectSheet->GetImage()) {
                if (EffectSprite->Collection() != image.get()) EffectSprite->SetCollection(image.get());
                EffectSprite->SetSpriteByName(std::to_string(EffectFrame));
            }
        }
        // Frames run from 1 to 14 and their numbers are also the sprite names, so the count wraps
        // to 1, not 0.
        EffectFrame = EffectFrame >= 14 ? 1 : EffectFrame + 1;
        EffectNextFrame += EffectStep;
    }
}

// ---------------------------------------------------------------- badges

void CharacterWindow::AddBadge(const std::string& spriteName, int32_t badgeId) {
    auto prefab = engine::Resources::Load<engine::Prefab>(std::string(ct::BadgePrefab));
    engine::Ref<engine::GameObject> badge = prefab ? engine::Object::Instantiate(*prefab) : engine::Ref<engine::GameObject>();
    auto button = badge ? badge->GetComponent<BadgeButton>() : engine::Ref<BadgeButton>();
    if (!button) {
        engine::Debug::LogError("character window: the badge prefab " + std::string(ct::BadgePrefab) + " is missing or has no badge");
        // The instance already exists in the scene when its badge component turns out to be
        // missing, so it is destroyed here instead of being left behind.
        if (badge) engine::Object::Destroy(badge.get());
        return;
    }
    if (BadgeRow) badge->transform()->SetParent(BadgeRow->transform(), false);
    badge->transform()->SetLocalScale({43.2f, 43.2f, 1});
    button->Target = engine::Ref<engine::GameObject>(gameObject());
    if (button->Sprite) button->Sprite->SetSpriteName(spriteName);
    button->BadgeId = badgeId;
    Badges.push_back(button);
}

void CharacterWindow::OnBadgeClicked(int32_t badgeId) {
    if (badgeId == 1) {
        auto session = Session();
        auto player = session ? session->GetPlayer() : nullptr;
        if (!player) return;
        if (PopupLabel)
            PopupLabel->SetText(std::string(ct::BadgeOnePrefix) + std::to_string(cv::TitleGrade(*player)) + std::string(ct::BadgeOneSuffix));
    } else if (badgeId >= 2 && badgeId <= 9) {
        // Ids 2 to 9 map to texts 0 to 7. The goods ids below map in the same way, 50103 to entry
        // 0 and 50111 to entry 8; 50106 is excluded, so entry 3 is not reached.
        if (PopupLabel) PopupLabel->SetText(std::string(ct::BadgeTexts[static_cast<size_t>(badgeId - 2)]));
    } else if (badgeId >= 50103 && badgeId <= 50111 && badgeId != 50106) {
        if (PopupLabel) PopupLabel->SetText(std::string(ct::GoodsBadgeTexts[static_cast<size_t>(badgeId - 50103)]));
    }
    // The popup stands 90 to the right of the badge whose id was clicked, at a fixed height. If no
    // badge in the list has that id, it opens where it last stood.
    if (PopupPanel) {
        for (const auto& badge : Badges)
            if (badge && badge->BadgeId == badgeId)
                PopupPanel->transform()->SetLocalPosition({badge->transform()->localPosition().x + 90, -200, -1});
        PopupAway.Disarm();
        PopupPanel->SetActive(true);
    }
    if (PopupFrame) PopupFrame->Layout();
    PostWindowEvent();
}

int32_t CharacterWindow::LastDigit(int32_t value) { return cv::LastDigit(value); }

int32_t CharacterWindow::GemGrade(const InterStatRecord& record, bool& graded) { return cv::GemGrade(record, graded); }

void CharacterWindow::PostWindowEvent() {
    pops::PostLocalEvent(0x3000, EnvelopeData(std::make_shared<engine::Ref<engine::GameObject>>(gameObject())));
}

// ---------------------------------------------------------------- item preview

bool CharacterWindow::UsesFrameA(int32_t flags, int32_t goodsId) {
    // Bit 0 selects frame A for any goods. Bit 1 does so only for goods that are not equipment:
    // flags 2 give B for an equipment id and A for another, while flags 3 give A for both.
    if (flags & 1) return true;
    if (InterGoodsTemplate::IsEquipmentId(goodsId)) return false;
    return (flags & 2) != 0;
}

std::string CharacterWindow::FilterText(const std::string& text) { return pops::FilterText(text); }

// Opens the preview for a cell. The record comes from ShownRecords, meaning what is drawn now, so
// the player's lock is not needed. The window event is posted even for an empty cell; after that,
// a missing record, session or template ends the call before the preview is changed.
void CharacterWindow::OnEquipCellClicked(int32_t position) {
    PostWindowEvent();
    std::shared_ptr<InterStatRecord> record;
    for (const auto& shown : ShownRecords)
        if (shown->Position == position) {
            record = shown;
            break;
        }
    if (!record) return;
    PreviewAway.Disarm();
    auto session = Session();
    auto goods = Template(record->GoodsId);
    if (!session || !goods) return;
    if (PreviewFrame) {
        auto texture = engine::Resources::Load<engine::Texture>(UsesFrameA(record->Flags, record->GoodsId) ? PreviewFrameTextureA
                                                                                                          : PreviewFrameTextureB);
        if (texture) PreviewFrame->SetMainTexture(texture);
    }
    if (Preview) {
        auto& effect = Preview->EffectNames[AvatarPreview::Main];
        auto& on = Preview->EffectSwitches[AvatarPreview::Main];
        on = true;
        const int32_t quality = goods->Quality;
        if (quality >= 1 && quality <= 5) {
            if (pops::QualityShown(quality)) {
                effect = std::string(ct::QualityEffects[static_cast<size_t>(quality - 1)]);
            } else {
                effect.clear();
                on = false;
            }
        } else {
            on = false;
        }
    }
    const auto level = SlotLevels.find(position);
    const std::string description = FilterText(session->BuildGoodsDescription(record.get(), *goods, nullptr, nullptr, false, false, false,
                                                                              level == SlotLevels.end() ? 0 : level->second, -1, 0));
    if (Preview && Preview->MainLabel) Preview->MainLabel->SetText(description);
    // Stays null when the position has no widget or the effect sprite is missing. The preview then
    // keeps its old place, and the layout routine skips StandBeside.
    engine::Transform* reference = nullptr;
    if (position == -62) {
        reference = EffectSprite ? EffectSprite->transform() : nullptr;
    } else if (auto widget = SlotWidgets.find(record->Position); widget != SlotWidgets.end() && widget->second) {
        reference = widget->second->transform();
    }
    if (Preview && reference) {
        // The reference's place in the preview's own parent space, so that cells nested in groups place it right.
        engine::Transform* space = Preview->transform()->parent() ? Preview->transform()->parent().get() : transform();
        const engine::Vector3 at = space->InverseTransformPoint(reference->position());
        const float z = Preview->transform()->localPosition().z;
        // The offset is in the parent's local units: a cell at (100, 50) puts the preview at (277,
        // -74). Its depth is left unchanged.
        Preview->transform()->SetLocalPosition({at.x + 177, at.y - 124, z});
    }
    // Laid out unseen and revealed once it stands, also on its first opening and when it moves to
    // another cell; unseen, it takes no press.
    if (Preview) {
        Preview->SetPartsVisible(false);
        Preview->gameObject()->SetActive(true);
    }
    const std::string key = IconKey(goods->IconId, IconSuffix);
    std::shared_ptr<engine::Texture> texture;
    if (GameGlobals::Images)
        texture = cached_icon::Texture(key, IconRequester);
    PreviewRecord = record;
    // The file name is stored whether or not the icon was cached. If it was not, the texture is
    // null for now and OnIconReady recognises the name and fills the picture in later.
    if (Preview && Preview->MainFrame) {
        Preview->MainFrame->StoredFileName = key;
        Preview->MainFrame->StoredGoodsId = record->GoodsId;
    }
    StartCoroutine(PreviewLayoutRoutine(texture, engine::Ref<engine::Transform>(reference)));
}

// The parameters are taken by value because the routine suspends at once and outlives the caller's
// locals; references would dangle after the wait.
engine::Coroutine CharacterWindow::PreviewLayoutRoutine(std::shared_ptr<engine::Texture> texture, engine::Ref<engine::Transform> pressed) {
    co_await engine::WaitForSeconds{0.05f};
    // The preview may have gone during the wait, so it is tested only now. No further suspension
    // follows, which is what allows `detail` to be a plain reference; another wait below would
    // need the test again.
    if (!Preview || !Preview->MainFrame) co_return;
    auto& detail = Preview->MainFrame;
    detail->gameObject()->SetActive(true);
    const int32_t lines = Preview->MainLabel ? Preview->MainLabel->lineCount() : 0;
    if (Preview->TopAnchor && Preview->BottomAnchor) {
        Preview->BuildLayeredView(lines, texture, nullptr, nullptr);
        // Placed from the cell it stood over the cell's own neighbours and, in the right column, over the cell.
        if (pressed) Preview->StandBeside(*pressed);
    } else {
        // Without the screen-edge anchors of the interface the tip cannot place itself: the detail frame
        // is fitted here, 400 wide, with its clip showing the text from its first line.
        const float lineHeight = Preview->MainLabel ? Preview->MainLabel->transform()->localScale().y : 0.0f;
        // With a line height of 24, ten lines need 10 * 30 + 150 = 450. A single line would need
        // 180 and is raised to the minimum of 200.
        detail->Width = 400;
        // The text starts below the picture: room for the picture row, then one line height per line.
        detail->Height = std::max(200, static_cast<int32_t>(static_cast<float>(lines) * (lineHeight + 6)) + 150);
        detail->FitToLabel(lines, texture);
        Preview->PlacePicturesInside();
        if (detail->ClipPanel && Preview->MainLabel) {
            auto range = detail->ClipPanel->clipRange();
            // The clip range holds its centre in x and y and its size in z and w, so half the
            // height is subtracted to put the upper edge 10 above the label. With the label at -20
            // and a height of 300, the centre is -160 and the upper edge -10.
            range.y = Preview->MainLabel->transform()->localPosition().y + 10 - range.w / 2;
            detail->ClipPanel->SetClipRange(range);
        }
        // The parts were hidden when the cell was tapped. They are shown last here, after frame,
        // pictures and clip have their final places, so no half-finished layout is seen.
        Preview->SetPartsVisible(true);
    }
    // This must follow the layout, because the corner moves with the frame's size. The corner's
    // world position is converted into the parent space of PreviewFrame, which need not be the
    // preview's own.
    if (PreviewFrame && detail->BottomRightCorner) {
        engine::Transform* space = PreviewFrame->transform()->parent() ? PreviewFrame->transform()->parent().get() : transform();
        const auto corner = space->InverseTransformPoint(detail->BottomRightCorner->position());
        PreviewFrame->transform()->SetLocalPosition({corner.x - 64, corner.y + 51, corner.z - 3});
    }
}

void CharacterWindow::OnPreviewCommand() {
    // Set by OnEquipCellClicked, so before the first preview the command does nothing. The
    // position is read from the shared record at the moment of sending.
    if (!PreviewRecord) return;
    if (auto session = Session()) session->SendSimpleCommand(PreviewRecord->Position);
}

void CharacterWindow::KeepPreviewOnce() { PreviewKeepOnce = true; }
